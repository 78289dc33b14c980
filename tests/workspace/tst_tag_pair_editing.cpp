// Tag pairs in the real source editor: the highlighted names, "Přejít na
// párový tag" (Ctrl+M) and back, "Vybrat tag" going outwards, renaming both
// names in one step (and its undo, and the setting that turns it off),
// "</" closing the open element and the optional end tag on ">".
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "buffer/line_joins.h"
#include "editor/htmledit.h"
#include "workspace/markup_tools.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

// Each test gets a fresh fixture and opens its own page through Open. The checks read the
// workspace editor and the markup tools that pair tags around the caret.
class TestTagPairEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // The editor in the workspace window, which every key and check below goes to.
    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }

    // Opens a page holding text ("|" marks the caret).
    void Open(QString text, const QString &name = u"a.htm"_s)
    {
        // The marker is removed before writing, so the caret offset is the marker's index. For
        // example, "<b>x</b> <i>|y</i>" opens with the caret at 12. Without a marker the caret
        // goes to 0.
        const qsizetype caret = text.indexOf(u'|');
        if (caret >= 0)
            text.remove(caret, 1);
        OpenDocument(fx->writeDoc(name, text.toUtf8()));
        WorkspaceWindow()->activateWindow();
        ed()->setFocus();
        // Focus must be on the editor so that the QTest key clicks reach it.
        ed()->SetSelStart(caret >= 0 ? int(caret) : 0);
        // Recomputes the pairing for the new caret right away, so the first check after Open sees
        // it.
        WorkspaceWindow()->MarkupTools->UpdateNow();
    }

    // The highlighted texts, as the user sees them marked.
    QStringList Highlighted() const
    {
        // Recomputes before reading, because the caret may have moved since the last update.
        WorkspaceWindow()->MarkupTools->UpdateNow();
        QStringList names;
        const QString raw = ed()->document()->toRawText();
        // HighlightedNames gives start and length pairs into the raw text, and each pair is cut
        // out of the raw text as it stands.
        for (const auto &[start, length] : WorkspaceWindow()->MarkupTools->HighlightedNames())
            names << raw.mid(start, length);
        return names;
    }

    // Lets the rename of the partner, which follows the change, happen.
    static void Settle()
    {
        // Lets two rounds of pending events run, so work queued in response to a key press has run
        // before the text is compared.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    void highlight_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("names");
        // The caret is in the end tag's name. The inner P pair is skipped, and both DIV names are
        // highlighted.
        QTest::newRow("in a start tag") << u"<DIV><P>x</P></D|IV>"_s << QStringList{u"DIV"_s, u"DIV"_s};
        QTest::newRow("in content, the element around") << u"<ul><li>a|</li></ul>"_s << QStringList{u"li"_s, u"li"_s};
        // The two unclosed p elements between the caret and </div> do not stop the div pair from
        // being found.
        QTest::newRow("across lines, unclosed p passed over")
            << u"<div>\r\n<p>one\r\n<p>tw|o\r\n</div>"_s << QStringList{u"div"_s, u"div"_s};
        // The "</td>" inside the comment and the one in the PHP string do not count as end tags.
        QTest::newRow("comment and PHP skipped")
            << u"<td><!-- </td> --><?php if ($a > 1) echo '</td>'; ?>|</td>"_s << QStringList{u"td"_s, u"td"_s};
        // An unclosed p gives nothing to highlight.
        QTest::newRow("nothing to pair") << u"<p>open |text"_s << QStringList{};
    }

    void highlight()
    {
        QFETCH(QString, document);
        QFETCH(QStringList, names);
        Open(document);
        QCOMPARE(Highlighted(), names);
        // The editor shows them as extra selections.
        int shown = 0;
        // Counts the extra selections that actually cover text, which must equal the number of
        // highlighted names.
        for (const QTextEdit::ExtraSelection &s : ed()->extraSelections())
            shown += s.cursor.hasSelection() ? 1 : 0;
        QCOMPARE(shown, names.size());
    }

    void highlightFollowsTheCaret()
    {
        Open(u"<b>x</b> <i>|y</i>"_s);
        QCOMPARE(Highlighted(), (QStringList{u"i"_s, u"i"_s}));
        // Offset 2 lies in "<b>", just after its name, so the b pair is highlighted.
        ed()->SetSelStart(2);
        QCOMPARE(Highlighted(), (QStringList{u"b"_s, u"b"_s}));
        // "<b>x</b>" is 8 characters long, so offset 8 is right after the closing ">", before the
        // space.
        ed()->SetSelStart(8);
        QCOMPARE(Highlighted(), (QStringList{u"b"_s, u"b"_s})); // just after "</b>"
    }

    void jumpBetweenTags()
    {
        Open(u"<table>\r\n  <tr><td>xy</td></tr>\r\n</ta|ble>"_s);
        // From inside "</table>", Ctrl+M goes to the start tag at 0. The next press returns to
        // where "</table>" starts.
        QTest::keyClick(ed(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(ed()->SelStart(), 0);
        QTest::keyClick(ed(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(ed()->SelStart(), int(ed()->Text().indexOf(u"</table>")));
        // From content, to the start tag around it.
        ed()->SetSelStart(int(ed()->Text().indexOf(u"y</td>")));
        // The menu item is found by its object name on the main strip window.
        QAction *item = MainStripWindow()->findChild<QAction *>(u"PrejitNaParovyTag1"_s);
        QVERIFY(item);
        // Triggering it from content lands on the start of the enclosing "<td>", and no question
        // is shown.
        item->trigger();
        QCOMPARE(ed()->SelStart(), int(ed()->Text().indexOf(u"<td>")));
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void jumpWithoutPairSaysSo()
    {
        Open(u"plain |text"_s);
        // With no tag at the caret, Ctrl+M only shows the notice and leaves the text unchanged.
        QTest::keyClick(ed(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(fx->dialogs->asked, QStringList{u"info: U kurzoru není žádný párový tag."_s});
        QCOMPARE(ed()->Text(), u"plain text"_s);
    }

    void selectTagGoesOutwards()
    {
        Open(u"<body>\r\n<ul><li>je|dna</li></ul>\r\n</body>"_s);
        QAction *item = MainStripWindow()->findChild<QAction *>(u"VybratTag1"_s);
        QVERIFY(item);
        // Each trigger selects the next enclosing element: first li, then ul, then body, which
        // spans the whole text.
        item->trigger();
        QCOMPARE(ed()->SelText(), u"<li>jedna</li>"_s);
        item->trigger();
        QCOMPARE(ed()->SelText(), u"<ul><li>jedna</li></ul>"_s);
        item->trigger();
        QCOMPARE(ed()->SelText(), ed()->Text());
        // Past body there is no enclosing pair. The selection stays as it was and the notice is
        // shown.
        item->trigger(); // nothing further out
        QCOMPARE(fx->dialogs->asked, QStringList{u"info: Kolem kurzoru není žádný další párový tag."_s});
        QCOMPARE(ed()->SelText(), ed()->Text());
    }

    void linkedRename_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("expected");
        // Caret right after "div" in the start tag. Typing "x" extends both names to "divx".
        QTest::newRow("start tag renamed") << u"<div|>a</div>"_s << u"x"_s << 0 << u"<divx>a</divx>"_s;
        // Two backspaces empty the end tag's name, leaving "</>". Typing "ol" then renames the
        // start tag as well.
        QTest::newRow("whole name retyped") << u"<ul>\r\n<li>a</li>\r\n</ul|>"_s << u"ol"_s << 2
                                            << u"<ol>\r\n<li>a</li>\r\n</ol>"_s;
        // One backspace removes the "d", leaving "iv". The typed word goes before "iv" in both
        // tags.
        QTest::newRow("start tag retyped") << u"<d|iv>\r\na\r\n</div>"_s << u"section"_s << 1
                                           << u"<sectioniv>\r\na\r\n</sectioniv>"_s;
        // Three backspaces leave "<>". The partner follows even through the empty name, and both
        // end as "ol".
        QTest::newRow("start tag emptied and retyped") << u"<div|>a</div>"_s << u"ol"_s << 3
                                                       << u"<ol>a</ol>"_s;
        // The caret is in the outer start tag. Only the outer end tag, the last one, follows, and
        // the inner div stays as it is.
        QTest::newRow("nested same name, the outer one") << u"<d|iv><div>a</div></div>"_s << u"x"_s << 0
                                                         << u"<dxiv><div>a</div></dxiv>"_s;
        // The space ends the name, so " class" is attribute text and the end tag keeps "p".
        QTest::newRow("space after the name is no rename") << u"<p|>a</p>"_s << u" class"_s << 0
                                                           << u"<p class>a</p>"_s;
    }

    void linkedRename()
    {
        QFETCH(QString, document);
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(QString, expected);
        Open(document);
        // Each key is followed by Settle, so the partner's rename runs after every change, as it
        // would between a person's keys.
        for (int i = 0; i < backspaces; ++i) {
            QTest::keyClick(ed(), Qt::Key_Backspace);
            Settle();
        }
        for (QChar c : typed) {
            QTest::keyClicks(ed(), QString(c));
            Settle();
        }
        QCOMPARE(ed()->Text(), expected);
    }

    // On a very long line, shown as several blocks, a start tag whose name
    // a join cuts still pairs with its end tag far along the line, and the
    // rename reaches it (in the next piece) without a line end put anywhere.
    void linkedRenameAcrossJoins()
    {
        // A line of 30 000 characters is cut into 8 pieces, the first join
        // after 3 750 characters: "<se" stands before it, "ction>" after.
        constexpr int kLength = 30000;
        // kJoin is 30000 / 8 = 3750. The x run has 3747 characters, so "<" is at 3747, "se" at
        // 3748 and 3749, and the join at 3750 falls right after them.
        constexpr int kJoin = kLength / 8;
        QString line = QString(kJoin - 3, u'x') + u"<section>"_s + QString(3000, u'y') + u"</section>"_s;
        // After the x run, the 9 characters of "<section>", 3000 "y"s and the 10 characters of
        // "</section>", the line is 6766 long. The z run pads it to 30000.
        line += QString(kLength - line.size(), u'z');
        Open(line);
        // Seven joins cut the line into eight pieces. The first join maps back to raw offset 3750.
        QCOMPARE(ed()->Joins().Count(), 7);
        QCOMPARE(ed()->PositionToRaw(ed()->Joins().Positions().front()), kJoin);
        // 3747 + 8 = 3755 is the ">" of the start tag, so the caret sits right after its name.
        ed()->SetSelStart(kJoin - 3 + 8); // after "<section"
        WorkspaceWindow()->MarkupTools->UpdateNow();
        QTest::keyClicks(ed(), u"x"_s);
        Settle();
        QString expected = line;
        // QString::replace changes every occurrence, so both tags are expected to read "sectionx".
        expected.replace(u"section"_s, u"sectionx"_s);
        QCOMPARE(ed()->Text(), expected);
        // A single line shows that no line end was put in at a join.
        QCOMPARE(ed()->LineCount(), 1);
        // Backspace over the join's place and a new letter: both names follow.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(ed(), Qt::Key_Backspace);
            Settle();
        }
        QTest::keyClicks(ed(), u"k"_s);
        Settle();
        expected.replace(u"sectionx"_s, u"sek"_s);
        QCOMPARE(ed()->Text(), expected);
        QCOMPARE(ed()->LineCount(), 1);
    }

    void renameIsOneStepBack()
    {
        Open(u"<span|>a</span>"_s);
        QTest::keyClicks(ed(), u"x"_s);
        // The test expects both names to change with the single letter typed.
        Settle();
        QCOMPARE(ed()->Text(), u"<spanx>a</spanx>"_s);
        // One undo must restore both names, so the typed letter and the partner's rename form a
        // single undo step.
        ed()->undo();
        QCOMPARE(ed()->Text(), u"<span>a</span>"_s);
        // And through "Zpět".
        WorkspaceWindow()->TakeSnapshot();
        // Offset 5 is right after "<span", at the end of the start tag's name.
        ed()->SetSelStart(5);
        WorkspaceWindow()->MarkupTools->UpdateNow();
        QTest::keyClicks(ed(), u"y"_s);
        Settle();
        QCOMPARE(ed()->Text(), u"<spany>a</spany>"_s);
        WorkspaceWindow()->TakeSnapshot();
        WorkspaceWindow()->Zpt1Click();
        QCOMPARE(ed()->Text(), u"<span>a</span>"_s);
    }

    void renameCanBeSwitchedOff()
    {
        // With the setting off, only the start tag's name changes.
        SettingsDialog()->uselinkedrename->setChecked(false);
        Open(u"<div|>a</div>"_s);
        QTest::keyClicks(ed(), u"x"_s);
        Settle();
        QCOMPARE(ed()->Text(), u"<divx>a</div>"_s);
    }

    void slashClosesTheOpenElement_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        // "/" after "<" completes the end tag of the innermost open element, p.
        QTest::newRow("innermost") << u"<div><p>text<|"_s << u"<div><p>text</p>"_s;
        // LI is already closed, so UL is the open element. Its end tag keeps the start tag's upper
        // case.
        QTest::newRow("closed ones passed") << u"<UL><LI>a</LI><|"_s << u"<UL><LI>a</LI></UL>"_s;
        // Inside a script body the end tag of script is completed.
        QTest::newRow("script body") << u"<script>\r\nx = 1;\r\n<|"_s << u"<script>\r\nx = 1;\r\n</script>"_s;
        // With nothing left open, the "/" goes in as typed.
        QTest::newRow("nothing open: a plain slash") << u"<p>a</p><|"_s << u"<p>a</p></"_s;
        // Inside a comment, the "/" goes in as typed.
        QTest::newRow("in a comment: a plain slash") << u"<div><!-- <|"_s << u"<div><!-- </"_s;
    }

    void slashClosesTheOpenElement()
    {
        QFETCH(QString, document);
        QFETCH(QString, expected);
        Open(document);
        QTest::keyClicks(ed(), u"/"_s);
        QCOMPARE(ed()->Text(), expected);
        // After the completion the caret sits at the very end, past the inserted ">".
        QCOMPARE(ed()->SelStart(), ed()->TextLength());
    }

    void wholeEndTagTypedStaysOne_data()
    {
        // Typing on after "</" was completed: the name and ">" already there are
        // typed over, anything else goes in as typed.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("pause"); // ms between keys, as a person types
        // Every row is added twice, once with no pause and once with 150 ms between keys. The
        // suffix keeps the row names unique.
        for (const int pause : {0, 150}) {
            const QByteArray paced = pause ? " typed slowly" : "";
            // The "/" completes "</p>". The typed "p" and ">" then fall on the letters already
            // there, so one end tag remains.
            QTest::newRow("the whole end tag" + paced) << u"/p>"_s << u"<div><p>text</p>"_s << pause;
            QTest::newRow("part of the name" + paced) << u"/p"_s << u"<div><p>text</p>"_s << pause;
            QTest::newRow("text after it" + paced) << u"/p> dal"_s << u"<div><p>text</p> dal"_s << pause;
            // "div>" is not the name that was completed. It goes in after "</p>" as plain text.
            QTest::newRow("another name" + paced) << u"/div>"_s << u"<div><p>text</p>div>"_s << pause;
        }
    }
    void wholeEndTagTypedStaysOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, pause);
        Open(u"<div><p>text<|"_s);
        // Typed as a person types: the code assistant's list has time to
        // open between keys, and ">" comes with a press of Shift of its own.
        for (const QChar ch : typed) {
            // A popup may have taken the focus between keys, so each key goes to whatever widget
            // holds the focus. Without a focused widget it goes to the editor.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : ed();
            // When paced, ">" comes with its own Shift press and release, as on a real keyboard.
            if (pause && ch == u'>') {
                QTest::keyPress(target, Qt::Key_Shift);
                QTest::keyClick(target, ch.toLatin1(), Qt::ShiftModifier);
                QTest::keyRelease(target, Qt::Key_Shift, Qt::ShiftModifier);
            } else {
                QTest::keyClicks(target, QString(ch));
            }
            if (pause)
                QTest::qWait(pause);
        }
        QCOMPARE(ed()->Text(), expected);
    }

    void endTagOnGreaterThan_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected"); // "|" the caret afterwards
        // With the setting off, ">" only closes the start tag.
        QTest::newRow("off by default") << false << u"<div|"_s << u"<div>|"_s;
        // The end tag goes in after the caret, so the caret stays between the tags. The next line
        // is untouched.
        QTest::newRow("start tag") << true << u"<div class=\"a\"|\r\n<p>x</p>"_s << u"<div class=\"a\">|</div>\r\n<p>x</p>"_s;
        // A void element such as br gets no end tag.
        QTest::newRow("void element") << true << u"<br|"_s << u"<br>|"_s;
        // A start tag already self-closed with "/" gets no end tag.
        QTest::newRow("self-closed") << true << u"<x /|"_s << u"<x />|"_s;
        // Inside a quoted value, the ">" is only text.
        QTest::newRow("inside a quoted value") << true << u"<a title=\"a|"_s << u"<a title=\"a>|"_s;
        // Inside PHP, the ">" is only text.
        QTest::newRow("in PHP") << true << u"<?php if ($a|"_s << u"<?php if ($a>|"_s;
    }

    void endTagOnGreaterThan()
    {
        QFETCH(bool, on);
        QFETCH(QString, document);
        QFETCH(QString, expected);
        // Each fixture starts with the automatic end tag off, which the "off by default" row
        // relies on.
        QVERIFY(!SettingsDialog()->useautoendtag->isChecked());
        SettingsDialog()->useautoendtag->setChecked(on);
        Open(document);
        QTest::keyClicks(ed(), u">"_s);
        // The "|" in the expected text marks where the caret must be. It is removed before the
        // text is compared.
        const qsizetype caret = expected.indexOf(u'|');
        expected.remove(caret, 1);
        QCOMPARE(ed()->Text(), expected);
        QCOMPARE(ed()->SelStart(), int(caret));
    }

    void longPageScansNearTheCaret()
    {
        // A pair far apart on a long page is no longer looked for at every
        // keystroke; the commands look further.
        QString filler;
        // 3000 filler lines on each side put the b pair in the middle of a long page. The div pair
        // spans the whole page.
        for (int i = 0; i < 3000; ++i)
            filler += u"<p>Řádek textu číslo "_s + QString::number(i) + u".</p>\r\n"_s;
        Open(u"<div>\r\n"_s + filler + u"<b>x|</b>\r\n"_s + filler + u"</div>"_s);
        QCOMPARE(Highlighted(), (QStringList{u"b"_s, u"b"_s}));
        // Offset 2 lies inside the name "div" at the page start. Its partner is too far for the
        // per-keystroke search, so nothing is highlighted.
        ed()->SetSelStart(2);
        QCOMPARE(Highlighted(), QStringList{});
        // Ctrl+M still searches far enough to reach the "</div>" at the end of the page.
        QTest::keyClick(ed(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(ed()->SelStart(), int(ed()->Text().lastIndexOf(u"</div>")));
    }
};

QTEST_MAIN(TestTagPairEditing)
#include "tst_tag_pair_editing.moc"
