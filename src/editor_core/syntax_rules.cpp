/*
 * Splits each line of an HTML page, PHP page, script or style sheet into syntax classes, one per
 * character, and carries a packed state word from each line's end to the next line's start, so
 * colouring can resume at any line. ClassifyRun sends each step, by the PHP bit and the mode bits,
 * to a method of TLineClassifier, which writes classes into the caller's array and moves the state
 * on. AtLineEnd then drops what a line break ends. ClassifyPiece reads a long line in pieces and
 * keeps in the state how far its last step ran into the next piece.
 */
#include "editor_core/syntax_rules.h"

#include <QFileInfo>

namespace {

// The state word. Bits 0-3: mode; 4-6: where inside a tag; 7-8: what the
// tag's ">" enters; 9-12: where inside a script or style block (style adds
// bits 11-12: inside braces, after a colon); 16: inside PHP, 17-18 where in
// it. PHP keeps the outer bits, so a block resumes where it was broken off.
// Bits 19-30, only between the pieces of a long line: see ClassifyPiece.
enum Mode { MText = 0, MTag = 1, MComment = 2, MScriptJs = 3, MScriptVbs = 4, MStyle = 5 };
// Where a tag step stands: between attributes, after "=", inside a double- or single-quoted value,
// or inside an unquoted value; five values fit the three tag bits.
enum TagSub { TAttr = 0, TValue = 1, TDq = 2, TSq = 3, TUnq = 4 };
// Chosen when a tag's name is read and applied by its ">": nothing, a JavaScript block, a VBScript
// block or a style block.
enum Effect { ENone = 0, EJs = 1, EVbs = 2, EStyle = 3 };
// Six values need three bits, so JavaScript and VBScript read bits 9-11 through kJsSubMask. Bit 11
// is also the style braces flag, but each mode reads only its own fields, and EndTag writes a
// fresh state when a block starts.
enum ScriptSub { SNormal = 0, SBlockComment = 1, STemplate = 2, SLineComment = 3, SDq = 4, SSq = 5 };
enum CssSub { CNormal = 0, CComment = 1, CDq = 2, CSq = 3 };
// Kept in bits 17-18, apart from the outer bits, so leaving PHP needs only to clear those two bits
// and the PHP bit.
enum PhpSub { PNormal = 0, PComment = 1, PDq = 2, PSq = 3 };

// Each field is read with its mask and shift. For example, a style block inside braces after a
// colon is MStyle 5 | 0x800 | 0x1000 = 0x1805.
constexpr int kModeMask = 0xF;
constexpr int kTagShift = 4, kTagMask = 0x7 << kTagShift;
constexpr int kEffectShift = 7, kEffectMask = 0x3 << kEffectShift;
constexpr int kSubShift = 9, kSubMask = 0x3 << kSubShift;       // JS uses 3 bits
constexpr int kJsSubMask = 0x7 << kSubShift;
constexpr int kCssBraces = 1 << 11, kCssColon = 1 << 12;
// While this bit is set, ClassifyRun hands every step to Php, whatever the mode bits say, and
// leaves those bits untouched.
constexpr int kPhp = 1 << 16;
constexpr int kPhpSubShift = 17, kPhpSubMask = 0x3 << kPhpSubShift;

// Matched case-sensitively, so "True" is not a keyword in JavaScript.
constexpr QStringView kJsWords[] = {
    u"async", u"await", u"break", u"case", u"catch", u"class", u"const", u"continue",
    u"debugger", u"default", u"delete", u"do", u"else", u"export", u"extends", u"false",
    u"finally", u"for", u"function", u"if", u"import", u"in", u"instanceof", u"let", u"new",
    u"null", u"of", u"return", u"static", u"super", u"switch", u"this", u"throw", u"true",
    u"try", u"typeof", u"undefined", u"var", u"void", u"while", u"with", u"yield"};
// Matched case-insensitively, so the capitals here are for reading only; "dim" and "DIM" both
// count.
constexpr QStringView kVbsWords[] = {
    u"And", u"As", u"Call", u"Case", u"Class", u"Const", u"Dim", u"Do", u"Each", u"Else",
    u"ElseIf", u"Empty", u"End", u"Erase", u"Error", u"Exit", u"Explicit", u"False", u"For",
    u"Function", u"Get", u"If", u"In", u"Is", u"Let", u"Loop", u"Me", u"Mod", u"New", u"Next",
    u"Not", u"Nothing", u"Null", u"On", u"Option", u"Or", u"Private", u"Property", u"Public",
    u"ReDim", u"Resume", u"Select", u"Set", u"Step", u"Sub", u"Then", u"To", u"True", u"Until",
    u"Wend", u"While", u"With", u"Xor"};
// Matched case-insensitively, like PHP's own keywords, so "ECHO" counts.
constexpr QStringView kPhpWords[] = {
    u"abstract", u"and", u"array", u"as", u"break", u"case", u"catch", u"class", u"clone",
    u"const", u"continue", u"declare", u"default", u"do", u"echo", u"else", u"elseif",
    u"empty", u"endfor", u"endforeach", u"endif", u"endswitch", u"endwhile", u"extends",
    u"false", u"final", u"finally", u"fn", u"for", u"foreach", u"function", u"global", u"if",
    u"implements", u"include", u"include_once", u"instanceof", u"interface", u"isset",
    u"list", u"match", u"namespace", u"new", u"null", u"or", u"print", u"private",
    u"protected", u"public", u"require", u"require_once", u"return", u"static", u"switch",
    u"throw", u"trait", u"true", u"try", u"unset", u"use", u"var", u"while", u"xor", u"yield"};

// A linear scan over the list; the length test skips the compare for words of another size.
template<size_t N>
bool IsWord(QStringView w, const QStringView (&words)[N], Qt::CaseSensitivity cs)
{
    for (QStringView k : words)
        if (k.size() == w.size() && k.compare(w, cs) == 0)
            return true;
    return false;
}

// ASCII only, so a tag name cannot start with an accented letter.
bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Accepts '$' and every code unit above 127; the PHP and VBScript steps exclude '$' themselves,
// because in PHP it starts a variable instead.
bool IsIdentStart(QChar c) { return IsAsciiLetter(c) || c == u'_' || c == u'$' || c.unicode() > 127; }
bool IsIdentChar(QChar c) { return IsIdentStart(c) || IsDigit(c); }
// The characters of tag and attribute names, including the '-', ':', '_' and '.' of names such as
// "xml:lang" or "data-x".
bool IsNameChar(QChar c) { return IsAsciiLetter(c) || IsDigit(c) || c == u'-' || c == u':' || c == u'_' || c == u'.'; }
// A line break is not in this set; the classifier is given lines without their breaks.
bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\f' || c == u'\r' || c == u'\v'; }

// The length test comes first, so near the line's end this returns false instead of reading past
// it. For example, line "ab", i 1 and what "bc" give 2 - 1 < 2, so false.
bool At(QStringView line, qsizetype i, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return line.size() - i >= what.size() && line.mid(i, what.size()).compare(what, cs) == 0;
}

// "</script" or "</style" at i, not followed by more of a name.
bool AtClosing(QStringView line, qsizetype i, QStringView tag)
{
    // Case-insensitive. For example, "</SCRIPT>" and "</script " close the block, but "</scripts"
    // does not, because 's' is a name character.
    if (!At(line, i, tag, Qt::CaseInsensitive))
        return false;
    const qsizetype j = i + tag.size();
    return j >= line.size() || !IsNameChar(line[j]);
}

// Each accessor masks one field out of the state word and shifts it down to a small number.
int Mode(int s) { return s & kModeMask; }
int TagSubOf(int s) { return (s & kTagMask) >> kTagShift; }
int EffectOf(int s) { return (s & kEffectMask) >> kEffectShift; }
int JsSub(int s) { return (s & kJsSubMask) >> kSubShift; }
int CssSubOf(int s) { return (s & kSubMask) >> kSubShift; }
int PhpSubOf(int s) { return (s & kPhpSubMask) >> kPhpSubShift; }

// Each setter replaces one field and keeps every other bit, which is how the outer context
// survives a change of sub-state.
int WithMode(int s, int m) { return (s & ~kModeMask) | m; }
int WithTagSub(int s, int t) { return (s & ~kTagMask) | (t << kTagShift); }
int WithEffect(int s, int e) { return (s & ~kEffectMask) | (e << kEffectShift); }
int WithJsSub(int s, int v) { return (s & ~kJsSubMask) | (v << kSubShift); }
int WithCssSub(int s, int v) { return (s & ~kSubMask) | (v << kSubShift); }
int WithPhpSub(int s, int v) { return (s & ~kPhpSubMask) | (v << kPhpSubShift); }

// A number as scripts write it: digits, a point, hex and exponent letters, units.
qsizetype NumberEnd(QStringView line, qsizetype i)
{
    while (i < line.size() && (IsIdentChar(line[i]) || line[i] == u'.') && line[i] != u'$')
        ++i;
    return i;
}

qsizetype IdentEnd(QStringView line, qsizetype i)
{
    while (i < line.size() && IsIdentChar(line[i]))
        ++i;
    return i;
}

// One line being classified. Each method handles one mode: it writes the class of at least one
// character at i into out and may change s. The index it returns lies past the characters it
// classified.
struct TLineClassifier {
    QStringView line;
    TSyntaxKind kind;
    TSyntaxClass *out;
    int s;

