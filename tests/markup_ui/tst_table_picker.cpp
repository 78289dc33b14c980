// The table-size picker writing into the source editors.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "markup_ui/tablesize.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// init builds a fresh TWindowFixture for every test and cleanup destroys it, so no open document
// or picker state carries over from one test to the next.
class TestTablePicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    void openAtEndOfLine(const QByteArray &text, int line)
    {
        OpenDocument(fx->writeDoc(u"t.htm"_s, text));
        THTMLEdit *e = WorkspaceWindow()->HTMLEditor1;
        e->SetSelStart(e->LineIndex(line) + int(e->Line(line).size()));
    }

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    // The picker must appear with its first square under the pointer, which means the window is
    // placed at the pointer minus (19, 20). The pointer itself must not move.
    void opensAtThePointerOnItsFirstSquare()
    {
        openAtEndOfLine("a\r\n", 0);
        const QPoint pointer = QCursor::pos();
        MainStripWindow()->QuickButton(u"fasttable"_s)->click();
        QVERIFY(TablePicker()->isVisible());
        // "RICH" is the target recorded when the button is clicked with the source editor's tab
        // showing.
        QCOMPARE(TablePicker()->TableTarget, u"RICH"_s);
        QCOMPARE(TablePicker()->pos(), pointer - QPoint(19, 20));
        QCOMPARE(QCursor::pos(), pointer);
        QCOMPARE(TablePicker()->Panel1->text(), u"1x1"_s);
        // Picking at (79, 10) must read "4x0" and grow the picker to 99 by 30. These pinned
        // numbers tie the grid's geometry to the label.
        TablePicker()->PickAt(79, 10);
        QCOMPARE(TablePicker()->Panel1->text(), u"4x0"_s);
        QCOMPARE(TablePicker()->size(), QSize(99, 30));
        TablePicker()->hide();
    }

    void sourceEditorGetsIndentedLines_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("text");
        // Picking at (25, 25) gives one row of two cells. Each nesting level is indented one
        // space, lines are joined with CRLF, and the surrounding P is left as it was.
        QTest::newRow("worked example") << u"fasttable"_s << true << 25 << 25
            << u"<P>\r\nText:<TABLE>\r\n <TR>\r\n  <TD></TD>\r\n  <TD></TD>\r\n </TR>\r\n</TABLE>\r\n</P>"_s;
        // Picking at (65, 5) gives no rows, so only the TABLE start and end tags are written.
        QTest::newRow("no rows") << u"Fasttablesize"_s << true << 65 << 5
                                 << u"<P>\r\nText:<TABLE>\r\n</TABLE>\r\n</P>"_s;
        // With upper case turned off, only the inserted tags are lower case, and the document's
        // own P keeps its case.
        QTest::newRow("lower case") << u"fasttable"_s << false << 5 << 25
            << u"<P>\r\nText:<table>\r\n <tr>\r\n  <td></td>\r\n </tr>\r\n</table>\r\n</P>"_s;
    }

    void sourceEditorGetsIndentedLines()
    {
        QFETCH(QString, button);
        QFETCH(bool, upper);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, text);
        SettingsDialog()->Useuppercase->setChecked(upper);
        openAtEndOfLine("<P>\r\nText:\r\n</P>\r\n", 1);
        MainStripWindow()->QuickButton(button)->click();
        TablePicker()->PickAt(x, y);
        TablePicker()->FormClick();
        QVERIFY(!TablePicker()->isVisible());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), text);
        // The caret waits in the first cell, or after the opening tag.
        const QPoint caret = WorkspaceWindow()->HTMLEditor1->CaretPos();
        QCOMPARE(caret, text.contains(u"<TD>"_s, Qt::CaseInsensitive) ? QPoint(6, 3) : QPoint(12, 1));
    }

    void otherTabsGetNothing()
    {
        openAtEndOfLine("Text:\r\n", 0);
        MainStripWindow()->QuickButton(u"fasttable"_s)->click();
        // The tab is switched after the picker is open, so the pick that follows writes nothing to
        // the source editor.
        WorkspaceWindow()->PageControl1->setCurrentIndex(1);
        TablePicker()->PickAt(25, 25);
        TablePicker()->FormClick();
        QVERIFY(!TablePicker()->isVisible());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), u"Text:"_s);
    }

    void translatorTabWritesIntoItsCodeEditor()
    {
        openAtEndOfLine("Text:\r\n", 0);
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        // The change handler is called directly as well as setting the index. The table then goes
        // into HTMLEditor2 with a leading "<P>&nbsp;</P>" and no indent before TABLE.
        WorkspaceWindow()->PageControl1Change(2);
        THTMLEdit *code = WorkspaceWindow()->HTMLEditor2;
        code->SetSelStart(code->TextLength());
        MainStripWindow()->QuickButton(u"fasttable"_s)->click();
        TablePicker()->PickAt(5, 25);
        TablePicker()->FormClick();
        QCOMPARE(code->Text(), u"<P>&nbsp;</P><TABLE>\r\n <TR>\r\n  <TD></TD>\r\n </TR>\r\n</TABLE>"_s);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), u"Text:"_s);
    }

    void noDocumentNoPicker()
    {
        // No document is open here, so the button must not show the picker.
        MainStripWindow()->QuickButton(u"fasttable"_s)->click();
        QVERIFY(!TablePicker()->isVisible());
    }

    void rightButtonCancels()
    {
        openAtEndOfLine("Text:\r\n", 0);
        MainStripWindow()->QuickButton(u"fasttable"_s)->click();
        // A right-button press closes the picker without writing anything.
        QTest::mousePress(TablePicker(), Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!TablePicker()->isVisible());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), u"Text:"_s);
    }

    void leftClickOnTheGridInserts()
    {
        openAtEndOfLine("Text:\r\n", 0);
        MainStripWindow()->QuickButton(u"fasttable"_s)->click();
        QTest::mouseMove(TablePicker(), QPoint(30, 25));
        TablePicker()->PickAt(30, 25); // offscreen, moves are not always delivered
        QTest::mouseClick(TablePicker(), Qt::LeftButton, {}, QPoint(30, 25));
        QVERIFY(!TablePicker()->isVisible());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Line(0), u"Text:<TABLE>"_s);
        // Six lines means the left click at (30, 25) inserted one row of two cells after "Text:".
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->LineCount(), 6);
    }
};

QTEST_MAIN(TestTablePicker)
#include "tst_table_picker.moc"
