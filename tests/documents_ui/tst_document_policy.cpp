// The document commands' rules without any window: the editor is the headless
// stand-in, prompts are answered by script, the files are real.
#include "documents_ui/document_commands.h"
#include "documents_ui/document_windows.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests the document commands' rules (open, switch, close, save, save-as, and offering back a
// leftover working copy) against real files in a fresh temporary folder for each test. init
// installs a THeadlessDocumentWindows object as the document windows and scripted dialogs that
// hold the answers to give, then writes a.htm and b.htm. cleanup undoes this in reverse. Each test
// drives the free command functions and then reads the global Docs (ActiveDoc and DocStates are
// one-based), the editor object's fields, the files on disk, and the dialogs' asked list. That
// list records each prompt as "confirm: …" or "info: …".
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestDocumentPolicy : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    THeadlessDocumentWindows *editor = nullptr;
    TScriptedDialogs *dialogs = nullptr;
    QString a, b;

    // Writes the bytes under name in this test's temporary folder and returns the full path; the
    // folder is new for each test, so names can repeat across tests.
    QString Doc(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir->filePath(name);
        WriteAll(path, bytes);
        return path;
    }

    // What a user's typing leaves: a new text, the document edited.
    void Type(const QString &text)
    {
        // Needs an open document, because the modified mark goes to whatever Docs.ActiveDoc is at
        // the time of the call.
        editor->text = text;
        editor->stale = true;
        DocumentSession().SetModified(Docs.ActiveDoc, true);
    }

