// The hand-off between two starts of the program over the local socket,
// both ends in one process: the later start runs on a thread of its own
// because it waits for the running program's answer.
#include "app_core/instance_request.h"
#include "app/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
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
    // Atomic because the test thread polls it inside QTRY_VERIFY while the worker thread sets it;
    // the worker stores result before done, so once done reads true, result holds the hand-off's
    // outcome.
    std::atomic<bool> done = false;
    // Starts as Failed, so a result read before the thread ends never looks like Delivered.
    THandOff result = THandOff::Failed;
    // Declared after done and result, so both are initialised before the thread starts and writes
    // them through the captured this.
    std::thread thread;
    TLaterStart(const QString &name, const QStringList &paths)
        : thread([this, name, paths] {
              // This blocks until the running program answers. The server lives on the test thread
              // and only answers while that thread spins its event loop in QTRY_VERIFY, so calling
              // this on the test thread would stall.
              result = HandToRunningInstance(name, paths);
              done = true;
          })
    {
    }
    // Joining here keeps the captured this valid until the thread ends, even when a failed check
    // returns from the test early.
    ~TLaterStart() { thread.join(); }
};

// A local process that writes any bytes to the socket, on its own thread;
// answer holds what came back before the server closed or 3 s passed.
struct TRawSender {
    // Polled by the test thread while the worker sets it, as in TLaterStart.
    std::atomic<bool> done = false;
    // Written only by the worker thread; the test reads it after done is true.
    QByteArray answer;
    std::thread thread;
    TRawSender(const QString &name, const QByteArray &bytes)
        : thread([this, name, bytes] {
              // The socket is made on the worker thread, so its blocking waits run there and do
              // not depend on the test thread's event loop.
              QLocalSocket socket;
              socket.connectToServer(name);
              // If no connection comes within 2 s, nothing is written and answer stays empty,
              // which the test reads as "not answered".
              if (socket.waitForConnected(2000)) {
                  socket.write(bytes);
                  socket.waitForBytesWritten(3000);
                  // The loop reads while the server keeps the connection open. It ends when the
                  // server closes or when 3 s pass with nothing to read.
                  while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000))
                      answer += socket.readAll();
                  // Picks up bytes that came together with the disconnect, which the loop skips
                  // once the state has left ConnectedState.
                  answer += socket.readAll();
              }
              // Set on every path, connected or not, so the test's wait always ends.
              done = true;
          })
    {
    }
    ~TRawSender() { thread.join(); }
};

} // namespace

// Each test puts its socket at "s" inside a QTemporaryDir of its own, so no two tests share a
// server name.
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
    void hostileMessagesThroughTheSocket_data();
    void hostileMessagesThroughTheSocket();
    void otherUsersRefused();
};

void TstSingleInstance::firstStartListens()
{
    QTemporaryDir dir;
    const QString name = dir.path() + u"/s"_s;
    // When nothing listens at the name, the hand-off reports NoInstance rather than Failed.
    QCOMPARE(HandToRunningInstance(name, {}), THandOff::NoInstance);
    TInstanceServer server;
    // Start also reports NoInstance when it claims the name, and from then on it listens there.
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    QVERIFY(server.IsListening());
}

void TstSingleInstance::laterStartsHandTheirFiles_data()
{
    QTest::addColumn<QStringList>("paths");
    // The space inside "b b.htm" checks that a path is not split at blanks on its way through the
    // socket.
    QTest::newRow("two files") << QStringList{u"/tmp/a.htm"_s, u"/tmp/b b.htm"_s};
    QTest::newRow("Czech name") << QStringList{u"/tmp/stránka žluťoučká.htm"_s};
    // Even with no files, one request arrives: received ends up holding a single empty list.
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
    // The callback appends once per request, so received.size() counts the requests delivered.
    server.SetReady([&](const QStringList &p) { received << p; });

    TLaterStart later(name, paths);
    // QTRY_VERIFY spins the event loop, which lets the server accept and answer while the other
    // thread waits.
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
        // Each TLaterStart joins its thread at the end of its block, so the second request starts
        // only after the first has its answer.
        TLaterStart first(name, {u"/tmp/1.htm"_s});
        QTRY_VERIFY(first.done);
        // Delivered even though SetReady has not been called yet: the server answers at once and
        // keeps the paths until the program is ready.
        QCOMPARE(first.result, THandOff::Delivered);
    }
    {
        TLaterStart second(name, {u"/tmp/2.htm"_s});
        QTRY_VERIFY(second.done);
    }
    QList<QStringList> received;
    // SetReady hands the kept requests to the callback before it returns, oldest first, so
    // received is already filled for the next line.
    server.SetReady([&](const QStringList &p) { received << p; });
    QCOMPARE(received, (QList<QStringList>{{u"/tmp/1.htm"_s}, {u"/tmp/2.htm"_s}}));
}

