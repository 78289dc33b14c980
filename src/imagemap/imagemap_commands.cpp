/*
 * Connects the image-map commands to the new-map dialog and the map editor, reaching each through
 * its accessor. Each command does nothing when no document is open or its window is missing.
 * Editing finds the map name at the caret, passed as one offset into the whole page text.
 */
#include "imagemap/imagemap_commands.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor/workspace_access.h"
#include "imagemap_core/imagemap_model.h"
#include "imagemap/imagemapcreate.h"
#include "imagemap/imagemapedit.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

void VytvoitImageMapu1Click()
{
    if (!Docs.HasDocuments() || !NewMapDialog())
        return;
    NewMapDialog()->exec();
    // This runs after the modal dialog has closed, and it opens the editor only if OK has inserted
    // a map.
    NewMapDialog()->OpenEditorOnNewMap();
}

void EditovatImageMapu1Click()
{
    if (!Docs.HasDocuments() || !Workspace())
        return;
    const THTMLEdit *editor = PageEditor();
    const QPoint caret = editor->CaretPos();
    const QString name =
        ImageMap::MapNameAtCaret(editor->Text(), editor->LineIndex(caret.y()) + caret.x());
    // The command belongs to a MAP tag; elsewhere there is no map to edit.
    if (name.isNull())
        return;
    OpenMapEditor(name);
}

void OpenMapEditor(const QString &mapName)
{
    if (!Docs.HasDocuments() || !MapEditor())
        return;
    MapEditor()->InspectorMapName = mapName;
    MapEditor()->Edit1->setText(mapName);
    // A failed read shows the editor's own picture error when it has one; the editor opens only
    // after a successful read.
    if (!MapEditor()->Prectizezdrojakumapu()) {
        Dialogs().Information(MapEditor()->PictureError.isEmpty() ? u"Tento obrázek neexistuje"_s
                                                                 : MapEditor()->PictureError);
        return;
    }
    MapEditor()->exec();
}

void DisableMapEditCommand()
{
    if (ProgramWindows())
        ProgramWindows()->SetMapEditingEnabled(false);
}
