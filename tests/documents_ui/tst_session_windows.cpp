// The windows follow the document session: the open-files grid, the captions,
// the workspace's page control and status bar, the map command.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/disk_watch.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the first-column text of every grid row, using an empty string for a row without an
// item. A row count that does not match still shows up in the comparison.
QStringList GridRows()
{
    QStringList rows;
    for (int r = 0; r < Form3->StringGrid1->rowCount(); ++r) {
        const QTableWidgetItem *item = Form3->StringGrid1->item(r, 0);
        rows << (item ? item->text() : QString());
    }
    return rows;
}

// The events queued by the keystrokes are processed so their handlers have run before the test
// checks anything.
void Type(const QString &text)
{
    QTest::keyClicks(Form2->HTMLEditor1, text);
    QCoreApplication::processEvents();
}

// Steps are stored as ints because the data column is QList<int>, and Run casts each one back to
// this enum.
enum TStep { OpenA, OpenB, OpenC, CloseActive, CloseAll, SwitchFirst };

} // namespace

class TestSessionWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // These paths are written afresh by init for every test function and every data row.
    QString a, b, c;

    void Run(const QList<int> &steps)
    {
        for (int step : steps) {
            switch (TStep(step)) {
            case OpenA: OpenDocument(a); break;
            case OpenB: OpenDocument(b); break;
            case OpenC: OpenDocument(c); break;
            case CloseActive: CloseDocument(); break;
            case CloseAll: CloseAllDocuments(); break;
            // Choosing row 0 of the grid is how the user switches documents, so this step goes
            // through the grid's current-cell handling.
            case SwitchFirst: Form3->StringGrid1->setCurrentCell(0, 0); break;
            }
        }
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        a = fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n");
        b = fx->writeDoc(u"b.htm"_s, "<P>beta</P>\r\n");
        c = fx->writeDoc(u"c.htm"_s, "<MAP NAME=\"m\"></MAP>\r\n");
    }
    void cleanup() { fx.reset(); }

    void windowsFollowEachChange_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tabs");
        // With nothing open, the grid shows one placeholder row, and -1 means that no row is
        // current.
        QTest::newRow("at start") << QList<int>{} << QStringList{u"Žádný Otevřený Soubor"_s} << -1
                                  << u"Pracovní Plocha"_s << false;
        QTest::newRow("one opened") << QList<int>{OpenA} << QStringList{u"a.htm"_s} << 0
                                    << u"Pracovní plocha - a.htm"_s << true;
        QTest::newRow("three opened") << QList<int>{OpenA, OpenB, OpenC}
                                      << QStringList{u"a.htm"_s, u"b.htm"_s, u"c.htm"_s} << 2
                                      << u"Pracovní plocha - c.htm"_s << true;
        QTest::newRow("switched by the grid") << QList<int>{OpenA, OpenB, SwitchFirst}
                                              << QStringList{u"a.htm"_s, u"b.htm"_s} << 0
                                              << u"Pracovní plocha - a.htm"_s << true;
        // Opening a document that is already open makes it current again instead of adding a
        // second row.
        QTest::newRow("opened again switches") << QList<int>{OpenA, OpenB, OpenA}
                                               << QStringList{u"a.htm"_s, u"b.htm"_s} << 0
                                               << u"Pracovní plocha - a.htm"_s << true;
        // SwitchFirst makes a.htm active, so CloseActive removes a.htm and leaves b.htm first and
        // current.
        QTest::newRow("one of several closed") << QList<int>{OpenA, OpenB, OpenC, SwitchFirst, CloseActive}
                                               << QStringList{u"b.htm"_s, u"c.htm"_s} << 0
                                               << u"Pracovní Plocha - b.htm"_s << true;
        QTest::newRow("the last closed") << QList<int>{OpenA, CloseActive}
                                         << QStringList{u"Žádný Otevřený Soubor"_s} << 0
                                         << u"Pracovni Plocha"_s << false;
        QTest::newRow("all closed") << QList<int>{OpenA, OpenB, CloseAll}
                                    << QStringList{u"Žádný Otevřený Soubor"_s} << 0
                                    << u"Pracovní Plocha"_s << false;
        // A document opened after closing all of them fills the grid alone, and the workspace page
        // control is enabled again.
        QTest::newRow("opened after all closed") << QList<int>{OpenA, OpenB, CloseAll, OpenC}
                                                 << QStringList{u"c.htm"_s} << 0
                                                 << u"Pracovní plocha - c.htm"_s << true;
    }

    void windowsFollowEachChange()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, rows);
        QFETCH(int, current);
        QFETCH(QString, caption);
        QFETCH(bool, tabs);
        Run(steps);
        QCOMPARE(GridRows(), rows);
        QCOMPARE(Form3->StringGrid1->currentRow(), current);
        QCOMPARE(Form2->windowTitle(), caption);
        QCOMPARE(Form2->PageControl1->isEnabled(), tabs);
        // The main window's title stays the same through every sequence, and no dialog is asked in
        // any of these sequences.
        QCOMPARE(Form1->windowTitle(), u"Vellomy"_s);
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    // The mark said "changed" after the document was saved under its new
    // name; it follows the document's state now.
    void savingUnderANewNameClearsTheChangedMark()
    {
        OpenDocument(a);
        Type(u"S"_s);
        // Status panel 1 shows the changed mark as soon as a keystroke arrives.
        QCOMPARE(Form2->PanelText(1), u"Změněn"_s);
        QVERIFY(SaveDocumentAs(fx->docDir() + u"/nova.htm"_s));
        QCOMPARE(Form2->PanelText(1), QString());
        // The grid row and the caption are renamed along with the document.
        QCOMPARE(GridRows(), QStringList{u"nova.htm"_s});
        QCOMPARE(Form2->windowTitle(), u"Pracovní plocha - nova.htm"_s);
    }

    void aDeletedFileStaysMarkedWhenAnotherIsClosed()
    {
        OpenDocument(a);
        OpenDocument(b);
        OpenDocument(c);
        QVERIFY(QFile::remove(a));
        // The deletion is noticed only after the file is removed, so the test polls until the
        // first row carries the deleted mark.
        QTRY_COMPARE(GridRows().first(), u"a.htm (smazán)"_s);
        CloseDocument(); // c
        // Closing c.htm rebuilds the remaining rows without dropping the deleted mark on a.htm.
        QCOMPARE(GridRows(), (QStringList{u"a.htm (smazán)"_s, u"b.htm"_s}));
    }

    void theMapCommandFollowsTheTagAtTheCaret()
    {
        OpenDocument(c);
        // Offset 2 lies inside the MAP start tag, and the handler that a caret move would trigger
        // is called directly.
        Form2->HTMLEditor1->SetSelStart(2); // inside <MAP ...>
        Form2->HTMLEditor1SelectionChange();
        // The menu command may be enabled only after the handler's work finishes, hence the
        // polling.
        QTRY_VERIFY(Form1->EditovatImageMapu1->isEnabled());
        // Another document shown: the command waits for a MAP tag again.
        OpenDocument(a);
        // After another document is shown, the command is already disabled, without any waiting.
        QVERIFY(!Form1->EditovatImageMapu1->isEnabled());
    }
};

QTEST_MAIN(TestSessionWindows)
#include "tst_session_windows.moc"
