/*
 * Encodes a path list as a tag word followed by a QDataStream string list at a fixed stream
 * version, and decodes it from bytes that may still be arriving. Decode tells a short read
 * (Incomplete, wait for more) from a wrong or oversized message (Invalid), and fills paths only on
 * Complete.
 */
#include "app_core/instance_request.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace InstanceRequest {

namespace {

constexpr quint32 Magic = 0x56454c31; // "VEL1"

bool Acceptable(const QString &path)
{
    // Length is capped at 4096 characters before any call reaches the file system.
    if (path.isEmpty() || path.size() > 4096 || !QDir::isAbsolutePath(path) || !path.startsWith(u'/'))
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    struct stat st {};
    // A missing file is accepted as a name to create; any other stat failure, such as no
    // permission, rejects the path.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

} // namespace

QByteArray Encode(const QStringList &paths)
{
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << paths;
    return request;
}

TDecode Decode(const QByteArray &bytes, QStringList *paths)
{
    paths->clear();
    if (bytes.size() > MaxSize)
        return TDecode::Invalid;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    in >> magic;
    if (in.status() != QDataStream::Ok)
        return TDecode::Incomplete;
    if (magic != Magic)
        return TDecode::Invalid;
    // The list's count comes from the sender; reading item by item keeps a
    // false count from costing more than the bytes that are there.
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return TDecode::Incomplete;
    // Each string takes at least its 4-byte length field, so a count whose minimum size already
    // exceeds MaxSize cannot be genuine.
    if (count == 0xffffffffu || qint64(count) * 4 > MaxSize)
        return TDecode::Invalid;
    QStringList read;
    for (quint32 i = 0; i < count; ++i) {
        QString path;
        in >> path;
        // Running out mid-list means more bytes may come; any other stream error means corrupt
        // data.
        if (in.status() == QDataStream::ReadPastEnd)
            return TDecode::Incomplete;
        if (in.status() != QDataStream::Ok)
            return TDecode::Invalid;
        read << path;
    }
    *paths = read;
    return TDecode::Complete;
}

QStringList AcceptablePaths(const QStringList &paths)
{
    QStringList kept;
    for (const QString &path : paths) {
        if (Acceptable(path))
            kept << QDir::cleanPath(path);
    }
    return kept;
}

} // namespace InstanceRequest
