// The private-profile rules of config.ini: lookup, values, in-place updates
// and a byte-exact file.
#include "io/codec.h"
#include "io/io_error.h"
#include "settings_core/ini_file.h"
#include "read_into.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test function gets its own temporary folder from init, and config.ini inside it is the only
// file the file-based tests touch.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so each assignment drops the previous
    // QTemporaryDir and deletes its folder and files with it.
    void init();

    void missingFileIsEmpty();
    void unreadableFileIsReported();
    void lookup_data();
    void lookup();
    void integers_data();
    void integers();
    void booleans_data();
    void booleans();
    void writeUpdatesInPlace();
    void writeAppendsToItsSection();
    void writeAppendsNewSectionAtEnd();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void untouchedLinesSurviveByteForByte();
    void savesWindows1250WithCrLf();
    void characterOutsideCodePageSurvives();
    void saveToMissingFolderThrows();

private:
    // Compares raw bytes rather than decoded text, so changes in code page or line ends show up as
    // failures.
    QByteArray ReadBytes(const QString &path) const;
    // Always writes config.ini in the current temporary folder and returns the path, which the
    // tests hand straight to TIniFile::Read; a second call in one test overwrites the first file.
    QString WriteBytes(const QByteArray &bytes) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // If no temporary folder could be made, the test fails here before any file is written.
    QVERIFY(m_dir->isValid());
}

QByteArray TestIniFile::ReadBytes(const QString &path) const
{
    return ReadFileBytes(path);
}

QString TestIniFile::WriteBytes(const QByteArray &bytes) const
{
    return WriteFileBytes(m_dir->filePath(u"config.ini"_s), bytes);
}

void TestIniFile::missingFileIsEmpty()
{
    TIniFile ini;
    // A file that does not exist reads successfully as an empty file with no lines, and every
    // lookup then falls back to the caller's default.
    QVERIFY(ReadInto(ini, TIniFile::Read(m_dir->filePath(u"nothing.ini"_s))));
    QVERIFY(ini.Lines().isEmpty());
    QCOMPARE(ini.ReadString(u"Historie"_s, u"Delka"_s, u"10"_s), u"10"_s);
}

void TestIniFile::unreadableFileIsReported()
{
    // A folder by the file's name exists but cannot be read as a file.
    const QString path = m_dir->filePath(u"config.ini"_s);
    // mkpath creates a directory at exactly the path Read will try to open as a file.
    QVERIFY(QDir().mkpath(path));
    const TReadResult<TIniFile> read = TIniFile::Read(path);
    QVERIFY(!read.ok());
    // A failed read must carry both a non-empty reason and a message that names the path.
    QVERIFY(!read.reason().isEmpty());
    QVERIFY(read.message().contains(path));
}

void TestIniFile::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // The sentinel is chosen so that an empty-string result can be told apart from a lookup that
    // found nothing.
    QTest::addColumn<QString>("expected"); // "<default>" when not found

    // The file mixes a key before any header, blanks around names and values, a line without an
    // equals sign, a duplicated key in different letter case and a second section whose name
    // differs only in case, so that each row below probes one rule.
    const QByteArray file = "; settings\r\n"
                            "Delka=99\r\n" // before any section: in none
                            "[Editor]\r\n"
                            "Tabsize=3\r\n"
                            "  usetab =  1  \r\n"
                            "garbage line\r\n"
                            "[ Historie ]\r\n"
                            "DELKA=20\r\n"
                            "Delka=30\r\n"
                            "[editor]\r\n"
                            "Tabsize=7\r\n"
                            "wordwrap=1\r\n";
    QTest::newRow("key in first section") << file << u"Editor"_s << u"Tabsize"_s << u"3"_s;
    QTest::newRow("section letter case") << file << u"EDITOR"_s << u"Tabsize"_s << u"3"_s;
    // Both DELKA=20 and Delka=30 match "delka" regardless of case, and the expected 20 shows that
    // the first matching line wins.
    QTest::newRow("key letter case") << file << u"Historie"_s << u"delka"_s << u"20"_s;
    QTest::newRow("blanks around key and value") << file << u"Editor"_s << u"usetab"_s << u"1"_s;
    QTest::newRow("blanks inside brackets") << file << u"historie"_s << u"Delka"_s << u"20"_s;
    // wordwrap exists only under the second, lower-case [editor] header, and the default is
    // expected, so only the first section with a matching name is searched.
    QTest::newRow("only the first section counts") << file << u"Editor"_s << u"wordwrap"_s
                                                   << u"<default>"_s;
    // Delka=99 comes before any header, so it belongs to no section and is not found under Editor.
    QTest::newRow("key of another section") << file << u"Editor"_s << u"Delka"_s << u"<default>"_s;
    QTest::newRow("garbage is no key") << file << u"Editor"_s << u"garbage line"_s << u"<default>"_s;
    QTest::newRow("missing section") << file << u"Fonty"_s << u"Tabsize"_s << u"<default>"_s;
    // Lines ending in LF alone are split just like CRLF lines.
    QTest::newRow("LF only") << QByteArray("[A]\nk=v\n") << u"a"_s << u"K"_s << u"v"_s;
    // Case folding of the key covers the code page's accented letters, not only ASCII.
    QTest::newRow("Czech key, other case")
        << Codec::EncodeWin1250(u"[Codefiller]\r\nPOUŽÍVAT=0\r\n"_s) << u"Codefiller"_s
        << u"Používat"_s << u"0"_s;
    // Angle brackets and a slash inside a key are ordinary key characters and do not start a
    // section header.
    QTest::newRow("key with brackets") << QByteArray("[Editor]\r\nuse<strong>=1\r\n") << u"Editor"_s
                                       << u"use<STRONG>"_s << u"1"_s;
    QTest::newRow("key with slash") << QByteArray("[Editor]\r\nuse/attheendoftag=1\r\n")
                                    << u"Editor"_s << u"use/attheendoftag"_s << u"1"_s;
    // A key present with nothing after the equals sign yields an empty string, not the default.
    QTest::newRow("empty value") << QByteArray("[S]\r\nk=\r\n") << u"S"_s << u"k"_s << QString();
}

