// The raw frame addresses of the call stack, taken where a failure is raised
// and turned into lines only if a report is written.
#pragma once

#include <QList>

// Without the innermost skip frames (this function itself never counts).
QList<void *> CaptureStackAddresses(int skip = 0);
