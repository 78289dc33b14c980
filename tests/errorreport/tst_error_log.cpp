// The _Err.log and debug.log layouts, byte for byte.
#include "errorreport/error_log.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every check in this file reads the whole log through this one wrapper, passing "<missing>" as
// the helper's second argument.
QByteArray ReadAll(const QString &path)
{
    return ReadFileBytes(path, "<missing>");
}

// Builds the three-line banner expected above each report: a rule of 100 '=' signs, a middle line
// of "= ", the stamp padded with spaces to 96 characters and " =" (100 in all), then the rule
// again, each line ended by CR LF. For "05.03.2024 07:08:09" (19 characters), 77 spaces of padding
// follow the stamp.
QByteArray Header(const char *stamp)
{
    const QByteArray rule(100, '=');
    QByteArray mid = QByteArray("= ") + QByteArray(stamp).leftJustified(96, ' ') + " =";
    return rule + "\r\n" + mid + "\r\n" + rule + "\r\n";
}
} // namespace

class TestErrorLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The log sits in the given directory, whether or not that directory ends in a slash, and is
    // named after the executable's base name with "_Err.log" added; ".exe" is dropped and the
    // name's case is kept.
    void errLogPath_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("/opt/v/") << QStringLiteral("/usr/bin/vellomy")
                               << QStringLiteral("/opt/v/vellomy_Err.log");
        QTest::newRow("extension dropped") << QStringLiteral("/opt/v") << QStringLiteral("/x/Vellomy.exe")
                                           << QStringLiteral("/opt/v/Vellomy_Err.log");
    }
    void errLogPath()
    {
        QFETCH(QString, dir);
        QFETCH(QString, exe);
        QFETCH(QString, expected);
        QCOMPARE(ErrLogPath(dir, exe), expected);
    }

    void block_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QByteArray>("expected");
        const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
        Q_UNUSED(when);
        // With empty set, the block starts straight with the banner, and the label and each
        // details line end in CR LF, so the LF in "a\nb" becomes CR LF.
        QTest::newRow("first report") << QStringLiteral("Chyba.") << QStringLiteral("a\nb")
                                      << true << Header("05.03.2024 07:08:09") + "Chyba.\r\na\r\nb\r\n";
        // A block for a log that already holds text opens with CR LF, which leaves a blank line
        // after the previous block.
        QTest::newRow("later report opens with CR LF")
            << QStringLiteral("X") << QStringLiteral("d") << false
            << QByteArray("\r\n") + Header("05.03.2024 07:08:09") + "X\r\nd\r\n";
        // Trailing spaces and tabs are cut from each line but leading ones stay ("  d"), and a CR
        // LF already in the label is not doubled.
        QTest::newRow("trailing blanks removed, CR LF kept")
            << QStringLiteral("a  \r\nb\t") << QStringLiteral("c   \n  d  ") << true
            << Header("05.03.2024 07:08:09") + "a\r\nb\r\nc\r\n  d\r\n";
        // The text is written in Windows-1250, where "ž" is the single byte 0x9e; empty details
        // add no line after the label.
        QTest::newRow("Czech text in Windows-1250")
            << QStringLiteral("Bohužel") << QString() << true
            << Header("05.03.2024 07:08:09") + "Bohu\x9e" "el\r\n";
    }
    void block()
    {
        QFETCH(QString, label);
        QFETCH(QString, details);
        QFETCH(bool, empty);
        QFETCH(QByteArray, expected);
        const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
        // Every row uses 5 March 2024 07:08:09, so the banner stamp is day.month.year with
        // zero-padded two-digit fields.
        QCOMPARE(ErrLogBlock(when, label, details, empty), expected);
    }

    // The second append finds the file not empty and so opens with CR LF; each banner carries its
    // own call's time, five seconds apart.
    void twoSuccessiveErrors()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vellomy_Err.log"));
        QVERIFY(AppendErrLog(path, QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0)), QStringLiteral("L1"),
                             QStringLiteral("first\nreport")));
        QVERIFY(AppendErrLog(path, QDateTime(QDate(2024, 1, 2), QTime(10, 0, 5)), QStringLiteral("L2"),
                             QStringLiteral("second")));
        const QByteArray expected = Header("02.01.2024 10:00:00") + "L1\r\nfirst\r\nreport\r\n" + "\r\n"
                                    + Header("02.01.2024 10:00:05") + "L2\r\nsecond\r\n";
        QCOMPARE(ReadAll(path), expected);
    }

    // Bytes already in the file, non-text ones included, stay as they are, and the new block's CR
    // LF follows them directly, with no line ending added after them.
    void appendingKeepsWhatIsThere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vellomy_Err.log"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The inner scope closes the file before AppendErrLog opens it again.
            f.write("older bytes \x01\xff");
        }
        QVERIFY(AppendErrLog(path, QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0)), QStringLiteral("L"),
                             QStringLiteral("d")));
        QCOMPARE(ReadAll(path), QByteArray("older bytes \x01\xff\r\n") + Header("02.01.2024 10:00:00")
                                    + "L\r\nd\r\n");
    }

    // debug.log gets no banner: the first call creates the file and writes the text with trailing
    // blanks cut, and a later call opens with CR LF.
    void debugLogCreatedThenAppended()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("debug.log"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(AppendDebugLog(path, QStringLiteral("one  \ntwo")));
        QCOMPARE(ReadAll(path), QByteArray("one\r\ntwo\r\n"));
        QVERIFY(AppendDebugLog(path, QStringLiteral("three")));
        QCOMPARE(ReadAll(path), QByteArray("one\r\ntwo\r\n\r\nthree\r\n"));
    }

    // The file cannot be opened because its directory does not exist, and AppendErrLog reports
    // that by returning false.
    void unwritableLogFails()
    {
        QVERIFY(!AppendErrLog(QStringLiteral("/nonexistent-dir/x_Err.log"), QDateTime::currentDateTime(),
                              QStringLiteral("L"), QStringLiteral("d")));
    }
};

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_error_log.moc"
