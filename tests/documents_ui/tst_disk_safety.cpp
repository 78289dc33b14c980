// Documents on disk are never wiped, overwritten behind the user's back or
// silently lost: one file under two spellings, a working copy removed by
// another program, files changed by other programs, a second running copy
// of the program, working copies that cannot be written, temporaries of a
// killed save, and the working copy's permissions.
#include "app/application.h"
#include "documents_ui/disk_watch.h"
#include "documents_ui/document_commands.h"
#include "io/durable_file.h"
#include "documents/history.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"
#include "test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Sends the keystrokes to the editor, then runs pending events so the program's reactions to the
// typing have happened before the test checks anything.
void Type(const QString &text)
{
    QTest::keyClicks(Form2->HTMLEditor1, text);
    QCoreApplication::processEvents();
}

void SwitchToRow(int row)
{
    // Choosing a row in the document list switches the active document; rows follow the order of
    // opening, so row 0 is a and row 1 is b.
    Form3->StringGrid1->setCurrentCell(row, 0);
}

QString RowText(int row)
{
    // A row with no item reads as an empty string.
    const QTableWidgetItem *item = Form3->StringGrid1->item(row, 0);
    return item ? item->text() : QString();
}

void Append(const QString &path, const QByteArray &bytes)
{
    // Grows the existing file in place, as an outside program appending to it would.
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(bytes);
}

// As another program's clean-up or damage would leave it.
void Spoil(const QString &wc, const QString &how)
{
    // Waits for the writer first, so a write still queued cannot recreate the copy after it is
    // removed.
    WorkingCopyWriter::Wait(wc);
    QVERIFY(QFile::remove(wc));
    // With "folder", a directory takes the copy's name, so writing the copy again cannot simply
    // create a file there.
    if (how == u"folder"_s)
        QVERIFY(QDir().mkdir(wc));
}

mode_t ModeOf(const QString &path)
{
    // The result of stat is not checked: for a missing file st stays zeroed and the mode reads as
    // 0.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Keeps only the permission bits (07777), dropping the file-type bits, so the result compares
    // directly with a chmod mode.
    return st.st_mode & 07777;
}

