// The web engine lives in a module of its own (vellomy_web), loaded the first
// time a page is shown: until then the program neither maps the engine's
// libraries nor makes the OpenGL context it needs, which costs about 85 MB.
// The windows reach it only through this header, which names no engine type.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWebChannel;
class QWidget;

// What the program's local scheme answers for one address.
struct TLocalReply
{
    enum class TKind { Data, File, Redirect, NotFound };
    TKind kind = TKind::NotFound;
    QByteArray type; // Data and File: the MIME type with any charset
    QByteArray data; // Data
    QString path;    // File, streamed by the engine
    QUrl redirect;   // Redirect
};
using TLocalResolver = std::function<TLocalReply(const QUrl &)>;

enum class TWebEdit { Copy, Cut, Paste };

// One web view of the module. Its Widget() is a child of the parent it was
// made with and goes with it; the view is that widget.
class TWebView
{
public:
    virtual ~TWebView() = default;
    virtual QWidget *Widget() = 0;
    virtual void Load(const QUrl &url) = 0;
    virtual void SetHtml(const QString &html, const QUrl &base) = 0;
    virtual void Reload() = 0;
    virtual QUrl Url() const = 0;
    // The result, when asked for, comes later on the user's thread.
    virtual void RunJavaScript(const QString &script, std::function<void(const QVariant &)> result = {}) = 0;
    virtual void SetWebChannel(QWebChannel *channel) = 0;
    // A script run in every document of the main frame once it is parsed.
    virtual void AddDocumentScript(const QString &name, const QString &source) = 0;
    virtual void AllowLocalFileAccess() = 0;
    virtual void TriggerEdit(TWebEdit edit) = 0;
    virtual void OnLoadFinished(std::function<void(bool)> handler) = 0;
};

// What the module exports under kWebModuleEntry. The version changes with
// any change of this header, so a module of another build is refused.
struct TWebModuleApi
{
    int version;
    // Called once, before the first view: the scheme the program serves
    // itself and how it answers.
    void (*init)(const QByteArray &scheme, const TLocalResolver &resolver);
    TWebView *(*create)(QWidget *parent);
};
inline constexpr int kWebModuleVersion = 1;
inline constexpr const char *kWebModuleEntry = "VellomyWebModule";

namespace WebModule {

// The scheme handed to the module when it is loaded; set at start, before
// any view (PrepareWebEngineEnvironment).
void SetLocalScheme(const QByteArray &scheme, TLocalResolver resolver);
// Loads the module the first time (from the program's own folder) and makes
// a view in parent; nullptr, with the Czech reason in *error, when the module
// cannot be loaded.
TWebView *CreateView(QWidget *parent, QString *error);
// CreateView into host's layout; without the module, a label with the Czech
// reason goes where the page would be (named "WebViewFailure"), and nullptr.
TWebView *PlaceView(QWidget *host);
// The module's file name: libvellomy_web.so in the program's own folder,
// where the build and the installation place it.
QString ModulePath();
// Another file to load, and a fresh attempt: for the tests of a module that
// is missing or not this program's.
void UseModulePath(const QString &path);

} // namespace WebModule
