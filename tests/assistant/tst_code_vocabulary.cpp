// The vocabulary file: its word lines, loading, saving and the check list.
#include "assistant/code_vocabulary.h"
#include "io/codec.h"
#include "io/io_error.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TKind = TCodeVocabulary::TKindWord;
// Registers the kind enum with the meta-type system so QTest data columns and QFETCH can carry it
// like any built-in type.
Q_DECLARE_METATYPE(TCodeVocabulary::TKindWord)

namespace {

// Writes the bytes raw, with no encoding applied. If the open fails, QVERIFY records the failure
// and returns from this helper only, so the calling test goes on.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCodeVocabulary : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a raw line and its expected split. The word is the text before the first
    // ";/;". The kind is everything after it. The qualifier is the kind's text after its first
    // dot. For example, "write;/;javascript.document" yields "write", "javascript.document",
    // "document" and JavaScript. Kind names match case-insensitively. A qualifier is still
    // accepted after the script kinds, but it turns "htmltag" into no known kind.
    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isWord");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<TKind>("kindWord");
        QTest::newRow("member") << u"write;/;javascript.document"_s << true << u"write"_s
                                << u"javascript.document"_s << u"document"_s << TKind::JavaScript;
        // Only the first separator splits the line. Later separators stay in the kind, and with no
        // dot the qualifier is empty.
        QTest::newRow("second separator stays in the kind")
            << u"a;/;b;/;c"_s << true << u"a"_s << u"b;/;c"_s << QString() << TKind::None;
        QTest::newRow("pair tag") << u"<B></B>;/;htmltag"_s << true << u"<B></B>"_s << u"htmltag"_s
                                  << QString() << TKind::HtmlTag;
        QTest::newRow("kind in capitals") << u"border;/;HTMLPARAM"_s << true << u"border"_s
                                          << u"HTMLPARAM"_s << QString() << TKind::HtmlParam;
        QTest::newRow("tag with a qualifier is no known kind")
            << u"<B>;/;htmltag.x"_s << true << u"<B>"_s << u"htmltag.x"_s << u"x"_s << TKind::None;
        QTest::newRow("type member, qualifier after the first dot")
            << u"src;/;typejavascript.Image.x"_s << true << u"src"_s << u"typejavascript.Image.x"_s
            << u"Image.x"_s << TKind::TypeJavaScript;
        QTest::newRow("script word") << u"var;/;TScript"_s << true << u"var"_s << u"TScript"_s
                                     << QString() << TKind::TScript;
        QTest::newRow("user word") << u"echo;/;userdefined"_s << true << u"echo"_s << u"userdefined"_s
                                   << QString() << TKind::UserDefined;
        // A line that starts with the separator still counts as a word line, with an empty word.
        QTest::newRow("empty word") << u";/;htmltag"_s << true << QString() << u"htmltag"_s << QString()
                                    << TKind::HtmlTag;
        // A line without ";/;" is a note, so ParseLine returns false.
        QTest::newRow("note line") << u"poznámka; bez oddělovače"_s << false << QString() << QString()
                                   << QString() << TKind::None;
        QTest::newRow("blank line") << QString() << false << QString() << QString() << QString()
                                    << TKind::None;
    }
    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, isWord);
        Tcodeassistantword record;
        QCOMPARE(TCodeVocabulary::ParseLine(line, &record), isWord);
        // The record's fields are checked only for word lines. For notes and blank lines only the
        // return value matters.
        if (!isWord)
            return;
        QFETCH(QString, word);
        QFETCH(QString, kind);
        QFETCH(QString, qualifier);
        QFETCH(TKind, kindWord);
        QCOMPARE(record.Word, word);
        QCOMPARE(record.Kind, kind);
        QCOMPARE(record.Qualifier, qualifier);
        // KindWordOf is called on the kind string alone, so the mapping is checked apart from the
        // parsing.
        QCOMPARE(TCodeVocabulary::KindWordOf(record.Kind), kindWord);
    }

    void loadKeepsFileOrderAndSkipsNotes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"tags.vcq"_s);
        // The file is Windows-1250 and mixes CRLF with a bare LF ending. The note and the blank
        // line are dropped, and the three words keep file order, with "zebra" still first.
        WriteBytes(path, Codec::EncodeWin1250(u"zebra;/;userdefined\r\npoznámka\r\n\r\n"
                                              u"čára;/;userdefined\r\n<A;/;htmltag\n"_s));
        TCodeVocabulary v;
        v.LoadVocabulary(path);
        QCOMPARE(v.Count(), 3);
        QCOMPARE(v.Entries()[0].Record.Word, u"zebra"_s);
        QCOMPARE(v.Entries()[1].Record.Word, u"čára"_s);
        // LowerWord holds the word in small letters, but FindWord matches the word as written:
        // "<A" is found and "<a" is not.
        QCOMPARE(v.Entries()[2].LowerWord, u"<a"_s);
        // FindWord returns a pointer into Entries(), so the test compares addresses.
        QCOMPARE(v.FindWord(u"<A"_s), &v.Entries()[2]);
        QCOMPARE(v.FindWord(u"<a"_s), nullptr);

        // Loading again replaces the list; an empty file empties it.
        WriteBytes(path, QByteArray());
        v.LoadVocabulary(path);
        QVERIFY(v.IsEmpty());
    }

    void missingFileIsAnEmptyVocabulary()
    {
        QTemporaryDir dir;
        TCodeVocabulary v;
        v.SetLines({u"a;/;htmltag"_s});
        // The path points into a folder that does not exist. The load clears the lines set before
        // instead of keeping them.
        v.LoadVocabulary(dir.filePath(u"Data/Codefiller/tags.vcq"_s));
        QVERIFY(v.IsEmpty());
    }

    void unreadableFileThrowsAndKeepsTheList()
    {
        QTemporaryDir dir;
        // A folder by the file's name exists and cannot be read as a file.
        const QString path = dir.filePath(u"tags.vcq"_s);
        QVERIFY(QDir().mkpath(path));
        TCodeVocabulary v;
        v.SetLines({u"a;/;htmltag"_s});
        // With a folder at the path, LoadVocabulary returns a result whose ok() is false, and the
        // single earlier entry survives.
        QVERIFY(!v.LoadVocabulary(path).ok());
        QCOMPARE(v.Count(), 1);
    }

    void saveSortsByBytesStably()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Data/Codefiller/tags.vcq"_s);
        // The save creates the missing Data/Codefiller folders. Lines are ordered by their encoded
        // bytes: "" first, then "Body" (0x42), "Zed" (0x5A), "body" (0x62), the two "x" in their
        // given order, and "ábc" last. Each line is written with CRLF.
        TCodeVocabulary::SaveVocabulary(path, {u"body;/;htmltag"_s, u"Body;/;userdefined"_s, u"x"_s,
                                               QString(), u"ábc;/;userdefined"_s, u"x"_s,
                                               u"Zed;/;htmltag"_s});
        // Capitals before small letters, "á" (0xE1) after ASCII; the note
        // and the blank line survive.
        QCOMPARE(ReadFileBytes(path), Codec::EncodeWin1250(u"\r\nBody;/;userdefined\r\nZed;/;htmltag\r\n"
                                                     u"body;/;htmltag\r\nx\r\nx\r\nábc;/;userdefined\r\n"_s));
        TCodeVocabulary v;
        v.LoadVocabulary(path);
        // Loading the saved file keeps the saved order.
        QCOMPARE(v.Entries().first().Record.Word, u"Body"_s);
    }

    void saveIntoUnwritableFolderThrowsAndKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"tags.vcq"_s);
        WriteBytes(path, "a;/;htmltag\r\n");
        // The folder is made read-only so the save cannot replace the file in it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // If a probe file can still be created, folder rights are not enforced for this process.
        // Write rights are restored, and the test is skipped.
        if (QFile(dir.filePath(u"probe"_s)).open(QIODevice::WriteOnly)) {
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore folder permissions");
        }
        QVERIFY_THROWS_EXCEPTION(EInOutError, TCodeVocabulary::SaveVocabulary(path, {u"b;/;htmltag"_s}));
        // Write rights are restored before the check so QTemporaryDir can remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadFileBytes(path), QByteArray("a;/;htmltag\r\n"));
    }

    void checkParameter_data()
    {
        // Names match the list's lines whole and regardless of case. "NOWRAP" matches "nowrap",
        // while "check" does not match "checked".
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("check");
        QTest::newRow("listed") << u"checked"_s << true;
        QTest::newRow("other case") << u"NOWRAP"_s << true;
        QTest::newRow("not listed") << u"border"_s << false;
        QTest::newRow("part of a line") << u"check"_s << false;
    }
    void checkParameter()
    {
        QFETCH(QString, name);
        QFETCH(bool, check);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"checkindex.if"_s);
        WriteBytes(path, "checked\r\nnowrap\r\nselected\r\n");
        // IsCheckParameter takes the list's path on every call, so a missing file simply yields
        // false.
        QCOMPARE(TCodeVocabulary::IsCheckParameter(path, name), check);
        // Without the list nothing is a check attribute.
        QCOMPARE(TCodeVocabulary::IsCheckParameter(dir.filePath(u"none.if"_s), name), false);
    }
};

// The tests use no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestCodeVocabulary)
#include "tst_code_vocabulary.moc"
