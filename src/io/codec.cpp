#include "io/codec.h"

#include "io/text_encoder.h"

#include <QStringDecoder>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Codec {

namespace {

// Upper half of Windows-1250 (0x80..0xFF); unassigned bytes keep their value.
constexpr char16_t kHigh[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Characters up to U+21FF hold every one the upper half maps from (the
// highest is U+2122); one byte per character, 0 where none maps: a flat
// table keeps writing a page to one load per non-ASCII character.
constexpr char16_t kReverseLimit = 0x2200;

const std::array<unsigned char, kReverseLimit> &ReverseTable()
{
    static const std::array<unsigned char, kReverseLimit> table = [] {
        std::array<unsigned char, kReverseLimit> t{};
        for (int i = 0; i < 128; ++i) {
            Q_ASSERT(kHigh[i] < kReverseLimit);
            t[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
        }
        return t;
    }();
    return table;
}

bool IsValidUtf8(const QByteArray &bytes, bool *hasNonAscii)
{
    *hasNonAscii = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // The ASCII stretches of a page, sixteen bytes at a time: a search in
        // files asks this of every file holding a match.
        if (i + 16 <= n) {
            const unsigned mask =
                unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i))));
            if (mask == 0) {
                i += 16;
                continue;
            }
            i += __builtin_ctz(mask);
        }
#endif
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        *hasNonAscii = true;
        // Two bytes (every Czech letter): a lead of C2..DF can be neither
        // overlong nor a surrogate.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

char16_t Win1250ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80];
}

bool UnicodeToWin1250(char16_t ch, unsigned char *byte)
{
    if (ch < 0x80) {
        *byte = static_cast<unsigned char>(ch);
        return true;
    }
    if (ch >= kReverseLimit)
        return false;
    const unsigned char b = ReverseTable()[ch];
    if (b == 0)
        return false;
    *byte = b;
    return true;
}

QString DecodeWin1250(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(Win1250ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

namespace {

// The units after the byte-order mark as they are, unpaired surrogates too,
// so they are written back unchanged; a stray last byte is left out.
QString Utf16Text(const QByteArray &bytes, bool bigEndian)
{
    const qsizetype units = bytes.size() < 2 ? 0 : (bytes.size() - 2) / 2;
    QString out(units, Qt::Uninitialized);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + 2;
    auto *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char a = p[2 * i], b = p[2 * i + 1];
        d[i] = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
    return out;
}

// The line breaks of a text, by kind.
struct TBreaks {
    qsizetype crLf = 0, lf = 0, cr = 0;
    bool paragraphs = false; // a U+2029 among the characters
};

// Every break of text made one LF, in place and in one pass, counted by its
// kind; returns the new length (the text is not yet truncated to it).
qsizetype JoinBreaks(QString &text, TBreaks *breaks)
{
    const qsizetype n = text.size();
    if (n == 0)
        return 0;
    char16_t *p = reinterpret_cast<char16_t *>(text.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = p[i];
        if (c == u'\r') {
            c = u'\n';
            if (i + 1 < n && p[i + 1] == u'\n') {
                ++i;
                ++breaks->crLf;
            } else {
                ++breaks->cr;
            }
        } else if (c == u'\n') {
            ++breaks->lf;
        } else if (c == QChar::ParagraphSeparator) {
            breaks->paragraphs = true;
        }
        p[o++] = c;
    }
    return o;
}

// The first of the noncharacters U+FDD2..U+FDEF that text does not hold; 0
// when it holds them all. U+FDD0 and U+FDD1 are the text document's own
// frame marks, which it takes for breaks.
char16_t UnusedStandIn(const QString &text)
{
    constexpr char16_t first = 0xFDD2, last = 0xFDEF;
    quint32 used = 0;
    for (QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            used |= 1u << (c.unicode() - first);
    }
    for (char16_t c = first; c <= last; ++c) {
        if (!(used & (1u << (c - first))))
            return c;
    }
    return 0;
}

} // namespace

QByteArray EncodeWin1250(const QString &text)
{
    TTextEncoder encoder = TTextEncoder::Characters(TextEncoding::Windows1250, text.size());
    encoder.Add(text);
    return encoder.Finish();
}

QByteArray EncodeEditorText(const QString &rawText, TextEncoding encoding)
{
    if (rawText.isEmpty())
        return {};
    return EncodeEditorText(rawText, TTextFormat(encoding));
}

QByteArray EncodeEditorText(const QString &rawText, const TTextFormat &format)
{
    TTextEncoder encoder(format, rawText.size());
    encoder.Add(rawText);
    return encoder.Finish();
}

QString DecodeDocument(const QByteArray &bytes, TTextFormat *format, const TTextFormat *known)
{
    TTextFormat f = known ? *known : TTextFormat{};
    if (!known)
        f.encoding = DetectEncoding(bytes);
    QString text = Decode(bytes, f.encoding);
    TBreaks breaks;
    qsizetype o = JoinBreaks(text, &breaks);
    const bool endsWithBreak = o > 0 && text[o - 1] == u'\n';
    if (!known) {
        f.finalBreak = endsWithBreak;
        // The majority decides; on a tie the program's own CR LF goes first.
        if (breaks.lf > breaks.crLf && breaks.lf >= breaks.cr)
            f.lineEnd = LineEnd::Lf;
        else if (breaks.cr > breaks.crLf && breaks.cr > breaks.lf)
            f.lineEnd = LineEnd::Cr;
        else
            f.lineEnd = LineEnd::CrLf;
    }
    if (f.finalBreak && endsWithBreak)
        --o;
    text.truncate(o);
    if (breaks.paragraphs) {
        if (!f.paragraphStandIn)
            f.paragraphStandIn = UnusedStandIn(text);
        if (f.paragraphStandIn)
            text.replace(QChar(QChar::ParagraphSeparator), QChar(f.paragraphStandIn));
    }
    *format = f;
    return text;
}

TextEncoding DetectEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16Be;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    bool nonAscii = false;
    if (IsValidUtf8(bytes, &nonAscii) && nonAscii)
        return TextEncoding::Utf8;
    return TextEncoding::Windows1250;
}

QString Decode(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1250:
        return DecodeWin1250(bytes);
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Utf8Bom: {
        // Only the file's own mark goes: QString::fromUtf8 would drop a
        // second one, a U+FEFF of the text, and a save would lose it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QByteArrayView text(bytes);
        return decoder.decode(text.startsWith("\xEF\xBB\xBF") ? text.sliced(3) : text);
    }
    case TextEncoding::Utf16Le:
        return Utf16Text(bytes, false);
    case TextEncoding::Utf16Be:
        return Utf16Text(bytes, true);
    }
    return {};
}

QByteArray Encode(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1250:
        return EncodeWin1250(text);
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        break;
    }
    TTextEncoder encoder = TTextEncoder::Characters(encoding, text.size());
    encoder.Add(text);
    return encoder.Finish();
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString JoinedLines(QString text)
{
    TBreaks breaks;
    qsizetype o = JoinBreaks(text, &breaks);
    if (o > 0 && text[o - 1] == u'\n')
        --o;
    text.truncate(o);
    return text;
}

QString JoinLinesCrLf(const QStringList &lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QString &l : lines) {
        out.append(l);
        out.append(QStringLiteral("\r\n"));
    }
    return out;
}

} // namespace Codec
