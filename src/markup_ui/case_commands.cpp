/*
 * Menu handlers that change letter case in an editor, each change set between two workspace
 * snapshots so that it forms a state of its own. ConvertTagCase works on the page editor (tab 0)
 * or the translator editor (tab 2). It converts the case of tags in the selection or, when nothing
 * is selected, in the whole text. ChangeTextCase changes the letters of the selection on tab 0
 * only, and shows a message when nothing is selected.
 */
#include "markup_ui/case_commands.h"
#include "editor/source_editors.h"

#include "markup/case_conversion.h"

#include "shell/dialogs.h"
#include "editor/htmledit.h"
#include "editor/workspace_access.h"
#include "inspector_ui/tag_hand_off.h"

#include <QScopedValueRollback>
#include <QTabWidget>

void ConvertTagCase(bool upper)
{
    const int tab = Workspace()->ShownTab();
    if (tab != 0 && tab != 2)
        return;
    Workspace()->TakeSnapshot();
    THTMLEdit *e = tab == 0 ? PageEditor() : TranslatorEditor();
    {
        // SourceSyncGuard stays true only while the text is replaced; it reverts when the block
        // ends, before the second snapshot.
        QScopedValueRollback guard(SourceSyncGuard, true);
        if (e->SelLength() > 0) {
            // The start is saved before the replacement so that the converted text can be selected
            // again with its new length.
            const int start = e->SelStart();
            const QString converted = CaseConversion::ConvertTags(e->SelText(), upper);
            e->SetSelText(converted);
            e->SetSelStart(start);
            e->SetSelLength(int(converted.size()));
        } else {
            // For a whole-text replacement, the caret is put back at the same offset.
            const int caret = e->SelStart();
            e->ReplaceText(CaseConversion::ConvertTags(e->Text(), upper));
            e->SetSelStart(caret);
        }
    }
    Workspace()->TakeSnapshot();
}

void ChangeTextCase(bool upper)
{
    if (Workspace()->ShownTab() != 0)
        return;
    THTMLEdit *e = PageEditor();
    if (e->SelLength() == 0) {
        Dialogs().Information(QStringLiteral("K této operaci je potřeba označit text"));
        return;
    }
    Workspace()->TakeSnapshot();
    const int start = e->SelStart();
    const QString converted = CaseConversion::ChangeLetters(e->SelText(), upper);
    e->SetSelText(converted);
    e->SetSelStart(start);
    e->SetSelLength(int(converted.size()));
    // The changed text is a state of its own, so one "Zpět" restores the text.
    Workspace()->TakeSnapshot();
}
