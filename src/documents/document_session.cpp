/*
 * Wraps the document table so every change passes through one object that tells the windows by
 * signal; the per-document setters ignore indexes outside 1..OpenDocCount. Active-document changes
 * can be held by a counter and leave as one signal when the last hold ends. Hand-overs pass a
 * document's working copy and format to the background writer, whose results come back as signals.
 */
#include "documents/document_session.h"

#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"

TDocumentSession::TDocumentSession(QObject *parent)
    : QObject(parent)
{
}

TDocumentSession &DocumentSession()
{
    // A function-local static: it is made on the first call, and there is one for the whole
    // program.
    static TDocumentSession session;
    return session;
}

int TDocumentSession::Append(const QString &workingCopy, const TDocState &state)
{
    const int n = m_table.Append(workingCopy, state);
    // ActiveDoc is set before any signal, so a listener to documentOpened already sees the new
    // document as active.
    m_table.ActiveDoc = n;
    emit documentOpened(n);
    emit documentsChanged();
    ActiveChanged(n, TActiveChange::Opened);
    return n;
}

void TDocumentSession::Remove(int i)
{
    if (!Valid(i))
        return;
    // ActiveDoc is left as it was, so until the caller's SetActive it may name a moved or removed
    // slot.
    m_table.Remove(i);
    emit documentClosed(i);
    emit documentsChanged();
}

void TDocumentSession::Reset()
{
    m_table.Reset();
    emit documentsReset();
    emit documentsChanged();
    // The table's Reset has already put ActiveDoc back to 1, and that is the index the windows are
    // told.
    ActiveChanged(m_table.ActiveDoc, TActiveChange::ClosedAll);
}

void TDocumentSession::SetActive(int i, TActiveChange why)
{
    m_table.ActiveDoc = i;
    ActiveChanged(i, why);
}

void TDocumentSession::ReshowActive()
{
    ActiveChanged(m_table.ActiveDoc, TActiveChange::Reshown);
}

void TDocumentSession::ActiveChanged(int i, TActiveChange why)
{
    // With no hold open the change is sent at once. While held, Opened then Reshown keeps Opened,
    // and Reshown then ClosedOne keeps ClosedOne. Only the reason is kept, not the index: the
    // release sends whatever ActiveDoc is at that moment.
    if (m_activeHolds == 0) {
        emit activeDocumentChanged(i, why);
        return;
    }
    // A real change outweighs a reshow: the windows show what it says.
    if (why != TActiveChange::Reshown || !m_heldChange)
        m_heldChange = why;
}

void TDocumentSession::HoldActiveChanges()
{
    ++m_activeHolds;
}

void TDocumentSession::ReleaseActiveChanges()
{
    // A release with no hold open does nothing. With two nested holds, the first release only
    // counts down to 1. The second reaches 0 and sends the held change once, or nothing if no
    // change was held.
    if (m_activeHolds == 0 || --m_activeHolds > 0 || !m_heldChange)
        return;
    const TActiveChange why = *m_heldChange;
    m_heldChange.reset();
    emit activeDocumentChanged(m_table.ActiveDoc, why);
}

void TDocumentSession::SetFile(int i, const QString &workingCopy)
{
    if (!Valid(i))
        return;
    m_table.SetFile(i, workingCopy);
    emit fileChanged(i, workingCopy);
}

void TDocumentSession::SetModified(int i, bool modified)
{
    // The signal goes out only on a real change, so setting the same flag twice signals once.
    if (!Valid(i) || m_table.DocStates[i].Modified == modified)
        return;
    m_table.DocStates[i].Modified = modified;
    emit modifiedChanged(i, modified);
}

void TDocumentSession::SetCaret(int i, int pos)
{
    if (Valid(i))
        m_table.DocStates[i].CaretPos = pos;
}

void TDocumentSession::SetBookmark(int i, int n, int line)
{
    // n must index the document's ten bookmark slots, 0..9; any other value is ignored.
    if (Valid(i) && n >= 0 && n < int(m_table.DocStates[i].Bookmarks.size()))
        m_table.DocStates[i].Bookmarks[n] = line;
}

