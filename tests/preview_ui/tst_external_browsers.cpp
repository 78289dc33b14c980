// The external browsers: the list file, the dialog and the preview.
#include "app/application.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "preview/browser_list.h"
#include "preview_ui/externalbrowsers.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestExternalBrowsers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // Replaces the browser list at BrowserList::FilePath() with exactly these bytes, so a test
    // sets the count line and the CRLF layout itself.
    void writeList(const QByteArray &bytes)
    {
        WriteFileBytes(BrowserList::FilePath(), bytes);
    }
    // A "browser" that writes the arguments it was given into a file.
    QString fakeBrowser(const QString &out)
    {
        // The script's name holds a space, so it only runs if the launch passes its whole path as
        // one program.
        const QString script = fx->docDir() + QStringLiteral("/fake browser.sh");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // printf '%s\n' "$@" writes each argument it gets on its own line into out. Tests then
        // compare the file's trimmed text with the one argument they expect.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out.toUtf8() + "'\n");
        f.close();
        // Without ExeOwner the script could not be started, and the preview would report it as in
        // aBrowserThatCannotRunIsReported.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return script;
    }
    // Fills the name and path edits and presses Browseradd. An accepted entry clears the edits
    // (checked after the second call below); a refused one leaves them as typed.
    void add(const QString &name, const QString &path)
    {
        Form7->LabeledEdit1->setText(name);
        Form7->LabeledEdit2->setText(path);
        Form7->Browseradd->click();
    }

