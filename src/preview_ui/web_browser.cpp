#include "preview_ui/web_browser.h"

#include "io/codec.h"
#include "documents/working_copy_writer.h"
#include "preview_ui/php_preview.h"
#include "preview/preview_pages.h"

#include <QVBoxLayout>
#include <QWebEngineView>
#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <unistd.h>

namespace {

// Working copies ("~$index.htm~") have no extension the engine knows, so it
// would not show them as pages. They, and everything their pages link to,
// are served through this scheme with the type of the document's own name.
const QByteArray kLocalScheme = QByteArrayLiteral("vellomy-file");

class TLocalFileHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QString path = job->requestUrl().path();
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
                if (job->requestUrl().hasQuery())
                    url.setQuery(job->requestUrl().query(QUrl::FullyEncoded), QUrl::StrictMode);
                job->redirect(url);
            } else {
                ReplyPage(job, answer.page);
            }
            return;
        }
        case TPreviewKind::ServerOnly:
            ReplyPage(job, PreviewPages::ServerOnly(name, SourceText(path)));
            return;
        case TPreviewKind::Page:
            break;
        }
        auto *file = new QFile(path, job);
        if (!file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        QByteArray type = mime.name().toLatin1();
        if (type.isEmpty())
            type = QByteArrayLiteral("text/html");
        if (workingCopy && !Displayable(type)) {
            // A type the engine would hand to a download instead of showing
            // it, which left the previous page on view: text is shown as
            // text, anything else gets a page that says why.
            if (!mime.inherits(QStringLiteral("text/plain"))) {
                file->deleteLater();
                ReplyPage(job, PreviewPages::Unshowable(name, QString::fromLatin1(type)));
                return;
            }
            type = QByteArrayLiteral("text/plain");
        }
        if (type.startsWith("text/") || type.contains("javascript") || type.contains("xhtml")) {
            // The page is shown in the encoding the editor reads it in, so
            // Czech letters look the same in both.
            const QByteArray bytes = file->readAll();
            file->deleteLater();
            auto *buffer = new QBuffer(job);
            buffer->setData(bytes);
            buffer->open(QIODevice::ReadOnly);
            switch (Codec::DetectEncoding(bytes)) {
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
            job->reply(type, buffer);
            return;
        }
        job->reply(type, file);
    }

private:
    static void ReplyPage(QWebEngineUrlRequestJob *job, const QByteArray &page)
    {
        auto *buffer = new QBuffer(job);
        buffer->setData(page);
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html; charset=utf-8"), buffer);
    }

    static QString SourceText(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = f.readAll();
        return Codec::DetectEncoding(bytes) == Codec::TextEncoding::Windows1250 ? Codec::DecodeWin1250(bytes)
                                                                                : QString::fromUtf8(bytes);
    }

    // What the engine shows as a page, a picture or text.
    static bool Displayable(const QByteArray &type)
    {
        static const QList<QByteArray> shown = {"text/html", "application/xhtml+xml", "text/css", "text/plain",
                                                "text/xml", "application/xml", "application/json",
                                                "image/svg+xml", "application/javascript", "text/javascript"};
        return type.startsWith("image/") || shown.contains(type);
    }
};

void InstallLocalHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto *handler = new TLocalFileHandler(QWebEngineProfile::defaultProfile());
    QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(kLocalScheme, handler);
}

} // namespace

void PrepareWebEngineEnvironment()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    static bool registered = false;
    if (!registered) {
        registered = true;
        QWebEngineUrlScheme scheme(kLocalScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed
                        | QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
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
        m_view->load(m_url);
}

void TWebBrowser::Refresh()
{
    if (!m_view)
        return;
    // A page from a PHP server that is gone (stopped or killed) or runs with
    // settings since changed is asked for afresh, which starts it anew.
    const QUrl shown = m_view->url();
    const TPhpServer *server = PhpServers().ForPort(shown.port());
    if (shown.scheme() == QStringLiteral("http") && shown.host() == QStringLiteral("127.0.0.1")
        && m_url.scheme() == QString::fromLatin1(kLocalScheme)
        && (!server || !(server->Settings() == PhpPreview::Settings()))) {
        m_view->load(m_url);
        return;
    }
    m_view->reload();
}

void TWebBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    EnsureView();
}

void TWebBrowser::EnsureView()
{
    if (m_view)
        return;
    InstallLocalHandler();
    m_view = new QWebEngineView(this);
    layout()->addWidget(m_view);
    if (!m_url.isEmpty())
        m_view->load(m_url);
}
