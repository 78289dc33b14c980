// Pasting in overwrite mode on the real workspace: every way of pasting
// replaces the block caret and then types over one character, once.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

class TestOverwritePaste : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    QString doc;

    // Reads the global Form2 editor on each call rather than keeping a pointer.
    THTMLEdit *ed() const { return Form2->HTMLEditor1; }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        doc = fx->writeDoc(u"page.htm"_s, "<P>x</P>\r\nabcdef\r\n<P>y</P>\r\n");
        OpenDocument(doc);
        Form2->activateWindow();
        ed()->setFocus();
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        // Insert toggles overwrite, so it is pressed only when overwrite is on, leaving the editor
        // in insert mode.
        if (ed()->Overwrite())
            QTest::keyClick(ed(), Qt::Key_Insert);
        fx.reset();
    }

    void everyPasteTypesOverOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << u"ctrl+v"_s;
        QTest::newRow("Shift+Insert") << u"shift+insert"_s;
        QTest::newRow("menu Vložit") << u"menu"_s;
        QTest::newRow("middle button") << u"middle"_s;
    }
    void everyPasteTypesOverOnce()
    {
        QFETCH(QString, way);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The middle button pastes from the selection clipboard, which only some platforms have.
        if (way == u"middle"_s && !clipboard->supportsSelection())
            QSKIP("this platform has no selection clipboard (the end-to-end run on X covers it)");
        const QString before = ed()->Text();
        ed()->SetSelStart(ed()->LineIndex(1));
        QTest::keyClick(ed(), Qt::Key_Insert);
        QVERIFY(ed()->Overwrite());
        // In overwrite mode the caret is shown as a one-character selection, which here covers
        // "a".
        QCOMPARE(ed()->SelLength(), 1); // the block caret on "a"
        clipboard->setText(u"XY"_s);
        if (way == u"ctrl+v"_s) {
            QTest::keyClick(ed(), Qt::Key_V, Qt::ControlModifier);
        } else if (way == u"shift+insert"_s) {
            QTest::keyClick(ed(), Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == u"menu"_s) {
            Form1->Vlo1->trigger();
        } else {
            // The middle button pastes the selection clipboard, so it needs "XY" as well as the
            // main clipboard.
            clipboard->setText(u"XY"_s, QClipboard::Selection);
            // The press lands on the left half of "a", as a person aims at it.
            const QRect a = ed()->cursorRect(QTextCursor(ed()->document()->findBlockByNumber(1)));
            QTest::mouseClick(ed()->viewport(), Qt::MiddleButton, {}, QPoint(a.left() + 1, a.center().y()));
        }
        QCoreApplication::processEvents();
        QVERIFY(ed()->Overwrite());
        // "X" replaces the selected "a" and "Y" types over "b", so "abcdef" becomes "XYcdef", not
        // "XYbcdef" or "XYdef".
        QCOMPARE(ed()->Line(1), u"XYcdef"_s);
        // Every other line of the document must stay as it was.
        QCOMPARE(ed()->Text(), QString(before).replace(u"abcdef"_s, u"XYcdef"_s));
        // The caret ends two characters in, after "XY", with the block now on "c".
        QCOMPARE(ed()->SelStart(), ed()->LineIndex(1) + 2);
        QCOMPARE(ed()->SelLength(), 1); // the block moves on to "c"
    }

    void shiftInsertKeepsOverwriteOn()
    {
        ed()->SetSelStart(ed()->LineIndex(1));
        QTest::keyClick(ed(), Qt::Key_Insert);
        QGuiApplication::clipboard()->setText(u"Z"_s);
        // Shift+Insert uses the same key as the overwrite toggle, so this checks that the paste
        // does not also flip the mode.
        QTest::keyClick(ed(), Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(ed()->Overwrite());
        QTest::keyClick(ed(), Qt::Key_Insert); // one press still switches it off
        QVERIFY(!ed()->Overwrite());
    }
};

QTEST_MAIN(TestOverwritePaste)
#include "tst_overwrite_paste.moc"
