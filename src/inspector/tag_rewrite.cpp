#include "inspector/tag_rewrite.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// Lower case character by character, so that positions in the result are
// positions in the original.
QString LowerKeepingPositions(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toLower();
    return out;
}

// Does a quoted value open at i? A double quote opens one anywhere; an
// apostrophe only right after "=", so that "don't" in an unquoted word does
// not swallow the rest of the tag.
bool OpensQuote(const QString &text, qsizetype i, qsizetype from)
{
    if (text[i] == u'"')
        return true;
    if (text[i] != u'\'')
        return false;
    qsizetype j = i - 1;
    while (j >= from && text[j] == u' ')
        --j;
    return j >= from && text[j] == u'=';
}

// The quote that closes the value opened at i, as the HTML parser finds it:
// the next same quote not preceded by a backslash; -1 when the text ends first.
qsizetype QuoteClose(const QString &text, qsizetype i)
{
    for (qsizetype j = i + 1; j < text.size(); ++j) {
        if (text[j] == text[i] && text[j - 1] != u'\\')
            return j;
    }
    return -1;
}

// For each character: does it lie inside a quoted value (quotes included)?
// An unterminated value runs to the end.
QList<bool> QuotedMask(const QString &tag)
{
    QList<bool> mask(tag.size(), false);
    for (qsizetype i = 0; i < tag.size(); ++i) {
        if (!OpensQuote(tag, i, 0))
            continue;
        const qsizetype close = QuoteClose(tag, i);
        const qsizetype last = close < 0 ? tag.size() - 1 : close;
        for (qsizetype k = i; k <= last; ++k)
            mask[k] = true;
        i = last;
    }
    return mask;
}

// The end (exclusive) of an unquoted value starting at i: the next space,
// leaving out the "/" of a self-closing tag that ends right there.
qsizetype UnquotedValueEnd(const QString &tag, qsizetype i)
{
    qsizetype j = i;
    while (j < tag.size() && tag[j] != u' ' && tag[j] != u'>')
        ++j;
    if (j - 1 > i && tag[j - 1] == u'/' && QStringView(tag).mid(j).trimmed().isEmpty())
        --j;
    return j;
}

// The end (exclusive, 0-based) of the attribute's old text whose name ends
// just before after: its "=", its value quoted or not; trailing spaces are
// left out so the attributes around it stay apart.
qsizetype AttributeSpanEnd(const QString &tag, qsizetype after)
{
    const qsizetype n = tag.size();
    qsizetype i = after;
    bool sawEquals = false;
    while (i < n && (tag[i] == u' ' || tag[i] == u'=')) {
        sawEquals = sawEquals || tag[i] == u'=';
        ++i;
    }
    qsizetype end;
    if (i >= n) {
        end = sawEquals ? n : after;
    } else if (tag[i] == u'"' || (tag[i] == u'\'' && sawEquals)) {
        const qsizetype close = QuoteClose(tag, i);
        end = close < 0 ? n : close + 1; // an unterminated value runs to the end
    } else if (sawEquals) {
        // Unquoted: up to the next space, keeping a self-closing "/" at the end.
        end = UnquotedValueEnd(tag, i);
    } else {
        end = i; // a bare attribute followed by the next one
    }
    while (end > after && tag[end - 1] == u' ')
        --end;
    return end;
}

QString Escaped(QString value)
{
    // Only a double quote would end the value; brackets stay as typed, so
    // that <?php ... ?> in a value reaches the page as code.
    value.replace(u'"', u"&quot;"_s);
    return value;
}

} // namespace

QString TagNameOf(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'>' || (c == u'/' && i > 0))
            return text.left(i);
    }
    return text;
}

int FindAttribute(const QString &name, const QString &tag)
{
    if (name.isEmpty())
        return 0;
    const QList<bool> quoted = QuotedMask(tag);
    const QString patterns[] = {u' ' + name + u' ', u' ' + name + u'=', u' ' + name + u'>'};
    for (const QString &p : patterns) {
        for (qsizetype at = tag.indexOf(p); at >= 0; at = tag.indexOf(p, at + 1)) {
            if (!quoted[at])
                return int(at) + 1;
        }
    }
    return 0;
}

