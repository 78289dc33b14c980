/*
 * Finds the start and end tags of a text and answers questions about them by position. The
 * constructor copies the text as one byte per character, and Scan fills two position-sorted lists:
 * m_tags for the tags, and m_spans for stretches skipped whole (comments, server blocks,
 * declarations, script and style bodies). Every query after that only reads these lists,
 * binary-searching them by offset. Partner pairs a tag with its same-name partner by counting
 * nesting, and Enclosing, PairAround, ElementAround and InnermostOpen are built on Partner and
 * Pairs. Only a view m_text is kept, so the scanned text must outlive the scan.
 */
#include "markup/tag_pairs.h"

#include "imagemap_core/html_parser.h"

#include <algorithm>

namespace TagPairs {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// After the first letter a name may also hold digits, '-', ':', '_' and '.', so "h1" and "o:p"
// each read as one name.
bool IsNameByte(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_' || c == '.';
}
bool IsSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

const QByteArray kCommentEnd = QByteArrayLiteral("-->");
const QByteArray kPhpEnd = QByteArrayLiteral("?>");
const QByteArray kAspEnd = QByteArrayLiteral("%>");
// The script and style end patterns stop before the '>', so an end tag with spaces before its '>'
// still ends the body.
const QByteArray kScriptEnd = QByteArrayLiteral("</script");
const QByteArray kStyleEnd = QByteArrayLiteral("</style");

// Where a block that starts at from and ends with pattern ends (one past
// the pattern), or len when it runs to the end.
qsizetype BlockEnd(const QByteArray &b, const QByteArray &pattern, qsizetype from, bool *closed)
{
    // *closed tells the caller whether the block ended; an unclosed block runs to the text's end,
    // so its span covers the rest.
    const qsizetype at = HTMLScan::FindTextCI(b.constData(), b.size(), pattern, from);
    *closed = at >= 0;
    return at < 0 ? b.size() : at + pattern.size();
}

} // namespace

