// Projects, notes and the recent-files menu through the real windows.
#include "app/application.h"
#include "app/f_main.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "documents/history.h"
#include "documents_ui/project.h"
#include "documents_ui/project_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/load_config.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Key clicks go through the editor's own key handling, as a user's typing would, rather than
// setting the text directly.
void Type(const QString &text)
{
    QTest::keyClicks(Form2->HTMLEditor1, text);
}

// Collects the visible recent-files entries in menu order, with "-" for a separator, so tests can
// compare the whole menu at once.
QStringList MenuCaptions()
{
    QStringList l;
    for (QAction *a : Form1->ZnovuOpenItems) {
        if (!a->isVisible())
            continue;
        // A separator carries no text: the menu would draw it beside the line.
        if (a->isSeparator() && !a->text().isEmpty())
            l << QStringLiteral("separator with text: ") + a->text();
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return l;
}

// Docs.OpenFiles is read from index 1 up to OpenDocCount, giving the file names of the open
// documents in tab order.
QStringList OpenNames()
{
    QStringList l;
    for (int i = 1; i <= Docs.OpenDocCount; ++i)
        l << ExtractFileName(DocumentPath(Docs.OpenFiles[i]));
    return l;
}

} // namespace

class TestProjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // Paths of three small documents and of the project, recreated by init for every test.
    QString a, b, c, site;

    // Writes a project listing two documents, one in a subfolder, followed by a notes line, and
    // creates both documents relative to the project's folder.
    QString makeProject()
    {
        const QString p = fx->docDir() + QStringLiteral("/site.vpq");
        fx->writeDoc(QStringLiteral("site.vpq"), "2\r\nsub/p1.htm\r\np2.htm\r\nNotes line\r\n");
        QDir(fx->docDir()).mkpath(QStringLiteral("sub"));
        fx->writeDoc(QStringLiteral("sub/p1.htm"), "<P>p1</P>\r\n");
        fx->writeDoc(QStringLiteral("p2.htm"), "<P>p2</P>\r\n");
        return p;
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        a = fx->writeDoc(QStringLiteral("a.htm"), "<P>a</P>\r\n");
        b = fx->writeDoc(QStringLiteral("b.htm"), "<P>b</P>\r\n");
        c = fx->writeDoc(QStringLiteral("c.htm"), "<P>c</P>\r\n");
        site = makeProject();
    }
    void cleanup() { fx.reset(); }

    // With no documents open, saving only shows an information message; once documents exist, the
    // first save asks for a name and appends ".vpq" to it, and later saves reuse that name.
    void saveProjectAsksForANewFileOnce()
    {
        SaveProjectCommand();
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("info: Nejsou otevřeny žádné soubory!")});
        OpenDocument(a);
        OpenDocument(c);
        Form3->Memo1->setPlainText(QStringLiteral("TODO"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy")); // notes without a project change nothing
        const QString target = fx->docDir() + QStringLiteral("/novy");
        fx->dialogs->saveAnswers = {{target, 1}};
        SaveProjectCommand();
        QCOMPARE(fx->dialogs->requests.last().title, QStringLiteral("Uložit Projekt"));
        // The saved project lists the document count, the names relative to the project's folder,
        // then the notes.
        QCOMPARE(ReadBytes(target + QStringLiteral(".vpq")), QByteArray("2\r\na.htm\r\nc.htm\r\nTODO\r\n"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - novy.vpq"));
        QVERIFY(CurrentProject.IsOpen);

        // Notes now mark the project; saving again rewrites without the dialog.
        Form3->Memo1->appendPlainText(QStringLiteral("more"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - novy.vpq (Změněn)"));
        const int dialogs = fx->dialogs->requests.size();
        SaveProjectCommand();
        // No new dialog request means the second save wrote straight to the known file.
        QCOMPARE(fx->dialogs->requests.size(), dialogs);
        QCOMPARE(ReadBytes(target + QStringLiteral(".vpq")), QByteArray("2\r\na.htm\r\nc.htm\r\nTODO\r\nmore\r\n"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - novy.vpq"));
    }

    // While a project is open, opening a document adds it to the project and marks it modified;
    // saving all writes the count 3 with a.htm appended before the notes.
    void captionsFollowTheProject()
    {
        QVERIFY(OpenProject(site));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - site.vpq"));
        OpenDocument(a);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - site.vpq (Změněn)"));
        SaveAllCommand();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - site.vpq"));
        QCOMPARE(ReadBytes(site), QByteArray("3\r\nsub/p1.htm\r\np2.htm\r\na.htm\r\nNotes line\r\n"));
        // Selects the third project row, a.htm, before closing a document.
        Form3->StringGrid1->setCurrentCell(2, 0);
        CloseDocument();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - site.vpq(Změněn)"));
        // Answering No to the project save prompt still closes the project, resets the caption and
        // clears the notes.
        fx->dialogs->answers = {TAnswer::No};
        CloseAllDocuments();
        QCOMPARE(fx->dialogs->asked.last(), QStringLiteral("confirm: Projekt ") + site + QStringLiteral(" se zmenil.Uložit?"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy"));
        QVERIFY(!CurrentProject.IsOpen);
        QVERIFY(Form3->Memo1->toPlainText().isEmpty());
    }

    // Opening a project first offers to save only the documents that were typed into, a then c;
    // Yes saves a with "1" at its start, No drops c's edits, and every old working copy is
    // removed.
    void openingReplacesTheDocuments()
    {
        OpenDocument(a);
        Type(QStringLiteral("1"));
        OpenDocument(b);
        OpenDocument(c);
        Type(QStringLiteral("3"));
        fx->dialogs->answers = {TAnswer::Yes, TAnswer::No};
        QVERIFY(OpenProject(site));
        QCOMPARE(fx->dialogs->asked,
                 (QStringList{QStringLiteral("confirm: Soubor ") + a + QStringLiteral(" se zmenil.Uložit?"),
                              QStringLiteral("confirm: Soubor ") + c + QStringLiteral(" se zmenil.Uložit?")}));
        QCOMPARE(ReadBytes(a), QByteArray("1<P>a</P>\r\n"));
        QCOMPARE(ReadBytes(c), QByteArray("<P>c</P>\r\n"));
        for (const QString &p : {a, b, c})
            QVERIFY(!QFile::exists(WorkingCopyName(p)));
        QCOMPARE(OpenNames(), (QStringList{QStringLiteral("p1.htm"), QStringLiteral("p2.htm")}));
        // Project documents get working copies named "~$name~" beside the document itself, here
        // inside sub.
        QVERIFY(QFile::exists(fx->docDir() + QStringLiteral("/sub/~$p1.htm~")));
        // The first project document becomes the active one and fills the editor and the caption.
        QCOMPARE(Docs.ActiveDoc, 1);
        QCOMPARE(Form2->HTMLEditor1->Text(), QStringLiteral("<P>p1</P>"));
        QCOMPARE(Form3->StringGrid1->rowCount(), 2);
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Pracovní plocha - p1.htm"));
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("Notes line"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Vellomy - site.vpq"));
        QVERIFY(!CurrentProject.Modified);
    }

    void cancelAtEitherPromptChangesNothing_data()
    {
        QTest::addColumn<QList<TAnswer>>("answers");
        QTest::addColumn<int>("prompts");
        QTest::newRow("cancel at the first") << QList<TAnswer>{TAnswer::Cancel} << 1;
        QTest::newRow("cancel at the second") << QList<TAnswer>{TAnswer::No, TAnswer::Cancel} << 2;
    }
    // Cancel at either save prompt aborts the open: the function returns false, both documents and
    // their working copies remain, and no project is open.
    void cancelAtEitherPromptChangesNothing()
    {
        QFETCH(QList<TAnswer>, answers);
        QFETCH(int, prompts);
        OpenDocument(a);
        Type(QStringLiteral("1"));
        OpenDocument(b);
        Type(QStringLiteral("2"));
        fx->dialogs->answers = answers;
        QVERIFY(!OpenProject(site));
        QCOMPARE(fx->dialogs->asked.size(), prompts);
        QCOMPARE(OpenNames(), (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.htm")}));
        QVERIFY(QFile::exists(WorkingCopyName(a)));
        QVERIFY(QFile::exists(WorkingCopyName(b)));
        QVERIFY(!CurrentProject.IsOpen);
    }

    // Changed notes make the current project modified, so opening another project first offers to
    // save it; Yes appends the new note line to the old project file.
    void modifiedProjectIsOfferedBeforeAnother()
    {
        QVERIFY(OpenProject(site));
        Form3->Memo1->appendPlainText(QStringLiteral("new"));
        fx->dialogs->answers = {TAnswer::Yes};
        const QString other = fx->docDir() + QStringLiteral("/other.vpq");
        fx->writeDoc(QStringLiteral("other.vpq"), "1\r\na.htm\r\n");
        QVERIFY(OpenProject(other));
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("confirm: Projekt ") + site + QStringLiteral(" se zmenil.Uložit?")});
        QVERIFY(ReadBytes(site).endsWith("Notes line\r\nnew\r\n"));
        QCOMPARE(OpenNames(), QStringList{QStringLiteral("a.htm")});
        QVERIFY(Form3->Memo1->toPlainText().isEmpty());
    }

    void badProjectLeavesEverythingOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no number") << QByteArray("a.htm\r\n");
        QTest::newRow("no documents") << QByteArray("0\r\n");
        QTest::newRow("missing document") << QByteArray("2\r\na.htm\r\ngone.htm\r\n");
    }
    // Each bad project gives one information message naming the file, while the open document
    // keeps its unsaved text and stays modified.
    void badProjectLeavesEverythingOpen()
    {
        QFETCH(QByteArray, bytes);
        OpenDocument(b);
        Type(QStringLiteral("keep"));
        const QString bad = fx->writeDoc(QStringLiteral("bad.vpq"), bytes);
        QVERIFY(!OpenProject(bad));
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].startsWith(QStringLiteral("info: ")));
        QVERIFY(fx->dialogs->asked[0].contains(bad));
        QCOMPARE(OpenNames(), QStringList{QStringLiteral("b.htm")});
        QCOMPARE(Form2->HTMLEditor1->Text(), QStringLiteral("keep<P>b</P>"));
        QVERIFY(Docs.Active().Modified);
    }

    void notesDateAndCtrlTab()
    {
        // The date button inserts today's date in the locale's short format at the cursor; Tab
        // types a tab into the notes, while Ctrl+Tab switches to the project page and leaves the
        // text alone.
        Form3->PageControl1->setCurrentWidget(Form3->Poznamky);
        Form3->Memo1->setPlainText(QStringLiteral("Dne: "));
        QTextCursor cur = Form3->Memo1->textCursor();
        cur.movePosition(QTextCursor::End);
        Form3->Memo1->setTextCursor(cur);
        Form3->Button2->click();
        QCOMPARE(Form3->Memo1->toPlainText(),
                 QStringLiteral("Dne: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QTest::keyClick(Form3->Memo1, Qt::Key_Tab);
        QVERIFY(Form3->Memo1->toPlainText().endsWith(u'\t'));
        const QString before = Form3->Memo1->toPlainText();
        QTest::keyClick(Form3->Memo1, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Form3->Memo1->toPlainText(), before);
        QCOMPARE(Form3->PageControl1->currentWidget(), Form3->Projekt);
    }

    // The menu shows projects above the separator and files below it, newest first, and Save As
    // adds the new name at the top of the files.
    void historyMenuFollowsOpensAndSaves()
    {
        QCOMPARE(MenuCaptions(), QStringList{QStringLiteral("-")});
        OpenDocument(a);
        OpenDocument(b);
        QCOMPARE(MenuCaptions(), (QStringList{QStringLiteral("-"), b, a}));
        const QString renamed = fx->docDir() + QStringLiteral("/renamed.htm");
        fx->dialogs->saveAnswers = {{renamed, 1}};
        SaveAsCommand();
        QCOMPARE(MenuCaptions(), (QStringList{QStringLiteral("-"), renamed, b, a}));
        QVERIFY(OpenProject(site));
        QCOMPARE(MenuCaptions(), (QStringList{site, QStringLiteral("-"), renamed, b, a}));
        // The project's own documents are not listed one by one.
        QVERIFY(!MenuCaptions().contains(fx->docDir() + QStringLiteral("/p2.htm")));

        // Choosing an entry opens it; an upper-case ".VPQ" opens as a document.
        const QString upper = fx->writeDoc(QStringLiteral("X.VPQ"), "1\r\na.htm\r\n");
        OpenDocument(upper);
        QCOMPARE(History.Items[5], upper);
        // Index 0 is the project and index 1 the separator, so index 2 is the newest file.
        Form1->ZnovuOpenItems[2]->trigger(); // the newest file: X.VPQ again
        QCOMPARE(ExtractFileName(DocumentPath(Docs.ActiveFile())), QStringLiteral("X.VPQ"));
        fx->dialogs->answers = {TAnswer::No}; // the project changed by the last open
        Form1->ZnovuOpenItems[0]->trigger(); // the project
        QCOMPARE(OpenNames(), (QStringList{QStringLiteral("p1.htm"), QStringLiteral("p2.htm")}));
    }

    // Opening eight files keeps only seven: the history file lists f8 down to f2, with 7 on the
    // line before them and 0 on the first line since no project was opened, and f1, the oldest,
    // drops out.
    void historyIsWrittenAtExitAndReadAtStart()
    {
        for (int i = 1; i <= 8; ++i)
            OpenDocument(fx->writeDoc(QStringLiteral("f%1.htm").arg(i), "x\r\n"));
        QVERIFY(ExitCleanup(false));
        const QStringList lines = QString::fromLatin1(ReadBytes(HistoryPath())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines[0], QStringLiteral("0"));
        QCOMPARE(lines[1], QStringLiteral("7"));
        QCOMPARE(lines[2], fx->docDir() + QStringLiteral("/f8.htm"));
        QCOMPARE(lines[8], fx->docDir() + QStringLiteral("/f2.htm"));

        DestroyWindows();
        CreateWindows();
        // After the windows are rebuilt from the saved history, the menu shows the separator plus
        // those seven files, with f8 first.
        QCOMPARE(MenuCaptions().size(), 8);
        QCOMPARE(MenuCaptions()[1], fx->docDir() + QStringLiteral("/f8.htm"));
    }

    // Decides what StartSession opens: with no arguments, the reopen setting and the last open
    // type choose between the project and the newest file; any arguments replace that choice, and
    // a project among them opens the project.
    void reopenRule_data()
    {
        QTest::addColumn<QString>("lastOpenType");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("fileGone");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("opened");
        const QStringList project{QStringLiteral("p1.htm"), QStringLiteral("p2.htm")};
        QTest::newRow("project") << QStringLiteral("projekt") << true << false << QStringList() << project;
        QTest::newRow("no project last time: the newest file") << QString() << true << false << QStringList() << QStringList{QStringLiteral("c.htm")};
        QTest::newRow("unchecked") << QStringLiteral("projekt") << false << false << QStringList() << QStringList();
        QTest::newRow("newest file gone") << QString() << true << true << QStringList() << QStringList();
        QTest::newRow("arguments win") << QStringLiteral("projekt") << true << false << QStringList{QStringLiteral("gone.htm")} << QStringList();
        QTest::newRow("project argument") << QString() << false << false << QStringList{QStringLiteral("a.htm"), QStringLiteral("site.vpq"), QStringLiteral("b.htm")} << project;
    }
    void reopenRule()
    {
        QFETCH(QString, lastOpenType);
        QFETCH(bool, checked);
        QFETCH(bool, fileGone);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, opened);
        // History is written with the project first, then a, then c, so c is the newest file.
        Thistorie h;
        h.AddToHistory(Thistorie::Project, site);
        h.AddToHistory(Thistorie::File, a);
        h.AddToHistory(Thistorie::File, c);
        h.Save(HistoryPath());
        if (fileGone)
            QFile::remove(c);
        fx->writeConfig("[Openconfig]\r\nOtevritpristartuprojekt=" + QByteArray(checked ? "1" : "0")
                        + "\r\n[Soubory]\r\nPosledniotevrtyp=" + lastOpenType.toLatin1() + "\r\n");
        // The windows are rebuilt after the config and history are written, so the new windows
        // read both.
        DestroyWindows();
        CreateWindows();
        QStringList paths;
        for (const QString &arg : arguments)
            paths << fx->docDir() + u'/' + arg;
        StartSession(paths);
        QCOMPARE(OpenNames(), opened);
        // No row may raise a dialog, not even when the argument or the newest file does not exist.
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    // Exiting with a project open records the project as the last open type in config.ini in the
    // program folder.
    void exitWritesWhetherAProjectWasOpen()
    {
        QVERIFY(OpenProject(site));
        QVERIFY(ExitCleanup(false));
        QVERIFY(ReadBytes(fx->programDir() + QStringLiteral("/config.ini")).contains("Posledniotevrtyp=projekt\r\n"));
    }
};

QTEST_MAIN(TestProjects)
#include "tst_projects.moc"