QString AttributeValueAfter(const QString &tag, int from)
{
    const qsizetype n = tag.size();
    qsizetype i = from;
    bool sawEquals = false;
    while (i < n && (tag[i] == u' ' || tag[i] == u'=')) {
        sawEquals = sawEquals || tag[i] == u'=';
        ++i;
    }
    if (i >= n)
        return {};
    const QChar c = tag[i];
    if (c == u'"' || (c == u'\'' && sawEquals)) {
        const qsizetype close = QuoteClose(tag, i);
        return tag.mid(i + 1, (close < 0 ? n : close) - i - 1);
    }
    if (!sawEquals)
        return {}; // bare attribute
    return tag.mid(i, UnquotedValueEnd(tag, i) - i);
}

QString AttributeValue(const QString &tag, const QString &name)
{
    const QString key = LowerKeepingPositions(name);
    const QString text = tag + u' ';
    const int pos = FindAttribute(key, LowerKeepingPositions(text));
    if (pos == 0)
        return {};
    return AttributeValueAfter(text, pos + int(key.size()));
}

QPair<int, int> FindTagAtCaret(const QString &line, int column)
{
    const qsizetype length = line.size();
    if (length == 0)
        return {0, 0};
    // 1-based: the character just left of the caret counts as inside.
    const qsizetype c = std::min<qsizetype>(column == 0 ? 1 : column, length);
    // Tags are found from the start of the line as the HTML parser finds
    // them: a ">" or "<" inside a quoted value belongs to the value.
    qsizetype lt = line.indexOf(u'<');
    while (lt >= 0 && lt < c) {
        qsizetype gt = -1;
        qsizetype next = -1; // an unquoted "<" before any ">": a new tag starts there
        for (qsizetype i = lt + 1; i < length; ++i) {
            const QChar ch = line[i];
            if (ch == u'>') {
                gt = i;
                break;
            }
            if (ch == u'<') {
                next = i;
                break;
            }
            if (OpensQuote(line, i, lt + 1)) {
                i = QuoteClose(line, i);
                if (i < 0)
                    return {0, 0}; // the value goes on past the line: a tag over several lines
            }
        }
        if (next >= 0) {
            lt = next;
            continue;
        }
        if (gt < 0)
            return {0, 0};
        if (c <= gt + 1)
            return {int(lt) + 1, int(gt) + 1};
        lt = line.indexOf(u'<', gt + 1);
    }
    return {0, 0};
}

QString ReplaceAttribute(const QString &tag, const QString &name, const QString &value,
                         bool isCheckAttribute, TRewriteOptions options)
{
    if (name.isEmpty())
        return tag;
    const QString key = LowerKeepingPositions(name);
    const QString written = options.upperCase ? key.toUpper() : key;
    const QString checkForm = options.fullCheckForm ? written + u"=\""_s + written + u'"' : written;
    const QString pair = written + u"=\""_s + Escaped(value) + u'"';

    const int pos = FindAttribute(key, LowerKeepingPositions(tag) + u' ');
    if (pos != 0) {
        const qsizetype start = pos - 1;
        const qsizetype end = AttributeSpanEnd(tag, pos + key.size());
        QString replacement;
        if (isCheckAttribute)
            replacement = value == u"Ano"_s ? u' ' + checkForm : QString();
        else if (!value.isEmpty())
            replacement = u' ' + pair;
        return tag.left(start) + replacement + tag.mid(end);
    }

    QString added;
    if (isCheckAttribute) {
        if (value != u"Ano"_s)
            return tag; // an absent check attribute is already off
        added = checkForm;
    } else {
        added = pair;
    }
    // Added before trailing spaces and a closing "/", so " />" stays last.
    qsizetype headEnd = tag.size();
    while (headEnd > 0 && tag[headEnd - 1] == u' ')
        --headEnd;
    if (headEnd > 1 && tag[headEnd - 1] == u'/') {
        --headEnd;
        while (headEnd > 0 && tag[headEnd - 1] == u' ')
            --headEnd;
    }
    return tag.left(headEnd) + u' ' + added + tag.mid(headEnd);
}

bool QuotesBalanced(const QString &tag)
{
    for (qsizetype i = 0; i < tag.size(); ++i) {
        if (!OpensQuote(tag, i, 0))
            continue;
        i = QuoteClose(tag, i);
        if (i < 0)
            return false;
    }
    return true;
}
