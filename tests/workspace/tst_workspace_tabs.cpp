// The workspace's tabs changed by the keyboard run the same handling as a
// click: the preview shows the text just typed, the translator never shows
// its start marker; the program's own changes of tab run nothing.
#include "app/application.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "workspace/workspace_tabs.h"
#include "markup_ui/insert_tag_editor.h"
#include "preview_ui/web_browser.h"
#include "window_fixture.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class TestWorkspaceTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    void keyboardRunsTheTabChange_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier);
        QTest::newRow("arrow on the tab bar") << int(Qt::Key_Right) << int(Qt::NoModifier);
    }
    void keyboardRunsTheTabChange()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QString doc = fx->writeDoc(QStringLiteral("a.htm"), "<P>a</P>\r\n");
        OpenDocument(doc);
        Form2->HTMLEditor1->setFocus();
        QTest::keyClicks(Form2->HTMLEditor1, QStringLiteral("xyz"));

        // Typed in the editor, as a person does; the arrow on the focused tabs.
        QWidget *target = key == Qt::Key_Right ? static_cast<QWidget *>(Form2->PageControl1->tabBar())
                                               : static_cast<QWidget *>(Form2->HTMLEditor1);
        QApplication::setActiveWindow(Form2);
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Form2->PageControl1->currentIndex(), int(PreviewTab));
        // The preview shows the working copy, written with the typing in it.
        QCOMPARE(Form2->WebBrowser1->LocalPath(), WorkingCopyName(doc));
        QVERIFY(ReadBytes(WorkingCopyName(doc)).contains("xyz"));

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Form2->PageControl1->currentIndex(), int(TranslatorTab));
        QVERIFY(!Form2->HTMLEditor2->Text().contains(QStringLiteral("Firsttouchvellie")));
    }

    void programsOwnTabChangeRunsNothing()
    {
        const QString doc = fx->writeDoc(QStringLiteral("a.htm"), "<P>a</P>\r\n");
        OpenDocument(doc);
        ShowWorkspaceTabQuietly(TranslatorTab);
        // Still the marker: the first entry's handling did not run.
        QCOMPARE(Form2->HTMLEditor2->Line(0), QStringLiteral(";;Firsttouchvellie;;"));
        ShowWorkspaceTabQuietly(EditorTab);
    }
};

QTEST_MAIN(TestWorkspaceTabs)
#include "tst_workspace_tabs.moc"
