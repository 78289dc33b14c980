// The source editor's text model, overwrite mode, caret event and search.
#include "editor/after_paint.h"
#include "editor/htmledit.h"
#include "after_paint_wait.h"

#include <QSignalSpy>
#include <QTest>

// Counts one kind of event reaching the object it filters.
class TEventCounter : public QObject
{
public:
    // Like TPaintCounter, but counts whichever event type the caller passes in.
    TEventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

class TestHTMLEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<THTMLEdit> ed;

    // Fills the editor from a list of lines, with no line break after the last one.
    void setLines(const QStringList &lines) { ed->SetLines(lines); }

private slots:
    void init()
    {
        ed = std::make_unique<THTMLEdit>();
        // Shown, so paints happen and the work that waits for a paint can run.
        ed->show();
    }
    void cleanup()
    {
        // The overwrite mode is shared by all editors, as bothEditorsSwitchTogether shows, so it
        // is switched off here to keep the next test's editor in insert mode.
        if (ed->Overwrite())
            QTest::keyClick(ed.get(), Qt::Key_Insert);
        ed.reset();
    }

    void textJoinsLinesWithCrLf()
    {
        setLines({QStringLiteral("<P>"), QString(), QStringLiteral("x\u00A0y")});
        // Lines are joined by CR LF with none after the last line: 3 + 2 + 0 + 2 + 3 = 10
        // characters, which TextLength must match.
        QCOMPARE(ed->Text(), QStringLiteral("<P>\r\n\r\nx\u00A0y"));
        QCOMPARE(ed->TextLength(), ed->Text().size());
        QCOMPARE(ed->LineCount(), 3);
        QCOMPARE(ed->Lines(), (QStringList{QStringLiteral("<P>"), QString(), QStringLiteral("x\u00A0y")}));
        // SetText takes CR LF, a lone CR and a lone LF each as one break, giving 4 lines here.
        ed->SetText(QStringLiteral("a\r\nb\rc\nd"));
        QCOMPARE(ed->LineCount(), 4);
        ed->ClearLines();
        QCOMPARE(ed->LineCount(), 0);
        QCOMPARE(ed->Lines(), QStringList());
    }

