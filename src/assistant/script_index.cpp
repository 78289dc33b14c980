#include "assistant/script_index.h"

#include "buffer/document_shadow.h"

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
    m_marks = Scan(0, document->characterCount());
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
    QString text;
    if (base == 0 && lastBlock == m_document->lastBlock()) {
        // A new text: the shadow's string (a loaded page is one, shared),
        // else one copy, not a line at a time.
        const TDocumentShadow *shadow = TDocumentShadow::Of(m_document);
        text = shadow ? shadow->Version().ToString() : m_document->toRawText();
    } else {
        for (QTextBlock b = first; b.isValid() && b.position() <= last; b = b.next()) {
            if (b != first)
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
    std::stable_sort(marks.begin(), marks.end(),
                     [](const TMark &a, const TMark &b) { return a.position < b.position; });
    return marks;
}

void TScriptIndex::Changed(int position, int removed, int added)
{
    if (!m_document)
        return;
    // Marks lie within one line: shift those behind the change, then read
    // again the lines the change touched.
    const int delta = added - removed;
    const int lastChar = std::max(0, m_document->characterCount() - 1);
    const QTextBlock first = m_document->findBlock(std::min(position, lastChar));
    const QTextBlock last = m_document->findBlock(std::min(position + added, lastChar));
    const int from = first.position();
    const int to = last.position() + last.length();
    // In place: marks before the touched lines stay, those behind the change
    // move by its size, and the touched lines are read again. A keystroke
    // costs one addition per later mark, no copy of the list.
    const auto byPosition = [](const TMark &m, int p) { return m.position < p; };
    auto begin = std::lower_bound(m_marks.begin(), m_marks.end(), from, byPosition);
    auto behind = std::lower_bound(begin, m_marks.end(), position + removed, byPosition);
    for (auto it = behind; it != m_marks.end(); ++it)
        it->position += delta;
    // Marks inside the removed span are gone; the shifted ones up to the end
    // of the last touched line are read again with it.
    auto end = std::lower_bound(behind, m_marks.end(), to, byPosition);
    std::vector<TMark> fresh = Scan(from, last.position());
    const auto at = m_marks.erase(begin, end);
    m_marks.insert(at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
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
    // The last start of each kind before the position decides, unless an end
    // of that kind follows it (still before the position).
    const TMark *script = nullptr;
    const TMark *style = nullptr;
    bool php = false;
    bool asp = false;
    for (const TMark &m : m_marks) {
        if (m.position >= position)
            break;
        switch (m.kind) {
        case TMarkKind::Open:
            script = &m;
            break;
        case TMarkKind::Close:
            script = nullptr;
            break;
        case TMarkKind::StyleOpen:
            style = &m;
            break;
        case TMarkKind::StyleClose:
            style = nullptr;
            break;
        case TMarkKind::PhpOpen:
            php = true;
            break;
        case TMarkKind::PhpClose:
            php = false;
            break;
        case TMarkKind::AspOpen:
            asp = true;
            break;
        case TMarkKind::AspClose:
            asp = false;
            break;
        case TMarkKind::New:
            break;
        }
    }
    if (php)
        return TBlock::Php;
    if (asp)
        return TBlock::Asp;
    if (script && (!style || style->position < script->position))
        return script->language;
    if (style)
        return TBlock::Style;
    return TBlock::None;
}

bool TScriptIndex::InScriptBlock(int position) const
{
    const TMark *open = nullptr;
    for (const TMark &m : m_marks) {
        if (m.position >= position)
            break;
        if (m.kind == TMarkKind::Open)
            open = &m;
        else if (m.kind == TMarkKind::Close)
            open = nullptr;
    }
    return open && open->language == TBlock::JavaScript;
}

bool TScriptIndex::CreatedWithNew(const QString &name, const QString &type) const
{
    return std::any_of(m_marks.begin(), m_marks.end(), [&](const TMark &m) {
        return m.kind == TMarkKind::New && m.name == name && m.type == type;
    });
}
