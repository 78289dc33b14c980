// Reading and writing whole text files as lines, in a detected encoding.
#pragma once

#include "io/codec.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TTextFileContent {
    QStringList lines;
    Codec::TextEncoding encoding = Codec::TextEncoding::Windows1250;
};

// A whole file as the editor takes it: lines joined by LF, and how to write
// them back.
struct TTextFileText {
    QString text;
    Codec::TTextFormat format;
};

namespace TextFile {

// Searching and converting pass over larger files; the editor opens them
// with a notice that work may be slower.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;
// The editor's positions are 32-bit: a page's characters (UTF-16 units, up
// to one per byte) must fit them with room for editing.
constexpr qint64 kMaxEditableBytes = 512 * 1024 * 1024;

// Reads and decodes path, in the given encoding or the one its bytes show.
// Throws EInOutError when it cannot be read.
TTextFileContent Read(const QString &path,
                      std::optional<Codec::TextEncoding> encoding = std::nullopt);

// A document as one text (Codec::DecodeDocument), without a list of lines:
// its format read from the bytes, or known (a working copy the program wrote).
TTextFileText ReadJoined(const QString &path, const Codec::TTextFormat *known = nullptr);

// Writes each line followed by CR LF through a temporary file that replaces
// path only once it is complete. Throws EInOutError on failure, leaving path
// as it was.
void Write(const QString &path, const QStringList &lines, Codec::TextEncoding encoding);

// The program's own files are Windows-1250; a path or note holding a
// character the code page lacks is written as UTF-8 with its byte-order
// mark instead, so it reads back unchanged.
Codec::TextEncoding OwnFileEncoding(const QStringList &lines);

// Bytes that hold a NUL in their first 64 KiB are taken for a binary file.
// After a UTF-16 byte-order mark a NUL unit counts, and an odd size (the
// file's size when known, else that of bytes).
bool LooksBinary(const QByteArray &bytes, qint64 fileSize = -1);

} // namespace TextFile
