#include "editor/keyboard_state.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPointer>
#include <QLocale>

#include <X11/XKBlib.h>
// X11 names its event types as macros that hide QEvent's.
#undef KeyPress
#undef KeyRelease

namespace KeyboardState {

namespace {

// One X round trip per indicator; the workspace asks every 40 ms.
std::optional<bool> ReadIndicator(Display *display, const char *name)
{
    // Atoms live as long as the X server: look each up once, not every tick.
    static QHash<QByteArray, Atom> atoms;
    auto it = atoms.find(name);
    if (it == atoms.end())
        it = atoms.insert(name, XInternAtom(display, name, True));
    const Atom atom = it.value();
    if (atom == None)
        return std::nullopt;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
}

// The lights are read again only when a lock key went through one of our
// windows, when the program becomes active, or a second after the last
// read once no key has come for a second: a synchronous question to the X
// server every tick held up the user's thread whenever the server was busy,
// and while typing goes on the lights change only by a lock key seen here.
class TIndicators : public QObject
{
public:
    // The application's own, made on the first question; nullptr without one.
    static TIndicators *Instance()
    {
        static QPointer<TIndicators> indicators;
        if (!indicators && qGuiApp)
            indicators = new TIndicators(qGuiApp);
        return indicators;
    }

    std::optional<bool> Get(bool caps)
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Display *display = x11 ? x11->display() : nullptr;
        if (!display)
            return std::nullopt;
        const bool typing = m_sinceKey.isValid() && !m_sinceKey.hasExpired(1000);
        if (m_stale || !m_sinceRead.isValid() || (m_sinceRead.hasExpired(1000) && !typing)) {
            m_caps = ReadIndicator(display, "Caps Lock");
            m_num = ReadIndicator(display, "Num Lock");
            m_stale = false;
            m_sinceRead.start();
        }
        return caps ? m_caps : m_num;
    }

private:
    explicit TIndicators(QGuiApplication *app) : QObject(app) { app->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
                m_stale = true;
            m_sinceKey.start();
            break;
        }
        case QEvent::ApplicationActivate:
            m_stale = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

    std::optional<bool> m_caps;
    std::optional<bool> m_num;
    bool m_stale = true;
    QElapsedTimer m_sinceRead;
    QElapsedTimer m_sinceKey;
};

} // namespace

std::optional<bool> CapsLock()
{
    TIndicators *indicators = TIndicators::Instance();
    return indicators ? indicators->Get(true) : std::nullopt;
}

std::optional<bool> NumLock()
{
    TIndicators *indicators = TIndicators::Instance();
    return indicators ? indicators->Get(false) : std::nullopt;
}

QString LayoutLanguage()
{
    const QLocale locale = qGuiApp && qGuiApp->inputMethod() ? qGuiApp->inputMethod()->locale()
                                                              : QLocale::system();
    if (locale.language() == QLocale::C)
        return {}; // nothing known about the layout
    // The country part reads as users know it ("CZ"); the language when there is none.
    const QString name = locale.name();
    const qsizetype bar = name.indexOf(u'_');
    const QString code = bar >= 0 ? name.mid(bar + 1) : name;
    return code.left(2).toUpper();
}

} // namespace KeyboardState
