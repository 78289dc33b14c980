// The settings dialog's group "Okna" on the tab "Obecné": the check box
// "Jedno okno" that puts the program's parts into one window.
#pragma once

class QCheckBox;
class TForm13;

// Adds the group below "Různé".
void AddWindowSettings(TForm13 *form);
// The check box "Jedno okno", or null.
QCheckBox *SingleWindowCheck(const TForm13 *form);
bool SingleWindowChecked(const TForm13 *form);
void SetSingleWindowChecked(TForm13 *form, bool on);