    // Writes class c to the half-open range [from, to).
    void Fill(qsizetype from, qsizetype to, TSyntaxClass c)
    {
        for (qsizetype k = from; k < to; ++k)
            out[k] = c;
    }

    // Each step classifies at least one character from i and returns where
    // the next step starts (or i itself after a mode change that re-reads it).
    qsizetype Php(qsizetype i)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        // Inside a PHP block comment or string, "?>" is not looked for, so a string such as "a?>b"
        // stays in PHP.
        switch (PhpSubOf(s)) {
        case PComment:
            if (At(line, i, u"*/")) {
                Fill(i, i + 2, TSyntaxClass::Comment);
                s = WithPhpSub(s, PNormal);
                return i + 2;
            }
            out[i] = TSyntaxClass::Comment;
            return i + 1;
        case PDq:
        case PSq: {
            out[i] = TSyntaxClass::String;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. A backslash at the line's end stays alone.
            if (c == u'\\' && i + 1 < n) {
                out[i + 1] = TSyntaxClass::String;
                return i + 2;
            }
            if (c == (PhpSubOf(s) == PDq ? u'"' : u'\''))
                s = WithPhpSub(s, PNormal);
            return i + 1;
        }
        default:
            break;
        }
        if (At(line, i, u"?>")) {
            Fill(i, i + 2, TSyntaxClass::Delimiter);
            // Clearing the PHP bit and its sub-state brings back the outer bits, so "<a href="<?=
            // $u ?>">" goes back inside the attribute value.
            s &= ~(kPhp | kPhpSubMask);
            return i + 2;
        }
        if (At(line, i, u"/*")) {
            Fill(i, i + 2, TSyntaxClass::Comment);
            s = WithPhpSub(s, PComment);
            return i + 2;
        }
        // This needs no state: the comment ends at the line's end. In a piece, j can run past the
        // piece into the following text, which ClassifyPiece notes as a skip.
        if (At(line, i, u"//") || c == u'#') {
            // A line comment ends at the line's end or at "?>".
            qsizetype j = i;
            while (j < n && !At(line, j, u"?>"))
                ++j;
            Fill(i, j, TSyntaxClass::Comment);
            return j;
        }
        if (c == u'"' || c == u'\'') {
            out[i] = TSyntaxClass::String;
            s = WithPhpSub(s, c == u'"' ? PDq : PSq);
            return i + 1;
        }
        // "$name" is a variable. In "$$x" the first '$' is plain, because the next character is
        // '$', and the second '$' then starts "$x".
        if (c == u'$' && i + 1 < n && IsIdentStart(line[i + 1]) && line[i + 1] != u'$') {
            const qsizetype j = IdentEnd(line, i + 1);
            Fill(i, j, TSyntaxClass::Variable);
            return j;
        }
        if (IsDigit(c)) {
            const qsizetype j = NumberEnd(line, i);
            Fill(i, j, TSyntaxClass::Number);
            return j;
        }
        // '$' is excluded here because IsIdentStart accepts it; a '$' that starts no variable
        // falls through to plain.
        if (IsIdentStart(c) && c != u'$') {
            const qsizetype j = IdentEnd(line, i);
            Fill(i, j, IsWord(line.mid(i, j - i), kPhpWords, Qt::CaseInsensitive)
                           ? TSyntaxClass::Keyword : TSyntaxClass::Plain);
            return j;
        }
        out[i] = TSyntaxClass::Plain;
        return i + 1;
    }

