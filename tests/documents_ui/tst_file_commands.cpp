// The file commands driven through the real windows, prompts answered by script.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "io/durable_file.h"
#include "documents/working_copy.h"
#include "documents/working_copy_journal.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/load_config.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cerrno>

namespace {

// Drives the file commands through the real windows from a TWindowFixture built for each test.
// Keystrokes go into the workspace editor HTMLEditor1. Documents are chosen by setting the work
// panel grid's current cell. Saves can be made to fail at a chosen stage through
// DurableFile::FaultHook. The tests check the files on disk and the working copies, which the code
// shows are named "~$<name>~" beside the document. They also check grid rows, window titles,
// status panel texts and the scripted prompts and answers. The opened files end in "\r\n", and the
// editor shows their text without that final line break.
QString GridText(int row)
{
    // Reads column 0 of the row; a row with no item gives an empty string instead of a null
    // dereference.
    const QTableWidgetItem *item = WorkPanel()->StringGrid1->item(row, 0);
    return item ? item->text() : QString();
}

void Type(const QString &text)
{
    // keyClicks types at the current caret; processEvents lets the editor's change handling run
    // before the caller checks anything.
    QTest::keyClicks(WorkspaceWindow()->HTMLEditor1, text);
    QCoreApplication::processEvents();
}

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    QString a, b, c;

private slots:
    void init()
    {
        // A fresh fixture per test; writeDoc returns the full path of each file it writes with
        // CRLF line ends.
        fx = std::make_unique<TWindowFixture>();
        a = fx->writeDoc(QStringLiteral("a.htm"), "<P>alfa</P>\r\n");
        b = fx->writeDoc(QStringLiteral("b.htm"), "<P>beta</P>\r\n<P>dva</P>\r\n");
        c = fx->writeDoc(QStringLiteral("c.htm"), "<P>gama</P>\r\n");
    }
    void cleanup() { fx.reset(); }

