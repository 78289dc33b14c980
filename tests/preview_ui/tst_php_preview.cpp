// PHP pages previewed through PHP's own built-in server, with the real php.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "documents_ui/project.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "preview_ui/externalbrowsers.h"
#include "preview/browser_list.h"
#include "preview/php_server.h"
#include "preview_ui/refreshable_preview.h"
#include "preview_ui/web_browser.h"
#include "scripted_dialogs.h"
#include "settings/load_config.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "http_get.h"
#include "test_files.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <signal.h>

namespace {

// The page's text as the engine shows it, once it holds what is awaited
// (or whatever it holds when time is up).
QString ShownText(QWebEngineView *view, const QString &awaited, int timeoutMs = 60000)
{
    // toPlainText answers through a callback that sets shown and done; each pass waits up to 200 ×
    // 100 ms for it. The outer loop repeats until the text holds awaited or timeoutMs runs out,
    // and returns the last text either way, so callers check it themselves. With timeoutMs 2000
    // and an awaited "@" that never appears, it just returns what is shown after about 2 s.
    QString shown;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        bool done = false;
        view->page()->toPlainText([&](const QString &t) {
            shown = t;
            done = true;
        });
        for (int i = 0; i < 200 && !done; ++i)
            QTest::qWait(100);
        if (shown.contains(awaited))
            break;
        QTest::qWait(200);
    }
    return shown;
}

// A workspace tab entered as by a click on it.
void EnterTab(int index)
{
    Form2->PageControl1->setCurrentIndex(index);
    // After setting the index, PageControl1Change is called directly, so the tab's handling runs
    // as it would for a click.
    Form2->PageControl1Change(index);
}

// The preview tab on the active document.
QWebEngineView *ShowPreviewTab()
{
    Form2->show();
    // Index 1 is the preview tab; the form is shown first so the view can load.
    EnterTab(1);
    return Form2->WebBrowser1->View();
}

bool Alive(qint64 pid)
{
    // Signal 0 sends nothing and only checks that the process exists. A pid of 0 or less counts as
    // dead, because kill would then address process groups.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

void Mkdir(const QString &path)
{
    QDir().mkpath(path);
}

} // namespace

class TestPhpPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // Writes bytes to a path relative to the fixture's document folder and returns the path
    // WriteFileBytes gives back, ready for OpenDocument.
    QString write(const QString &relative, const QByteArray &bytes)
    {
        return WriteFileBytes(fx->docDir() + u'/' + relative, bytes);
    }

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    void pagesRenderAsPhpRendersThem_data()
    {
        // Columns are the page's name, its source, an optional second file with its source, and
        // text the rendered page must contain.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("otherFile");
        QTest::addColumn<QByteArray>("otherSource");
        QTest::addColumn<QString>("expected");
        QTest::newRow("arithmetic") << "index.php" << QByteArray("<?php echo 6*7; ?>\r\n") << QString()
                                    << QByteArray() << "42";
        QTest::newRow("include of a file in a subfolder")
            << "index.php" << QByteArray("<?php include 'parts/header.php'; ?><p>Obsah</p>\r\n")
            << "parts/header.php" << QByteArray("<h1>Hlavicka <?php echo 20+1; ?></h1>") << "Hlavicka 21";
        QTest::newRow("upper-case .PHTML") << "Stranka.PHTML" << QByteArray("<?php echo str_repeat('ab', 3); ?>")
                                           << QString() << QByteArray() << "ababab";
        // The folder name holds a space, an apostrophe and double quotes; basename(__DIR__) proves
        // the page ran from that folder.
        QTest::newRow("folder with spaces and quotes")
            << "my site's \"x\"/page.php3" << QByteArray("<?php echo 'root=' . basename(__DIR__); ?>") << QString()
            << QByteArray() << "root=my site's \"x\"";
        QTest::newRow("syntax error shows PHP's message")
            << "broken.php" << QByteArray("<?php echo 'a' 'b'; ?>") << QString() << QByteArray() << "Parse error";
        QTest::newRow("warning names the document, not its working copy")
            << "warn.php" << QByteArray("<?php echo $undefined . 'X'; ?>") << QString() << QByteArray()
            << "warn.php on line 1";
        // The source is given as raw bytes and the expected text as Unicode escapes, so the page
        // must come out decoded rather than as raw bytes.
        QTest::newRow("Windows-1250 page keeps its letters")
            << "cz.php" << QByteArray("<?php echo 'P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD'; ?>") << QString()
            << QByteArray() << QStringLiteral("P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD");
    }
    void pagesRenderAsPhpRendersThem()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, source);
        QFETCH(QString, otherFile);
        QFETCH(QByteArray, otherSource);
        QFETCH(QString, expected);
        // The second file is written before the page is opened, so the include finds it at the
        // first load.
        if (!otherFile.isEmpty())
            write(otherFile, otherSource);
        OpenDocument(write(page, source));
        QWebEngineView *view = ShowPreviewTab();
        QVERIFY(view);
        const QString shown = ShownText(view, expected);
        QVERIFY2(shown.contains(expected), qPrintable(shown + u' ' + view->url().toString()));
        // "~$" marks working-copy names (as in ~$page.php~ below); no rendered page may show one,
        // not even in PHP's own messages.
        QVERIFY2(!shown.contains(QStringLiteral("~$")), qPrintable(shown));
        // The preview loads from the local PHP server, not from a file URL.
        QCOMPARE(view->url().host(), QStringLiteral("127.0.0.1"));
    }

    void unsavedTypingShowsAtTheRefresh()
    {
        const QString doc = write(QStringLiteral("calc.php"), "<?php echo 6*7; ?>");
        OpenDocument(doc);
        // Triggering ObnovovanNvrh1 shows the page in Form8's view rather than in the workspace
        // tab.
        Form1->ObnovovanNvrh1->trigger();
        QWebEngineView *view = Form8->WebBrowser1->View();
        QVERIFY(view);
        QVERIFY(ShownText(view, QStringLiteral("42")).contains(QStringLiteral("42")));
        THTMLEdit *ed = Form2->HTMLEditor1;
        // Start 11 with length 1 selects the 6 in "<?php echo 6*7; ?>", since "<?php echo " takes
        // positions 0 to 10; typing 7 gives 7*7.
        ed->SetSelStart(11);
        ed->SetSelLength(1);
        QTest::keyClicks(ed, QStringLiteral("7"));
        QCOMPARE(ed->Text(), QStringLiteral("<?php echo 7*7; ?>"));
        // The view shows 49 while the file on disk still holds 6*7, so the refresh runs the
        // unsaved text.
        const QString shown = ShownText(view, QStringLiteral("49"));
        QVERIFY2(shown.contains(QStringLiteral("49")), qPrintable(shown));
        QCOMPARE(ReadBytes(doc), QByteArray("<?php echo 6*7; ?>"));
    }

    void formsAndSessionsWork()
    {
        // The page counts visits in the session, echoes the posted jmeno and the q query value,
        // and posts back to itself with q=hledat.
        OpenDocument(write(QStringLiteral("form.php"),
                           "<?php session_start(); $_SESSION['n'] = ($_SESSION['n'] ?? 0) + 1; ?>\r\n"
                           "<p>Navstev: <?php echo $_SESSION['n']; ?></p>\r\n"
                           "<p>Jmeno: <?php echo htmlspecialchars($_POST['jmeno'] ?? 'zadne'); ?></p>\r\n"
                           "<p>Dotaz: <?php echo htmlspecialchars($_GET['q'] ?? ''); ?></p>\r\n"
                           "<form method=\"post\" action=\"<?php echo $_SERVER['PHP_SELF']; ?>?q=hledat\">"
                           "<input name=\"jmeno\" value=\"Petr\"><input type=\"submit\"></form>\r\n"));
        QWebEngineView *view = ShowPreviewTab();
        QVERIFY(ShownText(view, QStringLiteral("Jmeno: zadne")).contains(QStringLiteral("Navstev: 1")));
        // The submit sends a POST with q in the URL. The second load must keep the session, so the
        // count reaches 2.
        view->page()->runJavaScript(QStringLiteral("document.forms[0].submit();"));
        const QString shown = ShownText(view, QStringLiteral("Jmeno: Petr"));
        QVERIFY2(shown.contains(QStringLiteral("Jmeno: Petr")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Dotaz: hledat")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Navstev: 2")), qPrintable(shown));
    }

    void theStatusBarNamesPhpAndItsVersion()
    {
        QProcess php;
        // The expected version comes from the same php on PATH, asked with php -r.
        php.start(QStringLiteral("php"), {QStringLiteral("-r"), QStringLiteral("echo PHP_VERSION;")});
        QVERIFY(php.waitForFinished(10000));
        const QString version = QString::fromLatin1(php.readAll());
        OpenDocument(write(QStringLiteral("v.php"), "<?php echo 1; ?>"));
        ShowPreviewTab();
        // The note is found by its object name; the wait allows for the server's start.
        auto *note = Form2->StatusBar1->findChild<QLabel *>(QStringLiteral("PhpStatusNote"));
        QTRY_VERIFY_WITH_TIMEOUT(note && note->isVisible(), 20000);
        QCOMPARE(note->text(), QStringLiteral("Náhled běží přes PHP ") + version);
        // An HTML page is previewed without PHP: the note goes.
        OpenDocument(write(QStringLiteral("a.htm"), "<p>a</p>"));
        // Opening an HTML page hides the note at once, with no wait.
        QVERIFY(!note->isVisible());
    }

    void theRouterServesOnlyWhatBelongsUnderItsName_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        // Status values carry spaces on both sides, so " 403 " matches the code in the status line
        // and nothing else.
        QTest::newRow("parent folder") << QByteArray("/../secret.txt") << QByteArray(" 403 ") << QByteArray();
        QTest::newRow("parent folder, escaped") << QByteArray("/%2e%2e/secret.txt") << QByteArray(" 403 ")
                                                << QByteArray();
        QTest::newRow("parent folder after a subfolder")
            << QByteArray("/sub/..%2f..%2fsecret.txt") << QByteArray(" 403 ") << QByteArray();
        QTest::newRow("link out of the root") << QByteArray("/out/secret.txt") << QByteArray(" 403 ")
                                              << QByteArray();
        QTest::newRow("a working copy by its own name")
            << QByteArray("/~$page.php~") << QByteArray(" 404 ") << QByteArray();
        QTest::newRow("a working copy escaped") << QByteArray("/~%24page.php~") << QByteArray(" 404 ")
                                                << QByteArray();
        QTest::newRow("the open page runs its working copy")
            << QByteArray("/page.php") << QByteArray(" 200 ") << QByteArray("edited");
        QTest::newRow("a page not open runs from disk, not from a leftover copy")
            << QByteArray("/other.php") << QByteArray(" 200 ") << QByteArray("disk other");
        QTest::newRow("a folder without an index is not listed")
            << QByteArray("/") << QByteArray(" 404 ") << QByteArray();
        QTest::newRow("a plain file from disk") << QByteArray("/sub/style.css") << QByteArray(" 200 ")
                                                << QByteArray("body{}");
    }
    void theRouterServesOnlyWhatBelongsUnderItsName()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        // secret.txt lies one level above the site root. site/out is a symlink back to that level,
        // so /out/secret.txt reaches the same file through a link. ~$other.php~ is a leftover
        // working copy that must never answer.
        write(QStringLiteral("secret.txt"), "secret");
        write(QStringLiteral("site/other.php"), "<?php echo 'disk other'; ?>");
        write(QStringLiteral("site/~$other.php~"), "<?php echo 'leftover copy'; ?>");
        write(QStringLiteral("site/sub/style.css"), "body{}");
        QVERIFY(QFile::link(fx->docDir(), fx->docDir() + QStringLiteral("/site/out")));
        const QString page = write(QStringLiteral("site/page.php"), "<?php echo 'saved'; ?>");
        OpenDocument(page);
        // SetText changes the editor without saving, so /page.php must answer "edited" while the
        // file on disk says "saved".
        Form2->HTMLEditor1->SetText(QStringLiteral("<?php echo 'edited'; ?>"));
        ShowPreviewTab();
        TPhpServer *server = nullptr;
        // The server is looked up by its root folder and polled, since it starts only once the
        // preview tab is shown.
        QTRY_VERIFY_WITH_TIMEOUT((server = PhpServers().Find(fx->docDir() + QStringLiteral("/site"))), 20000);
        const QByteArray reply = HttpGet(server->Port(), path);
        // The status line is the reply up to its first newline.
        const QByteArray statusLine = reply.left(reply.indexOf('\n'));
        QVERIFY2(statusLine.contains(status), reply.constData());
        // The word "secret" may appear in a reply only when the expected status is not 403.
        QVERIFY2(!reply.contains("secret") || !status.contains("403"), reply.constData());
        QVERIFY2(!reply.contains("leftover copy"), reply.constData());
        QVERIFY2(!reply.contains("~$"), reply.constData()); // no working copy named, let alone listed
        if (!body.isEmpty())
            QVERIFY2(reply.contains(body), reply.constData());
    }

    void withoutPhpACzechPageSaysHowToInstallIt()
    {
        const QByteArray path = qgetenv("PATH");
        // An empty PATH leaves no php to find; PATH is put back once the text is read and before
        // the checks.
        qputenv("PATH", "");
        OpenDocument(write(QStringLiteral("index.php"), "<?php echo 6*7; ?>"));
        QWebEngineView *view = ShowPreviewTab();
        const QString shown = ShownText(view, QStringLiteral("PHP není nainstalováno"));
        qputenv("PATH", path);
        QVERIFY2(shown.contains(QStringLiteral("PHP není nainstalováno")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("php-cli")), qPrintable(shown));
        // The message page also shows the page's source as text.
        QVERIFY2(shown.contains(QStringLiteral("<?php echo 6*7; ?>")), qPrintable(shown));
        // No server is registered when php could not be found.
        QVERIFY(PhpServers().All().isEmpty());
    }

    void aServerThatFailsShowsPhpsOwnOutput()
    {
        const QString broken = write(QStringLiteral("broken php"),
                                     "#!/bin/sh\necho 'PHP Fatal error: libphp is damaged' >&2\nexit 1\n");
        QFile::setPermissions(broken, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Form13->phpprogram->setText(broken);
        OpenDocument(write(QStringLiteral("index.php"), "<?php echo 6*7; ?>"));
        QWebEngineView *view = ShowPreviewTab();
        const QString shown = ShownText(view, QStringLiteral("libphp is damaged"));
        // The page shows a fixed heading together with what the program wrote to stderr.
        QVERIFY2(shown.contains(QStringLiteral("Server PHP se nepodařilo spustit")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("libphp is damaged")), qPrintable(shown));
        // The editor goes on working.
        Form2->PageControl1->setCurrentIndex(0);
        QTest::keyClicks(Form2->HTMLEditor1, QStringLiteral("x"));
        QVERIFY(Form2->HTMLEditor1->Text().startsWith(u'x'));
    }

    void pagesNoBrowserShowsGetAPageThatSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("sourceShown");
        // Columns are the file name, its bytes, the expected heading, and whether the source
        // appears; the ASP source is shown, the archive's bytes are not.
        QTest::newRow("ASP page") << "default.asp" << QByteArray("<% Response.Write(\"Ahoj\") %>")
                                  << "Tuto stránku náhled nespustí" << true;
        QTest::newRow("archive") << "balik.zip" << QByteArray("PK\x03\x04 data") << "Tento soubor náhled nezobrazí"
                                 << false;
    }
    void pagesNoBrowserShowsGetAPageThatSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, source);
        QFETCH(QString, expected);
        QFETCH(bool, sourceShown);
        // First an HTML page in the preview, closed: the stale-page fault.
        OpenDocument(write(QStringLiteral("first.htm"), "<p>Prvni stranka</p>"));
        // An HTML page is shown first and then closed, so the test can see whether its text
        // lingers in the same view.
        QWebEngineView *view = ShowPreviewTab();
        QVERIFY(ShownText(view, QStringLiteral("Prvni stranka")).contains(QStringLiteral("Prvni stranka")));
        CloseDocument();
        OpenDocument(write(name, source));
        // Leaving and entering tab 1 again loads the newly opened document into the view used
        // before.
        EnterTab(0);
        EnterTab(1);
        const QString shown = ShownText(view, expected);
        QVERIFY2(shown.contains(expected), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("Prvni stranka")), qPrintable(shown));
        if (sourceShown)
            QVERIFY2(shown.contains(QString::fromLatin1(source)), qPrintable(shown));
    }

    void thePreviewAfterClosingAnHtmlPageShowsThePhpPage()
    {
        OpenDocument(write(QStringLiteral("a.htm"), "<p>Stara stranka</p>"));
        Form1->ObnovovanNvrh1->trigger();
        QWebEngineView *view = Form8->WebBrowser1->View();
        QVERIFY(ShownText(view, QStringLiteral("Stara stranka")).contains(QStringLiteral("Stara stranka")));
        CloseDocument();
        // Nothing open: nothing of the closed page stays on view.
        QVERIFY(!ShownText(view, QStringLiteral("@"), 2000).contains(QStringLiteral("Stara stranka")));
        OpenDocument(write(QStringLiteral("index.php"), "<?php echo 6*7; ?>"));
        const QString shown = ShownText(view, QStringLiteral("42"));
        QVERIFY2(shown.contains(QStringLiteral("42")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("Stara")), qPrintable(shown));
    }

    void theServerStopsWhenNoOpenPageNeedsIt()
    {
        OpenDocument(write(QStringLiteral("one/a.php"), "<?php echo 'A'; ?>"));
        ShowPreviewTab();
        // Opening one/a.php and showing the preview starts exactly one server; its pid is kept to
        // check the process later.
        QTRY_VERIFY_WITH_TIMEOUT(PhpServers().All().size() == 1, 20000);
        const qint64 pid = PhpServers().All().first()->ProcessId();
        QVERIFY(Alive(pid));
        OpenDocument(write(QStringLiteral("two/b.htm"), "<p>b</p>"));
        // Opening b.htm in another folder adds no server and keeps the first.
        QCOMPARE(PhpServers().All().size(), 1); // a.php is still open
        SelectDocument(0);
        CloseDocument();
        // Closing a.php, selected as document 0, removes its server from the list at once; the
        // process itself gets up to 5 s to exit.
        QVERIFY(PhpServers().All().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!Alive(pid), 5000);
    }

    void theProjectsFolderIsTheRootForItsPages()
    {
        write(QStringLiteral("proj/parts/menu.php"), "<?php echo 'MENU'; ?>");
        const QString page = write(QStringLiteral("proj/pages/p.php"),
                                   "<?php echo $_SERVER['SCRIPT_NAME']; include $_SERVER['DOCUMENT_ROOT'] . '/parts/menu.php'; ?>");
        CurrentProject.IsOpen = true;
        CurrentProject.Path = fx->docDir() + QStringLiteral("/proj/site.vpq");
        OpenDocument(page);
        QWebEngineView *view = ShowPreviewTab();
        const QString shown = ShownText(view, QStringLiteral("MENU"));
        QVERIFY2(shown.contains(QStringLiteral("/pages/p.phpMENU")), qPrintable(shown));
        QVERIFY(PhpServers().Find(fx->docDir() + QStringLiteral("/proj")));
        // CurrentProject is reset to a default TProjekt, so later tests run without a project.
        CurrentProject = TProjekt();
    }

    void settingsChoosePhpItsOptionsAndTheRoot()
    {
        write(QStringLiteral("proj/site.vpq"), "");
        const QString page = write(QStringLiteral("proj/pages/p.php"),
                                   "<?php echo 'precision=' . ini_get('precision') . ' root=' . $_SERVER['DOCUMENT_ROOT']; ?>");
        CurrentProject.IsOpen = true;
        CurrentProject.Path = fx->docDir() + QStringLiteral("/proj/site.vpq");
        OpenDocument(page);
        QWebEngineView *view = ShowPreviewTab();
        // The first load shows the default precision of 14 and a root holding /proj.
        QVERIFY(ShownText(view, QStringLiteral("precision=14")).contains(QStringLiteral("/proj")));

        // The dialog's values apply at the next preview: the server starts anew.
        Form13->phpoptions->setText(QStringLiteral("precision=3"));
        // Index 1 makes the document's own folder the root, as the check below shows with root
        // ending in /proj/pages.
        Form13->phproot->setCurrentIndex(1);
        // Leaving the preview tab and entering it again starts the next preview with the new
        // options.
        EnterTab(0);
        EnterTab(1);
        const QString shown = ShownText(view, QStringLiteral("precision=3"));
        QVERIFY2(shown.contains(QStringLiteral("root=") + fx->docDir() + QStringLiteral("/proj/pages")), qPrintable(shown));
        CurrentProject = TProjekt();
    }

    void settingsDialogKeepsThePhpSettings()
    {
        Form13->phpprogram->setText(QStringLiteral("/opt/php 8/php"));
        Form13->phproot->setCurrentIndex(1);
        Form13->phpoptions->setText(QStringLiteral("memory_limit=64M"));
        SaveConfig();
        QFile ini(fx->programDir() + QStringLiteral("/config.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // SaveConfig writes a [PHP] section with CRLF lines: Program, Koren (index 1 stored as
        // dokument) and Volby.
        QVERIFY(ini.readAll().contains("[PHP]\r\nProgram=/opt/php 8/php\r\nKoren=dokument\r\nVolby=memory_limit=64M\r\n"));
        // The dialog is reset to default settings first, so LoadConfig must bring the values back
        // from the file.
        Form13->SetPhpValues(TPhpSettings());
        LoadConfig();
        QCOMPARE(Form13->phpprogram->text(), QStringLiteral("/opt/php 8/php"));
        QCOMPARE(Form13->phproot->currentIndex(), 1);
        QCOMPARE(Form13->phpoptions->text(), QStringLiteral("memory_limit=64M"));

        // Options PHP cannot take: OK says which and the dialog stays open.
        Form13->phpoptions->setText(QStringLiteral("-S 0.0.0.0:80"));
        Form13->show();
        Form13->Button1->click();
        QVERIFY(Form13->isVisible());
        QCOMPARE(Form13->PageControl1->currentWidget(), Form13->TabSheet6);
        QVERIFY(!fx->dialogs->asked.isEmpty());
        QVERIFY2(fx->dialogs->asked.last().contains(QStringLiteral("-S, 0.0.0.0:80")),
                 qPrintable(fx->dialogs->asked.last()));
        Form13->hide();
    }

    void externalBrowsersGetTheServersAddress()
    {
        const QString out = fx->docDir() + QStringLiteral("/args.txt");
        const QString script = write(QStringLiteral("fake browser.sh"),
                                     "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out.toUtf8() + "'\n");
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The Userconfig folder under programDir is made before BrowserList::Write writes the
        // list.
        QDir(fx->programDir()).mkpath(QStringLiteral("Userconfig"));
        // Write takes name and path pairs; this list holds only the fake script.
        BrowserList::Write(BrowserList::FilePath(), {{QStringLiteral("Fake"), script}});
        OpenDocument(write(QStringLiteral("ext.php"), "<?php echo 6*7; ?>"));
        ExternalPreview();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        // The file can exist before printf has written to it, so a second wait checks that it is
        // not empty.
        QTRY_VERIFY(!ReadBytes(out).isEmpty());
        // The script's single argument is a URL on the server, not a file path.
        const QUrl url(QString::fromUtf8(ReadBytes(out).trimmed()));
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(url.path(), QStringLiteral("/ext.php"));
        // Asking that port for /ext.php runs the page, so the address works outside the preview
        // too.
        QByteArray reply = HttpGet(url.port(), "/ext.php");
        QVERIFY2(reply.contains("42"), reply.constData());
    }
};

QTEST_MAIN(TestPhpPreview)
#include "tst_php_preview.moc"
