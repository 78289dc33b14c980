// The start and the end of the program: the windows (declared in
// shell/windows.h) created in a fixed order, the session opened, the windows
// taken down.
#pragma once

#include "shell/windows.h"

#include <QStringList>

// Steps 2 to 7 of the start: every window in order behind the splash, the
// workspace and the work panel shown, the splash hidden.
void CreateWindows();

// Steps 8 to 10: configuration, the reopen rule, the command-line rule.
void StartSession(const QStringList &arguments);

// Step 10 alone: the command-line rule, also for the files that a later
// start of the program hands to this one.
void OpenCommandLine(const QStringList &arguments);

// The main strip, the work panel and the workspace to the front, the
// workspace active.
void RaiseProgram();

// Deletes every window (at process end and between tests).
void DestroyWindows();

// Names of the windows in creation order, for checks of the start.
QStringList CreationOrder();
