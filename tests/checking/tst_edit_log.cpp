// Places of a checked text found again after the user's edits.
#include "checking/edit_log.h"

#include <QTest>

class TestEditLog : public QObject
{
    Q_OBJECT

private slots:
    void map_data()
    {
        // Each edit is a triple of position, count removed and count added, measured in the text
        // as it stands after the earlier edits; Map gives where the checked place is now, or -1
        // once any edit touches it.
        QTest::addColumn<QList<int>>("edits"); // position, removed, added, ...
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("now");
        QTest::newRow("no edits") << QList<int>{} << 10 << 4 << 10;
        // Three characters typed at 2 push the word at 10 to 13; five deleted at 2 pull it back to
        // 5.
        QTest::newRow("typed before") << QList<int>{2, 0, 3} << 10 << 4 << 13;
        QTest::newRow("deleted before") << QList<int>{2, 5, 0} << 10 << 4 << 5;
        QTest::newRow("typed after") << QList<int>{20, 0, 3} << 10 << 4 << 10;
        // An edit inside the word or flush against either end of it (at 10 or at 14 for four
        // characters at 10) loses the place.
        QTest::newRow("typed inside") << QList<int>{12, 0, 1} << 10 << 4 << -1;
        QTest::newRow("typed right after the word") << QList<int>{14, 0, 1} << 10 << 4 << -1;
        QTest::newRow("typed right before the word") << QList<int>{10, 0, 1} << 10 << 4 << -1;
        QTest::newRow("deletion over the start") << QList<int>{8, 3, 0} << 10 << 4 << -1;
        // The first edit moves the word to 15..18, and the second, at 30, lies behind it and
        // leaves 15; in the next row an edit at 16 falls inside the moved word.
        QTest::newRow("two edits in turn") << QList<int>{0, 0, 5, 30, 2, 0} << 10 << 4 << 15;
        QTest::newRow("second edit lands on the moved word") << QList<int>{0, 0, 5, 16, 1, 1} << 10 << 4 << -1;
    }
    void map()
    {
        QFETCH(QList<int>, edits);
        QFETCH(int, position);
        QFETCH(int, length);
        TEditLog log;
        for (int i = 0; i + 2 < edits.size(); i += 3)
            log.Record(edits[i], edits[i + 1], edits[i + 2]);
        QTEST(log.Map(position, length), "now");
    }

    // The bounds found for a range of the text as it is now contain every
    // checked place that maps into the range.
    void unmapBounds()
    {
        TEditLog log;
        log.Record(5, 0, 10);  // typed
        log.Record(40, 6, 0);  // deleted
        log.Record(20, 3, 2);  // replaced
        // For each window from..from+5 of the text now, every checked position that maps into it
        // must lie between UnmapLow of the window's start and UnmapHigh of its end; places mapped
        // to -1 never fall in a window.
        for (int from = 0; from < 60; ++from) {
            const int low = log.UnmapLow(from);
            const int high = log.UnmapHigh(from + 5);
            for (int p = 0; p < 80; ++p) {
                const int now = log.Map(p, 1);
                if (now >= from && now <= from + 5)
                    QVERIFY2(p >= low && p <= high, qPrintable(QStringLiteral("%1 %2").arg(from).arg(p)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestEditLog)
#include "tst_edit_log.moc"
