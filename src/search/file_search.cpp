#include "search/file_search.h"

#include "io/codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Lines longer than this are shown as a window around the match.
constexpr int kPreviewChars = 240;
constexpr int kPreviewContext = 80;

inline unsigned char AsciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// Walks a text's lines forward: CR LF, CR and LF each end one.
struct TLineCursor {
    QStringView text;
    qsizetype pos = 0;
    qsizetype lineStart = 0;
    int line = 0;

    void AdvanceTo(qsizetype target)
    {
        target = std::min(target, text.size());
        if (target <= pos)
            return;
        const QStringView piece = text.mid(pos, target - pos);
        // Pages with LF or CR LF only: count and jump, no loop per character.
        if (!piece.contains(u'\r')) {
            const qsizetype lfs = piece.count(u'\n');
            if (lfs > 0) {
                line += int(lfs);
                lineStart = pos + piece.lastIndexOf(u'\n') + 1;
            }
            pos = target;
            return;
        }
        while (pos < target) {
            const QChar c = text[pos];
            if (c == u'\n' || c == u'\r') {
                const bool pair = c == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n';
                pos += pair ? 2 : 1;
                ++line;
                lineStart = pos;
            } else {
                ++pos;
            }
        }
    }

    qsizetype LineEnd(qsizetype from) const
    {
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i] == u'\n' || text[i] == u'\r')
                return i;
        }
        return text.size();
    }
};

// Line breaks in data[from, to): CR LF, CR and LF each one (a CR LF is
// counted at its LF). Sixteen bytes at a time, as a page has thousands.
int CountBreaks(const char *data, qsizetype from, qsizetype to, qsizetype size)
{
    int breaks = 0;
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    // Each byte of the sum grows by at most 2 a block: added up every 120 blocks.
    while (i + 17 <= to) {
        __m128i sum = zero;
        for (int k = 0; k < 120 && i + 17 <= to; ++k, i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(block, cr));
            sum = _mm_sub_epi8(_mm_sub_epi8(sum, _mm_cmpeq_epi8(block, lf)), loneCr);
        }
        const __m128i totals = _mm_sad_epu8(sum, zero);
        breaks += _mm_cvtsi128_si32(totals) + _mm_cvtsi128_si32(_mm_srli_si128(totals, 8));
    }
#endif
    for (; i < to; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n')))
            ++breaks;
    }
    return breaks;
}

} // namespace

// Finds a byte string, ASCII letters optionally in any case. In any case,
// sixteen places are tried at once by comparing the needle's first and last
// bytes (letters folded by setting their 0x20 bit); only where both agree are
// the bytes between compared: far fewer false starts than a scan for one byte.
struct TFileSearcher::TByteFinder {
    struct TNeedle {
        QByteArray bytes; // folded to lower case when fold is set
        bool fold = false;

        bool EqualAt(const char *at) const
        {
            if (!fold)
                return std::memcmp(at, bytes.constData(), size_t(bytes.size())) == 0;
            for (qsizetype k = 0; k < bytes.size(); ++k) {
                if (AsciiLower(static_cast<unsigned char>(at[k])) != static_cast<unsigned char>(bytes[k]))
                    return false;
            }
            return true;
        }

        // First start in [from, limit - size] of the needle, or -1.
        qsizetype Find(const char *data, qsizetype from, qsizetype limit) const
        {
            const qsizetype n = bytes.size();
            if (n == 0 || limit - from < n)
                return -1;
            if (!fold) {
                // The C library's own search is faster still for exact bytes.
                const void *at = memmem(data + from, size_t(limit - from), bytes.constData(), size_t(n));
                return at ? static_cast<const char *>(at) - data : -1;
            }
            const qsizetype last = n - 1;
            const auto letter = [](char c) { return (c >= 'a' && c <= 'z'); };
            qsizetype p = from;
#if defined(__SSE2__)
            const char firstMask = fold && letter(bytes[0]) ? 0x20 : 0;
            const char lastMask = fold && letter(bytes[last]) ? 0x20 : 0;
            const __m128i first = _mm_set1_epi8(bytes[0]);
            const __m128i lastByte = _mm_set1_epi8(bytes[last]);
            const __m128i m1 = _mm_set1_epi8(firstMask);
            const __m128i m2 = _mm_set1_epi8(lastMask);
            for (; p + last + 16 <= limit; p += 16) {
                const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + p)), m1);
                const __m128i b =
                    _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + p + last)), m2);
                unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, lastByte))));
                while (mask) {
                    const qsizetype at = p + __builtin_ctz(mask);
                    if (EqualAt(data + at))
                        return at;
                    mask &= mask - 1;
                }
            }
#endif
            for (; p + n <= limit; ++p) {
                if (EqualAt(data + p))
                    return p;
            }
            return -1;
        }
    };
    std::vector<TNeedle> needles;
};

TFileSearcher::TFileSearcher(const TSearchQuery &query, std::optional<QString> with)
    : m_matcher(query), m_with(std::move(with)), m_finder(std::make_unique<TByteFinder>())
{
    for (const QByteArray &needle : m_matcher.RequiredBytes()) {
        TByteFinder::TNeedle n;
        n.fold = m_matcher.RequiredBytesFoldCase();
        n.bytes = n.fold ? needle.toLower() : needle;
        m_finder->needles.push_back(std::move(n));
    }
}

TFileSearcher::~TFileSearcher() = default;

