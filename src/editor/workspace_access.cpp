/*
 * Holds the registered workspace that Workspace() returns, null until set.
 */
#include "editor/workspace_access.h"

namespace {
TWorkspaceAccess *registered = nullptr;
}

TWorkspaceAccess *Workspace()
{
    return registered;
}

void SetWorkspace(TWorkspaceAccess *workspace)
{
    registered = workspace;
}
