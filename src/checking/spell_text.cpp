/*
 * Finds the words of an HTML page to spell-check, each with its place in the page and its
 * language. ForEachSpellWord walks the tags, keeping a stack of open elements whose lang or
 * xml:lang sets the language. It passes the text between tags, and the values of alt, title,
 * placeholder and a description or keywords meta content, to AddWords. AddWords decodes character
 * references through DecodeEntities, whose Source list leads each decoded character back to its
 * page offset, then splits on white space, skips address-like tokens, single letters, capitals and
 * words touching digits, and calls the visitor, which may stop the walk. A walk can start from a
 * TSpellResume and record new ones as it goes.
 */
#include "checking/spell_text.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

const QHash<QString, char32_t> &EntityTable()
{
    // Built once, on the first call; C++ makes that construction thread-safe.
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        // The Latin-1 range, U+00A0 to U+00FF in order.
        static const char *latin1[] = {
            "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf",
            "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro",
            "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest",
            "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave",
            "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve",
            "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml",
            "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig",
            "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth",
            "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
            "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
        static_assert(std::size(latin1) == 96);
        // The list's order matters: the i-th name gets 0xA0 + i, and the static_assert makes sure
        // there are exactly 96 names.
        for (int i = 0; i < 96; ++i)
            t.insert(QString::fromLatin1(latin1[i]), char32_t(0xA0 + i));
        // Czech and Slovak letters with a caron, ring or acute beyond Latin-1.
        static const struct { const char *name; char32_t code; } more[] = {
            {"Ccaron", 0x10C}, {"ccaron", 0x10D}, {"Dcaron", 0x10E}, {"dcaron", 0x10F},
            {"Ecaron", 0x11A}, {"ecaron", 0x11B}, {"Lacute", 0x139}, {"lacute", 0x13A},
            {"Lcaron", 0x13D}, {"lcaron", 0x13E}, {"Ncaron", 0x147}, {"ncaron", 0x148},
            {"Racute", 0x154}, {"racute", 0x155}, {"Rcaron", 0x158}, {"rcaron", 0x159},
            {"Scaron", 0x160}, {"scaron", 0x161}, {"Tcaron", 0x164}, {"tcaron", 0x165},
            {"Uring", 0x16E}, {"uring", 0x16F}, {"Zcaron", 0x17D}, {"zcaron", 0x17E},
            {"OElig", 0x152}, {"oelig", 0x153}, {"Yuml", 0x178},
            {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''},
            {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
            {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
            {"hellip", 0x2026}, {"bull", 0x2022}, {"euro", 0x20AC}, {"trade", 0x2122},
            {"thinsp", 0x2009}, {"ensp", 0x2002}, {"emsp", 0x2003}, {"zwj", 0x200D},
            {"zwnj", 0x200C}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"prime", 0x2032},
        };
        for (const auto &m : more)
            t.insert(QString::fromLatin1(m.name), m.code);
        return t;
    }();
    return table;
}

// The character of the reference at text[i] ("&name;", "&#n;", "&#xh;") and
// its length, or 0 when there is no reference there.
char32_t ReadReference(QStringView text, qsizetype i, qsizetype *length)
{
    // "&#65;" at 0 reads digits from 2 up to the ';' at 4, giving value 65 and length 5; without a
    // ';' right after the digits there is no reference.
    const qsizetype n = text.size();
    qsizetype j = i + 1;
    if (j < n && text[j] == u'#') {
        ++j;
        const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digits = j;
        char32_t value = 0;
        // At most 8 digits are read, so even eight hex digits fit in char32_t without overflow.
        while (j < n && j - digits < 8) {
            const char16_t c = text[j].unicode();
            int d = -1;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            if (d < 0)
                break;
            value = value * (hex ? 16 : 10) + char32_t(d);
            ++j;
        }
        // Zero, values past the Unicode range and surrogate code points are refused, so the '&'
        // stays literal text.
        if (j == digits || j >= n || text[j] != u';' || value == 0 || value > 0x10FFFF
            || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        *length = j + 1 - i;
        return value;
    }
    // A name is ASCII letters and digits, at most 10 of them, and must end in ';'; an unknown name
    // gives no reference.
    while (j < n && j - i <= 10 && text[j].isLetterOrNumber() && text[j].unicode() < 128)
        ++j;
    if (j == i + 1 || j >= n || text[j] != u';')
        return 0;
    const auto found = EntityTable().constFind(text.mid(i + 1, j - i - 1).toString());
    if (found == EntityTable().constEnd())
        return 0;
    *length = j + 1 - i;
    return *found;
}

bool IsInvisible(QChar ch)
{
    // Soft hyphen and the zero-width joiners split no word and are not read.
    return ch == QChar(0xAD) || ch == QChar(0x200C) || ch == QChar(0x200D);
}

bool IsWordLetter(QChar ch)
{
    return ch.isLetter() || ch.isMark();
}

bool IsApostrophe(QChar ch)
{
    return ch == u'\'' || ch == QChar(0x2019);
}

// A token joined by these inside is a file name, address or code, not a word.
bool IsJoiner(QChar ch)
{
    return ch == u'.' || ch == u'/' || ch == u'\\' || ch == u'@' || ch == u':' || ch == u'_'
           || ch == u'=' || ch == u'#' || ch == u'%' || ch == u'~' || ch == u'&' || ch == u'+';
}

bool IsAddressLike(QStringView token)
{
    if (token.contains(QLatin1StringView("://")) || token.startsWith(QLatin1StringView("www."), Qt::CaseInsensitive)
        || token.contains(u'@'))
        return true;
    // Joiners between two word characters: "soubor.htm", "a/b", "x_y".
    for (qsizetype i = 1; i + 1 < token.size(); ++i) {
        // Only between letters or digits: "soubor.htm" matches, but "word." does not, as its dot
        // is last.
        if (IsJoiner(token[i]) && token[i - 1].isLetterOrNumber() && token[i + 1].isLetterOrNumber())
            return true;
    }
    return false;
}

using TVisit = std::function<bool(const TSpellWord &)>;

// False once visit asked to stop.
bool AddWords(const QString &text, int start, int end, const QString &language, const TVisit &visit, int base)
{
    // An empty span, or an empty language (which only an empty default can give), yields no words
    // but returns true, so the walk goes on.
    if (end <= start || language.isEmpty())
        return true;
    // The span is decoded on its own with offsets base + start, so Source holds page offsets even
    // when the walk started from a resume point.
    const TDecodedText d = DecodeEntities(QStringView(text).mid(start, end - start), base + start);
    const QString &t = d.Text;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (t[i].isSpace() || t[i] == QChar(0xA0)))
            ++i;
        qsizetype tokenEnd = i;
        while (tokenEnd < n && !t[tokenEnd].isSpace() && t[tokenEnd] != QChar(0xA0))
            ++tokenEnd;
        const QStringView token = QStringView(t).mid(i, tokenEnd - i);
        if (!token.isEmpty() && !IsAddressLike(token)) {
            qsizetype k = i;
            while (k < tokenEnd) {
                // Inside a token a word starts at a letter or mark; anything else before it is
                // stepped over.
                if (!IsWordLetter(t[k])) {
                    ++k;
                    continue;
                }
                const qsizetype ws = k;
                // A digit just before or after the word, as in "10km" or "mp3", makes it part of a
                // code, and it is skipped.
                bool digitNear = ws > i && t[ws - 1].isDigit();
                QString word;
                while (k < tokenEnd) {
                    if (IsWordLetter(t[k]))
                        word += t[k];
                    else if (IsInvisible(t[k]))
                        ;
                    else if (IsApostrophe(t[k]) && k + 1 < tokenEnd && IsWordLetter(t[k + 1]) && !word.isEmpty())
                        word += u'\'';
                    else
                        break;
                    ++k;
                }
                if (k < tokenEnd && t[k].isDigit())
                    digitNear = true;
                // All-capital words such as "HTML" and one-letter words are not checked.
                const bool capitals = word.size() > 1 && word == word.toUpper();
                if (!digitNear && word.size() > 1 && !capitals) {
                    TSpellWord w;
                    // Source has one entry more than Text, so d.Source[k] is valid even at the
                    // token's end. A length covers the reference text, so "caf&eacute;" gives
                    // length 11.
                    w.Position = d.Source[ws];
                    w.Length = d.Source[k] - w.Position;
                    w.Word = word;
                    w.Language = language;
                    if (!visit(w))
                        return false;
                }
            }
        }
        i = tokenEnd;
    }
    return true;
}

