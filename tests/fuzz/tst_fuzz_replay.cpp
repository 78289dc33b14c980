// The replay of the fuzz targets in the test suite: a seed given back gives
// the same mutated inputs, and a failing input is kept in a file whose path
// the run prints.
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The outcome of one child run: its exit code, whether it ended by a crash, and both output
// streams decoded as UTF-8.
struct TRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// Starts program in workDir with the given environment, the system one by default, and waits at
// most 60000 ms; a run still going then is killed so a hung target cannot hold up the suite.
TRun Run(const QString &program, const QStringList &arguments, const QString &workDir,
         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        p.kill();
    // Crash and normal exit are told apart by the exit status, since a crashed process's exit code
    // says nothing.
    return {p.exitCode(), p.exitStatus() == QProcess::CrashExit, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The digests of the mutated inputs, in order.
QStringList Digests(const QString &out)
{
    QStringList d;
    // Trace lines are a run number, a space and 40 lowercase hex digits; with MultilineOption ^
    // and $ match at every line, so the seed line and other output are skipped, and a seed line
    // followed by two trace lines gives a list of two.
    static const QRegularExpression line(u"^\\d+ ([0-9a-f]{40})$"_s, QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();)
        d << it.next().captured(1);
    return d;
}

const QString kBin = QStringLiteral(FUZZ_BIN_DIR);
const QString kCorpus = QStringLiteral(FUZZ_CORPUS_DIR);

} // namespace

class TestFuzzReplay : public QObject
{
    Q_OBJECT

private slots:
    // The seed is given in each way the programs take it: the --seed argument and the
    // VELLOMY_FUZZ_SEED variable.
    void aSeedRepeatsItsInputs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("as an argument") << u"argument"_s;
        QTest::newRow("from the environment") << u"environment"_s;
    }
    void aSeedRepeatsItsInputs()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        // Runs fuzz_palette on its corpus for 300 inputs with --trace so each mutated input's
        // digest is printed; every replay shares the one temporary working directory.
        const auto replay = [&](quint32 seed) {
            QStringList args{kCorpus + u"/fuzz_palette"_s, u"--runs"_s, u"300"_s, u"--trace"_s};
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (how == u"argument"_s)
                args << u"--seed"_s << QString::number(seed);
            else
                env.insert(u"VELLOMY_FUZZ_SEED"_s, QString::number(seed));
            return Run(kBin + u"/fuzz_palette"_s, args, dir.path(), env);
        };
        const TRun first = replay(1234567);
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.startsWith(u"seed: 1234567"_s), qPrintable(first.out.left(200)));
        const QStringList inputs = Digests(first.out);
        QCOMPARE(inputs.size(), 300);
        // The same seed must give the same 300 digests in the same order, and another seed a
        // different list.
        QCOMPARE(Digests(replay(1234567).out), inputs);
        QVERIFY(Digests(replay(7654321).out) != inputs);
    }

    void withoutASeedOneIsChosenAndPrinted()
    {
        QTemporaryDir dir;
        const TRun a = Run(kBin + u"/fuzz_palette"_s, {kCorpus + u"/fuzz_palette"_s, u"--runs"_s, u"20"_s, u"--trace"_s},
                           dir.path());
        QCOMPARE(a.exitCode, 0);
        // Without a seed the program picks one and prints it first; running again with that value
        // must repeat all 20 digests.
        const QRegularExpressionMatch seed = QRegularExpression(u"^seed: (\\d+)"_s).match(a.out);
        QVERIFY2(seed.hasMatch(), qPrintable(a.out.left(200)));
        const TRun again = Run(kBin + u"/fuzz_palette"_s,
                               {kCorpus + u"/fuzz_palette"_s, u"--runs"_s, u"20"_s, u"--trace"_s, u"--seed"_s,
                                seed.captured(1)},
                               dir.path());
        QCOMPARE(Digests(again.out), Digests(a.out));
    }

    void aBadSeedIsRefused()
    {
        QTemporaryDir dir;
        // A negative seed is refused with exit code 2 and a message on stderr that names the seed.
        const TRun r = Run(kBin + u"/fuzz_palette"_s, {u"--seed"_s, u"-1"_s}, dir.path());
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains(u"seed"_s));
    }

    void aFailingInputIsKeptWhereTheRunSays()
    {
        QTemporaryDir dir;
        const QString corpus = dir.filePath(u"corpus"_s);
        QVERIFY(QDir().mkpath(corpus));
        // The corpus file holds "zlom", so the probe fails on it as written.
        const QByteArray failing("abc zlom def");
        QFile f(corpus + u"/breaks"_s);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(failing) == failing.size());
        f.close();
        const TRun r = Run(kBin + u"/fuzz_driver_probe"_s, {corpus, u"--seed"_s, u"42"_s}, dir.path());
        // The failure may end in a crash or in a nonzero exit; either counts.
        QVERIFY(r.crashed || r.exitCode != 0);
        QVERIFY2(r.out.startsWith(u"seed: 42"_s), qPrintable(r.out));
        // The saved path is the run of non-space characters after the message on stderr.
        const QRegularExpressionMatch saved = QRegularExpression(u"failing input saved to (\\S+)"_s).match(r.err);
        QVERIFY2(saved.hasMatch(), qPrintable(r.err));
        QFile kept(saved.captured(1));
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(saved.captured(1)));
        QCOMPARE(kept.readAll(), failing);
        // The kept file lies in the run's working directory and its name holds the target's name.
        QVERIFY(saved.captured(1).startsWith(dir.path()));
        QVERIFY(saved.captured(1).contains(u"fuzz_driver_probe"_s));
    }

    void aFailureFoundByMutationRepeatsWithItsSeed()
    {
        // "zlom" is not in the corpus: only a mutation makes it, and the
        // same seed makes it again at the same place.
        QTemporaryDir dir;
        const QString corpus = dir.filePath(u"corpus"_s);
        QVERIFY(QDir().mkpath(corpus));
        QFile f(corpus + u"/near"_s);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("zlo") == 3);
        f.close();
        QString found;
        // Seeds 1 to 199 are tried, 2000 runs each from the three-byte "zlo" file, stopping at the
        // first that fails.
        for (quint32 seed = 1; seed < 200 && found.isEmpty(); ++seed) {
            const TRun r = Run(kBin + u"/fuzz_driver_probe"_s,
                               {corpus, u"--seed"_s, QString::number(seed), u"--runs"_s, u"2000"_s}, dir.path());
            if (r.exitCode != 0 || r.crashed)
                found = QString::number(seed);
        }
        QVERIFY2(!found.isEmpty(), "some seed mutates the seed file into the failing word");
        // The seed that failed is run again with the same run count and must fail again.
        const TRun again = Run(kBin + u"/fuzz_driver_probe"_s, {corpus, u"--seed"_s, found, u"--runs"_s, u"2000"_s},
                               dir.path());
        QVERIFY(again.crashed || again.exitCode != 0);
    }
};

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzz_replay.moc"
