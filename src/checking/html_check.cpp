/*
 * Runs HTML Tidy over a page and turns its messages into problems placed in the page's own text.
 * CheckHtml gives Tidy a UTF-8 copy with the editor's separators made LF, plus a doctype in front
 * when the page has none. While Tidy parses and diagnoses, OnMessage filters each message by
 * level, translates it through TTidyTranslations and stores it in a TCollect that Tidy hands back
 * as app data. Afterwards each line and column becomes an offset and length in the original text,
 * and attribute-value messages about tags holding a server block are dropped.
 */
#include "checking/html_check.h"

#include "checking/server_blocks.h"
#include "io/system_message.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString DoctypeText(const QString &doctype)
{
    if (doctype == QStringLiteral("strict"))
        return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                              "\"http://www.w3.org/TR/html4/strict.dtd\">");
    if (doctype == QStringLiteral("transitional"))
        return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                              "\"http://www.w3.org/TR/html4/loose.dtd\">");
    return QStringLiteral("<!DOCTYPE html>");
}

bool HasDoctype(const QString &text)
{
    // A doctype comes before the first element; looking at the head of the
    // page is enough and keeps a long page from being searched whole.
    static const QRegularExpression re(QStringLiteral("<!doctype"), QRegularExpression::CaseInsensitiveOption);
    // Only the first 65536 characters are searched, case-insensitively, so "<!DOCTYPE" and
    // "<!doctype" both count.
    return re.match(QStringView(text).left(64 * 1024)).hasMatch();
}

// Shared by CheckHtml and OnMessage through Tidy's app data; it lives on CheckHtml's stack, and
// tidyRelease runs before its problems are read.
struct TCollect {
    const THtmlCheckOptions *Options = nullptr;
    const TTidyTranslations *Translations = nullptr;
    QList<THtmlProblem> Problems;
    // A big page repeats a few keys and messages tens of thousands of
    // times: each text is kept once and shared by the problems that say it.
    QSet<QString> Texts;
    // QSet::insert returns the element already stored when an equal one exists, so every equal
    // text becomes a copy of that one QString and shares its data.
    QString Shared(const QString &text) { return *Texts.insert(text); }
};

// Reads the argument at it and moves it on. An argument of a type not listed still yields an empty
// text, so later arguments keep their places for a translation's placeholders.
QString ArgumentText(TidyMessage m, TidyIterator *it)
{
    TidyMessageArgument arg = tidyGetNextMessageArgument(m, it);
    switch (tidyGetArgType(m, &arg)) {
    case tidyFormatType_STRING: {
        const char *s = tidyGetArgValueString(m, &arg);
        return s ? QString::fromUtf8(s) : QString();
    }
    case tidyFormatType_INT:
        return QString::number(tidyGetArgValueInt(m, &arg));
    case tidyFormatType_UINT:
        return QString::number(tidyGetArgValueUInt(m, &arg));
    case tidyFormatType_DOUBLE:
        return QString::number(tidyGetArgValueDouble(m, &arg));
    default:
        return {};
    }
}

Bool TIDY_CALL OnMessage(TidyMessage m)
{
    auto *c = static_cast<TCollect *>(tidyGetAppData(tidyGetMessageDoc(m)));
    const TidyReportLevel level = tidyGetMessageLevel(m);
    TProblemLevel our;
    if (level == TidyWarning)
        our = TProblemLevel::Warning;
    else if (level == TidyError || level == TidyBadDocument || level == TidyFatal)
        our = TProblemLevel::Error;
    else
        return no; // information, configuration, summaries
    if (our == TProblemLevel::Warning && c->Options->ErrorsOnly)
        return no;
    THtmlProblem p;
    p.Level = our;
    // A line or column below 1 becomes 1, so starts[p.Line - 1] in CheckHtml never reads before
    // the list.
    p.Line = std::max(1, tidyGetMessageLine(m));
    p.Column = std::max(1, tidyGetMessageColumn(m));
    p.Key = QString::fromLatin1(tidyGetMessageKey(m));
    QStringList args;
    TidyIterator it = tidyGetMessageArguments(m);
    while (it)
        args << ArgumentText(m, &it);
    if (c->Translations)
        p.Message = c->Translations->Translate(p.Key, args);
    // An empty translation (no entry, or too few arguments) falls back to Tidy's own text.
    if (p.Message.isEmpty())
        p.Message = QString::fromUtf8(tidyGetMessageDefault(m)).trimmed();
    p.Key = c->Shared(p.Key);
    p.Message = c->Shared(p.Message);
    c->Problems << p;
    return no; // nothing is printed
}

