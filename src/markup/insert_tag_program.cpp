/*
 * Connects the tag insertion engine to the main window. It gathers the shown tab, both editors,
 * the open-document count and the sync guard into a TInsertTarget, then hands that to the engine
 * together with the user's markup style.
 */
#include "markup/insert_tag_program.h"
#include "editor/source_editors.h"

#include "shell/windows.h"
#include "documents/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "inspector/tag_hand_off.h"
#include "markup/insert_tag.h"
#include "settings/settings_reader.h"
#include "translator/html_translator.h"

#include <QTabWidget>

TMarkupStyle CurrentMarkupStyle()
{
    return UserSettings::MarkupStyle();
}

void InsertTag(const QString &open, const QString &close, int mode)
{
    // Before the main form exists there is no editor to write into, so nothing is done.
    if (!Form2)
        return;
    TInsertTarget target;
    target.shownTab = Form2->PageControl1->currentIndex();
    target.sourceEditor = PageEditor();
    target.translatorEditor = TranslatorEditor();
    target.openDocCount = Docs.OpenDocCount;
    target.sourceSyncGuard = &SourceSyncGuard;
    // The callback checks the form and its translator again when it runs, not when it is made.
    target.translatorCaretMoved = [] {
        if (Form2 && Form2->Translator)
            Form2->Translator->HTMLEditor2SelectionChange();
    };
    InsertTag(target, open, close, mode, CurrentMarkupStyle());
}
