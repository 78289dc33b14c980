// The one background writer of working copies. A switch hands the text of
// the document left to it instead of encoding and syncing ten megabytes
// while the user waits; everything that reads or replaces a working copy
// first waits for a write of that file still under way, so nothing reads a
// copy half-written or older than the text handed over.
#pragma once

#include "buffer/text_rope.h"
#include "io/codec.h"

#include <QString>
#include <QByteArray>
#include <functional>
#include <optional>

namespace WorkingCopyWriter {

// Pause writes of a big page (encoded, over a threshold) whose copy this
// writer wrote whole append only the change since to a journal beside the
// copy (documents/working_copy_journal.h) instead of writing it whole again.
// The copy is made whole again (the journal "folded") before Wait, WaitAll,
// TakeUnwritten or Flush return, and on this thread once typing has stopped
// for two seconds; every other write replaces copy and journal together.

// Queues the editor's own text (U+2029 between lines) to be encoded and
// written durably (DurableFile::Write, synced) to path on the writer thread,
// at once. Writes run one at a time in the order given; a queued write of the
// same path that has not begun is replaced by this one, the newest wins.
void Enqueue(const QString &path, const QString &rawText, const Codec::TTextFormat &format);
// The same for a version of the editor's text: nothing is copied or encoded
// on the calling thread. atPause: the active document's write at a pause in
// typing, whose failure goes to the pause handler first.
void Enqueue(const QString &path, const TTextRope &version, const Codec::TTextFormat &format, bool atPause = false);

// The newest text handed over for path that is still queued or being
// written (what the file will hold), without waiting; none when there is none.
std::optional<QString> PendingText(const QString &path);

// Returns once no write of path is queued or running and its copy on disk
// is whole (a journal folded).
void Wait(const QString &path);
// Returns once the queue is empty, nothing is being written and every copy
// on disk is whole.
void WaitAll();

// Tests: pages whose bytes are over thresholdBytes journal their pause
// writes (1 MB); a journal is folded after idleFoldMs without a pause write
// (2000; -1 never).
void SetJournalLimits(qint64 thresholdBytes, int idleFoldMs);
// Tests: the program's sudden end. Once everything queued is written, the
// writer forgets its journals without folding them: the files stay as a
// kill would leave them.
void ForgetJournals();
// Whether path's copy on disk needs its journal to be whole, or a pause
// write of it queued or under way may leave one.
bool JournalPending(const QString &path);

// Writes bytes to path on the calling thread after any queued or running
// write of it (a queued one is dropped: these bytes are newer). A text held
// from a failed write of path is forgotten once this write succeeds. Throws
// EInOutError, with nothing changed.
void WriteNow(const QString &path, const QByteArray &bytes);

// The text of a handed-over write that failed: it is on no disk, so it is
// kept here until it is written, taken back into the editor or discarded.
struct TUnwritten {
    QString rawText;
    Codec::TTextFormat format;
    QString path;
    QString systemMessage;
    bool reported = false; // the user has been told
    bool atPause = false;  // written at a pause while the document was shown
};

// After waiting for path: the held text of its failed write, taken away.
std::optional<TUnwritten> TakeUnwritten(const QString &path);
// After waiting for path: a held text is written again, on the calling
// thread. Throws EInOutError when that fails too (the text stays held and
// counts as reported: the caller tells the user).
void Flush(const QString &path);
// After waiting for path: a held text is dropped (the working copy is about
// to be deleted, its text given up).
void Discard(const QString &path);

// Waits for every write and gives up every held text (a test's documents
// are thrown away with their folder).
void DiscardAll();

// The failure handler runs on the thread that first used the writer (the
// user-interface thread), queued after a handed-over write of path failed,
// with the system's message. It is not called when the failure was dealt
// with first (written again, taken back, discarded or reported).
void SetFailureHandler(std::function<void(const QString &path, const QString &systemMessage)> handler);

// Runs on the user-interface thread, before the failure handler, after a
// write queued at a pause failed; returns whether it dealt with the failure
// (the document is still shown and keeps its text in the editor).
void SetPauseFailureHandler(std::function<bool(const QString &path, const QString &systemMessage)> handler);

// Runs on the user-interface thread after a handed-over write of path
// succeeded (a failure shown for it is over).
void SetWrittenHandler(std::function<void(const QString &path)> handler);

} // namespace WorkingCopyWriter
