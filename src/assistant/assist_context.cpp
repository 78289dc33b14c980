#include "assistant/assist_context.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Assist {

namespace {

using TKind = TCodeVocabulary::TKindWord;

int Clamp(const QString &line, int column)
{
    return std::clamp(column, 0, int(line.size()));
}

// The caret column as the tag and quote tests take it: 0 counts as 1.
int TestColumn(const QString &line, int column)
{
    return std::max(1, Clamp(line, column));
}

bool Blank(const QString &line)
{
    return line.trimmed().isEmpty();
}

int Balance(QStringView text)
{
    return int(text.count(u'<')) - int(text.count(u'>'));
}

} // namespace

QString TypedWord(const QString &line, int column)
{
    const int c = Clamp(line, column);
    for (int i = c - 1; i >= 0; --i) {
        const QChar ch = line[i];
        if (ch == u' ' || ch == u'>' || ch == u'.')
            return line.mid(i + 1, c - i - 1);
        if (ch == u'<')
            return line.mid(i, c - i);
    }
    return line.left(c);
}

QString PrefixText(const QString &line, int column)
{
    const int c = Clamp(line, column);
    for (int i = c - 1; i >= 0; --i) {
        if (line[i] == u' ' || line[i] == u'>')
            return line.mid(i + 1, c - i - 1);
    }
    return line.left(c);
}

bool InsideTag(const QString &line, int column)
{
    if (Blank(line))
        return false;
    const int c = TestColumn(line, column);
    const QStringView view(line);
    // Characters before the one just left of the caret, and right of the caret.
    const int left = Balance(view.left(c - 1));
    const int right = Balance(view.mid(std::min(c, int(line.size()))));
    return left > 0 && right < 0;
}

bool InsideQuotes(const QString &line, int column)
{
    if (Blank(line))
        return false;
    const int c = TestColumn(line, column);
    return QStringView(line).left(c - 1).count(u'"') % 2 == 1;
}

bool IsScriptFileName(const QString &fileName)
{
    return fileName.endsWith(u".js"_s, Qt::CaseInsensitive);
}

bool IsStyleFileName(const QString &fileName)
{
    return fileName.endsWith(u".css"_s, Qt::CaseInsensitive);
}

namespace {

bool NameChar(QChar ch, bool css)
{
    return ch.isLetterOrNumber() || ch == u'_' || (css ? ch == u'-' : ch == u'$');
}

int CodeWordStart(const QString &line, int c, bool css)
{
    int i = c;
    while (i > 0 && NameChar(line[i - 1], css))
        --i;
    return i;
}

bool IsCodeKind(TKind kind)
{
    switch (kind) {
    case TKind::TScript:
    case TKind::JavaScript:
    case TKind::TypeJavaScript:
    case TKind::Php:
    case TKind::VbScript:
    case TKind::VbMember:
    case TKind::CssProperty:
    case TKind::CssValue:
    case TKind::HtmlValue:
        return true;
    default:
        return false;
    }
}

// Names with "-" rather than "$": CSS words and attribute values.
bool IsCssKind(TKind kind)
{
    return kind == TKind::CssProperty || kind == TKind::CssValue || kind == TKind::HtmlValue;
}

// The object and member of a chain: "window.document.wr" gives "document.wr".
QString LastMemberPair(const QString &prefix)
{
    const qsizetype last = prefix.lastIndexOf(u'.');
    if (last <= 0)
        return prefix;
    const qsizetype before = prefix.lastIndexOf(u'.', last - 1);
    return before < 0 ? prefix : prefix.mid(before + 1);
}

} // namespace

QString CodeWord(const QString &line, int column, bool css)
{
    const int c = Clamp(line, column);
    return line.mid(CodeWordStart(line, c, css), c - CodeWordStart(line, c, css));
}

QString CodePrefix(const QString &line, int column)
{
    const int c = Clamp(line, column);
    int i = c;
    while (i > 0 && (NameChar(line[i - 1], false) || line[i - 1] == u'.'))
        --i;
    return line.mid(i, c - i);
}

