/*
 * Exercises the shared session returned by DocumentSession(), which drives the global table Docs
 * and emits a signal for each change a window would show. Before every test function and every
 * data row, init() resets the session and opens a.htm and b.htm, which leaves b active at index 2.
 * A TRecorder built after that logs each later signal as a line of text, in arrival order, so a
 * whole row is checked with one list compare. Other tests read Docs directly, check that loading
 * scopes nest, pin the caption and grid texts, and wait for handed-over texts to come back as
 * written or failed signals.
 */
#include "documents/document_session.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every signal of the session, in the order they came, with their arguments.
class TRecorder
{
public:
    // Each connection uses m_context as its context object, so Qt drops all of them when the
    // recorder is destroyed. A recorder therefore hears only the signals of the step run while it
    // lives. The reason of an active change is logged as its integer value, which is why expected
    // lines build it with int(TActiveChange::...).
    explicit TRecorder(TDocumentSession &s)
    {
        QObject::connect(&s, &TDocumentSession::documentOpened, &m_context, [this](int i) { heard << u"opened %1"_s.arg(i); });
        QObject::connect(&s, &TDocumentSession::documentClosed, &m_context, [this](int i) { heard << u"closed %1"_s.arg(i); });
        QObject::connect(&s, &TDocumentSession::documentsReset, &m_context, [this] { heard << u"reset"_s; });
        QObject::connect(&s, &TDocumentSession::documentsChanged, &m_context, [this] { heard << u"list"_s; });
        QObject::connect(&s, &TDocumentSession::activeDocumentChanged, &m_context,
                         [this](int i, TActiveChange why) { heard << u"active %1 %2"_s.arg(i).arg(int(why)); });
        QObject::connect(&s, &TDocumentSession::modifiedChanged, &m_context,
                         [this](int i, bool m) { heard << u"modified %1 %2"_s.arg(i).arg(m); });
        QObject::connect(&s, &TDocumentSession::fileChanged, &m_context,
                         [this](int i, const QString &wc) { heard << u"file %1 %2"_s.arg(i).arg(DocumentPath(wc)); });
        QObject::connect(&s, &TDocumentSession::goneFromDiskChanged, &m_context,
                         [this](int i, bool g) { heard << u"gone %1 %2"_s.arg(i).arg(g); });
    }
    QStringList heard;

private:
    QObject m_context;
};

using TStep = std::function<void(TDocumentSession &)>;

} // namespace

// QTest::addColumn needs a registered metatype, so the std::function step type must be declared
// before it can be a data column.
Q_DECLARE_METATYPE(TStep)

class TestDocumentSession : public QObject
{
    Q_OBJECT

    TDocumentSession &S() { return DocumentSession(); }

    // Two documents open, the second active, no signal recorded yet.
    void TwoDocuments()
    {
        // The session is shared by every test, so it is reset before each setup. The two appends
        // emit signals of their own, but no recorder exists yet to hear them.
        S().Reset();
        S().Append(WorkingCopyName(u"/w/a.htm"_s), {});
        S().Append(WorkingCopyName(u"/w/b.htm"_s), {});
    }

private slots:
    // Runs before each test function and before each data row, so every row starts from the same
    // two documents with b active.
    void init() { TwoDocuments(); }
    // Leaves the shared session empty after the last test.
    void cleanupTestCase() { S().Reset(); }