    void startsInactive()
    {
        // Before any open there is one placeholder row, the page control is disabled, and the
        // editor shows the inactive text unmodified.
        QCOMPARE(WorkPanel()->StringGrid1->rowCount(), 1);
        QCOMPARE(GridText(0), QStringLiteral("Žádný Otevřený Soubor"));
        QVERIFY(!WorkspaceWindow()->PageControl1->isEnabled());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), InactiveWorkspaceText());
        QVERIFY(!WorkspaceWindow()->HTMLEditor1->Modified());
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní Plocha"));
        QCOMPARE(MainStripWindow()->windowTitle(), QStringLiteral("Vellomy"));
    }

    void openingCreatesWorkingCopiesAndRows()
    {
        // The first open replaces the placeholder row with a's name and enables the page control.
        OpenDocument(a);
        QCOMPARE(WorkPanel()->StringGrid1->rowCount(), 1);
        QCOMPARE(GridText(0), QStringLiteral("a.htm"));
        QVERIFY(WorkspaceWindow()->PageControl1->isEnabled());
        OpenDocument(b);
        OpenDocument(c);
        QCOMPARE(Docs.OpenDocCount, 3);
        // ActiveDoc is one-based (3) while the grid's currentRow is zero-based (2) for the same
        // document.
        QCOMPARE(Docs.ActiveDoc, 3);
        QCOMPARE(WorkPanel()->StringGrid1->rowCount(), 3);
        QCOMPARE(WorkPanel()->StringGrid1->currentRow(), 2);
        // Right after opening, each working copy is a byte-for-byte copy of its file.
        for (const QString &p : {a, b, c})
            QCOMPARE(ReadBytes(WorkingCopyName(p)), ReadBytes(p));
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní plocha - c.htm"));
        // The file holds "<P>gama</P>\r\n", but the editor text lacks the final "\r\n".
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("<P>gama</P>"));
        // Panel 1 is empty while the document is unmodified and reads "Změněn" once it is typed
        // into.
        QCOMPARE(WorkspaceWindow()->PanelText(1), QString());
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void openingAnOpenPathSwitchesToIt()
    {
        OpenDocument(a);
        OpenDocument(b);
        // Opening a again switches to it instead of adding a third document.
        OpenDocument(a);
        QCOMPARE(Docs.OpenDocCount, 2);
        QCOMPARE(Docs.ActiveDoc, 1);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("<P>alfa</P>"));
    }

    void missingFileIsReported()
    {
        // A missing path gives one info prompt and opens nothing.
        OpenDocument(fx->docDir() + QStringLiteral("/none.htm"));
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("info: Tento již soubor neexistuje")});
        QCOMPARE(Docs.OpenDocCount, 0);
        QVERIFY(!WorkspaceWindow()->PageControl1->isEnabled());
    }

    void switchingKeepsCaretAndModifiedPerDocument()
    {
        OpenDocument(a);
        OpenDocument(b);
        // Caret 5 in b falls after "<P>be", so X makes "<P>beXta"; the caret is then 6, and that
        // position is restored when b is entered again.
        WorkspaceWindow()->HTMLEditor1->SetSelStart(5);
        Type(QStringLiteral("X"));
        QCOMPARE(WorkspaceWindow()->PanelText(1), QStringLiteral("Změněn"));
        // Setting the grid's current cell switches documents; row 0 is a.
        WorkPanel()->StringGrid1->setCurrentCell(0, 0);
        QCOMPARE(Docs.ActiveDoc, 1);
        QCOMPARE(WorkspaceWindow()->PanelText(1), QString());
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní plocha - a.htm"));
        // The text of the document left is in its working copy, not its file.
        QCOMPARE(ReadBytes(WorkingCopyName(b)), QByteArray("<P>beXta</P>\r\n<P>dva</P>\r\n"));
        QCOMPARE(ReadBytes(b), QByteArray("<P>beta</P>\r\n<P>dva</P>\r\n"));
        WorkPanel()->StringGrid1->setCurrentCell(1, 0);
        // Caret, modified panel and length panel all come back with b, and the mark is per
        // document: b (2) is marked, a (1) is not.
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->SelStart(), 6);
        QCOMPARE(WorkspaceWindow()->PanelText(1), QStringLiteral("Změněn"));
        QCOMPARE(WorkspaceWindow()->PanelText(2), QStringLiteral("Délka: 24"));
        QVERIFY(Docs.DocStates[2].Modified);
        QVERIFY(!Docs.DocStates[1].Modified);
    }

    void autosaveOnSwitchWritesTheDocumentLeft()
    {
        // With the autosave setting checked, switching writes the document left to its own file
        // and clears its mark; Z lands at caret 0, so b starts "Z<P>beta".
        SettingsDialog()->Useautosaveall->setChecked(true);
        OpenDocument(a);
        OpenDocument(b);
        Type(QStringLiteral("Z"));
        WorkPanel()->StringGrid1->setCurrentCell(0, 0);
        QVERIFY(ReadBytes(b).startsWith("Z<P>beta"));
        QVERIFY(!Docs.DocStates[2].Modified);
    }

    void saveCopiesBackAndClearsTheMark()
    {
        OpenDocument(b);
        // The caret is put at the end of the editor text; since that text lacks the final "\r\n",
        // the "!" lands before it in the saved file.
        WorkspaceWindow()->HTMLEditor1->SetSelStart(WorkspaceWindow()->HTMLEditor1->TextLength());
        Type(QStringLiteral("!"));
        SaveCommand();
        QCOMPARE(ReadBytes(b), QByteArray("<P>beta</P>\r\n<P>dva</P>!\r\n"));
        QVERIFY(!Docs.Active().Modified);
        QCOMPARE(WorkspaceWindow()->PanelText(1), QString());
    }

    void failedSaveLeavesTheDocumentAndReports()
    {
        OpenDocument(a);
        Type(QStringLiteral("new "));
        // The document's place is taken by a folder: it cannot be replaced.
        QVERIFY(QFile::remove(a));
        QVERIFY(QDir().mkpath(a));
        // The failed save reports once; the folder stays, the document stays marked, and its
        // working copy keeps the typed text.
        SaveCommand();
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].startsWith(QStringLiteral("info: Soubor ") + a + QStringLiteral(" se nepodařilo uložit.")));
        QVERIFY(QFileInfo(a).isDir());
        QVERIFY(Docs.Active().Modified);
        QCOMPARE(WorkspaceWindow()->PanelText(1), QStringLiteral("Změněn"));
        QCOMPARE(ReadBytes(WorkingCopyName(a)), QByteArray("new <P>alfa</P>\r\n"));
    }

    void faultsWhileSavingKeepTheDocumentAndTheText_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("onTheDocument"); // or on the working copy
        // Each row gives the DurableFile stage to fail, the errno to return, and whether the fault
        // hits the document or its working copy.
        QTest::newRow("full disk, document") << int(DurableFile::TStage::Write) << ENOSPC << true;
        QTest::newRow("read-only folder, document") << int(DurableFile::TStage::Create) << EROFS << true;
        QTest::newRow("rename refused, document") << int(DurableFile::TStage::Rename) << EACCES << true;
        QTest::newRow("full disk, working copy") << int(DurableFile::TStage::Write) << ENOSPC << false;
    }
    void faultsWhileSavingKeepTheDocumentAndTheText()
    {
        QFETCH(int, stage);
        QFETCH(int, error);
        QFETCH(bool, onTheDocument);
        OpenDocument(a);
        Type(QStringLiteral("new "));
        const QString target = onTheDocument ? a : WorkingCopyName(a);
        // The hook returns the chosen errno only for that stage on that path and 0 otherwise; it
        // is cleared right after the save, so the retry below runs without any fault.
        DurableFile::FaultHook = [=](DurableFile::TStage s, const QString &path) {
            return (int(s) == stage && path == target) ? error : 0;
        };
        SaveCommand();
        DurableFile::FaultHook = nullptr;
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY2(fx->dialogs->asked[0].contains(QStringLiteral("se nepodařilo")), qPrintable(fx->dialogs->asked[0]));
        // Whichever file fails, a keeps its old bytes, and the editor keeps the typed text and the
        // mark.
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("new <P>alfa</P>"));
        QVERIFY(Docs.Active().Modified);
        // Once the fault is gone the same command saves.
        fx->dialogs->asked.clear();
        SaveCommand();
        QCOMPARE(fx->dialogs->asked, QStringList());
        QCOMPARE(ReadBytes(a), QByteArray("new <P>alfa</P>\r\n"));
    }

    void aDocumentDeletedWhileOpenIsWrittenAgain()
    {
        OpenDocument(a);
        Type(QStringLiteral("x"));
        // The document is deleted from disk while open; Save writes it again with the typed text
        // and asks nothing.
        QVERIFY(QFile::remove(a));
        SaveCommand();
        QCOMPARE(fx->dialogs->asked, QStringList());
        QCOMPARE(ReadBytes(a), QByteArray("x<P>alfa</P>\r\n"));
    }

    void aVanishedFolderIsReportedAndTheTextStays()
    {
        const QString sub = fx->docDir() + QStringLiteral("/sub");
        QVERIFY(QDir().mkpath(sub));
        const QString doc = fx->writeDoc(QStringLiteral("sub/d.htm"), "<P>d</P>\r\n");
        OpenDocument(doc);
        Type(QStringLiteral("y"));
        // With the whole folder gone the save fails with a report, and the editor text and mark
        // stay as they were.
        QVERIFY(QDir(sub).removeRecursively());
        SaveCommand();
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY2(fx->dialogs->asked[0].contains(QStringLiteral("se nepodařilo")), qPrintable(fx->dialogs->asked[0]));
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("y<P>d</P>"));
        QVERIFY(Docs.Active().Modified);
    }

    void theWorkingCopyFollowsTypingAtPauses()
    {
        OpenDocument(a);
        const QString wc = WorkingCopyName(a);
        Type(QStringLiteral("ab"));
        // Three ticks after typing leave the working copy unchanged; nine ticks in all write it,
        // while the document file itself is not touched.
        for (int tick = 0; tick < 3; ++tick)
            WorkspaceWindow()->Timer2Timer();
        QCOMPARE(ReadBytes(wc), QByteArray("<P>alfa</P>\r\n")); // not per keystroke
        for (int tick = 0; tick < 6; ++tick)
            WorkspaceWindow()->Timer2Timer();
        QCOMPARE(ReadBytes(wc), QByteArray("ab<P>alfa</P>\r\n")); // the pause
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));

        // Typing on without a pause still reaches the file within 450 ms.
        for (int i = 0; i < 9; ++i) {
            // A keystroke before every tick means typing never pauses; each x goes after "ab", so
            // the written text is "ab", some x's, then "<P>alfa</P>\r\n".
            Type(QStringLiteral("x"));
            WorkspaceWindow()->Timer2Timer();
        }
        // (The window's own timer ticks too, so the write may come earlier.)
        const QByteArray written = ReadBytes(wc);
        // The count of x's written depends on when the write fires, so only the prefix "abx" and
        // the ending are fixed.
        QVERIFY2(written.startsWith("abx") && written.endsWith("x<P>alfa</P>\r\n"), written.constData());
    }

    void closingTheMiddleDocument()
    {
        OpenDocument(a);
        OpenDocument(b);
        // Caret 3 in b puts Q after "<P>"; the bookmark is set on document 2, which is b.
        WorkspaceWindow()->HTMLEditor1->SetSelStart(3);
        Type(QStringLiteral("Q"));
        DocumentSession().SetBookmark(2, 4, 7);
        OpenDocument(c);
        Type(QStringLiteral("C"));
        // Row 1 is b, the middle document, which is the one closed.
        WorkPanel()->StringGrid1->setCurrentCell(1, 0);
        fx->dialogs->answers = {TAnswer::No};
        CloseDocument();
        QCOMPARE(fx->dialogs->asked,
                 QStringList{QStringLiteral("confirm: Soubor ") + b + QStringLiteral(" se zmenil.Uložit?")});
        // Answering No deletes b's working copy and leaves its file unchanged.
        QVERIFY(!QFile::exists(WorkingCopyName(b)));
        QCOMPARE(ReadBytes(b), QByteArray("<P>beta</P>\r\n<P>dva</P>\r\n"));
        QCOMPARE(Docs.OpenDocCount, 2);
        // After the middle document is closed a is active, and c moves into slot 2: it keeps its
        // mark, and its Bookmarks[4] is -1, so b's bookmark did not pass to it.
        QCOMPARE(Docs.ActiveDoc, 1);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("<P>alfa</P>"));
        QCOMPARE(WorkPanel()->StringGrid1->rowCount(), 2);
        QCOMPARE(GridText(0), QStringLiteral("a.htm"));
        QCOMPARE(GridText(1), QStringLiteral("c.htm"));
        QVERIFY(Docs.DocStates[2].Modified);
        QCOMPARE(Docs.DocStates[2].Bookmarks[4], -1);
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní Plocha - a.htm"));
        QCOMPARE(WorkspaceWindow()->PanelText(1), QString());
        // c keeps its own state when it is entered again.
        WorkPanel()->StringGrid1->setCurrentCell(1, 0);
        // Entering c again shows its own typed C and its modified panel.
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), QStringLiteral("C<P>gama</P>"));
        QCOMPARE(WorkspaceWindow()->PanelText(1), QStringLiteral("Změněn"));
    }

    void closeCancelKeepsTheDocument()
    {
        OpenDocument(a);
        Type(QStringLiteral("x"));
        // Cancel keeps the document open, and its working copy stays on disk.
        fx->dialogs->answers = {TAnswer::Cancel};
        CloseDocument();
        QCOMPARE(Docs.OpenDocCount, 1);
        QVERIFY(QFile::exists(WorkingCopyName(a)));
    }

    void closingTheLastDocument()
    {
        OpenDocument(a);
        // An unmodified document closes without a prompt, so no answers are given.
        fx->dialogs->answers = {};
        CloseDocument();
        QVERIFY(fx->dialogs->asked.isEmpty());
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovni Plocha"));
        QCOMPARE(GridText(0), QStringLiteral("Žádný Otevřený Soubor"));
        QCOMPARE(WorkPanel()->StringGrid1->rowCount(), 1);
        QVERIFY(!WorkspaceWindow()->PageControl1->isEnabled());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), InactiveWorkspaceText());
        QVERIFY(!QFile::exists(WorkingCopyName(a)));
    }

    void closeAllWithCancelAtTheSecondPrompt()
    {
        OpenDocument(a);
        Type(QStringLiteral("1"));
        OpenDocument(b);
        OpenDocument(c);
        Type(QStringLiteral("3"));
        // Yes saves a; b is unmodified and is not asked; Cancel at c stops the whole close, so no
        // document is closed and every working copy remains.
        fx->dialogs->answers = {TAnswer::Yes, TAnswer::Cancel};
        CloseAllDocuments();
        QCOMPARE(fx->dialogs->asked,
                 (QStringList{QStringLiteral("confirm: Soubor ") + a + QStringLiteral(" se zmenil.Uložit?"),
                              QStringLiteral("confirm: Soubor ") + c + QStringLiteral(" se zmenil.Uložit?")}));
        // The first answer saved; nothing was closed.
        QCOMPARE(ReadBytes(a), QByteArray("1<P>alfa</P>\r\n"));
        QCOMPARE(Docs.OpenDocCount, 3);
        for (const QString &p : {a, b, c})
            QVERIFY(QFile::exists(WorkingCopyName(p)));

        fx->dialogs->asked.clear();
        // a is already saved, so only c is asked; No closes everything, removes every working
        // copy, and leaves c's file unchanged.
        fx->dialogs->answers = {TAnswer::No};
        CloseAllDocuments();
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QCOMPARE(Docs.OpenDocCount, 0);
        for (const QString &p : {a, b, c})
            QVERIFY(!QFile::exists(WorkingCopyName(p)));
        QCOMPARE(ReadBytes(c), QByteArray("<P>gama</P>\r\n"));
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní Plocha"));
        QCOMPARE(MainStripWindow()->windowTitle(), QStringLiteral("Vellomy"));
        QCOMPARE(GridText(0), QStringLiteral("Žádný Otevřený Soubor"));
        QVERIFY(!WorkspaceWindow()->HTMLEditor1->Modified());
    }

    void exitWithTwoModifiedDocuments()
    {
        OpenDocument(a);
        Type(QStringLiteral("A"));
        OpenDocument(b);
        Type(QStringLiteral("B"));
        // Yes saves a and Cancel at b makes ExitCleanup return false, and config.ini is not
        // written; the second call, answered No for b, returns true, removes both working copies
        // and writes config.ini.
        fx->dialogs->answers = {TAnswer::Yes, TAnswer::Cancel};
        QVERIFY(!ExitCleanup(false));
        QCOMPARE(fx->dialogs->asked,
                 (QStringList{QStringLiteral("confirm: Soubor ") + a + QStringLiteral(" se změnil.Uložit?"),
                              QStringLiteral("confirm: Soubor ") + b + QStringLiteral(" se změnil.Uložit?")}));
        QCOMPARE(ReadBytes(a), QByteArray("A<P>alfa</P>\r\n"));
        QVERIFY(QFile::exists(WorkingCopyName(b)));
        QVERIFY(!QFile::exists(fx->programDir() + QStringLiteral("/config.ini")));

        fx->dialogs->answers = {TAnswer::No};
        QVERIFY(ExitCleanup(false));
        QVERIFY(!QFile::exists(WorkingCopyName(a)));
        QVERIFY(!QFile::exists(WorkingCopyName(b)));
        QVERIFY(ReadBytes(b).startsWith("<P>beta"));
        QVERIFY(QFile::exists(fx->programDir() + QStringLiteral("/config.ini")));
    }

    void closeBoxRefusedOnCancel()
    {
        OpenDocument(a);
        Type(QStringLiteral("A"));
        fx->dialogs->answers = {TAnswer::Cancel};
        // The main window's close() returns false when the save prompt is cancelled, and the
        // working copy stays.
        QVERIFY(!MainStripWindow()->close());
        QCOMPARE(fx->dialogs->asked,
                 QStringList{QStringLiteral("confirm: Soubor ") + a + QStringLiteral(" se změnil.Uložit?")});
        QVERIFY(QFile::exists(WorkingCopyName(a)));
    }

    void saveAsAddsTheFilterExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("saved");
        // Filter index 1 adds .htm, 2 adds .php, and 3 (all files) adds .htm; a typed extension is
        // kept whatever the filter.
        QTest::newRow("html entry") << QStringLiteral("nova") << 1 << QStringLiteral("nova.htm");
        QTest::newRow("script entry") << QStringLiteral("index") << 2 << QStringLiteral("index.php");
        QTest::newRow("all files entry") << QStringLiteral("index") << 3 << QStringLiteral("index.htm");
        QTest::newRow("own extension") << QStringLiteral("x.css") << 2 << QStringLiteral("x.css");
    }
    void saveAsAddsTheFilterExtension()
    {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, saved);
        OpenDocument(a);
        Type(QStringLiteral("S"));
        // Each save answer is the path typed and the filter index chosen.
        fx->dialogs->saveAnswers = {{fx->docDir() + u'/' + typed, filterIndex}};
        SaveAsCommand();
        const QString target = fx->docDir() + u'/' + saved;
        // The target receives the text and the working copy moves to it; a is unchanged, and the
        // active path, grid row and title all take the new name, with the mark cleared.
        QCOMPARE(ReadBytes(target), QByteArray("S<P>alfa</P>\r\n"));
        QVERIFY(QFile::exists(WorkingCopyName(target)));
        QVERIFY(!QFile::exists(WorkingCopyName(a)));
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));
        QCOMPARE(DocumentPath(Docs.ActiveFile()), target);
        QCOMPARE(GridText(0), saved);
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní plocha - ") + saved);
        QVERIFY(!Docs.Active().Modified);
        QCOMPARE(fx->dialogs->requests.last().title, QStringLiteral("Uložit Jako"));
    }

    void saveAsOverwriteQuestion()
    {
        OpenDocument(a);
        // b exists, so the overwrite question comes first: No leaves b and the document at a,
        // while Yes writes a's text into b and moves the document there.
        fx->dialogs->saveAnswers = {{b, 1}};
        fx->dialogs->answers = {TAnswer::No};
        SaveAsCommand();
        QCOMPARE(fx->dialogs->asked.last(), QStringLiteral("confirm: Soubor již existuje.Přepsat?"));
        QVERIFY(ReadBytes(b).startsWith("<P>beta"));
        QCOMPARE(DocumentPath(Docs.ActiveFile()), a);

        fx->dialogs->saveAnswers = {{b, 1}};
        fx->dialogs->answers = {TAnswer::Yes};
        SaveAsCommand();
        QCOMPARE(ReadBytes(b), QByteArray("<P>alfa</P>\r\n"));
        QCOMPARE(DocumentPath(Docs.ActiveFile()), b);
    }

    void saveAsOntoItsOwnPathKeepsTheWorkingCopy()
    {
        OpenDocument(a);
        Type(QStringLiteral("O"));
        // Saving onto its own path keeps the working copy, equal to the file, and a later Save
        // still works.
        fx->dialogs->saveAnswers = {{a, 1}};
        fx->dialogs->answers = {TAnswer::Yes};
        SaveAsCommand();
        QCOMPARE(ReadBytes(a), QByteArray("O<P>alfa</P>\r\n"));
        QCOMPARE(ReadBytes(WorkingCopyName(a)), QByteArray("O<P>alfa</P>\r\n"));
        Type(QStringLiteral("P"));
        SaveCommand();
        QCOMPARE(ReadBytes(a), QByteArray("OP<P>alfa</P>\r\n"));
    }

    void saveAsOntoAnotherOpenDocumentIsRefused()
    {
        OpenDocument(a);
        OpenDocument(b);
        // a is open as another document, so the second prompt refuses the save; a is unchanged and
        // both documents stay open.
        fx->dialogs->saveAnswers = {{a, 1}};
        SaveAsCommand();
        QCOMPARE(fx->dialogs->asked.size(), 2);
        QVERIFY(fx->dialogs->asked[1].contains(QStringLiteral("je právě otevřen")));
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));
        QCOMPARE(Docs.OpenDocCount, 2);
    }

    void saveAllWritesEveryDocument()
    {
        OpenDocument(a);
        Type(QStringLiteral("1"));
        OpenDocument(b);
        Type(QStringLiteral("2"));
        SaveAllCommand();
        QVERIFY(ReadBytes(a).startsWith("1<P>"));
        QVERIFY(ReadBytes(b).startsWith("2<P>"));
        QVERIFY(!Docs.DocStates[1].Modified);
        QVERIFY(!Docs.DocStates[2].Modified);
        QCOMPARE(WorkspaceWindow()->PanelText(1), QString());
    }

    void commandsWithoutDocumentsDoNothing()
    {
        // With no documents, every command returns without any prompt.
        SaveCommand();
        SaveAsCommand();
        CloseDocument();
        CloseAllDocuments();
        SaveAllCommand();
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void openDialogOpensEveryChosenFile()
    {
        // Three chosen paths with the middle one missing: two documents open, and the missing one
        // is reported.
        fx->dialogs->openAnswers = {{a, fx->docDir() + QStringLiteral("/gone.htm"), c}};
        OpenCommand();
        QCOMPARE(fx->dialogs->requests[0].title, QStringLiteral("Otevřít Soubor"));
        QVERIFY(fx->dialogs->requests[0].multiSelect);
        QCOMPARE(fx->dialogs->requests[0].filter, FileFilter);
        QCOMPARE(fx->dialogs->asked.last(), QStringLiteral("info: Tento již soubor neexistuje"));
        QCOMPARE(Docs.OpenDocCount, 2);
    }

    void leftoverWorkingCopyIsOfferedForRestore_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opened");
        QTest::newRow("restore") << int(TAnswer::Yes) << QStringLiteral("<P>unsaved</P>") << true;
        QTest::newRow("discard") << int(TAnswer::No) << QStringLiteral("<P>alfa</P>") << true;
        QTest::newRow("cancel") << int(TAnswer::Cancel) << QString() << false;
    }
    void leftoverWorkingCopyIsOfferedForRestore()
    {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(bool, opened);
        const QString wc = WorkingCopyName(a);
        // "~$a.htm~" beside a is a's working copy name, so this leftover, differing from the file,
        // makes the open ask.
        fx->writeDoc(QStringLiteral("~$a.htm~"), "<P>unsaved</P>\r\n");
        fx->dialogs->answers = {TAnswer(answer)};
        OpenDocument(a);
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].contains(QStringLiteral("Obnovit neuložený text")));
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));
        QCOMPARE(Docs.OpenDocCount, opened ? 1 : 0);
        // On Cancel nothing opens, and the leftover stays as it was.
        if (!opened) {
            QCOMPARE(ReadBytes(wc), QByteArray("<P>unsaved</P>\r\n"));
            return;
        }
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), shown);
        // A restored text opens marked modified; the file's text opens unmarked.
        QCOMPARE(Docs.Active().Modified, answer == int(TAnswer::Yes));
    }

    // A big page's copy left with a journal: the journal's typing is in the
    // text offered; a torn journal gives what it holds sound.
    void leftoverJournalIsAppliedBeforeTheOffer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("chop");
        QTest::addColumn<QString>("shown");
        QTest::newRow("restore") << int(TAnswer::Yes) << 0 << QStringLiteral("<P>unsaved text</P>");
        QTest::newRow("restore, last record torn") << int(TAnswer::Yes) << 2 << QStringLiteral("<P>unsaved</P>");
        QTest::newRow("discard") << int(TAnswer::No) << 0 << QStringLiteral("<P>alfa</P>");
    }
    void leftoverJournalIsAppliedBeforeTheOffer()
    {
        QFETCH(int, answer);
        QFETCH(int, chop);
        QFETCH(QString, shown);
        namespace J = WorkingCopyJournal;
        // The header describes base by its size and Hash64. The record adds " text" at 10, and
        // "<P>unsaved" is ten characters long, so applying it gives "<P>unsaved text</P>".
        // Chopping 2 bytes tears that record, so only base remains.
        const QByteArray base = "<P>unsaved</P>\r\n";
        const QString wc = fx->writeDoc(QStringLiteral("~$a.htm~"), base);
        const J::THeader header{base.size(), J::Hash64(base), 14, Codec::TTextFormat{}};
        QByteArray journal = J::HeaderBytes(header) + J::RecordBytes(header, 0, {10, 0, QStringLiteral(" text")});
        journal.chop(chop);
        // "~$a.htm~journal~" is the journal beside that working copy.
        fx->writeDoc(QStringLiteral("~$a.htm~journal~"), journal);
        fx->dialogs->answers = {TAnswer(answer)};
        OpenDocument(a);
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].contains(QStringLiteral("Obnovit neuložený text")));
        // After the offer the journal is gone, and the working copy holds the text shown plus
        // "\r\n"; after a discard, that is the file's own bytes.
        QVERIFY(!QFileInfo::exists(J::JournalName(wc)));
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), shown);
        QCOMPARE(ReadBytes(wc), shown.toLatin1() + "\r\n");
        QCOMPARE(ReadBytes(a), QByteArray("<P>alfa</P>\r\n"));
    }

    void identicalLeftoverIsTakenSilently()
    {
        // A leftover equal to the file is taken without a prompt.
        fx->writeDoc(QStringLiteral("~$a.htm~"), "<P>alfa</P>\r\n");
        OpenDocument(a);
        QVERIFY(fx->dialogs->asked.isEmpty());
        QCOMPARE(Docs.OpenDocCount, 1);
    }

    void unusableDocumentsAreRefused()
    {
        // Binary bytes are refused as not a text file.
        const QString bin = fx->writeDoc(QStringLiteral("pic.gif"), QByteArray("GIF89a\0\0\0", 9));
        OpenDocument(bin);
        QVERIFY(fx->dialogs->asked.last().contains(QStringLiteral("není textový soubor")));
        // A folder stands where the working copy would go.
        QVERIFY(QDir().mkpath(WorkingCopyName(c)));
        // A folder at c's working copy name makes the open fail with a working copy message;
        // nothing opens and the inactive state stays.
        OpenDocument(c);
        QVERIFY(fx->dialogs->asked.last().contains(QStringLiteral("pracovní kopii")));
        QCOMPARE(Docs.OpenDocCount, 0);
        QCOMPARE(GridText(0), QStringLiteral("Žádný Otevřený Soubor"));
        QVERIFY(!WorkspaceWindow()->PageControl1->isEnabled());
    }

    void documentNamedWithWorkingCopyMarks()
    {
        // A name that itself contains "~$" still gets "~$" + name + "~" as its working copy; the
        // grid and title show the name unchanged, and Save writes to the document.
        const QString odd = fx->writeDoc(QStringLiteral("x~$y.htm"), "odd\r\n");
        OpenDocument(odd);
        QVERIFY(QFile::exists(fx->docDir() + QStringLiteral("/~$x~$y.htm~")));
        QCOMPARE(GridText(0), QStringLiteral("x~$y.htm"));
        QCOMPARE(WorkspaceWindow()->windowTitle(), QStringLiteral("Pracovní plocha - x~$y.htm"));
        Type(QStringLiteral("!"));
        SaveCommand();
        QCOMPARE(ReadBytes(odd), QByteArray("!odd\r\n"));
    }

    void encodingsSurviveEditing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("windows-1250") << QByteArray("\x8Elu\x9Dou\xE8k\xFD\xA0k\xF9\xF2\r\n")
                                      << QByteArray("#\x8Elu\x9Dou\xE8k\xFD\xA0k\xF9\xF2\r\n");
        QTest::newRow("utf-8") << QByteArray("\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD\r\n")
                               << QByteArray("#\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD\r\n");
    }
    void encodingsSurviveEditing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        // The row's file is opened, then a, then row 0 brings the row's file back; "#" goes at the
        // start, and the saved bytes must be exactly the original bytes with "#" in front.
        const QString p = fx->writeDoc(QStringLiteral("cz.htm"), bytes);
        OpenDocument(p);
        OpenDocument(a);
        WorkPanel()->StringGrid1->setCurrentCell(0, 0);
        Type(QStringLiteral("#"));
        SaveCommand();
        QCOMPARE(ReadBytes(p), saved);
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
