/*
 * Runs PHP's built-in web server as a child process per root folder for previews. TPhpServers keys
 * servers by cleaned root; Ensure reuses a running server with equal settings, otherwise Start
 * probes the PHP version, writes the router into a private temporary folder and launches "php -S"
 * on a free loopback port, retrying when the port was taken. SetPages keeps a JSON map there from
 * request paths to working copies, which the router finds through an environment variable, and
 * UrlFor turns a file under the root into its address. PhpServers stops all servers when the
 * application quits.
 */
#include "preview/php_server.h"

#include "io/durable_file.h"
#include "io/io_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Limit for starting the probe, for its run and for the server becoming reachable; also shown in
// whole seconds in the timeout message.
constexpr int kStartTimeoutMs = 10000;
// Only the last 16 KiB of server output are kept in m_output.
constexpr qsizetype kKeptOutput = 16 * 1024;

// A port nobody listens on now: the system's choice for a socket bound to 0.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    // Binding to port 0 lets the kernel pick a port and getsockname reads it back. The socket is
    // closed before PHP binds, so the port can be taken in between. Returns 0 on any failure.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// True when a TCP connect to the loopback port succeeds, which is how StartOnce learns that PHP is
// listening.
bool Accepting(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

QString CleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The server's own files in its temporary folder: replaced whole, so the
// router never reads half a map; no need to wait for the disk.
bool WriteTemporary(const QString &path, const QByteArray &bytes)
{
    try {
        DurableFile::Write(path, bytes, DurableFile::TDurability::Unsynced);
    } catch (const EInOutError &) {
        return false;
    }
    return true;
}

bool Inside(const QString &path, const QString &folder)
{
    // Equal, or under the folder after a "/"; the added slash keeps "/srv/ab" from counting as
    // inside "/srv/a".
    if (path == folder)
        return true;
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The child dies with the program, even when the program is killed.
void DieWithParent(QProcess *process)
{
    const pid_t parent = ::getpid();
    // Runs in the child before the program is executed: PR_SET_PDEATHSIG has the kernel kill it
    // when the parent dies.
    process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the program ended before this line
            ::_exit(1);
    });
}

} // namespace

TPreviewKind PreviewKindOf(const QString &fileName)
{
    // Only the part after the last "/" or "\" is searched, so a dot in a folder name is not taken
    // for an extension; a name without a dot is a plain page.
    const QString name = fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return TPreviewKind::Page;
    const QString ext = name.mid(dot + 1).toLower();
    static const QStringList php = {QStringLiteral("php"), QStringLiteral("php3"), QStringLiteral("php4"),
                                    QStringLiteral("php5"), QStringLiteral("phtml")};
    static const QStringList serverOnly = {QStringLiteral("asp"), QStringLiteral("aspx"), QStringLiteral("asa"),
                                           QStringLiteral("ascx"), QStringLiteral("ashx"), QStringLiteral("asmx"),
                                           QStringLiteral("jsp"), QStringLiteral("jspx"), QStringLiteral("cfm"),
                                           QStringLiteral("cfml")};
    if (php.contains(ext))
        return TPreviewKind::Php;
    if (serverOnly.contains(ext))
        return TPreviewKind::ServerOnly;
    return TPreviewKind::Page;
}

QString PhpRootFor(const QString &documentPath, const QString &projectFile, bool projectRoot)
{
    const QString own = QDir::cleanPath(QFileInfo(documentPath).absolutePath());
    if (!projectRoot || projectFile.isEmpty())
        return own;
    const QString project = QDir::cleanPath(QFileInfo(projectFile).absolutePath());
    // A page outside the project's folder is served from its own folder even with projectRoot set.
    return Inside(own, project) ? project : own;
}

TPhpServer::TPhpServer(const QString &root) : m_root(QDir::cleanPath(root)) {}

TPhpServer::~TPhpServer()
{
    Stop();
}

bool TPhpServer::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 TPhpServer::ProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