    void eachChangeIsToldOnce_data()
    {
        QTest::addColumn<TStep>("step");
        QTest::addColumn<QStringList>("expected");
        // Opening and switching both report this reason, so one value serves several rows.
        const int opened = int(TActiveChange::Opened);
        // The third document gets index 3 and becomes active; the active signal comes after the
        // open and list signals.
        QTest::newRow("opening appends and makes it active")
            << TStep([](TDocumentSession &s) { s.Append(WorkingCopyName(u"/w/c.htm"_s), {}); })
            << QStringList{u"opened 3"_s, u"list"_s, u"active 3 %1"_s.arg(opened)};
        // Only the close and the list change are expected; removing document 1 reports no active
        // change.
        QTest::newRow("closing tells which went, not what is shown")
            << TStep([](TDocumentSession &s) { s.Remove(1); }) << QStringList{u"closed 1"_s, u"list"_s};
        // Index 7 is past the two open documents, so nothing changes and nothing is emitted.
        QTest::newRow("closing one not open tells nothing")
            << TStep([](TDocumentSession &s) { s.Remove(7); }) << QStringList{};
        // After a reset the reported active index is 1 although no document is open, with
        // ClosedAll as the reason.
        QTest::newRow("reset empties and shows none")
            << TStep([](TDocumentSession &s) { s.Reset(); })
            << QStringList{u"reset"_s, u"list"_s, u"active 1 %1"_s.arg(int(TActiveChange::ClosedAll))};
        // Switching to document 1 is reported with the Opened reason, the same as opening.
        QTest::newRow("switching")
            << TStep([](TDocumentSession &s) { s.SetActive(1); }) << QStringList{u"active 1 %1"_s.arg(opened)};
        // ReshowActive re-emits the current active index, 2, with the Reshown reason, and changes
        // nothing.
        QTest::newRow("a switch that did not happen shows the same again")
            << TStep([](TDocumentSession &s) { s.ReshowActive(); })
            << QStringList{u"active 2 %1"_s.arg(int(TActiveChange::Reshown))};
        QTest::newRow("edited") << TStep([](TDocumentSession &s) { s.SetModified(1, true); })
                                << QStringList{u"modified 1 1"_s};
        // The second true repeats the stored state and is dropped; only real flips of the flag are
        // emitted.
        QTest::newRow("edited again: already told")
            << TStep([](TDocumentSession &s) {
                   s.SetModified(2, true);
                   s.SetModified(2, true);
                   s.SetModified(2, false);
               })
            << QStringList{u"modified 2 1"_s, u"modified 2 0"_s};
        // Document 1 is already unmodified, so setting false emits nothing.
        QTest::newRow("unedited stays quiet") << TStep([](TDocumentSession &s) { s.SetModified(1, false); })
                                              << QStringList{};
        QTest::newRow("saved under a new name")
            << TStep([](TDocumentSession &s) { s.SetFile(2, WorkingCopyName(u"/w/new.php"_s)); })
            << QStringList{u"file 2 /w/new.php"_s};
        // Unlike the flags, SetFile emits even when the name equals the current one.
        QTest::newRow("saved under its own name is told too")
            << TStep([](TDocumentSession &s) { s.SetFile(1, WorkingCopyName(u"/w/a.htm"_s)); })
            << QStringList{u"file 1 /w/a.htm"_s};
        // As with the modified flag, a repeated gone state emits nothing.
        QTest::newRow("deleted by another program, then back")
            << TStep([](TDocumentSession &s) {
                   s.SetGoneFromDisk(1, true);
                   s.SetGoneFromDisk(1, true);
                   s.SetGoneFromDisk(1, false);
               })
            << QStringList{u"gone 1 1"_s, u"gone 1 0"_s};
        // These calls change state, as the table test below shows for caret, bookmarks and held
        // text, but none of them emits a signal.
        QTest::newRow("what the windows do not show is not told")
            << TStep([](TDocumentSession &s) {
                   s.SetCaret(1, 5);
                   s.SetBookmark(1, 3, 9);
                   s.HoldText(2, u"x"_s);
                   s.ReleaseText(2);
                   s.SetTextLost(1, true);
                   s.SetLoading(true);
                   s.SetLoading(false);
               })
            << QStringList{};
        // While a TActiveChangesHeld lives, open and list signals still go out at once, but active
        // changes are gathered. Both appends' activations, the switch and the reshow collapse into
        // one signal. It is sent when the object is destroyed at the end of the lambda and names
        // the last active index, 1, with the Opened reason.
        QTest::newRow("held: the active document is told once, at the end")
            << TStep([](TDocumentSession &s) {
                   TActiveChangesHeld held;
                   s.Append(WorkingCopyName(u"/w/c.htm"_s), {});
                   s.Append(WorkingCopyName(u"/w/d.htm"_s), {});
                   s.SetActive(1);
                   s.ReshowActive();
               })
            << QStringList{u"opened 3"_s, u"list"_s, u"opened 4"_s, u"list"_s, u"active 1 %1"_s.arg(opened)};
        // Explicit Hold/Release and the scoped hold count together. The inner scope's end emits
        // nothing because the outer hold is still open, the close goes out immediately, and the
        // gathered switch is emitted only at ReleaseActiveChanges.
        QTest::newRow("held within a hold: told when the outer one ends")
            << TStep([](TDocumentSession &s) {
                   s.HoldActiveChanges();
                   {
                       TActiveChangesHeld inner;
                       s.SetActive(1);
                   }
                   s.Remove(2);
                   s.ReleaseActiveChanges();
               })
            << QStringList{u"closed 2"_s, u"list"_s, u"active 1 %1"_s.arg(opened)};
        // Two reshows under one hold yield a single Reshown signal for index 2.
        QTest::newRow("held reshows only: one reshow")
            << TStep([](TDocumentSession &s) {
                   TActiveChangesHeld held;
                   s.ReshowActive();
                   s.ReshowActive();
               })
            << QStringList{u"active 2 %1"_s.arg(int(TActiveChange::Reshown))};
        // The reason sent at release is that of the last gathered change: the reset's ClosedAll
        // replaces the switch's Opened.
        QTest::newRow("held close all keeps its reason")
            << TStep([](TDocumentSession &s) {
                   TActiveChangesHeld held;
                   s.SetActive(1);
                   s.Reset();
               })
            << QStringList{u"reset"_s, u"list"_s, u"active 1 %1"_s.arg(int(TActiveChange::ClosedAll))};
        // A hold that gathered no change emits nothing on release.
        QTest::newRow("a hold with nothing in it tells nothing")
            << TStep([](TDocumentSession &s) {
                   s.HoldActiveChanges();
                   s.ReleaseActiveChanges();
                   s.ReleaseActiveChanges(); // one release too many is ignored
               })
            << QStringList{};
        // Only indices 1 and 2 are open, so 0, 3 and 9 are rejected, as are bookmark slots 10 and
        // -1; none of these calls emits.
        QTest::newRow("out of range changes nothing and tells nothing")
            << TStep([](TDocumentSession &s) {
                   s.SetModified(0, true);
                   s.SetModified(3, true);
                   s.SetFile(0, u"x"_s);
                   s.SetGoneFromDisk(9, true);
                   s.SetBookmark(1, 10, 4);
                   s.SetBookmark(1, -1, 4);
               })
            << QStringList{};
    }

