// Where the windows meet the document session: the windows' side of
// TDocumentWindows, and the windows following the session's signals.
#pragma once

// Before any window: the commands reach the windows through this from here on
// (the history menu is filled while the windows are still being made).
void InstallDocumentWindows();
// Once the main window, the work panel and the workspace exist.
void ConnectSessionToWindows();
// When the windows go: the commands fall back to the headless stand-in.
void RemoveDocumentWindows();