QString QuotedAttribute(const QString &line, int column)
{
    const int c = Clamp(line, column);
    if (!InsideQuotes(line, c))
        return {};
    // The quote that opened the value, and the attribute name before its "=".
    const qsizetype quote = line.lastIndexOf(u'"', std::max(0, c - 1));
    int i = int(quote) - 1;
    while (i >= 0 && line[i].isSpace())
        --i;
    if (i < 0 || line[i] != u'=')
        return {};
    --i;
    while (i >= 0 && line[i].isSpace())
        --i;
    const int nameEnd = i + 1;
    while (i >= 0 && (line[i].isLetterOrNumber() || line[i] == u'-' || line[i] == u'_' || line[i] == u':'))
        --i;
    return line.mid(i + 1, nameEnd - i - 1).toLower();
}

bool InStyleAttribute(const QString &line, int column)
{
    return QuotedAttribute(line, column) == u"style"_s;
}

QString CssPropertyAt(const QString &line, int column)
{
    const int c = Clamp(line, column);
    // The declaration runs back to a ";", "{", "}" or the quote of a style
    // attribute; a ":" in it means the caret is in the value.
    int i = c;
    while (i > 0 && line[i - 1] != u';' && line[i - 1] != u'{' && line[i - 1] != u'}' && line[i - 1] != u'"')
        --i;
    const QString declaration = line.mid(i, c - i);
    const qsizetype colon = declaration.indexOf(u':');
    return colon < 0 ? QString() : declaration.left(colon).trimmed().toLower();
}

bool IsGlobalAttribute(const QString &lowerName)
{
    static const QStringList globals = {
        u"accesskey"_s, u"autocapitalize"_s, u"autocorrect"_s, u"autofocus"_s, u"class"_s,
        u"contenteditable"_s, u"dir"_s, u"draggable"_s, u"enterkeyhint"_s, u"hidden"_s, u"id"_s,
        u"inert"_s, u"inputmode"_s, u"is"_s, u"itemid"_s, u"itemprop"_s, u"itemref"_s,
        u"itemscope"_s, u"itemtype"_s, u"lang"_s, u"nonce"_s, u"popover"_s, u"role"_s, u"slot"_s,
        u"spellcheck"_s, u"style"_s, u"tabindex"_s, u"title"_s, u"translate"_s,
        u"writingsuggestions"_s};
    return lowerName.startsWith(u"aria-"_s) || lowerName.startsWith(u"data-"_s)
           || globals.contains(lowerName);
}

bool InScriptContext(const TContext &context)
{
    return context.scriptFile || InsideQuotes(context.line, context.column) || context.inScriptBlock;
}

QString VariableOfPrefix(const QString &prefix)
{
    const qsizetype dot = prefix.lastIndexOf(u'.');
    return dot < 0 ? QString() : prefix.left(dot);
}

namespace {

// What the caret's place allows, worked out once per refresh.
struct TPlace {
    bool inTag = false;
    bool inQuotes = false;
    bool php = false;
    bool vb = false;
    bool css = false;
    bool script = false; // JavaScript
};

TPlace PlaceOf(const TContext &context)
{
    using TBlock = TScriptIndex::TBlock;
    TPlace place;
    place.inTag = InsideTag(context.line, context.column);
    place.inQuotes = InsideQuotes(context.line, context.column);
    place.php = context.block == TBlock::Php;
    place.vb = context.block == TBlock::Asp || context.block == TBlock::VbScript;
    const bool styleAttribute = !place.php && !place.vb && InStyleAttribute(context.line, context.column);
    place.css = styleAttribute || context.styleFile || (context.block == TBlock::Style && !place.inTag);
    // Quotes hold script (an onclick value) except in other languages' blocks
    // and in a style attribute.
    const bool otherBlock = place.php || place.vb || context.block == TBlock::OtherScript
                            || context.block == TBlock::Style;
    place.script = !styleAttribute
                   && (context.scriptFile || (context.inScriptBlock && !place.php && !place.vb)
                       || (place.inQuotes && !otherBlock));
    return place;
}

} // namespace

bool OpensByItself(const TContext &context)
{
    const int c = Clamp(context.line, context.column);
    if (c == 0)
        return false;
    const QChar ch = context.line[c - 1];
    if (ch == u'<' || NameChar(ch, true) || ch == u'$')
        return true;
    if (ch == u'/' && c >= 2 && context.line[c - 2] == u'<')
        return true; // an end tag goes on being offered
    const TPlace place = PlaceOf(context);
    if (ch == u'.')
        return place.script || place.vb;
    if (ch == u':')
        return place.css;
    if (ch == u' ')
        return place.inTag && !place.inQuotes && !place.css;
    return false;
}

