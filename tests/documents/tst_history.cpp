/*
 * Tests Thistorie, the list of recently used projects and files kept in one Items array: projects
 * at indices 1 to 3, files at 5 to 11, and index 12 just past the visible files. AddToHistory puts
 * the newest entry on top and moves a repeated path up instead of listing it twice.
 * RefreshMenuPaths lays out the menu, and Save and Read carry the list through a text file of
 * counts and lines. Read keeps the counts within the slots whatever the file says.
 */
#include "documents/history.h"
#include "read_into.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Visible recent files, newest first, read from slot 5 onward for FileCount entries.
QStringList Files(const Thistorie &h)
{
    QStringList l;
    for (int i = 5; i < 5 + h.FileCount; ++i)
        l << h.Items[i];
    return l;
}

// Recent projects, read from slot 1 for ProjectCount entries.
QStringList Projects(const Thistorie &h)
{
    QStringList l;
    for (int i = 1; i <= h.ProjectCount; ++i)
        l << h.Items[i];
    return l;
}

QString P(int n)
{
    return QStringLiteral("/w/f%1.htm").arg(n);
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Writes the bytes under a fixed name in the temporary folder; its result is the path handed
    // to Read.
    QString write(const QByteArray &bytes) { return WriteFileBytes(dir.filePath(QStringLiteral("history.dat")), bytes); }

private slots:
    void newestFirstAndDistinct()
    {
        Thistorie h;
        for (int i = 1; i <= 3; ++i)
            h.AddToHistory(Thistorie::File, P(i));
        QCOMPARE(Files(h), (QStringList{P(3), P(2), P(1)}));
        h.AddToHistory(Thistorie::File, P(1)); // listed third moves to the top
        QCOMPARE(Files(h), (QStringList{P(1), P(3), P(2)}));
        // Adding the path that is already on top leaves the order and count as they are.
        h.AddToHistory(Thistorie::File, P(1));
        QCOMPARE(Files(h), (QStringList{P(1), P(3), P(2)}));
    }

    // Seven file slots are visible, so the eighth add pushes P(1) out of the count and into slot
    // 12. Adding P(1) again puts it back on top, and the count stays seven.
    void eighthFileDropsTheOldest()
    {
        Thistorie h;
        for (int i = 1; i <= 8; ++i)
            h.AddToHistory(Thistorie::File, P(i));
        QCOMPARE(h.FileCount, 7);
        QCOMPARE(Files(h), (QStringList{P(8), P(7), P(6), P(5), P(4), P(3), P(2)}));
        // The one pushed out still sits in the hidden slot and comes back to the top.
        QCOMPARE(h.Items[12], P(1));
        h.AddToHistory(Thistorie::File, P(1));
        QCOMPARE(Files(h).first(), P(1));
        QCOMPARE(h.FileCount, 7);
    }

    // Only three projects are kept, newest first, and projects never appear among the files.
    void projectsKeepThree()
    {
        Thistorie h;
        for (int i = 1; i <= 4; ++i)
            h.AddToHistory(Thistorie::Project, QStringLiteral("/p%1.vpq").arg(i));
        QCOMPARE(Projects(h), (QStringList{QStringLiteral("/p4.vpq"), QStringLiteral("/p3.vpq"), QStringLiteral("/p2.vpq")}));
        QVERIFY(Files(h).isEmpty());
    }

    // The menu lists projects, then a - separator, then files newest first. RefreshMenuPaths
    // returns the number of entries: 1 for an empty history, 3 for two files, and 4 once a project
    // is added in front.
    void menuHoldsProjectsSeparatorFiles()
    {
        Thistorie h;
        QCOMPARE(h.RefreshMenuPaths(), 1);
        QCOMPARE(h.MenuPaths[0], QStringLiteral("-"));
        h.AddToHistory(Thistorie::File, P(1));
        h.AddToHistory(Thistorie::File, P(2));
        QCOMPARE(h.RefreshMenuPaths(), 3);
        QCOMPARE(h.MenuPaths[0], QStringLiteral("-"));
        QCOMPARE(h.MenuPaths[1], P(2));
        h.AddToHistory(Thistorie::Project, QStringLiteral("/x.vpq"));
        QCOMPARE(h.RefreshMenuPaths(), 4);
        QCOMPARE(h.MenuPaths[0], QStringLiteral("/x.vpq"));
        QCOMPARE(h.MenuPaths[1], QStringLiteral("-"));
    }

    // The file holds the project count and project lines, then the file count and file lines,
    // newest first, each line ending in CR LF. The non-ASCII path is expected as exactly the bytes
    // given.
    void writesAndReadsBack()
    {
        Thistorie h;
        h.AddToHistory(Thistorie::Project, QStringLiteral("/w/site.vpq"));
        h.AddToHistory(Thistorie::File, QStringLiteral("/w/index.htm"));
        h.AddToHistory(Thistorie::File, QStringLiteral("/w/kůň.htm"));
        const QString path = dir.filePath(QStringLiteral("history.dat"));
        h.Save(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("1\r\n/w/site.vpq\r\n2\r\n/w/k\xF9\xF2.htm\r\n/w/index.htm\r\n"));
        f.close();
        Thistorie back;
        // ReadInto must succeed and load what Save wrote.
        QVERIFY(ReadInto(back, Thistorie::Read(path)));
        QCOMPARE(Files(back), Files(h));
        QCOMPARE(Projects(back), Projects(h));
    }

    void pathOutsideTheCodePageSurvives()
    {
        Thistorie h;
        // A Cyrillic path lies outside the code page the test name refers to, yet it must still
        // read back equal to what was added.
        const QString odd = QStringLiteral("/w/\u0416\u0443\u0440\u043D\u0430\u043B.htm");
        h.AddToHistory(Thistorie::File, odd);
        const QString path = dir.filePath(QStringLiteral("h2.dat"));
        h.Save(path);
        Thistorie back;
        QVERIFY(ReadInto(back, Thistorie::Read(path)));
        QCOMPARE(Files(back), QStringList{odd});
    }

    void oddFilesStayWithinTheSlots_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("projects");
        QTest::addColumn<QStringList>("files");
        // A negative project count reads as no projects, so 1 and /a then become the file count
        // and its file. Text that is not a number leaves both lists empty. A count of four reads
        // all four project lines but keeps only three, so the 0 that follows is the file count. A
        // count of 999999 takes the two lines present as projects.
        QTest::newRow("zero and zero") << QByteArray("0\r\n0\r\n") << QStringList() << QStringList();
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
        QTest::newRow("negative count") << QByteArray("-4\r\n1\r\n/a\r\n") << QStringList() << QStringList{QStringLiteral("/a")};
        QTest::newRow("not a number") << QByteArray("x\r\n/a\r\n") << QStringList() << QStringList();
        QTest::newRow("counts above the menu") << QByteArray("4\r\n/1\r\n/2\r\n/3\r\n/4\r\n0\r\n")
                                               << QStringList{QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3")} << QStringList();
        QTest::newRow("huge count") << QByteArray("999999\r\n/1\r\n/2\r\n") << QStringList{QStringLiteral("/1"), QStringLiteral("/2")} << QStringList();
        // Twelve file lines are listed, but only the first seven are expected to be kept.
        QByteArray many("0\r\n12\r\n");
        QStringList seven;
        for (int i = 0; i < 12; ++i) {
            many += "/f" + QByteArray::number(i) + "\r\n";
            if (i < 7)
                seven << QStringLiteral("/f%1").arg(i);
        }
        QTest::newRow("surplus file lines") << many << QStringList() << seven;
        QTest::newRow("fewer lines than counted") << QByteArray("2\r\n/p\r\n") << QStringList{QStringLiteral("/p")} << QStringList();
    }
    void oddFilesStayWithinTheSlots()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, projects);
        QFETCH(QStringList, files);
        Thistorie h;
        QVERIFY(ReadInto(h, Thistorie::Read(write(bytes))));
        QCOMPARE(Projects(h), projects);
        QCOMPARE(Files(h), files);
        // Whatever the input, the counts never exceed the three project slots and the seven file
        // slots.
        QVERIFY(h.ProjectCount <= 3 && h.FileCount <= 7);
    }

    // A missing history file is not an error: Read succeeds with both counts at zero.
    void missingFileIsAnEmptyHistory()
    {
        Thistorie h;
        QVERIFY(ReadInto(h, Thistorie::Read(dir.filePath(QStringLiteral("nothing.dat")))));
        QCOMPARE(h.ProjectCount, 0);
        QCOMPARE(h.FileCount, 0);
    }
};

QTEST_APPLESS_MAIN(TestHistory)
#include "tst_history.moc"
