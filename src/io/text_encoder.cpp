#include "io/text_encoder.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Codec {

namespace {

// Characters encoded between two checks of the output's room, and the most
// bytes one character can take (Windows-1250's "&#65535;").
constexpr qsizetype kBlock = 4096;
constexpr qsizetype kMostPerCharacter = 8;
// Room beyond that for a high surrogate left from the piece before.
constexpr qsizetype kSlack = 64;

QString LineBreakText(LineEnd end)
{
    switch (end) {
    case LineEnd::Lf:
        return QStringLiteral("\n");
    case LineEnd::Cr:
        return QStringLiteral("\r");
    case LineEnd::CrLf:
        break;
    }
    return QStringLiteral("\r\n");
}

// Characters up to U+21FF (the code page's highest is U+2122) as their
// Windows-1250 byte, 0 where it has none: one load a character.
constexpr char16_t kWin1250Limit = 0x2200;

const unsigned char *Win1250Table()
{
    static const std::array<unsigned char, kWin1250Limit> table = [] {
        std::array<unsigned char, kWin1250Limit> t{};
        for (char16_t c = 0x80; c < kWin1250Limit; ++c) {
            if (!UnicodeToWin1250(c, &t[c]))
                t[c] = 0;
        }
        return t;
    }();
    return table.data();
}

char *PutReference(char *o, char32_t cp, bool *substituted)
{
    *substituted = true;
    char digits[10];
    int n = 0;
    do {
        digits[n++] = char('0' + cp % 10);
        cp /= 10;
    } while (cp);
    *o++ = '&';
    *o++ = '#';
    while (n)
        *o++ = digits[--n];
    *o++ = ';';
    return o;
}

char *PutUtf16(char *o, char16_t unit, bool bigEndian)
{
    o[0] = char(bigEndian ? unit >> 8 : unit & 0xFF);
    o[1] = char(bigEndian ? unit & 0xFF : unit >> 8);
    return o + 2;
}

char *PutUtf8(char *o, char32_t cp)
{
    if (cp < 0x80) {
        *o++ = char(cp);
    } else if (cp < 0x800) {
        *o++ = char(0xC0 | cp >> 6);
        *o++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = char(0xE0 | cp >> 12);
        *o++ = char(0x80 | (cp >> 6 & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    } else {
        *o++ = char(0xF0 | cp >> 18);
        *o++ = char(0x80 | (cp >> 12 & 0x3F));
        *o++ = char(0x80 | (cp >> 6 & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    }
    return o;
}

char *Put(char *o, const QByteArray &bytes)
{
    std::memcpy(o, bytes.constData(), size_t(bytes.size()));
    return o + bytes.size();
}

// Copies the ASCII characters from p[i] on as bytes, sixteen at a time, and
// returns where the first other character (or the last few) starts. The
// room checked for the block holds a whole store of sixteen. *breakChar is
// set when a CR or LF is among the sixteen (read back, one is a line break).
inline qsizetype AsciiRun(const char16_t *p, qsizetype i, qsizetype n, char *&o, bool *breakChar)
{
#if defined(__SSE2__)
    const __m128i above = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    while (i + 16 <= n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + 8));
        const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(a, cr), _mm_cmpeq_epi16(a, lf)),
                                            _mm_or_si128(_mm_cmpeq_epi16(b, cr), _mm_cmpeq_epi16(b, lf)));
        if (_mm_movemask_epi8(breaks))
            *breakChar = true;
        const __m128i ascii = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, above), zero),
                                              _mm_cmpeq_epi16(_mm_and_si128(b, above), zero));
        const unsigned mask = unsigned(_mm_movemask_epi8(ascii));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(a, b));
        if (mask == 0xFFFF) {
            o += 16;
            i += 16;
            continue;
        }
        const int run = __builtin_ctz(~mask);
        o += run;
        return i + run;
    }
#else
    Q_UNUSED(p);
    Q_UNUSED(n);
    Q_UNUSED(o);
    Q_UNUSED(breakChar);
#endif
    return i;
}

} // namespace

TTextEncoder::TTextEncoder(const TTextFormat &format, qsizetype expectedLength)
    : TTextEncoder(format, expectedLength, true)
{
}

TTextEncoder TTextEncoder::Characters(TextEncoding encoding, qsizetype expectedLength)
{
    return TTextEncoder(TTextFormat(encoding), expectedLength, false);
}

