// The PHP preview router's mapping of a request to a file, run by PHP itself
// over a pipe, against a root holding what a site folder may hold: links out
// of it, a pipe, a link to a device, working copies. Whatever it serves is a
// regular file under the root, or the working copy of an open page.
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>
#include <sys/stat.h>

namespace {

// A temporary tree with a site root inside it, and one PHP process that answers one request at a
// time over its standard input and output.
struct TRouter {
    // Declared first, so it is destroyed last, after the PHP process.
    QTemporaryDir dir;
    QString root;
    // The working copies named in pages.json that exist; a served copy must be one of them.
    QStringList copies;
    std::unique_ptr<QProcess> php;

    TRouter()
    {
        // QProcess needs an application object, which libFuzzer does not make.
        Fuzz::EnsureApplication();
        root = dir.filePath(QStringLiteral("site"));
        // Any failure to build the tree aborts, since a partial tree would make the checks
        // meaningless.
        const auto write = [this](const QString &name, const QByteArray &bytes) {
            const QString path = dir.filePath(name);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
        };
        // secret.txt lies outside the root, reachable only through the out and secret links.
        write(QStringLiteral("secret.txt"), "secret");
        write(QStringLiteral("site/index.php"), "<?php echo 1;");
        write(QStringLiteral("site/page.php"), "<?php echo 'disk';");
        write(QStringLiteral("site/~$page.php~"), "<?php echo 'copy';");
        // This working copy is named by no open page.
        write(QStringLiteral("site/~$left.php~"), "<?php echo 'leftover';");
        write(QStringLiteral("site/sub/style.css"), "body{}");
        write(QStringLiteral("site/sub/deeper/index.html"), "<p>");
        write(QStringLiteral("site/sub/~$index.htm~"), "<p>");
        write(QStringLiteral("site/stránka.htm"), "<p>");
        QDir().mkpath(root + QStringLiteral("/empty"));
        // Links out of the root, to a device, inside it and to nothing, so the router must resolve
        // each one before serving.
        QFile::link(dir.path(), root + QStringLiteral("/out"));
        QFile::link(dir.filePath(QStringLiteral("secret.txt")), root + QStringLiteral("/secret"));
        QFile::link(QStringLiteral("/dev/zero"), root + QStringLiteral("/zero"));
        QFile::link(root + QStringLiteral("/sub/style.css"), root + QStringLiteral("/inside"));
        QFile::link(root + QStringLiteral("/nowhere"), root + QStringLiteral("/dangling"));
        ::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600);
        ::mkfifo(QFile::encodeName(root + QStringLiteral("/sub/index.php")).constData(), 0600);
        copies = {root + QStringLiteral("/~$page.php~"), root + QStringLiteral("/sub/~$index.htm~")};
        // Request paths mapped to working copies; the copy for /gone.php is never written.
        QJsonObject pages{{QStringLiteral("/page.php"), copies[0]},
                          {QStringLiteral("/sub/index.htm"), copies[1]},
                          {QStringLiteral("/gone.php"), root + QStringLiteral("/~$gone.php~")}};
        write(QStringLiteral("pages.json"), QJsonDocument(pages).toJson());

        php = std::make_unique<QProcess>();
        php->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The harness gets the router script, the root and the page map as arguments.
        php->start(QStringLiteral("php"), {QStringLiteral(VELLOMY_FUZZ_DIR "/php_route_harness.php"),
                                          QStringLiteral(VELLOMY_SOURCE_DIR "/src/preview/php_router.php"), root,
                                          dir.filePath(QStringLiteral("pages.json"))});
        // If php cannot start, the run aborts rather than letting every input pass.
        if (!php->waitForStarted(10000)) {
            std::fprintf(stderr, "php cannot be started\n");
            std::abort();
        }
    }

    // Closing the input ends the requests, and the wait lets the process finish before the folder
    // is removed.
    ~TRouter()
    {
        php->closeWriteChannel();
        php->waitForFinished(5000);
    }

    // code, file, copy
    QList<QByteArray> Map(const QByteArray &uri)
    {
        // Each request is a 4-byte big-endian length, then the raw URI, so a URI may hold any
        // bytes, newlines included; e.g. a 5-byte URI goes out as 00 00 00 05 and its bytes.
        QByteArray request(4, '\0');
        qToBigEndian(quint32(uri.size()), request.data());
        php->write(request + uri);
        // Reads until a whole answer line arrives; five seconds without data counts as a hang and
        // aborts.
        while (!php->canReadLine()) {
            if (!php->waitForReadyRead(5000)) {
                std::fprintf(stderr, "the router gave no answer\n");
                std::abort();
            }
        }
        // The answer is one line of code, file and copy separated by tabs, with its newline
        // chopped.
        QList<QByteArray> answer = php->readLine().chopped(1).split('\t');
        Fuzz::Check(answer.size() == 3, "an answer has its three fields");
        return answer;
    }
};

// stat follows links, so a link counts only when its target is a regular file; a pipe, a device or
// a dangling link fails.
bool IsRegularFile(const QByteArray &path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the tree and the PHP process are built once and reused for every input.
    static TRouter router;
    const QByteArray uri = Fuzz::Bytes(data, size);
    const QList<QByteArray> answer = router.Map(uri);
    const int code = answer[0].toInt();
    Fuzz::Check(code == 200 || code == 400 || code == 403 || code == 404, "a known answer");
    if (code != 200)
        return 0;
    const QString file = QFile::decodeName(answer[1]);
    Fuzz::Check(IsRegularFile(answer[1]), "only a regular file is served");
    // canonicalFilePath resolves links, so equality means no link was served, and the prefix with
    // its slash leaves out the root itself and any sibling folder whose name starts the same way.
    const QString real = QFileInfo(file).canonicalFilePath();
    Fuzz::Check(real == file && real.startsWith(QFileInfo(router.root).canonicalFilePath() + u'/'),
                "and it lies under the root");
    Fuzz::Check(!QFileInfo(file).fileName().startsWith(QStringLiteral("~$")), "never a working copy by its name");
    // An empty third field means no working copy stands in for the file.
    if (!answer[2].isEmpty()) {
        Fuzz::Check(router.copies.contains(QFile::decodeName(answer[2])), "a working copy only of an open page");
        Fuzz::Check(IsRegularFile(answer[2]), "that exists");
    }
    return 0;
}
