// The checking thread: takes the newest snapshot of a page, runs the HTML
// and spelling checks on it and hands the result back to the user's thread.
// A snapshot that a newer one has replaced is dropped, finished or not.
#pragma once

#include "buffer/text_rope.h"
#include "checking/html_check.h"
#include "checking/spell_text.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class TSpeller;

struct TCheckJob {
    quint64 Generation = 0;   // set by Submit
    QString Text;             // the page, in any of the editor's line forms
    // Or a version of the editor's text, made into Text on the checking
    // thread, so the user's thread copies nothing.
    TTextRope Version;
    bool Html = true;
    THtmlCheckOptions HtmlOptions;
    bool Spelling = true;
    QString DefaultLanguage = QStringLiteral("cs");
};

struct TMisspelling {
    int Position = 0;
    int Length = 0;
    QString Word;
    QString Language;
};

struct TCheckResult {
    quint64 Generation = 0;
    bool Cancelled = false;   // a newer job replaced it before it ended
    int Milliseconds = 0;     // how long the check took
    QList<THtmlProblem> Problems; // by position
    QList<TMisspelling> Misspellings;
    // Places where reading the page for spelling can start over, by position,
    // for checking part of it later (see TSpellingLayer).
    QList<TSpellResume> Resumes;
};

// Both checks of job, in the calling thread. latest, when given, is polled:
// once it differs from job.Generation the run stops and says so.
TCheckResult RunCheck(const TCheckJob &job, TSpeller *speller, const TTidyTranslations *translations,
                      const std::atomic<quint64> *latest = nullptr);

class TCheckWorker : public QObject
{
    Q_OBJECT

public:
    TCheckWorker(TSpeller *speller, const TTidyTranslations *translations, QObject *parent = nullptr);
    ~TCheckWorker() override;

    // Queues job in place of any job still waiting and asks a running one to
    // stop; returns the job's generation.
    quint64 Submit(TCheckJob job);
    // The generation of the newest job submitted.
    quint64 Latest() const { return m_latest.load(); }
    // Whether a job is waiting or running.
    bool Busy() const;
    // Drops any job waiting or running: no result comes for it.
    void Cancel();
    // Frees a result no longer shown on the checking thread: on a big page
    // its tens of thousands of strings would hold up the user's thread.
    void Discard(TCheckResult old);
    // While held, a job taken stays waiting (and Busy) before it runs: a
    // check of the page that takes as long as its caller wants (tests of
    // what the user's thread does meanwhile, on any machine's speed).
    void HoldJobs(bool hold);

signals:
    // On the user's thread; only for the newest job, never a cancelled one.
    void Finished(const TCheckResult &result);

private:
    void Loop();

    TSpeller *m_speller;
    const TTidyTranslations *m_translations;
    std::atomic<quint64> m_latest{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<TCheckJob> m_pending;
    std::vector<TCheckResult> m_discarded;
    bool m_running = false;
    bool m_stop = false;
    bool m_held = false;
    std::thread m_thread;
};

Q_DECLARE_METATYPE(TCheckResult)
