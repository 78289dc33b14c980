// The workspace's tabs as the program itself turns them (opening a document,
// F1, the translator's pull back to the code): a user's change of tab runs
// the tab-change handling, whatever way it came (a click, the keyboard, an
// accessibility action); the program's own does not.
#pragma once

void ShowWorkspaceTabQuietly(int index);
// True while the program turns the tab itself.
bool QuietTabChange();
