#include "preview_ui/web_view_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLibrary>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTimer>

// Qt's global share context, exported by QtGui (the engine itself reaches it
// this way). The engine needs it to exist before its library is loaded.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

struct TModuleState
{
    QByteArray scheme;
    TLocalResolver resolver;
    QString path;
    const TWebModuleApi *api = nullptr;
    bool tried = false;
    QString error;
};

TModuleState &State()
{
    static TModuleState state;
    return state;
}

// The context Qt would make at start with Qt::AA_ShareOpenGLContexts, made
// only now: under a software renderer it alone holds some 60 MB. A program
// that links the engine itself (the tests) has had one made at start.
void EnsureShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Kept even where no context can be made (no OpenGL, the offscreen
    // platform), as Qt does at start: the engine reads it either way and
    // renders in software then; without one it crashes.
    context->create();
    qt_gl_set_global_share_context(context);
}

const TWebModuleApi *Api(QString *error)
{
    TModuleState &s = State();
    if (!s.tried) {
        s.tried = true;
        if (!QFileInfo::exists(WebModule::ModulePath())) {
            // Said plainly, without QLibrary's guesses at other names.
            s.error = QStringLiteral("Knihovna prohlížeče %1 chybí, program není nainstalován celý.")
                          .arg(QDir::toNativeSeparators(WebModule::ModulePath()));
            if (error)
                *error = s.error;
            return nullptr;
        }
        EnsureShareContext();
        // Never unloaded: the engine's threads live until the program ends.
        QLibrary library(WebModule::ModulePath());
        using TEntry = const TWebModuleApi *(*)();
        const auto entry = library.load() ? reinterpret_cast<TEntry>(library.resolve(kWebModuleEntry)) : nullptr;
        const TWebModuleApi *api = entry ? entry() : nullptr;
        if (!library.isLoaded())
            s.error = QStringLiteral("Knihovnu prohlížeče %1 se nepodařilo načíst: %2")
                          .arg(QDir::toNativeSeparators(WebModule::ModulePath()), library.errorString());
        else if (!api || api->version != kWebModuleVersion)
            s.error = QStringLiteral("Knihovna prohlížeče %1 nepatří k této verzi programu.")
                          .arg(QDir::toNativeSeparators(WebModule::ModulePath()));
        else {
            api->init(s.scheme, s.resolver);
            s.api = api;
        }
    }
    if (!s.api && error)
        *error = s.error;
    return s.api;
}

} // namespace

namespace WebModule {

void SetLocalScheme(const QByteArray &scheme, TLocalResolver resolver)
{
    State().scheme = scheme;
    State().resolver = std::move(resolver);
}

QString ModulePath()
{
    if (!State().path.isEmpty())
        return State().path;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libvellomy_web.so");
}

void UseModulePath(const QString &path)
{
    TModuleState &s = State();
    s.path = path;
    s.api = nullptr;
    s.tried = false;
    s.error.clear();
}

TWebView *CreateView(QWidget *parent, QString *error)
{
    const TWebModuleApi *api = Api(error);
    return api ? api->create(parent) : nullptr;
}

namespace {

// The first web view in a shown window makes it a window composited by
// OpenGL, which the system then makes anew; the new one would come up
// inactive, taking the keys away from the window the user was in.
class TActivationKeeper : public QObject
{
public:
    TActivationKeeper(QWidget *window, QWidget *view)
        : QObject(window), m_window(window), m_focus(window->focusWidget()), m_view(view)
    {
        window->installEventFilter(this);
        // Should the window not be made anew, the watch ends by itself.
        QTimer::singleShot(5000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WinIdChange) {
            QTimer::singleShot(0, m_window, [w = m_window, focus = m_focus, view = m_view] {
                if (w->isVisible() && !w->isActiveWindow())
                    w->activateWindow();
                // The keys go where they went, or to the page now shown when
                // that place is hidden (the editor behind the preview's tab).
                if (focus && focus->window() == w && focus->isVisible())
                    focus->setFocus();
                else if (view && view->isVisible())
                    view->setFocus();
            });
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_view;
};

void KeepActivation(QWidget *window, QWidget *view)
{
    if (window && window->isVisible() && window->isActiveWindow())
        new TActivationKeeper(window, view);
}

} // namespace

TWebView *PlaceView(QWidget *host)
{
    QString error;
    TWebView *view = CreateView(host, &error);
    if (view) {
        KeepActivation(host->window(), view->Widget());
        host->layout()->addWidget(view->Widget());
        return view;
    }
    auto *label = new QLabel(QStringLiteral("Náhled nelze zobrazit.\n\n") + error, host);
    label->setObjectName(QStringLiteral("WebViewFailure"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMargin(12);
    host->layout()->addWidget(label);
    return nullptr;
}

} // namespace WebModule
