// Where an abbreviation is expanded and with what: the syntax that applies
// at the caret, the abbreviation before it, and the text that replaces it.
#pragma once

#include "emmet/emmet_engine.h"
#include "editor_core/syntax_rules.h"

#include <optional>

namespace TagPairs {
class TTagScan;
}

// The syntax at pos of a scanned page: markup in the text, style
// abbreviations in a STYLE block or a style attribute's value; none in tags,
// comments, scripts and PHP. A style sheet document is style throughout, a
// script document has none.
std::optional<TEmmetSyntax> EmmetSyntaxAt(const TagPairs::TTagScan &scan, qsizetype pos, TSyntaxKind kind);

struct TExpansionPlan {
    bool ok = false;
    qsizetype start = 0; // the abbreviation's extent in the line
    qsizetype end = 0;
    QString abbreviation;
    QString text;              // what replaces it, lines joined by "\n"
    QList<TEmmetField> fields; // in text
    QString message;           // why not, when !ok (Czech)
};

// The abbreviation that ends at column of line, as PlanExpansion takes it
// (ok, start, end and abbreviation), without expanding it; or why none.
TExpansionPlan FindAbbreviation(TEmmetEngine &engine, const QString &line, qsizetype column,
                                TEmmetSyntax syntax, bool forTab, qsizetype from = 0);

// The expansion of the abbreviation that ends at column of line. from is
// where the abbreviation may begin at the earliest (a style value's start).
// forTab: only what is plainly meant as an abbreviation is expanded (a known
// element or snippet, or a word with Emmet's operators; a known property in
// style), so a Tab after ordinary text stays a Tab.
TExpansionPlan PlanExpansion(TEmmetEngine &engine, const QString &line, qsizetype column,
                             TEmmetSyntax syntax, const TEmmetStyle &style, bool forTab,
                             qsizetype from = 0);

// The indentation string of the user's setting: a tab character at size 8
// (the tab stays a tab then), else that many spaces.
QString EmmetIndent(int tabSize);
