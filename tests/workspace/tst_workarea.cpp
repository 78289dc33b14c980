// The workspace's key, change and caret handling on the real editor.
#include "app/application.h"
#include "after_paint_wait.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "documents/working_copy_journal.h"
#include "documents/working_copy_writer.h"
#include "editor/elided_label.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "preview_ui/web_browser.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

// Runs a function at each paint of the object it filters.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {}
    // Runs the callback for each paint event and always returns false, so the viewport still
    // handles the paint itself afterwards.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

// Each test opens a fresh a.htm, gives the editor the focus and checks the status panels, the
// keys, the tabs and the working copy on disk.
class TestWorkarea : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // Path of the a.htm written in init. Tests compare its bytes on disk with what the editor
    // holds.
    QString doc;

    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }

private slots:
    void statusPanelsShowWholeNumbers_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("text");
        // Panel 0 shows the caret position, and a seven-digit line number must still fit.
        QTest::newRow("caret on a long page") << 0 << QStringLiteral("1234567: 9876");
        // 209715200 is 200 × 1024 × 1024, the length of a 200 MB page.
        QTest::newRow("length of 200 MB") << 2 << QStringLiteral("Délka: 209715200");
    }
    void statusPanelsShowWholeNumbers()
    {
        QFETCH(int, panel);
        QFETCH(QString, text);
        QLabel *label = WorkspaceWindow()->Panel(panel);
        const int designed = label->width();
        WorkspaceWindow()->SetPanelText(panel, text);
        QCOMPARE(WorkspaceWindow()->PanelText(panel), text);
        // The panel widens until its contents are at least as wide as the text's rendered width,
        // so no digit is cut off.
        QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text),
                 qPrintable(QStringLiteral("%1 px for %2 px of text").arg(label->contentsRect().width())
                                .arg(label->fontMetrics().horizontalAdvance(text))));
        // A short text again: the panel's own width.
        WorkspaceWindow()->SetPanelText(panel, QStringLiteral("1"));
        QCOMPARE(label->width(), designed);
    }

    // The hint panel gives way on a narrow window: its text then ends in
    // "…" rather than mid-word, and the whole of it is the tooltip.
    void hintPanelEndsInAnEllipsisWhenNarrow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        QTest::newRow("a wide workspace") << 1600 << false;
        QTest::newRow("a narrow workspace") << 700 << true;
    }
    void hintPanelEndsInAnEllipsisWhenNarrow()
    {
        QFETCH(int, width);
        QFETCH(bool, elided);
        const QString hint = QStringLiteral("Pro kontextovou nápovědu stiskněte F1 nad hledáným tagem");
        WorkspaceWindow()->resize(width, 600);
        // Lets the resize and the new layout happen before the panel is inspected.
        QCoreApplication::processEvents();
        // Panel 7 is a TElidedLabel. PanelText still returns the full hint even when the label
        // shows it shortened.
        auto *panel = qobject_cast<TElidedLabel *>(WorkspaceWindow()->Panel(7));
        QVERIFY(panel);
        QCOMPARE(panel->Elided(), elided);
        QCOMPARE(WorkspaceWindow()->PanelText(7), hint);
        QCOMPARE(panel->toolTip(), hint);
    }

    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        doc = fx->writeDoc(QStringLiteral("a.htm"), "<TABLE border=1>\r\n<P>text</P>\r\n");
        OpenDocument(doc);
        WorkspaceWindow()->activateWindow();
        ed()->setFocus();
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        // Restores the journal limits that a test may have changed, so the next test starts with
        // the usual ones.
        WorkingCopyWriter::SetJournalLimits(1024 * 1024, 2000);
        // A test that left overwrite mode on gets it toggled back off with Insert before the
        // fixture goes.
        if (ed()->Overwrite())
            QTest::keyClick(ed(), Qt::Key_Insert);
        fx.reset();
    }

    void tabBecomesSpaces_data()
    {
        QTest::addColumn<QString>("tabSize");
        QTest::addColumn<QString>("line");
        // Tab size 4 gives five spaces, 5 gives six, and 8 keeps a real tab character.
        QTest::newRow("four") << QStringLiteral("4") << QStringLiteral("     <TABLE border=1>");
        QTest::newRow("five") << QStringLiteral("5") << QStringLiteral("      <TABLE border=1>");
        QTest::newRow("eight keeps the tab") << QStringLiteral("8") << QStringLiteral("\t<TABLE border=1>");
    }
    void tabBecomesSpaces()
    {
        QFETCH(QString, tabSize);
        QFETCH(QString, line);
        SettingsDialog()->tabulsize->setText(tabSize);
        ed()->SetWantTabs(true);
        ed()->SetSelStart(0);
        QTest::keyClick(ed(), Qt::Key_Tab);
        QCOMPARE(ed()->Line(0), line);
        QTest::keyClick(ed(), Qt::Key_X);
        QCOMPARE(ed()->Line(0), line.left(line.size() - 16) + u'x' + line.right(16));
    }

    void tabThatMovesTheFocusLeavesTheTextAlone()
    {
        // With WantTabs off, Tab moves the focus away instead of inserting anything.
        ed()->SetWantTabs(false);
        ed()->SetSelStart(2);
        QTest::keyClick(ed(), Qt::Key_Tab);
        ed()->setFocus();
        QTest::keyClick(ed(), Qt::Key_Y);
        // The caret stayed at 2, so the "y" lands between "<T" and "ABLE".
        QCOMPARE(ed()->Line(0), QStringLiteral("<TyABLE border=1>"));
    }

    void keywordAroundTheCaret_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("inside the tag name") << QStringLiteral("<TABLE border=1>") << 3 << QStringLiteral("TABLE");
        // "=" and the digit are part of the keyword. The space and the "<" and ">" delimiters end
        // it.
        QTest::newRow("attribute") << QStringLiteral("<TABLE border=1>") << 9 << QStringLiteral("border=1");
        QTest::newRow("end tag") << QStringLiteral("</P>") << 3 << QStringLiteral("P");
        // Column 1 lies between "<" and ">", so there is no keyword.
        QTest::newRow("between delimiters") << QStringLiteral("<>") << 1 << QString();
        QTest::newRow("line start") << QStringLiteral("BODY x") << 0 << QStringLiteral("BODY");
        // Column 6 is the line's length, and the word before it is still found.
        QTest::newRow("line end") << QStringLiteral("x font") << 6 << QStringLiteral("font");
    }
    void keywordAroundTheCaret()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(QString, keyword);
        QCOMPARE(KeywordAround(line, column), keyword);
    }

    void f1OpensTheHelpAtTheTag()
    {
        ed()->SetSelStart(3);
        // With the caret in "TABLE", F1 switches to tab 3 and opens the local help index with the
        // tag name as its fragment.
        QTest::keyClick(ed(), Qt::Key_F1);
        QCOMPARE(WorkspaceWindow()->PageControl1->currentIndex(), 3);
        QCOMPARE(WorkspaceWindow()->WebBrowser2->LocationUrl().fragment(), QStringLiteral("TABLE"));
        QCOMPARE(WorkspaceWindow()->WebBrowser2->LocalPath(), ProgramDir() + QStringLiteral("Help/index.htm"));
        // On a tab without an editor the keyword is empty.
        WorkspaceWindow()->PageControl1->setCurrentIndex(1);
        WorkspaceWindow()->PageControl1->setFocus();
        // The key goes to whichever widget holds the focus, falling back to the window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : WorkspaceWindow(), Qt::Key_F1);
        QCOMPARE(WorkspaceWindow()->WebBrowser2->LocationUrl().fragment(), QString());
    }

    void statusPanelsFollowTyping()
    {
        ed()->SetSelStart(ed()->LineIndex(1) + 3);
        QVERIFY(QTest::qWaitForWindowExposed(WorkspaceWindow()));
        QCoreApplication::processEvents();
        // The panels follow once the typed character is on the screen: the
        // editor's first paint after the key still sees the old length.
        const QString lengthBefore = WorkspaceWindow()->PanelText(2);
        QStringList lengthAtPaint;
        // Records the length panel at every paint of the editor's viewport. The first recorded
        // value must still be the length from before the key.
        TPaintWatch watch([&] { lengthAtPaint << WorkspaceWindow()->PanelText(2); });
        ed()->viewport()->installEventFilter(&watch);
        QTest::keyClick(ed(), Qt::Key_A);
        QCoreApplication::processEvents();
        ed()->viewport()->removeEventFilter(&watch);
        QVERIFY(!lengthAtPaint.isEmpty());
        QCOMPARE(lengthAtPaint.first(), lengthBefore);
        // Nor right behind it, while the picture goes to the screen.
        QCOMPARE(WorkspaceWindow()->PanelText(2), lengthBefore);
        QTest::keyClicks(ed(), QStringLiteral("b"));
        // After "a" and "b" the caret is at column 3 + 2 = 5 of line index 1. Panel 0 shows it
        // one-based, as "2: 6".
        WaitAfterPaint();
        QCOMPARE(WorkspaceWindow()->PanelText(0), QStringLiteral("2: 6"));
        QCOMPARE(WorkspaceWindow()->PanelText(1), QStringLiteral("Změněn"));
        QCOMPARE(WorkspaceWindow()->PanelText(2), QStringLiteral("Délka: ") + QString::number(ed()->TextLength()));
        QCOMPARE(WorkspaceWindow()->PanelText(7), QStringLiteral("Pro kontextovou nápovědu stiskněte F1 nad hledáným tagem"));
        QTest::keyClick(ed(), Qt::Key_Insert);
        // Timer1Timer is called directly, so the overwrite indicator on panel 3 refreshes without
        // waiting for the timer.
        WorkspaceWindow()->Timer1Timer();
        QVERIFY(WorkspaceWindow()->PanelLowered(3));
        QTest::keyClick(ed(), Qt::Key_Insert);
        WorkspaceWindow()->Timer1Timer();
        QVERIFY(!WorkspaceWindow()->PanelLowered(3));
    }

    void leftStepsTheBlockCaretBack()
    {
        ed()->SetSelStart(4);
        // Overwrite mode turns the caret into a one-character selection at 4. Left moves it to 3
        // and keeps the length at 1.
        QTest::keyClick(ed(), Qt::Key_Insert);
        QCOMPARE(ed()->SelLength(), 1);
        QTest::keyClick(ed(), Qt::Key_Left);
        QCOMPARE(ed()->SelStart(), 3);
        QCOMPARE(ed()->SelLength(), 1);
    }

    // Typing on a big page: after the first pause writes its copy whole,
    // the next pauses leave the copy alone and journal the typing beside
    // it; a switch away makes the copy whole, and Save writes the document
    // byte for byte.
    void typingOnABigPageIsJournalledAndSavedWhole()
    {
        // Sets limits of 1024 and -1. The page below is 200 lines of 17 bytes plus the line
        // number's digits, 3890 bytes in all.
        WorkingCopyWriter::SetJournalLimits(1024, -1);
        QByteArray page;
        for (int i = 0; i < 200; ++i)
            page += "<P>\xC5\x99\xC3\xA1" "dek " + QByteArray::number(i) + "</P>\r\n";
        const QString big = fx->writeDoc(QStringLiteral("big.htm"), page);
        OpenDocument(big);
        ed()->setFocus();
        const QString wc = WorkingCopyName(big);
        const QString journal = WorkingCopyJournal::JournalName(wc);
        QTest::keyClicks(ed(), QStringLiteral("a"));
        // The first pause after "a" writes the whole copy. QTRY polls for up to 5 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(ReadBytes(wc), "a" + page, 5000); // written whole: the journal's base
        QVERIFY(!QFileInfo::exists(journal));
        QTest::keyClicks(ed(), QStringLiteral("bc"));
        // The next pause after "bc" leaves a journal beside the copy.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(journal), 5000);
        QFile copy(wc); // as it lies on disk (ReadBytes waits for the writer, which folds the journal)
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), "a" + page); // the copy stays as it was
        QVERIFY(WorkingCopyWriter::JournalPending(wc));

        // Left for another document, its copy is written whole in the
        // background, for whoever reads it next.
        const QByteArray typed = "abc" + page;
        // Switching to document 0 folds the journal in the background. Its file disappears and the
        // copy holds all three typed letters.
        SelectDocument(0);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(journal), 5000);
        // The copy was replaced by a new file, so it is reopened to read the new content.
        copy.close(); // the copy was replaced: a new file under the name
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), typed);
        SelectDocument(1);
        QCOMPARE(ed()->Text().left(4), QStringLiteral("abc<"));

        // Save writes the typed text to the document and the copy, and no journal remains.
        SaveCommand();
        QCOMPARE(ReadBytes(big), typed);
        QCOMPARE(ReadBytes(wc), typed);
        QVERIFY(!QFileInfo::exists(journal));
        // Restores the limits right away, as cleanup does.
        WorkingCopyWriter::SetJournalLimits(1024 * 1024, 2000);
    }

    void switchingTabsWritesTheWorkingCopy()
    {
        // "new" goes in at the caret, at offset 0.
        QTest::keyClicks(ed(), QStringLiteral("new"));
        WorkspaceWindow()->PageControl1->setCurrentIndex(1);
        // PageControl1Change is called directly, since setCurrentIndex alone is not relied on to
        // run it. The switch writes the working copy.
        WorkspaceWindow()->PageControl1Change(1);
        QCOMPARE(ReadBytes(WorkingCopyName(doc)), QByteArray("new<TABLE border=1>\r\n<P>text</P>\r\n"));
        // The preview shows the working copy, and the document on disk keeps its old bytes.
        QCOMPARE(WorkspaceWindow()->WebBrowser1->LocalPath(), WorkingCopyName(doc));
        QCOMPARE(ReadBytes(doc), QByteArray("<TABLE border=1>\r\n<P>text</P>\r\n"));
    }

    void previewTabShowsTheEditedText()
    {
        QTest::keyClicks(ed(), QStringLiteral("Ahoj "));
        WorkspaceWindow()->show();
        WorkspaceWindow()->PageControl1->setCurrentIndex(1);
        WorkspaceWindow()->PageControl1Change(1);
        QWebEngineView *view = WorkspaceWindow()->WebBrowser1->View();
        QVERIFY(view);
        // Waits up to 60 s for the page to load, then up to 20 s for the asynchronous toPlainText
        // callback.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 60000);
        QString shown;
        bool done = false;
        view->page()->toPlainText([&](const QString &text) {
            shown = text;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY2(shown.contains(QStringLiteral("Ahoj")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("text")));
    }

    void translatorTabTakesTheSelection()
    {
        QCOMPARE(WorkspaceWindow()->HTMLEditor2->Text(), QStringLiteral(";;Firsttouchvellie;;"));
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        WorkspaceWindow()->PageControl1Change(2);
        // With no selection, the translator tab gets "<P>&nbsp;</P>".
        QCOMPARE(WorkspaceWindow()->HTMLEditor2->Text(), QStringLiteral("<P>&nbsp;</P>"));
        WorkspaceWindow()->PageControl1->setCurrentIndex(0);
        ed()->SetSelStart(ed()->LineIndex(1));
        ed()->SetSelLength(11);
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        WorkspaceWindow()->PageControl1Change(2);
        QCOMPARE(WorkspaceWindow()->HTMLEditor2->Text(), QStringLiteral("<P>text</P>"));
    }

    void colourButtonsInsertNames_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("black") << true << QStringLiteral("SpeedButton2") << QStringLiteral("Black");
        QTest::newRow("yellow") << true << QStringLiteral("SpeedButton4") << QStringLiteral("Yellow");
        QTest::newRow("lower case") << false << QStringLiteral("SpeedButton2") << QStringLiteral("black");
        QTest::newRow("teal lower") << false << QStringLiteral("SpeedButton6") << QStringLiteral("teal");
    }
    void colourButtonsInsertNames()
    {
        QFETCH(bool, upper);
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        // The upper-case setting decides whether the colour name is inserted capitalized or in
        // lower case.
        SettingsDialog()->Useuppercase->setChecked(upper);
        ed()->SetSelStart(0);
        // The buttons are found by object name. Each inserts its colour's name at the caret,
        // offset 0.
        WorkspaceWindow()->findChild<QToolButton *>(button)->click();
        QCOMPARE(ed()->Line(0), inserted + QStringLiteral("<TABLE border=1>"));
    }

    void specialCharactersInsertTheirReference()
    {
        // Cell c holds the code page's byte c + 33; "č" is byte 0xE8.
        const int cell = 0xE8 - 33;
        QCOMPARE(WorkspaceWindow()->StringGrid2->item(0, cell)->text(), QStringLiteral("č"));
        ed()->SetSelStart(0);
        WorkspaceWindow()->StringGrid2SelectCell(cell);
        QVERIFY(ed()->Line(0).startsWith(QStringLiteral("&#269;<TABLE")));
        WorkspaceWindow()->PageControl1->setCurrentIndex(1);
        const QString before = ed()->Text();
        // On tab 1 the grid inserts nothing, and the text stays unchanged.
        WorkspaceWindow()->StringGrid2SelectCell(cell);
        QCOMPARE(ed()->Text(), before);
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        WorkspaceWindow()->PageControl1Change(2);
        WorkspaceWindow()->HTMLEditor2->SetSelStart(0);
        // Cell 0 holds byte 33, so the translator editor gets "&#33;" at its start.
        WorkspaceWindow()->StringGrid2SelectCell(0); // "!"
        QVERIFY(WorkspaceWindow()->HTMLEditor2->Text().startsWith(QStringLiteral("&#33;")));
    }

    // The space of Ctrl+Space is dropped by the editor it was typed in; one
    // typed elsewhere in the workspace leaves the editor's next space alone.
    void ctrlSpaceDropsItsSpace_data()
    {
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<QString>("typed");
        // In the editor, the space that follows Ctrl+Space is dropped, and the line starts with
        // "z<TABLE".
        QTest::newRow("in the editor") << true << QStringLiteral("z<TABLE");
        // Ctrl+Space on the tab bar does not affect the editor, whose next space goes in before
        // the "z".
        QTest::newRow("on the tabs, then in the editor") << false << QStringLiteral(" z<TABLE");
    }
    void ctrlSpaceDropsItsSpace()
    {
        QFETCH(bool, inEditor);
        QFETCH(QString, typed);
        ed()->SetSelStart(0);
        QWidget *target = ed();
        if (!inEditor) {
            target = WorkspaceWindow()->PageControl1->tabBar();
            target->setFocus();
            // Waits until the tab bar really has the focus, so Ctrl+Space is typed there.
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }
        QTest::keyClick(target, Qt::Key_Space, Qt::ControlModifier);
        ed()->setFocus();
        QTest::keyClick(ed(), Qt::Key_Space);
        QTest::keyClick(ed(), Qt::Key_Z);
        // The comparison ignores case, since only the presence of the space and its position
        // matter.
        QVERIFY2(ed()->Line(0).startsWith(typed, Qt::CaseInsensitive), qPrintable(ed()->Line(0)));
    }

    // The workspace tells of the user's edits (the shown preview follows
    // them), not of the text the program loads.
    void onlyTheUsersEditsAreTold()
    {
        QSignalSpy edited(WorkspaceWindow(), &TForm2::PageEdited);
        // Opening b.htm loads text into the editor but emits no PageEdited.
        OpenDocument(fx->writeDoc(QStringLiteral("b.htm"), "b\r\n"));
        QCOMPARE(edited.count(), 0);
        // A single key press emits PageEdited exactly once.
        QTest::keyClick(ed(), Qt::Key_X);
        QCOMPARE(edited.count(), 1);
    }
};

QTEST_MAIN(TestWorkarea)
#include "tst_workarea.moc"
