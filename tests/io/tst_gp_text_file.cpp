/*
 * Tests the line-based text file reader and writer, the block-buffered file beneath it, and the
 * converter built on them. Tests cover BOM detection, line-break rules, code pages, and the exact
 * messages and help contexts of their exceptions. Each case writes its input bytes to a new
 * numbered file in one shared temporary folder and reads the result back as raw bytes. Data-driven
 * rows pair the bytes on disk with the lines, encoding flag or output bytes expected.
 */
#include "conversion/file_conversion.h"
#include "io/gp_huge_file.h"
#include "io/gp_text_file.h"
#include "io/system_message.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Produces UTF-16 code units low byte first, without a mark; a character outside the BMP comes out
// as its two surrogate units.
QByteArray Utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    return bytes;
}

const QByteArray Bom16("\xFF\xFE", 2);
// The explicit lengths keep every byte, since Crlf16 contains zero bytes that would end a C
// string.
const QByteArray Crlf16("\x0D\x00\x0A\x00", 4);

} // namespace

class TestGpTextFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Numbers every input and output file, so rows and tests never reuse a path; the first file is
    // f1.txt.
    int counter = 0;

    QString write(const QByteArray &bytes)
    {
        // The returned path is the one WriteFileBytes gives back, and it is what the tests open.
        return WriteFileBytes(dir.filePath(QStringLiteral("f%1.txt").arg(++counter)), bytes);
    }

