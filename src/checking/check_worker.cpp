#include "checking/check_worker.h"

#include "checking/server_blocks.h"
#include "checking/speller.h"
#include "checking/spell_text.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <algorithm>
#include <utility>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// A part of the page checked on the user's thread starts reading at most
// about this far before it.
constexpr int kResumeEvery = 16384;

TCheckResult RunCheck(const TCheckJob &job, TSpeller *speller, const TTidyTranslations *translations,
                      const std::atomic<quint64> *latest)
{
    QElapsedTimer timer;
    timer.start();
    TCheckResult result;
    result.Generation = job.Generation;
    const auto stale = [&] { return latest && latest->load() != job.Generation; };
    QList<TTextRange> blocks;
    const QString masked = MaskServerBlocks(job.Text, &blocks);
    if (stale()) {
        result.Cancelled = true;
        return result;
    }
    if (job.Html) {
        result.Problems = CheckHtml(masked, job.HtmlOptions, translations, &blocks);
        // By place, as the view looks them up; sorted here, off the user's thread.
        std::stable_sort(result.Problems.begin(), result.Problems.end(),
                         [](const THtmlProblem &a, const THtmlProblem &b) { return a.Position < b.Position; });
    }
    if (job.Spelling && speller) {
        if (stale()) {
            result.Cancelled = true;
            return result;
        }
        qsizetype seen = 0;
        ForEachSpellWord(masked, TSpellResume(), job.DefaultLanguage, [&](const TSpellWord &w) {
            if ((++seen & 1023) == 0 && stale()) {
                result.Cancelled = true;
                return false;
            }
            if (!speller->IsCorrect(w.Word, w.Language))
                result.Misspellings << TMisspelling{w.Position, w.Length, w.Word, w.Language};
            return true;
        }, &result.Resumes, kResumeEvery);
        if (result.Cancelled)
            return result;
    }
    result.Cancelled = stale();
    result.Milliseconds = int(timer.elapsed());
    return result;
}

TCheckWorker::TCheckWorker(TSpeller *speller, const TTidyTranslations *translations, QObject *parent)
    : QObject(parent), m_speller(speller), m_translations(translations)
{
    qRegisterMetaType<TCheckResult>();
    m_thread = std::thread([this] { Loop(); });
}

TCheckWorker::~TCheckWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_pending.reset();
    }
    m_latest.fetch_add(1); // a running check stops at its next look
    m_wake.notify_all();
    m_thread.join();
}

quint64 TCheckWorker::Submit(TCheckJob job)
{
    std::lock_guard lock(m_mutex);
    job.Generation = m_latest.load() + 1;
    m_latest.store(job.Generation);
    m_pending = std::move(job);
    m_wake.notify_one();
    return m_latest.load();
}

void TCheckWorker::Cancel()
{
    std::lock_guard lock(m_mutex);
    m_pending.reset();
    m_latest.fetch_add(1);
}

void TCheckWorker::Discard(TCheckResult old)
{
    std::lock_guard lock(m_mutex);
    m_discarded.push_back(std::move(old));
    m_wake.notify_one();
}

void TCheckWorker::HoldJobs(bool hold)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = hold;
    }
    m_wake.notify_all();
}

bool TCheckWorker::Busy() const
{
    std::lock_guard lock(m_mutex);
    return m_running || m_pending.has_value();
}

void TCheckWorker::Loop()
{
    // Checking gives way to typing: a check of a big page takes seconds and
    // may still run when the typing goes on, so on a busy machine the user's
    // thread, the display server and the input get the processor first; a
    // free core checks at full speed.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
    for (;;) {
        TCheckJob job;
        std::vector<TCheckResult> discarded;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_pending.has_value() || !m_discarded.empty(); });
            if (m_stop)
                return;
            discarded.swap(m_discarded);
            if (!m_pending) {
                lock.unlock();
                discarded.clear();
                continue;
            }
            job = std::move(*m_pending);
            m_pending.reset();
            m_running = true;
            m_wake.wait(lock, [this] { return m_stop || !m_held; });
            if (m_stop)
                return;
        }
        discarded.clear();
        if (job.Text.isEmpty())
            job.Text = std::exchange(job.Version, {}).ToString();
        TCheckResult result = RunCheck(job, m_speller, m_translations, &m_latest);
        job = {};
        // A whole page's check (Tidy's tree, the masked copy) freed many
        // megabytes that the allocator would otherwise keep for this thread.
        malloc_trim(0);
        {
            std::lock_guard lock(m_mutex);
            m_running = false;
        }
        if (result.Cancelled || result.Generation != m_latest.load())
            continue;
        // Delivered in the user's thread, where this object lives.
        QMetaObject::invokeMethod(this, [this, result = std::move(result)] {
            if (result.Generation == m_latest.load())
                emit Finished(result);
        }, Qt::QueuedConnection);
    }
}
