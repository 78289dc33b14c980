// The Caps Lock and Num Lock lights as the workspace's panels read them, on
// a real X server: a lock key typed into one of our windows shows at the next
// read, a lock changed elsewhere within about a second.
#include "editor/keyboard_state.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease

namespace {

Display *XDisplay()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

std::optional<bool> Light(bool caps)
{
    return caps ? KeyboardState::CapsLock() : KeyboardState::NumLock();
}

// Counts the lock key's releases that reach the watched widget.
class TReleaseCounter : public QObject
{
public:
    TReleaseCounter(QWidget *widget, int key) : m_key(key) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++count;
        return false;
    }

private:
    int m_key;
};

} // namespace

class TestKeyboardState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!XDisplay())
            QSKIP("the lights are read from an X server only");
        int opcode = 0, event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(XDisplay(), &event, &error, &major, &minor)
            || !XkbQueryExtension(XDisplay(), &opcode, &event, &error, &major, &minor))
            QSKIP("the X server has no XTEST or XKB");
        QVERIFY(KeyboardState::CapsLock().has_value());
        QVERIFY(KeyboardState::NumLock().has_value());
    }

    void lights_data()
    {
        QTest::addColumn<bool>("caps");
        QTest::addColumn<int>("keysym");
        QTest::addColumn<int>("key");
        QTest::newRow("Caps Lock") << true << int(XK_Caps_Lock) << int(Qt::Key_CapsLock);
        QTest::newRow("Num Lock") << false << int(XK_Num_Lock) << int(Qt::Key_NumLock);
    }
    void lights()
    {
        QFETCH(bool, caps);
        QFETCH(int, keysym);
        QFETCH(int, key);
        Display *display = XDisplay();
        QLineEdit field;
        field.show();
        field.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setFocus();
        TReleaseCounter releases(&field, key);
        const bool before = Light(caps).value();

        // Typed into our window: shown at the very next read, without waiting.
        const KeyCode code = XKeysymToKeycode(display, KeySym(keysym));
        QVERIFY(code != 0);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
        QTRY_COMPARE(releases.count, 1);
        QCOMPARE(Light(caps).value(), !before);

        // Changed with no key through our windows (another program's): the
        // next read a second on follows it.
        const unsigned int mask = XkbKeysymToModifiers(display, KeySym(keysym));
        QVERIFY(mask != 0);
        XkbLockModifiers(display, XkbUseCoreKbd, mask, before ? mask : 0);
        XSync(display, False);
        QTRY_COMPARE_WITH_TIMEOUT(Light(caps).value(), before, 3000);
        QCOMPARE(releases.count, 1);

        // While keys keep coming the server is not asked every second (only a
        // lock key typed here changes the lights then); once they stop, the
        // light follows a change made elsewhere again.
        XkbLockModifiers(display, XkbUseCoreKbd, mask, before ? 0 : mask);
        XSync(display, False);
        for (int i = 0; i < 16; ++i) {
            QTest::keyClick(&field, Qt::Key_A);
            QTest::qWait(100);
            QCOMPARE(Light(caps).value(), before);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Light(caps).value(), !before, 4000);
        XkbLockModifiers(display, XkbUseCoreKbd, mask, before ? mask : 0);
        XSync(display, False);
        QTRY_COMPARE_WITH_TIMEOUT(Light(caps).value(), before, 4000);
    }
};

QTEST_MAIN(TestKeyboardState)
#include "tst_keyboard_state.moc"
