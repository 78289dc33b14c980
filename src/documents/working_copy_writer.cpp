#include "documents/working_copy_writer.h"

#include "buffer/rope_codec.h"
#include "io/durable_file.h"
#include "documents/working_copy_lock.h"
#include "documents/working_copy_journal.h"
#include "io/io_error.h"

#include <QFile>
#include <QHash>
#include <QObject>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace WorkingCopyWriter {

namespace {

namespace J = WorkingCopyJournal;
using TClock = std::chrono::steady_clock;

// Replaces path with bytes, any journal beside it going too. A journal of
// the very same bytes would apply to them as well as to its own base: it
// goes first, while the copy still holds the text it leads to. Any other
// goes after, and a kill between leaves it naming a base no longer there.
void WriteWhole(const QString &path, const QByteArray &bytes, quint64 hash, bool hashKnown)
{
    QFile f(J::JournalName(path));
    if (f.exists()) {
        if (!hashKnown)
            hash = J::Hash64(bytes);
        J::THeader header;
        if (f.open(QIODevice::ReadOnly) && J::ParseHeaderBytes(f.read(64), &header)
            && header.baseBytes == bytes.size() && header.baseHash == hash) {
            f.close();
            J::Remove(path);
        }
    }
    DurableFile::Write(path, bytes);
    WorkingCopyLocks::Renew(path);
    J::Remove(path);
}

// Adds bytes to the end of the journal and syncs them; false when that failed.
bool AppendSynced(const QString &journal, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    if (ok && ::fdatasync(fd) != 0)
        ok = false;
    ::close(fd);
    return ok;
}

// A big page's working copy that this writer wrote whole, and the journal
// of the pause writes since.
struct TJournalState {
    J::THeader header;
    TTextRope last;          // the text the copy and its journal hold
    qint64 journalBytes = 0; // 0: no journal file yet
    qint64 records = 0;
    TClock::time_point lastRecord;
};

struct TJob {
    QString path;
    TTextRope version; // shares the editor's pieces: handing it over copies nothing
    Codec::TTextFormat format;
    bool atPause = false;
};

class TWriter
{
public:
    TWriter() : m_notifier(new QObject) {}

    ~TWriter()
    {
        // A write handed over just before the end still reaches the disk.
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        delete m_notifier;
    }

    void Enqueue(TJob job)
    {
        {
            std::lock_guard lock(m_mutex);
            bool replaced = false;
            for (TJob &queued : m_queue) {
                if (queued.path == job.path) {
                    queued = std::move(job);
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                m_queue.push_back(std::move(job));
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_work.notify_one();
    }

    std::optional<QString> PendingText(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        for (const TJob &j : m_queue) {
            if (j.path == path)
                return j.version.ToString(); // at most one queued per file, and newer than a running one
        }
        if (m_busy && m_running == path)
            return m_runningText.ToString();
        if (HasJournal(path))
            return m_journals.value(path).last.ToString(); // the copy and its journal hold it
        return std::nullopt;
    }

    void Wait(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        WaitFolded(lock, path);
    }

    void WaitAll()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
            if (!QueueEveryFold())
                return;
            m_work.notify_one();
        }
    }

    void SetJournalLimits(qint64 thresholdBytes, int idleFoldMs)
    {
        std::lock_guard lock(m_mutex);
        m_threshold = thresholdBytes;
        m_idleFoldMs = idleFoldMs;
        m_work.notify_all(); // the writer looks at its clock again
    }

    void ForgetJournals()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
        m_journals.clear();
    }

    bool JournalPending(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        if (HasJournal(path) || (m_busy && m_running == path && m_runningAtPause))
            return true;
        // A pause write still to come may journal too.
        return std::any_of(m_queue.cbegin(), m_queue.cend(),
                           [&](const TJob &j) { return j.path == path && j.atPause; });
    }

    void WriteNow(const QString &path, const QByteArray &bytes)
    {
        {
            std::unique_lock lock(m_mutex);
            std::erase_if(m_queue, [&](const TJob &j) { return j.path == path; });
            m_idle.wait(lock, [&] { return !Pending(path); });
            m_journals.remove(path); // these bytes replace the copy and its journal
        }
        WriteWhole(path, bytes, 0, false);
        std::lock_guard lock(m_mutex);
        m_failures.remove(path);
    }

