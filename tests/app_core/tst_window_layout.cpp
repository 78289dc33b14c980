// The layout of the three work windows and the preview, by their frames:
// no frame over another window, every title bar on the screen.
#include "settings_core/single_window_layout.h"
#include "app_core/window_layout.h"
#include "settings_core/ini_file.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>

// Qt Test fixture for the three-window layout, dialog centring and the single-window settings,
// fit, splits and title. It runs without an application object.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Three screens, two frame sets and preview on or off give twelve rows. The short screen makes
    // a thirteenth.
    void framesMeetWithoutOverlapping_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<bool>("preview");
        const QMargins none;
        const QMargins openbox(1, 22, 1, 5);
        // A screen with a non-zero top stands for the area under a top panel.
        for (const QRect &screen : {QRect(0, 0, 1600, 1200), QRect(0, 0, 1280, 800), QRect(0, 30, 1280, 770)}) {
            const QByteArray size = QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height())
                                    + (screen.top() ? " below a panel" : "");
            for (bool preview : {false, true}) {
                const QByteArray p = preview ? ", preview" : "";
                QTest::newRow(size + ", no frames" + p) << screen << none << preview;
                QTest::newRow(size + ", window manager's frames" + p) << screen << openbox << preview;
            }
        }
        // At 500 tall this screen skips the 380-pixel workspace check further down.
        QTest::newRow("a screen too short for the preview") << QRect(0, 0, 1024, 500) << openbox << true;
    }
    void framesMeetWithoutOverlapping()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(bool, preview);
        TLayoutInput in;
        in.available = available;
        // One margin set for all four windows, so outer frames are client + frame.
        in.mainFrame = in.panelFrame = in.workspaceFrame = in.previewFrame = frame;
        in.mainClientHeight = 80;
        in.panelClientWidth = 251;
        in.preview = preview;
        const TWindowLayout l = LayOutWindows(in);

        // Outer frames in the order main, panel, workspace, preview; the index checks below depend
        // on that order.
        QList<QRect> outer{l.main + frame, l.panel + frame, l.workspace + frame};
        if (preview)
            outer << l.preview + frame;
        for (qsizetype i = 0; i < outer.size(); ++i) {
            QVERIFY2(available.contains(outer[i]), qPrintable(QStringLiteral("window %1 off the screen").arg(i)));
            for (qsizetype j = i + 1; j < outer.size(); ++j)
                QVERIFY2(!outer[i].intersects(outer[j]), qPrintable(QStringLiteral("windows %1 and %2 overlap").arg(i).arg(j)));
        }
        // The strip's controls get the height they need, and the rest of the
        // screen is used: nothing left uncovered at the bottom or the right.
        QCOMPARE(l.main.height(), 80);
        QCOMPARE(l.panel.width(), 251);
        QCOMPARE(outer[0].top(), available.top());
        // With bottom() inclusive, "+ 1" means the next pixel row, so the windows touch without
        // overlapping.
        QCOMPARE(outer[1].top(), outer[0].bottom() + 1);
        QCOMPARE(outer[2].left(), outer[1].right() + 1);
        QCOMPARE(outer[2].right(), available.right());
        // Both the panel and the last window must reach the bottom edge.
        QCOMPARE(outer[1].bottom(), available.bottom());
        QCOMPARE(outer.last().bottom(), available.bottom());
        if (preview) {
            // The preview shares the workspace's column and width and starts right under it.
            QCOMPARE(outer[3].top(), outer[2].bottom() + 1);
            QCOMPARE(outer[3].left(), outer[2].left());
            QCOMPARE(outer[3].width(), outer[2].width());
            // Only screens at least 800 tall guarantee the workspace its 380 pixels.
            if (available.height() >= 800)
                QCOMPARE(l.workspace.height(), 380);
        }
    }

    // Turning the preview on and off must restore the workspace rectangle exactly.
    void previewClosedGivesTheWorkspaceItsHeightBack()
    {
        TLayoutInput in;
        in.available = QRect(0, 0, 1280, 800);
        in.mainFrame = in.panelFrame = in.workspaceFrame = in.previewFrame = QMargins(1, 22, 1, 5);
        in.mainClientHeight = 80;
        in.panelClientWidth = 251;
        const TWindowLayout before = LayOutWindows(in);
        in.preview = true;
        QVERIFY(LayOutWindows(in).workspace.height() < before.workspace.height());
        in.preview = false;
        QCOMPARE(LayOutWindows(in).workspace, before.workspace);
    }

    // A dialog's frame: centred on its window's frame, then pulled inside the
    // screen with the title bar kept on it.
    void dialogsAreCentredInsideTheScreen_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1280, 800);
        // The owner's centre (766, 448) with the 332×149 frame's half sizes 165 and 74 gives 601,
        // 374.
        QTest::newRow("centred on the workspace") << QSize(332, 149) << QRect(253, 98, 1027, 702)
                                                  << QRect(601, 374, 332, 149);
        // A centred top of 47 − 74 = −27 would hide the title bar, so it is raised to 0.
        QTest::newRow("owner at the top: title bar kept on screen")
            << QSize(332, 149) << QRect(0, 0, 1280, 95) << QRect(474, 0, 332, 149);
        // Centring gives left 990, whose right edge passes 1280, so the frame is pushed back to
        // 880.
        QTest::newRow("owner near the right edge") << QSize(400, 300) << QRect(1100, 300, 180, 100)
                                                   << QRect(880, 200, 400, 300);
        // With a null owner the screen's centre (639, 399) is used.
        QTest::newRow("no owner: the screen's centre") << QSize(200, 100) << QRect() << QRect(540, 350, 200, 100);
        // Oversized frames keep the top-left corner on the screen.
        QTest::newRow("larger than the screen: top left kept")
            << QSize(1400, 900) << QRect(253, 98, 1027, 702) << QRect(0, 0, 1400, 900);
    }
    void dialogsAreCentredInsideTheScreen()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, owner);
        QFETCH(QRect, expected);
        // All rows use a 1280×800 screen.
        QCOMPARE(CentredFrame(frame, owner, QRect(0, 0, 1280, 800)), expected);
    }
    // "Jedno okno" in config.ini: what a hand-edited or damaged section
    // reads as, and what a save writes back.
    void singleWindowSettingsRead_data()
    {
        // Keys sit in the "Okna" section with CRLF line ends. The geometry is x,y,width,height.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("preview");
        // A missing section reads as off, with a null geometry, not maximized, and sizes of 0,
        // which the row name calls sizes by default.
        QTest::newRow("no section: three windows, sizes by default")
            << QByteArray("[Editor]\r\nTabsize=5\r\n") << false << QRect() << false << 0 << 0;
        QTest::newRow("all keys")
            << QByteArray("[Okna]\r\nJednoOkno=1\r\nJednoOknoPoloha=10,20,1000,700\r\nJednoOknoMaximalizovane=1\r\n"
                          "JednoOknoPanel=300\r\nJednoOknoNahled=250\r\n")
            << true << QRect(10, 20, 1000, 700) << true << 300 << 250;
        // A negative x is accepted, like a window on a screen left of the origin. The switch is
        // absent here, so it stays off.
        QTest::newRow("a window left of the screen's origin")
            << QByteArray("[Okna]\r\nJednoOknoPoloha=-1600,0,800,600\r\n") << false << QRect(-1600, 0, 800, 600)
            << false << 0 << 0;
        // A non-numeric switch reads as off.
        QTest::newRow("switch not a number") << QByteArray("[Okna]\r\nJednoOkno=ano\r\n") << false << QRect() << false
                                              << 0 << 0;
        // A geometry with a word, with three numbers or with a zero size reads as a null QRect,
        // not a partial one.
        QTest::newRow("geometry with a word") << QByteArray("[Okna]\r\nJednoOknoPoloha=1,2,x,4\r\n") << false
                                               << QRect() << false << 0 << 0;
        QTest::newRow("geometry with three numbers") << QByteArray("[Okna]\r\nJednoOknoPoloha=1,2,3\r\n") << false
                                                      << QRect() << false << 0 << 0;
        QTest::newRow("geometry of no size") << QByteArray("[Okna]\r\nJednoOknoPoloha=1,2,0,400\r\n") << false
                                              << QRect() << false << 0 << 0;
        // A negative panel width, an oversized preview height and an oversized geometry width all
        // read as their defaults.
        QTest::newRow("sizes negative or beyond any screen")
            << QByteArray("[Okna]\r\nJednoOknoPanel=-5\r\nJednoOknoNahled=99999999\r\n"
                          "JednoOknoPoloha=0,0,999999999,10\r\n")
            << false << QRect() << false << 0 << 0;
    }
    void singleWindowSettingsRead()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, on);
        QFETCH(QRect, geometry);
        QFETCH(bool, maximized);
        QFETCH(int, panel);
        QFETCH(int, preview);
        QTemporaryDir dir;
        // WriteFileBytes returns the path it wrote, and that path is read back as an ini file.
        const QString path = WriteFileBytes(dir.filePath(QStringLiteral("config.ini")), ini);
        TReadResult<TIniFile> read = TIniFile::Read(path);
        QVERIFY(read.ok());
        const SingleWindow::TSettings s = SingleWindow::ReadSettings(read.value());
        QCOMPARE(s.on, on);
        // ReadOn must agree with the switch inside the full settings.
        QCOMPARE(SingleWindow::ReadOn(read.value()), on);
        QCOMPARE(s.geometry, geometry);
        QCOMPARE(s.maximized, maximized);
        QCOMPARE(s.panelWidth, panel);
        QCOMPARE(s.previewHeight, preview);

        // What is written reads back the same; the other sections stay.
        SingleWindow::TSettings changed = s;
        changed.on = !s.on;
        changed.geometry = QRect(-3, 7, 900, 640);
        changed.panelWidth = 333;
        TIniFile &file = read.value();
        SingleWindow::WriteSettings(file, changed);
        file.Save(path);
        const TReadResult<TIniFile> again = TIniFile::Read(path);
        QCOMPARE(SingleWindow::ReadSettings(again.value()), changed);
        // Only the row that had an Editor section checks that its Tabsize=5 survived the save.
        if (ini.contains("Tabsize"))
            QCOMPARE(again.value().ReadString(QStringLiteral("Editor"), QStringLiteral("Tabsize"), QString()),
                     QStringLiteral("5"));
    }

    // The one window's client: where it was left while that fits, pulled
    // inside the screen (title bar first) when the screen changed.
    void singleWindowFitsTheScreen_data()
    {
        // Stored and expected are client rectangles, and the frame is added around them.
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Frames of 1, 22, 1 and 5 pixels.
        QTest::newRow("nothing stored: the whole available area")
            << QRect() << QRect(0, 0, 1280, 800) << QRect(1, 22, 1278, 773);
        QTest::newRow("as left") << QRect(100, 100, 800, 600) << QRect(0, 0, 1600, 1200) << QRect(100, 100, 800, 600);
        // 1500×1000 cannot fit in 1278×773, so it is shrunk to the whole area inside the frame.
        QTest::newRow("from a larger screen: shrunk and moved in")
            << QRect(200, 150, 1500, 1000) << QRect(0, 0, 1280, 800) << QRect(1, 22, 1278, 773);
        // A client top of 0 would put the 22-pixel title bar above the screen, so it moves down to
        // 22.
        QTest::newRow("title bar above the screen") << QRect(100, 0, 800, 600) << QRect(0, 0, 1600, 1200)
                                                    << QRect(100, 22, 800, 600);
        // Right edge 1500+800+1 passes 1600, so x becomes 1600 − 1 − 800 = 799, with the width
        // kept.
        QTest::newRow("off to the right") << QRect(1500, 100, 800, 600) << QRect(0, 0, 1600, 1200)
                                          << QRect(799, 100, 800, 600);
        // Under a panel at y = 30 the client top is 30 + 22 = 52, and x = 0 moves to the frame's
        // 1.
        QTest::newRow("below a top panel") << QRect(0, 0, 800, 600) << QRect(0, 30, 1280, 770)
                                           << QRect(1, 52, 800, 600);
    }
    void singleWindowFitsTheScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QMargins frame(1, 22, 1, 5);
        const QRect fitted = SingleWindow::FitGeometry(stored, frame, available);
        QCOMPARE(fitted, expected);
        // For every row, the fitted client plus its frame lies inside the available area.
        QVERIFY(available.contains(fitted.marginsAdded(frame)));
    }

    // The splitters: the user's size while the other part keeps its minimum.
    void singleWindowSplits_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("first");
        // Wanted 0 takes the default of 260.
        QTest::newRow("the default") << 1000 << 0 << 260;
        QTest::newRow("the user's width") << 1000 << 400 << 400;
        // Wanted 950 of 1000 is cut to 800, so the workspace keeps 200.
        QTest::newRow("too wide: the workspace keeps its minimum") << 1000 << 950 << 800;
        // Wanted 20 is raised to 120.
        QTest::newRow("too narrow: the panel keeps its minimum") << 1000 << 20 << 120;
        // At 250 the first part still gets 120 and the second takes the remaining 130, below its
        // own minimum.
        QTest::newRow("a window narrower than both minimums") << 250 << 0 << 120;
    }
    void singleWindowSplits()
    {
        QFETCH(int, total);
        QFETCH(int, wanted);
        QFETCH(int, first);
        const SingleWindow::TSplit s = SingleWindow::SplitSizes(total, wanted, 260, SingleWindow::MinPanelWidth,
                                                                SingleWindow::MinWorkspaceWidth);
        QCOMPARE(s.first, first);
        // The two parts always add up to the total.
        QCOMPARE(s.first + s.second, total);
        // The preview's split is the same rule with the wanted part second.
        const SingleWindow::TSplit down = SingleWindow::SplitSizesKeepingSecond(total, wanted, 260,
                                                                                SingleWindow::MinWorkspaceWidth,
                                                                                SingleWindow::MinPanelWidth);
        QCOMPARE(down.second, first);
        QCOMPARE(down.first + down.second, total);
    }

    void singleWindowPreviewDefault()
    {
        // The workspace keeps the 380 pixels it has over the preview in the
        // three windows while the column is tall enough.
        QCOMPARE(SingleWindow::DefaultPreviewHeight(1000), 620);
        // 500 − 380 would leave 120, but the expected 200 and the 60 for 100 show that shorter
        // columns follow a different rule.
        QCOMPARE(SingleWindow::DefaultPreviewHeight(500), 200);
        QCOMPARE(SingleWindow::DefaultPreviewHeight(100), 60);
    }

    void singleWindowTitle_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QString>("title");
        // The title is the program's caption, " - ", then the workspace's caption.
        QTest::newRow("no document") << QStringLiteral("Vellomy") << QStringLiteral("Pracovní Plocha")
                                     << QStringLiteral("Vellomy - Pracovní Plocha");
        QTest::newRow("a document in a project")
            << QStringLiteral("Vellomy - web.vpq") << QStringLiteral("Pracovní plocha - a.htm")
            << QStringLiteral("Vellomy - web.vpq - Pracovní plocha - a.htm");
        // An empty workspace caption gives the program's caption alone, with no trailing
        // separator.
        QTest::newRow("no workspace caption") << QStringLiteral("Vellomy") << QString() << QStringLiteral("Vellomy");
    }
    void singleWindowTitle()
    {
        QFETCH(QString, program);
        QFETCH(QString, workspace);
        QFETCH(QString, title);
        QCOMPARE(SingleWindow::Title(program, workspace), title);
    }
};

// Runs without a QApplication, and the temporary files above need none.
QTEST_APPLESS_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
