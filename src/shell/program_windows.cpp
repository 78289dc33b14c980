/*
 * Keeps one unowned TProgramWindows pointer; MainStripOrNull saves callers the null check.
 */
#include "shell/program_windows.h"

namespace {
TProgramWindows *registered = nullptr;
}

TProgramWindows *ProgramWindows()
{
    return registered;
}

void SetProgramWindows(TProgramWindows *windows)
{
    registered = windows;
}

QWidget *MainStripOrNull()
{
    return registered ? registered->MainStrip() : nullptr;
}