    std::optional<TUnwritten> Take(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        WaitFolded(lock, path);
        const auto it = m_failures.find(path);
        if (it == m_failures.end())
            return std::nullopt;
        TUnwritten held = std::move(*it);
        m_failures.erase(it);
        return held;
    }

    void Flush(const QString &path)
    {
        TUnwritten held;
        {
            std::unique_lock lock(m_mutex);
            WaitFolded(lock, path);
            const auto it = m_failures.constFind(path);
            if (it == m_failures.constEnd())
                return;
            held = *it;
        }
        // Only this thread queues writes, so nothing for path can start
        // while it writes the held text itself.
        try {
            WriteWhole(path, Codec::EncodeEditorText(held.rawText, held.format), 0, false);
        } catch (const EInOutError &e) {
            std::lock_guard lock(m_mutex);
            const auto it = m_failures.find(path);
            if (it != m_failures.end()) {
                it->reported = true;
                it->systemMessage = e.systemMessage();
            }
            throw;
        }
        std::lock_guard lock(m_mutex);
        m_failures.remove(path);
    }

    void Discard(const QString &path)
    {
        {
            std::unique_lock lock(m_mutex);
            m_idle.wait(lock, [&] { return !Pending(path); });
            m_failures.remove(path);
            m_journals.remove(path);
        }
        // The copy's text is given up: its journal must not bring it back.
        J::Remove(path);
    }

    void DiscardAll()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
        m_failures.clear();
        for (auto it = m_journals.cbegin(); it != m_journals.cend(); ++it)
            J::Remove(it.key());
        m_journals.clear();
    }

    void SetFailureHandler(std::function<void(const QString &, const QString &)> handler)
    {
        m_handler = std::move(handler);
    }

    void SetWrittenHandler(std::function<void(const QString &)> handler)
    {
        m_writtenHandler = std::move(handler);
    }

    void SetPauseFailureHandler(std::function<bool(const QString &, const QString &)> handler)
    {
        m_pauseHandler = std::move(handler);
    }

private:
    // With m_mutex held: the copy on disk is not whole, a journal completes it.
    bool HasJournal(const QString &path) const
    {
        const auto it = m_journals.constFind(path);
        return it != m_journals.constEnd() && it->records > 0;
    }

    // With m_mutex held: the newest text the copy and its journal hold is
    // written whole (once nothing else of path is queued).
    void QueueFold(const QString &path)
    {
        const TJournalState state = m_journals.value(path);
        m_queue.push_back(TJob{path, state.last, state.header.format, false});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }

    // With m_mutex held: a fold of every copy that needs its journal;
    // false when none does.
    bool QueueEveryFold()
    {
        bool queued = false;
        for (auto it = m_journals.cbegin(); it != m_journals.cend(); ++it) {
            if (it->records > 0) {
                QueueFold(it.key());
                queued = true;
            }
        }
        return queued;
    }

    // With lock held: nothing of path is queued or being written, and the
    // copy on disk is whole.
    void WaitFolded(std::unique_lock<std::mutex> &lock, const QString &path)
    {
        for (;;) {
            m_idle.wait(lock, [&] { return !Pending(path); });
            if (!HasJournal(path))
                return;
            QueueFold(path);
            m_work.notify_one();
        }
    }

