// Emmet in the real source editor: Tab and Ctrl+E before an abbreviation in
// each markup style, style abbreviations in STYLE blocks and style
// attributes, the fields Tab walks, one step back, Tab that stays a Tab,
// and "Zabalit do zkratky" through its prompt and the main menu.
#include "app/application.h"
#include "app/f_main.h"
#include "buffer/line_joins.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/markup_tools.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAbbreviationEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // The workspace window's source editor; every test types and reads through it.
    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }

    // Opens name holding text (CR LF lines; "|" marks the caret).
    void Open(const QString &name, QString text)
    {
        // The caret mark is removed before the file is written, so its index is also the caret's
        // offset in the written text; without a mark the caret starts at 0.
        const qsizetype caret = text.indexOf(u'|');
        if (caret >= 0)
            text.remove(caret, 1);
        OpenDocument(fx->writeDoc(name, text.toUtf8()));
        WorkspaceWindow()->activateWindow();
        ed()->setFocus();
        ed()->SetSelStart(caret >= 0 ? int(caret) : 0);
        // Events are processed so the focus and caret take effect before the first key arrives.
        QCoreApplication::processEvents();
    }

    // Sets the upper-case, XHTML end-of-tag and tab-size options in the settings dialog, from
    // which the expansion reads them; the tab size is passed as the text the field holds.
    void Style(bool upper, bool xhtml, const QString &tabSize)
    {
        SettingsDialog()->Useuppercase->setChecked(upper);
        SettingsDialog()->usedivonendoftag->setChecked(xhtml);
        SettingsDialog()->tabulsize->setText(tabSize);
    }

