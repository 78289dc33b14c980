// The module vellomy_web: the only code of the program that names the web
// engine. It is loaded by web_view_module.cpp the first time a page is shown.
#include "preview_ui/web_view_module.h"

#include <QBuffer>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace {

// Answers every request of the program's local scheme by asking the resolver given to Init and
// turning its TLocalReply into the engine's job.
class TLocalHandler : public QWebEngineUrlSchemeHandler
{
public:
    TLocalHandler(TLocalResolver resolver, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent), m_resolver(std::move(resolver))
    {
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        // Without a resolver the default reply is NotFound, so the request fails.
        const TLocalReply reply = m_resolver ? m_resolver(job->requestUrl()) : TLocalReply();
        switch (reply.kind) {
        case TLocalReply::TKind::Redirect:
            job->redirect(reply.redirect);
            return;
        case TLocalReply::TKind::Data: {
            // Parented to the job, the buffer is freed along with the job.
            auto *buffer = new QBuffer(job);
            buffer->setData(reply.data);
            buffer->open(QIODevice::ReadOnly);
            job->reply(reply.type, buffer);
            return;
        }
        case TLocalReply::TKind::File: {
            // If the file cannot be opened, the switch falls through to the failure below, as
            // NotFound does.
            auto *file = new QFile(reply.path, job);
            if (file->open(QIODevice::ReadOnly)) {
                job->reply(reply.type, file);
                return;
            }
            break;
        }
        case TLocalReply::TKind::NotFound:
            break;
        }
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }

private:
    TLocalResolver m_resolver;
};

// Implements TWebView by forwarding each call to QWebEngineView or its page. Widget() is the view
// itself, so the parent given to Create owns it.
class TEngineView : public QWebEngineView, public TWebView
{
public:
    explicit TEngineView(QWidget *parent) : QWebEngineView(parent) {}

    QWidget *Widget() override { return this; }
    void Load(const QUrl &url) override { load(url); }
    void SetHtml(const QString &html, const QUrl &base) override { setHtml(html, base); }
    void Reload() override { reload(); }
    QUrl Url() const override { return url(); }

    void RunJavaScript(const QString &script, std::function<void(const QVariant &)> result) override
    {
        // An empty callback uses the overload that returns nothing.
        if (result)
            page()->runJavaScript(script, std::move(result));
        else
            page()->runJavaScript(script);
    }

    void SetWebChannel(QWebChannel *channel) override { page()->setWebChannel(channel); }

    // Stored in the page's script collection, so it runs again for each later main-frame document.
    // It runs in the page's own world, beside the page's scripts.
    void AddDocumentScript(const QString &name, const QString &source) override
    {
        QWebEngineScript script;
        script.setName(name);
        script.setSourceCode(source);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        page()->scripts().insert(script);
    }

    void AllowLocalFileAccess() override
    {
        // Lets pages of local origin, such as the local scheme, load file: addresses.
        page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    }

    void TriggerEdit(TWebEdit edit) override
    {
        switch (edit) {
        case TWebEdit::Copy:
            page()->triggerAction(QWebEnginePage::Copy);
            return;
        case TWebEdit::Cut:
            page()->triggerAction(QWebEnginePage::Cut);
            return;
        case TWebEdit::Paste:
            page()->triggerAction(QWebEnginePage::Paste);
            return;
        }
    }

    void OnLoadFinished(std::function<void(bool)> handler) override
    {
        // Each call adds another handler; using the view as context disconnects them when it is
        // destroyed.
        connect(this, &QWebEngineView::loadFinished, this, std::move(handler));
    }
};

void Init(const QByteArray &scheme, const TLocalResolver &resolver)
{
    // With an empty scheme nothing is registered and no handler is installed.
    if (scheme.isEmpty())
        return;
    // Registered before the engine starts (its profile is first asked for
    // below), as the engine requires.
    QWebEngineUrlScheme definition(scheme);
    // Path syntax: addresses carry no host, and the path names the file.
    definition.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    definition.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed
                        | QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(definition);
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    // The default profile owns the handler.
    profile->installUrlSchemeHandler(scheme, new TLocalHandler(resolver, profile));
}

TWebView *Create(QWidget *parent)
{
    return new TEngineView(parent);
}

// The version lets the loader refuse a module built against another header.
const TWebModuleApi kApi{kWebModuleVersion, &Init, &Create};

} // namespace

// The C linkage keeps the name unmangled, so QLibrary::resolve finds it under kWebModuleEntry.
extern "C" Q_DECL_EXPORT const TWebModuleApi *VellomyWebModule()
{
    return &kApi;
}
