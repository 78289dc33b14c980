// The document session: the one owner of the open-document table, the active
// document, the loading flag and the hand-off to the working-copy writer. Its
// state changes only through these methods, which tell the windows by signals.
#pragma once

#include "buffer/text_rope.h"
#include "documents/document_table.h"

#include <QObject>
#include <QString>

#include <optional>

// Why the active document changed, for what each window shows after it (the
// workspace's caption differs after a close, a close all and an open).
enum class TActiveChange {
    Opened,      // a document was opened or entered, or saved under a new name
    ClosedOne,   // one of several documents was closed: document 1 is shown
    ClosedLast,  // the last document was closed with close
    ClosedAll,   // close all, or the program's own reset
    Reshown,     // the same document again (a switch that did not happen)
};

class TDocumentSession : public QObject
{
    Q_OBJECT

public:
    explicit TDocumentSession(QObject *parent = nullptr);

    const TDocumentTable &Table() const { return m_table; }
    bool Loading() const { return m_table.DocStates[0].Loading; }
    void SetLoading(bool loading) { m_table.DocStates[0].Loading = loading; }

    // Appends a document by its working copy; it becomes the active one.
    int Append(const QString &workingCopy, const TDocState &state);
    // Removes document i; later ones move up by one. The active index is left
    // to the caller (SetActive), since what is shown next is its choice.
    void Remove(int i);
    // No documents, ActiveDoc 1; the loading flag is kept.
    void Reset();
    void SetActive(int i, TActiveChange why = TActiveChange::Opened);
    // Tells the windows to show the active document again, unchanged (a
    // switch the user asked for that could not be made).
    void ReshowActive();
    // While held, the windows hear of the active document once, when the last
    // hold ends: a project of many documents does not move every window for
    // each of them (see TActiveChangesHeld).
    void HoldActiveChanges();
    void ReleaseActiveChanges();

    // Document i is saved under a name (its own included): its working copy.
    void SetFile(int i, const QString &workingCopy);
    void SetModified(int i, bool modified);
    void SetCaret(int i, int pos);
    void SetBookmark(int i, int n, int line);
    void ClearBookmarks(int i);
    void SetFormat(int i, const Codec::TTextFormat &format);
    void SetDisk(int i, const TDiskStamp &stamp);
    void SetGoneFromDisk(int i, bool gone);
    void SetTextLost(int i, bool lost);
    // The text of document i held while another one is in the editor.
    void HoldText(int i, const QString &rawText);
    void ReleaseText(int i);

    // The working copy of document i goes to the background writer with the
    // editor's raw text; a failure comes back as workingCopyWriteFailed, a
    // success as workingCopyWritten, on this thread.
    void HandOver(int i, const QString &rawText);
    void HandOver(int i, const TTextRope &version);
    // The active document's working copy at a pause in typing: a version of
    // the editor's text, encoded and written on the writer thread.
    void HandOverAtPause(int i, const TTextRope &version);

signals:
    // Document index was appended, removed, or every document went.
    void documentOpened(int index);
    void documentClosed(int index);
    void documentsReset();
    // After each of the three.
    void documentsChanged();
    void activeDocumentChanged(int index, TActiveChange why);
    void modifiedChanged(int index, bool modified);
    void fileChanged(int index, const QString &workingCopy);
    // Another program deleted document index's file, or it is back.
    void goneFromDiskChanged(int index, bool gone);
    void workingCopyWriteFailed(const QString &workingCopy, const QString &systemMessage);
    void workingCopyWritten(const QString &workingCopy);

private:
    bool Valid(int i) const { return i >= 1 && i <= m_table.OpenDocCount; }
    void ListenToWriter();
    void ActiveChanged(int i, TActiveChange why);

    TDocumentTable m_table;
    int m_activeHolds = 0;
    // The last change held back, Reshown only when nothing else was held.
    std::optional<TActiveChange> m_heldChange;
};

// What the workspace's caption says after the active document changed why
// (not after a switch that did not happen: the caption stays then).
QString WorkspaceCaption(const TDocumentTable &table, TActiveChange why);
// The open-files grid's text for document i: its file name, marked when the
// file was deleted by another program.
QString DocumentRowText(const TDocumentTable &table, int i);
// The grid's one row while no document is open.
QString NoDocumentRowText();

// The program's one session.
TDocumentSession &DocumentSession();

// The one table of open documents, for reading.
inline const TDocumentTable &Docs = DocumentSession().Table();

// Holds the loading flag while the program itself fills the editor.
class TLoadingScope
{
public:
    TLoadingScope() : m_was(DocumentSession().Loading()) { DocumentSession().SetLoading(true); }
    ~TLoadingScope() { DocumentSession().SetLoading(m_was); }
    TLoadingScope(const TLoadingScope &) = delete;
    TLoadingScope &operator=(const TLoadingScope &) = delete;

private:
    bool m_was;
};

// Holds the active document's changes back while it lives (a project being
// opened); the windows follow the document active at its end, once.
class TActiveChangesHeld
{
public:
    TActiveChangesHeld() { DocumentSession().HoldActiveChanges(); }
    ~TActiveChangesHeld() { DocumentSession().ReleaseActiveChanges(); }
    TActiveChangesHeld(const TActiveChangesHeld &) = delete;
    TActiveChangesHeld &operator=(const TActiveChangesHeld &) = delete;
};
