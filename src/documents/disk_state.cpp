/*
 * Takes stat-based stamps of a document file, optionally with a SHA-1 of its content, and compares
 * two stamps to classify a change as none, changed or deleted. It also creates working copies with
 * permissions derived from the document before any content is written, and removes temporaries
 * left by killed saves. CleanUpFolder keeps a per-folder time of the last scan in a static table,
 * and uses it to skip folder reads it does not need.
 */
#include "documents/disk_state.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiskState {

TDiskStamp StampOf(const QString &path, bool withHash)
{
    TDiskStamp s;
    // Known is set even when stat fails, so a missing file gives Known with Exists false, which
    // Compare reports as Deleted.
    s.Known = true;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.Exists = true;
    s.Size = qint64(st.st_size);
    // For example, 5 s and 20 ns give 5000000020.
    s.MTimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.Device = quint64(st.st_dev);
    s.Inode = quint64(st.st_ino);
    if (withHash) {
        QFile f(path);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // If open or read fails, Hash stays empty and Compare falls back to size and modification
        // time.
        if (f.open(QIODevice::ReadOnly) && hash.addData(&f))
            s.Hash = hash.result();
    }
    return s;
}

TChange Compare(const TDiskStamp &known, const TDiskStamp &now)
{
    if (!known.Known || !now.Known)
        return TChange::None;
    if (!now.Exists)
        return known.Exists ? TChange::Deleted : TChange::None;
    if (!known.Exists)
        return TChange::Changed; // back after it was gone
    if (!known.Hash.isEmpty() && !now.Hash.isEmpty())
        return known.Hash == now.Hash ? TChange::None : TChange::Changed;
    return known.Size == now.Size && known.MTimeNs == now.MTimeNs ? TChange::None : TChange::Changed;
}

void PrepareWorkingCopyFile(const QString &document, const QString &wc)
{
    struct stat doc {};
    if (::stat(QFile::encodeName(document).constData(), &doc) != 0)
        return;
    // Execute and special bits are dropped and owner read and write are forced: 0644 stays 0644,
    // and 0400 becomes 0600.
    const mode_t mode = (doc.st_mode & 0666) | 0600;
    const QByteArray name = QFile::encodeName(wc);
    // 0600 from the start; widened below to the document's own only.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A valid descriptor means the file was newly created here; otherwise it already existed, or a
    // symlink sat at that name.
    if (fd >= 0) {
        ::fchmod(fd, mode);
        ::close(fd);
        return;
    }
    struct stat copy {};
    // lstat does not follow a symlink at the copy's name, so S_ISREG leaves such a link untouched.
    if (::lstat(name.constData(), &copy) == 0 && S_ISREG(copy.st_mode) && (copy.st_mode & 07777) != mode)
        ::chmod(name.constData(), mode);
}

int RemoveStaleSaveTemporaries(const QString &folder, const QString &name)
{
    static const QRegularExpression temporary(QStringLiteral("^\\.~(.+)\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    const QStringList pattern{name.isEmpty() ? QStringLiteral(".~*") : QStringLiteral(".~") + name + QStringLiteral(".*")};
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    int removed = 0;
    for (const QFileInfo &f : dir.entryInfoList(pattern, QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.isSymLink())
            continue;
        const QRegularExpressionMatch m = temporary.match(f.fileName());
        // The glob ".~a.*" also lists ".~a.b.XXXXXX"; the greedy capture there is "a.b", not "a",
        // so it is skipped.
        if (!m.hasMatch() || (!name.isEmpty() && m.captured(1) != name))
            continue;
        if (f.lastModified().toUTC() > before)
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

void CleanUpFolder(const QString &folder, TCleanUp when)
{
    static QHash<QString, qint64> lastScan; // folder -> when, in ms since the epoch
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto it = lastScan.constFind(folder);
    // An Open call scans a folder only the first time it is seen; a Save call rescans once 3000 ms
    // have passed.
    if (it != lastScan.constEnd() && (when == TCleanUp::Open || now - *it < 3000))
        return;
    lastScan.insert(folder, now);
    RemoveStaleSaveTemporaries(folder);
}

} // namespace DiskState