void TPhpServer::Stop()
{
    if (!m_process)
        return;
    // Signals are disconnected first so the output handler no longer runs while the process is
    // torn down.
    m_process->disconnect();
    if (m_process->state() != QProcess::NotRunning) {
        // Terminate first, kill if it has not ended within three seconds, then wait one more
        // second.
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
    // Port 0 means no server; UrlFor then returns an empty URL.
    m_port = 0;
}

bool TPhpServer::Start(const TPhpSettings &settings, TPhpFailure *failure, QString *output)
{
    Stop();
    m_settings = settings;
    *failure = TPhpFailure::None;
    output->clear();

    // The version, for the status bar; it also tells a missing or broken PHP
    // before a server is attempted.
    {
        QProcess probe;
        DieWithParent(&probe);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(settings.program, {QStringLiteral("-r"), QStringLiteral("echo PHP_VERSION;")});
        // A program that cannot be started at all is NotInstalled, with Qt's error text as the
        // output.
        if (!probe.waitForStarted(kStartTimeoutMs)) {
            *failure = TPhpFailure::NotInstalled;
            *output = probe.errorString();
            return false;
        }
        if (!probe.waitForFinished(kStartTimeoutMs)) {
            probe.kill();
            probe.waitForFinished(1000);
            *failure = TPhpFailure::Failed;
            *output = QString::fromLocal8Bit(probe.readAll());
            return false;
        }
        const QString said = QString::fromLocal8Bit(probe.readAll()).trimmed();
        // The probe must exit normally with code 0 and print something starting with a digit;
        // anything else, an empty answer included, is Failed.
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0 || said.isEmpty()
            || !said.front().isDigit()) {
            *failure = TPhpFailure::Failed;
            *output = said;
            return false;
        }
        m_version = said;
    }

    // The folder and router are made once per server and reused on restarts; on any failed step
    // the folder is dropped so the next Start tries again.
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vellomy-php-XXXXXX"));
        QFile router(QStringLiteral(":/preview/php_router.php"));
        if (!m_dir->isValid() || !router.open(QIODevice::ReadOnly)
            || !WriteTemporary(m_dir->filePath(QStringLiteral("router.php")), router.readAll())) {
            m_dir.reset();
            *failure = TPhpFailure::Failed;
            *output = QStringLiteral("Směrovač pro PHP nelze zapsat do dočasné složky.");
            return false;
        }
    }
    // Rewrites pages.json so the new server sees the current page map.
    WritePages();

    QStringList options = {QStringLiteral("-d"), QStringLiteral("display_errors=1"),
                           QStringLiteral("-d"), QStringLiteral("display_startup_errors=1"),
                           QStringLiteral("-d"), QStringLiteral("html_errors=1")};
    options += PhpOptionArguments(settings.options);
    // A port found free may be taken before PHP binds it: another is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = FreePort();
        QStringList args = options;
        args << QStringLiteral("-S") << QStringLiteral("127.0.0.1:%1").arg(m_port) << QStringLiteral("-t")
             << m_root << m_dir->filePath(QStringLiteral("router.php"));
        bool portTaken = false;
        if (StartOnce(args, failure, output, &portTaken))
            return true;
        // Any failure other than a taken port ends the retries; after three taken ports Start
        // gives up with the last failure.
        if (!portTaken)
            break;
    }
    m_port = 0;
    return false;
}

