// The PHP server, its settings and the rules that choose it, without windows.
#include "preview/php_server.h"
#include "preview/php_settings.h"
#include "settings_core/ini_file.h"
#include "http_get.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The parent folders are made first, then the bytes replace any file already at the path.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

// The pure rules are tested first: the kind of file, the root, the option parsing and the stored
// settings. Then real PHP processes are started through TPhpServers and queried with HttpGet on
// each server's port.
class TestPhpServer : public QObject
{
    Q_OBJECT

private slots:
    // Only the last path part's extension counts, compared without case. php, php3, php5 and phtml
    // are Php, php6 and other extensions are Page, and asp, aspx and jsp are ServerOnly. Both '/'
    // and '\\' split path parts, so "/a.php/readme" is Page.
    void kindsByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        const int page = int(TPreviewKind::Page), php = int(TPreviewKind::Php), other = int(TPreviewKind::ServerOnly);
        QTest::newRow("php") << "/a/index.php" << php;
        QTest::newRow("upper case") << "INDEX.PHP" << php;
        QTest::newRow("php3") << "a.php3" << php;
        QTest::newRow("php5") << "a.Php5" << php;
        QTest::newRow("phtml") << "a.phtml" << php;
        QTest::newRow("php6 is no PHP kind") << "a.php6" << page;
        QTest::newRow("html") << "a.htm" << page;
        QTest::newRow("no extension") << "README" << page;
        QTest::newRow("asp") << "default.ASP" << other;
        QTest::newRow("aspx") << "default.aspx" << other;
        QTest::newRow("jsp") << "x.jsp" << other;
        QTest::newRow("dot in the folder only") << "/a.php/readme" << page;
        QTest::newRow("Windows separators") << "C:\\web.php\\x.asp" << other;
    }
    void kindsByExtension()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(int(PreviewKindOf(name)), kind);
    }

    // With projectRoot set, the root is the project file's folder when the document lies inside
    // it, and otherwise the document's folder. "/w/site2" is not inside "/w/site", so the test is
    // made on whole folders, not on a string prefix.
    void theRoot_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("project");
        QTest::addColumn<bool>("projectRoot");
        QTest::addColumn<QString>("root");
        QTest::newRow("no project") << "/w/site/a.php" << "" << true << "/w/site";
        QTest::newRow("inside the project") << "/w/site/pages/a.php" << "/w/site/site.vpq" << true << "/w/site";
        QTest::newRow("beside the project file") << "/w/site/a.php" << "/w/site/site.vpq" << true << "/w/site";
        QTest::newRow("outside the project") << "/w/other/a.php" << "/w/site/site.vpq" << true << "/w/other";
        QTest::newRow("a folder sharing the name's start")
            << "/w/site2/a.php" << "/w/site/site.vpq" << true << "/w/site2";
        QTest::newRow("document's folder chosen") << "/w/site/pages/a.php" << "/w/site/site.vpq" << false
                                                  << "/w/site/pages";
    }
    void theRoot()
    {
        QFETCH(QString, document);
        QFETCH(QString, project);
        QFETCH(bool, projectRoot);
        QFETCH(QString, root);
        QCOMPARE(PhpRootFor(document, project, projectRoot), root);
    }

    // Each setting becomes a "-d" pair. A "-d" already written, joined or apart, is taken in
    // rather than doubled. Quotes group a value with spaces and are dropped. Any other option
    // goes, together with its value, into the refused list.
    void optionArguments_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("rejected");
        QTest::newRow("empty") << "" << QStringList() << QStringList();
        QTest::newRow("two settings") << "memory_limit=256M short_open_tag=1"
                                      << QStringList{u"-d"_s, u"memory_limit=256M"_s, u"-d"_s, u"short_open_tag=1"_s}
                                      << QStringList();
        QTest::newRow("with -d, joined and apart") << "-d a=1 -db.c=2"
                                                   << QStringList{u"-d"_s, u"a=1"_s, u"-d"_s, u"b.c=2"_s} << QStringList();
        QTest::newRow("quoted value with a space") << "include_path=\".:/usr/share/my php\""
                                                   << QStringList{u"-d"_s, u"include_path=.:/usr/share/my php"_s}
                                                   << QStringList();
        QTest::newRow("a name alone") << "display_errors" << QStringList{u"-d"_s, u"display_errors"_s} << QStringList();
        QTest::newRow("another option is refused") << "-S 0.0.0.0:80 a=1"
                                                   << QStringList{u"-d"_s, u"a=1"_s}
                                                   << QStringList{u"-S"_s, u"0.0.0.0:80"_s};
    }
    void optionArguments()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, rejected);
        QStringList refused;
        QCOMPARE(PhpOptionArguments(options, &refused), arguments);
        QCOMPARE(refused, rejected);
    }

    // An empty ini reads as the defaults, and written settings read back equal. A program made
    // only of spaces reads back as "php".
    void settingsRoundTripThroughConfigIni()
    {
        TIniFile ini;
        QCOMPARE(ReadPhpSettings(ini), TPhpSettings()); // nothing written: the defaults
        TPhpSettings s;
        s.program = QStringLiteral("/opt/php 8/bin/php");
        s.projectRoot = false;
        s.options = QStringLiteral("memory_limit=64M");
        WritePhpSettings(ini, s);
        QCOMPARE(ReadPhpSettings(ini), s);
        ini.WriteString(QStringLiteral("PHP"), QStringLiteral("Program"), QStringLiteral("  "));
        QCOMPARE(ReadPhpSettings(ini).program, QStringLiteral("php"));
    }

    void aServerStartsAnswersAndStops()
    {
        // The root's name holds spaces and quotes, so the server must start and serve with such a
        // path.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/php root 'x' XXXXXX"));
        Write(dir.filePath(QStringLiteral("a.php")), "<?php echo 'disk'; ?>");
        // The working copy prints its own script file name, which shows which file ran and under
        // what name.
        Write(dir.filePath(QStringLiteral("~$a.php~")), "<?php echo 'copy ' . basename($_SERVER['SCRIPT_FILENAME']); ?>");
        TPhpServers servers;
        // failure starts as Failed, so the None checked below proves that Ensure wrote it.
        TPhpFailure failure = TPhpFailure::Failed;
        QString output;
        TPhpServer *server = servers.Ensure(dir.path(), TPhpSettings(), &failure, &output);
        QVERIFY2(server, qPrintable(output));
        QCOMPARE(int(failure), int(TPhpFailure::None));
        QVERIFY(server->Version().front().isDigit());
        QCOMPARE(server->UrlFor(dir.filePath(QStringLiteral("a.php"))).path(), QStringLiteral("/a.php"));
        // A file outside the server's root maps to an empty URL.
        QVERIFY(server->UrlFor(QDir::tempPath() + QStringLiteral("/elsewhere.php")).isEmpty());
        // Before the page is open its file on disk runs; after, its working copy.
        QVERIFY(HttpGet(server->Port(), "/a.php").contains("disk"));
        // SetPages maps a page on disk to its working copy. The copy then answers for "/a.php" and
        // sees "a.php" as its script name, not the copy's own name.
        server->SetPages({{dir.filePath(QStringLiteral("a.php")), dir.filePath(QStringLiteral("~$a.php~"))}});
        QVERIFY(HttpGet(server->Port(), "/a.php").contains("copy a.php"));
        // The same root and settings: the same server.
        QCOMPARE(servers.Ensure(dir.path() + u'/', TPhpSettings(), &failure, &output), server);
        const qint64 pid = server->ProcessId();
        // Retain with an empty list keeps no server, so all of them stop. kill with signal 0 only
        // probes the process, and it fails once the process is gone.
        servers.Retain({});
        QVERIFY(servers.All().isEmpty());
        QVERIFY(::kill(pid_t(pid), 0) != 0);
    }

    // What PHP's server itself would serve for a path is what the router
    // checks: the first part of the path that exists (the rest is PATH_INFO),
    // and never a pipe or a device, which would hang the server for good.
    void theRouterChecksWhatTheServerWouldServe_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a file") << QByteArray("/sub/style.css") << QByteArray(" 200 ") << QByteArray("body{}");
        QTest::newRow("a file with path info") << QByteArray("/sub/style.css/x/y") << QByteArray(" 200 ")
                                               << QByteArray("body{}");
        QTest::newRow("a script with path info") << QByteArray("/a.php/more") << QByteArray(" 200 ")
                                                 << QByteArray("disk /more");
        // "out" links to the temporary folder outside the root, where secret.txt lives, so
        // anything reached through it is refused with 403.
        QTest::newRow("a link out of the root") << QByteArray("/out/secret.txt") << QByteArray(" 403 ") << QByteArray();
        QTest::newRow("a link out of the root with path info")
            << QByteArray("/out/secret.txt/x") << QByteArray(" 403 ") << QByteArray();
        QTest::newRow("a folder out of the root") << QByteArray("/out/") << QByteArray(" 403 ") << QByteArray();
        // "zero" links to a device, so it is refused with 403.
        QTest::newRow("a link to a device") << QByteArray("/zero") << QByteArray(" 403 ") << QByteArray();
        // A named pipe is answered with 404, with or without path info after it.
        QTest::newRow("a pipe") << QByteArray("/pipe") << QByteArray(" 404 ") << QByteArray();
        QTest::newRow("a pipe with path info") << QByteArray("/pipe/x") << QByteArray(" 404 ") << QByteArray();
        QTest::newRow("a folder without an index") << QByteArray("/sub/") << QByteArray(" 404 ") << QByteArray();
        // A working copy's name cannot be reached as path info after a script.
        QTest::newRow("a working copy behind path info")
            << QByteArray("/a.php/~$a.php~") << QByteArray(" 404 ") << QByteArray();
    }
    void theRouterChecksWhatTheServerWouldServe()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        // The root is a sub-folder, so the temporary folder and secret.txt lie outside it.
        const QString root = dir.filePath(QStringLiteral("site"));
        Write(dir.filePath(QStringLiteral("secret.txt")), "secret");
        Write(root + QStringLiteral("/a.php"), "<?php echo 'disk ' . ($_SERVER['PATH_INFO'] ?? ''); ?>");
        Write(root + QStringLiteral("/sub/style.css"), "body{}");
        QVERIFY(QFile::link(dir.path(), root + QStringLiteral("/out")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), root + QStringLiteral("/zero")));
        // The pipe is made with owner-only access. The server must answer for it without opening
        // it.
        QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600), 0);
        TPhpServers servers;
        TPhpFailure failure = TPhpFailure::Failed;
        QString output;
        TPhpServer *server = servers.Ensure(root, TPhpSettings(), &failure, &output);
        QVERIFY2(server, qPrintable(output));
        const QByteArray reply = HttpGet(server->Port(), path);
        // Only the reply's first line, the status line, is searched. The spaces around the code
        // keep it from matching digits elsewhere.
        QVERIFY2(reply.left(reply.indexOf('\n')).contains(status), reply.constData());
        // No reply, whatever its status, may carry the outside file's content.
        QVERIFY2(!reply.contains("secret"), reply.constData());
        if (!body.isEmpty())
            QVERIFY2(reply.contains(body), reply.constData());
        // The server still answers afterwards.
        QVERIFY(HttpGet(server->Port(), "/sub/style.css").contains("body{}"));
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("said");
        // A program that does not exist reports NotInstalled, while one that runs but is not PHP
        // reports Failed.
        QTest::newRow("no such program") << "/nonexistent/php" << "" << int(TPhpFailure::NotInstalled) << "";
        QTest::newRow("not PHP") << "/bin/false" << "" << int(TPhpFailure::Failed) << "";
    }
    void failuresSayWhy()
    {
        QFETCH(QString, program);
        QFETCH(QString, options);
        QFETCH(int, failure);
        QFETCH(QString, said);
        QTemporaryDir dir;
        TPhpSettings s;
        s.program = program;
        s.options = options;
        TPhpServers servers;
        // got starts as None, so the expected failure must come from Ensure.
        TPhpFailure got = TPhpFailure::None;
        QString output;
        QVERIFY(!servers.Ensure(dir.path(), s, &got, &output));
        QCOMPARE(int(got), failure);
        QVERIFY(output.contains(said));
        // A server that failed to start is not kept in the collection.
        QVERIFY(servers.All().isEmpty());
    }
};

QTEST_MAIN(TestPhpServer)
#include "tst_php_server.moc"