    // With "abc", "de", "" and "fg", the breaks sit at offsets 3 and 4, 7 and 8, and 9 and 10. So
    // "de" starts at 5, the empty line at 9 and "fg" at 11, and the text ends at 13.
    void offsetsCountABreakAsTwo_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QPoint>("caret");
        QTest::newRow("start") << 0 << QPoint(0, 0);
        QTest::newRow("end of first line") << 3 << QPoint(3, 0);
        QTest::newRow("inside the break goes to the line's end") << 4 << QPoint(3, 0);
        QTest::newRow("start of second line") << 5 << QPoint(0, 1);
        QTest::newRow("end of second line") << 7 << QPoint(2, 1);
        QTest::newRow("empty line") << 9 << QPoint(0, 2);
        QTest::newRow("last line") << 12 << QPoint(1, 3);
        QTest::newRow("past the end") << 99 << QPoint(2, 3);
    }
    void offsetsCountABreakAsTwo()
    {
        QFETCH(int, offset);
        QFETCH(QPoint, caret);
        setLines({QStringLiteral("abc"), QStringLiteral("de"), QString(), QStringLiteral("fg")});
        ed->SetSelStart(offset);
        QCOMPARE(ed->CaretPos(), caret);
        const int back = ed->SelStart();
        // Reading the offset back gives the snapped value: 4, inside the first break, reads back
        // as 3, and 99 reads back as 13.
        QCOMPARE(ed->LineIndex(caret.y()) + caret.x(), back);
    }

    void selectionAcrossLines()
    {
        setLines({QStringLiteral("abc"), QStringLiteral("def")});
        // From offset 1, six offsets span "bc", the CR LF counted as two, and "de"; the caret
        // stands at the selection's end, column 2 of row 1.
        ed->SetSelStart(1);
        ed->SetSelLength(6);
        QCOMPARE(ed->SelText(), QStringLiteral("bc\r\nde"));
        QCOMPARE(ed->SelLength(), 6);
        QCOMPARE(ed->CaretPos(), QPoint(2, 1));
        ed->SetSelText(QStringLiteral("X\r\nY"));
        QCOMPARE(ed->Text(), QStringLiteral("aX\r\nYf"));
        // After the replacement the caret follows the inserted text: a, X, CR, LF and Y give
        // offset 5.
        QCOMPARE(ed->SelStart(), 5);
    }

    void lineReplacement()
    {
        setLines({QStringLiteral("one"), QStringLiteral("two")});
        // SetLine replaces one line's text in place, and AddLine appends a new last line.
        ed->SetLine(1, QStringLiteral("TWO"));
        ed->AddLine(QStringLiteral("three"));
        QCOMPARE(ed->Text(), QStringLiteral("one\r\nTWO\r\nthree"));
        QCOMPARE(ed->Line(2), QStringLiteral("three"));
    }

    void caretMoveIsRaisedAfterTheChange()
    {
        setLines({QStringLiteral("abc"), QStringLiteral("def")});
        // Lets the selection change caused by setLines be reported before the spy starts counting.
        WaitAfterPaint();
        QSignalSpy spy(ed.get(), &THTMLEdit::OnSelectionChange);
        ed->SetSelStart(2);
        QCOMPARE(spy.count(), 0); // queued, never inside the change
        WaitAfterPaint();
        QCOMPARE(spy.count(), 1);
        // After the queued event, LastCaretOffset and LastCaretColumn give the caret as of that
        // event: offset 2 is column 2 on the first line.
        QCOMPARE(ed->LastCaretOffset(), 2);
        QCOMPARE(ed->LastCaretColumn(), 2);
        // A longer selection with the end staying put raises nothing.
        ed->SetSelStart(0);
        WaitAfterPaint();
        spy.clear();
        QTextCursor c = ed->textCursor();
        c.setPosition(2);
        c.setPosition(0, QTextCursor::KeepAnchor);
        // The cursor's position is 0 and its anchor is 2; the event follows the selection's end,
        // not the cursor's own position.
        ed->setTextCursor(c);
        WaitAfterPaint();
        QCOMPARE(spy.count(), 1); // the end moved from 0 to 2
        spy.clear();
        c.setPosition(1);
        c.setPosition(2, QTextCursor::KeepAnchor);
        ed->setTextCursor(c);
        WaitAfterPaint();
        QCOMPARE(spy.count(), 0);
        // Several moves before the work runs make one event.
        ed->SetSelStart(5);
        // Offset 6 is column 1 of the second line: "abc" and the CR LF take offsets 0 to 4.
        ed->SetSelStart(6);
        WaitAfterPaint();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(ed->CaretPos(), QPoint(1, 1));
    }

    void caretMoveWaitsForTheKeysPaint()
    {
        // What follows the caret (panels, inspector, code assistant) must not
        // hold up the typed character: it runs once the editor has painted it.
        setLines({QStringLiteral("abc")});
        QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
        QCoreApplication::processEvents();
        int paints = 0;
        TEventCounter counter(QEvent::Paint, &paints);
        // Counted on the viewport, since that is where the editor paints its text.
        ed->viewport()->installEventFilter(&counter);
        int paintsAtCaretMove = -1;
        connect(ed.get(), &THTMLEdit::OnSelectionChange, this, [&] { paintsAtCaretMove = paints; });
        QTest::keyClick(ed.get(), Qt::Key_X);
        // keyClick delivers the key at once, and no paint has run yet.
        QCOMPARE(paints, 0);
        // Not even right behind the paint, while the picture goes to the screen.
        QCoreApplication::processEvents();
        QVERIFY(paints > 0);
        QCOMPARE(paintsAtCaretMove, -1);
        QTRY_VERIFY(paintsAtCaretMove >= 0);
        QVERIFY2(paintsAtCaretMove > 0, "the caret's followers ran before the key was painted");
        QCOMPARE(ed->Text(), QStringLiteral("xabc"));
    }

    // A second key arriving before the first key's paint first reports the first key's caret,
    // column 1 after "x", and only after the next paint reports its own, column 2.
    void aQuickKeyFindsTheLastKeysFollowersDone()
    {
        setLines({QStringLiteral("abc")});
        WaitAfterPaint();
        QSignalSpy spy(ed.get(), &THTMLEdit::OnSelectionChange);
        QTest::keyClick(ed.get(), Qt::Key_X);
        QCOMPARE(spy.count(), 0);
        // The next key within a frame: the first one's caret is known first.
        QTest::keyClick(ed.get(), Qt::Key_Y);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(ed->LastCaretColumn(), 1);
        WaitAfterPaint();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(ed->LastCaretColumn(), 2);
    }

    void workAfterPaintRunsInOrderAndIsDroppedWithItsContext()
    {
        QStringList ran;
        auto context = std::make_unique<QObject>();
        QObject kept;
        // Works run in the order they were posted. The one whose context is deleted before it runs
        // is dropped, and a work posted from a running work waits for the next round.
        PostAfterPaint(&kept, [&] { ran << QStringLiteral("first"); });
        PostAfterPaint(context.get(), [&] { ran << QStringLiteral("dropped"); });
        PostAfterPaint(&kept, [&] {
            ran << QStringLiteral("second");
            // Posted by a work: the next round.
            PostAfterPaint(&kept, [&] { ran << QStringLiteral("next round"); });
        });
        context.reset();
        QTRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("next round")}));
    }

    // The lines are "abcd" and "ef". In the rows, the expected selection after typing is one
    // character while a character of the line is left under the caret, and none at the line's end,
    // which is never typed over into the break.
    void overwriteModeTypesOver_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::newRow("middle") << 1 << QStringLiteral("XY") << QStringLiteral("aXYd\r\nef") << 3 << 1;
        QTest::newRow("end of line inserts") << 4 << QStringLiteral("Z") << QStringLiteral("abcdZ\r\nef") << 5 << 0;
        // P replaces "d" at offset 3; Q finds only the line's end, so it is inserted.
        QTest::newRow("runs into the end") << 3 << QStringLiteral("PQ") << QStringLiteral("abcPQ\r\nef") << 5 << 0;
    }
    void overwriteModeTypesOver()
    {
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        setLines({QStringLiteral("abcd"), QStringLiteral("ef")});
        ed->SetSelStart(caret);
        QTest::keyClick(ed.get(), Qt::Key_Insert);
        QVERIFY(ed->Overwrite());
        // Turning overwrite on selects the character under the caret; at the line's end (offset 4)
        // there is none to select.
        QCOMPARE(ed->SelLength(), caret < 4 ? 1 : 0);
        QTest::keyClicks(ed.get(), typed);
        QCOMPARE(ed->Text(), text);
        QCOMPARE(ed->SelStart(), selStart);
        QCOMPARE(ed->SelLength(), selLength);
        QTest::keyClick(ed.get(), Qt::Key_Insert);
        QVERIFY(!ed->Overwrite());
    }

    void overwriteReplacesAWholeSelection()
    {
        setLines({QStringLiteral("abcdef")});
        QTest::keyClick(ed.get(), Qt::Key_Insert);
        ed->SetSelStart(1);
        ed->SetSelLength(3);
        QTest::keyClicks(ed.get(), QStringLiteral("X"));
        // In overwrite mode, X replaces the whole three-character selection "bcd", not just one
        // character.
        QCOMPARE(ed->Text(), QStringLiteral("aXef"));
    }

    void shiftInsertNeverSwitchesOverwriteOn()
    {
        setLines({QStringLiteral("abc")});
        QTest::keyClick(ed.get(), Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(!ed->Overwrite());
        QTest::keyClick(ed.get(), Qt::Key_Insert);
        QVERIFY(!ed->Overwrite()); // the toggle stood set after Shift+Insert
        QTest::keyClick(ed.get(), Qt::Key_Insert);
        QVERIFY(ed->Overwrite());
    }

    void bothEditorsSwitchTogether()
    {
        // Never shown, yet it still follows the mode switched in ed, and its own Insert key
        // switches ed back.
        THTMLEdit other;
        QTest::keyClick(ed.get(), Qt::Key_Insert);
        QVERIFY(ed->Overwrite());
        QVERIFY(other.Overwrite());
        QTest::keyClick(&other, Qt::Key_Insert);
        QVERIFY(!ed->Overwrite());
    }

    // Another editor's caret, or a new editor, leaves this one's offset.
    void lastCaretOffsetIsTheEditorsOwn()
    {
        setLines({QStringLiteral("abc")});
        ed->SetSelStart(2);
        WaitAfterPaint();
        THTMLEdit other;
        other.show();
        other.SetLines({QStringLiteral("xyz")});
        other.SetSelStart(1);
        WaitAfterPaint();
        QCOMPARE(ed->LastCaretOffset(), 2);
        QCOMPARE(other.LastCaretOffset(), 1);
    }

    void swallowsTheCharacterAfterCtrlSpace()
    {
        setLines({QString()});
        // The space is eaten and "a" goes in; the flag then clears, so only one character is
        // swallowed.
        ed->SetSwallowNextChar(true);
        QTest::keyClicks(ed.get(), QStringLiteral(" a"));
        QCOMPARE(ed->Text(), QStringLiteral("a"));
        QVERIFY(!ed->SwallowsNextChar());
    }

    void findText_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        // "<TABLE>\r\n<table border>\r\ntables" : second line starts at 9, third at 25
        QTest::newRow("first") << QStringLiteral("table") << 0 << 99 << false << false << 1;
        QTest::newRow("match case") << QStringLiteral("table") << 0 << 99 << false << true << 10;
        QTest::newRow("from after the first") << QStringLiteral("table") << 2 << 99 << false << false << 10;
        QTest::newRow("whole word skips tables") << QStringLiteral("tables") << 0 << 99 << true << false << 25;
        // From 11, "table" at 10 lies before the start, and "tables" at 25 is not a whole word.
        QTest::newRow("whole word") << QStringLiteral("table") << 11 << 99 << true << false << -1;
        QTest::newRow("outside the range") << QStringLiteral("border") << 0 << 15 << false << false << -1;
        // Offset 31 is the text's end, so nothing is left to search.
        QTest::newRow("at the end") << QStringLiteral("s") << 31 << 10 << false << false << -1;
        QTest::newRow("only before start") << QStringLiteral("<TABLE>") << 1 << 99 << false << false << -1;
        QTest::newRow("across a line break") << QStringLiteral(">\r\n<") << 0 << 99 << false << false << 6;
        // Offsets count CR LF as two even where the search skips the copy with them.
        QTest::newRow("start inside a break") << QStringLiteral("table") << 8 << 99 << false << true << 10;
        // The range 0 to 24 ends inside the second break (23 and 24), and "border>" at 16 to 23
        // fits. Length 22 ends one short of the match's end, so the next row finds nothing.
        QTest::newRow("range ends inside a break") << QStringLiteral("border>") << 0 << 24 << false << false << 16;
        QTest::newRow("range ends before the match's end") << QStringLiteral("border>") << 0 << 22 << false << false << -1;
        QTest::newRow("start at the last line") << QStringLiteral("tab") << 25 << 99 << false << false << 25;
    }
    void findText()
    {
        QFETCH(QString, what);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, whole);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        setLines({QStringLiteral("<TABLE>"), QStringLiteral("<table border>"), QStringLiteral("tables")});
        // FindText returns the match's offset in the CR LF-counted text, or -1.
        QCOMPARE(ed->FindText(what, start, length, {whole, matchCase}), found);
    }
};

QTEST_MAIN(TestHTMLEdit)
#include "tst_htmledit.moc"
