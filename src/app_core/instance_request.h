// The message a later start sends to the running program over the local
// socket: its form, and the checks every path in it must pass, since any
// local process of the user may write to the socket.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace InstanceRequest {

// Longest message taken; a start with more files than fit is not a real one.
constexpr qint64 MaxSize = 1 << 20;

QByteArray Encode(const QStringList &paths);

enum class TDecode {
    Complete,   // paths holds the message's paths
    Incomplete, // more bytes may still come
    Invalid,    // not a message of this program, or too long
};
// Reads one message from the start of bytes.
TDecode Decode(const QByteArray &bytes, QStringList *paths);

// The paths the running program may open: absolute, clean of control
// characters, and each either a regular file or a name not yet taken (the
// open command reports a missing file itself). Folders, devices, pipes and
// sockets are dropped, as is anything that could pass for an option.
QStringList AcceptablePaths(const QStringList &paths);

} // namespace InstanceRequest
