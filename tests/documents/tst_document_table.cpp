/*
 * Tests the table of open documents, where slot 0 of OpenFiles and DocStates is a sentinel named
 * none and documents fill indices 1 to OpenDocCount. Remove shifts later documents and their
 * states up by one. IndexOfDocument finds a document by its exact path and returns 0 when it is
 * absent, and the lookup is checked after every kind of list change. Reset empties the list but
 * keeps the flag held in slot 0.
 */
#include "documents/document_table.h"
#include "documents/working_copy.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using TChange = std::function<void(TDocumentTable &)>;
// Registers the change type so QTest can use it as a data column.
Q_DECLARE_METATYPE(TChange)

class TestDocumentTable : public QObject
{
    Q_OBJECT

private slots:
    // A fresh table already has ActiveDoc 1 with no document open, and ActiveFile then gives the
    // sentinel's name.
    void startsWithTheSentinelOnly()
    {
        TDocumentTable t;
        QCOMPARE(t.OpenFiles, QList<QString>{QStringLiteral("none")});
        QCOMPARE(t.DocStates.size(), 1);
        QCOMPARE(t.OpenDocCount, 0);
        QCOMPARE(t.ActiveDoc, 1);
        QCOMPARE(t.ActiveFile(), QStringLiteral("none"));
    }

    void removingMovesLaterDocumentsUp()
    {
        TDocumentTable t;
        // Each state is marked in bookmark slot 3 with the path's fourth character, a, b or c, so
        // the test can tell which state moved where. The caret is 8 for all three paths.
        for (const char *n : {"/w/a.htm", "/w/b.htm", "/w/c.htm"}) {
            TDocState s;
            s.CaretPos = int(qstrlen(n));
            s.Bookmarks[3] = n[3];
            t.Append(WorkingCopyName(QString::fromLatin1(n)), s);
        }
        t.DocStates[3].Modified = true;
        // Removing b moves c from index 3 to 2 together with its modified flag and marker, and the
        // state list shrinks to the sentinel plus two.
        t.Remove(2);
        QCOMPARE(t.OpenDocCount, 2);
        QCOMPARE(t.DocStates.size(), 3);
        QCOMPARE(DocumentPath(t.OpenFiles[2]), QStringLiteral("/w/c.htm"));
        QVERIFY(t.DocStates[2].Modified);
        QCOMPARE(t.DocStates[2].Bookmarks[3], int('c'));
        t.Remove(5); // out of range: nothing happens
        QCOMPARE(t.OpenDocCount, 2);
    }

    // IndexOfDocument takes the document path, not the working-copy name, and a path that differs
    // only in case is not found.
    void pathsCompareExactly()
    {
        TDocumentTable t;
        t.Append(WorkingCopyName(QStringLiteral("/w/Index.htm")), {});
        QCOMPARE(t.IndexOfDocument(QStringLiteral("/w/Index.htm")), 1);
        QCOMPARE(t.IndexOfDocument(QStringLiteral("/w/index.htm")), 0);
    }

    // Every change of the list leaves each document findable by its name, at
    // its index of the moment, and a name no longer open not found.
    void lookupFollowsTheList_data()
    {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QStringList>("expected"); // document paths by index, from 1
        QTest::newRow("appended") << TChange([](TDocumentTable &) {}) << QStringList{u"/w/a.htm"_s, u"/w/b.htm"_s, u"/w/c.htm"_s};
        QTest::newRow("first removed") << TChange([](TDocumentTable &t) { t.Remove(1); })
                                       << QStringList{u"/w/b.htm"_s, u"/w/c.htm"_s};
        QTest::newRow("middle removed") << TChange([](TDocumentTable &t) { t.Remove(2); })
                                        << QStringList{u"/w/a.htm"_s, u"/w/c.htm"_s};
        QTest::newRow("renamed") << TChange([](TDocumentTable &t) { t.SetFile(2, WorkingCopyName(u"/w/new.htm"_s)); })
                                 << QStringList{u"/w/a.htm"_s, u"/w/new.htm"_s, u"/w/c.htm"_s};
        QTest::newRow("renamed, then the one before removed")
            << TChange([](TDocumentTable &t) {
                   t.SetFile(3, WorkingCopyName(u"/w/d.htm"_s));
                   t.Remove(1);
               })
            << QStringList{u"/w/b.htm"_s, u"/w/d.htm"_s};
        QTest::newRow("reset, then one opened")
            << TChange([](TDocumentTable &t) {
                   t.Reset();
                   t.Append(WorkingCopyName(u"/w/c.htm"_s), {});
               })
            << QStringList{u"/w/c.htm"_s};
    }
    // Every row starts from a, b and c and then applies its change; each remaining path must sit
    // at its expected index and be found there. In the rename-then-remove row, c becomes d at
    // index 3, and removing a moves b to 1 and d to 2.
    void lookupFollowsTheList()
    {
        QFETCH(TChange, change);
        QFETCH(QStringList, expected);
        TDocumentTable t;
        for (const QString &p : {u"/w/a.htm"_s, u"/w/b.htm"_s, u"/w/c.htm"_s})
            t.Append(WorkingCopyName(p), {});
        change(t);
        QCOMPARE(t.OpenDocCount, expected.size());
        for (int i = 1; i <= t.OpenDocCount; ++i) {
            QCOMPARE(DocumentPath(t.OpenFiles[i]), expected[i - 1]);
            QCOMPARE(t.IndexOfDocument(expected[i - 1]), i);
        }
        // Paths a row no longer holds, plus d and new, which only some rows open, must look up as
        // 0.
        for (const QString &p : {u"/w/a.htm"_s, u"/w/b.htm"_s, u"/w/c.htm"_s, u"/w/d.htm"_s, u"/w/new.htm"_s}) {
            if (!expected.contains(p))
                QCOMPARE(t.IndexOfDocument(p), 0);
        }
    }

    void resetKeepsTheLoadingFlag()
    {
        TDocumentTable t;
        t.Append(QStringLiteral("/w/~$a~"), {});
        // The loading flag lives in the sentinel's state, which Reset leaves in place while it
        // clears the documents.
        t.DocStates[0].Loading = true;
        t.Reset();
        QVERIFY(t.DocStates[0].Loading);
        QCOMPARE(t.OpenDocCount, 0);
    }
};

// No application object is created, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestDocumentTable)
#include "tst_document_table.moc"
