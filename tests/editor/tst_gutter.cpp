// The line gutter and the bookmarks on the real workspace.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor/line_gutter.h"
#include "workspace/workarea.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Counts every Paint event that reaches the filtered object by incrementing the caller's int,
// which must outlive the filter while it is installed.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(int *count) : m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_count;
        // Returning false lets each paint go on to the widget, so counting never stops the gutter
        // from drawing.
        return false;
    }

private:
    int *m_count;
};

class TestGutter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // Paths returned by writeDoc in init; each test starts with the long document open and can
    // open the short one as a second document.
    QString longDoc, shortDoc;

    // Reads the editor from the workspace window on every call, because init builds a new
    // TWindowFixture for each test.
    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }

    // Chooses "Záložka n" from the popup on line.
    static void Toggle(int n, int line)
    {
        // The press comes first, as when the popup is opened from the gutter. ClickedLine is then
        // set to line, so the triggered bookmark action works on the requested line whatever the
        // press stored. Lines are 1-based: Toggle(7, 250) later puts the caret on row 249.
        WorkspaceWindow()->GutterPressed(Qt::LeftButton, line, {});
        WorkspaceWindow()->ClickedLine = line;
        WorkspaceWindow()->PopupBookmarks[n]->trigger();
    }

private slots:
    void init()
    {
        // Each test gets its own TWindowFixture, released in cleanup, so bookmarks and open
        // documents from one test never reach the next.
        fx = std::make_unique<TWindowFixture>();
        QByteArray text;
        // 300 lines are more than a 600-pixel-high window shows, so scrolling really changes the
        // first visible line.
        for (int i = 1; i <= 300; ++i)
            text += "<P>line " + QByteArray::number(i) + "</P>\r\n";
        longDoc = fx->writeDoc(QStringLiteral("long.htm"), text);
        shortDoc = fx->writeDoc(QStringLiteral("short.htm"), "one\r\ntwo\r\n");
        WorkspaceWindow()->resize(900, 600);
        OpenDocument(longDoc);
        // Lets the window and gutter lay themselves out before a test reads VisibleLines.
        QCoreApplication::processEvents();
    }
    void cleanup() { fx.reset(); }

    void numbersFollowScrolling()
    {
        // The gutter numbers from 1, while FirstVisibleLine counts from 0; hence the + 1 in the
        // checks below.
        QCOMPARE(WorkspaceWindow()->Gutter->VisibleLines().first(), 1);
        ed()->verticalScrollBar()->setValue(100);
        QCoreApplication::processEvents();
        const QList<int> lines = WorkspaceWindow()->Gutter->VisibleLines();
        QCOMPARE(lines.first(), ed()->FirstVisibleLine() + 1);
        // Proves the scroll to value 100 actually moved the view away from the top.
        QVERIFY(lines.first() > 50);
        // The shown numbers must be consecutive, with no gap or repeat.
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i], lines[i - 1] + 1);
    }

    void typingWithinALineLeavesTheStripAlone()
    {
        // The numbers change only with the lines' count, places or the caret's
        // line; a character typed within a line repaints the text alone.
        TLineGutter *gutter = WorkspaceWindow()->Gutter;
        QVERIFY(QTest::qWaitForWindowExposed(WorkspaceWindow()));
        ed()->setFocus();
        ed()->SetSelStart(ed()->LineIndex(4) + 3);
        // Lets the repaints from focusing and moving the caret finish before any paint is counted.
        QTest::qWait(50);
        int paints = 0;
        TPaintCounter counter(&paints);
        gutter->installEventFilter(&counter);
        // Two passes, so events posted while the first pass runs are handled before paints are
        // counted.
        const auto settle = [&] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        // One user action, paired with whether the gutter is expected to repaint after it.
        struct TStep {
            const char *what;
            std::function<void()> act;
            bool repaints;
        };
        const TStep steps[] = {
            {"a character", [&] { QTest::keyClick(ed(), Qt::Key_X); }, false},
            {"Backspace", [&] { QTest::keyClick(ed(), Qt::Key_Backspace); }, false},
            {"caret within the line", [&] { QTest::keyClick(ed(), Qt::Key_Right); }, false},
            {"caret to the next line", [&] { QTest::keyClick(ed(), Qt::Key_Down); }, true},
            {"Enter", [&] { QTest::keyClick(ed(), Qt::Key_Return); }, true},
            {"scrolling", [&] { ed()->verticalScrollBar()->setValue(40); }, true},
        };
        // The steps run in order on one document. Enter adds a line below the caret, which changes
        // the line count.
        for (const TStep &step : steps) {
            settle();
            // Reset only after settling, so only paints caused by this step's own action are
            // counted.
            paints = 0;
            step.act();
            settle();
            QVERIFY2((paints > 0) == step.repaints, step.what);
        }
        // The numbers still match the lines after all that.
        const QList<int> lines = gutter->VisibleLines();
        QCOMPARE(lines.first(), ed()->FirstVisibleLine() + 1);
    }

    void clickingANumberGoesToItsLine()
    {
        const int y = 2; // the first row
        QTest::mouseClick(WorkspaceWindow()->Gutter, Qt::LeftButton, {}, QPoint(8, y + 4));
        QCOMPARE(ed()->CaretPos(), QPoint(0, 0));
        WorkspaceWindow()->GutterPressed(Qt::LeftButton, 7, {});
        QCOMPARE(ed()->CaretPos(), QPoint(0, 6));
        const QString before = ed()->Text();
        // A line number below 1 is ignored: the caret stays on row 6 and the text is unchanged.
        WorkspaceWindow()->GutterPressed(Qt::LeftButton, -5, {});
        QCOMPARE(ed()->CaretPos(), QPoint(0, 6));
        QCOMPARE(ed()->Text(), before);
    }

    void oneBookmarkPerLine()
    {
        // Setting bookmark 3 on a line that already holds bookmark 5 clears 5 (-1 means unset), so
        // one line never carries two bookmarks.
        Toggle(5, 10);
        Toggle(3, 10);
        QCOMPARE(Docs.Active().Bookmarks[3], 10);
        QCOMPARE(Docs.Active().Bookmarks[5], -1);
        // Toggling the same bookmark on its own line clears it.
        Toggle(3, 10);
        QCOMPARE(Docs.Active().Bookmarks[3], -1);
        Toggle(3, 12);
        Toggle(3, 20); // set on another line: it moves
        QCOMPARE(Docs.Active().Bookmarks[3], 20);
        Toggle(4, -5); // below the text: nothing
        QCOMPARE(Docs.Active().Bookmarks[4], -1);
    }

    void popupChecksTheSetBookmarks()
    {
        Toggle(2, 4);
        WorkspaceWindow()->GutterPressed(Qt::LeftButton, 8, {});
        for (int n = 0; n < 10; ++n)
            QCOMPARE(WorkspaceWindow()->PopupBookmarks[n]->isChecked(), n == 2);
        // Index 9 has the same object name as the main menu action used in
        // mainMenuItemsJumpToBookmarks.
        QCOMPARE(WorkspaceWindow()->PopupBookmarks[9]->objectName(), QStringLiteral("Bookmark91"));
    }

    void buttonsJumpToBookmarks()
    {
        Toggle(7, 250);
        WorkspaceWindow()->findChild<QToolButton *>(QStringLiteral("SpeedButton27"))->click(); // the "7" button
        QCOMPARE(ed()->CaretPos(), QPoint(0, 249));
        QVERIFY(WorkspaceWindow()->Gutter->VisibleLines().contains(250));
        // A bookmark past the end of the text moves nothing.
        DocumentSession().SetBookmark(Docs.ActiveDoc, 1, 999);
        WorkspaceWindow()->GoToBookmark(1);
        QCOMPARE(ed()->CaretPos(), QPoint(0, 249));
        // Unset: nothing.
        WorkspaceWindow()->GoToBookmark(0);
        QCOMPARE(ed()->CaretPos(), QPoint(0, 249));
    }

    void mainMenuItemsJumpToBookmarks()
    {
        Toggle(9, 120);
        MainStripWindow()->findChild<QAction *>(QStringLiteral("Bookmark91"))->trigger();
        QCOMPARE(ed()->CaretPos(), QPoint(0, 119));
    }

    void bookmarksTravelWithTheirDocument()
    {
        Toggle(1, 30);
        OpenDocument(shortDoc);
        QCOMPARE(Docs.Active().Bookmarks[1], -1);
        Toggle(1, 2);
        // Choosing grid row 0 makes active again the document whose bookmark 1 is 30, and
        // GoToBookmark then uses that document's bookmarks.
        WorkPanel()->StringGrid1->setCurrentCell(0, 0);
        QCOMPARE(Docs.Active().Bookmarks[1], 30);
        WorkspaceWindow()->GoToBookmark(1);
        QCOMPARE(ed()->CaretPos(), QPoint(0, 29));
        WorkPanel()->StringGrid1->setCurrentCell(1, 0);
        QCOMPARE(Docs.Active().Bookmarks[1], 2);
    }

    void bookmarksStayOnTheirLineNumbers()
    {
        Toggle(0, 5);
        ed()->SetSelStart(0);
        QTest::keyClick(ed(), Qt::Key_Return);
        QCOMPARE(Docs.Active().Bookmarks[0], 5);
    }
};

QTEST_MAIN(TestGutter)
#include "tst_gutter.moc"
