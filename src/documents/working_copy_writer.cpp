#include "documents/working_copy_writer.h"

#include "buffer/rope_codec.h"
#include "io/durable_file.h"
#include "documents/working_copy_lock.h"
#include "io/io_error.h"

#include <QHash>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace WorkingCopyWriter {

namespace {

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
        return std::nullopt;
    }

    void Wait(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return !Pending(path); });
    }

    void WaitAll()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
    }

    void WriteNow(const QString &path, const QByteArray &bytes)
    {
        {
            std::unique_lock lock(m_mutex);
            std::erase_if(m_queue, [&](const TJob &j) { return j.path == path; });
            m_idle.wait(lock, [&] { return !Pending(path); });
        }
        DurableFile::Write(path, bytes);
        WorkingCopyLocks::Renew(path);
        std::lock_guard lock(m_mutex);
        m_failures.remove(path);
    }

    std::optional<TUnwritten> Take(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return !Pending(path); });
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
            m_idle.wait(lock, [&] { return !Pending(path); });
            const auto it = m_failures.constFind(path);
            if (it == m_failures.constEnd())
                return;
            held = *it;
        }
        // Only this thread queues writes, so nothing for path can start
        // while it writes the held text itself.
        try {
            DurableFile::Write(path, Codec::EncodeEditorText(held.rawText, held.format));
            WorkingCopyLocks::Renew(path);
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
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return !Pending(path); });
        m_failures.remove(path);
    }

    void DiscardAll()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
        m_failures.clear();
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
            m_work.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return; // stopping, and everything handed over is written
            TJob job = std::move(m_queue.front());
            m_queue.pop_front();
            m_running = job.path;
            m_runningText = job.version;
            m_busy = true;
            lock.unlock();

            QString error;
            bool failed = false;
            try {
                DurableFile::Write(job.path, Codec::EncodeEditorText(job.version, job.format));
                WorkingCopyLocks::Renew(job.path);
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
    bool m_busy = false;
    bool m_stop = false;
    QHash<QString, TUnwritten> m_failures;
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
