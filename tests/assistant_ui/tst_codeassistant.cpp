// The completion popup on the real workspace: typing opens it, the keys of
// the editor and of the list, where the chosen word lands, and when it
// never opens.
#include "app/application.h"
#include "app_core/program_dir.h"
#include "assistant/code_vocabulary.h"
#include "assistant_ui/codeassistant.h"
#include "io/codec.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "inspector_ui/tag_hand_off.h"
#include "scripted_dialogs.h"
#include "settings/settings_command.h"
#include "settings/userconfig.h"
#include "after_paint_wait.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Small vocabulary in file order, covering tags, pair tags, attributes, user words, script words,
// members qualified by their owner, and a CSS property with a value qualified by it. "echo"
// appears twice: once as a user word and once as a PHP word.
const QByteArray kVocabulary = "<B></B>;/;htmltag\r\n"
                               "<BR>;/;htmltag\r\n"
                               "<TABLE;/;htmltag\r\n"
                               "<TABLE></TABLE>;/;htmltag\r\n"
                               "Dim;/;userdefined\r\n"
                               "bgcolor;/;htmlparam\r\n"
                               "border;/;htmlparam\r\n"
                               "checked;/;htmlparam\r\n"
                               "echo;/;userdefined\r\n"
                               "var;/;tscript\r\n"
                               "write;/;javascript.document\r\n"
                               "writeln;/;javascript.document\r\n"
                               "Redirect;/;vbscript.Response\r\n"
                               "Response;/;vbscript\r\n"
                               "color;/;cssproperty\r\n"
                               "echo;/;php\r\n"
                               "red;/;cssvalue.color\r\n";

// The relative path is appended directly to ProgramDir(). Missing folders are created first, so
// the nested data paths can be written into a fresh program folder.
void WriteProgramFile(const QString &relative, const QByteArray &bytes)
{
    const QString path = ProgramDir() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCodeassistant : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }
    QTableWidget *grid() const { return CodeAssistantPopup()->Grid; }
    bool shown() const { return CodeAssistantPopup()->isVisible(); }

    // Opens a document of these lines with the caret at "|".
    void openWithCaret(const QString &marked, const QString &name = u"a.htm"_s)
    {
        // The "|" is removed and the caret is placed at its index. Text before it is unchanged, so
        // the index holds. For "<P>\r\n|", CRLF counts as two characters and SelStart becomes 5.
        const qsizetype at = marked.indexOf(u'|');
        const QString text = QString(marked).remove(at, 1);
        OpenDocument(fx->writeDoc(name, Codec::EncodeWin1250(text)));
        // Selecting the first tab, activating the window and focusing the editor makes key clicks
        // reach the editor and makes the popup's focus checks meaningful.
        WorkspaceWindow()->PageControl1->setCurrentIndex(0);
        WorkspaceWindow()->activateWindow();
        ed()->setFocus();
        ed()->SetSelStart(int(at));
        WaitAfterPaint();
    }
    // The caret's line with "|" at the caret.
    QString caretLine() const
    {
        const QPoint c = ed()->CaretPos();
        // CaretPos gives the column in x and the line in y, so "|" is inserted at the caret's
        // column of that line.
        return ed()->Line(c.y()).insert(c.x(), u'|');
    }
    void type(const QString &latin1)
    {
        QTest::keyClicks(ed(), latin1);
        WaitAfterPaint();
    }
    void press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(target, key, mods);
        WaitAfterPaint();
    }
    // The whole text with "|" at the caret.
    QString markedText() const { return ed()->Text().insert(ed()->SelStart(), u'|'); }
    // Types keys as a user would, into whatever has the focus: characters
    // (any letters, a line break as Enter) and {Enter}, {Tab}, {Esc},
    // {Down}, {Up}, {CtrlSpace}.
    void typeKeys(const QString &keys)
    {
        // Named keys are written in braces. For example, "{CtrlSpace}" becomes Space with Control.
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
            {u"Enter"_s, {Qt::Key_Return, Qt::NoModifier}}, {u"Tab"_s, {Qt::Key_Tab, Qt::NoModifier}},
            {u"Esc"_s, {Qt::Key_Escape, Qt::NoModifier}},   {u"Down"_s, {Qt::Key_Down, Qt::NoModifier}},
            {u"Up"_s, {Qt::Key_Up, Qt::NoModifier}},        {u"CtrlSpace"_s, {Qt::Key_Space, Qt::ControlModifier}}};
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // The target is looked up again for every key. Down moves the focus into the list, and
            // closing the list returns it to the editor.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : ed();
            const QChar ch = keys[i];
            if (ch == u'{') {
                const qsizetype end = keys.indexOf(u'}', i);
                const auto key = named.value(keys.mid(i + 1, end - i - 1));
                QTest::keyClick(target, key.first, key.second);
                i = end;
            } else if (ch == u'\n') {
                QTest::keyClick(target, Qt::Key_Return);
            } else {
                // ASCII characters get the key code of their capital letter, and non-ASCII letters
                // get Key_unknown. Both carry the character as text, so "a" arrives as Key_A with
                // text "a".
                const Qt::Key code = ch == u' ' ? Qt::Key_Space
                                     : ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode())
                                                          : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Click, target, code, QString(ch), Qt::NoModifier);
            }
            // Waiting after every key lets the popup update before the next key is sent.
            WaitAfterPaint();
        }
    }

