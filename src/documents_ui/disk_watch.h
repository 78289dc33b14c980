// The open documents' files watched for changes made by other programs, and
// the workspace's status-bar signs of what happens on disk: a document
// reloaded or deleted, a working copy that cannot be written.
#pragma once

#include <QString>

class QStatusBar;
class QWidget;

namespace DiskWatch {

// The workspace window that holds the watcher, and its status bar with the
// two signs; installed when the windows are made.
void Install(QWidget *host, QStatusBar *statusBar);

// Takes document i's file as the program knows it now (after it was opened,
// reloaded or saved) and watches it.
void Remember(int i);

// Before document i is written to its file: true when the save may go on.
// A change made by another program is dealt with first: an unedited
// document is reloaded, an edited one asks (reload, or keep the program's
// text); false when the document was reloaded instead.
bool CheckBeforeSave(int i);

// Every open document, as when the program becomes active again. An
// unedited document changed on disk is reloaded with a notice, an edited
// one asks, a deleted one is marked.
void CheckAll();
// The same for document i alone (it was just made active).
void CheckDocument(int i);

// Watches the open documents' files and no others.
void SyncWatches();

// A short notice in the workspace's status bar.
void Notice(const QString &text);
QString NoticeText();

// A working copy could not be written. The user hears of it once per
// document (unless told already) until a write of it succeeds; the status
// bar shows it the whole time.
void WriteFailed(const QString &wc, const QString &systemMessage, bool alreadyTold = false);
void WriteSucceeded(const QString &wc);
bool WriteFailing(const QString &wc);
QString FailureText();

// The program forgets the failures and notices of documents no longer open.
void Forget(const QString &wc);

} // namespace DiskWatch
