#include "assistant/script_index.h"

#include "buffer/document_shadow.h"
#include "buffer/line_joins.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

TScriptIndex::TScriptIndex(QTextDocument *document, QObject *parent)
    : QObject(parent), m_document(document)
{
    if (!document)
        return;
    // A document reports its changes only once it has a layout; an editor's
    // has one, a bare document gets the default one here.
    document->documentLayout();
    Take(Scan(0, document->characterCount()), {}, {});
    connect(document, &QTextDocument::contentsChange, this, &TScriptIndex::Changed);
}

std::vector<TScriptIndex::TMark> TScriptIndex::Scan(int from, int to) const
{
    std::vector<TMark> marks;
    if (!m_document)
        return marks;
    // "x = new Type(", and "x = await fetch(", whose x is a Response.
    static const QRegularExpression created(
        u"([a-z_$][a-z0-9_$]*)\\s*=\\s*(?:new\\s+([a-z_$][a-z0-9_$]*)|await\\s+(fetch))\\s*\\("_s);
    const int last = std::clamp(to, 0, m_document->characterCount() - 1);
    const QTextBlock first = m_document->findBlock(std::max(from, 0));
    if (!first.isValid())
        return marks;
    // The lines from first to the one holding last, as one text whose
    // offsets are document positions from base (U+2029 between lines). The
    // whole page is searched in one piece, not line by line.
    const int base = first.position();
    const QTextBlock lastBlock = m_document->findBlock(last);
    // A long line shown as several blocks is read as the one line it is:
    // the text has no joins, and its offsets are mapped back to the
    // document's positions at the end.
    const TLineJoins *joins = TLineJoins::Of(m_document);
    const bool joined = joins && joins->Count() > 0;
    QString text;
    if (base == 0 && lastBlock == m_document->lastBlock()) {
        // A new text: the shadow's string (a loaded page is one, shared),
        // else one copy, not a line at a time.
        const TDocumentShadow *shadow = TDocumentShadow::Of(m_document);
        text = shadow ? shadow->Version().ToString() : m_document->toRawText();
    } else {
        for (QTextBlock b = first; b.isValid() && b.position() <= last; b = b.next()) {
            if (b != first && !(joined && joins->IsContinuation(b)))
                text.append(QChar::ParagraphSeparator);
            text.append(b.text());
        }
    }
    // One pass over the text for all marks: a page loaded at a switch is
    // read once, not once per word (a case-blind search folds every
    // character). Only ASCII letters matter, so setting bit 5 is the whole
    // case-blind comparison.
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    // A tag name given in lower case, in any case in the text, ended by
    // something that cannot continue a name ("<scripts" is no SCRIPT tag).
    const auto tagAt = [&](qsizetype i, std::u16string_view lowerName) {
        if (n - i < qsizetype(lowerName.size()))
            return false;
        for (size_t k = 0; k < lowerName.size(); ++k) {
            const char16_t c = p[i + qsizetype(k)];
            if ((lowerName[k] >= u'a' && lowerName[k] <= u'z' ? (c | 0x20) : c) != lowerName[k])
                return false;
        }
        const qsizetype after = i + qsizetype(lowerName.size());
        return after == n || !(QChar(p[after]).isLetterOrNumber() || p[after] == u'-' || p[after] == u'_');
    };
    // Variables made with "new": each line naming "new" and holding "=" is read once.
    qsizetype doneUpTo = -1;
    for (qsizetype at = 0; at < n; ++at) {
        const char16_t c = p[at];
        const int pos = base + int(at);
        if (c == u'<') {
            if (tagAt(at, u"<script")) {
                // The language is read from the start tag as far as its line
                // goes, looking no further than the tag's end: on a long line
                // a search for the line's end would cross all of it per tag.
                qsizetype close = at;
                while (close < n && p[close] != u'>' && p[close] != QChar::ParagraphSeparator)
                    ++close;
                TMark m{pos, TMarkKind::Open, {}, {}};
                m.language = ScriptLanguage(QStringView(text).mid(at, close - at));
                marks.push_back(std::move(m));
            } else if (tagAt(at, u"</script")) {
                marks.push_back({pos, TMarkKind::Close, {}, {}});
            } else if (tagAt(at, u"<style")) {
                marks.push_back({pos, TMarkKind::StyleOpen, {}, {}});
            } else if (tagAt(at, u"</style")) {
                marks.push_back({pos, TMarkKind::StyleClose, {}, {}});
            } else if (n - at > 1 && p[at + 1] == u'?') {
                // "<?xml" declares an XML document, it opens no PHP.
                if (!(n - at > 4 && (p[at + 2] | 0x20) == u'x' && (p[at + 3] | 0x20) == u'm'
                      && (p[at + 4] | 0x20) == u'l'))
                    marks.push_back({pos, TMarkKind::PhpOpen, {}, {}});
            } else if (n - at > 1 && p[at + 1] == u'%') {
                marks.push_back({pos, TMarkKind::AspOpen, {}, {}});
            }
            continue;
        }
        if ((c == u'?' || c == u'%') && n - at > 1 && p[at + 1] == u'>') {
            marks.push_back({pos, c == u'?' ? TMarkKind::PhpClose : TMarkKind::AspClose, {}, {}});
            continue;
        }
        const bool isNew = (c | 0x20) == u'n' && n - at >= 3 && (p[at + 1] | 0x20) == u'e'
                           && (p[at + 2] | 0x20) == u'w';
        const bool isFetch = (c | 0x20) == u'f' && n - at >= 5 && (p[at + 1] | 0x20) == u'e'
                             && (p[at + 2] | 0x20) == u't' && (p[at + 3] | 0x20) == u'c'
                             && (p[at + 4] | 0x20) == u'h';
        if (at < doneUpTo || !(isNew || isFetch))
            continue;
        const qsizetype lineStart = text.lastIndexOf(QChar::ParagraphSeparator, at) + 1;
        qsizetype lineEnd = text.indexOf(QChar::ParagraphSeparator, at);
        if (lineEnd < 0)
            lineEnd = text.size();
        doneUpTo = lineEnd;
        const QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        if (!line.contains(u'='))
            continue;
        // Only ASCII letters are folded: the pattern names no other, and a
        // full lower-casing may lengthen the line ("İ" becomes two units),
        // which would move every mark behind it off its place.
        QString lower = line.toString();
        for (QChar &ch : lower)
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() | 0x20);
        for (auto it = created.globalMatch(lower); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            marks.push_back({base + int(lineStart + m.capturedStart()), TMarkKind::New, m.captured(1),
                             m.hasCaptured(3) ? u"response"_s : m.captured(2)});
        }
    }
    if (joined) {
        const int modelBase = joins->ToModel(base);
        for (TMark &m : marks)
            m.position = joins->ToDocument(modelBase + (m.position - base));
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const TMark &a, const TMark &b) { return a.position < b.position; });
    return marks;
}