private slots:
    void init()
    {
        // Every test gets a fresh window and the small vocabulary and check list, reloaded into
        // the global vocabulary. The assistant, the ="" separator for attributes and capitals are
        // all switched on.
        fx = std::make_unique<TWindowFixture>();
        WriteProgramFile(u"Data/Codefiller/tags.vcq"_s, kVocabulary);
        WriteProgramFile(u"Data/Taginspektor/checkindex.if"_s, "checked\r\nnowrap\r\n");
        ReloadCodeVocabulary();
        SettingsDialog()->Usecodefiller->setChecked(true);
        SettingsDialog()->useparamseparator->setChecked(true);
        SettingsDialog()->Useuppercase->setChecked(true);
        // The inspector's attribute names are cleared so an attribute offer from an earlier test
        // cannot leak in.
        InspectedAttributeNames.clear();
    }
    void cleanup()
    {
        InspectedAttributeNames.clear();
        fx.reset();
    }

    void typingOffersDownAndEnterInsert()
    {
        openWithCaret(u"<P>\r\n|\r\n</P>"_s);
        QVERIFY(!shown());
        QCOMPARE(grid()->item(0, 0)->text(), u"žádné"_s);
        type(u"<"_s);
        QVERIFY(shown());
        // "<" offers the four entries that begin with it, in file order.
        QCOMPARE(CodeAssistantPopup()->Candidates(),
                 (QStringList{u"<B></B>"_s, u"<BR>"_s, u"<TABLE"_s, u"<TABLE></TABLE>"_s}));
        // Below the caret, not over it.
        const QRect caret = ed()->cursorRect();
        QVERIFY(CodeAssistantPopup()->geometry().top() > ed()->viewport()->mapToGlobal(caret.topLeft()).y());
        type(u"t"_s);
        QVERIFY(shown());
        // The typed "t" narrows the list without regard to case.
        QCOMPARE(CodeAssistantPopup()->Candidates(), (QStringList{u"<TABLE"_s, u"<TABLE></TABLE>"_s}));
        // The caret's place follows the typing while the list is open.
        QCOMPARE(WorkspaceWindow()->PanelText(0), u"2: 3"_s);

        // Down goes into the list at its second word; the caret stays.
        press(ed(), Qt::Key_Down);
        // Down from the editor enters the list at row 1, not row 0, and leaves the caret where it
        // was.
        QTRY_VERIFY(CodeAssistantPopup()->ListHasFocus());
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(caretLine(), u"<t|"_s);
        // Enter takes "<TABLE></TABLE>" in place of "<t" and puts the caret between the pair. No
        // line is added, and focus returns to the editor.
        press(grid(), Qt::Key_Return);
        QVERIFY(!shown());
        QCOMPARE(ed()->LineCount(), 3);
        QCOMPARE(caretLine(), u"<TABLE>|</TABLE>"_s);
        QTRY_VERIFY(ed()->hasFocus());
        QCOMPARE(WorkspaceWindow()->PanelText(1), u"Změněn"_s);
        // Typing goes on at the caret.
        type(u"x"_s);
        QCOMPARE(caretLine(), u"<TABLE>x|</TABLE>"_s);
    }

    void enterInTheEditorLeavesNoLineBreak()
    {
        openWithCaret(u"<P>|</P>"_s);
        type(u"<b"_s);
        QVERIFY(shown());
        // Enter in the editor with the popup open takes row 0, "<B></B>", for "<b".
        press(ed(), Qt::Key_Return);
        QCOMPARE(ed()->LineCount(), 1);
        QCOMPARE(caretLine(), u"<P><B>|</B></P>"_s);
        QVERIFY(!shown());
        // Without the popup Enter breaks the line as ever.
        press(ed(), Qt::Key_Return);
        QCOMPARE(ed()->LineCount(), 2);
        QVERIFY(!shown());
    }

    // What typing leaves in the document and whether the offer is shown:
    // the offer opens only where it helps, and Enter or Tab take a word
    // only when part of it was typed or a row was chosen.
    void typing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("shown");
        // The popup is not open at these points, so Enter breaks the line. The Czech letters
        // arrive as text only.
        QTest::newRow("Enter after a space") << u"<P>|"_s << u"Základ DPH. {Enter}"_s
                                             << u"<P>Základ DPH. \r\n|"_s << false;
        QTest::newRow("Enter after >") << u"|"_s << u"<P>Text<B>{Enter}"_s << u"<P>Text<B>\r\n|"_s << false;
        QTest::newRow("Enter after <ul>") << u"|"_s << u"<ul>{Enter}"_s << u"<ul>\r\n|"_s << false;
        QTest::newRow("Enter after a letter in text") << u"<P>|"_s << u"Cena je 5 a{Enter}"_s
                                                      << u"<P>Cena je 5 a\r\n|"_s << false;
        QTest::newRow("Enter after a typed prefix") << u"<P>|</P>"_s << u"<b{Enter}"_s << u"<P><B>|</B></P>"_s
                                                    << false;
        // Ctrl+Space opens the list, but nothing was typed and no row was chosen, so Enter just
        // breaks the line before "text".
        QTest::newRow("Enter after Ctrl+Space with nothing typed")
            << u"<P>|text"_s << u"{CtrlSpace}{Enter}"_s << u"<P>\r\n|text"_s << false;
        // Down picks row 1, "<BR>", which replaces "text", the word right of the caret. Down,
        // Down, Up lands on row 1 again.
        QTest::newRow("Enter on a row chosen with Down") << u"<P>|text"_s << u"{CtrlSpace}{Down}{Enter}"_s
                                                         << u"<P><BR>|"_s << false;
        QTest::newRow("Enter on a row chosen with Down and Up")
            << u"<P>|"_s << u"{CtrlSpace}{Down}{Down}{Up}{Enter}"_s << u"<P><BR>|"_s << false;
        // The word "var" is typed out in full, so Enter is a plain line break instead of taking
        // it.
        QTest::newRow("Enter after a word typed out") << u"<SCRIPT>\r\n|\r\n</SCRIPT>"_s << u"var{Enter}"_s
                                                      << u"<SCRIPT>\r\nvar\r\n|\r\n</SCRIPT>"_s << false;
        // Tab takes the first candidate, "<TABLE", which has no closing part.
        QTest::newRow("Tab after a typed prefix") << u"|"_s << u"<t{Tab}"_s << u"<TABLE|"_s << false;
        // The space opens the attribute offer, but with nothing typed Tab inserts a tab character.
        QTest::newRow("Tab with nothing typed") << u"<TABLE|>"_s << u" {Tab}"_s << u"<TABLE \t|>"_s << false;
        QTest::newRow("Escape, then Enter breaks") << u"|"_s << u"<b{Esc}{Enter}"_s << u"<b\r\n|"_s << false;
        QTest::newRow("space in a tag offers attributes") << u"<TABLE|>"_s << u" "_s << u"<TABLE |>"_s << true;
        QTest::newRow("space in text stays closed") << u"<P>|"_s << u"a "_s << u"<P>a |"_s << false;
        QTest::newRow("< opens") << u"<P>|"_s << u"<"_s << u"<P><|"_s << true;
        // "document." offers the members qualified by "document" in file order. Down picks row 1,
        // "writeln", which lands as written in the lower-case block.
        QTest::newRow("lower-case script block") << u"<script type=\"text/javascript\">\r\n|\r\n</script>"_s
                                                 << u"document.{Down}{Enter}"_s
                                                 << u"<script type=\"text/javascript\">\r\ndocument.writeln|\r\n</script>"_s
                                                 << false;
        QTest::newRow("lower-case script block, typed member")
            << u"<script>\r\n  |\r\n</script>"_s << u"document.w{Enter}"_s
            << u"<script>\r\n  document.write|\r\n</script>"_s << false;
        QTest::newRow("the dot opens members") << u"<script>\r\n|\r\n</script>"_s << u"document."_s
                                               << u"<script>\r\ndocument.|\r\n</script>"_s << true;
        // A script block of this type offers no members.
        QTest::newRow("no members in a template block")
            << u"<script type=\"text/x-template\">\r\n|\r\n</script>"_s << u"document.w"_s
            << u"<script type=\"text/x-template\">\r\ndocument.w|\r\n</script>"_s << false;
        QTest::newRow("PHP inside <?php") << u"<?php\r\n|\r\n?>"_s << u"ec{Enter}"_s
                                          << u"<?php\r\necho|\r\n?>"_s << false;
        QTest::newRow("no PHP outside") << u"<P>|"_s << u"ec"_s << u"<P>ec|"_s << true; // the user word echo
        // "co" becomes "color". After ": ", "r" offers the values qualified by "color", and Enter
        // takes "red".
        QTest::newRow("CSS inside style=\"") << u"<P style=\"|\">"_s << u"co{Enter}: r{Enter}"_s
                                             << u"<P style=\"color: red|\">"_s << false;
        // In an ASP block, members of "Response" are offered, and Tab takes "Redirect".
        QTest::newRow("VBScript inside <%") << u"<%\r\n|\r\n%>"_s << u"Response.Re{Tab}"_s
                                            << u"<%\r\nResponse.Redirect|\r\n%>"_s << false;
        QTest::newRow("no VBScript in text") << u"<P>|"_s << u"Response.Re"_s << u"<P>Response.Re|"_s << false;
    }
    void typing()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        // The tab size matters only for the rows that type a Tab.
        SettingsDialog()->tabulsize->setText(u"8"_s);
        openWithCaret(before);
        typeKeys(keys);
        QTEST(markedText(), "after");
        QTEST(shown(), "shown");
    }

    // The shipped vocabulary on a page of ordinary Czech text: nothing is
    // inserted that was not typed; in a tag the tag's own attributes come
    // before the global ones.
    void shippedVocabularyStaysOutOfTheWay()
    {
        // The small files are replaced with the shipped vocabulary and check list, and the shipped
        // vocabulary must hold at least 3000 words.
        QFile::remove(ProgramDir() + u"Data/Codefiller/tags.vcq"_s);
        QVERIFY(QFile::copy(QStringLiteral(SHIPPED_DATA_DIR "/Data/Codefiller/tags.vcq"),
                            ProgramDir() + u"Data/Codefiller/tags.vcq"_s));
        QFile::remove(ProgramDir() + u"Data/Taginspektor/checkindex.if"_s);
        QVERIFY(QFile::copy(QStringLiteral(SHIPPED_DATA_DIR "/Data/Taginspektor/checkindex.if"),
                            ProgramDir() + u"Data/Taginspektor/checkindex.if"_s));
        ReloadCodeVocabulary();
        QVERIFY(CodeVocabulary.Count() >= 3000);
        openWithCaret(u"<BODY>\r\n|\r\n</BODY>"_s);
        const QString page = u"<h1>Ceník služeb</h1>\n"
                             u"<p>Vážení zákazníci,\n"
                             u"od 1. ledna platí nový ceník. Cena je 5 a více Kč za kus.\n"
                             u"Základ DPH. \n"
                             u"<ul>\n"
                             u"<li>Oprava kola: 250 Kč</li>\n"
                             u"<li>Výměna duše a pláště</li>\n"
                             u"</ul>\n"
                             u"S pozdravem, Jan Novák\n"_s;
        // Every "\n" is sent as Enter. The result must equal the page with CRLF line ends, so no
        // Enter took a word.
        typeKeys(page);
        QString expected = u"<BODY>\r\n"_s + QString(page).replace(u"\n"_s, u"\r\n"_s) + u"|\r\n</BODY>"_s;
        QCOMPARE(markedText(), expected);

        openWithCaret(u"<P><img src=\"x.gif\"|></P>"_s, u"b.htm"_s);
        // The attribute offer starts with the inspector's names for the tag under the caret. The
        // test waits until the inspector has filled them for img.
        QTRY_VERIFY(InspectedAttributeNames.contains(u"ismap"_s));
        typeKeys(u" "_s);
        QVERIFY(shown());
        QStringList offered = CodeAssistantPopup()->Candidates();
        QVERIFY(offered.indexOf(u"ismap"_s) >= 0);
        QVERIFY(offered.indexOf(u"ismap"_s) < offered.indexOf(u"id"_s));
        QVERIFY(offered.indexOf(u"id"_s) < offered.indexOf(u"onerror"_s));
        // After "i", "ismap" is the first candidate. It lands bare and in capitals.
        typeKeys(u"i"_s);
        offered = CodeAssistantPopup()->Candidates();
        QCOMPARE(offered.value(0), u"ismap"_s);
        QVERIFY(offered.contains(u"id"_s));
        typeKeys(u"{Enter}"_s);
        QCOMPARE(markedText(), u"<P><img src=\"x.gif\" ISMAP|></P>"_s);
    }

    void chosenWordLands_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("result");
        // The upper and separator columns set capitals and the ="" insertion for each row.
        QTest::newRow("pair word upper case") << u"x |"_s << u"<b"_s << 0 << true << true << u"x <B>|</B>"_s;
        QTest::newRow("pair word lower case") << u"<P>|"_s << u"<t"_s << 1 << false << true
                                              << u"<P><table>|</table>"_s;
        // With "a" typed, the word at the caret is "<taxyz". The chosen "<TABLE" replaces it up to
        // the space.
        QTest::newRow("middle of a word") << u"<t|xyz more"_s << u"a"_s << 0 << true << true
                                          << u"<TABLE| more"_s;
        QTest::newRow("attribute with =\"\"") << u"<TABLE |>"_s << u"bo"_s << 0 << true << true
                                              << u"<TABLE BORDER=\"|\">"_s;
        QTest::newRow("attribute without =\"\"") << u"<TABLE |>"_s << u"bo"_s << 0 << false << false
                                                 << u"<TABLE border|>"_s;
        // "checked" is on the check list, so it lands bare even with the separator on.
        QTest::newRow("check attribute bare") << u"<INPUT |>"_s << u"che"_s << 0 << true << true
                                              << u"<INPUT CHECKED|>"_s;
        // With "o" typed, "border" replaces the word up to the "=". The ="" is then inserted in
        // front of the existing "1".
        QTest::newRow("middle of an attribute") << u"<TABLE b|rder=1>"_s << u"o"_s << 0 << false << true
                                                << u"<TABLE border=\"|\"1>"_s;
        // A member keeps its own spelling even with capitals on.
        QTest::newRow("member as written") << u"<SCRIPT>\r\ndocument.|\r\n</SCRIPT>"_s << u"w"_s << 1 << true
                                           << true << u"document.writeln|"_s;
        QTest::newRow("user word") << u"<P>|</P>"_s << u"ec"_s << 0 << false << true << u"<P>echo|</P>"_s;
    }
    void chosenWordLands()
    {
        QFETCH(QString, marked);
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(bool, upper);
        QFETCH(bool, separator);
        SettingsDialog()->Useuppercase->setChecked(upper);
        SettingsDialog()->useparamseparator->setChecked(separator);
        // The attribute words are those of the inspector's rows for the tag.
        openWithCaret(marked);
        const int lines = ed()->LineCount();
        type(typed);
        QVERIFY(shown());
        grid()->setCurrentCell(row, 0);
        press(ed(), Qt::Key_Return);
        QTEST(caretLine(), "result");
        // Taking a word never adds a line.
        QCOMPARE(ed()->LineCount(), lines);
        QVERIFY(!shown());
    }

    void doubleClickInserts()
    {
        openWithCaret(u"|"_s);
        type(u"<t"_s);
        QVERIFY(shown());
        // The list needs the focus before the row is set and the double-click handler is called
        // directly.
        FocusAssistList();
        grid()->setCurrentCell(1, 0);
        CodeAssistantPopup()->GridDblClick();
        QCOMPARE(caretLine(), u"<TABLE>|</TABLE>"_s);
        QVERIFY(!shown());
    }

    void listKeys()
    {
        openWithCaret(u"<P>|"_s);
        type(u"<"_s);
        // The list holds four candidates, so End reaches row 3.
        press(ed(), Qt::Key_Down);
        QTRY_VERIFY(CodeAssistantPopup()->ListHasFocus());
        QCOMPARE(grid()->currentRow(), 1);
        // A modifier on its own (Caps Lock before typing on in capitals) types
        // nothing: the list stays as it is.
        for (const Qt::Key lone : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_AltGr, Qt::Key_CapsLock, Qt::Key_Super_L,
                                   Qt::Key_NumLock}) {
            // Sent as the window system sends it: QTest has no text for these keys.
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, lone, Qt::NoModifier);
                QCoreApplication::sendEvent(grid(), &event);
            }
            QVERIFY2(shown(), qPrintable(QKeySequence(lone).toString()));
            QCOMPARE(grid()->currentRow(), 1);
        }
        // Home and End jump to the first and last rows.
        press(grid(), Qt::Key_End);
        QCOMPARE(grid()->currentRow(), 3);
        press(grid(), Qt::Key_Home);
        QCOMPARE(grid()->currentRow(), 0);
        press(grid(), Qt::Key_Down);
        QCOMPARE(grid()->currentRow(), 1);
        press(grid(), Qt::Key_Up);
        QCOMPARE(grid()->currentRow(), 0);
        QVERIFY(shown());
        // Up on the first row: back to the editor where the caret was.
        press(grid(), Qt::Key_Up);
        QVERIFY(!shown());
        QTRY_VERIFY(ed()->hasFocus());
        QCOMPARE(caretLine(), u"<P><|"_s);
    }

    void escapeHides()
    {
        openWithCaret(u"<P>|"_s);
        type(u"<"_s);
        QVERIFY(shown());
        press(ed(), Qt::Key_Escape);
        QVERIFY(!shown());
        QTRY_VERIFY(ed()->hasFocus());
        QCOMPARE(caretLine(), u"<P><|"_s);

        // Typing after Escape opens the list again.
        type(u"b"_s);
        QVERIFY(shown());
        press(ed(), Qt::Key_Down);
        QTRY_VERIFY(CodeAssistantPopup()->ListHasFocus());
        press(grid(), Qt::Key_Escape);
        QVERIFY(!shown());
        QTRY_VERIFY(ed()->hasFocus());
        QCOMPARE(caretLine(), u"<P><b|"_s);
    }

    void otherKeysInTheListGoOnTyping()
    {
        openWithCaret(u"<P>|"_s);
        type(u"<"_s);
        press(ed(), Qt::Key_Down);
        QTRY_VERIFY(CodeAssistantPopup()->ListHasFocus());
        // A letter pressed in the list goes to the editor at the caret, refreshes the offer, and
        // gives the focus back to the editor.
        press(grid(), Qt::Key_T);
        QCOMPARE(caretLine(), u"<P><t|"_s);
        // The letter refreshed the offer.
        QVERIFY(shown());
        QCOMPARE(CodeAssistantPopup()->Candidates(), (QStringList{u"<TABLE"_s, u"<TABLE></TABLE>"_s}));
        QTRY_VERIFY(ed()->hasFocus());
    }

    void ctrlSpaceOffersWithoutTyping()
    {
        openWithCaret(u"<P>text|"_s);
        QVERIFY(!shown());
        // With the caret after "text", the word left of the caret starts no vocabulary word, so
        // nothing opens.
        press(ed(), Qt::Key_Space, Qt::ControlModifier);
        // "text" is no word of the vocabulary.
        QVERIFY(!shown());
        QCOMPARE(caretLine(), u"<P>text|"_s);
        ed()->SetSelStart(3);
        WaitAfterPaint();
        // In plain text with nothing typed, Ctrl+Space offers the tag and user words in file
        // order. Attribute, script, CSS and PHP words are left out.
        press(ed(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(shown());
        QCOMPARE(CodeAssistantPopup()->Candidates(), (QStringList{u"<B></B>"_s, u"<BR>"_s, u"<TABLE"_s,
                                                           u"<TABLE></TABLE>"_s, u"Dim"_s, u"echo"_s}));
        QCOMPARE(caretLine(), u"<P>|text"_s);
        // A chosen row replaces the word right of the caret.
        press(ed(), Qt::Key_Down);
        QTRY_VERIFY(CodeAssistantPopup()->ListHasFocus());
        press(grid(), Qt::Key_Home);
        press(grid(), Qt::Key_Return);
        QCOMPARE(caretLine(), u"<P><B>|</B>"_s);
        // The next typed character is not swallowed.
        type(u"x"_s);
        QCOMPARE(caretLine(), u"<P><B>x|</B>"_s);
    }

    void neverOpens_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<int>("action");
        // The enum values follow the switch cases 0 to 6 in order.
        enum { Backspace, Delete, NewLine, Tab, Off, Down, Member };
        QTest::newRow("deleting back") << u"<P><b|"_s << int(Backspace);
        QTest::newRow("deleting forward") << u"<P>|<b"_s << int(Delete);
        QTest::newRow("a new line") << u"x|"_s << int(NewLine);
        QTest::newRow("a tab") << u"<TABLE|>"_s << int(Tab);
        QTest::newRow("switched off") << u"|"_s << int(Off);
        QTest::newRow("member in a JSON script block") << u"<script type=\"application/json\">\r\n|\r\n</script>"_s
                                                       << int(Member);
        QTest::newRow("moving to another line") << u"<P>\r\n|\r\n</P>"_s << int(Down);
    }
    void neverOpens()
    {
        QFETCH(QString, marked);
        QFETCH(int, action);
        openWithCaret(marked);
        SettingsDialog()->tabulsize->setText(u"8"_s);
        // WantTabs makes Tab insert a character instead of moving the focus.
        ed()->SetWantTabs(true);
        switch (action) {
        case 0:
            press(ed(), Qt::Key_Backspace);
            break;
        case 1:
            press(ed(), Qt::Key_Delete);
            // After Escape, Enter breaks the line, and the new empty line does not open the list.
            break;
        case 2:
            type(u"<"_s);
            press(ed(), Qt::Key_Escape);
            press(ed(), Qt::Key_Return);
            QCOMPARE(caretLine(), u"|"_s);
            break;
        case 3:
            press(ed(), Qt::Key_Tab);
            QCOMPARE(caretLine(), u"<TABLE\t|>"_s);
            break;
        case 4:
            SettingsDialog()->Usecodefiller->setChecked(false);
            type(u"<"_s);
            QCOMPARE(caretLine(), u"<|"_s);
            press(ed(), Qt::Key_Space, Qt::ControlModifier);
            break;
        case 5:
            type(u"<"_s);
            QVERIFY(shown());
            // Up moves the caret to the line above at the same column. Leaving the line closes the
            // list.
            press(ed(), Qt::Key_Up);
            QCOMPARE(caretLine(), u"<|P>"_s);
            break;
        case 6:
            type(u"document.w"_s);
            break;
        }
        QVERIFY(!shown());
        // ShowRequested must also be false, so no opening was merely deferred.
        QVERIFY(!CodeAssistantPopup()->ShowRequested());
    }

    void selectionHidesThePopup()
    {
        openWithCaret(u"<P>|"_s);
        type(u"<"_s);
        QVERIFY(shown());
        ed()->SetSelStart(0);
        ed()->SetSelLength(2);
        // The timer handler is called directly instead of waiting for it. It sees the
        // two-character selection and hides the popup.
        WorkspaceWindow()->Timer1Timer();
        QVERIFY(!shown());
    }

    void settingsOkReloadsTheVocabulary()
    {
        // The single shot runs inside the modal settings dialog's event loop. It adds a word to
        // the memo and clicks OK before the dialog call returns.
        QTimer::singleShot(0, [] {
            SettingsDialog()->Memo1->appendPlainText(u"<ADDRESS></ADDRESS>;/;htmltag"_s);
            SettingsDialog()->Button1->click();
        });
        Uivatelsk1Click();
        const TCodeVocabulary::TEntry *added = CodeVocabulary.FindWord(u"<ADDRESS></ADDRESS>"_s);
        QVERIFY(added);
        // The saved vocabulary is sorted by bytes. "<A" sorts before "<B", so the new word comes
        // first.
        QCOMPARE(CodeVocabulary.Entries().first().Record.Word, u"<ADDRESS></ADDRESS>"_s);
        openWithCaret(u"|"_s);
        type(u"<a"_s);
        QCOMPARE(CodeAssistantPopup()->Candidates(), QStringList{u"<ADDRESS></ADDRESS>"_s});
    }

    void unreadableVocabularyIsReported()
    {
        QFile::remove(ProgramDir() + u"Data/Codefiller/tags.vcq"_s);
        // A folder at the vocabulary's path makes the reload fail.
        QVERIFY(QDir().mkpath(ProgramDir() + u"Data/Codefiller/tags.vcq"_s));
        ReloadCodeVocabulary();
        // The failure is reported once through the scripted dialogs, and the message names the
        // file's path.
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked.first().contains(u"Slovní zásobu Code Filleru se nepodařilo načíst."_s));
        QVERIFY(fx->dialogs->asked.first().contains(ProgramDir() + u"Data/Codefiller/tags.vcq"_s));
        // The words loaded before stay usable.
        QVERIFY(CodeVocabulary.FindWord(u"<BR>"_s));
    }
};

// The popup and the editor are widgets, so a full GUI application is needed.
QTEST_MAIN(TestCodeassistant)
#include "tst_codeassistant.moc"