void TestIniFile::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TIniFile ini;
    // Every row goes through a real file on disk, so the same read path is exercised as with a
    // user's config.ini.
    QVERIFY(ReadInto(ini, TIniFile::Read(WriteBytes(file))));
    QCOMPARE(ini.ReadString(section, key, u"<default>"_s), expected);
}

// Accepted forms are an optional sign, surrounding blanks, a $ or 0x hex prefix and enclosing
// double quotes; anything else gives the default, for example $1F is 1*16+15 = 31 while
// 99999999999 exceeds the int range of 2147483647.
void TestIniFile::integers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << u"42"_s << 42;
    QTest::newRow("negative") << u"-3"_s << -3;
    QTest::newRow("plus sign") << u"+3"_s << 3;
    QTest::newRow("blanks") << u"  7  "_s << 7;
    QTest::newRow("dollar hex") << u"$1F"_s << 31;
    QTest::newRow("0x hex") << u"0x10"_s << 16;
    QTest::newRow("quoted") << u"\"5\""_s << 5;
    // -99 is produced by no valid row, so any fallback to the default is visible.
    QTest::newRow("text") << u"ano"_s << -99;
    QTest::newRow("digits then text") << u"12abc"_s << -99;
    QTest::newRow("empty") << QString() << -99;
    QTest::newRow("sign alone") << u"-"_s << -99;
    QTest::newRow("inner blank") << u"1 2"_s << -99;
    QTest::newRow("too large") << u"99999999999"_s << -99;
    // Hex digits are accepted only after a hex prefix; bare 1F is rejected as a decimal number.
    QTest::newRow("hex digits in decimal") << u"1F"_s << -99;
}

void TestIniFile::integers()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    TIniFile ini;
    // The value is encoded into the code page and placed as the only key of a one-key section S.
    QVERIFY(ReadInto(ini, TIniFile::Read(WriteBytes("[S]\r\nk=" + Codec::EncodeWin1250(value) + "\r\n"))));
    QCOMPARE(ini.ReadInteger(u"S"_s, u"k"_s, -99), expected);
}

// Any integer counts, with zero false and every other integer true, as with -2; text such as true
// or false, an empty value and a missing key all return the default.
void TestIniFile::booleans_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << QByteArray("k=1") << false << true;
    QTest::newRow("0") << QByteArray("k=0") << true << false;
    QTest::newRow("other integer") << QByteArray("k=-2") << false << true;
    QTest::newRow("text, default false") << QByteArray("k=true") << false << false;
    QTest::newRow("text, default true") << QByteArray("k=false") << true << true;
    QTest::newRow("empty, default true") << QByteArray("k=") << true << true;
    QTest::newRow("missing, default true") << QByteArray("other=0") << true << true;
}

void TestIniFile::booleans()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(WriteBytes("[S]\r\n" + line + "\r\n"))));
    QCOMPARE(ini.ReadBool(u"S"_s, u"k"_s, defaultValue), expected);
}

void TestIniFile::writeUpdatesInPlace()
{
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(WriteBytes("[Editor]\r\n; note\r\n  TABSIZE = 3\r\nusetab=1\r\n"))));
    // The section is matched case-insensitively, and the rewritten line loses the blanks that
    // surrounded the key and the value.
    ini.WriteString(u"editor"_s, u"Tabsize"_s, u"8"_s);
    // The line stays where it was and keeps the file's spelling of the key.
    QCOMPARE(ini.Lines(), QStringList({u"[Editor]"_s, u"; note"_s, u"TABSIZE=8"_s, u"usetab=1"_s}));
}

