/*
 * Converts between bytes and QString for three encodings (Windows-1250, UTF-8, and UTF-8 with a
 * byte-order mark), and splits and joins text by lines. Decoding Windows-1250 reads the upper-half
 * table directly. Encoding uses a reverse table built once on first use; a character with no byte
 * becomes a numeric reference such as "&#9786;". DetectEncoding checks for a mark first, then for
 * valid UTF-8 holding some non-ASCII byte, and otherwise settles on Windows-1250. EncodeEditorText
 * turns the editor's U+2029 paragraph separators into CR LF and ends the text with CR LF.
 */
#include "conversion/codec.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// The table is built on the first call, through a function-local static, and is shared by every
// later call. Each byte 0x80+i is non-zero, so a zero entry can mean that no byte maps to that
// character.
const std::array<unsigned char, kReverseLimit> &ReverseTable()
{
    static const std::array<unsigned char, kReverseLimit> table = [] {
        std::array<unsigned char, kReverseLimit> t{};
        for (int i = 0; i < 128; ++i) {
            // The assertion keeps each table index inside the array; it is active only in debug
            // builds.
            Q_ASSERT(kHigh[i] < kReverseLimit);
            t[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
        }
        return t;
    }();
    return table;
}

// Returns false at the first ill-formed sequence, so *hasNonAscii can be true even when the result
// is false. Empty or pure ASCII input gives true with the flag left false.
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
            // movemask sets one bit per byte whose top bit is set, so a zero mask means all
            // sixteen bytes are ASCII.
            const unsigned mask =
                unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i))));
            if (mask == 0) {
                i += 16;
                continue;
            }
            // Skips the ASCII bytes in front of the first flagged byte: a mask of 0b1000 gives a
            // count of 3, and the fourth byte falls to the checks below.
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
        // Lead bytes C0, C1, F5..FF and stray continuation bytes 80..BF reach the else branch and
        // fail.
        int extra;
        char32_t cp;
        // A C2..DF lead only gets here when its continuation byte was missing or wrong, so the
        // loop below rejects it.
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
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC. The
        // check i + k >= n rejects a sequence cut off at the end of the data.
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
    // Bytes below 0x80 decode to the same value.
    return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80];
}

// Returns false, leaving *byte untouched, for any character that has no byte.
bool UnicodeToWin1250(char16_t ch, unsigned char *byte)
{
    if (ch < 0x80) {
        *byte = static_cast<unsigned char>(ch);
        return true;
    }
    if (ch >= kReverseLimit)
        return false;
    const unsigned char b = ReverseTable()[ch];
    // ASCII was handled above, so a zero entry can only mean that nothing maps to ch.
    if (b == 0)
        return false;
    *byte = b;
    return true;
}

QString DecodeWin1250(const QByteArray &bytes)
{
    // Every byte decodes to exactly one UTF-16 unit, so the output has as many characters as the
    // input has bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(Win1250ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

namespace {

// Windows-1250 bytes of text; with paragraphBreaks, U+2029 becomes CR LF.
QByteArray Win1250Bytes(const QString &text, bool paragraphBreaks)
{
    // One byte per character is the rule; the output grows only for line
    // breaks and characters written as numeric references.
    QByteArray out(text.size(), Qt::Uninitialized);
    // n is the write position; the buffer never grows while each character takes one byte.
    char *o = out.data();
    qsizetype n = 0;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = p[i];
        unsigned char b;
        if (ch < 0x80) {
            o[n++] = static_cast<char>(ch);
            continue;
        }
        if (UnicodeToWin1250(ch, &b)) {
            o[n++] = static_cast<char>(b);
            continue;
        }
        if (paragraphBreaks && ch == QChar::ParagraphSeparator) {
            // need keeps room for CR LF plus one byte for each remaining character, so later
            // one-byte writes cannot overrun. The buffer grows by at least a quarter each time:
            // with size 100, i=10 and n=10, need is 101 and the new size is 125.
            const qsizetype need = n + 2 + (size - i - 1);
            if (need > out.size()) {
                out.resize(std::max(need, out.size() + out.size() / 4));
                // resize can move the data, so the pointer must be taken again.
                o = out.data();
            }
            o[n++] = '\r';
            o[n++] = '\n';
            continue;
        }
        char32_t cp = ch;
        // A surrogate pair becomes a single reference to the full code point, while a lone
        // surrogate is written as its own value.
        if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(p[i + 1])) {
            cp = QChar::surrogateToUcs4(ch, p[i + 1]);
            ++i;
        }
        const QByteArray ref = "&#" + QByteArray::number(static_cast<qulonglong>(cp)) + ';';
        // Room for the reference and one byte for each character still to come.
        const qsizetype need = n + ref.size() + (size - i - 1);
        if (need > out.size()) {
            out.resize(std::max(need, out.size() + out.size() / 4));
            o = out.data();
        }
        std::memcpy(o + n, ref.constData(), size_t(ref.size()));
        n += ref.size();
    }
    // Trims the buffer to the bytes actually written.
    out.resize(n);
    return out;
}

} // namespace

QByteArray EncodeWin1250(const QString &text)
{
    return Win1250Bytes(text, false);
}

QByteArray EncodeEditorText(const QString &rawText, TextEncoding encoding)
{
    // Empty text gives empty bytes, without a closing CR LF.
    if (rawText.isEmpty())
        return {};
    if (encoding == TextEncoding::Windows1250) {
        // Every line, including the last, ends in CR LF: "a", U+2029, "b" gives "a\r\nb\r\n".
        QByteArray bytes = Win1250Bytes(rawText, true);
        bytes.append("\r\n");
        return bytes;
    }
    QString text = rawText;
    // For the UTF-8 encodings the separators are replaced before encoding, and Encode adds the
    // mark for Utf8Bom.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.append(QStringLiteral("\r\n"));
    return Encode(text, encoding);
}

TextEncoding DetectEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    bool nonAscii = false;
    // Pure ASCII and invalid UTF-8 both fall to Windows-1250; either encoding reads ASCII the same
    // way.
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
    case TextEncoding::Utf8Bom:
        // The mark is stripped only when it is present.
        return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    // This line is reached only for a value outside the enum.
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
    }
    return {};
}

// CR LF, a lone CR and a lone LF each end a line, and a final break adds no empty line. "a\r\nb\n"
// gives ["a","b"], "a\n\nb" gives ["a","","b"], and empty text gives an empty list.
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
    // Keeps the last piece when the text does not end with a break.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Rewrites CR LF and lone CR as LF in place, which works because o never passes i. It then drops
// exactly one trailing LF: "a\r\nb\r\n" gives "a\nb", and "a\n\n" gives "a\n".
QString JoinedLines(QString text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return text;
    char16_t *p = reinterpret_cast<char16_t *>(text.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = p[i];
        if (c == u'\r') {
            c = u'\n';
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
        }
        p[o++] = c;
    }
    // Because n is greater than zero, o is at least 1 here.
    if (p[o - 1] == u'\n')
        --o;
    text.truncate(o);
    return text;
}

// Every line, including the last, gets CR LF; the reserve counts two extra characters per line.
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