qsizetype TFileSearcher::NextCandidate(const QByteArray &bytes, qsizetype from) const
{
    qsizetype best = -1;
    for (const auto &n : m_finder->needles) {
        const qsizetype limit = best >= 0 ? std::min(bytes.size(), best + n.bytes.size()) : bytes.size();
        const qsizetype at = n.Find(bytes.constData(), from, limit);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    return best;
}

QList<TLineHit> TFileSearcher::SearchBytes(const QByteArray &bytes) const
{
    if (!m_matcher.IsValid() || FileText::IsBinary(bytes))
        return {};
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // UTF-8 and Windows-1250 share the ASCII bytes: a file lacking every
    // required byte string holds no match and is never decoded.
    const qsizetype first = utf16 || m_finder->needles.empty() ? 0 : NextCandidate(bytes, 0);
    if (first < 0)
        return {};
    if (!utf16 && m_matcher.LineLocal() && !m_finder->needles.empty())
        return SearchLines(bytes, first);
    const QString text = FileText::Decode(bytes, FileText::Detect(bytes));
    return SearchText(text);
}

QList<TLineHit> TFileSearcher::SearchText(QStringView text) const
{
    return FileSearch::HitsOf(text, m_matcher.FindAll(text), m_matcher, m_with);
}

QList<TLineHit> TFileSearcher::SearchLines(const QByteArray &bytes, qsizetype first) const
{
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    // The file's encoding is asked only of a line that needs it: an ASCII
    // line reads alike in both, and a line that is not UTF-8 means the file
    // is not either. Only a valid UTF-8 line sends for the whole file's test.
    std::optional<FileText::TKind> kind;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        kind = FileText::TKind::Utf8Bom;
    const qsizetype mark = kind ? FileText::MarkLength(*kind) : 0;
    const auto decodeLine = [&](const QByteArray &line) {
        if (!kind) {
            bool ascii = true;
            for (char c : line) {
                if (static_cast<unsigned char>(c) >= 0x80) {
                    ascii = false;
                    break;
                }
            }
            if (ascii)
                return QString::fromLatin1(line);
            // Valid UTF-8 whether or not it starts with a U+FEFF of its own.
            QStringDecoder utf8(QStringDecoder::Utf8,
                                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            const QString probe = utf8.decode(line);
            kind = utf8.hasError() ? FileText::TKind::Win1250 : FileText::Detect(bytes);
        }
        return *kind == FileText::TKind::Win1250 ? Codec::DecodeWin1250(line) : FileText::DecodeUtf8(line);
    };
    int line = 0;
    qsizetype counted = mark; // line breaks before here are in line
    QList<TLineHit> hits;
    for (qsizetype p = std::max(first, mark); p >= 0;) {
        qsizetype lineStart = p;
        while (lineStart > mark && data[lineStart - 1] != '\n' && data[lineStart - 1] != '\r')
            --lineStart;
        line += CountBreaks(data, counted, lineStart, n);
        counted = lineStart;
        qsizetype lineEnd = p;
        while (lineEnd < n && data[lineEnd] != '\n' && data[lineEnd] != '\r')
            ++lineEnd;
        const QByteArray lineBytes = QByteArray::fromRawData(data + lineStart, lineEnd - lineStart);
        const QString lineText = decodeLine(lineBytes);
        const QList<TTextMatch> matches = m_matcher.FindAll(lineText);
        if (!matches.isEmpty())
            hits += FileSearch::HitsOf(lineText, matches, m_matcher, m_with, line);
        p = lineEnd < n ? NextCandidate(bytes, lineEnd) : -1;
    }
    return hits;
}

namespace FileSearch {

QList<TLineHit> HitsOf(QStringView text, const QList<TTextMatch> &matches, const TTextMatcher &matcher,
                       const std::optional<QString> &with, int firstLine)
{
    QList<TLineHit> hits;
    hits.reserve(matches.size());
    TLineCursor cursor{text};
    qsizetype cachedLineStart = -1, cachedLineEnd = -1;
    for (const TTextMatch &m : matches) {
        cursor.AdvanceTo(m.start);
        TLineHit h;
        h.line = firstLine + cursor.line;
        h.column = int(m.start - cursor.lineStart);
        h.length = int(m.length);
        TLineCursor end = cursor;
        end.AdvanceTo(m.start + m.length);
        h.endLine = firstLine + end.line;
        h.endColumn = int(m.start + m.length - end.lineStart);
        // Many matches on one long line share its end.
        if (cursor.lineStart != cachedLineStart || cachedLineEnd < m.start) {
            cachedLineStart = cursor.lineStart;
            cachedLineEnd = cursor.LineEnd(m.start);
        }
        const qsizetype lineEnd = cachedLineEnd;
        const qsizetype lineLength = lineEnd - cursor.lineStart;
        const qsizetype inLine = std::min<qsizetype>(m.length, lineEnd - m.start);
        qsizetype from = cursor.lineStart, to = lineEnd;
        if (lineLength > kPreviewChars) {
            from = std::max(cursor.lineStart, m.start - kPreviewContext);
            to = std::min(lineEnd, m.start + inLine + kPreviewContext);
        }
        h.preview = text.mid(from, to - from).toString();
        h.previewColumn = int(m.start - from);
        h.previewLength = int(inLine);
        if (with)
            h.replacement = matcher.Replacement(*with, m);
        hits << h;
    }
    return hits;
}

bool SameMatches(const QList<TLineHit> &a, const QList<TLineHit> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TLineHit &x, const TLineHit &y) {
        return x.line == y.line && x.column == y.column && x.length == y.length;
    });
}

} // namespace FileSearch
