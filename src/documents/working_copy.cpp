/*
 * Helpers for document paths: they split at the last "/" or "\", map a document to its working
 * copy "~$name~" and back, and copy, delete or compare files byte for byte.
 */
#include "documents/working_copy.h"

#include "io/durable_file.h"
#include "documents/working_copy_lock.h"
#include "documents/working_copy_writer.h"
#include "io/io_error.h"

#include <QFile>

namespace {

qsizetype LastSeparator(const QString &path)
{
    // With no separator both searches give -1, so the name is the whole path and the folder is
    // empty.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QString ExtractFileName(const QString &path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString ExtractFilePath(const QString &path)
{
    return path.left(LastSeparator(path) + 1);
}

QString WorkingCopyName(const QString &path)
{
    return ExtractFilePath(path) + QStringLiteral("~$") + ExtractFileName(path) + QStringLiteral("~");
}

QString DocumentPath(const QString &workingCopy)
{
    const QString name = ExtractFileName(workingCopy);
    // A name needs "~$" and "~" around it. "~$a.txt~" gives mid(2, 5), which is "a.txt". The
    // prefix itself is not checked.
    if (name.size() < 3)
        return workingCopy;
    return ExtractFilePath(workingCopy) + name.mid(2, name.size() - 3);
}

void CopyFileContents(const QString &src, const QString &dst, bool synced)
{
    // Documents are at most 64 MB: read whole, then replace the target in
    // one step.
    DurableFile::Write(dst, DurableFile::Read(src),
                       synced ? DurableFile::TDurability::Synced : DurableFile::TDurability::Unsynced);
}

void DeleteWorkingCopy(const QString &path)
{
    // A write still under way would bring the file back after the removal.
    WorkingCopyWriter::Discard(path);
    // The lock's descriptor is closed before the file is removed.
    WorkingCopyLocks::Release(path);
    QFile f(path);
    if (!f.exists())
        return;
    if (!f.remove())
        throw EInOutError(path, f.errorString());
}

bool SameFileContents(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // A file that cannot be opened counts as different.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    if (fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        // The sizes are equal, so the chunks of both files stay in step.
        if (fa.read(65536) != fb.read(65536))
            return false;
    }
    return true;
}