    void eachChangeIsToldOnce()
    {
        QFETCH(TStep, step);
        QFETCH(QStringList, expected);
        // Built after init, so it records only what the step emits.
        TRecorder recorder(S());
        step(S());
        QCOMPARE(recorder.heard, expected);
    }

    // Reads the global table Docs after session calls. Each document's state sits in DocStates at
    // the document's index, and b at index 2 stays active.
    void theTableShowsWhatTheSessionWasTold()
    {
        S().SetModified(1, true);
        S().SetCaret(2, 17);
        S().SetBookmark(2, 4, 33);
        S().HoldText(1, u"held"_s);
        S().SetFile(2, WorkingCopyName(u"/w/c.css"_s));
        QCOMPARE(Docs.OpenDocCount, 2);
        QCOMPARE(Docs.ActiveDoc, 2);
        QVERIFY(Docs.DocStates[1].Modified);
        QVERIFY(!Docs.DocStates[2].Modified);
        QCOMPARE(Docs.DocStates[2].CaretPos, 17);
        QCOMPARE(Docs.DocStates[2].Bookmarks[4], 33);
        QVERIFY(Docs.DocStates[1].HasHeldText);
        QCOMPARE(Docs.DocStates[1].HeldText, u"held"_s);
        // ActiveFile yields the working-copy name of the active document, and DocumentPath maps it
        // back to the path given to SetFile.
        QCOMPARE(DocumentPath(Docs.ActiveFile()), u"/w/c.css"_s);
        S().ClearBookmarks(2);
        // ClearBookmarks sets a cleared slot to -1.
        QCOMPARE(Docs.DocStates[2].Bookmarks[4], -1);
        S().ReleaseText(1);
        QVERIFY(!Docs.DocStates[1].HasHeldText);
        QVERIFY(Docs.DocStates[1].HeldText.isEmpty());
        // Closing keeps the others' state, moved up by one.
        S().Remove(1);
        // b moved from index 2 to 1 and kept the caret set earlier.
        QCOMPARE(Docs.DocStates[1].CaretPos, 17);
    }

