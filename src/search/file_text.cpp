/*
 * Turns a file's bytes into the text that is searched, and a replacement in that text back into
 * bytes. Detect picks the kind, and Decode skips the mark and yields the text whose character
 * offsets the matcher reports. Splice maps those offsets to byte offsets through ByteLength and
 * copies every byte outside the replaced pieces unchanged. Before it does, it checks that Encode
 * of the text reproduces the bytes after the mark. Windows-1250 skips that check, since ByteLength
 * counts it as one byte per character.
 */
#include "search/file_text.h"

#include "io/codec.h"
#include "io/text_file.h"

#include <QStringDecoder>

#include <cstring>

namespace FileText {

TKind Detect(const QByteArray &bytes)
{
    // The UTF-16 marks are tested before Codec::DetectEncoding, so a file starting with one is not
    // handed to it at all.
    if (bytes.startsWith("\xFF\xFE"))
        return TKind::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TKind::Utf16BE;
    // Any answer other than the two UTF-8 ones falls out of the switch to Win1250.
    switch (Codec::DetectEncoding(bytes)) {
    case Codec::TextEncoding::Utf8:
        return TKind::Utf8;
    case Codec::TextEncoding::Utf8Bom:
        return TKind::Utf8Bom;
    case Codec::TextEncoding::Windows1250:
        break;
    }
    return TKind::Win1250;
}

bool IsBinary(const QByteArray &bytes)
{
    // In UTF-16 every ASCII character carries a zero byte, so a file with a UTF-16 mark is
    // exempted from the NUL test.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return TextFile::LooksBinary(bytes);
}

// The bytes of the mark, which Decode skips and Splice copies as they are; Utf8 and Win1250 have
// none.
qsizetype MarkLength(TKind kind)
{
    switch (kind) {
    case TKind::Utf8Bom:
        return 3;
    case TKind::Utf16LE:
    case TKind::Utf16BE:
        return 2;
    default:
        return 0;
    }
}

QString DecodeUtf8(QByteArrayView bytes)
{
    // QString::fromUtf8 would drop a U+FEFF at the start as a mark, which a
    // line or the text after the file's own mark may hold as a character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString Decode(const QByteArray &bytes, TKind kind)
{
    const qsizetype mark = MarkLength(kind);
    // p and n cover the bytes after the mark; Win1250 decodes the whole array, its mark length
    // being 0.
    const char *p = bytes.constData() + mark;
    const qsizetype n = bytes.size() - mark;
    switch (kind) {
    case TKind::Win1250:
        return Codec::DecodeWin1250(bytes);
    case TKind::Utf8:
    case TKind::Utf8Bom:
        return DecodeUtf8(QByteArrayView(p, n));
    case TKind::Utf16LE:
    case TKind::Utf16BE: {
        // n / 2 drops an odd last byte: 7 bytes after the mark give 3 characters, and ByteLength
        // then gives 6, so Splice refuses such a file.
        QString text(n / 2, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(text.data());
        for (qsizetype i = 0; i < n / 2; ++i) {
            const auto lo = static_cast<unsigned char>(p[2 * i]);
            const auto hi = static_cast<unsigned char>(p[2 * i + 1]);
            // For Utf16LE the bytes 0x41 0x00 give U+0041; for Utf16BE the same unit comes from
            // 0x00 0x41.
            d[i] = kind == TKind::Utf16LE ? char16_t(lo | (hi << 8)) : char16_t(hi | (lo << 8));
        }
        return text;
    }
    }
    return {};
}

QByteArray Encode(QStringView text, TKind kind)
{
    switch (kind) {
    case TKind::Win1250:
        return Codec::EncodeWin1250(text.toString());
    case TKind::Utf8:
    case TKind::Utf8Bom:
        return text.toUtf8();
    case TKind::Utf16LE:
    case TKind::Utf16BE: {
        // Each UTF-16 unit becomes two bytes in the chosen order, and no mark is written.
        QByteArray out(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            const char lo = char(u & 0xFF), hi = char(u >> 8);
            out[2 * i] = kind == TKind::Utf16LE ? lo : hi;
            out[2 * i + 1] = kind == TKind::Utf16LE ? hi : lo;
        }
        return out;
    }
    }
    return {};
}

qsizetype ByteLength(QStringView text, TKind kind)
{
    switch (kind) {
    case TKind::Win1250:
        return text.size();
    case TKind::Utf16LE:
    case TKind::Utf16BE:
        return text.size() * 2;
    case TKind::Utf8:
    case TKind::Utf8Bom:
        break;
    }
    // UTF-8 length per unit: 1 byte below U+0080, 2 below U+0800, otherwise 3. For example, "aé€"
    // counts 1 + 2 + 3 = 6.
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80)
            n += 1;
        else if (u < 0x800)
            n += 2;
        else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            n += 4;
            ++i;
        } else
            n += 3;
    }
    return n;
}

namespace {

bool SplitsPair(const QString &text, qsizetype at)
{
    // True when at falls between the two halves of a pair; the bounds keep both at - 1 and at
    // inside the text.
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

} // namespace

bool Splice(const QByteArray &bytes, TKind kind, const QString &text, const QList<TSplice> &pieces,
            QByteArray *out)
{
    const qsizetype mark = MarkLength(kind);
    // Offsets are counted in the decoded text: they hold only if it is the
    // exact image of the bytes.
    if (kind != TKind::Win1250 && bytes.size() - mark != ByteLength(text, kind))
        return false;
    if (kind != TKind::Win1250 && Encode(text, kind) != QByteArrayView(bytes).sliced(mark))
        return false;
    QByteArray result;
    result.reserve(bytes.size() + 64);
    result += bytes.left(mark);
    qsizetype bytePos = mark;
    qsizetype charPos = 0;
    for (const TSplice &p : pieces) {
        // Each piece must start at or after the end of the previous one and stay inside the text.
        // Any other piece fails the whole splice before *out is touched.
        if (p.start < charPos || p.length < 0 || p.start + p.length > text.size())
            return false;
        // A cut between the halves of a surrogate pair has no byte offset in UTF-8.
        if (SplitsPair(text, p.start) || SplitsPair(text, p.start + p.length))
            return false;
        // before is the byte size of the untouched stretch since the previous piece. Those bytes
        // are copied from the file, not re-encoded. In UTF-8 "aé" before a piece at 2 gives 3
        // bytes.
        const qsizetype before = ByteLength(QStringView(text).mid(charPos, p.start - charPos), kind);
        if (bytePos + before > bytes.size())
            return false;
        result += QByteArrayView(bytes).sliced(bytePos, before);
        // bytePos steps over the original bytes of the replaced characters, so the new text's own
        // length does not shift later offsets.
        bytePos += before + ByteLength(QStringView(text).mid(p.start, p.length), kind);
        result += Encode(p.with, kind);
        charPos = p.start + p.length;
    }
    if (bytePos > bytes.size())
        return false;
    // The tail after the last piece is copied. *out is assigned only here, so every failure above
    // leaves it as it was.
    result += QByteArrayView(bytes).sliced(bytePos);
    *out = result;
    return true;
}

} // namespace FileText
