// The hand-off between two starts of the program over the local socket,
// both ends in one process: the later start runs on a thread of its own
// because it waits for the running program's answer.
#include "app/instance_request.h"
#include "app/single_instance.h"

#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A later start on its own thread; done tells when it has its answer.
struct TLaterStart {
    std::atomic<bool> done = false;
    THandOff result = THandOff::Failed;
    std::thread thread;
    TLaterStart(const QString &name, const QStringList &paths)
        : thread([this, name, paths] {
              result = HandToRunningInstance(name, paths);
              done = true;
          })
    {
    }
    ~TLaterStart() { thread.join(); }
};

} // namespace

class TstSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void firstStartListens();
    void laterStartsHandTheirFiles_data();
    void laterStartsHandTheirFiles();
    void requestsWaitUntilReady();
    void staleSocketReplaced();
    void namesPerDisplayAndFolder();
    void messagesDecoded_data();
    void messagesDecoded();
    void untrustedPathsChecked();
    void otherUsersRefused();
};

void TstSingleInstance::firstStartListens()
{
    QTemporaryDir dir;
    const QString name = dir.path() + u"/s"_s;
    QCOMPARE(HandToRunningInstance(name, {}), THandOff::NoInstance);
    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    QVERIFY(server.IsListening());
}

void TstSingleInstance::laterStartsHandTheirFiles_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("two files") << QStringList{u"/tmp/a.htm"_s, u"/tmp/b b.htm"_s};
    QTest::newRow("Czech name") << QStringList{u"/tmp/stránka žluťoučká.htm"_s};
    QTest::newRow("no files: only to the front") << QStringList{};
}

void TstSingleInstance::laterStartsHandTheirFiles()
{
    QFETCH(QStringList, paths);
    QTemporaryDir dir;
    const QString name = dir.path() + u"/s"_s;
    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    QList<QStringList> received;
    server.SetReady([&](const QStringList &p) { received << p; });

    TLaterStart later(name, paths);
    QTRY_VERIFY(later.done);
    QCOMPARE(later.result, THandOff::Delivered);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first(), paths);
}

void TstSingleInstance::requestsWaitUntilReady()
{
    // Files handed over while the windows are still being made are opened
    // once the program is ready, in the order they came.
    QTemporaryDir dir;
    const QString name = dir.path() + u"/s"_s;
    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    {
        TLaterStart first(name, {u"/tmp/1.htm"_s});
        QTRY_VERIFY(first.done);
        QCOMPARE(first.result, THandOff::Delivered);
    }
    {
        TLaterStart second(name, {u"/tmp/2.htm"_s});
        QTRY_VERIFY(second.done);
    }
    QList<QStringList> received;
    server.SetReady([&](const QStringList &p) { received << p; });
    QCOMPARE(received, (QList<QStringList>{{u"/tmp/1.htm"_s}, {u"/tmp/2.htm"_s}}));
}

void TstSingleInstance::staleSocketReplaced()
{
    // A killed program leaves its socket file; nobody answers on it.
    QTemporaryDir dir;
    const QString name = dir.path() + u"/s"_s;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
    memcpy(addr.sun_path, path.constData(), path.size());
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(name));

    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    QVERIFY(server.IsListening());
    QStringList received;
    server.SetReady([&](const QStringList &p) { received = p; });
    TLaterStart later(name, {u"/tmp/x.htm"_s});
    QTRY_VERIFY(later.done);
    QCOMPARE(later.result, THandOff::Delivered);
    QCOMPARE(received, QStringList{u"/tmp/x.htm"_s});
}

void TstSingleInstance::namesPerDisplayAndFolder()
{
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":5");
    const QString a = InstanceServerName(u"/opt/a/"_s);
    QCOMPARE(InstanceServerName(u"/opt/a"_s), a); // the trailing "/" does not count
    QVERIFY(InstanceServerName(u"/opt/b/"_s) != a);
    qputenv("DISPLAY", ":6");
    QVERIFY(InstanceServerName(u"/opt/a/"_s) != a);
    qputenv("DISPLAY", oldDisplay);
}

