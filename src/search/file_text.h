// A file's bytes as text for searching and replacing: the encodings the editor
// reads (Windows-1250, UTF-8 with or without its mark, UTF-16 with its mark
// either way round), and the way back that leaves every untouched byte as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace FileText {

enum class TKind { Win1250, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// UTF-16 by its byte-order mark, otherwise as the editor decides
// (Codec::DetectEncoding).
TKind Detect(const QByteArray &bytes);

// A NUL in the first 64 KiB of a file without a UTF-16 mark: not a page.
bool IsBinary(const QByteArray &bytes);

qsizetype MarkLength(TKind kind);

// UTF-8 bytes as text, a U+FEFF at their start kept as a character.
QString DecodeUtf8(QByteArrayView bytes);

// The text after the byte-order mark.
QString Decode(const QByteArray &bytes, TKind kind);
// Text as bytes of kind, without a mark.
QByteArray Encode(QStringView text, TKind kind);
// How many bytes text takes in kind (no mark).
qsizetype ByteLength(QStringView text, TKind kind);

// One piece of the decoded text to be replaced.
struct TSplice {
    qsizetype start = 0;
    qsizetype length = 0;
    QString with;
};

// bytes with the pieces (in order, not overlapping) replaced: the bytes
// between them are copied, not re-encoded, so line ends, the mark and every
// untouched character stay exactly. Returns false (and leaves *out alone)
// when the bytes do not decode and encode back to themselves, since then no
// offset can be trusted.
bool Splice(const QByteArray &bytes, TKind kind, const QString &text, const QList<TSplice> &pieces,
            QByteArray *out);

} // namespace FileText
