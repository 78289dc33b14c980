// Every reader and writer of the program's own files against golden files
// under tests/data/golden/<format>/: <case>.in is the file as found on disk
// (no .in: the file is missing), <case>.expected what the reader gives (the
// value written out as text, or "failure line N" and the Czech message), and
// <case>.out the bytes the writer gives for the value read, byte for byte.
// Files as the program has always written them read and write back unchanged.
#include "file_formats.h"

#include <QDirIterator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace FileFormats;

namespace {

const QString kGolden = QStringLiteral(TEST_DATA_DIR "/golden");

} // namespace

class TestFileFormats : public QObject
{
    Q_OBJECT

private slots:
    void everyFormatHasCases()
    {
        for (auto it = Formats().begin(); it != Formats().end(); ++it) {
            const QStringList cases = QDir(kGolden + u'/' + it.key()).entryList({u"*.expected"_s}, QDir::Files);
            QVERIFY2(cases.size() >= 2, qPrintable(it.key()));
        }
    }

    void readAndWrite_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("base"); // the case's files without their endings
        QDirIterator files(kGolden, {u"*.expected"_s}, QDir::Files, QDirIterator::Subdirectories);
        QStringList rows;
        while (files.hasNext())
            rows << files.next();
        rows.sort();
        for (const QString &expected : std::as_const(rows)) {
            const QFileInfo info(expected);
            const QString format = info.dir().dirName();
            QTest::newRow(qPrintable(format + u'/' + info.completeBaseName()))
                << format << info.absolutePath() + u'/' + info.completeBaseName();
        }
    }
    void readAndWrite()
    {
        QFETCH(QString, format);
        QFETCH(QString, base);
        QVERIFY2(Formats().contains(format), qPrintable(format));
        const TFormat &f = Formats()[format];
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(f.fileName);
        if (QFileInfo::exists(base + u".in"_s))
            WriteAll(path, ReadAll(base + u".in"_s));
        const TOutcome outcome = f.run(path, dir.path());
        QCOMPARE(outcome.text, QString::fromUtf8(ReadAll(base + u".expected"_s)));
        if (!QFileInfo::exists(base + u".out"_s))
            return;
        QVERIFY2(outcome.ok, "only a value that was read can be written");
        // Beside the file read: a project stores its documents relative to its folder.
        const QByteArray written = outcome.write(dir.filePath(u"written-"_s + f.fileName));
        QCOMPARE(written, ReadAll(base + u".out"_s));
    }
};

QTEST_GUILESS_MAIN(TestFileFormats)
#include "tst_file_formats.moc"