void TstSingleInstance::staleSocketReplaced()
{
    // A killed program leaves its socket file; nobody answers on it.
    QTemporaryDir dir;
    const QString name = dir.path() + u"/s"_s;
    // A Unix socket that is bound and then closed without listen leaves its file at name with
    // nobody accepting on it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    // sun_path has a fixed size; the strict less-than leaves room for the terminating zero that
    // addr{} already holds.
    QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
    memcpy(addr.sun_path, path.constData(), path.size());
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(name));

    TInstanceServer server;
    // Start has to get past the leftover file at this name and listen there; the delivery below
    // checks that it really answers.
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
    // DISPLAY is process-wide, so its old value is saved and written back at the end for the tests
    // that run later.
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":5");
    // The name depends on both the folder and DISPLAY: one folder with and without a trailing "/"
    // gives one name, while another folder or another display gives a different one.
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
    // Dropping the last 3 bytes cuts the last path short; Incomplete tells the server to wait for
    // more bytes instead of refusing.
    QTest::newRow("cut in a path: wait") << whole.left(whole.size() - 3) << int(D::Incomplete) << QStringList{};
    QTest::newRow("only the magic: wait") << whole.left(4) << int(D::Incomplete) << QStringList{};
    QByteArray other = whole;
    // A changed first byte no longer matches the magic, so Decode gives Invalid without waiting
    // for more.
    other[0] = 'X';
    QTest::newRow("another program's bytes") << other << int(D::Invalid) << QStringList{};
    QByteArray hugeCount = whole.left(4);
    // Four bytes after the magic stand as the path count; a count too large for any message is
    // refused at once instead of waiting for bytes that cannot come.
    hugeCount.append("\x7f\xff\xff\xff", 4);
    QTest::newRow("a count no message can hold") << hugeCount << int(D::Invalid) << QStringList{};
    // One path of MaxSize characters makes the encoded message larger than MaxSize bytes.
    QTest::newRow("over the size limit")
        << InstanceRequest::Encode({QString(int(InstanceRequest::MaxSize), u'a')}) << int(D::Invalid) << QStringList{};
}

void TstSingleInstance::messagesDecoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(QStringList, paths);
    // decoded starts empty, and every row that is not Complete expects it still empty, so Decode
    // must leave no partial list behind.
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
    // A named pipe with owner-only mode; opening one can block, which is why it must not reach the
    // open command.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fresh = dir.filePath(u"nová.htm"_s);
    // Kept, in order: the file, a file not yet made, and the ".." path resolved to the file again.
    // Dropped: a relative name, two options, the folder, a device, the pipe, a name with a line
    // break and an empty string.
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
    // The file appears twice in the result: accepted paths are not de-duplicated.
    QCOMPARE(InstanceRequest::AcceptablePaths(sent), (QStringList{file, fresh, file}));
}

void TstSingleInstance::hostileMessagesThroughTheSocket_data()
{
    // The paths sent ({dir} stands for a folder holding "a.htm", a file;
    // "pipe", a FIFO; and "link", a link to /dev/zero), or raw bytes.
    QTest::addColumn<QStringList>("paths");
    // When raw is not empty it is sent as it is, and paths is ignored.
    QTest::addColumn<QByteArray>("raw");
    // answered means the sender got back exactly "K"; opened is the one list expected at the ready
    // callback.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("opened");
    const QString file = u"{dir}/a.htm"_s;
    const QByteArray none;
    QTest::newRow("a file") << QStringList{file} << none << true << QStringList{file};
    QTest::newRow("a pipe") << QStringList{u"{dir}/pipe"_s, file} << none << true << QStringList{file};
    QTest::newRow("/dev/zero") << QStringList{u"/dev/zero"_s, file} << none << true << QStringList{file};
    QTest::newRow("a link to a device") << QStringList{u"{dir}/link"_s, file} << none << true << QStringList{file};
    QTest::newRow("folders") << QStringList{u"{dir}"_s, u"/"_s, file} << none << true << QStringList{file};
    QTest::newRow("options") << QStringList{u"--help"_s, u"-platform"_s, u"-"_s, file} << none << true
                             << QStringList{file};
    QTest::newRow("a path with a line break") << QStringList{u"{dir}/a.htm\n/etc/passwd"_s, file} << none << true
                                              << QStringList{file};
    // The request is still answered, and the callback gets one empty list, since no path survives
    // the checks.
    QTest::newRow("relative paths") << QStringList{u"a.htm"_s, u"../a.htm"_s} << none << true << QStringList{};
    QTest::newRow("a path through ..") << QStringList{u"{dir}/x/../a.htm"_s} << none << true << QStringList{file};
    // Half of MaxSize characters; the row expects the encoded message to go over the limit, so the
    // server neither answers nor delivers.
    QTest::newRow("one huge path") << QStringList{u"/"_s + QString(int(InstanceRequest::MaxSize / 2), u'a')}
                                   << none << false << QStringList{};
    QByteArray binary;
    // A fixed formula fills 4096 bytes, so the row sends the same bytes on every run.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) & 0xFF);
    QTest::newRow("binary bytes") << QStringList{} << binary << false << QStringList{};
    QTest::newRow("nothing but zeros") << QStringList{} << QByteArray(64, '\0') << false << QStringList{};
    // A valid magic followed by more than MaxSize bytes of filler: the server must refuse rather
    // than keep buffering.
    QByteArray oversized = InstanceRequest::Encode({u"/tmp/a.htm"_s}).left(4);
    oversized += QByteArray(int(InstanceRequest::MaxSize) + 4096, '\x01');
    QTest::newRow("more than the size limit") << QStringList{} << oversized << false << QStringList{};
    QByteArray manyCount = InstanceRequest::Encode({}).left(4);
    // Four bytes that the row names as a count of a million paths, with no path bytes after them.
    manyCount.append("\x00\x10\x00\x00", 4);
    QTest::newRow("a count of a million paths") << QStringList{} << manyCount << false << QStringList{};
    const QByteArray whole = InstanceRequest::Encode({u"/tmp/a.htm"_s});
    // Two bytes short, and the sender closes after waiting for an answer: nothing may be delivered
    // from a cut message.
    QTest::newRow("cut short and closed") << QStringList{} << whole.left(whole.size() - 2) << false << QStringList{};
}

