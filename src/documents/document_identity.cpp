/*
 * Turns a path into one absolute, canonical spelling, resolving as much of it as exists, and tells
 * two paths apart by the device and inode that stat reports for each.
 */
#include "documents/document_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString CanonicalDocumentPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Not there (yet): the folder is resolved as far as it exists.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    // Neither the file nor its folder exists: the absolute path is only cleaned lexically, and no
    // link is resolved.
    return QDir::cleanPath(info.absoluteFilePath());
}

bool SameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