// A linear, case-insensitive search of a short fixed list. Pairs also uses it for end tags, so
// "</br>" pairs with nothing.
bool IsVoidElement(QStringView name)
{
    static const char *const kVoid[] = {"area", "base", "basefont", "bgsound", "br", "col",
                                        "embed", "frame", "hr", "img", "input", "isindex",
                                        "keygen", "link", "meta", "param", "source", "track",
                                        "wbr"};
    for (const char *v : kVoid)
        if (name.compare(QLatin1StringView(v), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TTagScan::TTagScan(QStringView text) : m_text(text)
{
    // Markup is ASCII: every other character becomes one byte that is none
    // of it, so byte and character offsets agree.
    m_bytes.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        m_bytes[i] = u < 0x80 ? char(u) : char(0x80);
    }
    // Scan runs last because it reads m_bytes. A surrogate pair gives two 0x80 bytes, matching its
    // two QString units.
    Scan();
}

// Returns the offset of the '>' that closes a tag whose name ends at i. Returns -1 when the text
// ends first, or when a quoted value or server block is left open. Example: in <a title = "x>y">
// the spaces after "=" keep afterEquals set, so the quote is taken and its ">" is skipped.
qsizetype TTagScan::TagEnd(qsizetype i) const
{
    // A quote opens a value only after "="; a PHP or ASP block inside a tag
    // (a value written by the server) is skipped whole.
    const char *b = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    bool afterEquals = false;
    while (i < n) {
        const char c = b[i];
        if (c == '>')
            return i;
        if (c == '<' && i + 1 < n && (b[i + 1] == '?' || b[i + 1] == '%')) {
            const qsizetype e = HTMLScan::FindTextCI(b, n, b[i + 1] == '?' ? kPhpEnd : kAspEnd, i + 2);
            if (e < 0)
                return -1;
            i = e + 2;
            afterEquals = false;
            continue;
        }
        if (afterEquals && (c == '"' || c == '\'')) {
            const qsizetype q = HTMLScan::FindChar(b, n, c, i + 1);
            if (q < 0)
                return -1;
            i = q + 1;
            afterEquals = false;
            continue;
        }
        // Only spaces keep the "=" pending. Any other byte means the value began unquoted, so in
        // title=it's the apostrophe is plain text.
        if (c == '=')
            afterEquals = true;
        else if (!IsSpaceByte(c))
            afterEquals = false;
        ++i;
    }
    return -1;
}

void TTagScan::Scan()
{
    const char *b = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = HTMLScan::FindChar(b, n, '<', i);
        // A "<" as the last character starts nothing and ends the scan.
        if (lt < 0 || lt + 1 >= n)
            break;
        const char next = b[lt + 1];
        // This is checked before the plain "<!" case, which would otherwise end a comment at its
        // first ">".
        if (next == '!' && lt + 3 < n && b[lt + 2] == '-' && b[lt + 3] == '-') {
            bool closed = false;
            const qsizetype e = BlockEnd(m_bytes, kCommentEnd, lt + 4, &closed);
            m_spans.push_back({lt, e, TRegion::Comment, closed});
            i = e;
            continue;
        }
        if (next == '?' || next == '%') {
            bool closed = false;
            const qsizetype e = BlockEnd(m_bytes, next == '?' ? kPhpEnd : kAspEnd, lt + 2, &closed);
            m_spans.push_back({lt, e, TRegion::ServerCode, closed});
            i = e;
            continue;
        }
        if (next == '!') {
            const qsizetype gt = HTMLScan::FindChar(b, n, '>', lt + 2);
            const qsizetype e = gt < 0 ? n : gt + 1;
            m_spans.push_back({lt, e, TRegion::Declaration, gt >= 0});
            i = e;
            continue;
        }
        const bool closing = next == '/';
        const qsizetype nameStart = lt + (closing ? 2 : 1);
        // A "<" not followed by a letter, or a "</" not followed by one, is text, so the scan
        // resumes one byte later.
        if (nameStart >= n || !IsAsciiLetter(b[nameStart])) {
            i = lt + 1; // "a < b" is text
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && IsNameByte(b[nameEnd]))
            ++nameEnd;
        TTag tag;
        tag.kind = closing ? TTagKind::End : TTagKind::Start;
        tag.start = lt;
        tag.nameStart = nameStart;
        tag.nameLength = nameEnd - nameStart;
        const qsizetype gt = TagEnd(nameEnd);
        if (gt < 0) {
            // Cut short (being typed, or the window ends): it reaches the end.
            tag.end = n;
            tag.complete = false;
            // Nothing after it is scanned, so a tag cut short is always the last tag.
            m_tags.push_back(tag);
            break;
        }
        tag.end = gt + 1;
        // In "<br/>" the byte before '>' is '/', so the tag is self-closing; end tags never are.
        tag.selfClosing = !closing && gt > nameEnd && b[gt - 1] == '/';
        m_tags.push_back(tag);
        i = tag.end;
        if (!closing && !tag.selfClosing) {
            const QStringView name = m_text.mid(nameStart, tag.nameLength);
            const bool script = name.compare(u"script", Qt::CaseInsensitive) == 0;
            if (script || name.compare(u"style", Qt::CaseInsensitive) == 0) {
                // The body is raw text up to its end tag, as in a browser.
                const qsizetype at =
                    HTMLScan::FindTextCI(b, n, script ? kScriptEnd : kStyleEnd, i);
                const qsizetype bodyEnd = at < 0 ? n : at;
                // The span ends at "</script" (or "</style"), so that end tag is scanned next as
                // an ordinary end tag. When the end tag is missing, the body runs to the text's
                // end and closed is false.
                m_spans.push_back({i, bodyEnd, script ? TRegion::ScriptBody : TRegion::StyleBody, at >= 0});
                i = bodyEnd;
            }
        }
    }
}

// An index out of range gives an empty name.
QString TTagScan::Name(int tag) const
{
    if (tag < 0 || tag >= int(m_tags.size()))
        return QString();
    const TTag &t = m_tags[size_t(tag)];
    return m_text.mid(t.nameStart, t.nameLength).toString();
}

// The index is not checked here; Partner checks the range before calling. A start tag that is cut
// short or written "<x/>" never pairs, and neither kind of tag of a void element does.
bool TTagScan::Pairs(int tag) const
{
    const TTag &t = m_tags[size_t(tag)];
    if (t.kind == TTagKind::Start && (t.selfClosing || !t.complete))
        return false;
    return !IsVoidElement(m_text.mid(t.nameStart, t.nameLength));
}

// Comparing lengths first skips the text comparison for most pairs of different names.
bool TTagScan::SameName(int a, int b) const
{
    const TTag &x = m_tags[size_t(a)];
    const TTag &y = m_tags[size_t(b)];
    return x.nameLength == y.nameLength
           && m_text.mid(x.nameStart, x.nameLength)
                      .compare(m_text.mid(y.nameStart, y.nameLength), Qt::CaseInsensitive)
                  == 0;
}

TPlace TTagScan::PlaceAt(qsizetype pos) const
{
    TPlace place;
    // A skipped stretch holding pos (strictly inside, so a caret before
    // "<!--" or after "-->" is in the text).
    auto span = std::upper_bound(m_spans.begin(), m_spans.end(), pos,
                                 [](qsizetype p, const TSpan &s) { return p < s.start; });
    if (span != m_spans.begin()) {
        --span;
        const bool body = span->region == TRegion::ScriptBody || span->region == TRegion::StyleBody;
        // Script and style bodies include both ends, so a caret right after "<script>" or right
        // before "</script" is in the body. Other spans exclude their start and, when closed,
        // their end.
        const bool inside = body ? pos >= span->start && pos <= span->end
                                 : pos > span->start && (pos < span->end || !span->closed);
        if (inside) {
            place.region = span->region;
            return place;
        }
    }
    auto it = std::upper_bound(m_tags.begin(), m_tags.end(), pos,
                               [](qsizetype p, const TTag &t) { return p < t.start; });
    if (it == m_tags.begin())
        return place;
    --it;
    // Only the last tag starting at or before pos can hold it. The position of its "<" is outside
    // the tag, and a tag cut short holds everything after it.
    if (!(pos > it->start && (pos < it->end || !it->complete)))
        return place;
    place.region = TRegion::Tag;
    place.tag = int(it - m_tags.begin());
    // The attribute whose value holds pos.
    const char *b = m_bytes.constData();
    // stop leaves out the closing '>'.
    const qsizetype stop = it->complete ? it->end - 1 : m_bytes.size();
    qsizetype i = it->nameEnd();
    while (i < stop) {
        // Skipping '/' lets "<br />" and "<img src=x />" end cleanly.
        while (i < stop && (IsSpaceByte(b[i]) || b[i] == '/'))
            ++i;
        const qsizetype keyStart = i;
        while (i < stop && !IsSpaceByte(b[i]) && b[i] != '=' && b[i] != '>')
            ++i;
        const qsizetype keyEnd = i;
        // A stray byte such as '=' gives an empty key and is stepped over, so the loop keeps
        // moving.
        if (keyEnd == keyStart) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < stop && IsSpaceByte(b[j]))
            ++j;
        // An attribute without "=" (for example "checked") has no value; the next key starts here.
        if (j >= stop || b[j] != '=') {
            i = j;
            continue;
        }
        ++j;
        while (j < stop && IsSpaceByte(b[j]))
            ++j;
        qsizetype vs = j, ve = j;
        // Both ends are inclusive, so a caret on the inner edge of a quote counts. Example: in <a
        // href="x.htm">, any pos from the x up to the closing quote gives attribute "href". An
        // unmatched quote makes the value run to stop.
        if (j < stop && (b[j] == '"' || b[j] == '\'')) {
            vs = j + 1;
            const qsizetype q = HTMLScan::FindChar(b, stop, b[j], vs);
            ve = q < 0 ? stop : q;
            i = q < 0 ? stop : q + 1;
        } else {
            // An unquoted value ends at the first space.
            while (ve < stop && !IsSpaceByte(b[ve]))
                ++ve;
            i = ve;
        }
        if (pos >= vs && pos <= ve) {
            place.attribute = m_text.mid(keyStart, keyEnd - keyStart).toString().toLower();
            place.valueStart = vs;
            place.valueEnd = ve;
            return place;
        }
    }
    return place;
}