    // On the writer thread, with no lock held: a pause write of a big page
    // whose copy this writer wrote whole appends the change since to the
    // journal. False when the change goes whole instead.
    bool AppendToJournal(const TJob &job)
    {
        TJournalState state;
        qint64 threshold = 0;
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_journals.constFind(job.path);
            if (it == m_journals.constEnd())
                return false;
            state = *it;
            threshold = m_threshold;
        }
        const Codec::TTextFormat &f = state.header.format;
        if (state.header.baseBytes <= threshold || f.encoding != job.format.encoding || f.lineEnd != job.format.lineEnd
            || f.finalBreak != job.format.finalBreak || f.paragraphStandIn != job.format.paragraphStandIn)
            return false;
        const TTextRope::TChange change = TTextRope::Diff(state.last, job.version);
        if (change.removed == 0 && change.inserted.isEmpty())
            return true; // the copy and its journal hold this text already
        // A large change is cheaper whole, and a journal never outgrows its page much.
        if ((change.removed + change.inserted.size()) > job.version.Length() / 16)
            return false;
        const QByteArray record = J::RecordBytes(state.header, state.records, change);
        const qint64 journalLimit = std::max<qint64>(4 * 1024 * 1024, state.header.baseBytes / 16);
        const qint64 headerBytes = state.journalBytes ? 0 : J::HeaderBytes(state.header).size();
        if (state.journalBytes + headerBytes + record.size() > journalLimit)
            return false;
        const QString journal = J::JournalName(job.path);
        if (state.journalBytes == 0) {
            // Made whole in one step, header and first record: never a
            // journal without its header.
            try {
                DurableFile::Write(journal, J::HeaderBytes(state.header) + record);
            } catch (const EInOutError &) {
                return false;
            }
        } else if (!AppendSynced(journal, record)) {
            return false; // a torn tail is left out at recovery, and the whole write removes it
        }
        std::lock_guard lock(m_mutex);
        TJournalState &kept = m_journals[job.path];
        kept.last = job.version;
        kept.journalBytes = state.journalBytes + headerBytes + record.size();
        kept.records = state.records + 1;
        kept.lastRecord = TClock::now();
        return true;
    }

    // On the writer thread, with no lock held: the version written whole;
    // a big page's copy becomes the base of the journal of the next pauses.
    void WriteWholeVersion(const TJob &job)
    {
        bool exact = false;
        const QByteArray bytes = Codec::EncodeEditorText(job.version, job.format, &exact);
        qint64 threshold = 0;
        {
            std::lock_guard lock(m_mutex);
            threshold = m_threshold;
        }
        const bool base = exact && bytes.size() > threshold;
        const quint64 hash = base || QFile::exists(J::JournalName(job.path)) ? J::Hash64(bytes) : 0;
        try {
            WriteWhole(job.path, bytes, hash, true);
        } catch (...) {
            std::lock_guard lock(m_mutex);
            m_journals.remove(job.path); // a journal left stays sound with the copy left
            throw;
        }
        std::lock_guard lock(m_mutex);
        if (!base) {
            m_journals.remove(job.path);
            return;
        }
        TJournalState &state = m_journals[job.path];
        state = TJournalState{};
        state.header = J::THeader{bytes.size(), hash, job.version.Length(), job.format};
        state.last = job.version;
    }

    // With m_mutex held: the path whose journal has waited longest since its
    // last record, once typing has stopped that long; empty when none.
    QString DueFold(TClock::time_point now, TClock::time_point *next) const
    {
        QString due;
        *next = TClock::time_point::max();
        if (m_idleFoldMs < 0)
            return due;
        for (auto it = m_journals.cbegin(); it != m_journals.cend(); ++it) {
            if (it->records == 0)
                continue;
            const TClock::time_point at = it->lastRecord + std::chrono::milliseconds(m_idleFoldMs);
            if (at <= now) {
                if (due.isEmpty())
                    due = it.key();
            } else {
                *next = std::min(*next, at);
            }
        }
        return due;
    }

    // With m_mutex held.
    bool Pending(const QString &path) const
    {
        if (m_busy && m_running == path)
            return true;
        for (const TJob &j : m_queue) {
            if (j.path == path)
                return true;
        }
        return false;
    }

    void Run()
    {
        // Writing gives way to typing: a write's work grows with the page and
        // comes round every half second while typing goes on, so on a busy
        // machine the user's thread, the display server and the input get the
        // processor first. A free core (between keys, at every pause) still
        // writes at full speed.
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
        std::unique_lock lock(m_mutex);
        for (;;) {
            for (;;) {
                if (!m_queue.empty())
                    break;
                if (m_stop) {
                    // Everything handed over is written; a journal is folded
                    // so the copy left is whole.
                    if (!QueueEveryFold())
                        return;
                    break;
                }
                // Typing has stopped: the copy on disk is made whole again.
                TClock::time_point next;
                const QString due = DueFold(TClock::now(), &next);
                if (!due.isEmpty()) {
                    QueueFold(due);
                    break;
                }
                if (next == TClock::time_point::max())
                    m_work.wait(lock);
                else
                    m_work.wait_until(lock, next);
            }
            TJob job = std::move(m_queue.front());
            m_queue.pop_front();
            m_running = job.path;
            m_runningText = job.version;
            m_runningAtPause = job.atPause;
            m_busy = true;
            lock.unlock();

            QString error;
            bool failed = false;
            try {
                if (!job.atPause || !AppendToJournal(job))
                    WriteWholeVersion(job);
            } catch (const EInOutError &e) {
                failed = true;
                error = e.systemMessage();
            } catch (const std::exception &e) {
                failed = true;
                error = QString::fromLocal8Bit(e.what());
            }

            // The page's bytes just written go back to the system, not to
            // this thread's allocator.
            malloc_trim(0);

            lock.lock();
            m_busy = false;
            m_running.clear();
            m_runningText = {};
            if (failed) {
                // The text stays here: it is on no disk and no longer in the editor.
                m_failures.insert(job.path,
                                  TUnwritten{job.version.ToString(), job.format, job.path, error, false, job.atPause});
                const QString path = job.path;
                QMetaObject::invokeMethod(m_notifier, [this, path] { Failed(path); }, Qt::QueuedConnection);
            } else {
                m_failures.remove(job.path); // an older failure of the file is made good
                const QString path = job.path;
                QMetaObject::invokeMethod(m_notifier, [this, path] { Written(path); }, Qt::QueuedConnection);
            }
            m_idle.notify_all();
        }
    }

    // On the user-interface thread.
    void Failed(const QString &path)
    {
        QString message;
        bool atPause = false;
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_failures.find(path);
            if (it == m_failures.end() || it->reported)
                return;
            message = it->systemMessage;
            atPause = it->atPause;
        }
        if (atPause && m_pauseHandler && m_pauseHandler(path, message))
            return;
        if (!m_handler)
            return;
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_failures.find(path);
            if (it == m_failures.end() || it->reported)
                return;
            it->reported = true;
        }
        m_handler(path, message);
    }

    // On the user-interface thread.
    void Written(const QString &path)
    {
        if (m_writtenHandler)
            m_writtenHandler(path);
    }

    std::mutex m_mutex;
    std::condition_variable m_work; // a job was queued or the writer stops
    std::condition_variable m_idle; // a job was finished
    std::deque<TJob> m_queue;
    QString m_running;
    TTextRope m_runningText;
    bool m_runningAtPause = false;
    bool m_busy = false;
    bool m_stop = false;
    QHash<QString, TUnwritten> m_failures;
    QHash<QString, TJournalState> m_journals;
    qint64 m_threshold = 1024 * 1024; // a page's bytes above which pauses journal
    int m_idleFoldMs = 2000;          // -1: never folded for lack of typing
    std::thread m_thread;
    QObject *m_notifier; // lives on the first user's thread: failures are told there
    std::function<void(const QString &, const QString &)> m_handler;
    std::function<void(const QString &)> m_writtenHandler;
    std::function<bool(const QString &, const QString &)> m_pauseHandler;
};

