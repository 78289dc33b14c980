// What find in files asks of the windows around it beyond the workspace's
// own access (editor/workspace_access.h): the start of the program gives it
// once the work panel and the workspace exist, so the commands look no
// window up and include neither window's header.
#pragma once

#include <QString>

class QWidget;

class TFindInFilesWindows
{
public:
    // The results page joins the work panel's pages; shown, it takes the keys.
    virtual void AddPanelPage(QWidget *page, const QString &caption) = 0;
    virtual void ShowPanelPage(QWidget *page) = 0;
    // True while the history holds no snapshot at all (just after a switch).
    virtual bool HistoryEmpty() const = 0;
    // The history starts with the step from before to after, caret at caret.
    virtual void SeedHistory(const QString &before, const QString &after, int caret) = 0;

protected:
    ~TFindInFilesWindows() = default;
};

// Given by the start of the program; null takes it back before the windows go.
void SetFindInFilesWindows(TFindInFilesWindows *windows);
// The workspace's history has emptied (a document switch, the last step
// undone): a document a replacement changed while not shown gets its step.
void FindInFilesHistoryEmptied();
