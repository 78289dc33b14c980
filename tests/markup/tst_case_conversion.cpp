// Tag and text case conversion: the rules, and the commands on the real editors.
#include "app/application.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "markup_ui/case_commands.h"
#include "markup/case_conversion.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QTabWidget>
#include <QTest>
#include <QTimer>

class TestCaseConversion : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the input text, the direction (true for upper case) and the expected result.
    // Read together, the rows show that tag names and unquoted attribute values change, while
    // double-quoted values, event attributes, script and style blocks, comments and all text
    // between tags stay as they are.
    void tagRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("converted");
        QTest::newRow("event attribute and content stay")
            << QStringLiteral("<p align=center onClick=\"go()\">Ahoj</p>") << true
            << QStringLiteral("<P ALIGN=CENTER onClick=\"go()\">Ahoj</P>");
        QTest::newRow("script block untouched")
            << QStringLiteral("<script language=\"JavaScript\">if (a<b) x=1;</script><b>x</b>") << true
            << QStringLiteral("<script language=\"JavaScript\">if (a<b) x=1;</script><B>x</B>");
        QTest::newRow("comment unchanged") << QStringLiteral("<!-- <b>x</b> -->") << true
                                           << QStringLiteral("<!-- <b>x</b> -->");
        // The event rule matches "on" anywhere inside a tag, even in the middle of a name, so
        // "OPTIon" keeps its last two letters; the space before "value" ends that state and the
        // attribute is converted again.
        QTest::newRow("on inside option") << QStringLiteral("<select><option value=1>") << true
                                          << QStringLiteral("<SELECT><OPTIon VALUE=1>");
        // The scan begins in the tag state, so the text before the first ">" is converted as if it
        // were inside a tag, and " more " after it is left alone.
        QTest::newRow("starts in content") << QStringLiteral("text> more <b>") << true
                                           << QStringLiteral("TEXT> more <B>");
        // Only ASCII letters change: "t" becomes "T" while "ď" keeps its case, in the tag name and
        // the content alike.
        QTest::newRow("czech letters stay") << QStringLiteral("<tď>čau</tď>") << true
                                            << QStringLiteral("<Tď>čau</Tď>");
        // Only a double quote protects a value, so everything between single quotes is upper-cased
        // too.
        QTest::newRow("single quotes do not protect") << QStringLiteral("<a href='x.htm'>") << true
                                                      << QStringLiteral("<A HREF='X.HTM'>");
        // The same rules hold in the lower-case direction: the style block keeps its case and only
        // the tag after it is lowered.
        QTest::newRow("style block untouched")
            << QStringLiteral("<STYLE>P {Color: Red}</STYLE><P CLASS=X>") << false
            << QStringLiteral("<STYLE>P {Color: Red}</STYLE><p class=x>");
        // The double-quoted "A.GIF" keeps its case, the unquoted "Pic" is lowered, and the content
        // "Text" is untouched.
        QTest::newRow("lower case with quoted value")
            << QStringLiteral("<IMG SRC=\"A.GIF\" ALT=Pic>Text</IMG>") << false
            << QStringLiteral("<img src=\"A.GIF\" alt=pic>Text</img>");
        // The state runs on past a ">": an event name until a space or "=",
        // a double quote until its partner inside a tag.
        QTest::newRow("event name runs past the tag end")
            << QStringLiteral("<a on>b<i>x</i> <u>") << true << QStringLiteral("<A on>b<i>x</i> <U>");
        // After the opening quote nothing else changes, not even "c" or the later "<i>": the quote
        // that follows "z" lies outside any tag, so it does not count as the partner.
        QTest::newRow("open quote runs past the tag end")
            << QStringLiteral("<a title=\"x>y<b>z\" c><i>") << true
            << QStringLiteral("<A TITLE=\"x>y<b>z\" c><i>");
        // U+017F is the long s; the row expects the script tag to be recognised through Qt-style
        // case folding and closed by an upper-case end tag, after which "<b>" is converted again.
        QTest::newRow("script end tag in any case, letters folded like Qt")
            << QStringLiteral("<\u017Fcript>x</SCRIPT>y<b>") << true
            << QStringLiteral("<\u017Fcript>x</SCRIPT>y<B>");
        // A whole page with CRLF line breaks: the script, style and comment are kept; "onload" and
        // its quoted value are kept; the quoted href stays, while the unquoted "_top" becomes
        // "_TOP".
        QTest::newRow("a real page")
            << QStringLiteral("<html><head><title>T</title>\r\n<script>var x=\"<b>\";</script>\r\n"
                              "<style>b{color:red}</style></head>\r\n<body bgcolor=white onload=\"init()\">\r\n"
                              "<!-- note <i> -->\r\n<a href=\"Page.htm\" target=_top>Odkaz</a></body></html>")
            << true
            << QStringLiteral("<HTML><HEAD><TITLE>T</TITLE>\r\n<script>var x=\"<b>\";</script>\r\n"
                              "<style>b{color:red}</style></HEAD>\r\n<BODY BGCOLOR=WHITE onload=\"init()\">\r\n"
                              "<!-- note <i> -->\r\n<A HREF=\"Page.htm\" TARGET=_TOP>Odkaz</A></BODY></HTML>");
    }
    // Compares ConvertTags directly, without an editor, on each row of tagRules_data.
    void tagRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, upper);
        QFETCH(QString, converted);
        QCOMPARE(CaseConversion::ConvertTags(text, upper), converted);
    }

    // ChangeLetters touches only ASCII letters: in "žluťoučký kůň" the letters with diacritics
    // keep their case and the plain letters around them change.
    void lettersOnlyAsciiChange()
    {
        QCOMPARE(CaseConversion::ChangeLetters(QStringLiteral("žluťoučký kůň"), true),
                 QStringLiteral("žLUťOUčKý Kůň"));
        QCOMPARE(CaseConversion::ChangeLetters(QStringLiteral("ABC def"), false), QStringLiteral("abc def"));
    }

    // Runs the commands on the main window's real editors through the fixture, checking the result
    // of each command and that a single Zpt1Click brings back the earlier text.
    void commandsOnTheEditorsWithOneUndoStep()
    {
        TWindowFixture fx;
        // With the timer stopped, snapshots are taken only when the test calls Timer2Timer by
        // hand, so the undo history is known.
        Form2->Timer2->stop();
        OpenDocument(fx.writeDoc(QStringLiteral("a.htm"), "<p>one</p>\r\n<b>two</b>\r\n"));
        for (int i = 0; i < 9; ++i)
            Form2->Timer2Timer(); // the first snapshot: the loaded text
        ConvertTagCase(true);
        // The document was written with a trailing "\r\n", but the editor's text reads back
        // without it.
        QCOMPARE(Form2->HTMLEditor1->Text(), QStringLiteral("<P>one</P>\r\n<B>two</B>"));
        // One Zpt1Click returns the text to its state before the conversion, so the whole
        // conversion forms a single step.
        Form2->Zpt1Click();
        QCOMPARE(Form2->HTMLEditor1->Text(), QStringLiteral("<p>one</p>\r\n<b>two</b>"));

        // Only the selection when there is one.
        Form2->HTMLEditor1->SetSelStart(12);
        // The selection starts at offset 12 ("<p>one</p>" is 10 characters plus a 2-character
        // CRLF) and runs for 10 characters, exactly "<b>two</b>", so only the second line is
        // converted.
        Form2->HTMLEditor1->SetSelLength(10);
        ConvertTagCase(true);
        QCOMPARE(Form2->HTMLEditor1->Text(), QStringLiteral("<p>one</p>\r\n<B>two</B>"));

        // Text case needs a selection.
        Form2->HTMLEditor1->SetSelStart(0);
        // Moving the start with no length leaves nothing selected, so the command only shows an
        // info message, which the scripted dialogs record.
        ChangeTextCase(true);
        QCOMPARE(fx.dialogs->asked, QStringList{QStringLiteral("info: K této operaci je potřeba označit text")});
        Form2->HTMLEditor1->SetSelStart(3);
        // Offsets 3 to 6 cover "one" inside the first "<p>"; only that word is upper-cased.
        Form2->HTMLEditor1->SetSelLength(3);
        ChangeTextCase(true);
        QCOMPARE(Form2->HTMLEditor1->Line(0), QStringLiteral("<p>ONE</p>"));
        Form2->Zpt1Click();
        QCOMPARE(Form2->HTMLEditor1->Line(0), QStringLiteral("<p>one</p>"));

        // On the translator tab tags change there; text case does nothing there.
        Form2->PageControl1->setCurrentIndex(2);
        // setCurrentIndex alone is not relied on; the tab-change handler is called directly so the
        // window switches its target editor.
        Form2->PageControl1Change(2);
        Form2->HTMLEditor2->SetText(QStringLiteral("<b>x</b>"));
        Form2->HTMLEditor2->SetSelStart(0);
        // With the translator tab shown, the conversion writes to HTMLEditor2 rather than the
        // source editor.
        ConvertTagCase(true);
        QCOMPARE(Form2->HTMLEditor2->Text(), QStringLiteral("<B>x</B>"));
        // Clearing the source editor's selection means a conversion on it would cover the whole
        // text, so the comparison below would catch any change.
        Form2->HTMLEditor1->SetSelLength(0);
        Form2->PageControl1->setCurrentIndex(1);
        const QString before = Form2->HTMLEditor1->Text();
        ConvertTagCase(false);
        // On tab index 1 the lower-case conversion leaves the source text exactly as it was.
        QCOMPARE(Form2->HTMLEditor1->Text(), before);
    }
};

QTEST_MAIN(TestCaseConversion)
#include "tst_case_conversion.moc"