void TDocumentSession::ClearBookmarks(int i)
{
    if (Valid(i))
        m_table.DocStates[i].Bookmarks.fill(-1);
}

void TDocumentSession::SetFormat(int i, const Codec::TTextFormat &format)
{
    if (Valid(i))
        m_table.DocStates[i].Format = format;
}

void TDocumentSession::SetDisk(int i, const TDiskStamp &stamp)
{
    if (Valid(i))
        m_table.DocStates[i].Disk = stamp;
}

void TDocumentSession::SetGoneFromDisk(int i, bool gone)
{
    if (!Valid(i) || m_table.DocStates[i].GoneFromDisk == gone)
        return;
    m_table.DocStates[i].GoneFromDisk = gone;
    emit goneFromDiskChanged(i, gone);
}

void TDocumentSession::SetTextLost(int i, bool lost)
{
    if (Valid(i))
        m_table.DocStates[i].TextLost = lost;
}

void TDocumentSession::HoldText(int i, const QString &rawText)
{
    if (!Valid(i))
        return;
    m_table.DocStates[i].HeldText = rawText;
    m_table.DocStates[i].HasHeldText = true;
}

void TDocumentSession::ReleaseText(int i)
{
    if (!Valid(i))
        return;
    m_table.DocStates[i].HeldText.clear();
    m_table.DocStates[i].HasHeldText = false;
}

void TDocumentSession::ListenToWriter()
{
    // The writer calls back on the thread that first used it, this one.
    WorkingCopyWriter::SetFailureHandler([this](const QString &path, const QString &message) {
        emit workingCopyWriteFailed(path, message);
    });
    WorkingCopyWriter::SetWrittenHandler([this](const QString &path) { emit workingCopyWritten(path); });
}

void TDocumentSession::HandOver(int i, const QString &rawText)
{
    if (!Valid(i))
        return;
    // The handlers are set again before every enqueue, so the results of this write reach the
    // session's signals.
    ListenToWriter();
    WorkingCopyWriter::Enqueue(m_table.OpenFiles[i], rawText, m_table.DocStates[i].Format);
}

void TDocumentSession::HandOver(int i, const TTextRope &version)
{
    if (!Valid(i))
        return;
    ListenToWriter();
    WorkingCopyWriter::Enqueue(m_table.OpenFiles[i], version, m_table.DocStates[i].Format);
}

void TDocumentSession::HandOverAtPause(int i, const TTextRope &version)
{
    if (!Valid(i))
        return;
    ListenToWriter();
    WorkingCopyWriter::Enqueue(m_table.OpenFiles[i], version, m_table.DocStates[i].Format, /*atPause=*/true);
}

QString WorkspaceCaption(const TDocumentTable &table, TActiveChange why)
{
    // The three spellings with no or a first document are the program's own
    // since its first versions; scripts look for them.
    const auto name = [&table] { return ExtractFileName(DocumentPath(table.ActiveFile())); };
    // Opened and Reshown give a lowercase second word plus the file name. ClosedOne gives the
    // capitalised word plus the name, and ClosedLast a spelling without diacritics. ClosedAll
    // falls through to the plain capitalised caption.
    switch (why) {
    case TActiveChange::Opened:
    case TActiveChange::Reshown:
        return QStringLiteral("Pracovní plocha - ") + name();
    case TActiveChange::ClosedOne:
        return QStringLiteral("Pracovní Plocha - ") + name();
    case TActiveChange::ClosedLast:
        return QStringLiteral("Pracovni Plocha");
    case TActiveChange::ClosedAll:
        break;
    }
    return QStringLiteral("Pracovní Plocha");
}

QString DocumentRowText(const TDocumentTable &table, int i)
{
    const QString name = ExtractFileName(DocumentPath(table.OpenFiles[i]));
    // A document whose file another program deleted gets a suffix after its name.
    return table.DocStates[i].GoneFromDisk ? name + QStringLiteral(" (smazán)") : name;
}

QString NoDocumentRowText()
{
    return QStringLiteral("Žádný Otevřený Soubor");
}