    qsizetype EndTag(qsizetype i)
    {
        // The '>' is part of the tag. The effect chosen when the tag's name was read picks the
        // mode that follows: text, JavaScript, VBScript or style.
        out[i] = TSyntaxClass::Tag;
        int m = MText;
        switch (EffectOf(s)) {
        case EJs: m = MScriptJs; break;
        case EVbs: m = MScriptVbs; break;
        case EStyle: m = MStyle; break;
        default: break;
        }
        s = m; // a fresh block: no tag, script or style leftovers
        return i + 1;
    }

    qsizetype Text(qsizetype i)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        if (c == u'<') {
            // "<!--" enters comment mode, and only "-->" leaves it, across any number of lines.
            if (At(line, i, u"<!--")) {
                Fill(i, i + 4, TSyntaxClass::Comment);
                s = WithMode(s, MComment);
                return i + 4;
            }
            // "</" makes a closing tag, and "<!" (as in "<!DOCTYPE") a declaration. A '<' followed
            // by neither a letter nor '!', as in "a < b", is plain text.
            const bool closing = i + 1 < n && line[i + 1] == u'/';
            const qsizetype nameStart = i + 1 + (closing ? 1 : 0);
            const bool bang = !closing && nameStart < n && line[nameStart] == u'!';
            if (nameStart < n && (IsAsciiLetter(line[nameStart]) || bang)) {
                qsizetype j = nameStart + (bang ? 1 : 0);
                while (j < n && IsNameChar(line[j]))
                    ++j;
                Fill(i, j, TSyntaxClass::Tag);
                const QStringView name = line.mid(nameStart, j - nameStart);
                int effect = ENone;
                // Only an opening script or style tag sets an effect; a closing one or any other
                // tag leaves ENone, so its '>' returns to text.
                if (!closing && name.compare(u"script", Qt::CaseInsensitive) == 0)
                    effect = EJs;
                else if (!closing && name.compare(u"style", Qt::CaseInsensitive) == 0)
                    effect = EStyle;
                // The tag starts between attributes, with the effect its '>' will apply.
                s = WithEffect(WithTagSub(WithMode(s, MTag), TAttr), effect);
                return j;
            }
        } else if (c == u'&') {
            // An entity is '&', then letters, digits or '#', then ';' on the same line. The loop
            // allows up to 32 such characters. For example, in "&amp;" j stops at the ';' (4), so
            // indices 0-4 are Entity; "& b" stays plain.
            qsizetype j = i + 1;
            while (j < n && j - i <= 32 && (IsAsciiLetter(line[j]) || IsDigit(line[j]) || line[j] == u'#'))
                ++j;
            if (j > i + 1 && j < n && line[j] == u';') {
                Fill(i, j + 1, TSyntaxClass::Entity);
                return j + 1;
            }
        }
        out[i] = TSyntaxClass::Plain;
        return i + 1;
    }

    // Inside a script tag's value: a VBScript language or type turns the block to VBScript.
    void NoteValue(qsizetype i)
    {
        // Called at each character of the tag's attribute values, so the three letters count
        // wherever they stand in a value, in any case. Only a block still marked for JavaScript
        // changes.
        if (EffectOf(s) == EJs && At(line, i, u"vbs", Qt::CaseInsensitive))
            s = WithEffect(s, EVbs);
    }

    qsizetype Tag(qsizetype i)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        // A quoted value runs until its own quote, even across lines. An unquoted value ends at a
        // space or '>', and the line's end ends it through AtLineEnd.
        switch (TagSubOf(s)) {
        case TDq:
        case TSq:
            out[i] = TSyntaxClass::AttributeValue;
            NoteValue(i);
            if (c == (TagSubOf(s) == TDq ? u'"' : u'\''))
                s = WithTagSub(s, TAttr);
            return i + 1;
        case TUnq:
            if (IsSpace(c)) {
                s = WithTagSub(s, TAttr);
                out[i] = TSyntaxClass::Plain;
                return i + 1;
            }
            if (c == u'>')
                return EndTag(i);
            out[i] = TSyntaxClass::AttributeValue;
            NoteValue(i);
            return i + 1;
        case TValue:
            // Spaces between "=" and the value are skipped, and a '>' there ends the tag with no
            // value.
            if (IsSpace(c)) {
                out[i] = TSyntaxClass::Plain;
                return i + 1;
            }
            if (c == u'>')
                return EndTag(i);
            out[i] = TSyntaxClass::AttributeValue;
            // The first character picks the kind of value. A quote itself is not passed to
            // NoteValue; an unquoted first character is, so "vbs" at the value's start still
            // counts.
            s = WithTagSub(s, c == u'"' ? TDq : c == u'\'' ? TSq : TUnq);
            if (c != u'"' && c != u'\'')
                NoteValue(i);
            return i + 1;
        default:
            break;
        }
        if (c == u'>')
            return EndTag(i);
        // A '?' inside a tag is coloured as part of the tag. The "<?" opener is handled before the
        // mode switch.
        if (c == u'/' || c == u'?') {
            out[i] = TSyntaxClass::Tag;
            if (i + 1 < n && line[i + 1] == u'>')
                s = WithEffect(s, ENone); // "<script ... />" opens no block
            return i + 1;
        }
        // After '=' the next non-space character starts the value.
        if (c == u'=') {
            out[i] = TSyntaxClass::Plain;
            s = WithTagSub(s, TValue);
            return i + 1;
        }
        if (c == u'"' || c == u'\'') {
            // A quoted text without a name, as in <!DOCTYPE ... "...">.
            out[i] = TSyntaxClass::AttributeValue;
            s = WithTagSub(s, c == u'"' ? TDq : TSq);
            return i + 1;
        }
        // Every other character outside values is part of an attribute name.
        out[i] = IsSpace(c) ? TSyntaxClass::Plain : TSyntaxClass::AttributeName;
        return i + 1;
    }

    qsizetype Comment(qsizetype i)
    {
        // Nothing but "-->" matters inside a comment; tags and entities there stay comment.
        if (At(line, i, u"-->")) {
            Fill(i, i + 3, TSyntaxClass::Comment);
            s = WithMode(s, MText);
            return i + 3;
        }
        out[i] = TSyntaxClass::Comment;
        return i + 1;
    }

    qsizetype Js(qsizetype i)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        switch (JsSub(s)) {
        case SBlockComment:
            if (At(line, i, u"*/")) {
                Fill(i, i + 2, TSyntaxClass::Comment);
                s = WithJsSub(s, SNormal);
                return i + 2;
            }
            out[i] = TSyntaxClass::Comment;
            return i + 1;
        // Takes the rest of the line as comment; AtLineEnd clears this sub-state at the break.
        case SLineComment:
            out[i] = TSyntaxClass::Comment;
            return i + 1;
        case STemplate:
        case SDq:
        case SSq: {
            out[i] = TSyntaxClass::String;
            // As in PHP, a backslash takes the next character, so "\"" does not end a string.
            if (c == u'\\' && i + 1 < n) {
                out[i + 1] = TSyntaxClass::String;
                return i + 2;
            }
            const int sub = JsSub(s);
            // A template literal keeps its sub-state across line breaks, because AtLineEnd clears
            // only the double- and single-quoted strings.
            if (c == (sub == STemplate ? u'`' : sub == SDq ? u'"' : u'\''))
                s = WithJsSub(s, SNormal);
            return i + 1;
        }
        default:
            break;
        }
        // '/' otherwise is plain, so a slash alone and a regular expression read as ordinary
        // characters.
        if (At(line, i, u"/*")) {
            Fill(i, i + 2, TSyntaxClass::Comment);
            s = WithJsSub(s, SBlockComment);
            return i + 2;
        }
        if (At(line, i, u"//")) {
            Fill(i, i + 2, TSyntaxClass::Comment);
            s = WithJsSub(s, SLineComment);
            return i + 2;
        }
        if (c == u'"' || c == u'\'' || c == u'`') {
            out[i] = TSyntaxClass::String;
            s = WithJsSub(s, c == u'"' ? SDq : c == u'\'' ? SSq : STemplate);
            return i + 1;
        }
        if (IsDigit(c)) {
            const qsizetype j = NumberEnd(line, i);
            Fill(i, j, TSyntaxClass::Number);
            return j;
        }
        if (IsIdentStart(c)) {
            const qsizetype j = IdentEnd(line, i);
            Fill(i, j, IsWord(line.mid(i, j - i), kJsWords, Qt::CaseSensitive)
                           ? TSyntaxClass::Keyword : TSyntaxClass::Plain);
            return j;
        }
        out[i] = TSyntaxClass::Plain;
        return i + 1;
    }

    qsizetype Vbs(qsizetype i)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        // VBScript has only line comments and double-quoted strings. Their sub-states share the
        // JavaScript field, with the same values.
        switch (JsSub(s)) {
        case SLineComment:
            out[i] = TSyntaxClass::Comment;
            return i + 1;
        case SDq:
            out[i] = TSyntaxClass::String;
            if (c == u'"') {
                if (i + 1 < n && line[i + 1] == u'"') { // "" is a quote inside the string
                    out[i + 1] = TSyntaxClass::String;
                    return i + 2;
                }
                s = WithJsSub(s, SNormal);
            }
            return i + 1;
        default:
            break;
        }
        // An apostrophe comments out the rest of the line.
        if (c == u'\'') {
            out[i] = TSyntaxClass::Comment;
            s = WithJsSub(s, SLineComment);
            return i + 1;
        }
        if (c == u'"') {
            out[i] = TSyntaxClass::String;
            s = WithJsSub(s, SDq);
            return i + 1;
        }
        if (IsDigit(c)) {
            const qsizetype j = NumberEnd(line, i);
            Fill(i, j, TSyntaxClass::Number);
            return j;
        }
        if (IsIdentStart(c) && c != u'$') {
            const qsizetype j = IdentEnd(line, i);
            const QStringView w = line.mid(i, j - i);
            // The whole word must be "rem" in any case, so "remark" is a plain word, while "Rem"
            // starts a comment like an apostrophe.
            if (w.compare(u"rem", Qt::CaseInsensitive) == 0) {
                Fill(i, j, TSyntaxClass::Comment);
                s = WithJsSub(s, SLineComment);
            } else {
                Fill(i, j, IsWord(w, kVbsWords, Qt::CaseInsensitive) ? TSyntaxClass::Keyword
                                                                      : TSyntaxClass::Plain);
            }
            return j;
        }
        out[i] = TSyntaxClass::Plain;
        return i + 1;
    }

    // Context comes from two flags. Outside braces, characters are selectors and at-rules; inside
    // braces before a colon, property names; after a colon, values until ';' or '}'.
    qsizetype Css(qsizetype i)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        switch (CssSubOf(s)) {
        case CComment:
            if (At(line, i, u"*/")) {
                Fill(i, i + 2, TSyntaxClass::Comment);
                s = WithCssSub(s, CNormal);
                return i + 2;
            }
            out[i] = TSyntaxClass::Comment;
            return i + 1;
        case CDq:
        case CSq:
            out[i] = TSyntaxClass::String;
            if (c == u'\\' && i + 1 < n) {
                out[i + 1] = TSyntaxClass::String;
                return i + 2;
            }
            if (c == (CssSubOf(s) == CDq ? u'"' : u'\''))
                s = WithCssSub(s, CNormal);
            return i + 1;
        default:
            break;
        }
        if (At(line, i, u"/*")) {
            Fill(i, i + 2, TSyntaxClass::Comment);
            s = WithCssSub(s, CComment);
            return i + 2;
        }
        if (c == u'"' || c == u'\'') {
            out[i] = TSyntaxClass::String;
            s = WithCssSub(s, c == u'"' ? CDq : CSq);
            return i + 1;
        }
        out[i] = TSyntaxClass::Plain;
        if (c == u'{') {
            // The braces are a flag, not a count: a '{' inside braces keeps the flag, and the
            // first '}' clears it.
            s = (s | kCssBraces) & ~kCssColon;
            return i + 1;
        }
        if (c == u'}') {
            s &= ~(kCssBraces | kCssColon);
            return i + 1;
        }
        if (IsSpace(c))
            return i + 1;
        if (!(s & kCssBraces)) {
            // An '@' and the identifier after it, as in "@media", are a keyword; this is checked
            // only outside braces.
            if (c == u'@') {
                const qsizetype j = IdentEnd(line, i + 1);
                Fill(i, j, TSyntaxClass::Keyword);
                return j;
            }
            // Commas between selectors stay plain, so "h1, h2" colours only the names.
            out[i] = c == u',' ? TSyntaxClass::Plain : TSyntaxClass::Selector;
            return i + 1;
        }
        if (!(s & kCssColon)) {
            // Before the colon, ':' starts the value and ';' is plain; anything else is part of
            // the property name.
            if (c == u':')
                s |= kCssColon;
            else if (c != u';')
                out[i] = TSyntaxClass::Property;
            return i + 1;
        }
        // A ';' ends one value, so the next word is a property name again.
        if (c == u';') {
            s &= ~kCssColon;
            return i + 1;
        }
        // A number starts with a digit, or with '.', '-' or '#' followed by a digit, or '#'
        // followed by an identifier character. So "-2px", ".5em", "50%" and "#a0c" read as
        // numbers, while "-webkit" and "#" alone do not.
        const bool numberStart = IsDigit(c) || ((c == u'.' || c == u'-' || c == u'#') && i + 1 < n
                                                && (IsDigit(line[i + 1]) || (c == u'#' && IsIdentChar(line[i + 1]))));
        if (numberStart) {
            qsizetype j = i + 1;
            while (j < n && (IsIdentChar(line[j]) || line[j] == u'.' || line[j] == u'%') && line[j] != u'$')
                ++j;
            Fill(i, j, TSyntaxClass::Number);
            return j;
        }
        // A '!' and the word after it, as in "!important", are a keyword.
        if (c == u'!') {
            const qsizetype j = IdentEnd(line, i + 1);
            Fill(i, j, TSyntaxClass::Keyword);
            return j;
        }
        if (IsIdentStart(c)) { // a word such as "red" or "bold"
            const qsizetype j = IdentEnd(line, i);
            Fill(i, j, TSyntaxClass::Plain);
            return j;
        }
        // Other characters in values, such as '(', ',' or '/', keep the Plain set above.
        return i + 1;
    }
};

} // namespace