void TstSingleInstance::messagesDecoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("paths");
    using D = InstanceRequest::TDecode;
    const QStringList two{u"/tmp/a.htm"_s, u"/tmp/stránka b.htm"_s};
    const QByteArray whole = InstanceRequest::Encode(two);
    QTest::newRow("a whole message") << whole << int(D::Complete) << two;
    QTest::newRow("no files") << InstanceRequest::Encode({}) << int(D::Complete) << QStringList{};
    QTest::newRow("cut in a path: wait") << whole.left(whole.size() - 3) << int(D::Incomplete) << QStringList{};
    QTest::newRow("only the magic: wait") << whole.left(4) << int(D::Incomplete) << QStringList{};
    QByteArray other = whole;
    other[0] = 'X';
    QTest::newRow("another program's bytes") << other << int(D::Invalid) << QStringList{};
    QByteArray hugeCount = whole.left(4);
    hugeCount.append("\x7f\xff\xff\xff", 4);
    QTest::newRow("a count no message can hold") << hugeCount << int(D::Invalid) << QStringList{};
    QTest::newRow("over the size limit")
        << InstanceRequest::Encode({QString(int(InstanceRequest::MaxSize), u'a')}) << int(D::Invalid) << QStringList{};
}

void TstSingleInstance::messagesDecoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(QStringList, paths);
    QStringList decoded;
    QCOMPARE(int(InstanceRequest::Decode(bytes, &decoded)), result);
    QCOMPARE(decoded, paths);
}

void TstSingleInstance::untrustedPathsChecked()
{
    // Anyone of the user's processes can write to the socket: only names of
    // files (or of files still to be made) reach the open command.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"a.htm"_s);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString fifo = dir.filePath(u"pipe"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fresh = dir.filePath(u"nová.htm"_s);
    const QStringList sent{file,
                           fresh,
                           dir.path() + u"/x/../a.htm"_s,
                           u"a.htm"_s,
                           u"-platform"_s,
                           u"--reverse"_s,
                           dir.path(),
                           u"/dev/null"_s,
                           fifo,
                           dir.path() + u"/a\nb.htm"_s,
                           QString()};
    QCOMPARE(InstanceRequest::AcceptablePaths(sent), (QStringList{file, fresh, file}));
}

void TstSingleInstance::otherUsersRefused()
{
    // Even with the socket's mode loosened, a start by another user hands
    // over nothing and gets no answer.
    if (::getuid() != 0)
        QSKIP("needs root to start a process as another user");
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ExeOther | QFileDevice::ExeGroup));
    const QString name = dir.path() + u"/s"_s;
    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0777), 0);
    QList<QStringList> received;
    server.SetReady([&](const QStringList &p) { received << p; });

    const QByteArray message = InstanceRequest::Encode({u"/tmp/cizí.htm"_s});
    const QByteArray socketPath = QFile::encodeName(name);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
            ::_exit(4);
        if (::write(fd, message.constData(), size_t(message.size())) != message.size())
            ::_exit(5);
        char answer = 0;
        ::_exit(::read(fd, &answer, 1) == 1 && answer == 'K' ? 1 : 0);
    }
    int status = -1;
    bool reaped = false;
    QTRY_VERIFY_WITH_TIMEOUT(reaped || (reaped = ::waitpid(child, &status, WNOHANG) == child), 10000);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // connected, sent, and no answer
    QTest::qWait(200);
    QVERIFY(received.isEmpty());

    // The owner's own start still gets through.
    TLaterStart later(name, {u"/tmp/vlastní.htm"_s});
    QTRY_VERIFY(later.done);
    QCOMPARE(later.result, THandOff::Delivered);
    QCOMPARE(received, (QList<QStringList>{{u"/tmp/vlastní.htm"_s}}));
}

QTEST_MAIN(TstSingleInstance)
#include "tst_single_instance.moc"
