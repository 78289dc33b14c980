// The insertion engine's plans carried out on a source editor: the tag
// texts of a command and the style-sheet link, written where the program
// knows the user is.
#pragma once

#include "editor/workspace_access.h"
#include "markup/insert_tag.h"
#include "markup/insertion_commands.h"

#include <QString>

#include <functional>

class THTMLEdit;

// Where a command's text goes, as the program knows it at the moment of the
// call: the tab the workspace shows (only the source tab and the translator
// tab hold an editor that receives text), both editors, whether a document
// is open, the program-wide flag that marks the change as the program's own,
// and the translator's caret handling, which the translator editor does not
// raise by itself after a program edit.
struct TInsertTarget {
    int shownTab = EditorTab;
    THTMLEdit *sourceEditor = nullptr;     // HTMLEditor1, tab 0
    THTMLEdit *translatorEditor = nullptr; // HTMLEditor2, tab 2
    int openDocCount = 0;
    bool *sourceSyncGuard = nullptr;       // set while the editor changes
    std::function<void()> translatorCaretMoved; // HTMLEditor2SelectionChange
};

// The editor that receives text, or null: no document open, or a tab
// without an editor shown.
THTMLEdit *InsertTargetEditor(const TInsertTarget &target);

// Writes into the target's editor; does nothing, silently, when there is
// none. Returns whether it wrote. On the translator tab the caret handling
// runs after the write, once the guard is cleared again.
bool InsertTag(const TInsertTarget &target, const QString &open, const QString &close, int mode,
               const TMarkupStyle &style);

// Writes into editor (focus given, caret placed as PlanInsertion says);
// sourceSyncGuard, when given, is set for the change and restored after.
bool InsertTag(THTMLEdit *editor, const QString &open, const QString &close, int mode,
               const TMarkupStyle &style, bool *sourceSyncGuard = nullptr);

// Carries out PlanStyleSheetLink on editor, keeping the user's selection on
// the same characters. On a missing head returns false with *message set.
bool AttachStyleSheet(THTMLEdit *editor, const QString &href, const TMarkupStyle &style,
                      QString *message);