size_t TScriptIndex::TMarkList::LowerBound(int position, size_t from) const
{
    size_t lo = from;
    size_t hi = m_marks.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (Position(mid) < position)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void TScriptIndex::TMarkList::Settle(size_t upTo)
{
    upTo = std::min(upTo, m_marks.size());
    for (size_t k = m_shiftFrom; k < upTo; ++k)
        m_marks[k].position += m_shift;
    m_shiftFrom = std::max(m_shiftFrom, upTo);
}

void TScriptIndex::TMarkList::Shift(size_t from, int delta)
{
    if (delta == 0 || from >= m_marks.size())
        return;
    if (m_shiftFrom < from) {
        Settle(from);
    } else {
        // Marks [from, m_shiftFrom) join the shifted ones: stored so that
        // the shift gives them their place (with no shift pending, as they
        // are: the first edit of a page costs no pass over its marks).
        if (m_shift != 0) {
            for (size_t k = from; k < m_shiftFrom; ++k)
                m_marks[k].position -= m_shift;
        }
        m_shiftFrom = from;
    }
    m_shift += delta;
}

void TScriptIndex::TMarkList::Replace(size_t begin, size_t end, std::vector<TMark> fresh)
{
    Settle(end);
    const qsizetype grown = qsizetype(fresh.size()) - qsizetype(end - begin);
    if (fresh.size() == end - begin) {
        std::move(fresh.begin(), fresh.end(), m_marks.begin() + qsizetype(begin));
    } else {
        const auto at = m_marks.erase(m_marks.begin() + qsizetype(begin), m_marks.begin() + qsizetype(end));
        m_marks.insert(at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }
    // The shifted marks all lie behind end, so they move by as many places.
    m_shiftFrom = size_t(qsizetype(m_shiftFrom) + grown);
}

TScriptIndex::TFamily TScriptIndex::FamilyOf(TMarkKind kind)
{
    switch (kind) {
    case TMarkKind::Open:
    case TMarkKind::Close:
        return ScriptFamily;
    case TMarkKind::StyleOpen:
    case TMarkKind::StyleClose:
        return StyleFamily;
    case TMarkKind::PhpOpen:
    case TMarkKind::PhpClose:
        return PhpFamily;
    case TMarkKind::AspOpen:
    case TMarkKind::AspClose:
        return AspFamily;
    case TMarkKind::New:
        break;
    }
    return CreatedFamily;
}

void TScriptIndex::Take(std::vector<TMark> marks, const std::array<size_t, FamilyCount> &begin,
                        const std::array<size_t, FamilyCount> &end)
{
    std::array<std::vector<TMark>, FamilyCount> byFamily;
    for (TMark &m : marks)
        byFamily[FamilyOf(m.kind)].push_back(std::move(m));
    for (int f = 0; f < FamilyCount; ++f)
        m_marks[f].Replace(begin[f], end[f], std::move(byFamily[f]));
}

void TScriptIndex::Changed(int position, int removed, int added)
{
    if (!m_document)
        return;
    // Marks lie within one line: shift those behind the change, then read
    // again the lines the change touched.
    const int delta = added - removed;
    const int lastChar = std::max(0, m_document->characterCount() - 1);
    QTextBlock first = m_document->findBlock(std::min(position, lastChar));
    QTextBlock last = m_document->findBlock(std::min(position + added, lastChar));
    // A mark may stand across a join of a long line shown as several
    // blocks: the pieces beside the change are read again too.
    if (const TLineJoins *joins = TLineJoins::Of(m_document); joins && joins->Count() > 0) {
        if (joins->IsContinuation(first))
            first = first.previous();
        if (joins->ContinuesOnNext(last))
            last = last.next();
    }
    const int from = first.position();
    const int to = last.position() + last.length();
    // Marks before the touched lines stay, those behind the change move by
    // its size (at once, whatever their number), marks inside the removed
    // span are gone, and the touched lines are read again.
    std::array<size_t, FamilyCount> begin{};
    std::array<size_t, FamilyCount> end{};
    for (int f = 0; f < FamilyCount; ++f) {
        TMarkList &list = m_marks[f];
        begin[f] = list.LowerBound(from);
        const size_t behind = list.LowerBound(position + removed, begin[f]);
        list.Shift(behind, delta);
        end[f] = list.LowerBound(to, behind);
    }
    Take(Scan(from, last.position()), begin, end);
}

TScriptIndex::TBlock TScriptIndex::ScriptLanguage(QStringView startTag)
{
    static const QRegularExpression typeAttr(u"\\stype\\s*=\\s*[\"']?([^\"'\\s>]*)"_s);
    static const QRegularExpression languageAttr(u"\\slanguage\\s*=\\s*[\"']?([^\"'\\s>]*)"_s);
    const QString tag = startTag.toString().toLower();
    const QRegularExpressionMatch type = typeAttr.match(tag);
    if (type.hasMatch()) {
        static const QStringList javaScript = {
            u""_s, u"text/javascript"_s, u"application/javascript"_s, u"application/x-javascript"_s,
            u"text/ecmascript"_s, u"application/ecmascript"_s, u"text/jscript"_s, u"text/livescript"_s,
            u"text/x-javascript"_s, u"module"_s};
        const QString t = type.captured(1);
        if (javaScript.contains(t))
            return TBlock::JavaScript;
        if (t == u"text/vbscript"_s || t == u"text/vbs"_s)
            return TBlock::VbScript;
        return TBlock::OtherScript; // a template, JSON data, another language
    }
    const QRegularExpressionMatch language = languageAttr.match(tag);
    if (!language.hasMatch())
        return TBlock::JavaScript;
    const QString l = language.captured(1);
    if (l.isEmpty() || l.startsWith(u"javascript"_s) || l == u"jscript"_s || l == u"ecmascript"_s
        || l == u"livescript"_s)
        return TBlock::JavaScript;
    if (l == u"vbscript"_s || l == u"vbs"_s)
        return TBlock::VbScript;
    return TBlock::OtherScript;
}

TScriptIndex::TBlock TScriptIndex::BlockAt(int position) const
{
    // The last start or end of each kind before the position decides.
    const auto startBefore = [&](TFamily family, TMarkKind start) -> qsizetype {
        const qsizetype k = m_marks[family].LastBefore(position);
        return k >= 0 && m_marks[family].At(size_t(k)).kind == start ? k : -1;
    };
    if (startBefore(PhpFamily, TMarkKind::PhpOpen) >= 0)
        return TBlock::Php;
    if (startBefore(AspFamily, TMarkKind::AspOpen) >= 0)
        return TBlock::Asp;
    const qsizetype script = startBefore(ScriptFamily, TMarkKind::Open);
    const qsizetype style = startBefore(StyleFamily, TMarkKind::StyleOpen);
    if (script >= 0
        && (style < 0
            || m_marks[StyleFamily].Position(size_t(style)) < m_marks[ScriptFamily].Position(size_t(script))))
        return m_marks[ScriptFamily].At(size_t(script)).language;
    if (style >= 0)
        return TBlock::Style;
    return TBlock::None;
}

bool TScriptIndex::InScriptBlock(int position) const
{
    const TMarkList &scripts = m_marks[ScriptFamily];
    const qsizetype k = scripts.LastBefore(position);
    return k >= 0 && scripts.At(size_t(k)).kind == TMarkKind::Open
           && scripts.At(size_t(k)).language == TBlock::JavaScript;
}

bool TScriptIndex::CreatedWithNew(const QString &name, const QString &type) const
{
    const TMarkList &created = m_marks[CreatedFamily];
    for (size_t k = 0; k < created.Size(); ++k) {
        if (created.At(k).name == name && created.At(k).type == type)
            return true;
    }
    return false;
}
