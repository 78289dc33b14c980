/*
 * Gives the editor keyboard focus, first raising and activating its window when that window is
 * shown but inactive.
 */
#include "editor/editor_focus.h"

#include <QWidget>

void FocusEditorAfterCommand(QWidget *editor)
{
    if (!editor)
        return;
    QWidget *window = editor->window();
    if (window->isVisible() && !window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    editor->setFocus(Qt::OtherFocusReason);
}
