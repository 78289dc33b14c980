/*
 * Decides whether a Tab or an explicit command expands an abbreviation and what replaces it.
 * EmmetSyntaxAt picks the syntax from the document kind and the tag scan. FindAbbreviation has the
 * engine extract the abbreviation before the caret, then rejects ones that the surrounding text
 * makes implausible. PlanExpansion expands what FindAbbreviation accepted, indenting later lines
 * like the abbreviation's line.
 */
#include "emmet/emmet_expansion.h"

#include "markup/tag_pairs.h"

std::optional<TEmmetSyntax> EmmetSyntaxAt(const TagPairs::TTagScan &scan, qsizetype pos, TSyntaxKind kind)
{
    using TagPairs::TRegion;
    // The document kind decides first; the scan is consulted only for pages and PHP.
    if (kind == TSyntaxKind::Css)
        return TEmmetSyntax::Css;
    if (kind == TSyntaxKind::JavaScript)
        return std::nullopt;
    const TagPairs::TPlace place = scan.PlaceAt(pos);
    switch (place.region) {
    case TRegion::Text:
        return TEmmetSyntax::Html;
    case TRegion::StyleBody:
        return TEmmetSyntax::Css;
    case TRegion::Tag:
        // Inside a tag only a "style" attribute's value takes abbreviations; the comparison is
        // case-sensitive.
        if (place.attribute == u"style")
            return TEmmetSyntax::InlineCss;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

namespace {

// The leading name of a markup abbreviation: up to its first operator.
QString LeadingName(const QString &abbreviation)
{
    // Example: "ul>li*3" gives "ul", "a:link" gives "a:link", ".box" gives an empty name.
    qsizetype i = 0;
    while (i < abbreviation.size()) {
        const QChar c = abbreviation[i];
        if (c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_' || c == u'!')
            ++i;
        else
            break;
    }
    return abbreviation.left(i);
}

bool HasOperator(const QString &abbreviation)
{
    for (QChar c : abbreviation)
        if (QStringView(u">+^*#.[{(").contains(c))
            return true;
    return false;
}

} // namespace

// Example: 4 gives four spaces; 0 gives one space, 20 gives sixteen.
QString EmmetIndent(int tabSize)
{
    if (tabSize == 8)
        return QStringLiteral("\t");
    return QString(qBound(1, tabSize, 16), u' ');
}

TExpansionPlan FindAbbreviation(TEmmetEngine &engine, const QString &line, qsizetype column,
                                TEmmetSyntax syntax, bool forTab, qsizetype from)
{
    TExpansionPlan plan;
    // Clamping keeps from ≤ column ≤ line.size(), so the mid below is always in range.
    column = qBound<qsizetype>(0, column, line.size());
    from = qBound<qsizetype>(0, from, column);
    QString error;
    if (!engine.Load(&error)) {
        plan.message = error;
        return plan;
    }
    const QString part = line.mid(from, column - from);
    // Only the text from from to the caret is passed, so the abbreviation cannot start before
    // from.
    const TEmmetAbbreviation found = engine.Extract(part, part.size(), syntax);
    // Emmet's answer is checked like any outside input before it places an edit.
    if (!found.found() || found.end != part.size() || found.start > found.end) {
        plan.message = QStringLiteral("Před kurzorem není žádná zkratka.");
        return plan;
    }
    plan.abbreviation = found.text;
    plan.start = from + found.start;
    plan.end = from + found.end;
    if (syntax == TEmmetSyntax::Html) {
        if (forTab) {
            const QString name = LeadingName(found.text);
            // With no leading name, operators are required (".box", "#id"). Otherwise the name
            // must be known, or its part before ':' must be known and operators present. Example:
            // "div.box" passes because "div" is known.
            const bool meant = name.isEmpty() ? HasOperator(found.text)
                                              : (engine.KnownMarkupName(name)
                                                 || (engine.KnownMarkupName(name.section(u':', 0, 0))
                                                     && HasOperator(found.text)));
            // A lone word after text is a word of the text ("Ahoj a"), not
            // an element: it counts at the line's start or after a tag.
            qsizetype k = plan.start - 1;
            while (k >= 0 && (line[k] == u' ' || line[k] == u'\t'))
                --k;
            const bool lone = !HasOperator(found.text) && found.text != u"!";
            // Example: in "Ahoj a" the lone "a" follows 'j' and is rejected; in "<p>a" it follows
            // '>' and passes. "!" is exempt from the lone-word test.
            if (!meant || (lone && k >= 0 && line[k] != u'>')) {
                plan.message = QStringLiteral("„%1“ není zkratka.").arg(found.text);
                return plan;
            }
        }
    } else {
        // A property is abbreviated where a declaration starts, not in a value.
        qsizetype k = plan.start - 1;
        // Only spaces back to from are skipped. Example: "color: red" puts ':' before "red", so it
        // is rejected; after ';', '{', '}' or nothing it passes.
        while (k >= from && line[k].isSpace())
            --k;
        if (k >= from && !QStringView(u";{}").contains(line[k])) {
            plan.message = QStringLiteral("„%1“ zde není zkratka vlastnosti.").arg(found.text);
            return plan;
        }
    }
    plan.ok = true;
    return plan;
}

TExpansionPlan PlanExpansion(TEmmetEngine &engine, const QString &line, qsizetype column,
                             TEmmetSyntax syntax, const TEmmetStyle &style, bool forTab, qsizetype from)
{
    TExpansionPlan plan = FindAbbreviation(engine, line, column, syntax, forTab, from);
    if (!plan.ok)
        return plan;
    // Reset because the expansion below can still fail.
    plan.ok = false;
    // Lines after the first keep the indentation of the abbreviation's line.
    qsizetype indentEnd = 0;
    // Indentation is taken from the line's start, not from from.
    while (indentEnd < line.size() && (line[indentEnd] == u' ' || line[indentEnd] == u'\t'))
        ++indentEnd;
    const TEmmetResult r = engine.Expand(plan.abbreviation, syntax, style, line.left(indentEnd), {},
                                         forTab && syntax != TEmmetSyntax::Html);
    // An expansion identical to its abbreviation means Emmet did not recognise it.
    if (!r.ok || r.text == plan.abbreviation) {
        plan.message = r.ok ? QStringLiteral("„%1“ není zkratka.").arg(plan.abbreviation) : r.error;
        return plan;
    }
    plan.ok = true;
    plan.text = r.text;
    plan.fields = r.fields;
    return plan;
}
