#include "editor/source_editors.h"

#include "editor/htmledit.h"

#include <QPointer>

namespace {
// Guarded, so a command run while the windows are being taken down finds
// no editor rather than a deleted one.
QPointer<THTMLEdit> pageEditor;
QPointer<THTMLEdit> translatorEditor;
}

THTMLEdit *PageEditor()
{
    return pageEditor.data();
}

THTMLEdit *TranslatorEditor()
{
    return translatorEditor.data();
}

void SetPageEditor(THTMLEdit *editor)
{
    pageEditor = editor;
}

void SetTranslatorEditor(THTMLEdit *editor)
{
    translatorEditor = editor;
}
