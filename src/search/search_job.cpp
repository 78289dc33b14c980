/*
 * Runs a search on a background thread. Start stops and joins any earlier run and then calls Run,
 * which merges the given paths with those Collect finds. A pool of workers takes indices from a
 * shared counter, searching an open document's text when one is given and the file's bytes
 * otherwise. Results leave through FileFound, Progress and Finished, emitted from the worker
 * threads. m_stop ends both the walk and the workers, and reaching kMaxHits sets it too.
 */
#include "search/search_job.h"

#include "io/text_file.h"
#include "search/file_walker.h"

#include <QFile>
#include <QSet>
#include <QThread>
#include <mutex>

namespace {

// Reads path into buffer (reused between files); false when it cannot.
bool ReadInto(const QString &path, QByteArray &buffer)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    // The editor refuses documents this large; nor are they pages.
    if (size > TextFile::kMaxDocumentBytes) {
        // A file over the limit counts as read and is searched as empty, so it is not listed as
        // unreadable.
        buffer.clear();
        return true;
    }
    buffer.resize(size);
    qint64 got = 0;
    // read may return less than asked for, so it loops. An error or an early end reports the file
    // unreadable.
    while (got < size) {
        const qint64 n = f.read(buffer.data() + got, size - got);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

} // namespace

TSearchJob::TSearchJob(const TSearchQuery &query, std::optional<QString> with, QObject *parent)
    : QObject(parent), m_query(query), m_with(std::move(with))
{
    // Registered so that TFileHits can pass through queued signal connections.
    qRegisterMetaType<TFileHits>();
}

TSearchJob::~TSearchJob()
{
    // The thread's lambda captures this, so the destructor must join it before the members go.
    Stop();
    Wait();
}

void TSearchJob::Start(const QStringList &paths, const QString &folder, const QString &masks,
                       const QHash<QString, QString> &openTexts)
{
    Stop();
    Wait();
    // The flags are reset only after the earlier thread has joined, so that thread never sees them
    // cleared.
    m_stop = false;
    m_limited = false;
    m_running = true;
    m_openTexts = openTexts;
    // paths, folder and masks are copied into the lambda, and m_openTexts is assigned before the
    // thread starts and only read from it.
    m_thread = std::thread([this, paths, folder, masks] { Run(paths, folder, masks); });
}

void TSearchJob::Stop()
{
    m_stop = true;
}

void TSearchJob::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void TSearchJob::Run(QStringList paths, QString folder, QString masks)
{
    if (!folder.isEmpty()) {
        // A total of -1 marks the stage while the file list is still being collected.
        emit Progress(0, -1);
        // The set is compared by exact string, so a given path that Collect also finds is searched
        // once.
        const QSet<QString> given(paths.begin(), paths.end());
        for (const QString &path : FileWalker::Collect(folder, masks, &m_stop)) {
            if (!given.contains(path))
                paths << path;
        }
    }
    const int total = int(paths.size());
    emit Progress(0, total);
    std::atomic<int> next{0}, done{0}, files{0}, hits{0};
    std::mutex unreadableLock;
    QStringList unreadable;
    const auto work = [&] {
        TFileSearcher searcher(m_query, m_with);
        QByteArray buffer;
        for (;;) {
            // fetch_add hands each index to exactly one worker.
            const int i = next.fetch_add(1);
            // Stop is checked only between files, so each worker finishes the file in hand.
            if (i >= total || m_stop)
                return;
            // Read-only access: the list's data is shared with the caller's
            // copy, and a non-const [] here would detach it from every
            // worker at once (one worker's path then points into freed data).
            const QString &path = paths.at(i);
            QList<TLineHit> found;
            const auto open = m_openTexts.constFind(path);
            if (open != m_openTexts.cend()) {
                found = searcher.SearchText(*open);
            } else if (ReadInto(path, buffer)) {
                found = searcher.SearchBytes(buffer);
            } else {
                std::lock_guard lock(unreadableLock);
                unreadable << path;
            }
            if (!found.isEmpty()) {
                ++files;
                // The hit total can overshoot kMaxHits by the rest of this file and by files other
                // workers are still finishing.
                if ((hits += int(found.size())) >= kMaxHits) {
                    m_limited = true;
                    m_stop = true;
                }
                emit FileFound({path, found});
            }
            const int d = ++done;
            // Progress is emitted every 64 files, and the final count once all workers have
            // joined.
            if (d % 64 == 0)
                emit Progress(d, total);
        }
    };
    // Between 1 and 8 workers, the calling thread being one of them.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    emit Progress(done, total);
    unreadable.sort();
    // Reports a user's stop only; stopping at the hit limit leaves stopped false.
    const bool stopped = m_stop && !m_limited;
    m_running = false;
    emit Finished(stopped, files, hits, unreadable);
}