// Only the suffix counts, lower-cased, so "page.PHP5" reads as PHP. An unknown or missing suffix
// gives HTML.
TSyntaxKind SyntaxKindForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"js")
        return TSyntaxKind::JavaScript;
    if (suffix == u"css")
        return TSyntaxKind::Css;
    if (suffix == u"php" || suffix == u"php3" || suffix == u"php4" || suffix == u"php5"
        || suffix == u"phtml")
        return TSyntaxKind::Php;
    return TSyntaxKind::Html;
}

// The state of a file's first line. A script or style file starts inside its block. HTML and PHP
// start in text, so PHP code is read only after "<?".
int InitialSyntaxState(TSyntaxKind kind)
{
    switch (kind) {
    case TSyntaxKind::JavaScript: return MScriptJs;
    case TSyntaxKind::Css: return MStyle;
    default: return MText;
    }
}

namespace {

// Bits 19-30 of a piece's end state: how far its last step read into the
// next piece of the same line.
constexpr int kSkipShift = 19;
// Twelve bits, so a step can read up to 4095 characters into the next piece.
constexpr int kSkipMask = 0xFFF << kSkipShift;
constexpr qsizetype kMostSkip = 0xFFF;

// Classifies line from `from` while the steps start before n (steps may read
// on past n, to line's end); sets *end to where the next step would start.
// Returns the state there, before what a line break ends.
int ClassifyRun(QStringView line, qsizetype from, qsizetype n, int state, TSyntaxKind kind, TSyntaxClass *out,
                qsizetype *end)
{
    // A negative state means the document's first line: start from the kind's initial state.
    TLineClassifier c{line, kind, out, state < 0 ? InitialSyntaxState(kind) : state};
    // Only page kinds look for "<?" and closing script or style tags, so a JavaScript file
    // containing "</script" stays script.
    const bool page = kind == TSyntaxKind::Html || kind == TSyntaxKind::Php;
    qsizetype i = from;
    while (i < n) {
        // The PHP bit is tested before the mode, so PHP can open in text, tags, comments, scripts
        // or styles and resume there.
        if (c.s & kPhp) {
            i = c.Php(i);
            continue;
        }
        // The delimiter is "<?php" (5 characters), "<?=" (3) or a bare "<?" (2). The PHP sub-state
        // is cleared so the code starts outside strings and comments.
        if (page && At(line, i, u"<?")) {
            qsizetype j = i + 2;
            if (At(line, j, u"php", Qt::CaseInsensitive))
                j += 3;
            else if (At(line, j, u"="))
                j += 1;
            c.Fill(i, j, TSyntaxClass::Delimiter);
            c.s = (c.s | kPhp) & ~kPhpSubMask;
            i = j;
            continue;
        }
        switch (Mode(c.s)) {
        case MTag: i = c.Tag(i); break;
        case MComment: i = c.Comment(i); break;
        case MScriptJs:
        case MScriptVbs:
            // The block ends at "</script" wherever it stands, even in a string.
            if (page && line[i] == u'<' && AtClosing(line, i, u"</script")) {
                c.s = MText;
                break;
            }
            i = Mode(c.s) == MScriptJs ? c.Js(i) : c.Vbs(i);
            break;
        case MStyle:
            if (page && line[i] == u'<' && AtClosing(line, i, u"</style")) {
                c.s = MText;
                break;
            }
            i = c.Css(i);
            break;
        default: i = c.Text(i); break;
        }
    }
    *end = std::max(i, from);
    return c.s;
}

// What a line break ends: unquoted values, line comments, one-line strings.
int AtLineEnd(int s)
{
    // Quoted attribute values, block comments, template literals, CSS comments and PHP strings and
    // comments carry on to the next line; the line break ends only the states cleared here.
    if (Mode(s) == MTag && TagSubOf(s) == TUnq)
        s = WithTagSub(s, TAttr);
    if (Mode(s) == MScriptJs || Mode(s) == MScriptVbs) {
        const int sub = JsSub(s);
        if (sub == SLineComment || sub == SDq || sub == SSq)
            s = WithJsSub(s, SNormal);
    }
    if (Mode(s) == MStyle && (CssSubOf(s) == CDq || CssSubOf(s) == CSq))
        s = WithCssSub(s, CNormal);
    return s;
}

} // namespace