bool IsWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'-' || ch == u'_' || ch == u':';
}

// From the reported spot to the end of the tag or word there.
int ExtentAt(const QString &text, int pos)
{
    const int n = int(text.size());
    if (pos >= n || IsLineBreak(text[pos]))
        return 0;
    if (text[pos] == u'<') {
        int e = pos + 1;
        // A tag is measured to its '>' within 400 characters and never past a line break; the '>'
        // is included when found. For "<br>" at 10, e stops at 13 on '>', so the length is 14 - 10
        // = 4.
        const int limit = std::min(n, pos + 400);
        while (e < limit && text[e] != u'>' && !IsLineBreak(text[e]))
            ++e;
        return (e < n && text[e] == u'>' ? e + 1 : e) - pos;
    }
    int e = pos;
    while (e < n && IsWordChar(text[e]))
        ++e;
    return std::max(1, e - pos);
}

// Messages about attribute values, which a server block inside the tag
// makes meaningless once blanked.
bool IsAboutAttributeValues(const QString &key)
{
    static const QStringList keys{
        u"ANCHOR_NOT_UNIQUE"_s, u"ATTR_VALUE_NOT_LCASE"_s, u"ATTRIBUTE_VALUE_REPLACED"_s,
        u"BACKSLASH_IN_URI"_s, u"BAD_ATTRIBUTE_VALUE"_s, u"BAD_ATTRIBUTE_VALUE_REPLACED"_s,
        u"ESCAPED_ILLEGAL_URI"_s, u"FIXED_BACKSLASH"_s, u"ID_NAME_MISMATCH"_s,
        u"ILLEGAL_URI_CODEPOINT"_s, u"ILLEGAL_URI_REFERENCE"_s, u"INVALID_XML_ID"_s,
        u"MISSING_ATTR_VALUE"_s, u"NEWLINE_IN_URI"_s, u"PROPRIETARY_ATTR_VALUE"_s,
        u"WHITE_IN_URI"_s, u"XML_ID_SYNTAX"_s, u"INVALID_ATTRIBUTE"_s, u"MISSING_ATTRIBUTE"_s};
    return keys.contains(key);
}

// Whether the tag starting at position (to its closing ">" outside quotes)
// holds one of blocks.
bool TagHoldsBlock(const QString &text, int position, const QList<TTextRange> &blocks)
{
    const int n = int(text.size());
    int end = position + 1;
    QChar quote;
    // The tag's end is the first '>' outside quotes within 20000 characters; without one, end
    // stays at that limit or at the text's end.
    for (; end < n && end < position + 20000; ++end) {
        const QChar c = text[end];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            break;
        }
    }
    // The binary search needs blocks sorted, as MaskServerBlocks records them; it finds the first
    // block ending after position. With blocks {[5,20)}, position 0 and the tag ending at 30, that
    // block is found and 5 < 30 holds.
    const auto it = std::lower_bound(blocks.begin(), blocks.end(), position,
                                     [](const TTextRange &r, int p) { return r.End <= p; });
    return it != blocks.end() && it->Start < end;
}

} // namespace

TReadResult<TTidyTranslations> TTidyTranslations::Read(const QString &path)
{
    TTidyTranslations t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString reason = CzechSystemMessage(f.errorString());
        return TReadResult<TTidyTranslations>::Unreadable(
            path, QStringLiteral("Překlady hlášení kontroly ze souboru ") + path + QStringLiteral(" nelze přečíst.\n") + reason,
            reason);
    }
    const QString all = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(all).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' or starting with it is skipped. The text runs from the first '=', so
        // it may hold '=' itself, and a later line with the same key replaces an earlier one.
        if (eq <= 0)
            continue;
        t.m_texts.insert(line.left(eq).trimmed().toString(), line.mid(eq + 1).trimmed().toString());
    }
    return t;
}

QString TTidyTranslations::Translate(const QString &key, const QStringList &args) const
{
    const auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd())
        return {};
    const QString &t = *found;
    QString out;
    int next = 0;
    // "%%" gives '%', "%s", "%u" and "%d" take the next argument in order, and any other '%' is
    // copied. Text "a %s, %d%%" with args ["x", "3"] becomes "a x, 3%".
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'%' && i + 1 < t.size()) {
            const QChar f = t[i + 1];
            if (f == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (f == u's' || f == u'u' || f == u'd') {
                if (next >= args.size())
                    return {};
                out += args[next++];
                ++i;
                continue;
            }
        }
        out += t[i];
    }
    return out;
}

