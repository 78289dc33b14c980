/*
 * Reads and writes whole text files through DurableFile and converts their bytes with Codec. Read
 * decodes the bytes in the given or detected encoding and splits them into lines. ReadJoined keeps
 * the text whole and records its format. Write joins lines with CR LF before encoding them.
 * OwnFileEncoding and LooksBinary only inspect what they are given and never touch the disk.
 */
#include "io/text_file.h"

#include "io/durable_file.h"
#include "io/io_error.h"

namespace TextFile {

TTextFileText ReadJoined(const QString &path, const Codec::TTextFormat *known)
{
    TTextFileText content;
    // DecodeDocument fills content.format as it decodes; known, when given, is passed straight on
    // to it.
    content.text = Codec::DecodeDocument(DurableFile::Read(path), &content.format, known);
    return content;
}

TTextFileContent Read(const QString &path, std::optional<Codec::TextEncoding> encoding)
{
    const QByteArray bytes = DurableFile::Read(path);
    TTextFileContent content;
    content.encoding = encoding ? *encoding : Codec::DetectEncoding(bytes);
    content.lines = Codec::SplitLines(Codec::Decode(bytes, content.encoding));
    return content;
}

void Write(const QString &path, const QStringList &lines, Codec::TextEncoding encoding)
{
    DurableFile::Write(path, Codec::Encode(Codec::JoinLinesCrLf(lines), encoding));
}

Codec::TextEncoding OwnFileEncoding(const QStringList &lines)
{
    bool ascii = true;
    for (const QString &line : lines) {
        for (QChar c : line) {
            unsigned char b;
            // One character that the code page lacks settles the result, since no Windows-1250
            // file can hold it.
            if (!Codec::UnicodeToWin1250(c.unicode(), &b))
                return Codec::TextEncoding::Utf8Bom;
            ascii = ascii && c.unicode() < 0x80;
        }
    }
    // Code-page text whose bytes happen to be valid UTF-8 would be read back
    // as UTF-8 and change: such lines are written as UTF-8 with its mark.
    if (!ascii && Codec::DetectEncoding(Codec::EncodeWin1250(Codec::JoinLinesCrLf(lines)))
                      != Codec::TextEncoding::Windows1250)
        return Codec::TextEncoding::Utf8Bom;
    return Codec::TextEncoding::Windows1250;
}

bool LooksBinary(const QByteArray &bytes, qint64 fileSize)
{
    // Only the first 64 KiB are scanned, so a large file costs no more than a small one.
    const QByteArray head = bytes.left(64 * 1024);
    if (!head.startsWith("\xFF\xFE") && !head.startsWith("\xFE\xFF"))
        return head.contains('\0');
    // UTF-16 is made of 2-byte units, so an odd size such as 1001 bytes cannot be UTF-16.
    if ((fileSize < 0 ? bytes.size() : fileSize) % 2 != 0)
        return true;
    // Starting at 2 skips the mark; a 00 00 pair is a NUL unit in either byte order.
    for (qsizetype i = 2; i + 1 < head.size(); i += 2) {
        if (head[i] == '\0' && head[i + 1] == '\0')
            return true;
    }
    return false;
}

} // namespace TextFile
