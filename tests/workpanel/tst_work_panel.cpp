// The work panel's first page shares its height between the open files and
// the tag inspector through a splitter kept in config.ini, and the panel is
// wide enough for the names of its pages.
#include "app/application.h"
#include "settings/load_config.h"
#include "window_fixture.h"
#include "workpanel_core/panel_split.h"
#include "workpanel/workpanel.h"

#include <QFile>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestWorkPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // Overwrites config.ini at ConfigPath with the given bytes; if the open fails, a failure is
    // recorded and the file is left as it was.
    void writeConfig(const QByteArray &bytes)
    {
        QFile f(ConfigPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The splitter holds the file list at index 0 and the inspector at 1; value() gives 0 while
    // the sizes are not there yet.
    static int inspectorHeight(const TForm3 &panel) { return panel.Split->sizes().value(1); }
    static int listHeight(const TForm3 &panel) { return panel.Split->sizes().value(0); }

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(false); }
    void cleanup() { fx.reset(); }

    // ReadInspectorShare returns the Inspektor value from the Okna section only when it is a
    // number within its range. A missing file or key, text, 5 and 2000 all fall back to
    // DefaultInspectorShare.
    void storedShareIsReadSafely_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("share");
        QTest::newRow("no file") << QByteArray() << PanelSplit::DefaultInspectorShare;
        QTest::newRow("no key") << QByteArray("[Editor]\r\nTabsize=4\r\n") << PanelSplit::DefaultInspectorShare;
        QTest::newRow("kept") << QByteArray("[Okna]\r\nInspektor=300\r\n") << 300;
        QTest::newRow("not a number") << QByteArray("[Okna]\r\nInspektor=půl\r\n")
                                      << PanelSplit::DefaultInspectorShare;
        QTest::newRow("too small") << QByteArray("[Okna]\r\nInspektor=5\r\n") << PanelSplit::DefaultInspectorShare;
        QTest::newRow("too large") << QByteArray("[Okna]\r\nInspektor=2000\r\n")
                                   << PanelSplit::DefaultInspectorShare;
    }
    void storedShareIsReadSafely()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, share);
        // The file is removed first so that the "no file" row cannot read a config written by an
        // earlier row.
        QFile::remove(ConfigPath());
        if (!config.isEmpty())
            writeConfig(config);
        QCOMPARE(PanelSplit::ReadInspectorShare(ConfigPath()), share);
    }

    void inspectorGetsAtLeastHalfByDefault()
    {
        TForm3 panel;
        // No share is stored, so the default applies: the inspector gets at least as much height
        // as the list.
        panel.resize(300, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(inspectorHeight(panel) >= listHeight(panel));
    }

    // A drag of the handle is written to config.ini (other keys kept) and the
    // next panel opens with the same share.
    void movedSplitIsKept()
    {
        writeConfig("[Editor]\r\nTabsize=4\r\n");
        {
            TForm3 panel;
            panel.resize(300, 1100);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QSplitterHandle *handle = panel.Split->handle(1);
            const QPoint grip = handle->rect().center();
            // Dragging the handle 150 pixels up gives the inspector below it more height than the
            // list.
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QTest::mouseMove(handle, grip - QPoint(0, 150));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 150));
            QVERIFY(inspectorHeight(panel) > listHeight(panel));
            // The share may be written some time after the drag, so the read is retried until it
            // differs from the default.
            QTRY_VERIFY(PanelSplit::ReadInspectorShare(ConfigPath()) != PanelSplit::DefaultInspectorShare);
        }
        const int share = PanelSplit::ReadInspectorShare(ConfigPath());
        QVERIFY(share > PanelSplit::DefaultInspectorShare);
        QFile f(ConfigPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The write keeps the [Editor] key that was already in the file.
        QVERIFY(f.readAll().contains("Tabsize=4"));

        TForm3 again;
        again.resize(300, 1000);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // The second panel is shorter (1000 against 1100), so the share is turned into a height
        // through InspectorHeight for its own total, with 2 pixels of slack.
        const int total = listHeight(again) + inspectorHeight(again);
        QVERIFY2(qAbs(inspectorHeight(again) - PanelSplit::InspectorHeight(share, total)) <= 2,
                 qPrintable(u"%1 of %2 for %3"_s.arg(inspectorHeight(again)).arg(total).arg(share)));
    }

    // At the width the panel asks for, the first three page names are shown
    // whole, beside the arrows for the pages after them.
    void pageNamesFitTheWidthAsked()
    {
        TForm3 panel;
        // The program adds pages after these three (the checking list).
        panel.PageControl1->addTab(new QWidget, u"Kontrola"_s);
        const QTabBar *bar = panel.PageControl1->tabBar();
        panel.resize(TForm3::DesignedWidth, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const int asked = panel.WidthForPageNames();
        panel.resize(asked, 600);
        QTRY_COMPARE(panel.width(), asked);
        // The tab bar has to take nearly all of the asked width, within 40 pixels.
        QTRY_VERIFY(bar->width() >= asked - 40);
        // Room for the two scroll arrows is kept at the bar's right end, and the third tab has to
        // end before it.
        const int arrows = 2 * panel.style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, bar);
        QCOMPARE(bar->tabText(2), u"Poznámky"_s);
        QVERIFY2(bar->tabRect(2).right() <= bar->width() - arrows,
                 qPrintable(u"%1 of %2, panel %3 asks %4"_s.arg(bar->tabRect(2).right()).arg(bar->width()).arg(panel.width()).arg(panel.WidthForPageNames())));
        // The asked width is also at least the designed width.
        QVERIFY(panel.WidthForPageNames() >= TForm3::DesignedWidth);
    }
};

QTEST_MAIN(TestWorkPanel)
#include "tst_work_panel.moc"