QStringList FillCandidates(const TCodeVocabulary &vocabulary, const TContext &context,
                           const QString &typed)
{
    const QString prefix = PrefixText(context.line, context.column).toLower();
    const TPlace place = PlaceOf(context);
    const bool inTag = place.inTag;
    const bool inQuotes = place.inQuotes;
    const bool dot = prefix.contains(u'.');
    // A word typed after a tab is still the word: the insertion drops the
    // blanks before it, so the match does too.
    qsizetype lead = 0;
    while (lead < typed.size() && (typed[lead] == u' ' || typed[lead] == u'\t'))
        ++lead;
    const QString lowerTyped = typed.mid(lead).toLower();
    const bool typedSomething = !lowerTyped.trimmed().isEmpty();

    // Code words: the name at the caret and the member chain before it.
    const QString codePrefix = CodePrefix(context.line, context.column).toLower();
    const QString codeWord = CodeWord(context.line, context.column).toLower();
    const QString cssWord = CodeWord(context.line, context.column, true).toLower();
    const bool codeDot = codePrefix.contains(u'.');
    const QString memberPair = LastMemberPair(codePrefix);
    const QString cssProperty = place.css ? CssPropertyAt(context.line, context.column) : QString();
    const QString quotedAttribute = place.inTag ? QuotedAttribute(context.line, context.column) : QString();

    // Members of a variable made with "new": the variable and the member
    // part typed after its dot, looked up once per distinct type.
    const QString variable = VariableOfPrefix(codePrefix);
    QHash<QString, bool> createdAs;
    const auto created = [&](const QString &type) {
        if (!context.createdWithNew || variable.isEmpty())
            return false;
        auto it = createdAs.find(type);
        if (it == createdAs.end())
            it = createdAs.insert(type, context.createdWithNew(variable, type));
        return it.value();
    };

    // The words of other languages than the caret's are passed over at once:
    // most of the vocabulary, at every keystroke.
    const auto zoneOpen = [&](TKind kind) {
        switch (kind) {
        case TKind::TScript:
        case TKind::JavaScript:
        case TKind::TypeJavaScript:
            return place.script;
        case TKind::Php:
            return place.php;
        case TKind::VbScript:
        case TKind::VbMember:
            return place.vb;
        case TKind::CssProperty:
        case TKind::CssValue:
            return place.css;
        case TKind::HtmlValue:
            return !quotedAttribute.isEmpty();
        case TKind::None:
            return false;
        default:
            return true;
        }
    };

    // In script and CSS a "<" is mostly a comparison: a tag is offered only
    // where it stands first on its line (an end tag such as </script>).
    const bool codeZone = place.script || place.css;
    const bool tagAtLineStart =
        context.line.left(std::max(0, Clamp(context.line, context.column) - int(typed.size()) + int(lead)))
            .trimmed()
            .isEmpty();

    // Attributes by group: the tag's own, the global ones, event handlers.
    QStringList attributes[3];
    QStringList candidates;
    const auto consider = [&](const TCodeVocabulary::TEntry &e) {
        const QString &w = e.LowerWord;
        if (w.isEmpty() || !zoneOpen(e.KindWord))
            return;
        const bool code = IsCodeKind(e.KindWord);
        const QString &word = !code ? lowerTyped : IsCssKind(e.KindWord) ? cssWord : codeWord;
        const bool wordTyped = code ? !word.isEmpty() : typedSomething;
        if (wordTyped && !w.startsWith(word))
            return;
        bool add = false;
        switch (e.KindWord) {
        case TKind::HtmlParam:
            if (!dot && inTag && !inQuotes && !context.inspectedAttributes.isEmpty()) {
                const int group = w.startsWith(u"on"_s) ? 2 : IsGlobalAttribute(w) ? 1 : 0;
                // A prefix such as "data-" starts names of the user's own.
                if (w.endsWith(u'-'))
                    attributes[group].append(e.Record.Word);
                // Once per row of the inspector that shows this attribute.
                for (const QString &name : context.inspectedAttributes) {
                    if (name.toLower() == w)
                        attributes[group].append(e.Record.Word);
                }
            }
            break;
        case TKind::HtmlTag:
            add = !dot && !inTag && !inQuotes && !place.php && !place.vb && (!codeZone || tagAtLineStart);
            break;
        case TKind::UserDefined:
            add = !dot;
            break;
        case TKind::TScript:
            add = place.script && !inTag && !codeDot;
            break;
        case TKind::JavaScript:
            add = place.script && codeDot && (e.LowerQualifier + u'.' + w).startsWith(memberPair);
            break;
        case TKind::TypeJavaScript:
            add = place.script && codeDot && created(e.LowerQualifier);
            break;
        case TKind::Php:
            add = place.php && !codeDot;
            break;
        case TKind::VbScript:
            add = place.vb && !codeDot;
            break;
        case TKind::VbMember:
            add = place.vb && codeDot && (e.LowerQualifier + u'.' + w).startsWith(memberPair);
            break;
        case TKind::CssProperty:
            add = place.css && cssProperty.isEmpty();
            break;
        case TKind::CssValue:
            add = place.css && !cssProperty.isEmpty() && e.LowerQualifier == cssProperty;
            break;
        case TKind::HtmlValue:
            add = !quotedAttribute.isEmpty() && e.LowerQualifier == quotedAttribute;
            break;
        case TKind::None:
            break;
        }
        if (add)
            candidates.append(e.Record.Word);
    };
    const QList<TCodeVocabulary::TEntry> &entries = vocabulary.Entries();
    if (typedSomething && !codeWord.isEmpty() && !cssWord.isEmpty()) {
        // Every kind of entry needs its word typed: only those starting with
        // one of the three words can pass, found by the vocabulary's index
        // and taken in the list's order (not the thousands of entries at
        // every keystroke).
        std::vector<int> picked;
        vocabulary.IndexesStartingWith(lowerTyped, &picked);
        // Mostly the three words are one: each is looked up once.
        if (codeWord != lowerTyped)
            vocabulary.IndexesStartingWith(codeWord, &picked);
        if (cssWord != lowerTyped && cssWord != codeWord)
            vocabulary.IndexesStartingWith(cssWord, &picked);
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        for (int i : picked)
            consider(entries[i]);
    } else {
        for (const TCodeVocabulary::TEntry &e : entries)
            consider(e);
    }
    return attributes[0] + attributes[1] + attributes[2] + candidates;
}

