// Dialogs and message boxes open centred on the window they belong to, with
// their whole frame (and so the title bar) on the screen.
#pragma once

class QWidget;

// Installs the program-wide watcher; the laid-out windows are left alone.
void CentreDialogsOnTheirWindows();

// The window a dialog belongs to: its parent's window, the workspace instead
// of the short main strip, or the active window for one without a parent.
QWidget *DialogOwner(const QWidget *dialog);
