// PHP's built-in web server ("php -S"), one per root folder, through which
// PHP pages are previewed as PHP renders them.
#pragma once

#include "preview/php_settings.h"

#include <QMap>
#include <map>
#include <QString>
#include <QUrl>

#include <memory>

class QProcess;
class QTemporaryDir;

enum class TPhpFailure {
    None,
    NotInstalled, // the PHP program cannot be started at all
    Failed,       // it started but gave no server (broken, port taken, bad root)
};

// What the preview shows for a file: rendered by the browser, run by PHP,
// run only by some other server (nothing here can), or not showable.
enum class TPreviewKind { Page, Php, ServerOnly };

// By the file name's extension, letter case ignored: .php, .php3 to .php5
// and .phtml run through PHP; .asp and the like need their own server.
TPreviewKind PreviewKindOf(const QString &fileName);

// The folder PHP serves a page from: the project's folder when a project is
// open, projectRoot is set and the page lies inside it; the page's own
// folder otherwise. Paths are absolute; the result has no trailing "/".
QString PhpRootFor(const QString &documentPath, const QString &projectFile, bool projectRoot);

// One server for one root: listens on 127.0.0.1 on a free port, runs the
// program's router, and dies with the program.
class TPhpServer
{
public:
    explicit TPhpServer(const QString &root);
    ~TPhpServer();

    // Starts it (stopping a running one first). On failure, *output holds
    // what PHP said, or the system's reason when it could not be started.
    bool Start(const TPhpSettings &settings, TPhpFailure *failure, QString *output);
    void Stop();
    bool IsRunning() const;

    QString Root() const { return m_root; }
    int Port() const { return m_port; }
    qint64 ProcessId() const;
    QString Version() const { return m_version; }
    TPhpSettings Settings() const { return m_settings; }

    // The pages whose working copy PHP executes instead of the file: the
    // open documents under the root (absolute document path -> working copy).
    void SetPages(const QMap<QString, QString> &documentToWorkingCopy);
    // The address of a file under the root, or an empty URL for one outside.
    QUrl UrlFor(const QString &path) const;

private:
    bool StartOnce(const QStringList &arguments, TPhpFailure *failure, QString *output, bool *portTaken);
    void WritePages();

    QString m_root;
    int m_port = 0;
    QString m_version;
    TPhpSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir; // the router and the page list, outside the root
    std::unique_ptr<QProcess> m_process;
    QMap<QString, QString> m_pages;
    QByteArray m_output; // the end of what the server said, for a failure message
};

// Every server of the program, by root.
class TPhpServers
{
public:
    ~TPhpServers();
    // The root's running server, started (or restarted with new settings)
    // when needed; nullptr when it cannot run, with the reason.
    TPhpServer *Ensure(const QString &root, const TPhpSettings &settings, TPhpFailure *failure,
                       QString *output);
    TPhpServer *Find(const QString &root) const;
    TPhpServer *ForPort(int port) const;
    QList<TPhpServer *> All() const;
    // Stops every server whose root is not listed.
    void Retain(const QStringList &roots);
    void StopAll();

private:
    std::map<QString, std::unique_ptr<TPhpServer>> m_servers;
};

// The program's servers, stopped when the application quits.
TPhpServers &PhpServers();
