#include "preview_ui/web_browser.h"

#include "io/codec.h"
#include "documents/working_copy_writer.h"
#include "preview_ui/php_preview.h"
#include "preview/preview_pages.h"
#include "preview_ui/web_view_module.h"

#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

// Working copies ("~$index.htm~") have no extension the engine knows, so it
// would not show them as pages. They, and everything their pages link to,
// are served through this scheme with the type of the document's own name.
const QByteArray kLocalScheme = QByteArrayLiteral("vellomy-file");

TLocalReply Page(const QByteArray &page)
{
    TLocalReply reply;
    reply.kind = TLocalReply::TKind::Data;
    reply.type = QByteArrayLiteral("text/html; charset=utf-8");
    reply.data = page;
    return reply;
}

QString SourceText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    return Codec::DetectEncoding(bytes) == Codec::TextEncoding::Windows1250 ? Codec::DecodeWin1250(bytes)
                                                                            : QString::fromUtf8(bytes);
}

// What the engine shows as a page, a picture or text.
bool Displayable(const QByteArray &type)
{
    static const QList<QByteArray> shown = {"text/html", "application/xhtml+xml", "text/css", "text/plain",
                                            "text/xml", "application/xml", "application/json",
                                            "image/svg+xml", "application/javascript", "text/javascript"};
    return type.startsWith("image/") || shown.contains(type);
}

// Answers one request of the local scheme; the module's handler carries the
// answer out. Runs on the user's thread.
TLocalReply ResolveLocal(const QUrl &requestUrl)
{
    const QString path = requestUrl.path();
    WorkingCopyWriter::Wait(path); // a working copy still being written after a switch
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const bool workingCopy = name.startsWith(QStringLiteral("~$")) && name.endsWith(u'~') && name.size() > 3;
    if (workingCopy)
        name = name.mid(2, name.size() - 3);
    switch (PreviewKindOf(name)) {
    case TPreviewKind::Php: {
        // PHP renders it: the browser asks PHP's server, or is told why it cannot.
        const PhpPreview::TAnswer answer = PhpPreview::Resolve(path);
        if (answer.url.isValid()) {
            QUrl url = answer.url;
            if (requestUrl.hasQuery())
                url.setQuery(requestUrl.query(QUrl::FullyEncoded), QUrl::StrictMode);
            TLocalReply reply;
            reply.kind = TLocalReply::TKind::Redirect;
            reply.redirect = url;
            return reply;
        }
        return Page(answer.page);
    }
    case TPreviewKind::ServerOnly:
        return Page(PreviewPages::ServerOnly(name, SourceText(path)));
    case TPreviewKind::Page:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QByteArray type = mime.name().toLatin1();
    if (type.isEmpty())
        type = QByteArrayLiteral("text/html");
    if (workingCopy && !Displayable(type)) {
        // A type the engine would hand to a download instead of showing
        // it, which left the previous page on view: text is shown as
        // text, anything else gets a page that says why.
        if (!mime.inherits(QStringLiteral("text/plain")))
            return Page(PreviewPages::Unshowable(name, QString::fromLatin1(type)));
        type = QByteArrayLiteral("text/plain");
    }
    TLocalReply reply;
    if (type.startsWith("text/") || type.contains("javascript") || type.contains("xhtml")) {
        // The page is shown in the encoding the editor reads it in, so
        // Czech letters look the same in both.
        reply.data = file.readAll();
        switch (Codec::DetectEncoding(reply.data)) {
        case Codec::TextEncoding::Windows1250:
            type += QByteArrayLiteral("; charset=windows-1250");
            break;
        case Codec::TextEncoding::Utf16Le:
        case Codec::TextEncoding::Utf16Be:
            type += QByteArrayLiteral("; charset=utf-16");
            break;
        case Codec::TextEncoding::Utf8:
        case Codec::TextEncoding::Utf8Bom:
            type += QByteArrayLiteral("; charset=utf-8");
            break;
        }
        reply.kind = TLocalReply::TKind::Data;
        reply.type = type;
        return reply;
    }
    reply.kind = TLocalReply::TKind::File;
    reply.type = type;
    reply.path = path;
    return reply;
}

} // namespace

void PrepareWebEngineEnvironment()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WebModule::SetLocalScheme(kLocalScheme, &ResolveLocal);
}

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QUrl TWebBrowser::TargetToUrl(const QString &target)
{
    if (target == QStringLiteral("about:blank"))
        return QUrl(target);
    if (target.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        // "file:///" + a path written with either separator + "#fragment".
        QString t = target;
        t.replace(u'\\', u'/');
        const qsizetype hash = t.indexOf(u'#');
        const QString path = hash < 0 ? t : t.left(hash);
        QString local = path.mid(5);
        while (local.startsWith(QStringLiteral("//")))
            local.remove(0, 1);
        QUrl url = QUrl::fromLocalFile(local);
        if (hash >= 0)
            url.setFragment(t.mid(hash + 1), QUrl::DecodedMode);
        return url;
    }
    const QString name = target.mid(std::max(target.lastIndexOf(u'/'), target.lastIndexOf(u'\\')) + 1);
    if (name.startsWith(QStringLiteral("~$")) && name.endsWith(u'~')) {
        QUrl url;
        url.setScheme(QString::fromLatin1(kLocalScheme));
        url.setPath(QUrl::fromLocalFile(target).path());
        return url;
    }
    return QUrl::fromLocalFile(target);
}

QString TWebBrowser::LocalPath() const
{
    return m_url.scheme() == QString::fromLatin1(kLocalScheme) ? m_url.path() : m_url.toLocalFile();
}

void TWebBrowser::Navigate(const QString &target)
{
    m_url = TargetToUrl(target);
    if (m_view)
        m_view->Load(m_url);
}

void TWebBrowser::Refresh()
{
    if (!m_view)
        return;
    // A page from a PHP server that is gone (stopped or killed) or runs with
    // settings since changed is asked for afresh, which starts it anew.
    const QUrl shown = m_view->Url();
    const TPhpServer *server = PhpServers().ForPort(shown.port());
    if (shown.scheme() == QStringLiteral("http") && shown.host() == QStringLiteral("127.0.0.1")
        && m_url.scheme() == QString::fromLatin1(kLocalScheme)
        && (!server || !(server->Settings() == PhpPreview::Settings()))) {
        m_view->Load(m_url);
        return;
    }
    m_view->Reload();
}

void TWebBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    EnsureView();
}

QWidget *TWebBrowser::ViewWidget() const
{
    return m_view ? m_view->Widget() : nullptr;
}

void TWebBrowser::EnsureView()
{
    if (m_view || m_noModule)
        return;
    m_view = WebModule::PlaceView(this);
    m_noModule = !m_view;
    if (m_noModule)
        return;
    if (!m_url.isEmpty())
        m_view->Load(m_url);
}
