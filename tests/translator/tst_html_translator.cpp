// The HTML Translator tab on the real windows, with the visual editor in the
// real browser engine.
#include "after_paint_wait.h"
#include "app/application.h"
#include "app/f_main.h"
#include "colours_ui/palette.h"
#include "documents_ui/document_commands.h"
#include "documents/document_table.h"
#include "documents/working_copy_writer.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector_ui/taginsp_panel.h"
#include "markup_ui/tablesize.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "translator/dhtml_safe.h"
#include "translator/html_translator.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// Timeouts in milliseconds for QTest::qWaitFor: PageWait (60 s) covers a whole page load in the
// browser engine, and StateWait (10 s) covers one state report after a command, a selection or a
// key.
constexpr int PageWait = 60000;
constexpr int StateWait = 10000;

// Counts the occurrences of what in text, narrowed from qsizetype to int so it compares directly
// with a literal. The tests use it to tell that a tag such as <FONT is in the page exactly once
// rather than once per key or per report.
int Count(const QString &text, const QString &what)
{
    return int(text.count(what));
}

} // namespace

// The windows and the browser engine are built once for the class (they
// take most of the time); each test starts from no document open, the
// translator's editor as at the program's start and the settings as shipped.
class TestHtmlTranslator : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // The translator tab, set by enterTab and reset to null in cleanup, so a test that forgets
    // enterTab fails at once instead of reusing the last test's pointer.
    THTMLTranslator *tt = nullptr;
    // The translator's visual editor (DHTMLEdit1), always taken from tt in the same step.
    TDHTMLSafe *visual = nullptr;
    // Counter behind the file names a1.htm, a2.htm and so on; init never resets it, so the names
    // stay unique over the whole class run.
    int documents = 0;
    // Each markup-style button of the settings dialog paired with its checked state as first seen
    // in initTestCase; init writes these back so the markupStyle call of one test does not carry
    // into the next.
    QList<std::pair<QAbstractButton *, bool>> shippedStyle;

    // A document open and the translator tab entered as the user does. Each
    // test opens a file of its own, so no working copy of an earlier one is
    // offered back.
    void enterTab(const QByteArray &doc = "<P>doc</P>\r\n")
    {
        // Pre-increment makes the first file a1.htm. After setting the page index,
        // PageControl1Change(2) is also called directly, and the checks of
        // tabControlsCarryTheirCaptionsAndHints depend on the state it leaves.
        OpenDocument(fx->writeDoc(u"a%1.htm"_s.arg(++documents), doc));
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        WorkspaceWindow()->PageControl1Change(2);
        // Both pointers are read only after the tab has been entered.
        tt = WorkspaceWindow()->Translator;
        visual = tt->DHTMLEdit1;
    }

    // The code pushed to the visual editor and its page ready.
    bool load(const QString &code)
    {
        // The code goes into the code editor first, because SpeedButton33 pushes whatever that
        // editor holds. The wait ends on Ready(), not on a signal, so an earlier push's state
        // cannot end it too soon.
        tt->HTMLEditor2->SetText(code);
        QSignalSpy changed(visual, &TDHTMLSafe::OnDisplayChanged);
        tt->SpeedButton33->click();
        return QTest::qWaitFor([&] { return visual->Ready(); }, PageWait);
    }

    bool select(const QString &text)
    {
        // BOLD reported at least ENABLED is the sign that the page has a text selection. The >=
        // also accepts LATCHED, so text that already carries the format passes, as in the second
        // half of boldThroughTheButtonThenPulled.
        visual->SelectText(text);
        return QTest::qWaitFor([&] { return visual->QueryStatus(DECMD::BOLD) >= DECMDF::ENABLED; }, StateWait);
    }

    bool selectCell(int index)
    {
        // SelectCell takes the cell's place in document order: for the 2x2 tables below, 0 is a, 1
        // is b, 2 is c and 3 is d. INSERTROW reported ENABLED is the sign waited for before a
        // table command.
        visual->SelectCell(index);
        return QTest::qWaitFor([&] { return visual->QueryStatus(DECMD::INSERTROW) == DECMDF::ENABLED; }, StateWait);
    }

    // Runs a command and waits for the state it leads to.
    bool run(int command, const QVariant &in, const std::function<bool()> &done)
    {
        // The caller's done predicate decides when the command has taken effect, for example the
        // document HTML differing from a snapshot taken before.
        visual->ExecCommand(command, in);
        return QTest::qWaitFor(done, StateWait);
    }

    // Asks the page for its state and waits for it: whatever the page did
    // before (a command the program ran, or should not have) shows in it.
    bool nextPush()
    {
        // The spy exists before the script runs, so a push that arrives at once is still counted.
        // If window.vellomyEditor is not defined, the && stops the call, no push comes, and the
        // method returns false after StateWait.
        QSignalSpy pushed(visual, &TDHTMLSafe::OnDisplayChanged);
        visual->View()->page()->runJavaScript(u"window.vellomyEditor && window.vellomyEditor.push()"_s);
        return QTest::qWaitFor([&] { return pushed.count() > 0; }, StateWait);
    }

    QString pulled()
    {
        // SpeedButton34 writes the visual editor's content back into the code editor, so every
        // call replaces that editor's text; the result is read from it right after.
        tt->SpeedButton34->click();
        return tt->HTMLEditor2->Text();
    }

    // The pulled code without its line layout, for checks of its structure.
    QString flatPulled() { return pulled().remove(u"\r\n"_s); }

    // The three settings pick the tags the pull writes. strong chooses between usestrong and
    // RadioButton3 (STRONG or B), em between useem and RadioButton2 (EM or I), and upper sets
    // upper- or lower-case markup, as the rows of boldThroughTheButtonThenPulled_data show.
    void markupStyle(bool strong, bool em, bool upper)
    {
        (strong ? SettingsDialog()->usestrong : SettingsDialog()->RadioButton3)->setChecked(true);
        (em ? SettingsDialog()->useem : SettingsDialog()->RadioButton2)->setChecked(true);
        SettingsDialog()->Useuppercase->setChecked(upper);
    }