    // TLoadingScope sets the session's loading flag for its lifetime, and nested scopes leave it
    // set until the outermost one ends.
    void loadingScopesNestAndRestore()
    {
        QVERIFY(!S().Loading());
        {
            TLoadingScope outer;
            QVERIFY(S().Loading());
            {
                TLoadingScope inner;
                QVERIFY(S().Loading());
            }
            QVERIFY(S().Loading()); // the outer fill is still under way
        }
        QVERIFY(!S().Loading());
        // A reset does not end a fill under way.
        S().SetLoading(true);
        S().Reset();
        QVERIFY(S().Loading());
        S().SetLoading(false);
    }

    // Each row gives the reason passed to WorkspaceCaption and whether documents stay open.
    // Captions are compared exactly, so the case and accents of each expected string are part of
    // what the row checks.
    void captionsAfterEachChange_data()
    {
        QTest::addColumn<int>("why");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("caption");
        QTest::newRow("opened") << int(TActiveChange::Opened) << true << u"Pracovní plocha - b.htm"_s;
        QTest::newRow("shown again") << int(TActiveChange::Reshown) << true << u"Pracovní plocha - b.htm"_s;
        QTest::newRow("one of several closed") << int(TActiveChange::ClosedOne) << true << u"Pracovní Plocha - b.htm"_s;
        QTest::newRow("the last closed") << int(TActiveChange::ClosedLast) << false << u"Pracovni Plocha"_s;
        QTest::newRow("all closed") << int(TActiveChange::ClosedAll) << false << u"Pracovní Plocha"_s;
    }

    void captionsAfterEachChange()
    {
        QFETCH(int, why);
        QFETCH(bool, documents);
        QFETCH(QString, caption);
        // Rows for closing the last document or all of them reset first, so the caption is built
        // with no document open; the other rows see b.htm active from init.
        if (!documents)
            S().Reset();
        QCOMPARE(WorkspaceCaption(Docs, TActiveChange(why)), caption);
    }

    // A grid row shows only the file name of the document's path. Once the file is gone from disk
    // a marker is appended, and an empty grid shows its own fixed text.
    void gridRowsNameTheFileAndMarkADeletedOne()
    {
        QCOMPARE(DocumentRowText(Docs, 1), u"a.htm"_s);
        S().SetGoneFromDisk(1, true);
        QCOMPARE(DocumentRowText(Docs, 1), u"a.htm (smazán)"_s);
        QCOMPARE(NoDocumentRowText(), u"Žádný Otevřený Soubor"_s);
    }

    // HandOver writes the given text to the document's working copy and reports back through
    // workingCopyWritten or workingCopyWriteFailed. The signals arrive later through the event
    // loop, so the test waits with QTRY_COMPARE, which spins the loop until the count matches or a
    // timeout passes.
    void handedOverCopiesComeBackAsSignals()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString doc = dir.filePath(u"page.htm"_s);
        // Reset so that the temporary document gets index 1.
        S().Reset();
        S().Append(WorkingCopyName(doc), {});
        QSignalSpy written(&S(), &TDocumentSession::workingCopyWritten);
        QSignalSpy failed(&S(), &TDocumentSession::workingCopyWriteFailed);
        // The Unicode paragraph separator in the text becomes CR LF in the file, and a final CR LF
        // is added.
        S().HandOver(1, u"<P>a</P>"_s + QChar::ParagraphSeparator + u"b"_s);
        QTRY_COMPARE(written.size(), 1);
        QCOMPARE(written[0][0].toString(), WorkingCopyName(doc));
        // The file written is the working copy named from the document path, not the document
        // itself.
        QFile f(WorkingCopyName(doc));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<P>a</P>\r\nb\r\n")); // a new text: CR LF, a final break
        QCOMPARE(failed.size(), 0);

        // A folder that is gone: the failure is told, on this thread.
        S().Append(WorkingCopyName(dir.filePath(u"gone/x.htm"_s)), {});
        // The gone folder does not exist in the temporary directory, so the write fails. The
        // signal carries the working-copy name and a non-empty message.
        S().HandOver(2, u"text"_s);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), WorkingCopyName(dir.filePath(u"gone/x.htm"_s)));
        QVERIFY(!failed[0][1].toString().isEmpty());
        WorkingCopyWriter::DiscardAll();
        S().Reset();
    }
};

// Starts a QCoreApplication without a GUI, which gives QSignalSpy and QTRY_COMPARE an event loop
// to deliver the writer's signals.
QTEST_GUILESS_MAIN(TestDocumentSession)
#include "tst_document_session.moc"