private slots:
    // Each test starts with upper case, HTML-style empty tags and a tab size of 2 unless it calls
    // Style again.
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        Style(true, false, u"2"_s);
    }
    void cleanup()
    {
        // The static prompt hook is reset so that a lambda capturing a finished test's locals is
        // never called later.
        TMarkupTools::AskAbbreviation = nullptr;
        fx.reset();
    }

    // The abbreviation before the caret is expanded: children are indented by the tab size in
    // spaces, names take the chosen case, and the caret lands in the first empty place.
    void tabExpands_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<QString>("expected"); // "|" where the caret ends
        QTest::newRow("list, upper case") << u"ul>li*2|"_s << true << false
                                          << u"<UL>\r\n  <LI>|</LI>\r\n  <LI></LI>\r\n</UL>"_s;
        QTest::newRow("list, lower case") << u"ul>li*2|"_s << false << false
                                          << u"<ul>\r\n  <li>|</li>\r\n  <li></li>\r\n</ul>"_s;
        // XHTML closes empty elements with " />"; img gets empty src and alt, and the caret goes
        // into src.
        QTest::newRow("empty element, XHTML") << u"<p>img|</p>"_s << false << true
                                              << u"<p><img src=\"|\" alt=\"\" /></p>"_s;
        QTest::newRow("empty element, XHTML upper") << u"br|"_s << true << true << u"<BR />|"_s;
        QTest::newRow("empty element, HTML") << u"br|"_s << true << false << u"<BR>|"_s;
        // Children are indented from the line's own indentation: two spaces plus the tab size of 2
        // puts four before <li>.
        QTest::newRow("indented line keeps its indentation")
            << u"<div>\r\n  ul>li|\r\n</div>"_s << false << false
            << u"<div>\r\n  <ul>\r\n    <li>|</li>\r\n  </ul>\r\n</div>"_s;
        QTest::newRow("id, class, text") << u"p#a.b{Ahoj}|"_s << false << false
                                         << u"<p id=\"a\" class=\"b\">Ahoj</p>|"_s;
        // In a .php file, the text after ?> is markup, so span.x expands there.
        QTest::newRow("PHP page text") << u"<?php $x = 1; ?>\r\nspan.x|"_s << false << false
                                       << u"<?php $x = 1; ?>\r\n<span class=\"x\">|</span>"_s;
    }

    void tabExpands()
    {
        QFETCH(QString, document);
        QFETCH(bool, upper);
        QFETCH(bool, xhtml);
        QFETCH(QString, expected);
        Style(upper, xhtml, u"2"_s);
        // The file name picks the kind of document: a.php when the text holds PHP, a.htm
        // otherwise.
        Open(document.contains(u"<?php") ? u"a.php"_s : u"a.htm"_s, document);
        QTest::keyClick(ed(), Qt::Key_Tab);
        // The caret mark in expected gives the offset SelStart must report.
        const qsizetype caret = expected.indexOf(u'|');
        expected.remove(caret, 1);
        QCOMPARE(ed()->Text(), expected);
        QCOMPARE(ed()->SelStart(), int(caret));
    }

    void wholePageDeclaresTheDocumentsEncoding()
    {
        // With tab size 8, the meta inside head is indented by a real tab character; the charset
        // given is windows-1250 and lang is cs.
        Style(false, false, u"8"_s);
        Open(u"a.htm"_s, u"!|"_s);
        QTest::keyClick(ed(), Qt::Key_E, Qt::ControlModifier);
        const QString text = ed()->Text();
        QVERIFY(text.startsWith(u"<!DOCTYPE html>\r\n<html lang=\"cs\">\r\n<head>\r\n\t<meta charset=\"windows-1250\">"_s));
        QVERIFY(text.endsWith(u"</html>"_s));
    }

    // A very long line is shown as several blocks; an abbreviation that one
    // of their joins cuts is still read and replaced whole.
    void abbreviationAcrossTheJoinOfALongLine()
    {
        Style(false, false, u"2"_s);
        // 12000 copies of five characters make a 60000-character line, long enough for the editor
        // to split it at least once.
        const QString line = u"abcd "_s.repeated(12000);
        Open(u"min.htm"_s, u"<html>\r\n"_s + line + u"\r\n</html>"_s);
        QVERIFY(ed()->Joins().Count() > 0);
        const int join = ed()->Joins().Positions().front();
        const int offset = ed()->PositionToOffset(join);
        // offset is the join's place in the document text; column removes the 8 characters of
        // "<html>\r\n", giving its place within the long line.
        const int column = offset - 8;
        // " ul>" ends the block before the join, "li*2" starts the next one.
        QTextCursor c(ed()->document());
        // Inserting after the join first keeps join valid for the second insert in front of it;
        // those four characters then move the join to join + 4.
        c.setPosition(join + 1);
        c.insertText(u"li*2 "_s);
        c.setPosition(join);
        c.insertText(u" ul>"_s);
        QCOMPARE(ed()->Joins().Positions().front(), join + 4);
        // join + 4 + 1 is where "li*2" now starts, and + 4 puts the caret right after it.
        c.setPosition(join + 4 + 1 + 4);
        ed()->setTextCursor(c);
        QTest::keyClick(ed(), Qt::Key_Tab);
        const QString expanded = u" <ul>\r\n  <li></li>\r\n  <li></li>\r\n</ul> "_s;
        QCOMPARE(ed()->Text(), u"<html>\r\n"_s + line.left(column) + expanded + line.mid(column) + u"\r\n</html>"_s);
        // The caret ends inside the first <li>: offset, plus 1 for the leading space, plus 12 for
        // "<ul>\r\n  <li>".
        QCOMPARE(ed()->SelStart(), offset + 1 + 12);
    }

    // In a STYLE block, a style attribute or a .css file, abbreviations become declarations: m10
    // gives "margin: 10px;", p10-20 gives two values, bd1-s#f00 a border, and + joins several. The
    // caret ends after the last semicolon.
    void styleAbbreviations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        QTest::newRow("STYLE block") << u"a.htm"_s << u"<style>\r\np {\r\n  m10|\r\n}\r\n</style>"_s
                                     << u"<style>\r\np {\r\n  margin: 10px;|\r\n}\r\n</style>"_s;
        QTest::newRow("two values") << u"a.htm"_s << u"<style>p { p10-20| }</style>"_s
                                    << u"<style>p { padding: 10px 20px;| }</style>"_s;
        // This STYLE block has no end tag and the rule no closing brace, yet the caret still
        // counts as being in style.
        QTest::newRow("border") << u"a.htm"_s << u"<STYLE>\r\nh1 { bd1-s#f00|"_s
                                << u"<STYLE>\r\nh1 { border: 1px solid #f00;|"_s;
        QTest::newRow("style attribute") << u"a.htm"_s << u"<p style=\"m10+p5|\">x</p>"_s
                                         << u"<p style=\"margin: 10px; padding: 5px;|\">x</p>"_s;
        QTest::newRow("style sheet document") << u"a.css"_s << u"a {\r\n  m10|\r\n}"_s
                                              << u"a {\r\n  margin: 10px;|\r\n}"_s;
    }

    void styleAbbreviations()
    {
        QFETCH(QString, name);
        QFETCH(QString, document);
        QFETCH(QString, expected);
        Open(name, document);
        QTest::keyClick(ed(), Qt::Key_Tab);
        const qsizetype caret = expected.indexOf(u'|');
        expected.remove(caret, 1);
        QCOMPARE(ed()->Text(), expected);
        QCOMPARE(ed()->SelStart(), int(caret));
    }

    void tabFallsBack_data()
    {
        // Where Tab types what it types today: spaces for the tab size 2.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        // Rows cover places where nothing expands: a word of text, an unknown word, the line's
        // start, inside a tag, comment, script or PHP, a CSS value and a script document.
        QTest::newRow("after a word of the text") << u"a.htm"_s << u"<p>Ahoj a|</p>"_s << u"<p>Ahoj a   </p>"_s;
        QTest::newRow("after an unknown word") << u"a.htm"_s << u"hello|"_s << u"hello   "_s;
        QTest::newRow("at the line's start") << u"a.htm"_s << u"|<p>"_s << u"   <p>"_s;
        QTest::newRow("inside a tag") << u"a.htm"_s << u"<p ul|>"_s << u"<p ul   >"_s;
        QTest::newRow("inside a comment") << u"a.htm"_s << u"<!-- ul>li| -->"_s << u"<!-- ul>li    -->"_s;
        QTest::newRow("inside a script") << u"a.htm"_s << u"<script>\r\nul|\r\n</script>"_s
                                         << u"<script>\r\nul   \r\n</script>"_s;
        QTest::newRow("inside PHP") << u"a.php"_s << u"<?php\r\nul|"_s << u"<?php\r\nul   "_s;
        QTest::newRow("CSS value") << u"a.htm"_s << u"<style>p { color: re| }</style>"_s
                                   << u"<style>p { color: re    }</style>"_s;
        QTest::newRow("script document") << u"a.js"_s << u"ul|"_s << u"ul   "_s;
    }

    void tabFallsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, document);
        QFETCH(QString, expected);
        Open(name, document);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(ed()->Text(), expected);
        // Falling back has to be silent: no info box, unlike Ctrl+E.
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void tabThatMovesTheFocusStillExpands()
    {
        // "Používat tabulátor" off: Tab moves the focus, except before an abbreviation.
        ed()->SetWantTabs(false);
        Open(u"a.htm"_s, u"<p>x</p>\r\nh1|\r\n<p>y</p>"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(ed()->Text(), u"<p>x</p>\r\n<H1></H1>\r\n<p>y</p>"_s);
        QVERIFY(ed()->hasFocus());
        // Offset 2 is inside "<p>", where nothing expands, so Tab moves the focus out of the
        // editor and the text stays unchanged.
        ed()->SetSelStart(2);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(ed()->Text(), u"<p>x</p>\r\n<H1></H1>\r\n<p>y</p>"_s);
        QVERIFY(!ed()->hasFocus());
    }

    // Ctrl+E inside an attribute value, where nothing may be expanded, changes nothing and
    // explains why in one info box.
    void ctrlEExplainsWhatItCannotDo()
    {
        Open(u"a.htm"_s, u"<p class=\"x|\">"_s);
        QTest::keyClick(ed(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(ed()->Text(), u"<p class=\"x\">"_s);
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked.first().startsWith(u"info: Zde se zkratky nerozbalují"_s));
    }

    void fieldsAreVisitedByTab()
    {
        Style(false, false, u"2"_s);
        Open(u"a.htm"_s, u"a+img|"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(ed()->Text(), u"<a href=\"\"></a><img src=\"\" alt=\"\">"_s);
        // "<a href=\"" is 9 characters, so offset 9 is inside href. Each Tab then moves on to the
        // next empty field in order: the link text, src, alt.
        QCOMPARE(ed()->SelStart(), 9); // href
        QTest::keyClicks(ed(), u"x.htm"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QTest::keyClicks(ed(), u"Odkaz"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QTest::keyClicks(ed(), u"p.png"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QTest::keyClicks(ed(), u"Obr"_s);
        QCOMPARE(ed()->Text(), u"<a href=\"x.htm\">Odkaz</a><img src=\"p.png\" alt=\"Obr\">"_s);
        // With the caret in the last field, the fields are already done and InFields reports
        // false.
        QVERIFY(!WorkspaceWindow()->MarkupTools->InFields());
        // With every field visited, Tab is a Tab again (here: no abbreviation).
        QTest::keyClick(ed(), Qt::Key_Tab);
        QVERIFY(ed()->Text().contains(u"alt=\"Obr   \""_s));
    }

    // Moving the caret outside the expanded text ends field mode, and Tab there falls back to
    // inserting spaces.
    void leavingTheExpansionEndsItsFields()
    {
        Style(false, false, u"2"_s);
        Open(u"a.htm"_s, u"<p>\r\na+a|"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QVERIFY(WorkspaceWindow()->MarkupTools->InFields());
        ed()->SetSelStart(0); // before "<p>": not in the expansion
        QTest::keyClick(ed(), Qt::Key_Tab);
        QVERIFY(ed()->Text().startsWith(u"   <p>"_s));
        QVERIFY(!WorkspaceWindow()->MarkupTools->InFields());
    }

    // After typing and Tab, one undo goes back to the typed abbreviation rather than the empty
    // line, and redo restores the expansion.
    void expansionIsOneStepBack()
    {
        Open(u"a.htm"_s, u"<p>x</p>\r\n|\r\n"_s);
        QTest::keyClicks(ed(), u"ol>li*3"_s);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QVERIFY(ed()->Text().contains(u"<OL>"_s));
        // The editor's own undo takes the whole expansion back at once.
        ed()->undo();
        QCOMPARE(ed()->Text(), u"<p>x</p>\r\nol>li*3"_s);
        ed()->redo();
        QVERIFY(ed()->Text().contains(u"<OL>"_s));
        // "Zpět" goes back to the abbreviation too.
        WorkspaceWindow()->TakeSnapshot();
        WorkspaceWindow()->Zpt1Click();
        QCOMPARE(ed()->Text(), u"<p>x</p>\r\nol>li*3"_s);
    }

    void popupKeepsItsTab()
    {
        Open(u"a.htm"_s, u"a+a|"_s);
        // A raw Tab key event is handed to KeyDown with true, as when the popup is up. Before an
        // abbreviation the event is not taken, so the popup keeps its Tab and the text stays
        // unchanged.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, u"\t"_s);
        QVERIFY(!WorkspaceWindow()->MarkupTools->KeyDown(&tab, true));
        QCOMPARE(ed()->Text(), u"a+a"_s);
        // In the fields of an expansion Tab goes on even with the popup up.
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(ed()->Text(), u"<A HREF=\"\"></A><A HREF=\"\"></A>"_s);
        const int first = ed()->SelStart();
        // Once the expansion's fields are active, KeyDown takes the same Tab and moves the caret
        // to a later field.
        QVERIFY(WorkspaceWindow()->MarkupTools->KeyDown(&tab, true));
        QVERIFY(ed()->SelStart() > first);
    }

    // from and length select the text to wrap. With "*", the innermost element repeats once for
    // each selected line. Whole selected lines keep their trailing break after the wrapper, and a
    // block's indentation moves to the wrapper.
    void wrapWithAbbreviation_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("each line an item") << u"jedna\r\ndvě\r\ntři"_s << 0 << 15 << u"ul>li*"_s
                                           << u"<UL>\r\n  <LI>jedna</LI>\r\n  <LI>dvě</LI>\r\n  <LI>tři</LI>\r\n</UL>"_s;
        QTest::newRow("whole lines keep the break after them")
            << u"<p>a</p>\r\n<p>b</p>\r\n</div>"_s << 0 << 20 << u"ul>li*"_s
            << u"<UL>\r\n  <LI>\r\n    <p>a</p>\r\n  </LI>\r\n  <LI>\r\n    <p>b</p>\r\n  </LI>\r\n</UL>\r\n</div>"_s;
        QTest::newRow("a word in a line") << u"a velmi b"_s << 2 << 5 << u"b"_s << u"a <B>velmi</B> b"_s;
        QTest::newRow("indented block") << u"  x\r\n  y"_s << 2 << 6 << u"div"_s
                                        << u"  <DIV>\r\n    x\r\n    y\r\n  </DIV>"_s;
    }

    void wrapWithAbbreviation()
    {
        QFETCH(QString, document);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, abbreviation);
        QFETCH(QString, expected);
        Open(u"a.htm"_s, document);
        ed()->SetSelStart(from);
        ed()->SetSelLength(length);
        QString asked;
        // The hook stands in for the prompt: it records the text it is offered and answers with
        // the row's abbreviation.
        TMarkupTools::AskAbbreviation = [&](QWidget *, const QString &last) {
            asked = last;
            return std::optional<QString>(abbreviation);
        };
        // Through the main menu, as the user does it.
        QAction *item = MainStripWindow()->findChild<QAction *>(u"ZabalitDoZkratky1"_s);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(asked, u"ul>li*"_s); // the prompt offers the last one
        QCOMPARE(ed()->Text(), expected);
        // One undo takes the whole wrap back to the original document.
        ed()->undo();
        QCOMPARE(ed()->Text(), document);
    }

    // With no selection the prompt is not shown and an info box asks for one; with a selection, a
    // prompt that returns nothing leaves the text alone.
    void wrapNeedsASelectionAndAnAbbreviation()
    {
        Open(u"a.htm"_s, u"text|"_s);
        bool prompted = false;
        TMarkupTools::AskAbbreviation = [&](QWidget *, const QString &) {
            prompted = true;
            return std::optional<QString>(u"p"_s);
        };
        MainStripWindow()->findChild<QAction *>(u"ZabalitDoZkratky1"_s)->trigger();
        QVERIFY(!prompted);
        QCOMPARE(fx->dialogs->asked, QStringList{u"info: Nejprve vyberte text, který se má zabalit."_s});
        // A prompt left with Storno changes nothing.
        ed()->SetSelStart(0);
        ed()->SetSelLength(4);
        TMarkupTools::AskAbbreviation = [](QWidget *, const QString &) { return std::optional<QString>(); };
        MainStripWindow()->findChild<QAction *>(u"ZabalitDoZkratky1"_s)->trigger();
        QCOMPARE(ed()->Text(), u"text"_s);
    }

    void menuExpandsLikeCtrlE()
    {
        Open(u"a.htm"_s, u"em|"_s);
        // The menu item shows Ctrl+E after a tab in its text and expands like the key; upper case
        // is on from init, so em gives <EM></EM>.
        QAction *item = MainStripWindow()->findChild<QAction *>(u"RozbalitZkratku1"_s);
        QVERIFY(item);
        QCOMPARE(item->text(), u"Rozbalit zkratku\tCtrl+E"_s);
        item->trigger();
        QCOMPARE(ed()->Text(), u"<EM></EM>"_s);
    }
};

QTEST_MAIN(TestAbbreviationEditing)
#include "tst_abbreviation_editing.moc"
