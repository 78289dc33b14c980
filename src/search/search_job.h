// One search over many files, off the user's thread: the folder walked, the
// files shared out to a few worker threads, each file's hits reported as soon
// as it is searched.
#pragma once

#include "search/file_search.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class TSearchJob : public QObject
{
    Q_OBJECT

public:
    TSearchJob(const TSearchQuery &query, std::optional<QString> with, QObject *parent = nullptr);
    // Stops the threads and waits for them.
    ~TSearchJob() override;

    // Searches paths, and with a folder every fitting file below it. A path
    // found in openTexts is searched in that text (an open document's, not
    // its file). Starts at once; the signals report from other threads, so
    // connect with a receiver in the user's thread.
    void Start(const QStringList &paths, const QString &folder, const QString &masks,
               const QHash<QString, QString> &openTexts);
    void Stop();
    bool IsRunning() const { return m_running; }
    // A search for something everywhere ends here: the list could not show more.
    static constexpr int kMaxHits = 100000;
    bool HitLimitReached() const { return m_limited; }
    // Blocks until the search has ended (tests and the benchmark).
    void Wait();

signals:
    // A file with at least one hit.
    void FileFound(const TFileHits &hits);
    // done of total files searched; total is -1 while the folder is walked.
    void Progress(int done, int total);
    // unreadable: files that could not be read.
    void Finished(bool stopped, int files, int hits, const QStringList &unreadable);

private:
    void Run(QStringList paths, QString folder, QString masks);

    TSearchQuery m_query;
    std::optional<QString> m_with;
    QHash<QString, QString> m_openTexts;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_limited{false};
    std::thread m_thread;
};

Q_DECLARE_METATYPE(TFileHits)
