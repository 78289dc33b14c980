/*
 * Fills a TInsertTarget from the workspace, both source editors and the document table as they
 * stand at the moment of the call, then hands it, with the current markup style, to the
 * editor-level InsertTag; without a workspace nothing happens.
 */
#include "markup_ui/insert_tag_program.h"
#include "editor/source_editors.h"

#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor/workspace_access.h"
#include "inspector_ui/tag_hand_off.h"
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
    if (!Workspace())
        return;
    TInsertTarget target;
    target.shownTab = Workspace()->ShownTab();
    target.sourceEditor = PageEditor();
    target.translatorEditor = TranslatorEditor();
    target.openDocCount = Docs.OpenDocCount;
    target.sourceSyncGuard = &SourceSyncGuard;
    // Workspace and translator are looked up when the callback runs, not when it is built, so a
    // missing translator then is simply skipped.
    target.translatorCaretMoved = [] {
        if (Workspace() && Workspace()->BuiltTranslator())
            Workspace()->BuiltTranslator()->HTMLEditor2SelectionChange();
    };
    InsertTag(target, open, close, mode, CurrentMarkupStyle());
}
