#include "app/dialog_placement.h"

#include "app/application.h"
#include "app/f_main.h"
#include "app_core/window_layout.h"
#include "workspace/workarea.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

const char *const PlacedProperty = "vellomyDialogPlaced";
const char *const TargetProperty = "vellomyDialogTarget";

QMargins FrameEstimate(const QWidget *dialog, const QWidget *owner)
{
    // A window not yet mapped has no frame from the window manager; it will
    // get the same decoration as the program's other windows.
    if (dialog->windowHandle() && !dialog->windowHandle()->frameMargins().isNull())
        return dialog->windowHandle()->frameMargins();
    if (owner && owner->windowHandle())
        return owner->windowHandle()->frameMargins();
    return {};
}

QRect AvailableFor(const QWidget *owner)
{
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The client goes where the frame's top left is meant to be plus the
// frame's own margins; placing the client leaves nothing to the window
// manager's reading of a frame it has not drawn yet.
void MoveClient(QWidget *dialog, const QPoint &frameTopLeft, const QMargins &frame)
{
    const QPoint client = frameTopLeft + QPoint(frame.left(), frame.top());
    if (dialog->windowHandle())
        dialog->windowHandle()->setPosition(client);
    else
        dialog->move(client);
}

// Puts the frame where it was meant to go; true once it stands there.
bool Mend(QWidget *dialog)
{
    const QVariant target = dialog->property(TargetProperty);
    if (!target.isValid())
        return true;
    if (!dialog->windowHandle() || dialog->windowHandle()->frameMargins().top() <= 0)
        return false;
    const QMargins frame = dialog->windowHandle()->frameMargins();
    if (dialog->geometry().topLeft() == target.toPoint() + QPoint(frame.left(), frame.top()))
        return true;
    MoveClient(dialog, target.toPoint(), frame);
    return false;
}

void Place(QWidget *dialog, bool first)
{
    QWidget *owner = DialogOwner(dialog);
    const QMargins frame = FrameEstimate(dialog, owner);
    const QSize outer = dialog->size().grownBy(frame);
    const QRect available = AvailableFor(owner);
    if (!available.isValid())
        return;
    QRect current(dialog->pos(), outer);
    if (!first && available.contains(current))
        return; // where the user left it
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
    const QRect target = first ? CentredFrame(outer, ownerFrame, available)
                               : CentredFrame(outer, current, available);
    MoveClient(dialog, target.topLeft(), frame);
    dialog->setProperty(TargetProperty, target.topLeft());
    // The frame's size comes with the window manager's answer, which no
    // event of the widget's announces; it is asked for a short while.
    auto *poll = new QTimer(dialog);
    poll->setInterval(25);
    // Until the frame has stood in place for a few rounds: the window
    // manager may still answer an earlier request after the first fix.
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, tries = 0, settled = 0]() mutable {
        // A dialog whose show runs a message first (the converter's missing
        // folder) is mapped only once the message is answered: the time the
        // window manager gets counts from then.
        if (dialog->isVisible() && (!dialog->windowHandle() || !dialog->windowHandle()->isExposed()))
            return;
        settled = Mend(dialog) ? settled + 1 : 0;
        if (settled >= 4 || ++tries > 80 || !dialog->isVisible()) {
            dialog->setProperty(TargetProperty, QVariant());
            poll->deleteLater();
        }
    });
    poll->start();
}


class TDialogPlacer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow()) {
                const bool first = !dialog->property(PlacedProperty).toBool();
                dialog->setProperty(PlacedProperty, true);
                Place(dialog, first);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QWidget *DialogOwner(const QWidget *dialog)
{
    QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (owner == dialog)
        owner = nullptr;
    // The strip is a few lines high: what a command of it works on is shown
    // in the workspace.
    if (owner && owner == Form1 && Form2 && Form2->isVisible())
        owner = Form2;
    if (owner && !owner->isVisible())
        owner = nullptr;
    return owner;
}

void CentreDialogsOnTheirWindows()
{
    static TDialogPlacer *placer = nullptr;
    if (!placer) {
        placer = new TDialogPlacer(qApp);
        qApp->installEventFilter(placer);
    }
}
