// The snapshot history: the plain history, and timelines on the real editor.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor_core/undo_history.h"
#include "workspace/workarea.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

// Each test gets a fresh window fixture holding a.htm with "<P>\r\n" and the caret after "<P>", so
// typed text lands at the end of that one line; the plain-history tests build their own
// Trichhistory and ignore the window.
class TestUndoHistory : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    THTMLEdit *ed() const { return Form2->HTMLEditor1; }

    // The 50 ms tick as the timer would run it, without waiting for it.
    static void Pause(int ms = 450)
    {
        // One tick per started 50 ms: the default 450 gives nine calls (t = 0 to 400) and 200
        // gives four; the timelines rows expect nine quiet ticks to take a snapshot and four not
        // to.
        for (int t = 0; t < ms; t += 50)
            Form2->Timer2Timer();
    }
    // Each character goes to the editor as a key event, so the text changes through the editor's
    // own key handling.
    void type(const QString &text) { QTest::keyClicks(ed(), text); }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        // With the window's timer stopped, snapshots can only happen at the Pause calls, so where
        // a step begins does not depend on how long event processing takes.
        Form2->Timer2->stop(); // the test drives the ticks itself
        OpenDocument(fx->writeDoc(QStringLiteral("a.htm"), "<P>\r\n"));
        // Position 3 is right after "<P>"; undoing back to the first snapshot puts the caret here
        // again.
        ed()->SetSelStart(3);
    }
    void cleanup() { fx.reset(); }

    // Each row gives the length passed to TakeSnapshot, how many distinct snapshots to take and
    // how many UndoStep calls then succeed; the history keeps length + 1 snapshots, the current
    // one and length steps back.
    void keepsHistoryLengthPlusOne_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<int>("stepsBack");
        // Twelve snapshots with length 10 keep states 1 to 11, so ten steps back from state 11 end
        // at state 1.
        QTest::newRow("ten, twelve snapshots") << 10 << 12 << 10;
        // Length 0 keeps only the current snapshot, so there is no step back.
        QTest::newRow("zero never undoes") << 0 << 5 << 0;
        QTest::newRow("two") << 2 << 6 << 2;
    }
    void keepsHistoryLengthPlusOne()
    {
        QFETCH(int, length);
        QFETCH(int, snapshots);
        QFETCH(int, stepsBack);
        Trichhistory h;
        for (int i = 0; i < snapshots; ++i)
            QVERIFY(h.TakeSnapshot(QStringLiteral("state %1").arg(i), i, length));
        int steps = 0;
        QString last;
        while (const auto s = h.UndoStep()) {
            ++steps;
            last = s->Text;
        }
        QCOMPARE(steps, stepsBack);
        // The last state reached is snapshots - 1 - stepsBack; for the row "two", 6 - 1 - 2 = 3.
        if (stepsBack > 0)
            QCOMPARE(last, QStringLiteral("state %1").arg(snapshots - 1 - stepsBack));
        QVERIFY(!h.CanUndo());
    }

    void sameTextTakesNoSnapshot()
    {
        Trichhistory h;
        QVERIFY(h.TakeSnapshot(QStringLiteral("a"), 0, 10));
        // Text equal to the current snapshot is refused even with another caret, so UndoPos stays
        // 0, the index of the only snapshot.
        QVERIFY(!h.TakeSnapshot(QStringLiteral("a"), 1, 10));
        QCOMPARE(h.UndoPos(), 0);
    }

    void loweredLengthKeepsTheNewest()
    {
        Trichhistory h;
        for (int i = 0; i < 8; ++i)
            h.TakeSnapshot(QString::number(i), i, 10);
        // Passing length 2 with the ninth snapshot trims the history to the newest three, "6", "7"
        // and "8", and UndoPos 2 points at "8".
        h.TakeSnapshot(QStringLiteral("8"), 8, 2);
        QCOMPARE(h.UndoPos(), 2);
        QCOMPARE(h.UndoStep()->Text, QStringLiteral("7"));
        QCOMPARE(h.UndoStep()->Text, QStringLiteral("6"));
        QVERIFY(!h.UndoStep());
    }

    void continuesAfterStepsBack()
    {
        Trichhistory h;
        for (const char *t : {"a", "ab", "abc"})
            h.TakeSnapshot(QString::fromLatin1(t), 0, 10);
        h.UndoStep();
        // The new snapshot goes right after "ab", so the steps back from "abX" pass through "ab"
        // and "a" and never "abc".
        h.TakeSnapshot(QStringLiteral("abX"), 3, 10);
        QCOMPARE(h.UndoStep()->Text, QStringLiteral("ab"));
        QCOMPARE(h.UndoStep()->Text, QStringLiteral("a"));
    }

    // Eleven snapshots of a 20000-line text, each adding one "x" at a multiple of 1000;
    // StoredCharacters shows the history holds about one full text, not eleven.
    void smallEditsOfALongTextAreNotCopied()
    {
        QString big;
        for (int i = 0; i < 20000; ++i)
            big += QStringLiteral("<P>line %1</P>\r\n").arg(i);
        Trichhistory h;
        for (int i = 0; i < 11; ++i) {
            big.insert(i * 1000, QStringLiteral("x"));
            h.TakeSnapshot(big, 0, 10);
        }
        QVERIFY(h.StoredCharacters() < big.size() + 100);
        // Undo step i expects the inserts k = i..10 removed; removing from the highest position
        // down keeps the lower positions valid, so for i = 10 only the "x" at 10000 goes.
        for (int i = 10; i >= 1; --i) {
            const QString expected = [&] {
                QString t = big;
                for (int k = 10; k >= i; --k)
                    t.remove(k * 1000, 1);
                return t;
            }();
            QCOMPARE(h.UndoStep()->Text, expected);
        }
    }

    void diffFindsTheChangedPiece_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("insert") << QStringLiteral("abc") << QStringLiteral("abXc");
        QTest::newRow("delete") << QStringLiteral("abXc") << QStringLiteral("abc");
        // The inserted "a" could be placed at any position; the test only requires that applying
        // the change gives the new text.
        QTest::newRow("repeated letters") << QStringLiteral("aaaa") << QStringLiteral("aaaaa");
        QTest::newRow("whole") << QStringLiteral("abc") << QStringLiteral("xyz");
        QTest::newRow("empty") << QString() << QStringLiteral("new");
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\n\r\nb");
    }
    void diffFindsTheChangedPiece()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // DiffTexts describes the change as one replacement: replacing length characters at start
        // with replacement turns from into to.
        const TTextChange c = DiffTexts(from, to);
        QString applied = from;
        applied.replace(c.start, c.length, c.replacement);
        QCOMPARE(applied, to);
    }

    void timelines_data()
    {
        // Each step: "t:<text>" types at the caret, "p" pauses 450 ms, "s" a
        // short pause of 200 ms, "u" undoes.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("canUndo");
        // The first pause snapshots "<P>", the second "<P>ab"; one undo returns to "<P>", which
        // also clears Modified.
        QTest::newRow("type, pause, undo")
            << QStringList{QStringLiteral("p"), QStringLiteral("t:ab"), QStringLiteral("p"), QStringLiteral("u")}
            << QStringLiteral("<P>") << false << false;
        // Three snapshots, "<P>", "<P>a" and "<P>ab"; one undo leaves "<P>a", still modified with
        // one step left.
        QTest::newRow("two pauses, one undo")
            << QStringList{QStringLiteral("p"), QStringLiteral("t:a"), QStringLiteral("p"), QStringLiteral("t:b"), QStringLiteral("p"), QStringLiteral("u")}
            << QStringLiteral("<P>a") << true << true;
        // The short pause does not snapshot "<P>ab", and the undo lands on "<P>", before the "a"
        // as well, not on "<P>a".
        QTest::newRow("undo within the pause takes both back")
            << QStringList{QStringLiteral("p"), QStringLiteral("t:a"), QStringLiteral("p"), QStringLiteral("t:b"), QStringLiteral("s"), QStringLiteral("u")}
            << QStringLiteral("<P>") << false << false;
        // Short pauses between the letters take no snapshot, so "abc" is one step that a single
        // undo removes.
        QTest::newRow("continuous typing is one step")
            << QStringList{QStringLiteral("p"), QStringLiteral("t:a"), QStringLiteral("s"), QStringLiteral("t:b"), QStringLiteral("s"), QStringLiteral("t:c"), QStringLiteral("p"), QStringLiteral("u")}
            << QStringLiteral("<P>") << false << false;
        // Pauses without a change add no snapshot, so the second undo finds nothing to go back to
        // and the text stays "<P>".
        QTest::newRow("pause without change takes nothing")
            << QStringList{QStringLiteral("p"), QStringLiteral("t:a"), QStringLiteral("p"), QStringLiteral("p"), QStringLiteral("p"), QStringLiteral("u"), QStringLiteral("u")}
            << QStringLiteral("<P>") << false << false;
    }
    void timelines()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(bool, modified);
        QFETCH(bool, canUndo);
        QSignalSpy available(Form2, &TForm2::UndoAvailable);
        for (const QString &s : steps) {
            if (s.startsWith(QStringLiteral("t:")))
                type(s.mid(2));
            else if (s == QStringLiteral("p"))
                Pause();
            else if (s == QStringLiteral("s"))
                Pause(200);
            else if (s == QStringLiteral("u"))
                Form2->Zpt1Click();
        }
        QCOMPARE(ed()->Text(), text);
        QCOMPARE(Docs.Active().Modified, modified);
        // Status panel 1 shows the modified marker only while the document is modified and is
        // empty otherwise.
        QCOMPARE(Form2->PanelText(1), modified ? QStringLiteral("Změněn") : QString());
        QCOMPARE(Form2->UndoHistory.CanUndo(), canUndo);
        QVERIFY(!available.isEmpty());
        QCOMPARE(available.last().first().toBool(), canUndo);
    }

    // Steps back over added and joined lines on a page of several lines; the
    // newest snapshot is the editor's own kept text, not a second copy.
    void undoAcrossLineBreaksSharesTheEditorsText()
    {
        OpenDocument(fx->writeDoc(QStringLiteral("lines.htm"), "<P>one</P>\r\n<P>two</P>\r\n<P>three</P>\r\n"));
        Pause();
        // "<P>one</P>" is ten characters long, so Return here starts a new line between the first
        // and second lines.
        ed()->SetSelStart(10); // the end of the first line
        QTest::keyClick(ed(), Qt::Key_Return);
        type(QStringLiteral("<BR>"));
        Pause();
        // The file's final line break does not appear in Text().
        QCOMPARE(ed()->Text(), QStringLiteral("<P>one</P>\r\n<BR>\r\n<P>two</P>\r\n<P>three</P>"));
        // The same data pointer shows the newest snapshot shares the editor's raw text storage
        // instead of holding its own copy.
        QCOMPARE(Form2->UndoHistory.Current().Text.constData(), ed()->RawText().constData());
        ed()->SetSelStart(ed()->Text().indexOf(QStringLiteral("<P>three")));
        // Backspace at the start of "<P>three" removes the line break before it and joins it onto
        // the "<P>two</P>" line, so four lines become three.
        QTest::keyClick(ed(), Qt::Key_Backspace);
        Pause();
        QCOMPARE(ed()->LineCount(), 3);
        Form2->Zpt1Click();
        QCOMPARE(ed()->Text(), QStringLiteral("<P>one</P>\r\n<BR>\r\n<P>two</P>\r\n<P>three</P>"));
        QCOMPARE(ed()->LineCount(), 4);
        Form2->Zpt1Click();
        QCOMPARE(ed()->Text(), QStringLiteral("<P>one</P>\r\n<P>two</P>\r\n<P>three</P>"));
        QCOMPARE(ed()->LineCount(), 3);
    }

    void undoPutsTheCaretBack()
    {
        Pause();
        // Typing at 1 gives "<zzP>"; the caret is then moved to 0 before undoing.
        ed()->SetSelStart(1);
        type(QStringLiteral("zz"));
        Pause();
        ed()->SetSelStart(0);
        Form2->Zpt1Click();
        QCOMPARE(ed()->Text(), QStringLiteral("<P>"));
        // The caret goes to 3, the position stored with the "<P>" snapshot, not where it stood
        // before the undo.
        QCOMPARE(ed()->SelStart(), 3);
    }

    // The main window's Zpt1 action and SpeedButton18 follow the history's CanUndo, and triggering
    // Zpt1 undoes in the editor.
    void theMainWindowsCommandFollowsTheHistory()
    {
        QVERIFY(!Form1->Zpt1->isEnabled());
        Pause();
        QVERIFY(!Form1->Zpt1->isEnabled()); // one snapshot: nothing to go back to
        type(QStringLiteral("k"));
        Pause();
        QVERIFY(Form1->Zpt1->isEnabled());
        QVERIFY(Form1->SpeedButton18->isEnabled());
        Form1->Zpt1->trigger();
        QCOMPARE(ed()->Text(), QStringLiteral("<P>"));
        QVERIFY(!Form1->Zpt1->isEnabled());
        QVERIFY(!Form1->SpeedButton18->isEnabled());
    }

    void altBackspaceUndoesAndSwitchingEmptiesTheHistory()
    {
        Pause();
        type(QStringLiteral("q"));
        Pause();
        QVERIFY(Form2->UndoHistory.CanUndo());
        QTest::keyClick(ed(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(ed()->Text(), QStringLiteral("<P>"));
        type(QStringLiteral("w"));
        Pause();
        OpenDocument(fx->writeDoc(QStringLiteral("b.htm"), "b\r\n"));
        // Opening another document empties the history: UndoPos -1 means it holds no snapshot at
        // all.
        QCOMPARE(Form2->UndoHistory.UndoPos(), -1);
        QVERIFY(!Form2->UndoHistory.CanUndo());
    }
};

QTEST_MAIN(TestUndoHistory)
#include "tst_undo_history.moc"