private slots:
    void readsLines_data()
    {
        // Each row gives the bytes on disk, the lines expected, whether the file counts as
        // Unicode, and the code page it reports: 1250 for 8-bit, 1200 for UTF-16, 65001 for UTF-8.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<int>("codePage");

        // An empty file has no mark, so it reads as 8-bit windows-1250.
        QTest::newRow("empty file") << QByteArray() << QStringList() << false << 1250;
        QTest::newRow("FF FE only: UTF-16, no lines") << Bom16 << QStringList() << true << 1200;
        QTest::newRow("one byte: 8-bit") << QByteArray("a") << QStringList{u"a"_s} << false << 1250;
        QTest::newRow("a CR LF b, no final break")
            << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s} << false << 1250;
        QTest::newRow("final break adds no line")
            << QByteArray("a\r\n") << QStringList{u"a"_s} << false << 1250;
        QTest::newRow("lone CR in 8-bit") << QByteArray("a\rb") << QStringList{u"a"_s, u"b"_s} << false << 1250;
        QTest::newRow("lone LF in 8-bit") << QByteArray("a\nb") << QStringList{u"a"_s, u"b"_s} << false << 1250;
        // LF then CR merge into one break, while two CRs make two breaks with an empty line
        // between.
        QTest::newRow("LF CR is one break")
            << QByteArray("a\n\rb") << QStringList{u"a"_s, u"b"_s} << false << 1250;
        QTest::newRow("CR CR are two breaks")
            << QByteArray("a\r\rb") << QStringList{u"a"_s, QString(), u"b"_s} << false << 1250;
        QTest::newRow("windows-1250 letters")
            << QByteArray("\x9A\x9E\xE1") << QStringList{u"šžá"_s} << false << 1250;
        // EF BB is a UTF-8 mark only when BF follows; otherwise the bytes are windows-1250
        // characters.
        QTest::newRow("EF BB without BF is 8-bit")
            << QByteArray("\xEF\xBB\x41") << QStringList{u"ď»A"_s} << false << 1250;
        QTest::newRow("EF BB alone is 8-bit") << QByteArray("\xEF\xBB") << QStringList{u"ď»"_s} << false << 1250;
        QTest::newRow("UTF-16 CR LF")
            << Bom16 + Utf16(u"a"_s) + Crlf16 + Utf16(u"b"_s) << QStringList{u"a"_s, u"b"_s} << true << 1200;
        // In UTF-16 files only CR LF and U+2028 end a line, so a lone LF or CR stays inside the
        // text.
        QTest::newRow("UTF-16 lone LF stays in the line")
            << Bom16 + Utf16(u"a\nb"_s) << QStringList{u"a\nb"_s} << true << 1200;
        QTest::newRow("UTF-16 lone CR stays in the line")
            << Bom16 + Utf16(u"a\rb"_s) << QStringList{u"a\rb"_s} << true << 1200;
        QTest::newRow("UTF-16 U+2028")
            << Bom16 + Utf16(u"a\u2028b"_s) << QStringList{u"a"_s, u"b"_s} << true << 1200;
        // FE FF marks the high-byte-first order; the explicit length keeps the zero bytes.
        QByteArray reversed("\xFE\xFF\x00\x61\x00\x0D\x00\x0A\x01\x61", 10);
        QTest::newRow("UTF-16 high byte first")
            << reversed << QStringList{u"a"_s, u"š"_s} << true << 1200;
        QTest::newRow("UTF-8 C3 A1") << QByteArray("\xEF\xBB\xBF\xC3\xA1") << QStringList{u"á"_s} << true << 65001;
        QTest::newRow("UTF-8 three bytes")
            << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\r\nx") << QStringList{u"€"_s, u"x"_s} << true << 65001;
        // A multi-byte sequence cut off by the end of the file is dropped.
        QTest::newRow("UTF-8 stops where bytes run out")
            << QByteArray("\xEF\xBB\xBF\x61\xE2\x82") << QStringList{u"a"_s} << true << 65001;

        // Breaks that straddle the 1026-byte read blocks are still one break.
        QTest::newRow("CR LF across a block")
            << QByteArray(1025, 'x') + "\r\ny" << QStringList{QString(1025, u'x'), u"y"_s} << false << 1250;
        // Mark plus 512 units is 2 + 1024 = 1026 bytes, so the UTF-16 CR LF starts exactly at the
        // second block. In the 8-bit row above, 1025 bytes put CR last in the first block and LF
        // first in the next.
        QTest::newRow("UTF-16 CR LF across a block")
            << Bom16 + Utf16(QString(512, u'x')) + Crlf16 + Utf16(u"y"_s)
            << QStringList{QString(512, u'x'), u"y"_s} << true << 1200;
        // 3000 bytes fill more than two 1026-byte blocks (2052) and end in the third.
        QTest::newRow("line over several blocks")
            << QByteArray(3000, 'a') + "\nb" << QStringList{QString(3000, u'a'), u"b"_s} << false << 1250;
    }
    void readsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(bool, unicode);
        QFETCH(int, codePage);
        TGpTextFile f(write(bytes));
        f.OpenForReading();
        QCOMPARE(f.UnicodeFile(), unicode);
        QCOMPARE(f.FileCodePage(), codePage);
        QStringList got;
        // Also stops once one line more than expected has been read, so a reader that never
        // reports AtEnd cannot hang the test.
        while (!f.AtEnd() && got.size() <= lines.size())
            got << f.ReadLine();
        QCOMPARE(got, lines);
        QVERIFY(f.AtEnd());
        f.Close();
    }

    void writesBytes_data()
    {
        // A Unicode file gets the FF FE mark, and every line, including the last, ends in CR LF in
        // the file's encoding.
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-16 ab") << true << QStringList{u"ab"_s}
                                   << QByteArray("\xFF\xFE\x61\x00\x62\x00\x0D\x00\x0A\x00", 10);
        // The mark is written even when no line follows.
        QTest::newRow("UTF-16, no lines: only the mark") << true << QStringList() << Bom16;
        QTest::newRow("UTF-16 Czech") << true << QStringList{u"š"_s}
                                      << QByteArray("\xFF\xFE\x61\x01\x0D\x00\x0A\x00", 8);
        QTest::newRow("8-bit ab") << false << QStringList{u"ab"_s} << QByteArray("ab\r\n");
        QTest::newRow("8-bit empty line") << false << QStringList{QString()} << QByteArray("\r\n");
        QTest::newRow("8-bit windows-1250") << false << QStringList{u"šá€"_s, u"x"_s}
                                            << QByteArray("\x9A\xE1\x80\r\nx\r\n");
        // Characters with no windows-1250 byte become '?'; a surrogate pair counts as one
        // character and gives one '?'.
        QTest::newRow("8-bit unmapped is ?") << false << QStringList{u"a中b"_s} << QByteArray("a?b\r\n");
        QTest::newRow("8-bit one ? for a pair") << false << QStringList{u"😀"_s} << QByteArray("?\r\n");
        // The base letter and combining accent are composed before mapping, giving one
        // windows-1250 byte.
        QTest::newRow("8-bit base and accent compose")
            << false << QStringList{u"a\u0301"_s} << QByteArray("\xE1\r\n");
    }
    void writesBytes()
    {
        QFETCH(bool, unicode);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath(QStringLiteral("out%1.txt").arg(++counter));
        TGpTextFile f(path);
        f.CreateForWriting(unicode);
        QCOMPARE(f.UnicodeFile(), unicode);
        for (const QString &line : lines)
            f.WriteLine(line);
        f.Close();
        // A second Close must not throw or change the file.
        f.Close(); // closing a closed file does nothing
        QCOMPARE(ReadFileBytes(path), bytes);
    }

    void unclosedWriteLeavesTheOldFile()
    {
        const QString path = write("old");
        {
            // f is destroyed at the end of this block without Close, and the file on disk keeps
            // its old bytes.
            TGpTextFile f(path);
            f.CreateForWriting(false);
            f.WriteLine(u"new"_s);
        }
        QCOMPARE(ReadFileBytes(path), QByteArray("old"));
    }

    void readOnlyFileCanBeRead()
    {
        const QString path = write("ro\r\n");
        // Owner read only: opening for reading must not require write access.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        TGpTextFile f(path);
        f.OpenForReading();
        QCOMPARE(f.ReadLine(), u"ro"_s);
    }

    void textFileErrors_data()
    {
        // kind selects the scenario in the switches below; the message pattern takes the path as
        // %1.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("missing file") << 0 << 2004 << u"TGpTextFile(%1):Failed to reset file."_s;
        QTest::newRow("folder missing") << 1 << 2005 << u"TGpTextFile(%1):Failed to rewrite file."_s;
        QTest::newRow("reversed file") << 2 << 2007 << u"TGpTextFile(%1):Cannot write to reversed Unicode file."_s;
        // The message names TGpHugeFile, yet it arrives as EGpTextFile with help context 2000.
        QTest::newRow("line after close") << 3 << 2000 << u"TGpHugeFile(%1):File not open!"_s;
    }
    void textFileErrors()
    {
        QFETCH(int, kind);
        QFETCH(int, helpContext);
        QFETCH(QString, pattern);
        QString path;
        // Only the path is prepared here, outside the try, so that the catch can format the
        // expected message with it.
        switch (kind) {
        case 0: path = dir.filePath(u"none.txt"_s); break;
        case 1: path = dir.filePath(u"no/such/out.txt"_s); break;
        // A FE FF mark and one high-byte-first unit give a reversed file, which may be read but
        // not written.
        case 2: path = write(QByteArray("\xFE\xFF\x00\x61", 4)); break;
        case 3: path = write("a"); break;
        }
        TGpTextFile f(path);
        try {
            switch (kind) {
            case 0: f.OpenForReading(); break;
            case 1: f.CreateForWriting(true); break;
            case 2:
                f.OpenForReading();
                QVERIFY(f.ReversedFile());
                f.CreateForWriting(true);
                break;
            case 3:
                f.OpenForReading();
                f.Close();
                f.ReadLine();
                break;
            }
            // Reached only if none of the calls above threw.
            QFAIL("no error raised");
        } catch (const EGpTextFile &e) {
            QCOMPARE(e.HelpContext(), helpContext);
            QCOMPARE(e.Message(), pattern.arg(path));
        }
    }

    void hugeFileErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("block size 0") << 0 << 1003 << u"TGpHugeFile(%1):BlockSize must be greater than zero!"_s;
        QTest::newRow("not open") << 1 << 1004 << u"TGpHugeFile(%1):File not open!"_s;
        QTest::newRow("write while reading") << 2 << 1006 << u"TGpHugeFile(%1):Write while in buffered read mode!"_s;
        QTest::newRow("read while writing") << 3 << 1007 << u"TGpHugeFile(%1):Read while in buffered write mode!"_s;
    }
    void hugeFileErrors()
    {
        QFETCH(int, kind);
        QFETCH(int, helpContext);
        QFETCH(QString, pattern);
        const QString path = write("abc");
        TGpHugeFile f(path);
        char buffer[4] = {};
        try {
            switch (kind) {
            // Passing 0 as the block size must be refused.
            case 0: f.ResetBuffered(0); break;
            case 1: f.BlockRead(buffer, 1); break;
            // Opened for buffered reading, then written.
            case 2: f.ResetBuffered(); f.BlockWrite(buffer, 1); break;
            case 3: f.RewriteBuffered(); f.BlockRead(buffer, 1); break;
            }
            QFAIL("no error raised");
        } catch (const EGpHugeFile &e) {
            QCOMPARE(e.HelpContext(), helpContext);
            QCOMPARE(e.Message(), pattern.arg(path));
        }
    }

    void systemErrorNamesOperationAndCode()
    {
        const QString path = dir.filePath(u"missing.bin"_s);
        TGpHugeFile f(path);
        try {
            f.ResetBuffered();
            QFAIL("no error raised");
        } catch (const EGpHugeFile &e) {
            QCOMPARE(e.HelpContext(), 1001);
            // The message carries the operation, the path, the errno value and the system's text
            // for it, separated by CR LF.
            QCOMPARE(e.Message(), u"TGpHugeFile.Reset(%1) failed. System Error.  Code: %2.\r\n%3"_s.arg(
                                      path, QString::number(ENOENT), SystemErrorText(ENOENT)));
        }
    }

    void hugeFileReadsAndSeeksInBlocks()
    {
        QByteArray bytes;
        // The bytes cycle through 251 values, so a read from the wrong offset returns different
        // bytes.
        for (int i = 0; i < 200000; ++i)
            bytes.append(char(i % 251));
        const QString path = write(bytes);
        TGpHugeFile f(path);
        // With a block size of 4, the size and positions count blocks: 200000 bytes give 50000
        // blocks, and block 30000 starts at byte 120000. Reading 2 blocks yields 8 bytes and moves
        // the position to 30002.
        f.ResetBuffered(4, 1000);
        QCOMPARE(f.FileSize(), 50000);
        QByteArray got(8, Qt::Uninitialized);
        f.Seek(30000);
        QCOMPARE(f.BlockRead(got.data(), 2), 2);
        QCOMPARE(got, bytes.mid(120000, 8));
        QCOMPARE(f.FilePos(), 30002);
        f.Seek(49999);
        // From block 49999 only the last block remains, so asking for 2 returns 1.
        QCOMPARE(f.BlockRead(got.data(), 2), 1); // one block left
    }

    void convertsFiles_data()
    {
        // 8-bit input converts to UTF-16 with a mark, and Unicode input converts to 8-bit. Every
        // output line ends in CR LF, so an empty input gives one empty line.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        const QByteArray ab16 = Bom16 + Utf16(u"a"_s) + Crlf16 + Utf16(u"b"_s) + Crlf16;
        QTest::newRow("8-bit a, b to UTF-16") << QByteArray("a\r\nb\r\n") << ab16;
        QTest::newRow("last line gets a break") << QByteArray("a\r\nb") << ab16;
        QTest::newRow("windows-1250 to UTF-16") << QByteArray("\x9E\n") << Bom16 + Utf16(u"ž"_s) + Crlf16;
        QTest::newRow("empty file gives one empty line") << QByteArray() << Bom16 + Crlf16;
        QTest::newRow("UTF-8 with mark to 8-bit")
            << QByteArray("\xEF\xBB\xBF\x61\n\xC3\xA1") << QByteArray("a\r\n\xE1\r\n");
        QTest::newRow("UTF-16 to 8-bit") << Bom16 + Utf16(u"a"_s) + Crlf16 + Utf16(u"š"_s)
                                         << QByteArray("a\r\n\x9A\r\n");
        QTest::newRow("FF FE only gives one empty line") << Bom16 << QByteArray("\r\n");
        // Unmarked bytes that form UTF-8 are decoded as UTF-8, not windows-1250.
        QTest::newRow("UTF-8 without mark is read as UTF-8")
            << QByteArray("\xC5\xBE\x6C\r\n") << Bom16 + Utf16(u"žl"_s) + Crlf16;
    }
    void convertsFiles()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const QString in = write(input);
        QDir(dir.path()).mkpath(u"out"_s);
        // The target is the input's file name placed in the output folder.
        const QString target = FileConversion::TargetPath(dir.filePath(u"out"_s), in);
        QCOMPARE(target, dir.filePath(u"out/"_s) + QFileInfo(in).fileName());
        FileConversion::ConvertFile(in, target);
        QCOMPARE(ReadFileBytes(target), output);
        // Conversion leaves the input file unchanged.
        QCOMPARE(ReadFileBytes(in), input);
    }

    void listLines_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("line");
        QTest::newRow("ascii") << u"/a b/x.htm"_s << false << u"Ascii   - /a b/x.htm"_s;
        QTest::newRow("unicode") << u"/x.htm"_s << true << u"Unicode - /x.htm"_s;
    }
    void listLines()
    {
        QFETCH(QString, path);
        QFETCH(bool, unicode);
        QFETCH(QString, line);
        // The prefix is padded to the same width for both kinds, and PathOfListLine must recover
        // the path exactly, including its spaces.
        QCOMPARE(FileConversion::ListLine(path, unicode), line);
        QCOMPARE(FileConversion::PathOfListLine(line), path);
    }

    void sameFileIsFoundBehindAnotherSpelling()
    {
        const QString in = write("x");
        // Paths spelled with /./ or a doubled slash still name the same file, while a different
        // name does not.
        QVERIFY(FileConversion::SameFile(in, dir.path() + u"/./"_s + QFileInfo(in).fileName()));
        QVERIFY(FileConversion::SameFile(in, dir.path() + u"//"_s + QFileInfo(in).fileName()));
        QVERIFY(!FileConversion::SameFile(in, dir.filePath(u"other.txt"_s)));
    }
};

QTEST_GUILESS_MAIN(TestGpTextFile)
#include "tst_gp_text_file.moc"
