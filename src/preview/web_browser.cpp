/*
 * Hosts the embedded web view of the preview and serves working copies to it through a custom URL
 * scheme. PrepareWebEngineEnvironment registers the scheme and has to run before the web engine
 * starts. The view itself is made only when the widget is first shown, and that is also when the
 * scheme's handler is installed on the default profile. Navigate turns a target into a URL with
 * TargetToUrl and keeps it, so a target given before the view exists is loaded once the view is
 * made.
 */
#include "preview/web_browser.h"

#include "conversion/codec.h"
#include "documents/working_copy_writer.h"

#include <QVBoxLayout>
#include <QWebEngineView>
#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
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

    // The file and any buffer are children of the job, so they go away with it. A working copy's
    // name is cut back to the document's name for the type lookup: "~$index.htm~" gives
    // "index.htm", and the size check leaves "~$~" alone.
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QString path = job->requestUrl().path();
        WorkingCopyWriter::Wait(path); // a working copy still being written after a switch
        auto *file = new QFile(path, job);
        if (!file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QString name = path.mid(path.lastIndexOf(u'/') + 1);
        if (name.startsWith(QStringLiteral("~$")) && name.endsWith(u'~') && name.size() > 3)
            name = name.mid(2, name.size() - 3);
        // Only the extension decides the type; the file's content is not inspected.
        QByteArray type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
        if (type.isEmpty())
            type = QByteArrayLiteral("text/html");
        // Text-like types are read whole into memory so the detected encoding can be added as a
        // charset; every other type is handed over as the open file.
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
};

void InstallLocalHandler()
{
    // Installed once per process; the handler becomes a child of the default profile, which owns
    // it from then on.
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
    // When running as root, the engine's sandbox is turned off, unless the environment already
    // sets that variable.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    static bool registered = false;
    if (!registered) {
        registered = true;
        QWebEngineUrlScheme scheme(kLocalScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        // Path syntax and the local flags let relative links in a served page resolve to further
        // URLs of this scheme, and let the page reach local files.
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
    // Only the last path part decides: a working copy named "~$...~" gets the custom scheme with
    // its absolute path, and anything else gets a plain file URL.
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
    if (m_view)
        m_view->reload();
}

// The web view is made on the first show, so the engine does not start for a preview that is never
// seen.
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