TInsertion PlanInsertion(const QString &line, int column, const TCodeVocabulary::TEntry &entry,
                         const TInsertStyle &style, bool isCheck)
{
    const int c = Clamp(line, column);
    TInsertion result;
    if (IsCodeKind(entry.KindWord)) {
        // Only the name around the caret: the code next to it stays.
        const bool css = IsCssKind(entry.KindWord);
        result.start = CodeWordStart(line, c, css);
        int end = c;
        while (end < line.size() && NameChar(line[end], css))
            ++end;
        result.length = end - result.start;
        result.text = entry.Record.Word;
        return result;
    }
    QString typed = TypedWord(line, c);
    qsizetype lead = 0;
    while (lead < typed.size() && (typed[lead] == u' ' || typed[lead] == u'\t'))
        ++lead;
    typed = typed.mid(lead);

    result.start = c - int(typed.size());
    // The rest of the word right of the caret goes too: up to a space or
    // "<", up to a ">" (a tag word takes the ">" along), through an "=".
    const bool tag = entry.KindWord == TKind::HtmlTag;
    int end = c;
    while (end < line.size()) {
        const QChar ch = line[end];
        if (ch == u' ' || ch == u'<')
            break;
        if (ch == u'>') {
            if (tag)
                ++end;
            break;
        }
        ++end;
        if (ch == u'=')
            break;
    }
    result.length = end - result.start;

    const QString &word = entry.Record.Word;
    const bool param = entry.KindWord == TKind::HtmlParam;
    // A prefix such as "data-" is the start of a name the user goes on typing.
    const bool separator = param && style.paramSeparator && !isCheck && !word.endsWith(u'-');
    result.text = word + (separator ? u"=\"\""_s : QString());
    if (tag || param)
        result.text = style.upperCase ? result.text.toUpper() : result.text.toLower();
    if (tag && TCodeVocabulary::CountChar(word, u'<') > 1)
        result.caretBack = int(word.size()) / 2 + 1; // after the opening tag of a pair
    else if (separator)
        result.caretBack = 1; // between the quotes
    return result;
}

} // namespace Assist