QList<int> LineStarts(const QString &text)
{
    QList<int> starts{0};
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // CR LF counts once: the CR is skipped and the LF records the start, so "a\r\nb" gives {0,
        // 3}. A break at the very end adds a start equal to the text's size.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            continue; // the LF ends the line
        if (IsLineBreak(c))
            starts << i + 1;
    }
    return starts;
}

QList<THtmlProblem> CheckHtml(const QString &text, const THtmlCheckOptions &options,
                              const TTidyTranslations *translations, const QList<TTextRange> *serverBlocks)
{
    TCollect collect;
    collect.Options = &options;
    collect.Translations = translations;

    // The editor's paragraph breaks become LF; everything else is as typed.
    QString input = text;
    // Each separator is one character either way, so offsets do not move, and LineStarts counts
    // them as breaks too, so Tidy's line numbers match starts.
    input.replace(QChar(0x2029), u'\n').replace(QChar(0x2028), u'\n');
    int prefix = 0;
    if (!HasDoctype(text)) {
        // Set before line 1 on the same line, so only line 1's columns move.
        const QString doctype = DoctypeText(options.Doctype);
        prefix = int(doctype.size());
        input.prepend(doctype);
    }
    const QByteArray utf8 = input.toUtf8();

    TidyDoc doc = tidyCreate();
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors); // nothing reaches the terminal
    tidySetAppData(doc, &collect);
    tidyOptSetValue(doc, TidyInCharEncoding, "utf8");
    // Raised so that Tidy does not stop reporting after its usual few errors on a big page.
    tidyOptSetInt(doc, TidyShowErrors, 1000000);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    // One column per character, as the editor counts them.
    tidyOptSetInt(doc, TidyTabSize, 1);
    tidySetMessageCallback(doc, OnMessage);
    // OnMessage runs during both the parse and the diagnostics; releasing the document afterwards
    // ends the callbacks before collect is used.
    tidyParseString(doc, utf8.constData());
    tidyRunDiagnostics(doc);
    tidyRelease(doc);
    tidyBufFree(&errors);

    const QList<int> starts = LineStarts(text);
    // Tidy counts characters; one beyond the basic plane is two here. The
    // problems are placed in text order, each walk going on from the last
    // one's place, so a page on one long line is walked once.
    QList<qsizetype> order(collect.Problems.size());
    for (qsizetype i = 0; i < order.size(); ++i) {
        THtmlProblem &p = collect.Problems[i];
        if (p.Line == 1 && prefix > 0)
            p.Column = std::max(1, p.Column - prefix);
        p.Line = std::min(p.Line, int(starts.size()));
        order[i] = i;
    }
    // Only the indices are sorted, so collect.Problems keeps Tidy's order; stable_sort keeps that
    // order among problems at the same place.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const THtmlProblem &x = collect.Problems[a];
        const THtmlProblem &y = collect.Problems[b];
        return x.Line != y.Line ? x.Line < y.Line : x.Column < y.Column;
    });
    int walkLine = -1;
    int walkColumn = 1;
    int pos = 0;
    for (const qsizetype i : order) {
        THtmlProblem &p = collect.Problems[i];
        const int lineStart = starts[p.Line - 1];
        const int lineEnd = p.Line < starts.size() ? starts[p.Line] : int(text.size());
        if (p.Line != walkLine) {
            walkLine = p.Line;
            walkColumn = 1;
            pos = lineStart;
        }
        for (; walkColumn < p.Column && pos < lineEnd; ++walkColumn)
            pos += (text[pos].isHighSurrogate() && pos + 1 < lineEnd) ? 2 : 1;
        p.Position = std::min(pos, int(text.size()));
        p.Column = p.Position - lineStart + 1;
        p.Length = ExtentAt(text, p.Position);
    }
    if (serverBlocks && !serverBlocks->isEmpty()) {
        collect.Problems.removeIf([&](const THtmlProblem &p) {
            return IsAboutAttributeValues(p.Key) && TagHoldsBlock(text, p.Position, *serverBlocks);
        });
    }
    return collect.Problems;
}