int TTagScan::TagAt(qsizetype pos) const
{
    // A tag starting exactly at pos is the one found, so a caret between "</b>" and "<i>" gives
    // the "<i>".
    auto it = std::upper_bound(m_tags.begin(), m_tags.end(), pos,
                               [](qsizetype p, const TTag &t) { return p < t.start; });
    // A tag starting at pos, else one holding pos or ending just before it.
    if (it != m_tags.begin()) {
        auto before = std::prev(it);
        if (before->start == pos || pos < before->end || (pos == before->end && before->complete))
            return int(before - m_tags.begin());
    }
    return -1;
}

// Walks forward from a start tag, or back from an end tag, counting the same-name tags between. In
// <b><b></b></b>, tag 0 meets the inner start (depth 1), then its end (depth 0), then returns tag
// 3. Same-name start tags that don't pair (such as "<div/>") are passed over. Each call is linear
// in the number of tags.
int TTagScan::Partner(int tag) const
{
    if (tag < 0 || tag >= int(m_tags.size()) || !Pairs(tag))
        return -1;
    int depth = 0;
    if (m_tags[size_t(tag)].kind == TTagKind::Start) {
        for (int j = tag + 1; j < int(m_tags.size()); ++j) {
            if (!SameName(tag, j))
                continue;
            if (m_tags[size_t(j)].kind == TTagKind::End) {
                if (depth == 0)
                    return j;
                --depth;
            } else if (Pairs(j)) {
                ++depth;
            }
        }
    } else {
        for (int j = tag - 1; j >= 0; --j) {
            if (!SameName(tag, j))
                continue;
            if (m_tags[size_t(j)].kind == TTagKind::Start) {
                if (!Pairs(j))
                    continue;
                if (depth == 0)
                    return j;
                --depth;
            } else {
                ++depth;
            }
        }
    }
    return -1;
}

