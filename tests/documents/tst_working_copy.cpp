/*
 * Tests the working-copy helpers: mapping a document path to its working-copy name and back,
 * whole-file copying, deleting a working copy and comparing file contents. Every file is written
 * through the write helper into the one QTemporaryDir owned by the test object, so all of them go
 * away with it.
 */
#include "documents/working_copy.h"
#include "io/io_error.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestWorkingCopy : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Writes bytes under name inside the temporary folder; every test uses the returned string as
    // that file's path.
    QString write(const QString &name, const QByteArray &bytes) { return WriteFileBytes(dir.filePath(name), bytes); }

private slots:
    void namesAndTheirInverse_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("workingCopy");
        // The name gains a "~$" prefix and a "~" suffix in the same folder, e.g. "index.htm"
        // becomes "~$index.htm~".
        QTest::newRow("plain") << QStringLiteral("/web/index.htm") << QStringLiteral("/web/~$index.htm~");
        QTest::newRow("windows path") << QStringLiteral("D:\\web\\index.htm") << QStringLiteral("D:\\web\\~$index.htm~");
        // Only the outer "~$" and "~" are added or stripped, so marks already inside the name
        // survive the round trip unchanged.
        QTest::newRow("name holding ~$") << QStringLiteral("/w/x~$y.htm") << QStringLiteral("/w/~$x~$y.htm~");
        QTest::newRow("name ending in ~") << QStringLiteral("/w/backup.htm~") << QStringLiteral("/w/~$backup.htm~~");
        QTest::newRow("name starting with ~$") << QStringLiteral("/w/~$a~") << QStringLiteral("/w/~$~$a~~");
        QTest::newRow("no folder") << QStringLiteral("a.htm") << QStringLiteral("~$a.htm~");
        // A dot in a folder name must not be taken for the file's extension.
        QTest::newRow("dots in folder") << QStringLiteral("/a.b/c") << QStringLiteral("/a.b/~$c~");
    }
    void namesAndTheirInverse()
    {
        QFETCH(QString, document);
        QFETCH(QString, workingCopy);
        QCOMPARE(WorkingCopyName(document), workingCopy);
        // Checking both directions on every row requires DocumentPath to undo WorkingCopyName
        // exactly.
        QCOMPARE(DocumentPath(workingCopy), document);
    }

    void copyReplacesTheTargetWhole()
    {
        // 5000 bytes cycling through 251 values, copied over a 10000-byte target: a copy that
        // overwrote without truncating would leave 5000 trailing 'x' bytes and fail the
        // comparison.
        QByteArray big;
        for (int i = 0; i < 5000; ++i)
            big.append(char(i % 251));
        const QString src = write(QStringLiteral("src.htm"), big);
        const QString dst = write(QStringLiteral("dst.htm"), QByteArray(10000, 'x'));
        CopyFileContents(src, dst);
        QCOMPARE(ReadFileBytes(dst), big);
        QVERIFY(SameFileContents(src, dst));
    }

    void failedCopyLeavesTheTargetAsItWas()
    {
        const QString src = dir.filePath(QStringLiteral("gone.htm"));
        const QString dst = write(QStringLiteral("keep.htm"), "precious");
        // A missing source throws EInOutError before the target is touched, so the target keeps
        // its old bytes.
        QVERIFY_THROWS_EXCEPTION(EInOutError, CopyFileContents(src, dst));
        QCOMPARE(ReadFileBytes(dst), QByteArray("precious"));

        // A target that cannot be replaced (a folder stands there).
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QDir().mkpath(folder);
        const QString ok = write(QStringLiteral("ok.htm"), "text");
        // A folder standing at the target's path cannot be replaced, which also throws
        // EInOutError.
        QVERIFY_THROWS_EXCEPTION(EInOutError, CopyFileContents(ok, folder));
    }

    void deleteIgnoresMissingAndRemovesPresent()
    {
        const QString wc = write(QStringLiteral("~$d.htm~"), "x");
        DeleteWorkingCopy(wc);
        QVERIFY(!QFile::exists(wc));
        // Deleting an already missing copy a second time must not throw.
        DeleteWorkingCopy(wc);
    }

    void sameContents()
    {
        const QString a = write(QStringLiteral("a"), "same");
        const QString b = write(QStringLiteral("b"), "same");
        const QString c = write(QStringLiteral("c"), "diff");
        QVERIFY(SameFileContents(a, b));
        QVERIFY(!SameFileContents(a, c));
        // A missing file compares as different rather than raising an error.
        QVERIFY(!SameFileContents(a, dir.filePath(QStringLiteral("none"))));
    }
};

QTEST_APPLESS_MAIN(TestWorkingCopy)
#include "tst_working_copy.moc"