TTextEncoder::TTextEncoder(const TTextFormat &format, qsizetype expectedLength, bool editorText)
    : m_encoding(format.encoding),
      m_bigEndian(format.encoding == TextEncoding::Utf16Be),
      m_win1250(Win1250Table())
{
    const QString lineBreak = LineBreakText(format.lineEnd);
    QString breakText = lineBreak;
    if (editorText) {
        m_breakChar = QChar::ParagraphSeparator;
        if (format.paragraphStandIn) {
            m_standIn = format.paragraphStandIn;
            // An ASCII stand-in (never one the program picks) reads back
            // mixed up with the page's own characters.
            if (m_standIn < 0x80)
                m_substituted = true;
            // The whole-string encoding put the line breaks in first and then
            // turned every stand-in into U+2029, those of the breaks included
            // (Windows-1250 aside); the final break came after, left as it was.
            if (m_encoding != TextEncoding::Windows1250)
                breakText.replace(QChar(format.paragraphStandIn), QChar(QChar::ParagraphSeparator));
        }
    }
    const auto bytesOf = [&](const QString &text) {
        switch (m_encoding) {
        case TextEncoding::Windows1250:
        case TextEncoding::Utf8:
        case TextEncoding::Utf8Bom:
            // Line breaks and U+2029: no surrogates, so Qt's UTF-8 is the same.
            return text.toUtf8();
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            break;
        }
        QByteArray bytes(2 * text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            PutUtf16(bytes.data() + 2 * i, text[i].unicode(), m_bigEndian);
        return bytes;
    };
    m_breakBytes = bytesOf(breakText);
    if (editorText && format.finalBreak)
        m_finalBytes = bytesOf(lineBreak);

    // One byte a character for Windows-1250 with a little for CR LF breaks,
    // some two-byte letters in UTF-8, two bytes in UTF-16: grown by half
    // when a page needs more.
    const qsizetype n = std::max<qsizetype>(expectedLength, 0);
    qsizetype room = std::min(n, kBlock) * kMostPerCharacter + kSlack;
    switch (m_encoding) {
    case TextEncoding::Windows1250:
        room += n + n / 32;
        break;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        room += n + n / 8;
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        room += 2 * n + n / 16;
        break;
    }
    m_out = QByteArray(room, Qt::Uninitialized);
    char *o = m_out.data();
    switch (m_encoding) {
    case TextEncoding::Utf8Bom:
        o = Put(o, QByteArrayLiteral("\xEF\xBB\xBF"));
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        o = PutUtf16(o, 0xFEFF, m_bigEndian);
        break;
    case TextEncoding::Windows1250:
    case TextEncoding::Utf8:
        break;
    }
    m_used = o - m_out.data();
}

void TTextEncoder::Reserve(qsizetype bytes)
{
    if (m_used + bytes > m_out.size())
        m_out.resize(std::max(m_used + bytes, m_out.size() + m_out.size() / 2));
}

void TTextEncoder::Add(QStringView text)
{
    const char16_t *p = text.utf16();
    // UTF-8 starting with the byte-order mark's character reads back without it.
    if (m_used == 0 && !text.isEmpty() && p[0] == 0xFEFF && m_encoding == TextEncoding::Utf8)
        m_substituted = true;
    qsizetype left = text.size();
    while (left > 0) {
        const qsizetype n = std::min(left, kBlock);
        Reserve(n * kMostPerCharacter + kSlack);
        char *o = m_out.data() + m_used;
        switch (m_encoding) {
        case TextEncoding::Windows1250:
            o = AddWin1250(o, p, n);
            break;
        case TextEncoding::Utf8:
        case TextEncoding::Utf8Bom:
            o = AddUtf8(o, p, n);
            break;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            o = AddUtf16(o, p, n);
            break;
        }
        m_used = o - m_out.data();
        p += n;
        left -= n;
    }
}

QByteArray TTextEncoder::Finish()
{
    Reserve(m_finalBytes.size() + kSlack);
    if (m_highWritten)
        m_substituted = true; // UTF-16 ending in half a pair: read back, it is a replacement character
    char *o = PendingHighAlone(m_out.data() + m_used);
    o = Put(o, m_finalBytes);
    m_used = o - m_out.data();
    m_out.resize(m_used);
    return std::move(m_out);
}

// A high surrogate left from the piece before whose next character is not
// its partner: written as the whole-string encoding wrote one alone.
char *TTextEncoder::PendingHighAlone(char *o)
{
    if (!m_high)
        return o;
    const char16_t high = m_high;
    m_high = 0;
    if (m_encoding == TextEncoding::Windows1250)
        return PutReference(o, high == m_standIn ? char16_t(QChar::ParagraphSeparator) : high, &m_substituted);
    // QString::toUtf8 writes a surrogate without its partner as '?'.
    m_substituted = true;
    *o++ = '?';
    return o;
}

char *TTextEncoder::AddWin1250(char *o, const char16_t *p, qsizetype n)
{
    qsizetype i = 0;
    if (m_high) {
        if (QChar::isLowSurrogate(p[0])) {
            o = PutReference(o, QChar::surrogateToUcs4(m_high, p[0]), &m_substituted);
            m_high = 0;
            i = 1;
        } else {
            o = PendingHighAlone(o);
        }
    }
    const unsigned char *table = m_win1250;
    while (i < n) {
        i = AsciiRun(p, i, n, o, &m_substituted);
        if (i == n)
            break;
        const char16_t c = p[i];
        if (c < 0x80) {
            if (c == u'\r' || c == u'\n')
                m_substituted = true;
            *o++ = char(c);
            ++i;
            continue;
        }
        if (c < kWin1250Limit && table[c]) {
            *o++ = char(table[c]);
            ++i;
            continue;
        }
        if (c == m_breakChar) {
            o = Put(o, m_breakBytes);
            ++i;
            continue;
        }
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == n) {
                m_high = c;
                break;
            }
            if (QChar::isLowSurrogate(p[i + 1])) {
                o = PutReference(o, QChar::surrogateToUcs4(c, p[i + 1]), &m_substituted);
                i += 2;
                continue;
            }
        }
        // The stand-in goes back to the U+2029 the page held, which the code
        // page lacks as well.
        o = PutReference(o, c == m_standIn ? char16_t(QChar::ParagraphSeparator) : c, &m_substituted);
        ++i;
    }
    return o;
}