TElement TTagScan::Enclosing(qsizetype pos) const
{
    // Walk back over the tags ending at or before pos, jumping over whole
    // elements; a start tag whose end tag lies at or after pos encloses it.
    auto it = std::upper_bound(m_tags.begin(), m_tags.end(), pos,
                               [](qsizetype p, const TTag &t) { return p < t.end; });
    // k is the last tag ending at or before pos. Searching by end works because Scan never lets
    // tags overlap, so their ends rise with their starts.
    int k = int(it - m_tags.begin()) - 1;
    int unclosed = 0;
    // The walk gives up after 200 unclosed start tags and returns none.
    while (k >= 0 && unclosed < 200) {
        const TTag &t = m_tags[size_t(k)];
        if (!Pairs(k)) {
            --k;
            continue;
        }
        if (t.kind == TTagKind::End) {
            const int open = Partner(k);
            // An end tag jumps over its whole element; one with no start tag is passed singly.
            k = open >= 0 ? open - 1 : k - 1;
            continue;
        }
        const int close = Partner(k);
        // Example: in <ul><li>a<li>b|</ul> with the caret at |, both "<li>" have no end tag and
        // count as unclosed. Then "<ul>" pairs with "</ul>", which starts at pos, so the ul is
        // returned.
        if (close >= 0 && m_tags[size_t(close)].start >= pos)
            return {k, close};
        ++unclosed; // an element left open ("<p>", "<li>") encloses nothing
        --k;
    }
    return {};
}

TElement TTagScan::PairAround(qsizetype pos) const
{
    const int at = TagAt(pos);
    // A tag touched from outside that has no partner falls through to Enclosing; only a caret
    // strictly inside it gives none.
    if (at >= 0) {
        const int other = Partner(at);
        if (other >= 0)
            return m_tags[size_t(at)].kind == TTagKind::Start ? TElement{at, other} : TElement{other, at};
        // A tag without a partner stands alone; no element around it is meant.
        if (pos > m_tags[size_t(at)].start && pos < m_tags[size_t(at)].end)
            return {};
    }
    return Enclosing(pos);
}

TElement TTagScan::ElementAround(qsizetype from, qsizetype to) const
{
    TElement e;
    const int at = TagAt(from);
    // from must lie before the tag's end, so a selection starting just after a '>' doesn't take
    // that tag.
    if (at >= 0 && from < m_tags[size_t(at)].end) {
        const int other = Partner(at);
        if (other >= 0)
            e = m_tags[size_t(at)].kind == TTagKind::Start ? TElement{at, other} : TElement{other, at};
    }
    if (!e.valid())
        e = Enclosing(from);
    // Each step climbs one element outward; the guard caps the climb at 1000 steps.
    for (int guard = 0; e.valid() && guard < 1000; ++guard) {
        const qsizetype s = m_tags[size_t(e.open)].start;
        const qsizetype t = m_tags[size_t(e.close)].end;
        // Both ends must lie inside the element and at least one strictly, so an exact selection
        // of "<b>x</b>" moves on. Enclosing(s) sees only tags ending at or before s, which gives
        // the element around this one's start tag.
        if (s <= from && to <= t && (s < from || to < t))
            return e;
        e = Enclosing(s);
    }
    return {};
}

QString TTagScan::InnermostOpen(qsizetype pos) const
{
    auto it = std::upper_bound(m_tags.begin(), m_tags.end(), pos,
                               [](qsizetype p, const TTag &t) { return p < t.end; });
    for (int k = int(it - m_tags.begin()) - 1; k >= 0; --k) {
        // Unlike Enclosing, this returns a start tag with no end tag (an open "<p>"), and the walk
        // may go back to the first tag.
        if (!Pairs(k))
            continue;
        if (m_tags[size_t(k)].kind == TTagKind::End) {
            const int open = Partner(k);
            // An end tag without a start tag is passed over.
            if (open < 0)
                continue;
            k = open; // the loop steps past it
            continue;
        }
        return Name(k);
    }
    return QString();
}

} // namespace TagPairs