private slots:
    // Each test slot gets a new TWindowFixture here and drops it in cleanup, so no test sees the
    // fixture of another.
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    void dialogWritesTheListAsEdited()
    {
        // A count of 0 shows one placeholder row in the grid rather than an empty table.
        writeList("0\r\n");
        Form7->show();
        QCOMPARE(Form7->StringGrid1->item(0, 0)->text(), QStringLiteral("Není určen žádný externí prohližeč"));
        // The surrounding spaces of " Firefox " are kept in the written file; only a name made of
        // spaces alone is refused (see emptyFieldsAreRefused).
        add(QStringLiteral(" Firefox "), QStringLiteral("/usr/bin/firefox"));
        add(QStringLiteral("Můj prohlížeč"), QStringLiteral("/opt/my browser/run"));
        QVERIFY(Form7->LabeledEdit1->text().isEmpty());
        // Only OK writes the file. The expected bytes are the count, then a name line and a path
        // line for each browser in the order added, each ending in CRLF.
        Form7->BrowserOk->click();
        QCOMPARE(ReadBytes(BrowserList::FilePath()),
                 QByteArray("2\r\n Firefox \r\n/usr/bin/firefox\r\nM\xF9j prohl\xED\x9E" "e\xE8\r\n/opt/my browser/run\r\n"));
    }

    void moveAndRemove()
    {
        writeList("3\r\nA\r\n/a\r\nB\r\n/b\r\nC\r\n/c\r\n");
        Form7->show();
        // Row 1 holds B; up swaps it with A and the current row follows it to 0.
        Form7->StringGrid1->setCurrentCell(1, 0);
        Form7->browserup->click();
        QCOMPARE(Form7->Browsers().first().name, QStringLiteral("B"));
        QCOMPARE(Form7->CurrentBrowserRow, 0);
        Form7->browserup->click(); // already at the top
        QCOMPARE(Form7->Browsers().first().name, QStringLiteral("B"));
        // From B, A, C with B at row 0, two downs give A, B, C and then A, C, B, so B ends last.
        // The delete then removes B and leaves two.
        Form7->Browserdown->click();
        Form7->Browserdown->click();
        QCOMPARE(Form7->Browsers().last().name, QStringLiteral("B"));
        Form7->Browserdelete->click();
        QCOMPARE(Form7->Browsers().size(), 2);
        // Cancel drops all moves and deletions, so the file keeps its three entries byte for byte.
        Form7->Browsercancel->click();
        QCOMPARE(ReadBytes(BrowserList::FilePath()), QByteArray("3\r\nA\r\n/a\r\nB\r\n/b\r\nC\r\n/c\r\n"));
    }

    void removingTheOnlyOneWritesZero()
    {
        // Deleting the single entry brings back the placeholder row; OK then writes a count of 0
        // and no entries.
        writeList("1\r\nX\r\n/x\r\n");
        Form7->show();
        Form7->Browserdelete->click();
        QCOMPARE(Form7->StringGrid1->item(0, 0)->text(), QStringLiteral("Není určen žádný externí prohližeč"));
        Form7->Browserdelete->click(); // the placeholder: nothing
        Form7->BrowserOk->click();
        QCOMPARE(ReadBytes(BrowserList::FilePath()), QByteArray("0\r\n"));
    }

    void emptyFieldsAreRefused()
    {
        writeList("0\r\n");
        Form7->show();
        // A name of only spaces counts as empty; the second call has a name but no path. Each
        // refusal adds one info message and keeps the edits, so "N" is still in the name edit
        // afterwards.
        add(QStringLiteral("  "), QStringLiteral("/x"));
        add(QStringLiteral("N"), QString());
        QCOMPARE(fx->dialogs->asked, (QStringList{QStringLiteral("info: Musíte vyplnit pole Název Prohlížeče"),
                                                  QStringLiteral("info: Musíte vyplnit pole Cesta k Prohlížeči")}));
        QCOMPARE(Form7->LabeledEdit1->text(), QStringLiteral("N"));
        // Closing with reject leaves the list file as written.
        Form7->reject();
    }

    void theOnlyBrowserGetsTheWorkingCopy()
    {
        const QString out = fx->docDir() + QStringLiteral("/args.txt");
        writeList("1\r\nFake\r\n" + fakeBrowser(out).toUtf8() + "\r\n");
        const QString doc = fx->writeDoc(QStringLiteral("a.htm"), "<P>a</P>\r\n");
        OpenDocument(doc);
        // Typing makes the editor differ from the saved file, so the browser can only see "unsaved
        // " through the working copy.
        QTest::keyClicks(Form2->HTMLEditor1, QStringLiteral("unsaved "));
        ExternalPreview();
        // The browser is a separate process, so the test polls up to 10 s for a non-empty argument
        // file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && !ReadBytes(out).isEmpty(), 10000);
        // The script got exactly one argument, the working copy's name rather than the document's
        // own path.
        QCOMPARE(QString::fromUtf8(ReadBytes(out)).trimmed(), WorkingCopyName(doc));
        QVERIFY(ReadBytes(WorkingCopyName(doc)).startsWith("unsaved "));
    }

    void severalBrowsersOfferTheFirstFive()
    {
        // Six entries, B1 to B6 with paths /b1 to /b6, one more than the popup shows.
        QByteArray list("6\r\n");
        for (int i = 1; i <= 6; ++i)
            list += "B" + QByteArray::number(i) + "\r\n/b" + QByteArray::number(i) + "\r\n";
        writeList(list);
        // Without a document only the file is read.
        ExternalPreview();
        // With no document open the list is read but no popup appears.
        QVERIFY(!PreviewPopup()->isVisible());
        OpenDocument(fx->writeDoc(QStringLiteral("a.htm"), "x\r\n"));
        ExternalPreview();
        QStringList shown;
        // Only visible actions are counted: the popup may hold more actions than it shows. Exactly
        // the first five names appear, in file order.
        for (QAction *a : PreviewPopup()->actions()) {
            if (a->isVisible())
                shown << a->text();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3"),
                                     QStringLiteral("B4"), QStringLiteral("B5")}));
        PreviewPopup()->hide();
    }

    // A listed browser that cannot be run is named in a message; nothing
    // else is started and the list stays as it was.
    void aBrowserThatCannotRunIsReported_data()
    {
        // The tokens @plain and @folder are replaced in the test by a plain text file and by the
        // document folder itself.
        QTest::addColumn<QString>("program");
        QTest::newRow("path gone") << QStringLiteral("/nonexistent/vellomy-test/firefox");
        QTest::newRow("name not on PATH") << QStringLiteral("vellomy-no-such-browser");
        QTest::newRow("file not executable") << QStringLiteral("@plain");
        QTest::newRow("folder") << QStringLiteral("@folder");
    }
    void aBrowserThatCannotRunIsReported()
    {
        QFETCH(QString, program);
        if (program == QStringLiteral("@plain")) {
            program = fx->writeDoc(QStringLiteral("not a program"), "text\n");
        } else if (program == QStringLiteral("@folder")) {
            program = fx->docDir();
        }
        const QByteArray list = "1\r\nGone\r\n" + program.toUtf8() + "\r\n";
        writeList(list);
        OpenDocument(fx->writeDoc(QStringLiteral("a.htm"), "x\r\n"));
        ExternalPreview();
        // Each of the four cases gives the same single message, naming the program as it stands in
        // the list.
        QCOMPARE(fx->dialogs->asked,
                 QStringList{QStringLiteral("info: Prohlížeč nelze spustit: program „%1“ neexistuje.").arg(program)});
        // The list file is left byte for byte as it was written.
        QCOMPARE(ReadBytes(BrowserList::FilePath()), list);
    }

    void aBareProgramNameIsFoundOnThePath()
    {
        const QString out = fx->docDir() + QStringLiteral("/args.txt");
        const QString script = fakeBrowser(out);
        // A private bin folder put before the rest of PATH lets a bare name resolve to the copied
        // script.
        QDir().mkpath(fx->docDir() + QStringLiteral("/bin"));
        const QString onPath = fx->docDir() + QStringLiteral("/bin/vellomy-test-browser");
        QVERIFY(QFile::copy(script, onPath));
        QFile(onPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // PATH becomes "<docDir>/bin:" followed by the old value, so this folder is searched
        // first.
        qputenv("PATH", QFile::encodeName(fx->docDir() + QStringLiteral("/bin:")) + path);
        // RunnableProgram turns the bare name into the full path of the file found on PATH.
        QCOMPARE(BrowserList::RunnableProgram(QStringLiteral("vellomy-test-browser")), onPath);
        writeList("1\r\nOnPath\r\nvellomy-test-browser\r\n");
        const QString doc = fx->writeDoc(QStringLiteral("a.htm"), "x\r\n");
        OpenDocument(doc);
        ExternalPreview();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && !ReadBytes(out).isEmpty(), 10000);
        qputenv("PATH", path);
        // A successful start through PATH shows no message.
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void aMissingListIsReported()
    {
        OpenDocument(fx->writeDoc(QStringLiteral("a.htm"), "x\r\n"));
        // The list file is removed after the document is open; the one message names browsers.dat.
        QFile::remove(BrowserList::FilePath());
        ExternalPreview();
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].contains(QStringLiteral("browsers.dat")));
    }
};

QTEST_MAIN(TestExternalBrowsers)
#include "tst_external_browsers.moc"
