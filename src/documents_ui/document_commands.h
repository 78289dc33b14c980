// Opening, switching, saving and closing documents: the rules of the
// commands over the document session. The windows follow the session's
// signals; the editor and prompts are reached through TDocumentWindows and
// TDialogs, so the commands run without windows too.
#pragma once

#include "documents/document_session.h"

#include <QString>

class EInOutError;

// The open-files grid's selection guard: a row the program itself selects is
// not a switch.
inline bool GridUpdating = false;

// The single line the editor shows while no document is open.
const QString &InactiveWorkspaceText();

// Shows a Czech lead line with the system's message below it.
void ReportIoError(const QString &lead, const EInOutError &error);

struct TOpenOptions {
    bool addToHistory = true; // a project's documents are not remembered one by one
};

// Opens path as a document, or switches to it when it is already open
// (whatever spelling of its path, or another hard link of it).
void OpenDocument(const QString &path, TOpenOptions options = {});
// Opens each in turn. The windows follow the documents before the last only
// once: each change of the shown document costs time in proportion to the
// list, and a project may hold thousands.
void OpenDocuments(const QStringList &paths, TOpenOptions options = {});
// The notice before a page over 64 MB opens: it may be slow to work with.
QString LargeDocumentNotice(const QString &path, qint64 bytes);

// The questions before the open documents and the project are given up
// (close all, opening a project): Yes saves, No goes on, Cancel stops (false).
bool OfferToSaveModified();

// The state with no document open, as close all leaves it: no questions
// asked, working copies left to the caller.
void ResetToInactive();
// Makes document row + 1 active (the work panel grid's selection handler).
void SelectDocument(int row);

// The file commands. Each does nothing that needs a document while none is open.
void OpenCommand();          // "Otevřít..."
void SaveCommand();          // "Uložit"; false on failure
bool SaveAsCommand();        // "Uložit Jako..."; true once saved
bool SaveDocumentAs(const QString &newPath);
void SaveAllCommand();       // "Uložit Vše"
void CloseDocument();        // "Zavřít"
void CloseAllDocuments();    // "Zavři Vše"

// Exit and the main window's close box: prompts for unsaved documents, removes
// the working copies and writes the configuration. false when the user
// cancelled and the program keeps running.
bool ExitCleanup(bool windowClose);

// Writes the active document's working copy; reports and returns false on failure.
bool StoreActiveWorkingCopy();
// The same without a message: false with the system's message in *failure.
bool TryStoreActiveWorkingCopy(QString *failure);

// Document i takes its file's text from disk again (another program changed
// it), in the editor or kept for it. Reports and returns false on failure.
bool ReloadDocument(int i);