private slots:
    void initTestCase()
    {
        // The shipped state is read right after the fixture is built, before any test has touched
        // the settings dialog.
        fx = std::make_unique<TWindowFixture>();
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
                 SettingsDialog()->usestrong, SettingsDialog()->RadioButton3, SettingsDialog()->useem, SettingsDialog()->RadioButton2, SettingsDialog()->Useuppercase})
            shippedStyle.append({b, b->isChecked()});
    }
    // Resetting the fixture tears down the windows and the browser engine once, after the last
    // test.
    void cleanupTestCase() { fx.reset(); }

    void init()
    {
        // Working copies are discarded and the table picker is hidden so nothing from the previous
        // test shows up. The translator's code editor gets a fixed marker text, so a test can tell
        // the tab entry's own text from whatever was there before.
        WorkingCopyWriter::DiscardAll();
        ResetToInactive();
        TablePicker()->hide();
        WorkspaceWindow()->PageControl1->setCurrentIndex(0);
        WorkspaceWindow()->HTMLEditor2->SetText(u";;Firsttouchvellie;;"_s);
        for (const auto &[button, checked] : shippedStyle)
            button->setChecked(checked);
        // The scripted dialogs' log and answer queues are emptied, so an answer a test queued but
        // never used cannot be consumed by the next test.
        fx->dialogs->asked.clear();
        fx->dialogs->answers.clear();
        fx->dialogs->openAnswers.clear();
        fx->dialogs->saveAnswers.clear();
    }
    void cleanup()
    {
        // Both pointers belong to the tab of one test only.
        tt = nullptr;
        visual = nullptr;
    }

    void tabControlsCarryTheirCaptionsAndHints()
    {
        enterTab();
        QCOMPARE(tt->GroupBox1->title(), u"Nastavení Body(Nemá vliv na výstupní kód)"_s);
        QCOMPARE(tt->GroupBox2->title(), u"Editor Formátovaného Textu"_s);
        QCOMPARE(tt->GroupBox3->title(), u"Editor Kódu (Vloží barvu)"_s);
        QCOMPARE(tt->Button1->text(), u"Vložit do kódu (Na pozici kurzoru)"_s);
        QCOMPARE(tt->Label6->text(), u"Editor Kódu (Pouze část BODY)"_s);
        const QList<std::pair<QToolButton *, QString>> hints{
            {tt->SpeedButton30, u"Tučné písmo"_s}, {tt->SpeedButton31, u"Kurzíva"_s},
            {tt->SpeedButton32, u"Podtržení"_s}, {tt->SpeedButton37, u"Zarovnat vlevo"_s},
            {tt->SpeedButton38, u"Zarovnat na střed"_s}, {tt->SpeedButton39, u"Zarovnat vpravo"_s},
            {tt->SpeedButton28, u"Vložit obrázek..."_s}, {tt->SpeedButton46, u"Vložit Tabulku"_s},
            {tt->SpeedButton47, u"Vložit řadu"_s}, {tt->SpeedButton48, u"Vložit sloupec"_s},
            {tt->SpeedButton49, u"Vložit buňku"_s}, {tt->SpeedButton50, u"Smazat řadu"_s},
            {tt->SpeedButton51, u"Smazat sloupec"_s}, {tt->SpeedButton52, u"Smazat buňku"_s},
            {tt->SpeedButton53, u"Rozdělit buňku"_s}, {tt->SpeedButton54, u"Sloučit buňky"_s},
            {tt->SpeedButton40, u"Vložit barvu z palety"_s}, {tt->SpeedButton41, u"Vložit vlastní barvu"_s},
            {tt->SpeedButton44, u"Vložit barvu z palety"_s}, {tt->SpeedButton45, u"Vložit vlastní barvu"_s},
        };
        for (const auto &[button, hint] : hints)
            QCOMPARE(button->toolTip(), hint);
        // Counts of the colour buttons and list entries the tab builds: 17 code-colour buttons, 7
        // sizes in ComboBox6, 16 colours in ComboBox1.
        QCOMPARE(tt->CodeColourButtons.size(), 17);
        QCOMPARE(tt->ComboBox6->count(), 7);
        QCOMPARE(tt->ComboBox1->count(), 16);
        // Entering the tab: the first paragraph and the BODY settings' start.
        QCOMPARE(tt->HTMLEditor2->Text(), u"<P>&nbsp;</P>"_s);
        QCOMPARE(tt->ComboBox1->currentText(), u"White"_s);
        QCOMPARE(tt->ComboBox3->currentText(), u"Blue"_s);
        QCOMPARE(tt->ComboBox2->currentText(), u"Black"_s);
        QCOMPARE(tt->Edit1->text(), u"Není"_s);
        // The page loads in the background after the tab is entered; its BODY tag carries the
        // start values of ComboBox1 (bgcolor) and ComboBox3 (link) checked above.
        QVERIFY(QTest::qWaitFor([&] { return visual->Ready(); }, PageWait));
        QVERIFY(visual->DocumentHTML().contains(u"<BODY bgcolor=White link=Blue>"_s));
    }

    // The strip of controls over the two editors is whole in sight in the
    // workspace of a 1280 pixels wide screen (963 pixels with its frame
    // under openbox): no button cut off at the right.
    void controlsFitTheWorkspaceOfASmallScreen()
    {
        // minimumSizeHint of the scrolled widget is the width the strip needs before anything has
        // to scroll or be cut.
        enterTab();
        auto *strip = tt->findChild<QScrollArea *>(u"TranslatorControls"_s);
        QVERIFY(strip);
        const int needed = strip->widget()->minimumSizeHint().width();
        // 940 leaves some of the 963 pixels for the scroll area's own frame and margins.
        QVERIFY2(needed <= 940, qPrintable(u"the controls need %1 pixels"_s.arg(needed)));
    }

    // The button column is the number in the tool button's name: 30 bold, 31 italic, 32 underline.
    // For example, row "I" has em false, so italic is written as I; row "EM" has em true, so as
    // EM.
    void boldThroughTheButtonThenPulled_data()
    {
        QTest::addColumn<bool>("strong");
        QTest::addColumn<bool>("em");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("code");
        QTest::newRow("STRONG") << true << true << true << 30 << u"<P>Dobrý <STRONG>den</STRONG></P>"_s;
        QTest::newRow("B") << false << true << true << 30 << u"<P>Dobrý <B>den</B></P>"_s;
        QTest::newRow("b in lower case") << false << true << false << 30 << u"<p>Dobrý <b>den</b></p>"_s;
        QTest::newRow("EM") << true << true << true << 31 << u"<P>Dobrý <EM>den</EM></P>"_s;
        QTest::newRow("I") << true << false << true << 31 << u"<P>Dobrý <I>den</I></P>"_s;
        QTest::newRow("U") << false << false << true << 32 << u"<P>Dobrý <U>den</U></P>"_s;
    }

    void boldThroughTheButtonThenPulled()
    {
        QFETCH(bool, strong);
        QFETCH(bool, em);
        QFETCH(bool, upper);
        QFETCH(int, button);
        QFETCH(QString, code);
        enterTab();
        markupStyle(strong, em, upper);
        QVERIFY(load(u"<P>Dobrý den</P>"_s));
        QVERIFY(select(u"den"_s));
        // The button number selects both the tool button and the command whose state the page
        // reports for it.
        QToolButton *b = button == 30 ? tt->SpeedButton30 : button == 31 ? tt->SpeedButton31 : tt->SpeedButton32;
        const int command = button == 30 ? DECMD::BOLD : button == 31 ? DECMD::ITALIC : DECMD::UNDERLINE;
        // Before the click the command is only ENABLED and the button unchecked, so the later
        // LATCHED and the check can only come from the click.
        QCOMPARE(visual->QueryStatus(command), int(DECMDF::ENABLED));
        QVERIFY(!b->isChecked());
        b->click();
        // The button's checked state follows the page's report, so it is checked only after
        // LATCHED has come back.
        QVERIFY(QTest::qWaitFor([&] { return visual->QueryStatus(command) == DECMDF::LATCHED; }, StateWait));
        QVERIFY(b->isChecked());
        QCOMPARE(pulled(), code);

        // A second click while the format is on changes nothing.
        QVERIFY(load(code));
        // The code is loaded again, so the format now comes from the markup and not from a command
        // run on this page.
        QVERIFY(select(u"den"_s));
        QVERIFY(QTest::qWaitFor([&] { return visual->QueryStatus(command) == DECMDF::LATCHED; }, StateWait));
        b->click();
        // nextPush makes the page report after the click, so a command the click might have run
        // (one that would turn the format off) shows in the status checked next.
        QVERIFY(nextPush());
        QCOMPARE(visual->QueryStatus(command), int(DECMDF::LATCHED));
        QCOMPARE(pulled(), code);
    }

    // What the engine really writes for each format, through the pull.
    void engineOutputPulled_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("command");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("pulled");
        QTest::newRow("font name") << u"<P>ab cd</P>"_s << u"cd"_s << int(DECMD::SETFONTNAME)
                                   << QVariant(u"Arial"_s) << u"<P>ab <FONT FACE=\"Arial\">cd</FONT></P>"_s;
        QTest::newRow("font size") << u"<P>ab cd</P>"_s << u"cd"_s << int(DECMD::SETFONTSIZE) << QVariant(5)
                                   << u"<P>ab <FONT SIZE=\"5\">cd</FONT></P>"_s;
        QTest::newRow("colour by name") << u"<P>ab cd</P>"_s << u"cd"_s << int(DECMD::SETFORECOLOR)
                                        << QVariant(u"Red"_s) << u"<P>ab <FONT COLOR=\"#ff0000\">cd</FONT></P>"_s;
        QTest::newRow("colour as hex") << u"<P>ab cd</P>"_s << u"cd"_s << int(DECMD::SETFORECOLOR)
                                       << QVariant(u"#00FF00"_s) << u"<P>ab <FONT COLOR=\"#00ff00\">cd</FONT></P>"_s;
        QTest::newRow("centre") << u"<P>ab cd</P>"_s << u"cd"_s << int(DECMD::JUSTIFYCENTER) << QVariant()
                                << u"<P ALIGN=\"center\">ab cd</P>"_s;
        QTest::newRow("right") << u"<P>ab cd</P>"_s << u"cd"_s << int(DECMD::JUSTIFYRIGHT) << QVariant()
                               << u"<P ALIGN=\"right\">ab cd</P>"_s;
        QTest::newRow("list kept") << u"<UL><LI>ab</LI><LI>cd</LI></UL>"_s << u"cd"_s << int(DECMD::BOLD)
                                   << QVariant() << u"<UL>\r\n<LI>ab</LI>\r\n<LI><B>cd</B></LI>\r\n</UL>"_s;
        QTest::newRow("table cell") << u"<TABLE border=1><TR><TD>ab</TD><TD>cd</TD></TR></TABLE>"_s << u"cd"_s
                                    << int(DECMD::ITALIC) << QVariant()
                                    << u"<TABLE BORDER=\"1\">\r\n<TBODY>\r\n<TR>\r\n<TD>ab</TD>\r\n<TD><I>cd</I></TD>\r\n</TR>\r\n"
                                          "</TBODY>\r\n</TABLE>"_s;
        QTest::newRow("picture kept") << u"<P>ab <IMG src=\"pic.gif\" alt=\"a b\"> cd</P>"_s << u"ab"_s
                                      << int(DECMD::UNDERLINE) << QVariant()
                                      << u"<P><U>ab</U> <IMG SRC=\"pic.gif\" ALT=\"a b\"> cd</P>"_s;
    }

    void engineOutputPulled()
    {
        QFETCH(QString, code);
        QFETCH(QString, selection);
        QFETCH(int, command);
        QFETCH(QVariant, argument);
        QFETCH(QString, pulled);
        enterTab();
        // Upper-case tags with B and I; the expected code shows how the engine writes each
        // command, for example a colour name becomes a lower-case hex value such as #ff0000 and a
        // table gains TBODY.
        markupStyle(false, false, true);
        QVERIFY(load(code));
        QVERIFY(select(selection));
        // A snapshot of the page before the command; run waits until the page differs from it.
        const QString before = visual->DocumentHTML();
        QVERIFY(run(command, argument, [&] { return visual->DocumentHTML() != before; }));
        QCOMPARE(this->pulled(), pulled);
    }

    // Code pushed and pulled again comes back as it was, line breaks
    // included: the page's own white space between blocks is not added.
    void roundTripKeepsTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("paragraphs") << u"<P>a</P>\r\n<P ALIGN=\"center\">b <B>c</B></P>"_s;
        QTest::newRow("table") << u"<TABLE BORDER=\"1\">\r\n<TBODY>\r\n<TR>\r\n<TD>a</TD>\r\n<TD>&nbsp;</TD>\r\n"
                                  "</TR>\r\n</TBODY>\r\n</TABLE>"_s;
        QTest::newRow("list and heading") << u"<H1>T</H1>\r\n<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>"_s;
        QTest::newRow("line break in a paragraph") << u"<P>a<BR>b\r\nc</P>"_s;
        QTest::newRow("link and picture") << u"<P><A HREF=\"a.php?x=1&amp;y=2\">a</A> <IMG SRC=\"p.gif\"></P>"_s;
    }

    // The second load adds a trailing CRLF, and the pull must still give the code without it, so a
    // line break at the end is not kept.
    void roundTripKeepsTheCode()
    {
        QFETCH(QString, code);
        enterTab();
        markupStyle(false, false, true);
        QVERIFY(load(code));
        QCOMPARE(pulled(), code);
        QVERIFY(load(code + u"\r\n"_s));
        QCOMPARE(pulled(), code);
    }

    void pictureCommandAsksForTheFile()
    {
        enterTab();
        markupStyle(false, false, true);
        QVERIFY(load(u"<P>ab</P>"_s));
        QVERIFY(select(u"ab"_s));
        // The picture is a real file in the fixture's folder; its content only needs to exist.
        const QString picture = fx->writeDoc(u"p.gif"_s, "GIF89a");
        // The queued answer is what the scripted file dialog returns when SpeedButton28 asks for a
        // file.
        fx->dialogs->openAnswers << QStringList{picture};
        const QString before = visual->DocumentHTML();
        tt->SpeedButton28->click();
        QVERIFY(QTest::qWaitFor([&] { return visual->DocumentHTML() != before; }, StateWait));
        QVERIFY2(pulled().contains(u"<IMG SRC=\"file://"_s + picture + u'"'), qPrintable(tt->HTMLEditor2->Text()));
    }

    void displayFollowsTheSelection()
    {
        enterTab();
        QVERIFY(load(u"<P>ab <FONT size=5 color=#ff0000 face=Arial>cd</FONT></P><P align=center>ef</P>"_s));
        QVERIFY(select(u"cd"_s));
        // The size box changing to 5 is the sign that the display update for "cd" has arrived; the
        // colour, the font and the buttons are then read at once. The colour #ff0000 shows by its
        // name, Red.
        QVERIFY(QTest::qWaitFor([&] { return tt->ComboBox6->currentText() == u"5"_s; }, StateWait));
        QCOMPARE(tt->ComboBox2->currentText(), u"Red"_s);
        QCOMPARE(tt->ComboBox5->currentText(), u"Arial"_s);
        QVERIFY(!tt->SpeedButton30->isChecked());
        QVERIFY(!tt->SpeedButton38->isChecked());
        // The display update shows the colour; it does not apply it.
        QCOMPARE(Count(visual->DocumentHTML(), u"<FONT"_s), 1);
        // The second paragraph is centred, so SpeedButton38 is checked and SpeedButton37 is not;
        // SpeedButton47, a table command, is disabled outside a table.
        QVERIFY(select(u"ef"_s));
        QVERIFY(QTest::qWaitFor([&] { return tt->SpeedButton38->isChecked(); }, StateWait));
        QVERIFY(!tt->SpeedButton37->isChecked());
        QVERIFY(!tt->SpeedButton47->isEnabled());
    }

    // A colour typed into the text-colour box, key by key, with the page's
    // reports arriving between the keys as they do for a person typing.
    void typedColourStaysAndApplies_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reported"); // what the page then says the colour is
        QTest::addColumn<QString>("shownLater"); // in the box when the selection comes back
        // Each row traces one value: "teal" is reported by the page as #008080 and shown later as
        // Teal, while #123456 has no named colour and comes back as it was typed.
        QTest::newRow("hex in small letters") << u"#ff0000"_s << u"#FF0000"_s << u"Red"_s;
        QTest::newRow("name in small letters") << u"teal"_s << u"#008080"_s << u"Teal"_s;
        QTest::newRow("no named colour") << u"#123456"_s << u"#123456"_s << u"#123456"_s;
    }
    void typedColourStaysAndApplies()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reported);
        QFETCH(QString, shownLater);
        enterTab();
        QVERIFY(load(u"<P>ab cd</P>"_s));
        QVERIFY(select(u"cd"_s));
        // Typing starts only after the page's report for "cd" has filled the box with Black, so a
        // late report cannot overwrite what is typed.
        QVERIFY(QTest::qWaitFor([&] { return tt->ComboBox2->currentText() == u"Black"_s; }, StateWait));
        QLineEdit *box = tt->ComboBox2->lineEdit();
        // The window must be active and the box focused, so the key clicks land in its line edit
        // as a person's typing would.
        WorkspaceWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(WorkspaceWindow()));
        tt->ComboBox2->setFocus();
        QVERIFY(tt->ComboBox2->hasFocus());
        // Selecting all makes the first key replace "Black".
        box->selectAll();
        for (const QChar c : typed) {
            QTest::keyClicks(box, QString(c));
            QTest::qWait(150); // the page's report of the key, if any
            // After each key the box must hold exactly the typed prefix of the same length: for
            // "teal", "t", then "te" and so on, never text a report put in between.
            QCOMPARE(box->text(), typed.left(box->text().size()));
        }
        QCOMPARE(tt->ComboBox2->currentText(), typed);
        // The colour is read back from the page as upper-case hex, for example "#FF0000" for
        // "#ff0000".
        QVERIFY(QTest::qWaitFor([&] { return visual->ExecCommand(DECMD::GETFORECOLOR).toString() == reported; },
                                StateWait));
        QCOMPARE(Count(visual->DocumentHTML(), u"<FONT"_s), 1); // applied once, not per key
        QCOMPARE(tt->ComboBox2->currentText(), typed);

        // Moving the selection fills the box from the page again.
        tt->HTMLEditor2->setFocus();
        // Going to "ab" and back to "cd" makes the box be filled from the page's report again,
        // which shows the colour by its name where the list has one.
        QVERIFY(select(u"ab"_s));
        QVERIFY(QTest::qWaitFor([&] { return tt->ComboBox2->currentText() == u"Black"_s; }, StateWait));
        QVERIFY(select(u"cd"_s));
        QVERIFY(QTest::qWaitFor([&] { return tt->ComboBox2->currentText() == shownLater; }, StateWait));
    }

    void pullClearsTheInspector()
    {
        enterTab();
        tt->HTMLEditor2->SetText(u"<P ALIGN=\"left\">text</P>"_s);
        // The caret at offset 3 is inside the P tag, so after the paint the inspector lists its
        // attributes and LastTag2 is set; the checks below need both to be filled first.
        tt->HTMLEditor2->SetSelStart(3);
        WaitAfterPaint();
        TTagInspector *inspector = WorkPanel()->Inspector;
        QVERIFY(inspector->RowCount() > 0);
        QVERIFY(!LastTag2.isEmpty());
        QVERIFY(load(tt->HTMLEditor2->Text()));
        // The pull is clicked here directly, without pulled(), so the code editor's text is
        // checked on its own.
        tt->SpeedButton34->click();
        QCOMPARE(tt->HTMLEditor2->Text(), u"<P ALIGN=\"left\">text</P>"_s);
        QCOMPARE(inspector->RowCount(), 0);
        QVERIFY(InspectedAttributeNames.isEmpty());
        QVERIFY(LastTag2.isEmpty());
    }

    void tableInsertedThroughThePicker()
    {
        enterTab();
        markupStyle(false, false, true);
        QVERIFY(load(u"<P>ab</P>"_s));
        QVERIFY(select(u"ab"_s));
        tt->SpeedButton46->click();
        QVERIFY(TablePicker()->isVisible());
        // TableTarget "DHTML" makes the picker's table go to the visual editor.
        QCOMPARE(TablePicker()->TableTarget, u"DHTML"_s);
        // Point (45, 50) in the picker maps to 3 columns and 2 rows, as Panel1 then shows ("3x2").
        TablePicker()->PickAt(45, 50); // 3 columns, 2 rows
        QCOMPARE(TablePicker()->Panel1->text(), u"3x2"_s);
        const QString before = visual->DocumentHTML();
        TablePicker()->FormClick();
        QVERIFY(!TablePicker()->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return visual->DocumentHTML() != before; }, StateWait));
        // The pulled table has no line breaks, so its whole structure is matched as one string.
        const QString code = flatPulled();
        QVERIFY2(code.contains(u"<TABLE BORDER=\"1\" CELLPADDING=\"1\" CELLSPACING=\"1\"><TBODY>"
                               "<TR><TD></TD><TD></TD><TD></TD></TR><TR><TD></TD><TD></TD><TD></TD></TR>"
                               "</TBODY></TABLE>"_s),
                 qPrintable(code));
        // The picker does nothing while the editor reports the command
        // unavailable: here, before the new page has reported at all.
        tt->HTMLEditor2->SetText(u"<P>ef</P>"_s);
        // The click pushes a new page without waiting, so INSERTTABLE is not yet ENABLED when the
        // picker is used.
        tt->SpeedButton33->click();
        QVERIFY(visual->QueryStatus(DECMD::INSERTTABLE) != DECMDF::ENABLED);
        tt->SpeedButton46->click();
        TablePicker()->PickAt(45, 50);
        TablePicker()->FormClick();
        // Ready and then nextPush make sure a table the picker might have inserted would already
        // be in the page checked next.
        QVERIFY(QTest::qWaitFor([&] { return visual->Ready(); }, PageWait));
        QVERIFY(nextPush());
        QVERIFY(!visual->DocumentHTML().contains(u"TABLE"_s));
    }

    void rowColumnAndCellCommands()
    {
        enterTab();
        markupStyle(false, false, true);
        QVERIFY(load(u"<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>"_s));
        QVERIFY(selectCell(0));
        // SpeedButton47 turning enabled shows that the page's report for the cell has reached the
        // buttons; the other table buttons are then checked at once.
        QVERIFY(QTest::qWaitFor([&] { return tt->SpeedButton47->isEnabled(); }, StateWait));
        for (QToolButton *b : {tt->SpeedButton48, tt->SpeedButton49, tt->SpeedButton50, tt->SpeedButton51,
                               tt->SpeedButton52, tt->SpeedButton53, tt->SpeedButton54})
            QVERIFY(b->isEnabled());
        // A snapshot of the page before the click; the wait ends when the command has changed the
        // page.
        const auto clickAndWait = [&](QToolButton *b) {
            const QString before = visual->DocumentHTML();
            b->click();
            return QTest::qWaitFor([&] { return visual->DocumentHTML() != before; }, StateWait);
        };
        QVERIFY(clickAndWait(tt->SpeedButton47)); // row above
        // The engine's own HTML, not the pulled code, counts the rows: 2 plus the inserted one
        // makes 3.
        QCOMPARE(Count(visual->DocumentHTML(), u"<TR>"_s), 3);
        QVERIFY(flatPulled().startsWith(u"<TABLE><TBODY><TR><TD></TD><TD></TD></TR><TR><TD>a</TD>"_s));
        // Each command starts from a fresh 2x2 table, because the one before changed the table.
        QVERIFY(load(u"<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>"_s));
        QVERIFY(selectCell(1));
        QVERIFY(clickAndWait(tt->SpeedButton48)); // column left of "b"
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD>a</TD><TD></TD><TD>b</TD></TR>"
                           "<TR><TD>c</TD><TD></TD><TD>d</TD></TR></TBODY></TABLE>"_s);
        QVERIFY(load(u"<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>"_s));
        QVERIFY(selectCell(0));
        QVERIFY(clickAndWait(tt->SpeedButton54)); // merge a with b
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD COLSPAN=\"2\">ab</TD></TR>"
                           "<TR><TD>c</TD><TD>d</TD></TR></TBODY></TABLE>"_s);
        // Loading the pulled code continues from the merged cell, so the split acts on the
        // COLSPAN="2" cell.
        QVERIFY(load(tt->HTMLEditor2->Text()));
        QVERIFY(selectCell(0));
        QVERIFY(clickAndWait(tt->SpeedButton53)); // split it again
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD>ab</TD><TD></TD></TR>"
                           "<TR><TD>c</TD><TD>d</TD></TR></TBODY></TABLE>"_s);
        QVERIFY(load(u"<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>"_s));
        QVERIFY(selectCell(3));
        QVERIFY(clickAndWait(tt->SpeedButton50)); // delete row of "d"
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>"_s);
        QVERIFY(load(u"<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>"_s));
        QVERIFY(selectCell(0));
        QVERIFY(clickAndWait(tt->SpeedButton51)); // delete column of "a"
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD>b</TD></TR><TR><TD>d</TD></TR></TBODY></TABLE>"_s);
        QVERIFY(load(u"<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>"_s));
        QVERIFY(selectCell(1));
        QVERIFY(clickAndWait(tt->SpeedButton49)); // cell before "b"
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD>a</TD><TD></TD><TD>b</TD></TR></TBODY></TABLE>"_s);
        // The pulled code with the inserted empty cell is loaded again, so cell 0 is still "a".
        QVERIFY(load(tt->HTMLEditor2->Text()));
        QVERIFY(selectCell(0));
        QVERIFY(clickAndWait(tt->SpeedButton52)); // delete cell "a"
        QCOMPARE(flatPulled(), u"<TABLE><TBODY><TR><TD></TD><TD>b</TD></TR></TBODY></TABLE>"_s);
    }

    void undoTakesBackTheLastCommand()
    {
        enterTab();
        markupStyle(true, true, true);
        QVERIFY(load(u"<P>ab cd</P>"_s));
        // A page just loaded has nothing to undo.
        QCOMPARE(visual->QueryStatus(DECMD::UNDO), int(DECMDF::DISABLED));
        QVERIFY(select(u"cd"_s));
        QVERIFY(run(DECMD::BOLD, {}, [&] { return visual->QueryStatus(DECMD::BOLD) == DECMDF::LATCHED; }));
        // The bold command is the one step the undo below has to take back.
        QCOMPARE(visual->QueryStatus(DECMD::UNDO), int(DECMDF::ENABLED));
        // "Zpět" on this tab with the visual editor focused.
        WorkspaceWindow()->activateWindow();
        // Focus must be on the visual editor, so that Zpt1Click acts on the page and not on the
        // code editor.
        visual->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return visual->HasFocus(); }, StateWait));
        WorkspaceWindow()->Zpt1Click();
        QVERIFY(QTest::qWaitFor([&] { return !visual->DocumentHTML().contains(u"STRONG"_s); }, StateWait));
        // The pull after the undo gives the code as loaded, without STRONG.
        QCOMPARE(pulled(), u"<P>ab cd</P>"_s);
    }

    // The main window's clipboard commands reach the focused visual editor.
    void clipboardCommandsReachTheVisualEditor()
    {
        enterTab();
        QVERIFY(load(u"<P>ab cd</P>"_s));
        WorkspaceWindow()->activateWindow();
        visual->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return visual->HasFocus(); }, StateWait));
        // Triggering VyberVe1 is followed by waiting for DELETE to be ENABLED, the sign that the
        // page now has a selection.
        MainStripWindow()->VyberVe1->trigger();
        QVERIFY(QTest::qWaitFor([&] { return visual->QueryStatus(DECMD::DELETE) == DECMDF::ENABLED; }, StateWait));
        const QString before = visual->DocumentHTML();
        // Triggering Sma1 must change the page; the text check below shows the whole selection
        // went.
        MainStripWindow()->Sma1->trigger();
        QVERIFY(QTest::qWaitFor([&] { return visual->DocumentHTML() != before; }, StateWait));
        QVERIFY(!visual->DocumentHTML().contains(u"ab cd"_s));
        // The code editor is left alone.
        QCOMPARE(tt->HTMLEditor2->Text(), u"<P>ab cd</P>"_s);
    }

    void bodySettingsNeverReachTheCode()
    {
        enterTab();
        markupStyle(true, true, true);
        QVERIFY(load(u"<P>ab</P>"_s));
        // Setting the text of ComboBox1 changes the page's bgcolor at once, without a new push.
        tt->ComboBox1->setCurrentText(u"Red"_s);
        QVERIFY(QTest::qWaitFor([&] { return visual->DocumentHTML().contains(u"bgcolor=Red"_s); }, StateWait));
        // PaletteTarget "Odkaz" routes the palette's colour to ComboBox3, which the page uses as
        // its link colour.
        PaletteWindow()->PaletteTarget = u"Odkaz"_s;
        PaletteWindow()->SendColour(u"#00FF00"_s);
        QCOMPARE(tt->ComboBox3->currentText(), u"#00FF00"_s);
        QVERIFY(QTest::qWaitFor([&] { return visual->DocumentHTML().contains(u"link=#00FF00"_s); }, StateWait));
        const QString picture = fx->writeDoc(u"back.png"_s, "png");
        // A picture that exists makes the page load again with a background attribute, so the wait
        // needs Ready and PageWait.
        tt->Edit1->setText(picture);
        QVERIFY(QTest::qWaitFor([&] { return visual->Ready() && visual->DocumentHTML().contains(u"background="_s); },
                                PageWait));
        QCOMPARE(pulled(), u"<P>ab</P>"_s);
        // A picture that does not exist changes nothing.
        const QString html = visual->DocumentHTML();
        // The comparison follows directly, because the missing file makes no change and there is
        // nothing to wait for.
        tt->Edit1->setText(fx->docDir() + u"/missing.png"_s);
        QCOMPARE(visual->DocumentHTML(), html);
        // The pushed document takes the colours of the lists.
        QVERIFY(load(u"<P>cd</P>"_s));
        QVERIFY(visual->DocumentHTML().contains(u"<BODY bgcolor=Red link=#00FF00>"_s));
        // Button1 inserts the code editor's text into the main document, which must not carry the
        // BODY colours.
        tt->Button1->click();
        QVERIFY(!WorkspaceWindow()->HTMLEditor1->Text().contains(u"Red"_s, Qt::CaseInsensitive));
    }

    void colourHandOffFillsTheLists()
    {
        enterTab();
        QVERIFY(load(u"<P>ab cd</P>"_s));
        QVERIFY(select(u"cd"_s));
        // PaletteTarget "Pismo" routes the colour to ComboBox2 and applies it to the selection,
        // which the engine writes as a lower-case hex value (#ff0000).
        PaletteWindow()->PaletteTarget = u"Pismo"_s;
        PaletteWindow()->SendColour(u"Red"_s);
        QCOMPARE(tt->ComboBox2->currentText(), u"Red"_s);
        QVERIFY(QTest::qWaitFor([&] { return visual->DocumentHTML().contains(u"<FONT color=#ff0000>cd</FONT>"_s); },
                                StateWait));
        // PaletteTarget "Pozadi" routes the colour to ComboBox1.
        PaletteWindow()->PaletteTarget = u"Pozadi"_s;
        PaletteWindow()->SendColour(u"Navy"_s);
        QCOMPARE(tt->ComboBox1->currentText(), u"Navy"_s);
        // The custom colour buttons: cancelled, the list keeps its text.
        tt->SpeedButton41->click();
        // No colour answer is queued, so the scripted dialog asked for "color" cancels.
        QCOMPARE(fx->dialogs->asked.last(), u"color"_s);
        QCOMPARE(tt->ComboBox1->currentText(), u"Navy"_s);
    }

    void insertIntoTheDocumentAtTheCaret()
    {
        enterTab("abc XYZ def\r\n");
        WorkspaceWindow()->PageControl1->setCurrentIndex(0);
        THTMLEdit *main = WorkspaceWindow()->HTMLEditor1;
        // Offset 4 with length 3 selects "XYZ" in "abc XYZ def".
        main->SetSelStart(4);
        main->SetSelLength(3);
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        // Entering the tab again copies the main editor's selection into the code editor.
        WorkspaceWindow()->PageControl1Change(2);
        // The selection came over into the code editor.
        QCOMPARE(tt->HTMLEditor2->Text(), u"XYZ"_s);
        tt->HTMLEditor2->SetText(u"<P>a</P>\r\n<P>b</P>"_s);
        tt->Button1->click();
        // The code replaces the selection in the main editor, the code editor is emptied, the
        // first page is shown again and the document counts as changed.
        QCOMPARE(main->Text(), u"abc <P>a</P>\r\n<P>b</P> def"_s);
        QCOMPARE(tt->HTMLEditor2->Text(), QString());
        QCOMPARE(WorkspaceWindow()->PageControl1->currentIndex(), 0);
        QVERIFY(Docs.Active().Modified);
    }

    void codeEditorCaretShowsInTheStatusBar()
    {
        enterTab();
        tt->HTMLEditor2->SetText(u"<P>a</P>\r\n<P>bc</P>"_s);
        // Offset 12 in "<P>a</P>\r\n<P>bc</P>": the first line is 8 characters plus 2 for CRLF, so
        // the second line starts at 10 and offset 12 is column 2 counted from 0. The status bar
        // shows line and column counted from 1, "2: 3".
        tt->HTMLEditor2->SetSelStart(12);
        QVERIFY(QTest::qWaitFor([&] { return WorkspaceWindow()->PanelText(0) == u"2: 3"_s; }, StateWait));
    }
};

QTEST_MAIN(TestHtmlTranslator)
#include "tst_html_translator.moc"
