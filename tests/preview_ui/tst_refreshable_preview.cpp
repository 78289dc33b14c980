// The refreshable preview window on the real windows.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "preview_ui/refreshable_preview.h"
#include "preview_ui/web_browser.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

class TestRefreshablePreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    // Each test function gets a new TWindowFixture, built before it and destroyed after it, so no
    // opened document or shown window carries over into the next test.
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    void togglingPlacesItUnderTheWorkspace()
    {
        const QString doc = fx->writeDoc(QStringLiteral("a.htm"), "<P>a</P>\r\n");
        OpenDocument(doc);
        // Measured before the preview is shown, so the height can later be compared with what the
        // workspace returns to once the preview is hidden.
        const int fullHeight = WorkspaceWindow()->height();
        // ObnovovanNvrh1 is a toggle: the first trigger shows the preview and checks the action,
        // and the second trigger hides it and unchecks it.
        MainStripWindow()->ObnovovanNvrh1->trigger();
        QVERIFY(RefreshablePreview()->isVisible());
        QVERIFY(MainStripWindow()->ObnovovanNvrh1->isChecked());
        QCOMPARE(WorkspaceWindow()->height(), 380);
        QCOMPARE(RefreshablePreview()->frameGeometry().left(), WorkspaceWindow()->frameGeometry().left());
        QCOMPARE(RefreshablePreview()->frameGeometry().width(), WorkspaceWindow()->frameGeometry().width());
        // QRect::bottom() is top + height - 1, so adding one gives the first pixel row below the
        // workspace; with top 0 and height 380, bottom is 379 and the preview must start at 380,
        // with no gap and no overlap.
        QCOMPARE(RefreshablePreview()->frameGeometry().top(), WorkspaceWindow()->frameGeometry().bottom() + 1);
        // The preview loads the document's working copy, not the document file itself.
        QCOMPARE(RefreshablePreview()->WebBrowser1->LocalPath(), WorkingCopyName(doc));
        MainStripWindow()->ObnovovanNvrh1->trigger();
        QVERIFY(!RefreshablePreview()->isVisible());
        QVERIFY(!MainStripWindow()->ObnovovanNvrh1->isChecked());
        QCOMPARE(WorkspaceWindow()->height(), fullHeight);

        // The close box does the same.
        MainStripWindow()->ObnovovanNvrh1->trigger();
        // Closing the window directly must reach the same state as the second trigger: the action
        // unchecked and the workspace back at full height.
        RefreshablePreview()->close();
        QVERIFY(!MainStripWindow()->ObnovovanNvrh1->isChecked());
        QCOMPARE(WorkspaceWindow()->height(), fullHeight);
    }

    void anEditIsSeenRendered()
    {
        const QString doc = fx->writeDoc(QStringLiteral("a.htm"), "<P>first</P>\r\n");
        OpenDocument(doc);
        MainStripWindow()->ObnovovanNvrh1->trigger();
        QWebEngineView *view = RefreshablePreview()->WebBrowser1->View();
        QVERIFY(view);
        // The spy first catches the preview's initial load, waiting up to a minute; it is then
        // cleared so that the next wait sees only a load that follows the edit.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 60000);
        loaded.clear();
        QTest::keyClicks(WorkspaceWindow()->HTMLEditor1, QStringLiteral("Novy text "));
        // Waits until the typing has reached the working copy on disk, which is the file the
        // preview shows.
        QTRY_VERIFY_WITH_TIMEOUT(ReadBytes(WorkingCopyName(doc)).startsWith("Novy text"), 5000);
        // The reload may already have finished while the file was awaited.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 60000);
        QString shown;
        bool done = false;
        // toPlainText answers through a callback on a later turn of the event loop, so the test
        // keeps the event loop running until done is set.
        view->page()->toPlainText([&](const QString &t) {
            shown = t;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY2(shown.contains(QStringLiteral("Novy text")), qPrintable(shown));
        // The document itself is untouched until it is saved.
        QCOMPARE(ReadBytes(doc), QByteArray("<P>first</P>\r\n"));
    }

    void followsTheActiveDocument()
    {
        const QString a = fx->writeDoc(QStringLiteral("a.htm"), "a\r\n");
        const QString b = fx->writeDoc(QStringLiteral("b.htm"), "b\r\n");
        OpenDocument(a);
        MainStripWindow()->ObnovovanNvrh1->trigger();
        OpenDocument(b);
        // Opening a second document while the preview is shown points the preview at the new
        // document's working copy.
        QCOMPARE(RefreshablePreview()->WebBrowser1->LocalPath(), WorkingCopyName(b));
    }

    void withoutADocumentNothingIsShown()
    {
        MainStripWindow()->ObnovovanNvrh1->trigger();
        QVERIFY(RefreshablePreview()->isVisible());
        QVERIFY(RefreshablePreview()->WebBrowser1->LocalPath().isEmpty());
    }

    void typingRightAfterAClickInThePreviewGoesBackToTheEditor_data()
    {
        // ticks is written into FocusReturnTicks; the rows expect 10 to send focus back to the
        // editor and 0 to leave the preview active.
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("editorFocused");
        QTest::newRow("just edited") << 10 << true;
        QTest::newRow("long after the edit") << 0 << false;
    }
    void typingRightAfterAClickInThePreviewGoesBackToTheEditor()
    {
        QFETCH(int, ticks);
        QFETCH(bool, editorFocused);
        OpenDocument(fx->writeDoc(QStringLiteral("a.htm"), "a\r\n"));
        MainStripWindow()->ObnovovanNvrh1->trigger();
        // The preview must be the active window, as confirmed by the application, before the tick
        // runs; otherwise a focused editor would prove nothing.
        RefreshablePreview()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(RefreshablePreview()));
        // Kept so the test can confirm that returning focus does not move the mouse pointer.
        const QPoint pointer = QCursor::pos();
        WorkspaceWindow()->FocusReturnTicks = ticks;
        // Runs one timer tick directly instead of waiting for the timer.
        WorkspaceWindow()->Timer1Timer();
        if (editorFocused)
            QTRY_VERIFY(WorkspaceWindow()->HTMLEditor1->hasFocus());
        else
            QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(RefreshablePreview()));
        QCOMPARE(QCursor::pos(), pointer);
    }

    void czechLettersShowAsTheEditorReadsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Two encodings of the same line, neither declaring a charset; both rows must give the
        // same editor text below.
        QTest::newRow("UTF-8 without a charset") << QByteArray("<P>P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD</P>\r\n");
        QTest::newRow("Windows-1250 without a charset") << QByteArray("<P>P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD</P>\r\n");
    }
    void czechLettersShowAsTheEditorReadsThem()
    {
        QFETCH(QByteArray, bytes);
        OpenDocument(fx->writeDoc(QStringLiteral("cz.htm"), bytes));
        // The expected text has no trailing line end, although the file ends with one.
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("<P>P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD</P>"));
        MainStripWindow()->ObnovovanNvrh1->trigger();
        QWebEngineView *view = RefreshablePreview()->WebBrowser1->View();
        QVERIFY(view);
        const QString expected = QStringLiteral("P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD");
        QString shown;
        QElapsedTimer waited;
        waited.start();
        // The page may still be loading: ask again until it shows or time is up.
        while (!shown.contains(expected) && waited.elapsed() < 60000) {
            bool done = false;
            view->page()->toPlainText([&](const QString &t) {
                shown = t;
                done = true;
            });
            // Each request waits up to 20 seconds for its callback; if the text is still wrong,
            // the loop pauses 200 ms before asking again, until 60 seconds have passed in total.
            QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
            if (!shown.contains(expected))
                QTest::qWait(200);
        }
        QVERIFY2(shown.contains(expected), qPrintable(shown));
    }
};

QTEST_MAIN(TestRefreshablePreview)
#include "tst_refreshable_preview.moc"
