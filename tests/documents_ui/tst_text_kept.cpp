// A page's bytes survive opening, editing and saving in the real windows:
// its line-end style, a missing final break, a U+2029 it holds as a
// character, and UTF-16 with its byte-order mark.
#include "app/application.h"
#include "conversion/file_conversion.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray Golden(const QString &kase, const QString &name)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/text_kept/") + kase + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Utf16Le(const QString &text)
{
    QByteArray out("\xFF\xFE");
    for (QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

THTMLEdit *Ed()
{
    return Form2->HTMLEditor1;
}

// A change the user makes and takes back at once: the text is as loaded.
void EditAndUndo()
{
    Ed()->SetSelStart(0);
    QTest::keyClick(Ed(), Qt::Key_Z);
    QTest::keyClick(Ed(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
}

void InsertFirstLine(const QString &text)
{
    Ed()->SetSelStart(0);
    QTest::keyClicks(Ed(), text);
    QTest::keyClick(Ed(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

class TestTextKept : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    // tests/data/text_kept/<case>/input.htm opened and saved twice: after an
    // edit undone (expected_undone.htm, else the input itself) and after a
    // line typed at the top (expected.htm).
    void savedAsTheyWere_data()
    {
        QTest::addColumn<QString>("kase");
        QTest::newRow("LF page") << QStringLiteral("lf_page");
        QTest::newRow("LF page without a final break") << QStringLiteral("lf_no_final_break");
        QTest::newRow("CR LF page") << QStringLiteral("crlf_page");
        QTest::newRow("CR LF page without a final break") << QStringLiteral("crlf_no_final_break");
        QTest::newRow("CR page") << QStringLiteral("cr_page");
        QTest::newRow("mixed ends keep the majority's") << QStringLiteral("mixed_mostly_lf");
        QTest::newRow("U+2029 inside a UTF-8 page") << QStringLiteral("utf8_paragraph_separator");
        QTest::newRow("UTF-16, low byte first") << QStringLiteral("utf16le_bom");
        QTest::newRow("UTF-16, high byte first") << QStringLiteral("utf16be_bom");
    }

    void savedAsTheyWere()
    {
        QFETCH(QString, kase);
        const QByteArray input = Golden(kase, QStringLiteral("input.htm"));
        QVERIFY(!input.isEmpty());
        QByteArray undone = Golden(kase, QStringLiteral("expected_undone.htm"));
        if (undone.isEmpty())
            undone = input;
        const QString page = fx->writeDoc(QStringLiteral("page.htm"), input);

        OpenDocument(page);
        QCOMPARE(fx->dialogs->asked, QStringList());
        QCOMPARE(Docs.OpenDocCount, 1);
        EditAndUndo();
        SaveCommand();
        QCOMPARE(ReadBytes(page), undone);

        InsertFirstLine(QStringLiteral("<!-- x -->"));
        SaveCommand();
        QCOMPARE(ReadBytes(page), Golden(kase, QStringLiteral("expected.htm")));
        QCOMPARE(fx->dialogs->asked, QStringList());
    }

    // The style a page had stays through switching away and back (the
    // working copy is read again), also once every break is deleted.
    void theStyleOutlivesASwitch()
    {
        const QString lf = fx->writeDoc(QStringLiteral("lf.htm"), "a\nb\n");
        const QString other = fx->writeDoc(QStringLiteral("other.htm"), "c\r\n");
        OpenDocument(lf);
        Ed()->SetSelStart(1);
        QTest::keyClick(Ed(), Qt::Key_Delete); // "ab": no break left
        OpenDocument(other);
        OpenDocument(lf);
        QCOMPARE(Ed()->Text(), QStringLiteral("ab"));
        Ed()->SetSelStart(1);
        QTest::keyClick(Ed(), Qt::Key_Return);
        QTest::keyClick(Ed(), Qt::Key_Return);
        SaveCommand();
        QCOMPARE(ReadBytes(lf), QByteArray("a\n\nb\n"));
    }

    // What the program's own converter writes opens and is saved back as
    // UTF-16 with its mark.
    void aPageFromTheConverterStaysUtf16()
    {
        const QString source = fx->writeDoc(QStringLiteral("source.htm"), "<p>\x9Eluva</p>\r\n<p>k\xF9\xF2</p>\r\n");
        QDir().mkpath(fx->docDir() + QStringLiteral("/out"));
        const QString converted = fx->docDir() + QStringLiteral("/out/source.htm");
        FileConversion::ConvertFile(source, converted);
        QVERIFY(ReadBytes(converted).startsWith("\xFF\xFE"));

        OpenDocument(converted);
        QCOMPARE(fx->dialogs->asked, QStringList());
        QCOMPARE(Ed()->Text(), QStringLiteral("<p>žluva</p>\r\n<p>kůň</p>"));
        InsertFirstLine(QStringLiteral("<h1>Caj</h1>"));
        SaveCommand();
        QCOMPARE(ReadBytes(converted), Utf16Le(u"<h1>Caj</h1>\r\n<p>žluva</p>\r\n<p>kůň</p>\r\n"_qs));
    }

    void binaryFilesAreStillRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a picture") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00", 12);
        QTest::newRow("a mark followed by NUL units") << QByteArray("\xFF\xFE\x00\x00\x41\x00", 6);
        QTest::newRow("a mark and an odd size") << QByteArray("\xFE\xFF\x00\x41\x00", 5);
    }

    void binaryFilesAreStillRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString path = fx->writeDoc(QStringLiteral("data.htm"), bytes);
        OpenDocument(path);
        QCOMPARE(fx->dialogs->asked,
                 QStringList{QStringLiteral("info: Soubor ") + path
                             + QStringLiteral(" není textový soubor a nelze jej otevřít.")});
        QCOMPARE(Docs.OpenDocCount, 0);
        QVERIFY(!QFile::exists(WorkingCopyName(path)));
    }
};

QTEST_MAIN(TestTextKept)
#include "tst_text_kept.moc"