bool IsNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'-' || ch == u'_' || ch == u':' || ch == u'.';
}

bool IsVoidElement(const QString &name)
{
    static const QStringList v{u"area"_s, u"base"_s, u"br"_s, u"col"_s, u"embed"_s, u"hr"_s,
                               u"img"_s, u"input"_s, u"link"_s, u"meta"_s, u"param"_s,
                               u"source"_s, u"track"_s, u"wbr"_s, u"basefont"_s, u"frame"_s,
                               u"isindex"_s, u"keygen"_s};
    return v.contains(name);
}

struct TAttribute {
    QString Name;     // lower case
    // -1 when the attribute has no value; otherwise offsets in the text, with the quotes left out.
    int ValueStart = -1;
    int ValueEnd = -1;
};

} // namespace

TDecodedText DecodeEntities(QStringView source, int offset)
{
    // Source[j] is the page offset Text[j] came from, plus one final entry for the end. For
    // "a&amp;b" at offset 100, Text is "a&b" and Source is {100, 101, 106, 107}.
    TDecodedText d;
    d.Text.reserve(source.size());
    d.Source.reserve(source.size() + 1);
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n;) {
        if (source[i] == u'&') {
            qsizetype length = 0;
            const char32_t c = ReadReference(source, i, &length);
            if (c != 0) {
                const QString decoded = QString::fromUcs4(&c, 1);
                // A character beyond the basic plane yields two units, both mapped to the '&'.
                for (QChar ch : decoded) {
                    d.Text += ch;
                    d.Source << offset + int(i);
                }
                i += length;
                continue;
            }
        }
        d.Text += source[i];
        d.Source << offset + int(i);
        ++i;
    }
    d.Source << offset + int(n);
    return d;
}