bool TPhpServer::StartOnce(const QStringList &arguments, TPhpFailure *failure, QString *output, bool *portTaken)
{
    m_output.clear();
    m_process = std::make_unique<QProcess>();
    QProcess *p = m_process.get();
    DieWithParent(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The router finds the page map through this variable.
    env.insert(QStringLiteral("VELLOMY_PHP_PAGES"), m_dir->filePath(QStringLiteral("pages.json")));
    // Workers would be children of PHP that do not die with the program.
    env.remove(QStringLiteral("PHP_CLI_SERVER_WORKERS"));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(m_root);
    p->setProcessChannelMode(QProcess::MergedChannels);
    // Every request is logged: the log is read as it comes (a full pipe would
    // stop the server) and only its end is kept.
    QObject::connect(p, &QProcess::readyRead, p, [this, p] {
        m_output += p->readAll();
        if (m_output.size() > kKeptOutput)
            m_output.remove(0, m_output.size() - kKeptOutput);
    });
    p->start(m_settings.program, arguments);
    if (!p->waitForStarted(kStartTimeoutMs)) {
        *failure = TPhpFailure::NotInstalled;
        *output = p->errorString();
        m_process.reset();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls until the port accepts, the process ends or the timeout passes; the 25 ms
    // waitForFinished serves as the pause between checks.
    while (waited.elapsed() < kStartTimeoutMs) {
        if (p->state() == QProcess::NotRunning)
            break;
        if (Accepting(m_port))
            return true;
        p->waitForFinished(25);
    }
    // The rest of the output is read before Stop drops the process; Stop also resets m_port but
    // leaves m_output for the message.
    m_output += p->readAll();
    const bool stillRunning = p->state() != QProcess::NotRunning;
    Stop();
    *failure = TPhpFailure::Failed;
    *output = QString::fromLocal8Bit(m_output).trimmed();
    if (stillRunning)
        *output += QStringLiteral("\nServer PHP neodpověděl do %1 sekund.").arg(kStartTimeoutMs / 1000);
    *portTaken = m_output.contains("Address already in use");
    return false;
}

void TPhpServer::SetPages(const QMap<QString, QString> &documentToWorkingCopy)
{
    QMap<QString, QString> pages;
    for (auto it = documentToWorkingCopy.begin(); it != documentToWorkingCopy.end(); ++it) {
        const QString doc = CleanAbsolute(it.key());
        // Only documents strictly under the root are kept, with cleaned paths, and the file is
        // rewritten only when the map changed.
        if (Inside(doc, m_root) && doc != m_root)
            pages.insert(doc, CleanAbsolute(it.value()));
    }
    if (pages == m_pages)
        return;
    m_pages = pages;
    WritePages();
}

void TPhpServer::WritePages()
{
    if (!m_dir)
        return;
    // Request paths as the router sees them ("/sub/page.php") to working copies.
    QJsonObject map;
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
        map.insert(it.key().mid(m_root.size() == 1 ? 0 : m_root.size()), it.value());
    WriteTemporary(m_dir->filePath(QStringLiteral("pages.json")), QJsonDocument(map).toJson(QJsonDocument::Compact));
}

QUrl TPhpServer::UrlFor(const QString &path) const
{
    const QString file = CleanAbsolute(path);
    if (!Inside(file, m_root) || m_port == 0)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    // Same stripping as WritePages; the root itself leaves an empty path, which becomes "/".
    url.setPath(m_root.size() == 1 ? file : file.mid(m_root.size()), QUrl::DecodedMode);
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

TPhpServers::~TPhpServers()
{
    StopAll();
}

TPhpServer *TPhpServers::Ensure(const QString &root, const TPhpSettings &settings, TPhpFailure *failure,
                                QString *output)
{
    const QString key = QDir::cleanPath(root);
    auto it = m_servers.find(key);
    // Reuse needs a running server with equal settings; otherwise the same entry is restarted, and
    // Start stops it first.
    if (it != m_servers.end() && it->second->IsRunning() && it->second->Settings() == settings) {
        *failure = TPhpFailure::None;
        return it->second.get();
    }
    if (it == m_servers.end())
        it = m_servers.emplace(key, std::make_unique<TPhpServer>(key)).first;
    if (it->second->Start(settings, failure, output))
        return it->second.get();
    // A server that failed to start is removed, so Find returns null for that root.
    m_servers.erase(it);
    return nullptr;
}

TPhpServer *TPhpServers::Find(const QString &root) const
{
    const auto it = m_servers.find(QDir::cleanPath(root));
    return it == m_servers.end() ? nullptr : it->second.get();
}

TPhpServer *TPhpServers::ForPort(int port) const
{
    for (const auto &[root, server] : m_servers) {
        // Checks IsRunning too, so a server whose process has ended but whose port is still
        // recorded is not matched.
        if (server->Port() == port && server->IsRunning())
            return server.get();
    }
    return nullptr;
}

QList<TPhpServer *> TPhpServers::All() const
{
    QList<TPhpServer *> list;
    for (const auto &[root, server] : m_servers)
        list << server.get();
    return list;
}

void TPhpServers::Retain(const QStringList &roots)
{
    for (auto it = m_servers.begin(); it != m_servers.end();) {
        // Roots are compared with the stored keys, which are cleaned paths; erasing destroys the
        // server, and its destructor stops it.
        if (roots.contains(it->first))
            ++it;
        else
            it = m_servers.erase(it);
    }
}

void TPhpServers::StopAll()
{
    // Clearing the map destroys each server, and each destructor calls Stop.
    m_servers.clear();
}

TPhpServers &PhpServers()
{
    static TPhpServers servers;
    static bool hooked = false;
    // Hooked once, on the first call made after the application object exists; calls before that
    // return the servers without the quit hook.
    if (!hooked && QCoreApplication::instance()) {
        hooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [] { PhpServers().StopAll(); });
    }
    return servers;
}
