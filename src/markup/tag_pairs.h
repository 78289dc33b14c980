// Start and end tags of a stretch of a page and how they pair up: the tag
// pair around the caret, the element to select, the element that is still
// open. The stretch is a window around the caret, never the whole page, so
// nothing here costs time in proportion to a long page.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace TagPairs {

enum class TTagKind { Start, End };

// One start or end tag: offsets into the scanned text.
struct TTag {
    TTagKind kind = TTagKind::Start;
    qsizetype start = 0;      // the "<"
    qsizetype end = 0;        // one past the ">" (the text's end for a tag cut short)
    qsizetype nameStart = 0;
    qsizetype nameLength = 0;
    bool selfClosing = false; // "<br/>"
    bool complete = true;     // its ">" was found
    qsizetype nameEnd() const { return nameStart + nameLength; }
};

// What a position of the text is inside of.
enum class TRegion { Text, Tag, Comment, ScriptBody, StyleBody, ServerCode, Declaration };

struct TPlace {
    TRegion region = TRegion::Text;
    int tag = -1;               // the tag, for TRegion::Tag
    QString attribute;          // the attribute whose value holds the position, lower case
    qsizetype valueStart = -1;  // that value without its quotes
    qsizetype valueEnd = -1;
};

// An element: the indexes of its start and end tag.
struct TElement {
    int open = -1;
    int close = -1;
    bool valid() const { return open >= 0 && close >= 0; }
};

// The tags of text, with comments, "<? ?>" and "<% %>" blocks, declarations
// and the bodies of SCRIPT and STYLE skipped whole. A ">" inside a quoted
// value or a PHP block inside a tag does not end the tag. The scan starts as
// in plain text at the first character.
class TTagScan
{
public:
    explicit TTagScan(QStringView text);

    const std::vector<TTag> &Tags() const { return m_tags; }
    QString Name(int tag) const;
    // Void elements ("br", "img" ...) and "<x/>" have no end tag.
    bool Pairs(int tag) const;

    TPlace PlaceAt(qsizetype pos) const;
    // The tag the caret at pos is in or touches (before its "<" counts, after
    // its ">" too when no other tag starts there), or -1.
    int TagAt(qsizetype pos) const;
    // The tag that pairs with tag (same name, nesting counted), or -1.
    int Partner(int tag) const;
    // The innermost element whose content holds pos (start tag's end <= pos
    // <= end tag's start), or none.
    TElement Enclosing(qsizetype pos) const;
    // The pair of the tag at pos, else the element around pos.
    TElement PairAround(qsizetype pos) const;
    // The smallest element whose whole extent holds [from, to) and is larger.
    TElement ElementAround(qsizetype from, qsizetype to) const;
    // The name of the innermost element open at pos (its start tag before
    // pos, its end tag not), as written; empty when none.
    QString InnermostOpen(qsizetype pos) const;

private:
    struct TSpan {
        qsizetype start;
        qsizetype end;
        TRegion region;
        bool closed; // its end was found
    };
    void Scan();
    qsizetype TagEnd(qsizetype from) const;
    bool SameName(int a, int b) const;

    QStringView m_text;
    QByteArray m_bytes; // the text with every non-ASCII character as one 0x80 byte
    std::vector<TTag> m_tags;
    std::vector<TSpan> m_spans; // skipped stretches, in order
};

// Whether name (any case) is an element without an end tag.
bool IsVoidElement(QStringView name);

} // namespace TagPairs