QString PrimaryLanguage(QStringView lang)
{
    // Only leading ASCII letters count, 2 to 8 of them: "cs-CZ" gives "cs", "EN" gives "en", and
    // "x" or "" gives nothing.
    lang = lang.trimmed();
    qsizetype end = 0;
    while (end < lang.size() && lang[end].isLetter() && lang[end].unicode() < 128)
        ++end;
    if (end < 2 || end > 8)
        return {};
    return lang.left(end).toString().toLower();
}

QList<TSpellWord> ExtractSpellWords(const QString &text, const QString &defaultLanguage)
{
    QList<TSpellWord> out;
    ForEachSpellWord(text, defaultLanguage, [&](const TSpellWord &w) {
        out << w;
        return true;
    });
    return out;
}

void ForEachSpellWord(const QString &text, const QString &defaultLanguage, const TVisit &visit)
{
    ForEachSpellWord(text, TSpellResume(), defaultLanguage, visit);
}

void ForEachSpellWord(const QString &text, const TSpellResume &from, const QString &defaultLanguage,
                      const TVisit &visit, QList<TSpellResume> *resumes, int resumeEvery)
{
    // Offsets in text are reported as base + i, so text is read as if it started at from.Position
    // in the page, with from.Open already open.
    const int base = from.Position;
    QList<TSpellElement> open = from.Open;
    // Resume points are taken only right after a tag, where the open elements are known: the first
    // at or after resumeEvery characters in, then each at least resumeEvery past the last.
    int nextResume = resumeEvery;
    // The innermost non-empty language wins, so lang="" or an unusable value inherits from the
    // outer element.
    const auto currentLanguage = [&] {
        for (qsizetype k = open.size() - 1; k >= 0; --k) {
            if (!open[k].Language.isEmpty())
                return open[k].Language;
        }
        return defaultLanguage;
    };
    const int n = int(text.size());
    int runStart = 0;
    int i = 0;
    while (i < n) {
        // A '<' as the last character is text.
        if (text[i] != u'<' || i + 1 >= n) {
            ++i;
            continue;
        }
        const QChar next = text[i + 1];
        // Text up to the tag goes to AddWords before the tag is skipped; runStart is then set past
        // the tag.
        if (next == u'!' || next == u'?' || next == u'/' || next.isLetter()) {
            if (!AddWords(text, runStart, i, currentLanguage(), visit, base))
                return;
        } else {
            ++i; // "a < b" is text
            continue;
        }
        if (QStringView(text).mid(i, 4) == QLatin1StringView("<!--")) {
            const int close = int(text.indexOf(QLatin1StringView("-->"), i + 4));
            // An unclosed comment hides the rest of the page.
            i = close < 0 ? n : close + 3;
        } else if (next == u'!' || next == u'?') {
            const int close = int(text.indexOf(u'>', i + 2));
            i = close < 0 ? n : close + 1;
        } else if (next == u'/') {
            int k = i + 2;
            while (k < n && IsNameChar(text[k]))
                ++k;
            const QString name = text.mid(i + 2, k - i - 2).toLower();
            // An end tag pops the innermost element of its name and all opened inside it: with
            // [html, body, p, b] open, "</p>" leaves [html, body]. An end tag with no match
            // changes nothing.
            for (qsizetype e = open.size() - 1; e >= 0; --e) {
                if (open[e].Name == name) {
                    open.resize(e);
                    break;
                }
            }
            const int close = int(text.indexOf(u'>', k));
            i = close < 0 ? n : close + 1;
        } else {
            int k = i + 1;
            while (k < n && IsNameChar(text[k]))
                ++k;
            TSpellElement element;
            element.Name = text.mid(i + 1, k - i - 1).toLower();
            QList<TAttribute> attributes;
            bool selfClosing = false;
            while (k < n) {
                while (k < n && text[k].isSpace())
                    ++k;
                if (k >= n)
                    break;
                if (text[k] == u'>') {
                    ++k;
                    break;
                }
                if (text[k] == u'/') {
                    // A '/' right before '>' marks the tag self-closing; a '/' elsewhere is
                    // skipped.
                    selfClosing = k + 1 < n && text[k + 1] == u'>';
                    ++k;
                    continue;
                }
                TAttribute a;
                const int nameStart = k;
                while (k < n && !text[k].isSpace() && text[k] != u'=' && text[k] != u'>' && text[k] != u'/')
                    ++k;
                // Skipping one character keeps the loop moving.
                if (k == nameStart) { // a stray "=" or quote
                    ++k;
                    continue;
                }
                a.Name = text.mid(nameStart, k - nameStart).toLower();
                int v = k;
                while (v < n && text[v].isSpace())
                    ++v;
                if (v < n && text[v] == u'=') {
                    ++v;
                    while (v < n && text[v].isSpace())
                        ++v;
                    if (v < n && (text[v] == u'"' || text[v] == u'\'')) {
                        // A quoted value runs to the same quote; an unclosed one runs to the end.
                        const int close = int(text.indexOf(text[v], v + 1));
                        a.ValueStart = v + 1;
                        a.ValueEnd = close < 0 ? n : close;
                        k = close < 0 ? n : close + 1;
                    } else {
                        a.ValueStart = v;
                        while (v < n && !text[v].isSpace() && text[v] != u'>')
                            ++v;
                        a.ValueEnd = v;
                        k = v;
                    }
                }
                attributes << a;
            }
            const auto value = [&](const TAttribute &a) {
                return a.ValueStart < 0 ? QString() : text.mid(a.ValueStart, a.ValueEnd - a.ValueStart);
            };
            // When several are present, the last one sets the language.
            for (const TAttribute &a : attributes) {
                if (a.Name == u"lang"_s || a.Name == u"xml:lang"_s)
                    element.Language = PrimaryLanguage(value(a));
            }
            // Pushed before the values are read, so the alt of <img lang="en" alt="..."> is read
            // in its own element's language.
            open << element;
            const QString language = currentLanguage();
            bool metaText = false;
            // A meta content is text only when its name is description or keywords.
            if (element.Name == u"meta"_s) {
                for (const TAttribute &a : attributes) {
                    const QString v = value(a).trimmed().toLower();
                    if (a.Name == u"name"_s && (v == u"description"_s || v == u"keywords"_s))
                        metaText = true;
                }
            }
            for (const TAttribute &a : attributes) {
                if (a.ValueStart < 0)
                    continue;
                if (a.Name == u"alt"_s || a.Name == u"title"_s || a.Name == u"placeholder"_s
                    || (metaText && a.Name == u"content"_s))
                    if (!AddWords(text, a.ValueStart, a.ValueEnd, language, visit, base))
                        return;
            }
            // Self-closing and void elements never get an end tag, so they leave the stack at
            // once.
            if (selfClosing || IsVoidElement(element.Name))
                open.removeLast();
            i = k;
            // The element stays open, and runStart moves to its end tag, so the code is never
            // spelled; that end tag is then read as an ordinary one and pops it.
            if (element.Name == u"script"_s || element.Name == u"style"_s) {
                // Their content is code up to their own end tag.
                const QString endTag = u"</"_s + element.Name;
                const int close = int(text.indexOf(endTag, i, Qt::CaseInsensitive));
                i = close < 0 ? n : close;
            }
        }
        runStart = i;
        // Only when resumes is asked for, and not at the text's end.
        if (resumes && i >= nextResume && i < n) {
            resumes->append({base + i, open});
            nextResume = i + resumeEvery;
        }
    }
    // Its result is ignored, since nothing follows.
    AddWords(text, runStart, n, currentLanguage(), visit, base);
}
