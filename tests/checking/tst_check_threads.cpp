// The checking thread and the user's thread on one speller and one worker at
// once: what the workspace does while a long page is being checked. Run under
// ThreadSanitizer by scripts/test-tsan.sh; in a normal build it still catches
// a lost result, a result for a replaced job or a hang at the end.
#include "checking/check_worker.h"
#include "../common/checking_fixture.h"
#include "checking/speller.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// A page long enough that a check is still running while the test works.
TCheckJob LongPage(int copies)
{
    TCheckJob job;
    job.Text = CheckingFixture(u"spelling.htm"_s).repeated(copies);
    return job;
}

QStringList MisspeltWords(const TCheckResult &result)
{
    QStringList out;
    for (const TMisspelling &m : result.Misspellings)
        out << m.Word;
    out.removeDuplicates();
    out.sort();
    return out;
}
} // namespace

class TestCheckThreads : public QObject
{
    Q_OBJECT

private slots:
    // The spelling menu's calls (lookups, suggestions, "Ignorovat", "Přidat do
    // slovníku") land while the thread checks; the last result knows them.
    void spellerSharedWithTheUsersThread()
    {
        QTemporaryDir dir;
        TSpeller speller;
        if (!speller.HasLanguage(u"cs"_s))
            QSKIP("hunspell-cs is not installed");
        speller.SetUserDictionary(dir.filePath(u"slovnik.dic"_s));
        TTidyTranslations none;
        TCheckWorker worker(&speller, &none);
        QSignalSpy finished(&worker, &TCheckWorker::Finished);

        worker.Submit(LongPage(100));
        QElapsedTimer busy;
        busy.start();
        for (int asked = 0; asked < 50 || (worker.Busy() && busy.elapsed() < 20000); ++asked) {
            speller.IsCorrectNow(u"krásnj"_s, u"cs"_s);
            speller.IsCorrectNow(u"mistaek"_s, u"en"_s);
            if (asked % 20 == 0) {
                speller.Suggestions(u"slovnjk"_s, u"cs"_s, 3);
                speller.UserWords();
            }
            QCoreApplication::processEvents();
        }
        speller.Ignore(u"krásnj"_s);
        QVERIFY(speller.AddToUserDictionary(u"mistaek"_s));
        // A newer page replaces whatever is still running or waiting.
        worker.Submit(LongPage(60));
        const quint64 last = worker.Submit(LongPage(40));
        const auto lastResult = [&] { return finished.last().first().value<TCheckResult>(); };
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && lastResult().Generation == last, 60000);
        QTest::qWait(50);
        const TCheckResult result = lastResult(); // and nothing after it
        QCOMPARE(result.Generation, last);
        QVERIFY(!result.Cancelled);
        QCOMPARE(MisspeltWords(result), (QStringList{u"prošlel"_s, u"slovnjk"_s, u"spý"_s}));
        QCOMPARE(result.Misspellings.size(), 3 * 40);
    }

    // Closing the workspace (the worker's end) while a check runs or waits:
    // the thread stops, nothing is delivered afterwards.
    void workerEndsWhileChecking_data()
    {
        QTest::addColumn<int>("waitMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("while running") << 30;
    }
    void workerEndsWhileChecking()
    {
        QFETCH(int, waitMs);
        TSpeller speller;
        TTidyTranslations none;
        QObject receiver;
        int delivered = 0;
        for (int round = 0; round < 5; ++round) {
            auto worker = std::make_unique<TCheckWorker>(&speller, &none);
            connect(worker.get(), &TCheckWorker::Finished, &receiver, [&] { ++delivered; });
            worker->Submit(LongPage(100));
            worker->Submit(LongPage(100));
            QThread::msleep(waitMs);
            worker.reset();
            QCoreApplication::processEvents();
        }
        QCOMPARE(delivered, 0);
    }

    // "Kontrola" turned off and on again: a cancelled job reports nothing,
    // the next one reports once.
    void cancelThenSubmit()
    {
        TSpeller speller;
        TTidyTranslations none;
        TCheckWorker worker(&speller, &none);
        QSignalSpy finished(&worker, &TCheckWorker::Finished);
        worker.Submit(LongPage(300));
        QThread::msleep(20);
        worker.Cancel();
        TCheckJob small = LongPage(1);
        small.Spelling = false;
        const quint64 g = worker.Submit(small);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && !worker.Busy(), 60000);
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<TCheckResult>().Generation, g);
    }

    // A result no longer shown, handed back to be freed on the thread (before
    // a job, with one waiting, while one runs), reports nothing itself and
    // keeps no job from reporting once.
    void discardedResultsAreNoResults_data()
    {
        QTest::addColumn<int>("when");
        QTest::newRow("before a job") << 0;
        QTest::newRow("with a job waiting") << 1;
        QTest::newRow("while a job runs") << 2;
    }
    void discardedResultsAreNoResults()
    {
        QFETCH(int, when);
        TSpeller speller;
        TTidyTranslations none;
        TCheckWorker worker(&speller, &none);
        QSignalSpy finished(&worker, &TCheckWorker::Finished);
        TCheckJob job = LongPage(when == 2 ? 50 : 1);
        job.Spelling = false;
        const TCheckResult old = RunCheck(job, nullptr, &none);
        if (when == 0) {
            worker.Discard(old);
            QTest::qWait(50);
            QVERIFY(finished.isEmpty());
        }
        const quint64 g = worker.Submit(job);
        if (when != 0)
            worker.Discard(old);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && !worker.Busy(), 60000);
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        const TCheckResult result = finished.first().first().value<TCheckResult>();
        QCOMPARE(result.Generation, g);
        QCOMPARE(result.Problems.size(), old.Problems.size());
    }
};

QTEST_GUILESS_MAIN(TestCheckThreads)
#include "tst_check_threads.moc"