void TstSingleInstance::hostileMessagesThroughTheSocket()
{
    QFETCH(QStringList, paths);
    QFETCH(QByteArray, raw);
    QFETCH(bool, answered);
    QFETCH(QStringList, opened);
    QTemporaryDir dir;
    QFile f(dir.filePath(u"a.htm"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe"_s)).constData(), 0600), 0);
    // The link points at /dev/zero, so it tests whether a path is judged by what it leads to and
    // not by its own name.
    QVERIFY(QFile::link(u"/dev/zero"_s, dir.filePath(u"link"_s)));
    // The temporary folder's path is only known here, so the {dir} placeholders are filled in for
    // both lists.
    for (QString &p : paths)
        p.replace(u"{dir}"_s, dir.path());
    for (QString &p : opened)
        p.replace(u"{dir}"_s, dir.path());
    const QByteArray message = raw.isEmpty() ? InstanceRequest::Encode(paths) : raw;

    const QString name = dir.path() + u"/s"_s;
    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    QList<QStringList> received;
    server.SetReady([&](const QStringList &p) { received << p; });
    {
        TRawSender sender(name, message);
        // The 15 s wait leaves room for the sender's 2 s connection wait plus its 3 s read waits.
        QTRY_VERIFY_WITH_TIMEOUT(sender.done, 15000);
        // Any other answer, including one with extra bytes after "K", counts as not answered.
        QCOMPARE(sender.answer == QByteArray("K"), answered);
    }
    if (answered)
        QCOMPARE(received, QList<QStringList>{opened});
    else
        QVERIFY(received.isEmpty());
    // Whatever came before, the next start still gets through.
    TLaterStart later(name, {u"/tmp/další.htm"_s});
    // Shows that no earlier message left the server stuck on a half-read connection.
    QTRY_VERIFY(later.done);
    QCOMPARE(later.result, THandOff::Delivered);
    // last(), since received may already hold the earlier request's list.
    QCOMPARE(received.last(), QStringList{u"/tmp/další.htm"_s});
}

void TstSingleInstance::otherUsersRefused()
{
    // Even with the socket's mode loosened, a start by another user hands
    // over nothing and gets no answer.
    if (::getuid() != 0)
        QSKIP("needs root to start a process as another user");
    QTemporaryDir dir;
    // Others get only execute on the folder: they can reach the socket by its full path but cannot
    // list the folder.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ExeOther | QFileDevice::ExeGroup));
    const QString name = dir.path() + u"/s"_s;
    TInstanceServer server;
    QCOMPARE(server.Start(name, {}), THandOff::NoInstance);
    // With the socket open to everyone, the refusal checked below cannot come from the file's
    // mode.
    QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0777), 0);
    QList<QStringList> received;
    server.SetReady([&](const QStringList &p) { received << p; });

    const QByteArray message = InstanceRequest::Encode({u"/tmp/cizí.htm"_s});
    const QByteArray socketPath = QFile::encodeName(name);
    // The child uses only plain system calls and leaves through _exit, so Qt's state copied into
    // it is never run or torn down.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process could no longer change
        // its group.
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
    // WNOHANG keeps the event loop running so the server can handle the child's connection; reaped
    // latches, so waitpid is not called again once the child has been collected.
    QTRY_VERIFY_WITH_TIMEOUT(reaped || (reaped = ::waitpid(child, &status, WNOHANG) == child), 10000);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // connected, sent, and no answer
    // Lets late events run, so a delivery that came after the child exited would still show in
    // received.
    QTest::qWait(200);
    QVERIFY(received.isEmpty());

    // The owner's own start still gets through.
    TLaterStart later(name, {u"/tmp/vlastní.htm"_s});
    QTRY_VERIFY(later.done);
    QCOMPARE(later.result, THandOff::Delivered);
    // Only the owner's own request, with nothing from the other user's message in front of it.
    QCOMPARE(received, (QList<QStringList>{{u"/tmp/vlastní.htm"_s}}));
}

QTEST_MAIN(TstSingleInstance)
#include "tst_single_instance.moc"