TWriter &Writer()
{
    static TWriter writer;
    return writer;
}

} // namespace

void Enqueue(const QString &path, const QString &rawText, const Codec::TTextFormat &format)
{
    Writer().Enqueue({path, TTextRope(rawText), format});
}

void Enqueue(const QString &path, const TTextRope &version, const Codec::TTextFormat &format, bool atPause)
{
    Writer().Enqueue({path, version, format, atPause});
}

std::optional<QString> PendingText(const QString &path)
{
    return Writer().PendingText(path);
}

void Wait(const QString &path)
{
    Writer().Wait(path);
}

void WaitAll()
{
    Writer().WaitAll();
}

void WriteNow(const QString &path, const QByteArray &bytes)
{
    Writer().WriteNow(path, bytes);
}

std::optional<TUnwritten> TakeUnwritten(const QString &path)
{
    return Writer().Take(path);
}

void Flush(const QString &path)
{
    Writer().Flush(path);
}

void Discard(const QString &path)
{
    Writer().Discard(path);
}

void DiscardAll()
{
    Writer().DiscardAll();
}

void SetJournalLimits(qint64 thresholdBytes, int idleFoldMs)
{
    Writer().SetJournalLimits(thresholdBytes, idleFoldMs);
}

void ForgetJournals()
{
    Writer().ForgetJournals();
}

bool JournalPending(const QString &path)
{
    return Writer().JournalPending(path);
}

void SetFailureHandler(std::function<void(const QString &path, const QString &systemMessage)> handler)
{
    Writer().SetFailureHandler(std::move(handler));
}

void SetWrittenHandler(std::function<void(const QString &path)> handler)
{
    Writer().SetWrittenHandler(std::move(handler));
}

void SetPauseFailureHandler(std::function<bool(const QString &path, const QString &systemMessage)> handler)
{
    Writer().SetPauseFailureHandler(std::move(handler));
}

} // namespace WorkingCopyWriter
