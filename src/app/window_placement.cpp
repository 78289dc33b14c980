#include "app/window_placement.h"

#include "app/application.h"
#include "app/f_main.h"
#include "app_core/window_layout.h"
#include "workspace/workarea.h"
#include "preview_ui/refreshable_preview.h"
#include "workpanel/workpanel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

QMargins FrameOf(const QWidget *w)
{
    return w && w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

std::array<QWidget *, 4> Windows()
{
    return {Form1, Form3, Form2, Form8};
}

// The frames the last layout was made with.
std::array<QMargins, 4> &UsedFrames()
{
    static std::array<QMargins, 4> frames;
    return frames;
}

// Whether the last layout made room for the refreshable preview.
bool &UsedPreview()
{
    static bool preview = false;
    return preview;
}

// Watches the windows: a window manager draws a frame only after a window is
// shown, and its size is known to the program only then.
class TFrameWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    // The widgets are watched for being shown (their native window exists
    // from then on), their native windows for being mapped and moved: the
    // frame's size is known once the window manager has taken the window.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->windowHandle())
                w->windowHandle()->installEventFilter(this);
            Check();
            break;
        case QEvent::Hide:
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
            Check();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Check()
    {
        const auto windows = Windows();
        for (size_t i = 0; i < windows.size(); ++i) {
            if (windows[i] && windows[i]->isVisible() && FrameOf(windows[i]) != UsedFrames()[i])
                Schedule();
        }
        // However the preview went away (its frame's close button, a key the
        // window manager takes, the menu), the workspace gets its height back.
        if ((Form8 && Form8->isVisible()) != UsedPreview())
            Schedule();
    }
    void Schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            if (Form1 && Form2 && Form3)
                PlaceWindows();
        });
    }
    bool m_pending = false;
};

QPointer<TFrameWatcher> &Watcher()
{
    static QPointer<TFrameWatcher> watcher;
    return watcher;
}

} // namespace

void PlaceWindowsWithPreview(bool preview)
{
    // In the one window ("Jedno okno") the parts are laid out by its splitters.
    if (!Form1 || !Form2 || !Form3 || !Form1->isWindow())
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    TLayoutInput in;
    in.available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    in.mainFrame = FrameOf(Form1);
    in.panelFrame = FrameOf(Form3);
    in.workspaceFrame = FrameOf(Form2);
    in.previewFrame = Form8 ? FrameOf(Form8) : QMargins();
    in.mainClientHeight = Form1->menuBar()->sizeHint().height() + TForm1::ClientHeight;
    // The page names readable when the screen leaves the workspace what it
    // needs; on a narrow screen the tab bar scrolls instead.
    const int spare = in.available.width() - Form2->minimumSizeHint().width()
                      - (in.workspaceFrame.left() + in.workspaceFrame.right())
                      - (in.panelFrame.left() + in.panelFrame.right()) - 1;
    in.panelClientWidth = std::max(TForm3::DesignedWidth, std::min(Form3->WidthForPageNames(), spare)) + 1;
    in.preview = preview && Form8;
    TWindowLayout layout = LayOutWindows(in);

    Form1->setFixedHeight(layout.main.height());
    Form1->setGeometry(layout.main);
    Form3->setGeometry(layout.panel);
    // The panel may not shrink below what its contents need: the workspace
    // goes beside the width it really took.
    if (Form3->width() > layout.panel.width()) {
        in.panelClientWidth = Form3->width();
        layout = LayOutWindows(in);
    }
    Form2->setGeometry(layout.workspace);
    if (in.preview)
        Form8->setGeometry(layout.preview);

    const auto windows = Windows();
    for (size_t i = 0; i < windows.size(); ++i)
        UsedFrames()[i] = FrameOf(windows[i]);
    UsedPreview() = in.preview;
}

void PlaceWindows()
{
    PlaceWindowsWithPreview(Form8 && Form8->isVisible());
}

void FollowWindowFrames()
{
    const bool first = !Watcher();
    if (first)
        Watcher() = new TFrameWatcher(qApp);
    for (QWidget *w : Windows()) {
        if (!w)
            continue;
        w->installEventFilter(Watcher());
        if (w->windowHandle())
            w->windowHandle()->installEventFilter(Watcher());
    }
    if (QScreen *screen = QGuiApplication::primaryScreen(); screen && first)
        QObject::connect(screen, &QScreen::availableGeometryChanged, Watcher(), [] { PlaceWindows(); });
}

void StopFollowingWindowFrames()
{
    // The windows are about to go: their last events must not reach a
    // watcher that reads the other windows' pointers.
    delete Watcher();
}