void SetAge(const QString &path, int seconds)
{
    // Opening ReadWrite keeps the bytes and only moves the modification time back by the given
    // seconds.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// A lock as another running copy of the program holds it on a working copy.
class TForeignLock
{
public:
    // Takes its own open file description and asks for an exclusive flock without waiting. flock
    // locks belong to the open description, so this conflicts with the program's lock even inside
    // the same process.
    explicit TForeignLock(const QString &path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        // locked stays false when the file is missing or when anyone already holds a lock on it.
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor releases the lock.
    ~TForeignLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
    bool locked = false;
};

bool LockFree(const QString &path)
{
    // Takes the lock and releases it at once through the destructor; true means nobody held any
    // lock on the file. A missing file also gives false.
    TForeignLock probe(path);
    return probe.locked;
}

} // namespace

// Each test gets a fresh window fixture from init, with the two documents a and b written into its
// document folder.
class TestDiskSafety : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    QString a, b;

    // The scripted dialogs record every message they were shown; informational ones carry the
    // "info: " prefix and questions carry "confirm: ".
    QStringList Infos() const { return fx->dialogs->asked.filter(QRegularExpression(u"^info: "_s)); }
    QStringList Questions() const { return fx->dialogs->asked.filter(QRegularExpression(u"^confirm: "_s)); }

    static void FailWritesOf(const QString &path)
    {
        // Only the Create stage for that one path fails, with EROFS; every other file is written
        // normally until NoFaults clears the hook.
        DurableFile::FaultHook = [path](DurableFile::TStage stage, const QString &p) {
            return stage == DurableFile::TStage::Create && p == path ? EROFS : 0;
        };
    }

    static void NoFaults()
    {
        // Waits for every queued write before clearing the hook, so no write in flight sees the
        // hook change partway.
        WorkingCopyWriter::WaitAll();
        DurableFile::FaultHook = nullptr;
    }

private slots:
    void init()
    {
        // A fresh fixture per test keeps documents, dialogs and answers from leaking between
        // tests.
        fx = std::make_unique<TWindowFixture>();
        a = fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n");
        // Both files end in CR LF; the editor shows the text without the last break, and a save
        // adds it back.
        b = fx->writeDoc(u"b.htm"_s, "<P>beta</P>\r\n");
    }
    void cleanup()
    {
        // Faults are cleared and pending writes finished before the fixture is torn down.
        NoFaults();
        fx.reset();
    }

    // ---- one file, one document ----

    void oneFileUnderTwoSpellings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("through a symbolic link to its folder") << u"link"_s;
        QTest::newRow("with .. in the path") << u"dotdot"_s;
        QTest::newRow("relative to the current folder") << u"relative"_s;
        QTest::newRow("another hard link of it") << u"hardlink"_s;
    }
    // Opening the same file under two different spellings must give one document, and a later
    // close-and-save must write that file correctly.
    void oneFileUnderTwoSpellings()
    {
        QFETCH(QString, how);
        const QString dir = fx->docDir();
        QVERIFY(QDir(dir).mkdir(u"s"_s));
        const QString real = dir + u"/s/a.htm"_s;
        WriteFileBytes(real, "<P>alfa</P>\r\n");
        QString other;
        // The relative case changes the current folder, so the old one is saved here and restored
        // after both opens.
        const QString previous = QDir::currentPath();
        if (how == u"link"_s) {
            QVERIFY(QFile::link(dir + u"/s"_s, dir + u"/lnk"_s));
            other = dir + u"/lnk/a.htm"_s;
        } else if (how == u"dotdot"_s) {
            other = dir + u"/s/../s/a.htm"_s;
        } else if (how == u"relative"_s) {
            QDir::setCurrent(dir + u"/s"_s);
            other = u"a.htm"_s;
        } else {
            // A second hard link gives the file another real path that canonicalisation cannot
            // merge into the first.
            QCOMPARE(::link(QFile::encodeName(real).constData(), QFile::encodeName(dir + u"/h.htm"_s).constData()), 0);
            other = dir + u"/h.htm"_s;
        }
        OpenDocument(other);
        OpenDocument(real);
        QDir::setCurrent(previous);
        // The second open finds the document already open instead of adding another.
        QCOMPARE(Docs.OpenDocCount, 1);
        // A hard link has no single canonical path, so the stored-path checks are made only for
        // the other three spellings.
        if (how != u"hardlink"_s) {
            QCOMPARE(DocumentPath(Docs.OpenFiles[1]), QFileInfo(real).canonicalFilePath());
            QCOMPARE(History.Items[5], QFileInfo(real).canonicalFilePath()); // absolute, resolved
        }

        // The case that wiped the page: typed, closed, saved.
        Type(u"EDIT "_s);
        // Yes to the close question saves the typed text.
        fx->dialogs->answers = {TAnswer::Yes};
        CloseDocument();
        // The saved file holds the edit on top of the original, with the final CR LF restored.
        QCOMPARE(ReadBytes(real), QByteArray("EDIT <P>alfa</P>\r\n"));
        QCOMPARE(Infos(), QStringList());
    }

    // ---- the working copy never becomes the text when it cannot be read ----

    void aLostWorkingCopyIsWrittenAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("then");
        QTest::newRow("deleted, unedited, other document closed") << u"deleted"_s << false << u"close"_s;
        QTest::newRow("deleted, edited, other document closed") << u"deleted"_s << true << u"close"_s;
        QTest::newRow("deleted, edited, chosen again") << u"deleted"_s << true << u"switch"_s;
        QTest::newRow("deleted, edited, save all") << u"deleted"_s << true << u"save all"_s;
        QTest::newRow("a folder in its place, unedited, other closed") << u"folder"_s << false << u"close"_s;
    }
    // b's working copy disappears after its text was handed to the writer; the program must
    // notice, write it again, and never save an empty text into b.
    void aLostWorkingCopyIsWrittenAgain()
    {
        QFETCH(QString, how);
        QFETCH(bool, edited);
        QFETCH(QString, then);
        OpenDocument(a);
        OpenDocument(b);
        if (edited)
            Type(u"EDIT "_s);
        // Showing a hands b's text to the working-copy writer.
        SwitchToRow(0); // a shown, b's text handed over
        // Expected bytes include the final CR LF that a save adds back.
        const QByteArray expected = edited ? "EDIT <P>beta</P>\r\n" : "<P>beta</P>\r\n";
        // Spoil waits for b's write, then removes the copy or puts a folder in its place.
        Spoil(WorkingCopyName(b), how);

        if (then == u"save all"_s) {
            SaveAllCommand();
        } else {
            if (then == u"close"_s)
                CloseDocument();
            else
                SwitchToRow(1);
            QCOMPARE(DocumentPath(Docs.ActiveFile()), b);
            // The editor text lacks the final break, so CR LF is added before it is compared with
            // the expected file bytes.
            QCOMPARE(Form2->HTMLEditor1->Text() + u"\r\n"_s, QString::fromLatin1(expected));
            SaveCommand();
        }
        // Never the empty text: the program's own, or the file left alone.
        const QByteArray onDisk = ReadBytes(b);
        // When a folder blocks the copy, either the program's text or the untouched original is
        // accepted, but never an empty file.
        if (how == u"folder"_s)
            QVERIFY(onDisk == expected || onDisk == QByteArray("<P>beta</P>\r\n"));
        else
            QCOMPARE(onDisk, expected);
        QVERIFY(!Infos().isEmpty());
        // The first message must name b and say, in Czech, that nothing was lost; the folder case
        // is excused from that wording.
        QVERIFY2(Infos().first().contains(u"nic se neztratilo"_s) || how == u"folder"_s, qPrintable(Infos().join(u'|')));
        QVERIFY(Infos().first().contains(b));
    }

    // ---- changes made by other programs ----

    void anUneditedDocumentFollowsItsFile_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("the document shown") << true;
        QTest::newRow("a document in the background") << false;
    }
    // An unedited document reloads from its changed file without asking, whether it is shown or in
    // the background.
    void anUneditedDocumentFollowsItsFile()
    {
        QFETCH(bool, shown);
        OpenDocument(a);
        OpenDocument(b);
        if (!shown)
            SwitchToRow(0);
        Append(b, "<P>outside</P>\r\n");
        // QTRY keeps polling until the disk watch has noticed the change and reported b as
        // reloaded.
        QTRY_VERIFY(DiskWatch::NoticeText().contains(u"b.htm byl změněn jiným programem a byl znovu načten"_s));
        if (!shown)
            SwitchToRow(1);
        QCOMPARE(Form2->HTMLEditor1->Text(), u"<P>beta</P>\r\n<P>outside</P>"_s);
        // After the reload the document counts as unedited and no question was asked.
        QVERIFY(!Docs.Active().Modified);
        QCOMPARE(Questions(), QStringList());
        // A save now writes the file's own text back, not the old one.
        SaveCommand();
        // Saving now writes the reloaded text, with its final CR LF, not the text from before the
        // change.
        QCOMPARE(ReadBytes(b), QByteArray("<P>beta</P>\r\n<P>outside</P>\r\n"));
    }

    void anEditedDocumentAsks_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("reload, losing the edits") << true;
        QTest::newRow("keep the program's text") << false;
    }
    // An edited document whose file changes asks once: Yes reloads and drops the edits, No keeps
    // the program's text.
    void anEditedDocumentAsks()
    {
        QFETCH(bool, reload);
        OpenDocument(a);
        Type(u"EDIT "_s);
        fx->dialogs->answers = {reload ? TAnswer::Yes : TAnswer::No};
        Append(a, "<P>outside</P>\r\n");
        // Exactly one question comes from the outside change.
        QTRY_COMPARE(Questions().size(), 1);
        QVERIFY(Questions().first().contains(u"byl změněn jiným programem"_s));
        if (reload) {
            QCOMPARE(Form2->HTMLEditor1->Text(), u"<P>alfa</P>\r\n<P>outside</P>"_s);
            QVERIFY(!Docs.Active().Modified);
        } else {
            QCOMPARE(Form2->HTMLEditor1->Text(), u"EDIT <P>alfa</P>"_s);
            // Keeping the edits does not write them to disk; the file keeps the outside change
            // until a save.
            QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n<P>outside</P>\r\n")); // not until saved
            SaveCommand(); // the user's own save: no second question
            QCOMPARE(ReadBytes(a), QByteArray("EDIT <P>alfa</P>\r\n"));
        }
        // The save after No adds no second question.
        QCOMPARE(Questions().size(), 1);
    }

    // The report's case: both files changed from a shell, b edited, "Uložit Vše".
    void saveAllKeepsOutsideChanges_data()
    {
        QTest::addColumn<TAnswer>("answer");
        QTest::newRow("b reloaded") << TAnswer::Yes;
        QTest::newRow("b's edits kept") << TAnswer::No;
    }
    // Save All checks every document against its file, using content rather than size or time.
    void saveAllKeepsOutsideChanges()
    {
        QFETCH(TAnswer, answer);
        OpenDocument(a);
        OpenDocument(b);
        Type(u"EDIT "_s);
        // Same size and time as before, so only the content tells.
        struct stat before {};
        ::stat(QFile::encodeName(a).constData(), &before);
        // ALFA has the same length as alfa, so the file size stays the same.
        WriteFileBytes(a, "<P>ALFA</P>\r\n");
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        // Putting back the old access and modification times leaves only the bytes to reveal the
        // change.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(a).constData(), times, 0), 0);
        WriteFileBytes(b, "<P>BETA</P>\r\n");
        fx->dialogs->answers = {answer};
        SaveAllCommand();
        // a was never edited, so Save All leaves the outside change in place.
        QCOMPARE(ReadBytes(a), QByteArray("<P>ALFA</P>\r\n")); // never edited: not written
        QCOMPARE(Questions().size(), 1);
        // Only b, which was edited, is asked about.
        QVERIFY(Questions().first().contains(b));
        QCOMPARE(ReadBytes(b), answer == TAnswer::Yes ? QByteArray("<P>BETA</P>\r\n") : QByteArray("EDIT <P>beta</P>\r\n"));
    }

    // Deleting an open document's file marks its row as deleted ("smazán") but keeps the document
    // open; a save recreates the file and clears the mark.
    void aDeletedDocumentIsMarkedAndRecreated()
    {
        OpenDocument(a);
        OpenDocument(b);
        QVERIFY(QFile::remove(a));
        QTRY_VERIFY(DiskWatch::NoticeText().contains(u"a.htm byl smazán"_s));
        QCOMPARE(RowText(0), u"a.htm (smazán)"_s);
        QCOMPARE(Docs.OpenDocCount, 2);
        SwitchToRow(0);
        QCOMPARE(Form2->HTMLEditor1->Text(), u"<P>alfa</P>"_s);
        Type(u"EDIT "_s);
        // No overwrite question is asked, because there is no file left to lose.
        SaveCommand();
        QCOMPARE(ReadBytes(a), QByteArray("EDIT <P>alfa</P>\r\n"));
        QCOMPARE(RowText(0), u"a.htm"_s);
        QCOMPARE(Questions(), QStringList());
    }

    // ---- a second running copy of the program ----

    void aWorkingCopyOfAnotherRunningCopyIsLeftAlone()
    {
        // A working copy locked by another running copy of the program means the document is open
        // there.
        const QString wc = WorkingCopyName(a);
        WriteFileBytes(wc, "TYPED IN THE OTHER COPY <P>alfa</P>\r\n");
        TForeignLock other(wc);
        QVERIFY(other.locked);
        OpenDocument(a);
        // The open is refused: no document is added, and no recovery question about an unexpected
        // end is asked.
        QCOMPARE(Docs.OpenDocCount, 0);
        QCOMPARE(Questions(), QStringList()); // no "ended unexpectedly"
        QCOMPARE(Infos().size(), 1);
        QVERIFY(Infos().first().contains(u"je otevřen v jiné běžící kopii programu"_s));
        // The other copy's unsaved typing is left byte for byte.
        QCOMPARE(ReadBytes(wc), QByteArray("TYPED IN THE OTHER COPY <P>alfa</P>\r\n"));
    }

    // A leftover working copy that nobody locks is offered for recovery; Yes loads its text into
    // the editor.
    void aLeftoverWithoutHolderIsStillOffered()
    {
        const QString wc = WorkingCopyName(a);
        WriteFileBytes(wc, "LEFT BEHIND <P>alfa</P>\r\n");
        fx->dialogs->answers = {TAnswer::Yes};
        OpenDocument(a);
        QCOMPARE(Questions().size(), 1);
        QCOMPARE(Form2->HTMLEditor1->Text(), u"LEFT BEHIND <P>alfa</P>"_s);
    }

    // The program keeps a lock on each of its working copies, including after a copy is replaced
    // and after the writer thread writes it.
    void theProgramHoldsItsWorkingCopies()
    {
        OpenDocument(a);
        const QString wc = WorkingCopyName(a);
        QVERIFY(!LockFree(wc));
        Type(u"EDIT "_s);
        // Storing replaces the file, yet the lock is still found on the new file under the same
        // name.
        QVERIFY(StoreActiveWorkingCopy()); // the copy is replaced: the lock moves with it
        QVERIFY(!LockFree(wc));
        OpenDocument(b);
        Type(u"X"_s);
        SwitchToRow(0); // b's copy written on the writer thread
        // The lock is checked only after the writer thread has finished b's copy.
        WorkingCopyWriter::WaitAll();
        QVERIFY(!LockFree(WorkingCopyName(b)));
        fx->dialogs->answers = {TAnswer::No};
        // No closes a without saving, and its working copy is removed.
        CloseDocument();
        QVERIFY(!QFile::exists(wc));
    }

    // ---- working copies that cannot be written ----

    void aFailingWorkingCopyShowsAtOnceAndOnce()
    {
        // A working copy that cannot be written is reported once, straight away; repeats stay
        // quiet until a success clears the failure, and a later failure is reported again.
        OpenDocument(a);
        const QString wc = WorkingCopyName(a);
        FailWritesOf(wc);
        Type(u"EDIT "_s);
        Form2->WriteWorkingCopyAtPause();
        // The first failed pause write gives one message naming a, and the disk watch's failure
        // text names a.htm too.
        QCOMPARE(Infos().size(), 1);
        QVERIFY(Infos().first().contains(a));
        QVERIFY(DiskWatch::FailureText().contains(u"a.htm"_s));
        Type(u"MORE "_s);
        Form2->WriteWorkingCopyAtPause();
        Form2->WriteWorkingCopyAtPause();
        // Two more failures add no message.
        QCOMPARE(Infos().size(), 1);
        NoFaults();
        Form2->WriteWorkingCopyAtPause();
        QCOMPARE(DiskWatch::FailureText(), QString());
        // Once faults are gone, the next pause write succeeds, clears the failure text, and the
        // copy holds all the typing.
        QCOMPARE(ReadBytes(wc), QByteArray("EDIT MORE <P>alfa</P>\r\n"));
        // Failing again after a success is told again.
        FailWritesOf(wc);
        Type(u"X"_s);
        Form2->WriteWorkingCopyAtPause();
        // A failure after a success counts as new and is reported again.
        QCOMPARE(Infos().size(), 2);
    }

    // Opening another file does not wait for a copy that cannot be written;
    // the text typed stays in the program and is what a later save writes.
    void openWorksWhenTheWorkingCopyCannotBeWritten()
    {
        OpenDocument(a);
        FailWritesOf(WorkingCopyName(a));
        Type(u"EDIT "_s);
        // Switching to b must not wait on a's copy that keeps failing; b opens alongside it.
        OpenDocument(b);
        QCOMPARE(Docs.OpenDocCount, 2);
        QCOMPARE(Infos().size(), 1);
        QVERIFY(DiskWatch::FailureText().contains(u"a.htm"_s));
        NoFaults();
        SaveAllCommand();
        // Save All writes a from the text held in the program, not from the broken copy.
        QCOMPARE(ReadBytes(a), QByteArray("EDIT <P>alfa</P>\r\n"));
        QCOMPARE(DiskWatch::FailureText(), QString());
        SwitchToRow(0);
        QCOMPARE(Form2->HTMLEditor1->Text(), u"EDIT <P>alfa</P>"_s);
    }

    void saveAsWorksWhenTheWorkingCopyCannotBeWritten()
    {
        // Save As still works, and the new name's working copy can be written because the fault
        // hook matches only a's copy path.
        OpenDocument(a);
        FailWritesOf(WorkingCopyName(a));
        Type(u"EDIT "_s);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + u"/kopie.htm"_s;
        fx->dialogs->saveAnswers = {TSaveChoice{target, 1}};
        QVERIFY(SaveAsCommand());
        QCOMPARE(ReadBytes(target), QByteArray("EDIT <P>alfa</P>\r\n"));
        QCOMPARE(DocumentPath(Docs.ActiveFile()), target);
        QVERIFY(QFile::exists(WorkingCopyName(target)));
        NoFaults();
        // Faults cleared, everything is closed with No to any question.
        fx->dialogs->answers = {TAnswer::No};
        CloseAllDocuments();
    }

    void exitOffersToSaveElsewhere_data()
    {
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("background");
        QTest::newRow("saved elsewhere") << TAnswer::Yes << false;
        QTest::newRow("stays open") << TAnswer::Cancel << false;
        QTest::newRow("a document in the background, saved elsewhere") << TAnswer::Yes << true;
    }
    // Exiting with a working copy that cannot be written asks once to save the text elsewhere,
    // even when that document is in the background.
    void exitOffersToSaveElsewhere()
    {
        QFETCH(TAnswer, answer);
        QFETCH(bool, background);
        OpenDocument(a);
        FailWritesOf(WorkingCopyName(a));
        Type(u"EDIT "_s);
        if (background) {
            OpenDocument(b);
            QCOMPARE(Docs.ActiveDoc, 2);
        }
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + u"/kopie.htm"_s;
        fx->dialogs->answers = {answer};
        fx->dialogs->saveAnswers = {TSaveChoice{target, 1}};
        // The result tells whether the exit went ahead.
        const bool ended = ExitCleanup(false);
        QCOMPARE(Questions().size(), 1);
        QVERIFY(Questions().first().contains(u"uložit text jinam"_s));
        if (answer == TAnswer::Yes) {
            QVERIFY(ended);
            QCOMPARE(ReadBytes(target), QByteArray("EDIT <P>alfa</P>\r\n"));
        } else {
            // Cancel keeps the program running with every document open and the typed text still
            // in the editor.
            QVERIFY(!ended);
            QCOMPARE(Docs.OpenDocCount, 1 + int(background));
            QCOMPARE(Form2->HTMLEditor1->Text(), u"EDIT <P>alfa</P>"_s);
        }
        // In every case a's own file keeps its original bytes.
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));
    }

    // ---- temporaries of a killed save ----

    void temporariesOfAKilledSaveAreRemoved()
    {
        // Leftover save temporaries in the document folder, backdated by an hour, are removed when
        // a document there is opened. A fresh one, treated as another program's save still under
        // way, and a name without the suffix are both left alone.
        const QString dir = fx->docDir() + u'/';
        const QStringList old{dir + u".~a.htm.Ab12Cd"_s, dir + u".~~$a.htm~.Zz99Yy"_s, dir + u".~c.htm.Pp22Rr"_s};
        const QString fresh = dir + u".~c.htm.Qq11Ww"_s; // a save of another program under way
        const QString notOne = dir + u".~notes.txt"_s;
        for (const QString &p : old + QStringList{fresh, notOne}) {
            WriteFileBytes(p, "half");
            if (p != fresh)
                SetAge(p, 3600);
        }
        OpenDocument(a);
        for (const QString &p : old)
            QVERIFY2(!QFile::exists(p), qPrintable(p));
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(notOne));

        // A save into the folder, in a later moment of the run.
        const QString later = dir + u".~b.htm.Rr33Tt"_s;
        WriteFileBytes(later, "half");
        SetAge(later, 3600);
        // Time passes between the sweep on opening and the save, whose own sweep removes the later
        // leftover while fresh still stays.
        QTest::qWait(3100);
        Type(u"EDIT "_s);
        SaveCommand();
        QVERIFY(!QFile::exists(later));
        QVERIFY(QFile::exists(fresh));
        QCOMPARE(ReadBytes(a), QByteArray("EDIT <P>alfa</P>\r\n"));
    }

    // ---- permissions ----

    void theWorkingCopyTakesTheDocumentsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("restored");
        QTest::newRow("0600, private") << 0600 << false;
        QTest::newRow("0640, group may read") << 0640 << false;
        QTest::newRow("0644") << 0644 << false;
        QTest::newRow("0600, a leftover 0644 copy restored") << 0600 << true;
    }
    // The working copy takes the document's permission bits: at creation, after a store, after
    // being recreated, and when a more open leftover copy is restored.
    void theWorkingCopyTakesTheDocumentsPermissions()
    {
        QFETCH(int, mode);
        QFETCH(bool, restored);
        const QString config = fx->writeDoc(u"config.php"_s, "<?php $pass = 1; ?>\r\n");
        QVERIFY(::chmod(QFile::encodeName(config).constData(), mode_t(mode)) == 0);
        const QString wc = WorkingCopyName(config);
        if (restored) {
            WriteFileBytes(wc, "<?php $pass = 2; ?>\r\n");
            ::chmod(QFile::encodeName(wc).constData(), 0644);
            fx->dialogs->answers = {TAnswer::Yes};
        }
        OpenDocument(config);
        // Right after opening, with or without restore, the copy already has the document's mode.
        QCOMPARE(ModeOf(wc), mode_t(mode));
        Type(u"X"_s);
        QVERIFY(StoreActiveWorkingCopy());
        QCOMPARE(ModeOf(wc), mode_t(mode));
        // Removed by another program: written again, private again.
        QVERIFY(QFile::remove(wc));
        // A copy removed by another program is recreated at the next pause with the same mode.
        Form2->WriteWorkingCopyAtPause();
        QCOMPARE(ModeOf(wc), mode_t(mode));
    }
};

// QTEST_MAIN gives this test a full application, which the editor and document-list widgets need.
QTEST_MAIN(TestDiskSafety)
#include "tst_disk_safety.moc"