// Skip bits left by a piece are dropped, so a whole line is read from its start.
int ClassifyLine(QStringView line, int state, TSyntaxKind kind, TSyntaxClass *out)
{
    qsizetype end = 0;
    if (state >= 0)
        state &= ~kSkipMask;
    return AtLineEnd(ClassifyRun(line, 0, line.size(), state, kind, out, &end));
}

// out receives classes for the characters a step reads past the piece as well, so it needs room
// beyond piece.size(). A piece with nothing following is the line's last and ends as a line does.
int ClassifyPiece(QStringView piece, QStringView following, int state, TSyntaxKind kind, TSyntaxClass *out)
{
    const qsizetype skip = state < 0 ? 0 : (state & kSkipMask) >> kSkipShift;
    if (state >= 0)
        state &= ~kSkipMask;
    qsizetype end = 0;
    if (following.isEmpty())
        return AtLineEnd(ClassifyRun(piece, skip, piece.size(), state, kind, out, &end));
    // The last step may run on past the join (a "</script" or "*/" the join
    // cuts, a PHP line comment): read it there, and note how far.
    following = following.left(kMostSkip);
    QString joined;
    joined.reserve(piece.size() + following.size());
    joined.append(piece).append(following);
    // Steps start only before the join but read on into the following text. For example, piece
    // "x</scr" (6) and following "ipt>": at '<', AtClosing sees "</script", and Text colours
    // "</script" through index 8 and returns 9. The skip is 9 - 6 = 3, so the next piece starts at
    // its '>'.
    const int s = ClassifyRun(joined, skip, piece.size(), state, kind, out, &end);
    // No line-end rule applies here, because the line carries on into the next piece.
    return s | int(std::min(end - piece.size(), kMostSkip) << kSkipShift);
}
