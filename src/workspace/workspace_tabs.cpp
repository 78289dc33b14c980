#include "workspace/workspace_tabs.h"

#include "workspace/workarea.h"

#include <QScopedValueRollback>
#include <QTabWidget>

namespace {
bool Quiet = false;
} // namespace

void ShowWorkspaceTabQuietly(int index)
{
    if (!WorkspaceWindow())
        return;
    QScopedValueRollback guard(Quiet, true);
    WorkspaceWindow()->PageControl1->setCurrentIndex(index);
}

bool QuietTabChange()
{
    return Quiet;
}
