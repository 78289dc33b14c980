#include "documents/working_copy_lock.h"

#include <QFile>
#include <QHash>

#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WorkingCopyLocks {

namespace {

std::mutex &Mutex()
{
    static std::mutex m;
    return m;
}

// wc -> the descriptor that carries its lock.
QHash<QString, int> &Held()
{
    static QHash<QString, int> held;
    return held;
}

enum class TTry { Locked, Busy, Missing };

// Opens wc and locks it without waiting; *fd gets the descriptor when locked.
TTry TryLock(const QString &wc, int *fd)
{
    const QByteArray name = QFile::encodeName(wc);
    // Open for reading: a file held open for writing would keep the user
    // from making the disk read-only. Lock emulation on network file systems
    // refuses such a descriptor (EBADF); there it is opened for writing.
    int f = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (f < 0)
        return TTry::Missing;
    int locked = ::flock(f, LOCK_EX | LOCK_NB);
    if (locked != 0 && errno == EBADF) {
        ::close(f);
        f = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (f < 0)
            return TTry::Missing;
        locked = ::flock(f, LOCK_EX | LOCK_NB);
    }
    if (locked != 0) {
        const int e = errno;
        ::close(f);
        return e == EWOULDBLOCK ? TTry::Busy : TTry::Missing;
    }
    // Replaced between the open and the lock: the lock is on a file no
    // longer there.
    struct stat opened {}, now {};
    if (::fstat(f, &opened) != 0 || ::stat(name.constData(), &now) != 0 || opened.st_dev != now.st_dev
        || opened.st_ino != now.st_ino) {
        ::close(f);
        return TTry::Missing;
    }
    *fd = f;
    return TTry::Locked;
}

} // namespace

bool Take(const QString &wc)
{
    std::lock_guard lock(Mutex());
    if (Held().contains(wc))
        return true;
    int fd = -1;
    if (TryLock(wc, &fd) != TTry::Locked)
        return false;
    Held().insert(wc, fd);
    return true;
}

bool HeldElsewhere(const QString &wc)
{
    std::lock_guard lock(Mutex());
    if (Held().contains(wc))
        return false;
    int fd = -1;
    const TTry t = TryLock(wc, &fd);
    if (t == TTry::Locked)
        ::close(fd);
    return t == TTry::Busy;
}

bool HeldHere(const QString &wc)
{
    std::lock_guard lock(Mutex());
    return Held().contains(wc);
}

void Renew(const QString &wc)
{
    std::lock_guard lock(Mutex());
    const auto it = Held().find(wc);
    if (it == Held().end())
        return;
    struct stat old {}, now {};
    if (::fstat(*it, &old) == 0 && ::stat(QFile::encodeName(wc).constData(), &now) == 0 && old.st_dev == now.st_dev
        && old.st_ino == now.st_ino)
        return; // rewritten in place: still the locked file
    int fd = -1;
    if (TryLock(wc, &fd) != TTry::Locked)
        return; // keeps the old one: better than none for as long as it lasts
    ::close(*it);
    *it = fd;
}

void Release(const QString &wc)
{
    std::lock_guard lock(Mutex());
    const auto it = Held().find(wc);
    if (it == Held().end())
        return;
    ::close(*it);
    Held().erase(it);
}

void ReleaseAll()
{
    std::lock_guard lock(Mutex());
    for (const int fd : std::as_const(Held()))
        ::close(fd);
    Held().clear();
}

} // namespace WorkingCopyLocks
