/*
 * Sets the workspace tab with a flag raised just during the call, which the tab-change handling
 * reads through QuietTabChange.
 */
#include "workspace/workspace_tabs.h"

#include "shell/windows.h"
#include "workspace/workarea.h"

#include <QScopedValueRollback>
#include <QTabWidget>

namespace {
bool Quiet = false;
} // namespace

void ShowWorkspaceTabQuietly(int index)
{
    if (!Form2)
        return;
    QScopedValueRollback guard(Quiet, true);
    Form2->PageControl1->setCurrentIndex(index);
}

bool QuietTabChange()
{
    return Quiet;
}
