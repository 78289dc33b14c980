#include "app/workspace_wiring.h"

#include "assistant_ui/codeassistant.h"
#include "markup_ui/tablesize.h"
#include "preview_ui/refreshable_preview.h"
#include "workpanel/workpanel.h"
#include "workspace/check_view.h"
#include "workspace/workarea.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Checking as the user types on the page's editor: the list is the work
// panel's page "Kontrola", the counts sit at the end of the status bar.
void InstallChecking(TForm2 *workspace, TForm3 *workPanel)
{
    if (workspace->CheckView)
        return;
    auto *view = new TCheckView(workspace->HTMLEditor1, workspace->Gutter, workspace);
    workPanel->PageControl1->addTab(view->CreateList(), u"Kontrola"_s);
    workspace->StatusBar1->addPermanentWidget(view->CreateCounts(workspace->StatusBar1));
    workspace->CheckView = view;
}

} // namespace

void ConnectWorkspace(TForm2 *workspace, TForm3 *workPanel, TCodeassistant *assistant, TForm6 *tablePicker,
                      TForm8 *preview)
{
    workspace->SetCompletionOffer(assistant);
    // The popup goes after the workspace; should it go first, the keys stop asking it.
    QObject::connect(assistant, &QObject::destroyed, workspace, [workspace] { workspace->SetCompletionOffer(nullptr); });
    workspace->SetPreviewWindow(preview);
    QObject::connect(workspace, &TForm2::TablePickerWanted, tablePicker,
                     [tablePicker] { tablePicker->ShowTablePicker(u"DHTML"_s); });
    // Only a preview that is shown follows the typing.
    QObject::connect(workspace, &TForm2::PageEdited, preview, [preview] {
        if (preview->isVisible())
            preview->ScheduleRefresh();
    });
    InstallChecking(workspace, workPanel);
}
