// "Hledat v souborech..." and "Nahradit v souborech...": the dialog, the
// search job, the results page on the work panel, and the replacement carried
// out through the editor for open documents and the durable writer for the rest.
#pragma once

#include "search/file_search.h"

class QAction;
class QMenu;
class QWidget;
class QToolBar;
class TFindInFilesDialog;
class TSearchJob;
class TSearchResultsPage;

// The dialog and the page, made on first use.
TFindInFilesDialog *FindInFilesDialog1();
TSearchResultsPage *SearchResultsPage();
// The running or last search; null before the first.
TSearchJob *CurrentSearchJob();

void OpenFindInFiles(bool replace); // the two menu commands
void RunFindInFiles();              // the dialog's search button
void ApplyFileReplacements();       // the page's "Nahradit označené"
// Opens the hit's document (or switches to it) with the match selected.
void OpenSearchHit(const QString &path, const TLineHit &hit);

// The two menu items after "Nahradit..." in "Úpravy" (Ctrl+Shift+F and
// Ctrl+Shift+H) and the toolbar button after the replace button.
void InstallFindInFilesCommands(QWidget *form, QMenu *editMenu, QToolBar *bar, QAction *after);

// Stops the search and deletes the dialog and the page (between tests, at exit).
void DestroyFindInFiles();
