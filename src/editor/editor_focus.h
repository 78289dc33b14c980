// After a command wrote into an editor, typing goes on there: the editor
// gets the keyboard focus and its window comes to the front (a click on a
// button of another window, the main strip or a palette, leaves the focus
// in that window otherwise).
#pragma once

class QWidget;

void FocusEditorAfterCommand(QWidget *editor);
