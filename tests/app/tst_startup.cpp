// The start: windows in order behind the splash, configuration, command line.
#include "app/application.h"
#include "app/f_main.h"
#include "app/startup_splash.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/load_config.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    // Each test function gets a fresh fixture; cleanup destroys it after that test.
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    void windowsAreCreatedInOrder()
    {
        // Class names of the windows in the order they were made, from the main strip first to the
        // settings form last.
        QCOMPARE(CreationOrder(),
                 (QStringList{QStringLiteral("TForm1"), QStringLiteral("TForm14"),
                              QStringLiteral("TCodeassistant"), QStringLiteral("TAboutVellomy"),
                              QStringLiteral("TForm3"), QStringLiteral("TForm2"),
                              QStringLiteral("TFHelpForm"), QStringLiteral("TFFileConvertor"),
                              QStringLiteral("TForm4"), QStringLiteral("TForm5"),
                              QStringLiteral("TForm6"), QStringLiteral("TForm7"),
                              QStringLiteral("TForm8"), QStringLiteral("TForm9"),
                              QStringLiteral("TForm10"), QStringLiteral("TFNewMap"),
                              QStringLiteral("TFMapcreate"), QStringLiteral("TForm13")}));
        // The splash gauge has 15 steps and has reached the last one by the time the start is
        // over.
        QCOMPARE(Form14->Gauge1->maximum(), 15);
        QCOMPARE(Form14->Gauge1->value(), 15);
        QVERIFY(!Form14->isVisible());
        QVERIFY(Form2->isVisible());
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form14->Label1->text(), ProductVersionString());
        // Three dots: the version shown on the splash has four parts.
        QCOMPARE(ProductVersionString().count(u'.'), 3);
        QCOMPARE(HTMLEditor2Text(), QStringLiteral(";;Firsttouchvellie;;"));
    }

    void windowsArePlacedAroundTheWorkspace()
    {
        // Frames meet edge to edge: none covers a line of another window.
        QCOMPARE(Form3->frameGeometry().top(), Form1->frameGeometry().bottom() + 1);
        // QRect::right() is left + width - 1, so the + 1 on the next line means touching edges
        // with no shared pixel.
        QCOMPARE(Form2->geometry().top(), Form3->geometry().top());
        QCOMPARE(Form2->frameGeometry().left(), Form3->frameGeometry().right() + 1);
        // The workspace reaches as far right as the main strip above it.
        QCOMPARE(Form2->geometry().right(), Form1->geometry().right());
    }

    void commandLineRule_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("two documents") << QStringList{QStringLiteral("a.htm"), QStringLiteral("c.htm")}
                                       << QStringList{QStringLiteral("a.htm"), QStringLiteral("c.htm")};
        // b.vpq lists x.VPQ: the project replaces a.htm, and c.htm is not opened.
        QTest::newRow("a project replaces and stops the list")
            << QStringList{QStringLiteral("a.htm"), QStringLiteral("b.vpq"), QStringLiteral("c.htm")}
            << QStringList{QStringLiteral("x.VPQ")};
        // The project extension is matched case-sensitively, so x.VPQ opens as a document.
        QTest::newRow("upper-case project extension is a document")
            << QStringList{QStringLiteral("x.VPQ")} << QStringList{QStringLiteral("x.VPQ")};
        // No dialog may appear for the missing file; the check on dialogs->asked below covers it.
        QTest::newRow("missing files are skipped silently")
            << QStringList{QStringLiteral("gone.htm"), QStringLiteral("c.htm")}
            << QStringList{QStringLiteral("c.htm")};
        // Opening a path that is already open adds no second document.
        QTest::newRow("the same file twice")
            << QStringList{QStringLiteral("a.htm"), QStringLiteral("a.htm")}
            << QStringList{QStringLiteral("a.htm")};
    }
    void commandLineRule()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, opened);
        for (const char *n : {"a.htm", "c.htm", "x.VPQ"})
            fx->writeDoc(QString::fromLatin1(n), "<P>text</P>\r\n");
        // The project file whose list names x.VPQ.
        fx->writeDoc(QStringLiteral("b.vpq"), "1\r\nx.VPQ\r\n");
        QStringList paths;
        // The fixture's documents sit in docDir, so each argument becomes a full path there.
        for (const QString &a : arguments)
            paths << fx->docDir() + u'/' + a;
        StartSession(paths);
        QStringList names;
        // OpenFiles is read from index 1 up to OpenDocCount.
        for (int i = 1; i <= Docs.OpenDocCount; ++i)
            names << ExtractFileName(DocumentPath(Docs.OpenFiles[i]));
        QCOMPARE(names, opened);
        QVERIFY(fx->dialogs->asked.isEmpty());
        // The row selected in Form3's grid names the last document opened.
        QCOMPARE(Form3->StringGrid1->item(Form3->StringGrid1->currentRow(), 0)->text(), opened.last());
    }

    void configurationReachesTheEditors()
    {
        // Colour names, word wrap, Tab use, line numbers and autosave all come from the [Editor]
        // section.
        fx->writeConfig("[Editor]\r\nBgColor=clNavy\r\nTextColor=clYellow\r\nwordwrap=1\r\nusetab=0\r\n"
                        "Cislovatradky=0\r\nautomatickyukladat=1\r\n");
        StartSession({});
        QCOMPARE(Form2->HTMLEditor1->palette().color(QPalette::Base), QColor(0, 0, 0x80));
        QCOMPARE(Form2->HTMLEditor2->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0));
        QCOMPARE(Form2->HTMLEditor1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // usetab=0 leaves Tab to move the focus instead of typing a tab.
        QVERIFY(Form2->HTMLEditor1->tabChangesFocus());
        // Cislovatradky=0 hides the gutter with the line numbers.
        QVERIFY(!Form2->GutterVisible());
        QVERIFY(Form13->Useautosaveall->isChecked());
    }

    void defaultsWithoutConfiguration()
    {
        StartSession({});
        QCOMPARE(Form2->HTMLEditor1->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(Form2->HTMLEditor1->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(Form2->GutterVisible());
        QVERIFY(Form2->HTMLEditor1->tabChangesFocus()); // "Používat tabulátor" is off by default
        // With no configuration, the file filter is the same text the filter code gives as its
        // default.
        QCOMPARE(FileFilter, FileFilterDefault());
        QCOMPARE(Docs.OpenDocCount, 0);
    }

private:
    static QString HTMLEditor2Text() { return Form2->HTMLEditor2->Text(); }
    static QString FileFilterDefault();
};

#include "documents/file_filter.h"
QString TestStartup::FileFilterDefault()
{
    return FileFilterText::Default();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
