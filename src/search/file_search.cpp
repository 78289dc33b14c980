#include "search/file_search.h"

#include "conversion/codec.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Lines longer than this are shown as a window around the match.
constexpr int kPreviewChars = 240;
constexpr int kPreviewContext = 80;

inline unsigned char AsciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

struct TFoldHash {
    size_t operator()(char c) const { return AsciiLower(static_cast<unsigned char>(c)); }
};
struct TFoldEqual {
    bool operator()(char a, char b) const
    {
        return AsciiLower(static_cast<unsigned char>(a)) == AsciiLower(static_cast<unsigned char>(b));
    }
};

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

} // namespace

struct TFileSearcher::TByteFinder {
    struct TNeedle {
        QByteArray bytes;
        std::optional<std::boyer_moore_horspool_searcher<const char *, TFoldHash, TFoldEqual>> folded;
    };
    std::vector<TNeedle> needles;
};

TFileSearcher::TFileSearcher(const TSearchQuery &query, std::optional<QString> with)
    : m_matcher(query), m_with(std::move(with)), m_finder(std::make_unique<TByteFinder>())
{
    for (const QByteArray &needle : m_matcher.RequiredBytes()) {
        TByteFinder::TNeedle n;
        n.bytes = needle;
        if (m_matcher.RequiredBytesFoldCase())
            n.folded.emplace(n.bytes.constData(), n.bytes.constData() + n.bytes.size());
        m_finder->needles.push_back(std::move(n));
    }
}

TFileSearcher::~TFileSearcher() = default;

qsizetype TFileSearcher::NextCandidate(const QByteArray &bytes, qsizetype from) const
{
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    qsizetype best = -1;
    for (const auto &n : m_finder->needles) {
        const char *limit = best >= 0 ? std::min(end, begin + best + n.bytes.size()) : end;
        if (begin + from >= limit)
            continue;
        const char *at;
        if (n.folded) {
            at = (*n.folded)(begin + from, limit).first;
            if (at == limit)
                at = nullptr;
        } else {
            at = static_cast<const char *>(
                memmem(begin + from, size_t(limit - (begin + from)), n.bytes.constData(), size_t(n.bytes.size())));
        }
        if (at && (best < 0 || at - begin < best))
            best = at - begin;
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
    if (!utf16 && !m_finder->needles.empty() && NextCandidate(bytes, 0) < 0)
        return {};
    const FileText::TKind kind = FileText::Detect(bytes);
    if (!utf16 && m_matcher.LineLocal())
        return SearchLines(bytes, kind);
    const QString text = FileText::Decode(bytes, kind);
    return SearchText(text);
}

QList<TLineHit> TFileSearcher::SearchText(QStringView text) const
{
    return FileSearch::HitsOf(text, m_matcher.FindAll(text), m_matcher, m_with);
}

QList<TLineHit> TFileSearcher::SearchLines(const QByteArray &bytes, FileText::TKind kind) const
{
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    const qsizetype mark = FileText::MarkLength(kind);
    qsizetype lineStart = mark;
    int line = 0;
    qsizetype nextLf = -1, nextCr = -1; // cached next break of each kind at or after lineStart
    const auto nextOf = [&](char c, qsizetype &cached) {
        if (cached < lineStart) {
            const void *at = std::memchr(data + lineStart, c, size_t(n - lineStart));
            cached = at ? static_cast<const char *>(at) - data : n;
        }
        return cached;
    };
    QList<TLineHit> hits;
    qsizetype pos = mark;
    for (;;) {
        const qsizetype p = NextCandidate(bytes, pos);
        if (p < 0)
            break;
        qsizetype lineEnd;
        for (;;) {
            lineEnd = std::min(nextOf('\n', nextLf), nextOf('\r', nextCr));
            if (lineEnd > p)
                break;
            lineStart = lineEnd + ((data[lineEnd] == '\r' && lineEnd + 1 < n && data[lineEnd + 1] == '\n') ? 2 : 1);
            ++line;
        }
        const QByteArray lineBytes = QByteArray::fromRawData(data + lineStart, lineEnd - lineStart);
        const QString lineText = kind == FileText::TKind::Win1250 ? Codec::DecodeWin1250(lineBytes)
                                                                  : QString::fromUtf8(lineBytes);
        const QList<TTextMatch> matches = m_matcher.FindAll(lineText);
        if (!matches.isEmpty())
            hits += FileSearch::HitsOf(lineText, matches, m_matcher, m_with, line);
        pos = lineEnd;
        if (pos >= n)
            break;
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
        const qsizetype lineEnd = cursor.LineEnd(m.start);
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
