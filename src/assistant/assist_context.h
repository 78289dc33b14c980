// What the code assistant reads from the caret's line and the document: the
// word being typed, the context tests, the candidates and how a chosen word
// replaces the typed one. Pure functions over the line and a few facts.
#pragma once

#include "assistant/code_vocabulary.h"
#include "assistant/script_index.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Assist {

// Columns count characters from 0; column is the caret's.

// Left of the caret up to the nearest space, ">" or "." (not included) or
// from the nearest "<" (included); the whole line up to the caret without any.
QString TypedWord(const QString &line, int column);
// Left of the caret up to the nearest space or ">" (not included).
QString PrefixText(const QString &line, int column);
// Inside an open "<" on the left and a closing ">" on the right; the
// character just left of the caret counts on neither side.
bool InsideTag(const QString &line, int column);
// An odd number of double quotes before the character just left of the caret.
bool InsideQuotes(const QString &line, int column);
// A document name ending in ".js", in any case.
bool IsScriptFileName(const QString &fileName);
// A document name ending in ".css", in any case.
bool IsStyleFileName(const QString &fileName);

// The script, PHP, VBScript and CSS words are read as code: the word is the
// name characters left of the caret (letters, digits, "_", "$"; CSS "-"
// instead of "$"), the prefix the same with the dots of a member chain.
QString CodeWord(const QString &line, int column, bool css = false);
QString CodePrefix(const QString &line, int column);
// The attribute (lower case) whose double-quoted value holds the caret;
// empty outside such a value.
QString QuotedAttribute(const QString &line, int column);
// Inside the double quotes of a style="…" attribute.
bool InStyleAttribute(const QString &line, int column);
// In CSS text, the property whose value the caret is in ("color" for
// "color: re|"), empty where a property name goes.
QString CssPropertyAt(const QString &line, int column);

// The facts about the caret that FillCandidates needs besides its line.
struct TContext {
    QString line;
    int column = 0;
    // The caret lies inside a SCRIPT block of JavaScript.
    bool inScriptBlock = false;
    // The block of the text the caret lies in (script of any language,
    // style, PHP, ASP).
    TScriptIndex::TBlock block = TScriptIndex::TBlock::None;
    // The document's name ends in ".js" / ".css".
    bool scriptFile = false;
    bool styleFile = false;
    // The attribute names of the inspector's rows, in row order.
    QStringList inspectedAttributes;
    // Whether the text creates a variable (lower-cased name) with "new" and
    // a type (lower-cased); null means no variable is known.
    std::function<bool(const QString &name, const QString &type)> createdWithNew;
};

bool InScriptContext(const TContext &context);

// Whether the popup opens by itself after the character just typed left of
// the caret: after "<", after a letter of a word, after "." in script, after
// a space inside a tag; never after a space or ">" in text.
bool OpensByItself(const TContext &context);

// The words of vocabulary offered for typed at the caret, in vocabulary
// order (repeats possible), except that the attributes of a tag come first:
// its own, then the global ones, then the event handlers. Empty when
// nothing fits.
QStringList FillCandidates(const TCodeVocabulary &vocabulary, const TContext &context,
                           const QString &typed);

// How a chosen word lands on the caret's line: the span [start, start +
// length) of the line is replaced by text, and the caret ends caretBack
// characters before the end of text.
struct TInsertion {
    int start = 0;
    int length = 0;
    QString text;
    int caretBack = 0;
};

struct TInsertStyle {
    bool upperCase = true;      // tags and attributes in capitals
    bool paramSeparator = true; // attributes get ="" with the caret inside
};

// The replacement of the word typed left of column by entry. isCheck tells
// whether an attribute is a check attribute (written bare). Script, PHP,
// VBScript and CSS words replace only the name around the caret.
TInsertion PlanInsertion(const QString &line, int column, const TCodeVocabulary::TEntry &entry,
                         const TInsertStyle &style, bool isCheck);

// Whether an attribute is one every element takes (id, class, aria-*, …).
bool IsGlobalAttribute(const QString &lowerName);

// The variable of a member prefix such as "img.wi": the part before its last ".".
QString VariableOfPrefix(const QString &prefix);

} // namespace Assist
