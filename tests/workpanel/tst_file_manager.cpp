/*
 * Drives the work panel's file manager page through a window fixture. Each test gets a fresh
 * fixture whose document folder is made the tree root, writes files and folders there, then calls
 * the page's click handlers directly. It then checks the listed names, the questions the scripted
 * dialogs recorded and what is left on disk. Before any test runs, XDG_DATA_HOME is pointed at a
 * temporary folder so trashed folders land there, and the desktop's file URL handler is replaced
 * by openFile so viewing a file only records its URL. The tests call ListFolderFiles or
 * SelectFolder before SelectFile and the action handlers, which work on the selected row or
 * folder.
 */
#include "app/application.h"
#include "documents_ui/document_commands.h"
#include "documents/document_table.h"
#include "documents_ui/project.h"
#include "documents/working_copy.h"
#include "scripted_dialogs.h"
#include "templates/savetemplate.h"
#include "window_fixture.h"
#include "workpanel/file_manager.h"
#include "workpanel/workpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestFileManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    QTemporaryDir dataHome; // the trash of these tests, never the user's
    // URLs the file handler was asked to open; init clears it, and the view and empty-row tests
    // read it.
    QList<QUrl> shown;

    // The file manager of the program's own work panel; startsOnTheHomeFolder builds a separate
    // TForm3 instead.
    TFileManager *fm() { return WorkPanel()->FileManager; }
    // Creates name under the fixture's document folder, with any missing parents, and returns its
    // full path.
    QString mkdir(const QString &name)
    {
        QDir(fx->docDir()).mkpath(name);
        return fx->docDir() + u'/' + name;
    }
    // Where the trash put a folder of that name, or empty.
    QString trashed(const QString &name)
    {
        // Looks first in the home trash under the data location, which initTestCase moved into
        // dataHome, then in the per-user trash folders at the top of the document folder's volume,
        // in both the .Trash-uid and the .Trash/uid layouts.
        QStringList trashes{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                            + u"/Trash/files"_s};
        const QString top = QStorageInfo(fx->docDir()).rootPath();
        trashes << top + u"/.Trash-%1/files"_s.arg(getuid()) << top + u"/.Trash/%1/files"_s.arg(getuid());
        for (const QString &t : trashes) {
            // Matches name followed by anything, so an entry the trash renamed with an added
            // suffix is found too.
            QDirIterator it(t, {name + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
            if (it.hasNext())
                return it.next();
        }
        return {};
    }

public slots:
    // Slot that QDesktopServices calls for file URLs once initTestCase registers it; it only
    // records the URL.
    void openFile(const QUrl &url) { shown << url; }

private slots:
    // Has to run before any trash is used: the data location is read from XDG_DATA_HOME, so the
    // home trash ends up inside the temporary folder.
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        QDesktopServices::setUrlHandler(u"file"_s, this, "openFile");
    }
    // Every test starts from a new fixture rooted at its document folder, with no recorded
    // questions and no opened URLs; if SetTreeRoot fails there, the test stops.
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        QVERIFY(fm()->SetTreeRoot(fx->docDir()));
        fx->dialogs->asked.clear();
        shown.clear();
    }
    void cleanup() { fx.reset(); }

    void secondTabOfTheWorkPanel()
    {
        QCOMPARE(WorkPanel()->PageControl1->tabText(1), u"Správce souborů"_s);
        QCOMPARE(WorkPanel()->PageControl1->widget(1), fm());
        QCOMPARE(fm()->StringGrid2->horizontalHeaderItem(0)->text(), u"Soubor"_s);
        const QScreen *screen = QGuiApplication::primaryScreen();
        // The 140-pixel list height is only checked on screens under 768 pixels high; on taller
        // screens the height is not pinned.
        if (screen->availableGeometry().height() < 768)
            QCOMPARE(fm()->StringGrid2->height(), 140);
    }

    void startsOnTheHomeFolder()
    {
        // A panel built here, not the fixture's, shows where a panel starts before any
        // SetTreeRoot: at the home folder, which is listed with a trailing slash and is the first
        // combo box item.
        TForm3 panel;
        QCOMPARE(panel.FileManager->TreeRoot(), QDir::homePath());
        QCOMPARE(panel.FileManager->ListedFolder(), QDir::homePath() + u'/');
        QCOMPARE(panel.FileManager->ShellComboBox1->itemData(0).toString(), QDir::homePath());
    }

    void listsWebFilesByMask()
    {
        // Each name gets content. The list has to keep the htm, html, js, php, php3, vbs and vpq
        // files in any case, including the hidden file, and drop the txt and png files.
        for (const char *name : {"x.js", "b.htm", "a.htm", "C.HTM", "page.html", "s.php", "s.php3", "v.vbs",
                                 "p.vpq", "readme.txt", "img.png", ".hidden.htm"})
            fx->writeDoc(QString::fromLatin1(name), "x");
        // The working copy that WorkingCopyName makes for a.htm sits beside it but must not be
        // listed, and neither may the folder named folder.htm.
        fx->writeDoc(ExtractFileName(WorkingCopyName(fx->docDir() + u"/a.htm"_s)), "copy");
        mkdir(u"folder.htm"_s);
        fm()->ListFolderFiles(fx->docDir() + u'/');
        // Order follows the masks one after another (htm, js, html, php, php3, vbs, vpq), with
        // names sorted without regard to case within each mask, so C.HTM comes after b.htm and
        // x.js before page.html.
        QCOMPARE(fm()->ListedNames(),
                 (QStringList{u".hidden.htm"_s, u"a.htm"_s, u"b.htm"_s, u"C.HTM"_s, u"x.js"_s, u"page.html"_s,
                              u"s.php"_s, u"s.php3"_s, u"v.vbs"_s, u"p.vpq"_s}));
    }

    void treeSelectionAndComboListTheirFolder()
    {
        const QString sub = mkdir(u"sub"_s);
        fx->writeDoc(u"sub/in.htm"_s, "x");
        fx->writeDoc(u"top.htm"_s, "x");
        // Selecting a folder in the tree lists only that folder's files, not those of the root.
        QVERIFY(fm()->SelectFolder(sub));
        QCOMPARE(fm()->SelectedFolder(), sub);
        QCOMPARE(fm()->ListedNames(), QStringList{u"in.htm"_s});
        // A pick in the box makes its folder the root and lists it.
        fm()->ShellComboBox1->addItem(u"docs"_s, fx->docDir());
        fm()->ShellComboBox1Click(fm()->ShellComboBox1->count() - 1);
        QCOMPARE(fm()->TreeRoot(), fx->docDir());
        QCOMPARE(fm()->ListedNames(), QStringList{u"top.htm"_s});
        // A folder the tree cannot take keeps the old root and list.
        fm()->ShellComboBox1->addItem(u"gone"_s, fx->docDir() + u"/gone"_s);
        fm()->ShellComboBox1Click(fm()->ShellComboBox1->count() - 1);
        QCOMPARE(fm()->TreeRoot(), fx->docDir());
        QCOMPARE(fm()->ListedNames(), QStringList{u"top.htm"_s});
    }

    // Going up from a folder to the one above it (at the top, from the home
    // folder to "/") lists every folder there, not only the way down that
    // the earlier root needed.
    void aHigherRootListsAllItsFolders()
    {
        for (const char *name : {"a", "a/inner", "b", "c"})
            mkdir(QString::fromLatin1(name));
        // The tree model loads folders in the background, so the counts and hidden rows below are
        // waited for with QTRY.
        auto *model = static_cast<QFileSystemModel *>(fm()->ShellTreeView1->model());
        const QModelIndex top = model->index(fx->docDir());
        QVERIFY(fm()->SetTreeRoot(fx->docDir() + u"/a"_s));
        // The folder above is read in full while "a" is the root, so its
        // other folders are hidden then.
        QTRY_COMPARE(model->rowCount(top), 3);
        QTRY_VERIFY(fm()->ShellTreeView1->isRowHidden(model->index(fx->docDir() + u"/b"_s).row(), top));
        // After the root moves up to the document folder, none of its three child folders may stay
        // hidden.
        QVERIFY(fm()->SetTreeRoot(fx->docDir()));
        for (int r = 0; r < model->rowCount(top); ++r)
            QVERIFY2(!fm()->ShellTreeView1->isRowHidden(r, top), qPrintable(model->index(r, 0, top).data().toString()));
        // The combo box must also offer "/" among the roots to pick.
        QStringList roots;
        for (int i = 0; i < fm()->ShellComboBox1->count(); ++i)
            roots << fm()->ShellComboBox1->itemData(i).toString();
        QVERIFY2(roots.contains(u"/"_s), qPrintable(roots.join(u' ')));
    }

    void emptyRowDoesNothing()
    {
        fx->writeDoc(u"notes.txt"_s, "x");
        fm()->ListFolderFiles(fx->docDir() + u'/');
        // A folder with no matching files still lists one row, with an empty name.
        QCOMPARE(fm()->ListedNames(), QStringList{QString()});
        // Open, view, delete and properties must each do nothing on that empty row: no question is
        // asked, no document opens and no URL is shown.
        fm()->Otevt1Click();
        fm()->Zobrazit1Click();
        fm()->Odstranit1Click();
        fm()->Vlastnosti3Click();
        QVERIFY(fx->dialogs->asked.isEmpty());
        QVERIFY(!Docs.HasDocuments());
        QVERIFY(shown.isEmpty());
    }

    // Only Yes deletes; No and a closed box, which comes back as Cancel, keep the file.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answerValue");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes deletes") << int(TAnswer::Yes) << true;
        QTest::newRow("no keeps") << int(TAnswer::No) << false;
        QTest::newRow("closed box keeps") << int(TAnswer::Cancel) << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answerValue);
        const TAnswer answer = TAnswer(answerValue);
        QFETCH(bool, deleted);
        const QString a = fx->writeDoc(u"a.htm"_s, "x");
        fx->writeDoc(u"b.htm"_s, "x");
        fm()->ListFolderFiles(fx->docDir() + u'/');
        QVERIFY(fm()->SelectFile(u"a.htm"_s));
        // The scripted dialogs hand out queued answers in order and record each question with its
        // kind, here "confirm:".
        fx->dialogs->answers << answer;
        fm()->Odstranit1Click();
        QCOMPARE(fx->dialogs->asked, QStringList{u"confirm: Opravdu chcete soubor a.htm smazat?"_s});
        QCOMPARE(QFile::exists(a), !deleted);
        // The listing is read again after a delete, so only b.htm remains.
        QCOMPARE(fm()->ListedNames(), deleted ? QStringList{u"b.htm"_s} : (QStringList{u"a.htm"_s, u"b.htm"_s}));
        // Not into the trash: the file is gone for good.
        if (deleted)
            QVERIFY(trashed(u"a.htm"_s).isEmpty());
    }

    // The extension is matched without regard to case: a .vpq file opens as a project, a plain
    // page opens as itself.
    void openTakesProjectsByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("project");
        QTest::newRow("page") << u"page.htm"_s << false;
        QTest::newRow("project") << u"site.vpq"_s << true;
        QTest::newRow("project in capitals") << u"SITE2.VPQ"_s << true;
    }
    void openTakesProjectsByExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, project);
        fx->writeDoc(u"page.htm"_s, "<P>x</P>");
        // The project content names page.htm, so in both rows page.htm ends up the active
        // document.
        fx->writeDoc(name, project ? "1\r\npage.htm\r\n" : "<P>x</P>");
        fm()->ListFolderFiles(fx->docDir() + u'/');
        QVERIFY(fm()->SelectFile(name));
        fm()->Otevt1Click();
        QVERIFY(Docs.HasDocuments());
        QCOMPARE(DocumentPath(Docs.ActiveFile()), fx->docDir() + u"/page.htm"_s);
        QCOMPARE(CurrentProject.IsOpen, project);
    }

    // Viewing hands the file's URL to the desktop services; the handler set in initTestCase
    // catches it instead of a program being started.
    void viewOpensTheAssociatedProgram()
    {
        const QString a = fx->writeDoc(u"a.htm"_s, "x");
        fm()->ListFolderFiles(fx->docDir() + u'/');
        QVERIFY(fm()->SelectFile(u"a.htm"_s));
        fm()->Zobrazit1Click();
        QCOMPARE(shown, QList<QUrl>{QUrl::fromLocalFile(a)});
    }

    void propertiesShowTheFileSheet_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }
    void propertiesShowTheFileSheet()
    {
        QFETCH(bool, folder);
        fx->writeDoc(u"a.htm"_s, "x");
        const QString sub = mkdir(u"sub"_s);
        QString title;
        // The properties sheet is modal, so a zero-delay timer reads its title and closes it from
        // inside its event loop; without it the call would not return.
        QTimer::singleShot(0, this, [&title] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                title = w->windowTitle();
                w->close();
            }
        });
        // Folders and files use different handlers; both put "Vlastnosti - " and the bare name in
        // the sheet's title.
        if (folder) {
            QVERIFY(fm()->SelectFolder(sub));
            fm()->Vlasnosti1Click();
        } else {
            fm()->ListFolderFiles(fx->docDir() + u'/');
            QVERIFY(fm()->SelectFile(u"a.htm"_s));
            fm()->Vlastnosti3Click();
        }
        QCOMPARE(title, folder ? u"Vlastnosti - sub"_s : u"Vlastnosti - a.htm"_s);
    }

    // Names are created under the selected folder sub. An empty name does nothing and asks
    // nothing, an existing one is reported with its full path, and a name containing / or equal to
    // . or .. is refused.
    void createFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << u"nova"_s << true << QString();
        QTest::newRow("Czech name") << u"Složka č. 1"_s << true << QString();
        QTest::newRow("empty does nothing") << QString() << false << QString();
        QTest::newRow("exists") << u"sub"_s << false << u"info: Adresář %1/sub/sub již existuje!"_s;
        QTest::newRow("slash") << u"a/b"_s << false
                               << u"info: Název adresáře nesmí obsahovat znak / ani být . nebo ..!"_s;
        QTest::newRow("dot dot") << u".."_s << false
                                 << u"info: Název adresáře nesmí obsahovat znak / ani být . nebo ..!"_s;
    }
    void createFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, created);
        QFETCH(QString, message);
        const QString sub = mkdir(u"sub"_s);
        mkdir(u"sub/sub"_s);
        QVERIFY(fm()->SelectFolder(sub));
        QCOMPARE(fm()->CreateFolder(name), created);
        // %1 in the expected message is the document folder, which differs with each fixture, so
        // it is filled in here.
        QCOMPARE(fx->dialogs->asked, message.isEmpty() ? QStringList() : QStringList{message.arg(fx->docDir())});
        if (created) {
            QVERIFY(QFileInfo(sub + u'/' + name).isDir());
            // The tree shows it under the selected node straight away.
            QVERIFY(fm()->FolderModel->index(sub + u'/' + name).isValid());
            QCOMPARE(fm()->FolderModel->index(sub + u'/' + name).parent(), fm()->FolderModel->index(sub));
        }
        // None of the refused names may create anything elsewhere, such as an "a" folder from the
        // name "a/b".
        QVERIFY(!QFileInfo::exists(fx->docDir() + u"/a"_s));
    }

    void createFolderAsksForTheName()
    {
        const QString sub = mkdir(u"sub"_s);
        QVERIFY(fm()->SelectFolder(sub));
        // AskFolderName is replaced by a queue of answers: a name first, then nullopt for a
        // cancelled prompt, which must create nothing.
        QList<std::optional<QString>> names{u"z prompt"_s, std::nullopt};
        fm()->AskFolderName = [&names] { return names.takeFirst(); };
        fm()->VytvoitAdres1Click();
        QVERIFY(QFileInfo(sub + u"/z prompt"_s).isDir());
        fm()->VytvoitAdres1Click(); // cancelled
        QCOMPARE(QDir(sub).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"z prompt"_s});
    }

    void createFolderThroughTheProgramsNamePrompt()
    {
        // The start of the program gives the file manager the name prompt.
        const QString sub = mkdir(u"sub"_s);
        // Chosen once the tree has first loaded its root: that load resets the choice.
        QTRY_VERIFY(fm()->FolderModel->rowCount(fm()->FolderModel->index(fx->docDir())) > 0);
        QVERIFY(fm()->SelectFolder(sub));
        QString label;
        // NamePrompt is modal. The timer reads its label, types the name and presses the first
        // button once it is shown, and rejects it if it is still open so the test cannot hang.
        QTimer::singleShot(0, NamePrompt(), [&label] {
            label = NamePrompt()->Label1->text();
            NamePrompt()->Edit2->setText(u"nová"_s);
            NamePrompt()->Button1->click();
            if (NamePrompt()->isVisible())
                NamePrompt()->reject();
        });
        fm()->VytvoitAdres1->trigger();
        QCOMPARE(label, u"Název Adresáře:"_s);
        QVERIFY(QFileInfo(sub + u"/nová"_s).isDir());
        QTimer::singleShot(0, NamePrompt(), [] { NamePrompt()->reject(); }); // Storno
        fm()->VytvoitAdres1->trigger();
        QCOMPARE(QDir(sub).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"nová"_s});
    }

    // Folders, unlike files, go to the trash on Yes; No leaves the folder and the selection where
    // they were.
    void deleteFolderGoesToTheTrash_data()
    {
        QTest::addColumn<int>("answerValue");
        QTest::newRow("yes") << int(TAnswer::Yes);
        QTest::newRow("no") << int(TAnswer::No);
    }
    void deleteFolderGoesToTheTrash()
    {
        QFETCH(int, answerValue);
        const TAnswer answer = TAnswer(answerValue);
        // The answer's number goes into the folder name, so trashed() in one row cannot find the
        // folder the other row trashed.
        const QString name = u"old%1"_s.arg(int(answer));
        const QString old = mkdir(name);
        fx->writeDoc(name + u"/keep.htm"_s, "page");
        QVERIFY(fm()->SelectFolder(old));
        fx->dialogs->answers << answer;
        fm()->SmazatAdres1Click();
        QCOMPARE(fx->dialogs->asked, QStringList{u"confirm: Opravdu chcete smazat adresář %1?"_s.arg(old)});
        if (answer == TAnswer::Yes) {
            QVERIFY(!QFileInfo::exists(old));
            const QString inTrash = trashed(name);
            QVERIFY2(!inTrash.isEmpty(), "not in the trash");
            QCOMPARE(ReadBytes(inTrash + u"/keep.htm"_s), QByteArray("page"));
            // The parent is selected and listed in its place.
            QCOMPARE(fm()->SelectedFolder(), fx->docDir());
            QCOMPARE(fm()->ListedFolder(), fx->docDir() + u'/');
            // The trash entry is removed so later prefix searches do not find it.
            QDir(inTrash).removeRecursively();
        } else {
            QVERIFY(QFileInfo::exists(old + u"/keep.htm"_s));
            QCOMPARE(fm()->SelectedFolder(), old);
        }
    }

    // The tree root itself is refused with an info message naming it, and no confirmation is
    // asked.
    void treeRootIsNotDeleted()
    {
        QVERIFY(fm()->SelectFolder(fx->docDir()));
        fm()->SmazatAdres1Click();
        QCOMPARE(fx->dialogs->asked,
                 QStringList{u"info: Adresář %1 je kořenem stromu, nelze jej smazat."_s.arg(fx->docDir())});
        QVERIFY(QFileInfo(fx->docDir()).isDir());
    }
};

QTEST_MAIN(TestFileManager)
#include "tst_file_manager.moc"
