/*
 * Connects the find-in-files commands to the windows through one static object. Panel-page
 * requests go to TForm3's tabs, and history queries and seeding go to TForm2's undo history.
 * QPointer fields become null when a window is destroyed, and the methods then do nothing.
 */
#include "app/find_in_files_wiring.h"

#include "search_ui/find_in_files_windows.h"
#include "workpanel/workpanel.h"
#include "workspace/workarea.h"

#include <QPointer>
#include <QTabWidget>

namespace {

class TFindInFilesWiring final : public TFindInFilesWindows
{
public:
    QPointer<TForm2> workspace;
    QPointer<TForm3> panel;

    void AddPanelPage(QWidget *page, const QString &caption) override
    {
        if (panel)
            panel->PageControl1->addTab(page, caption);
    }
    void ShowPanelPage(QWidget *page) override
    {
        if (!panel)
            return;
        panel->show();
        panel->raise();
        panel->PageControl1->setCurrentWidget(page);
        panel->activateWindow();
    }
    bool HistoryEmpty() const override
    {
        // With no workspace, the history counts as not empty.
        return workspace && workspace->UndoHistory.UndoPos() == -1;
    }
    void SeedHistory(const QString &before, const QString &after, int caret) override
    {
        if (!workspace)
            return;
        // The history is empty here: no length limit can push either state out.
        workspace->UndoHistory.TakeSnapshot(before, caret, 1000);
        workspace->UndoHistory.TakeSnapshot(after, caret, 1000);
        emit workspace->UndoAvailable(true);
    }
};

// Created on first use and shared by both connect and disconnect.
TFindInFilesWiring &Wiring()
{
    static TFindInFilesWiring wiring;
    return wiring;
}

} // namespace

void ConnectFindInFiles(TForm2 *workspace, TForm3 *panel)
{
    Wiring().workspace = workspace;
    Wiring().panel = panel;
    SetFindInFilesWindows(&Wiring());
    // The connection lives as long as the workspace; DisconnectFindInFiles does not remove it.
    QObject::connect(workspace, &TForm2::UndoAvailable, workspace, [](bool available) {
        if (!available)
            FindInFilesHistoryEmptied();
    });
}

void DisconnectFindInFiles()
{
    SetFindInFilesWindows(nullptr);
    Wiring().workspace = nullptr;
    Wiring().panel = nullptr;
}
