/*
 * Tests how TextFile reads and writes line files. A file read and written back in the encoding
 * read comes out with CR LF after every line. A failed write throws EInOutError and leaves what
 * was at the path. A missing file throws with its path and a system message. Lines written in the
 * encoding OwnFileEncoding picks read back the same. LooksBinary tells binary bytes from text,
 * UTF-16 included. All files go in the one temporary folder the class holds.
 */
#include "io/text_file.h"
#include "io/io_error.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Puts the bytes in a file of that name in the class's folder; the path it returns is the one
    // the tests read and write.
    QString write(const QString &name, const QByteArray &bytes) { return WriteFileBytes(dir.filePath(name), bytes); }

private slots:
    void readsAndWritesBackWithCrLf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("crlf kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lf becomes crlf") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        // The writer ends every line with CR LF, so a last line with no break gains one.
        QTest::newRow("last line gains a break") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\n");
        // The encoding found on reading is the one written, so these bytes come back as they were.
        QTest::newRow("windows-1250 bytes") << QByteArray("\x8A\x9E\xA0\r\n") << QByteArray("\x8A\x9E\xA0\r\n");
        QTest::newRow("utf-8 stays utf-8") << QByteArray("\xC5\xBE\r\n") << QByteArray("\xC5\xBE\r\n");
    }
    void readsAndWritesBackWithCrLf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        const QString path = write(QStringLiteral("doc.htm"), bytes);
        const TTextFileContent c = TextFile::Read(path);
        // Writes in c.encoding, the encoding Read found, which is why the last two rows keep their
        // bytes.
        TextFile::Write(path, c.lines, c.encoding);
        QCOMPARE(ReadFileBytes(path), written);
    }

    void failedWriteLeavesTheFileAlone()
    {
        // A folder where the temporary file would go cannot take it: the
        // target's folder does not exist.
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/doc.htm"));
        QVERIFY_THROWS_EXCEPTION(EInOutError,
                                 TextFile::Write(missing, {QStringLiteral("x")},
                                                 Codec::TextEncoding::Windows1250));
        // A directory in place of the file: the rename fails and the
        // directory is untouched.
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY_THROWS_EXCEPTION(EInOutError,
                                 TextFile::Write(blocked, {QStringLiteral("x")},
                                                 Codec::TextEncoding::Windows1250));
        QVERIFY(QFileInfo(blocked).isDir());
    }

    void readingAMissingFileThrowsWithItsPath()
    {
        const QString path = dir.filePath(QStringLiteral("missing.htm"));
        try {
            TextFile::Read(path);
            // Reached only if Read returns without throwing, which fails the test.
            QFAIL("no exception");
        } catch (const EInOutError &e) {
            QCOMPARE(e.path(), path);
            QVERIFY(!e.systemMessage().isEmpty());
        }
    }

    void ownFilesReadBackTheSame_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("encoding");
        using E = Codec::TextEncoding;
        QTest::newRow("plain") << QStringList{QStringLiteral("2"), QStringLiteral("/usr/bin/firefox")}
                               << int(E::Windows1250);
        QTest::newRow("Czech in the code page") << QStringList{QStringLiteral("Prohlížeč")} << int(E::Windows1250);
        QTest::newRow("outside the code page") << QStringList{QStringLiteral("瀏覽器")} << int(E::Utf8Bom);
        // These characters' code-page bytes form valid UTF-8 ("Prohlížeč").
        QTest::newRow("code-page text that reads as UTF-8")
            << QStringList{QString::fromUtf8("ProhlÄÂ­Ä¹Ä¾" "eÃÅ¤")}
            << int(E::Utf8Bom);
    }
    void ownFilesReadBackTheSame()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, encoding);
        const QString path = dir.filePath(QStringLiteral("own.dat"));
        // Per the rows, lines that fit the code page get Windows1250. Lines outside it get UTF-8
        // with a mark, as do lines whose code-page bytes would read back as UTF-8. The read below
        // checks that this choice gives back the same lines.
        QCOMPARE(int(TextFile::OwnFileEncoding(lines)), encoding);
        TextFile::Write(path, lines, TextFile::OwnFileEncoding(lines));
        QCOMPARE(TextFile::Read(path).lines, lines);
    }

    void binaryDetection()
    {
        // No UTF-16 mark and NUL bytes in it: binary.
        QVERIFY(TextFile::LooksBinary(QByteArray("GIF89a\0\0", 8)));
        QVERIFY(!TextFile::LooksBinary(QByteArray("<html>")));
        // UTF-16 text holds NUL bytes but no NUL unit, and an even size.
        QVERIFY(!TextFile::LooksBinary(QByteArray("\xFF\xFE<\0h\0", 6)));
        QVERIFY(!TextFile::LooksBinary(QByteArray("\xFE\xFF\0<\0h", 6)));
        // Marked as UTF-16, but its second unit is a NUL unit, so it counts as binary.
        QVERIFY(TextFile::LooksBinary(QByteArray("\xFF\xFE<\0\0\0", 6)));
        // An odd size cannot be whole UTF-16 units, so the mark does not save it.
        QVERIFY(TextFile::LooksBinary(QByteArray("\xFF\xFE<\0h", 5)));
        QVERIFY(TextFile::LooksBinary(QByteArray("\xFF\xFE<\0h\0", 6), 7));
    }
};

QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
