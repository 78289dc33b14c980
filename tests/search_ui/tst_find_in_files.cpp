// Find and replace in files on the real windows: the commands, the dialog,
// the result list on the work panel, opening a hit, and the replacement in
// open documents (one "Zpět") and closed files (byte for byte).
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "documents_ui/project_commands.h"
#include "documents/project_file.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "search_ui/find_in_files_commands.h"
#include "search_ui/find_in_files_dialog.h"
#include "search/search_job.h"
#include "search_ui/search_results_page.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Each test builds a new fixture in init and drops it in cleanup, so files and open documents do
// not carry over between tests.
class TestFindInFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    THTMLEdit *ed() const { return Form2->HTMLEditor1; }
    // Joins the name to docDir() with a slash.
    QString doc(const QString &name) const { return fx->docDir() + u'/' + name; }

    // Runs the dialog's search over the test's folder and waits for its end.
    TSearchResultsPage *search(const QString &what, bool replace = false, const QString &with = QString(),
                               bool regex = false)
    {
        // The replace flag picks the dialog's replace mode. Match case and folder scope are always
        // set, so results count only case-exact hits among the files written in init.
        OpenFindInFiles(replace);
        TFindInFilesDialog *d = FindInFilesDialog1();
        d->FindWhat->setText(what);
        d->ReplaceWith->setText(with);
        d->Regex->setChecked(regex);
        d->MatchCase->setChecked(true);
        d->ScopeFolder->setChecked(true);
        d->Folder->setText(fx->docDir());
        d->SearchButton->click();
        TSearchResultsPage *page = SearchResultsPage();
        // QTRY_ macros return from the enclosing function when they fail, and a function that
        // returns a pointer cannot do that. The lambda gives them a void function to leave. The
        // wait ends when the progress bar hides, or after 10 s.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(page->Progress->isHidden(), 10000); }();
        return page;
    }
    // Flattens the tree into each file row followed by its hit rows indented two spaces, the shape
    // the expected lists use.
    QStringList rows(TSearchResultsPage *page) const
    {
        QStringList out;
        for (int i = 0; i < page->Results->topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = page->Results->topLevelItem(i);
            out << top->text(0);
            for (int k = 0; k < top->childCount(); ++k)
                out << u"  "_s + top->child(k)->text(0);
        }
        return out;
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        // The files differ in line breaks: a.htm uses CR LF, b.htm LF and c.php a lone CR. d.css
        // holds no "kun".
        fx->writeDoc(u"a.htm"_s, "<p>kun</p>\r\n<p>kun a kun</p>\r\n");
        fx->writeDoc(u"b.htm"_s, "<b>kun</b>\nx\n");
        fx->writeDoc(u"c.php"_s, "<?php echo 'kun'; ?>\r");
        fx->writeDoc(u"d.css"_s, "/* nic */\r\n");
        fx->writeDoc(u"~$z.htm~"_s, "kun kun"); // a working copy left behind: never searched
    }
    void cleanup() { fx.reset(); }

    void commandsInMenuAndToolbar()
    {
        // The commands are looked up by object name, so renaming one breaks these lookups.
        auto *find = Form1->findChild<QAction *>(u"HledatVSouborech1"_s);
        auto *replace = Form1->findChild<QAction *>(u"NahraditVSouborech1"_s);
        QVERIFY(find && replace);
        QCOMPARE(find->text(), u"Hledat v souborech..."_s);
        auto *keys = Form1->findChild<QShortcut *>(u"shortcut_HledatVSouborech1"_s);
        QVERIFY(keys);
        QCOMPARE(keys->key(), QKeySequence(u"Ctrl+Shift+F"_s));
        QCOMPARE(keys->context(), Qt::ApplicationShortcut);
        QCOMPARE(Form1->findChild<QShortcut *>(u"shortcut_NahraditVSouborech1"_s)->key(), QKeySequence(u"Ctrl+Shift+H"_s));
        auto *edit = Form1->findChild<QMenu *>(u"pravy1"_s);
        const QList<QAction *> items = edit->actions();
        // In the menu, find comes right after Nahradit2, and replace comes right after find.
        QCOMPARE(items.indexOf(find), items.indexOf(Form1->Nahradit2) + 1);
        QCOMPARE(items.indexOf(replace), items.indexOf(find) + 1);
        auto *button = Form1->findChild<QToolButton *>(u"SpeedButtonFindInFiles"_s);
        QVERIFY(button);
        // The toolbar button opens the dialog in find mode. Triggering the replace action then
        // switches the same dialog to replace mode and shows the replacement field.
        button->click();
        QVERIFY(FindInFilesDialog1()->isVisible());
        QCOMPARE(FindInFilesDialog1()->windowTitle(), u"Hledat v souborech"_s);
        QVERIFY(FindInFilesDialog1()->ReplaceWith->isHidden());
        replace->trigger();
        QCOMPARE(FindInFilesDialog1()->windowTitle(), u"Nahradit v souborech"_s);
        QVERIFY(!FindInFilesDialog1()->ReplaceWith->isHidden());
    }

    void resultsGroupedByFileWithTheOpenDocumentsUnsavedText()
    {
        OpenDocument(doc(u"b.htm"_s));
        ed()->SetSelStart(0);
        ed()->SetSelText(u"kun "_s); // unsaved: the file still has one kun
        TSearchResultsPage *page = search(u"kun"_s);
        // b.htm counts 2 because the editor text "kun <b>kun</b>" is searched, while the file on
        // disk has one. Each hit gets its own row, so a line with two hits appears twice. d.css
        // and the "~$" file get no row.
        QCOMPARE(rows(page), (QStringList{u"a.htm (3)"_s, u"  1: <p>kun</p>"_s, u"  2: <p>kun a kun</p>"_s,
                                          u"  2: <p>kun a kun</p>"_s, u"b.htm (2)"_s, u"  1: kun <b>kun</b>"_s,
                                          u"  1: kun <b>kun</b>"_s, u"c.php (1)"_s, u"  1: <?php echo 'kun'; ?>"_s}));
        // 3 + 2 + 1 = 6 hits in three files.
        QCOMPARE(page->Summary->text(), u"„kun“: 6 výskytů v 3 souborech."_s);
        QCOMPARE(Form3->PageControl1->currentWidget(), page);
        QVERIFY(!FindInFilesDialog1()->isVisible());
    }

    void wrongExpressionExplainedInTheDialog()
    {
        OpenFindInFiles(false);
        TFindInFilesDialog *d = FindInFilesDialog1();
        d->Regex->setChecked(true);
        d->FindWhat->setText(u"kun(("_s);
        // The error appears as the text is typed, before any search. "kun((" has 5 characters, so
        // the missing ")" is reported at 6.
        QVERIFY(!d->FindError->isHidden());
        QCOMPARE(d->FindError->text(), u"Chybný regulární výraz na pozici 6: chybí uzavírací závorka „)“."_s);
        d->SearchButton->click();
        QVERIFY(d->isVisible()); // nothing searched; the user mends the expression
        // No search job is started while the expression is invalid.
        QVERIFY(!CurrentSearchJob());
        d->FindWhat->setText(u"kun"_s);
        QVERIFY(d->FindError->isHidden());
    }

    void activatingAHitOpensItsFileWithTheMatchSelected_data()
    {
        QTest::addColumn<bool>("alreadyOpen");
        QTest::newRow("closed file is opened") << false;
        QTest::newRow("open document is switched to") << true;
    }
    void activatingAHitOpensItsFileWithTheMatchSelected()
    {
        QFETCH(bool, alreadyOpen);
        if (alreadyOpen) {
            OpenDocument(doc(u"a.htm"_s));
            OpenDocument(doc(u"b.htm"_s));
        }
        TSearchResultsPage *page = search(u"kun"_s);
        QTreeWidgetItem *hit = page->FileItem(doc(u"a.htm"_s))->child(2);
        page->Results->setCurrentItem(hit);
        QTest::keyClick(page->Results, Qt::Key_Return);
        // If a.htm was closed, opening it makes one open document. If a.htm and b.htm were already
        // open, the count stays 2.
        QCOMPARE(Docs.OpenDocCount, 2 - int(!alreadyOpen));
        QCOMPARE(DocumentPath(Docs.ActiveFile()), doc(u"a.htm"_s));
        QCOMPARE(ed()->SelStart(), 21); // line 2, column 9, a line break counting two
        QCOMPARE(ed()->SelText(), u"kun"_s);
    }

    void replaceWithOneMatchUntickedThenOneUndo()
    {
        // b.htm open and changed in the editor; a.htm and c.php closed, c.php read-only.
        OpenDocument(doc(u"b.htm"_s));
        // "kun" is appended at the end, so the editor holds three hits in b.htm while the file on
        // disk has one.
        ed()->SetSelStart(ed()->TextLength());
        ed()->SetSelText(u"kun"_s);
        const QString typed = ed()->Text();
        Form2->TakeSnapshot();
        // The replacement must skip c.php and report it as read-only.
        QFile::setPermissions(doc(u"c.php"_s), QFileDevice::ReadOwner | QFileDevice::ReadUser);
        TSearchResultsPage *page = search(u"kun"_s, true, u"kůň"_s);
        QVERIFY(page->ReplaceButton->isEnabled());
        QTreeWidgetItem *a = page->FileItem(doc(u"a.htm"_s));
        QCOMPARE(a->checkState(0), Qt::Checked);
        // All three of a.htm's hits start checked. Unchecking one leaves the file row partially
        // checked, and only the other two are replaced.
        a->child(1)->setCheckState(0, Qt::Unchecked); // the first kun of line 2 stays
        QCOMPARE(a->checkState(0), Qt::PartiallyChecked);
        page->ReplaceButton->click();

        // The two replaced hits are written with the bytes shown, and the CR LF breaks are kept.
        QCOMPARE(ReadBytes(doc(u"a.htm"_s)), QByteArray("<p>k\xF9\xF2</p>\r\n<p>kun a k\xF9\xF2</p>\r\n"));
        QCOMPARE(ReadBytes(doc(u"c.php"_s)), QByteArray("<?php echo 'kun'; ?>\r"));
        QCOMPARE(ReadBytes(doc(u"d.css"_s)), QByteArray("/* nic */\r\n"));
        QCOMPARE(ReadBytes(doc(u"b.htm"_s)), QByteArray("<b>kun</b>\nx\n")); // changed in the editor only
        // By this expectation, the editor's text separates lines with CR LF and has no final
        // break.
        QCOMPARE(ed()->Text(), u"<b>kůň</b>\r\nxkůň"_s);
        QVERIFY(Docs.Active().Modified);
        QCOMPARE(fx->dialogs->asked.size(), 1);
        const QString summary = fx->dialogs->asked.first();
        // 4 = 2 in a.htm + 2 in b.htm's editor text. c.php is left out of the count and named in
        // the same message.
        QVERIFY2(summary.startsWith(u"info: Provedeno 4 nahrazení v 2 souborech."_s), qPrintable(summary));
        QVERIFY2(summary.contains(doc(u"c.php"_s) + u" – soubor je jen pro čtení"_s), qPrintable(summary));
        // The result list is emptied once the replacement is done.
        QCOMPARE(page->Results->topLevelItemCount(), 0);

        // A single undo brings back the typed text, so the whole replacement forms one undo step
        // on top of the typing.
        Form1->Zpt1->trigger();
        QCOMPARE(ed()->Text(), typed);
    }

    void replacedInADocumentNotShownUndoneOnceShown()
    {
        OpenDocument(doc(u"a.htm"_s));
        // b.htm, opened last, is the one shown. a.htm stays open behind it.
        OpenDocument(doc(u"b.htm"_s)); // a.htm is open but not shown
        TSearchResultsPage *page = search(u"<p>(\\w+)</p>"_s, true, u"<div>$1</div>"_s, true);
        QCOMPARE(page->FileItem(doc(u"a.htm"_s))->child(0)->text(0), u"1: <p>kun</p>"_s);
        page->ReplaceButton->click();
        // The open document is changed, not the file on disk.
        QCOMPARE(ReadBytes(doc(u"a.htm"_s)), QByteArray("<p>kun</p>\r\n<p>kun a kun</p>\r\n"));
        QVERIFY(Docs.DocStates[1].Modified);
        // Opening a.htm again switches to it.
        OpenDocument(doc(u"a.htm"_s));
        QCOMPARE(ed()->Text(), u"<div>kun</div>\r\n<p>kun a kun</p>"_s);
        QVERIFY(Form1->Zpt1->isEnabled());
        Form1->Zpt1->trigger();
        QCOMPARE(ed()->Text(), u"<p>kun</p>\r\n<p>kun a kun</p>"_s);
    }

    void scopes_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("open documents, in their current text")
            << "open" << QStringList{u"b.htm (2)"_s} << QStringList{};
        QTest::newRow("no project open") << "project-none" << QStringList{}
                                         << QStringList{u"info: Není otevřen žádný projekt."_s};
        QTest::newRow("the project's documents") << "project" << QStringList{u"a.htm (3)"_s, u"c.php (1)"_s}
                                                 << QStringList{};
        QTest::newRow("a folder that is not there") << "missing-folder" << QStringList{}
                                                    << QStringList{u"info: Složka „/nikde/není“ neexistuje."_s};
    }
    void scopes()
    {
        QFETCH(QString, scope);
        QFETCH(QStringList, files);
        QFETCH(QStringList, asked);
        if (scope == u"open"_s) {
            OpenDocument(doc(u"b.htm"_s));
            ed()->SetSelStart(0);
            ed()->SetSelText(u"kun "_s);
        }
        if (scope == u"project"_s) {
            const QString project = doc(u"web.vpq"_s);
            // The project lists only a.htm and c.php.
            ProjectFile::Write(project, {{doc(u"a.htm"_s), doc(u"c.php"_s)}, {}});
            QVERIFY(OpenProject(project));
            // The messages are cleared so that only those from the search are compared.
            fx->dialogs->asked.clear();
        }
        OpenFindInFiles(false);
        TFindInFilesDialog *d = FindInFilesDialog1();
        d->FindWhat->setText(u"kun"_s);
        d->MatchCase->setChecked(true);
        // "project-none" selects project scope with no project open. The folder "/nikde/není" is
        // set in every row but matters only with folder scope.
        d->ScopeOpen->setChecked(scope == u"open"_s);
        d->ScopeProject->setChecked(scope.startsWith(u"project"_s));
        d->ScopeFolder->setChecked(scope == u"missing-folder"_s);
        d->Folder->setText(u"/nikde/není"_s);
        // The masks field is enabled only with folder scope.
        QCOMPARE(d->Masks->isEnabled(), scope == u"missing-folder"_s);
        d->SearchButton->click();
        QCOMPARE(fx->dialogs->asked, asked);
        // When a message is shown, no search starts and the dialog stays open.
        if (!asked.isEmpty()) {
            QVERIFY(d->isVisible());
            return;
        }
        TSearchResultsPage *page = SearchResultsPage();
        QTRY_VERIFY_WITH_TIMEOUT(page->Progress->isHidden(), 10000);
        QStringList shown;
        for (int i = 0; i < page->Results->topLevelItemCount(); ++i)
            shown << QFileInfo(page->Results->topLevelItem(i)->text(0)).fileName();
        QCOMPARE(shown, files);
    }

    void emptySearchTextIsAskedFor()
    {
        OpenFindInFiles(false);
        TFindInFilesDialog *d = FindInFilesDialog1();
        d->FindWhat->clear();
        QVERIFY(d->FindError->isHidden());
        d->SearchButton->click();
        // The error is shown only after Search is clicked, not while the field is empty.
        QCOMPARE(d->FindError->text(), u"Zadejte hledaný text."_s);
        QVERIFY(!d->FindError->isHidden());
        QVERIFY(!CurrentSearchJob());
    }

    void stopEndsTheSearch()
    {
        // 300 files of 20000 'x' each keep the search running long enough for Stop to arrive
        // mid-search.
        for (int i = 0; i < 300; ++i)
            fx->writeDoc(u"p%1.htm"_s.arg(i), QByteArray(20000, 'x') + "kun");
        OpenFindInFiles(false);
        TFindInFilesDialog *d = FindInFilesDialog1();
        d->FindWhat->setText(u"kun"_s);
        d->Folder->setText(fx->docDir());
        d->SearchButton->click();
        TSearchResultsPage *page = SearchResultsPage();
        page->StopButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->Progress->isHidden(), 10000);
        // Either outcome is accepted, because the search may end on its own before Stop takes
        // effect.
        QVERIFY(page->Summary->text().contains(u"Hledání bylo zastaveno."_s) || !CurrentSearchJob()->IsRunning());
    }
};

QTEST_MAIN(TestFindInFiles)
#include "tst_find_in_files.moc"
