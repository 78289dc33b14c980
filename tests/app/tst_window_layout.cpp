// The layout of the three work windows and the preview, by their frames:
// no frame over another window, every title bar on the screen.
#include "app/window_layout.h"

#include <QTest>

// Qt Test fixture run by QTEST_APPLESS_MAIN below. Each slot ending in _data fills the table of
// rows that the slot of the same name without the suffix runs once per row.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each of the three screens is paired with no frames and with frames of 1, 22, 1 and 5 pixels,
    // each with and without the preview. That makes twelve rows, plus one short screen.
    void framesMeetWithoutOverlapping_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<bool>("preview");
        const QMargins none;
        const QMargins openbox(1, 22, 1, 5);
        // The third screen starts at y = 30, like the area left under a top panel. A non-zero top
        // adds " below a panel" to the row name.
        for (const QRect &screen : {QRect(0, 0, 1600, 1200), QRect(0, 0, 1280, 800), QRect(0, 30, 1280, 770)}) {
            const QByteArray size = QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height())
                                    + (screen.top() ? " below a panel" : "");
            for (bool preview : {false, true}) {
                const QByteArray p = preview ? ", preview" : "";
                QTest::newRow(size + ", no frames" + p) << screen << none << preview;
                QTest::newRow(size + ", window manager's frames" + p) << screen << openbox << preview;
            }
        }
        // At 500 pixels tall this screen stays under the 800 needed for the 380-pixel workspace
        // check, so only the overlap and edge checks apply to it.
        QTest::newRow("a screen too short for the preview") << QRect(0, 0, 1024, 500) << openbox << true;
    }
    void framesMeetWithoutOverlapping()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(bool, preview);
        TLayoutInput in;
        in.available = available;
        // All four windows get the same margins, so each outer frame below is just the client
        // rectangle grown by frame.
        in.mainFrame = in.panelFrame = in.workspaceFrame = in.previewFrame = frame;
        in.mainClientHeight = 80;
        in.panelClientWidth = 251;
        in.preview = preview;
        const TWindowLayout l = LayOutWindows(in);

        // QRect + QMargins grows the rectangle by the margins. Indexes 0 to 3 are main, panel,
        // workspace and preview, and the checks below rely on that order.
        QList<QRect> outer{l.main + frame, l.panel + frame, l.workspace + frame};
        if (preview)
            outer << l.preview + frame;
        // Every outer frame must lie inside the available area. Each pair is tested once (j > i)
        // for overlap.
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
        // QRect::bottom() is top + height − 1, so "+ 1" means the panel starts on the first row
        // below the strip, with no gap and no overlap.
        QCOMPARE(outer[1].top(), outer[0].bottom() + 1);
        // The workspace starts right after the panel and runs to the right edge.
        QCOMPARE(outer[2].left(), outer[1].right() + 1);
        QCOMPARE(outer[2].right(), available.right());
        // The panel and the last window, which is the workspace or the preview, both reach the
        // bottom edge.
        QCOMPARE(outer[1].bottom(), available.bottom());
        QCOMPARE(outer.last().bottom(), available.bottom());
        if (preview) {
            // The preview sits directly under the workspace, in the same column and at the same
            // width.
            QCOMPARE(outer[3].top(), outer[2].bottom() + 1);
            QCOMPARE(outer[3].left(), outer[2].left());
            QCOMPARE(outer[3].width(), outer[2].width());
            // Only screens at least 800 tall must leave the workspace 380 client pixels over the
            // preview.
            if (available.height() >= 800)
                QCOMPARE(l.workspace.height(), 380);
        }
    }

    // Turning the preview on must shrink the workspace. Turning it off must give back exactly the
    // first rectangle, so the result depends only on the input and not on earlier calls.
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
        // The owner's QRect centre is ((253+1279)/2, (98+799)/2) = (766, 448). Placing a 332×149
        // rectangle's centre there gives the corner 766−165 = 601 and 448−74 = 374.
        QTest::newRow("centred on the workspace") << QSize(332, 149) << QRect(253, 98, 1027, 702)
                                                  << QRect(601, 374, 332, 149);
        // The owner's centre is (639, 47), so a centred top would be 47−74 = −27, above the
        // screen. It is pulled down to 0, while left stays 639−165 = 474.
        QTest::newRow("owner at the top: title bar kept on screen")
            << QSize(332, 149) << QRect(0, 0, 1280, 95) << QRect(474, 0, 332, 149);
        // Centring on (1189, 349) gives left 990, but 990+400 passes 1280, so left is pulled to
        // 1280−400 = 880. Top stays 349−149 = 200.
        QTest::newRow("owner near the right edge") << QSize(400, 300) << QRect(1100, 300, 180, 100)
                                                   << QRect(880, 200, 400, 300);
        // A null owner centres on the screen: (639, 399) gives the corner 540, 350.
        QTest::newRow("no owner: the screen's centre") << QSize(200, 100) << QRect() << QRect(540, 350, 200, 100);
        // A frame larger than the screen keeps its top left at the screen's corner, so the title
        // bar stays on it while the right and bottom run off.
        QTest::newRow("larger than the screen: top left kept")
            << QSize(1400, 900) << QRect(253, 98, 1027, 702) << QRect(0, 0, 1400, 900);
    }
    void dialogsAreCentredInsideTheScreen()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, owner);
        QFETCH(QRect, expected);
        // Every row is checked against the same 1280×800 screen.
        QCOMPARE(CentredFrame(frame, owner, QRect(0, 0, 1280, 800)), expected);
    }
};

QTEST_APPLESS_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
