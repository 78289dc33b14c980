// The workspace's two source editors, for the commands that write into them
// without naming the workspace window (which sits above the commands).
#pragma once

class THTMLEdit;

// The page's source editor (tab "Editor"); null before the workspace exists
// and after it is gone.
THTMLEdit *PageEditor();

// The HTML Translator's source editor; null likewise.
THTMLEdit *TranslatorEditor();

// Called by the workspace as it creates each editor.
void SetPageEditor(THTMLEdit *editor);
void SetTranslatorEditor(THTMLEdit *editor);