private slots:
    void init()
    {
        // A new folder for each test, so no file or leftover working copy carries from one test
        // into the next.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The editor object is installed before any command runs, so every command in the test
        // talks to it.
        editor = new THeadlessDocumentWindows;
        SetDocumentWindows(editor);
        // Answers are used in order, one per prompt, and every prompt shown is appended to asked.
        dialogs = InstallScriptedDialogs();
        a = Doc(u"a.htm"_s, "alfa");
        b = Doc(u"b.htm"_s, "beta");
    }

    void cleanup()
    {
        // The order matters: documents are reset while the editor is still installed, the working
        // copy writer's pending work is dropped, and the editor is detached before it is deleted;
        // the folder goes last.
        ResetToInactive();
        WorkingCopyWriter::DiscardAll();
        SetDocumentWindows(nullptr);
        delete editor;
        SetDialogs(nullptr);
        dir.reset();
    }

    void openingSwitchingAndClosingKeepEachText()
    {
        // Connected before the opens, so the spy counts one active change per OpenDocument.
        QSignalSpy active(&DocumentSession(), &TDocumentSession::activeDocumentChanged);
        OpenDocument(a);
        OpenDocument(b);
        QCOMPARE(Docs.OpenDocCount, 2);
        QCOMPARE(editor->text, u"beta"_s);
        QCOMPARE(active.size(), 2);
        Type(u"beta!"_s);
        // SelectDocument takes a zero-based index while ActiveDoc is one-based: selecting 0 makes
        // ActiveDoc 1, which leaves b (document 2) with its typed text.
        SelectDocument(0);
        QCOMPARE(Docs.ActiveDoc, 1);
        QCOMPARE(editor->text, u"alfa"_s);
        // The text left is held by the program, and reaches its working copy.
        QVERIFY(Docs.DocStates[2].HasHeldText);
        // WaitAll finishes the write and processEvents delivers its completion, so the working
        // copy can be read: it holds "beta!" while b itself still holds "beta".
        WorkingCopyWriter::WaitAll();
        QCoreApplication::processEvents();
        QCOMPARE(ReadBytes(WorkingCopyName(b)), QByteArray("beta!"));
        SelectDocument(1);
        QCOMPARE(editor->text, u"beta!"_s);
        // Switching away and back keeps b marked modified without prompting.
        QVERIFY(Docs.DocStates[2].Modified);
        QCOMPARE(dialogs->asked, QStringList{});

        // Answering No on the close prompt drops the edit: b's file stays "beta", its working copy
        // is deleted, and a becomes active.
        dialogs->answers = {TAnswer::No};
        CloseDocument(); // modified: asked
        QCOMPARE(dialogs->asked, QStringList{u"confirm: Soubor "_s + b + u" se zmenil.Uložit?"_s});
        QCOMPARE(Docs.OpenDocCount, 1);
        QCOMPARE(editor->text, u"alfa"_s);
        QCOMPARE(ReadBytes(b), QByteArray("beta"));
        QVERIFY(!QFileInfo::exists(WorkingCopyName(b)));
        // Closing the only document left empties the session, and the editor shows the inactive
        // workspace text.
        CloseDocument();
        QVERIFY(!Docs.HasDocuments());
        QCOMPARE(editor->text, InactiveWorkspaceText());
    }

    // Several documents: every one opens with its text, the windows hear of
    // those before the last once, then of the last as of a single open.
    void openingSeveralTellsTheWindowsTwice_data()
    {
        // The told column lists the active index of each change: five files give {4, 5} (the first
        // four announced once at index 4, then the fifth as a single open), one gives {1}, and
        // none gives no change at all.
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("told"); // the active index of each change told
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("two") << 2 << QList<int>{1, 2};
        QTest::newRow("five") << 5 << QList<int>{4, 5};
    }
    void openingSeveralTellsTheWindowsTwice()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, told);
        QStringList paths;
        // Each file d<i>.htm holds "text <i>", so every working copy can be checked against its
        // own number.
        for (int i = 0; i < count; ++i)
            paths << Doc(u"d%1.htm"_s.arg(i), "text " + QByteArray::number(i));
        QSignalSpy opened(&DocumentSession(), &TDocumentSession::documentOpened);
        QSignalSpy active(&DocumentSession(), &TDocumentSession::activeDocumentChanged);
        // A single call opens the whole list, and documentOpened must still fire once per file.
        OpenDocuments(paths);
        QCOMPARE(Docs.OpenDocCount, count);
        QCOMPARE(opened.size(), count);
        QList<int> heard;
        // Each recorded change carries the active index as argument 0 and the reason as argument
        // 1, which must be Opened every time.
        for (const QList<QVariant> &change : active) {
            heard << change.at(0).toInt();
            QCOMPARE(change.at(1).value<TActiveChange>(), TActiveChange::Opened);
        }
        QCOMPARE(heard, told);
        // Right after opening, each working copy holds its file's bytes, and the editor ends on
        // the last file, "text <count-1>".
        for (int i = 1; i <= count; ++i)
            QCOMPARE(ReadBytes(WorkingCopyName(paths[i - 1])), "text " + QByteArray::number(i - 1));
        if (count > 0)
            QCOMPARE(editor->text, u"text %1"_s.arg(count - 1));
        QCOMPARE(dialogs->asked, QStringList{});
    }

    void refusedOpensChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The missing row writes no file; its path is none.htm in the folder. The binary row
        // writes non-text bytes under an .htm name, and its message has %1 replaced by that path.
        QTest::newRow("missing") << u""_s << QByteArray() << u"info: Tento již soubor neexistuje"_s;
        QTest::newRow("binary") << u"pic.htm"_s << QByteArray("GIF89a\0\0\0\x01\x02", 11)
                                << u"info: Soubor %1 není textový soubor a nelze jej otevřít."_s;
    }

    void refusedOpensChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // a is opened first so the test can show that a refused open leaves the earlier state as
        // it was.
        OpenDocument(a);
        // documentsChanged must never fire for a refused open.
        QSignalSpy list(&DocumentSession(), &TDocumentSession::documentsChanged);
        const QString path = name.isEmpty() ? dir->filePath(u"none.htm"_s) : Doc(name, bytes);
        OpenDocument(path);
        QCOMPARE(dialogs->asked, QStringList{message.contains(u"%1"_s) ? message.arg(path) : message});
        QCOMPARE(Docs.OpenDocCount, 1);
        QCOMPARE(list.size(), 0);
        QCOMPARE(editor->text, u"alfa"_s);
        // A refused path leaves no working copy behind.
        QVERIFY(!QFileInfo::exists(WorkingCopyName(path)));
    }

    void oneFileIsOneDocumentHoweverSpelled()
    {
        OpenDocument(a);
        OpenDocument(b);
        // The path differs from a only by "/./" and "sub/../", yet it names the same file: no
        // third document is opened, and the session switches back to a (index 1).
        OpenDocument(dir->path() + u"/./sub/../a.htm"_s);
        QCOMPARE(Docs.OpenDocCount, 2);
        QCOMPARE(Docs.ActiveDoc, 1); // switched to it
        QCOMPARE(editor->text, u"alfa"_s);
    }

    void closingAnEditedDocumentFollowsTheAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<int>("left");
        // Yes writes the typed text into the file and closes, No closes and leaves the file alone,
        // and Cancel keeps the document open; left is the count of documents afterwards.
        QTest::newRow("yes saves") << int(TAnswer::Yes) << QByteArray("alfa 2") << 0;
        QTest::newRow("no drops the edit") << int(TAnswer::No) << QByteArray("alfa") << 0;
        QTest::newRow("cancel keeps it open") << int(TAnswer::Cancel) << QByteArray("alfa") << 1;
    }

    void closingAnEditedDocumentFollowsTheAnswer()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, onDisk);
        QFETCH(int, left);
        OpenDocument(a);
        Type(u"alfa 2"_s);
        dialogs->answers = {TAnswer(answer)};
        CloseDocument();
        QCOMPARE(ReadBytes(a), onDisk);
        QCOMPARE(Docs.OpenDocCount, left);
        // The working copy exists exactly when the document stays open, which happens only on
        // Cancel.
        QCOMPARE(QFileInfo::exists(WorkingCopyName(a)), left == 1);
    }

    void aLeftWorkingCopyIsOfferedBack_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("open");
        // Yes opens with the leftover's text marked modified, No opens the file's text unmarked,
        // and Cancel opens nothing, so the inactive text shows.
        QTest::newRow("yes restores the unsaved text") << int(TAnswer::Yes) << u"unsaved"_s << true << 1;
        QTest::newRow("no takes the file") << int(TAnswer::No) << u"alfa"_s << false << 1;
        QTest::newRow("cancel opens nothing") << int(TAnswer::Cancel) << InactiveWorkspaceText() << false << 0;
    }

    void aLeftWorkingCopyIsOfferedBack()
    {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(bool, modified);
        QFETCH(int, open);
        ResetToInactive();
        // A leftover working copy with different content is written before a is opened, so the
        // open finds it and must ask.
        WriteAll(WorkingCopyName(a), "unsaved");
        dialogs->answers = {TAnswer(answer)};
        OpenDocument(a);
        QCOMPARE(dialogs->asked.size(), 1);
        // The prompt begins with its fixed text followed by a's path.
        QVERIFY(dialogs->asked[0].startsWith(u"confirm: U souboru "_s + a));
        QCOMPARE(Docs.OpenDocCount, open);
        QCOMPARE(editor->text, shown);
        if (open)
            QCOMPARE(Docs.Active().Modified, modified);
        QCOMPARE(ReadBytes(a), QByteArray("alfa")); // the document itself is untouched
        QFile::remove(WorkingCopyName(a));
    }

    void savingUnderANewNameMovesTheDocument()
    {
        OpenDocument(a);
        Type(u"nový"_s);
        // The spies attach after typing, so they count only the signals that come from the
        // save-as.
        QSignalSpy file(&DocumentSession(), &TDocumentSession::fileChanged);
        QSignalSpy modified(&DocumentSession(), &TDocumentSession::modifiedChanged);
        const QString target = dir->filePath(u"c.php"_s);
        // SaveDocumentAs returns true on success. fileChanged carries the new working copy name as
        // its second argument, and modifiedChanged is told once, with false.
        QVERIFY(SaveDocumentAs(target));
        QCOMPARE(file.size(), 1);
        QCOMPARE(file[0][1].toString(), WorkingCopyName(target));
        QCOMPARE(modified.size(), 1);
        QCOMPARE(modified[0][1].toBool(), false);
        QCOMPARE(ReadBytes(target), QByteArray("nov\xfd")); // kept in the document's Windows-1250
        // The old file is untouched, and the working copy moves from a's name to the target's.
        QCOMPARE(ReadBytes(a), QByteArray("alfa"));
        QVERIFY(!QFileInfo::exists(WorkingCopyName(a)));
        QVERIFY(QFileInfo::exists(WorkingCopyName(target)));
        // The .php extension of the new name switches the editor to the Php kind.
        QCOMPARE(editor->kind, TSyntaxKind::Php);
    }

    void savingWritesOnlyTheEdited()
    {
        OpenDocument(a);
        OpenDocument(b);
        Type(u"beta 2"_s);
        WriteAll(a, "alfa from another program"); // an unedited document is never written
        // Only b is edited, so SaveAll writes b, leaves a's outside change in place, and clears
        // b's (document 2's) mark.
        SaveAllCommand();
        QCOMPARE(ReadBytes(b), QByteArray("beta 2"));
        QCOMPARE(ReadBytes(a), QByteArray("alfa from another program"));
        QVERIFY(!Docs.DocStates[2].Modified);
    }
};

QTEST_MAIN(TestDocumentPolicy)
#include "tst_document_policy.moc"