// A new key is placed after the last key of its section, ahead of the blank line that separates it
// from the next section; Lines holds the text without line ends.
void TestIniFile::writeAppendsToItsSection()
{
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(WriteBytes("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"))));
    ini.WriteString(u"a"_s, u"z"_s, u"3"_s);
    // WriteBool stores false as 0.
    ini.WriteBool(u"B"_s, u"w"_s, false);
    QCOMPARE(ini.Lines(), QStringList({u"[A]"_s, u"x=1"_s, u"z=3"_s, QString(), u"[B]"_s, u"y=2"_s,
                                       u"w=0"_s}));
}

// A new section goes after a blank separator line at the end, but an empty file gets no leading
// blank line.
void TestIniFile::writeAppendsNewSectionAtEnd()
{
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(WriteBytes("[A]\r\nx=1\r\n"))));
    // WriteBool stores true as 1.
    ini.WriteBool(u"C"_s, u"k"_s, true);
    QCOMPARE(ini.Lines(), QStringList({u"[A]"_s, u"x=1"_s, QString(), u"[C]"_s, u"k=1"_s}));

    TIniFile empty;
    empty.WriteString(u"C"_s, u"k"_s, u"v"_s);
    QCOMPARE(empty.Lines(), QStringList({u"[C]"_s, u"k=v"_s}));
}

// These values look like file syntax or would be altered by the reading rules (trimmed blanks,
// stripped quotes, an equals sign, a leading semicolon), so whatever Save writes for them must
// read back as the identical string.
void TestIniFile::valueRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("tag with quotes") << u"<P ALIGN=\"CENTER\">"_s;
    QTest::newRow("closing tag") << u"</P>"_s;
    QTest::newRow("equals sign") << u"a=b"_s;
    QTest::newRow("enclosed in quotes") << u"\"quoted\""_s;
    QTest::newRow("leading and trailing blanks") << u"  padded "_s;
    QTest::newRow("one quote") << u"\""_s;
    QTest::newRow("semicolon first") << u";not a comment"_s;
    QTest::newRow("Czech") << u"Všechny Soubory(*.*)|*.*"_s;
    QTest::newRow("empty") << QString();
}

void TestIniFile::valueRoundTrip()
{
    QFETCH(QString, value);
    TIniFile ini;
    ini.WriteString(u"Editor"_s, u"centertext1"_s, value);
    const QString path = m_dir->filePath(u"config.ini"_s);
    ini.Save(path);
    // A second object reads the saved file, so the comparison cannot be satisfied by in-memory
    // state.
    TIniFile again;
    QVERIFY(ReadInto(again, TIniFile::Read(path)));
    QCOMPARE(again.ReadString(u"Editor"_s, u"centertext1"_s, u"<default>"_s), value);
}

// Lines that are not key=value, a header without its closing bracket, an empty line and non-ASCII
// bytes must all be written back exactly as they were read, CRLF included.
void TestIniFile::untouchedLinesSurviveByteForByte()
{
    const QByteArray bytes = "; Vellomy\r\n"
                             "[Konvertor]\r\n"
                             "Output=/home/u/\xE8\x9A/\r\n" // "čš" in the code page
                             "  odd line without equals\r\n"
                             "[broken\r\n"
                             "\r\n"
                             "[Editor]\r\n"
                             "Tabsize=5\r\n";
    const QString path = WriteBytes(bytes);
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(path)));
    // Writing the value the file already holds means any difference after saving can only come
    // from how Save reproduces lines.
    ini.WriteString(u"Editor"_s, u"Tabsize"_s, u"5"_s);
    ini.Save(path);
    QCOMPARE(ReadBytes(path), bytes);
}

// The saved file uses the code page and ends every line, including the last, with CRLF.
void TestIniFile::savesWindows1250WithCrLf()
{
    TIniFile ini;
    ini.WriteBool(u"Codefiller"_s, u"Používat"_s, true);
    const QString path = m_dir->filePath(u"config.ini"_s);
    ini.Save(path);
    // "ž" is 0x9E and "í" 0xED in Windows-1250.
    QCOMPARE(ReadBytes(path), QByteArray("[Codefiller]\r\nPou\x9E\xEDvat=1\r\n"));
}

// The round trip must still yield the original string when a character has no byte in
// Windows-1250.
void TestIniFile::characterOutsideCodePageSurvives()
{
    // A folder name the code page cannot hold.
    const QString folder = u"/home/Иван/"_s;
    TIniFile ini;
    ini.WriteString(u"Adresare"_s, u"Projekty"_s, folder);
    const QString path = m_dir->filePath(u"config.ini"_s);
    ini.Save(path);
    TIniFile again;
    QVERIFY(ReadInto(again, TIniFile::Read(path)));
    QCOMPARE(again.ReadString(u"Adresare"_s, u"Projekty"_s, QString()), folder);
}

void TestIniFile::saveToMissingFolderThrows()
{
    TIniFile ini;
    ini.WriteString(u"A"_s, u"k"_s, u"v"_s);
    const QString path = m_dir->filePath(u"no/such/folder/config.ini"_s);
    // Save reports the missing folder by throwing EInOutError, and no intermediate folders are
    // created for it.
    QVERIFY_THROWS_EXCEPTION(EInOutError, ini.Save(path));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