char *TTextEncoder::AddUtf8(char *o, const char16_t *p, qsizetype n)
{
    // What the whole-string encoding did: U+2029 became the line break, the
    // stand-in U+2029, and QString::toUtf8 wrote the result.
    const auto replaced = [this](char16_t c) {
        return c == m_standIn ? char16_t(QChar::ParagraphSeparator) : c;
    };
    qsizetype i = 0;
    if (m_high) {
        if (p[0] != m_breakChar && QChar::isLowSurrogate(replaced(p[0]))) {
            o = PutUtf8(o, QChar::surrogateToUcs4(m_high, p[0]));
            m_high = 0;
            i = 1;
        } else {
            o = PendingHighAlone(o);
        }
    }
    // A stand-in among the ASCII characters (never one the program picks)
    // is left to the one-at-a-time path.
    const bool asciiRuns = m_standIn < 0 || m_standIn >= 0x80;
    while (i < n) {
        if (asciiRuns) {
            i = AsciiRun(p, i, n, o, &m_substituted);
            if (i == n)
                break;
        }
        const char16_t c = p[i];
        if (c < 0x80 && c != m_standIn) {
            if (c == u'\r' || c == u'\n')
                m_substituted = true;
            *o++ = char(c);
            ++i;
            continue;
        }
        if (c == m_breakChar) {
            o = Put(o, m_breakBytes);
            ++i;
            continue;
        }
        const char16_t u = replaced(c);
        if (!QChar::isSurrogate(u)) {
            o = PutUtf8(o, u);
            ++i;
            continue;
        }
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 == n) {
                m_high = u;
                break;
            }
            const char16_t next = p[i + 1];
            if (next != m_breakChar && QChar::isLowSurrogate(replaced(next))) {
                o = PutUtf8(o, QChar::surrogateToUcs4(u, next));
                i += 2;
                continue;
            }
        }
        m_substituted = true;
        *o++ = '?';
        ++i;
    }
    return o;
}

char *TTextEncoder::AddUtf16(char *o, const char16_t *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        // Half a pair is written as it is, but reads back as a replacement
        // character.
        if (QChar::isSurrogate(c) || m_highWritten) {
            const bool low = QChar::isLowSurrogate(c);
            if (m_highWritten != low)
                m_substituted = true;
            m_highWritten = QChar::isHighSurrogate(c);
        }
        if (c == u'\r' || c == u'\n')
            m_substituted = true;
        if (c == m_breakChar)
            o = Put(o, m_breakBytes);
        else
            o = PutUtf16(o, c == m_standIn ? char16_t(QChar::ParagraphSeparator) : c, m_bigEndian);
    }
    return o;
}

} // namespace Codec
