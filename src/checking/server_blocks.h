// PHP and ASP blocks hidden from the HTML checks: their characters become
// spaces of the same count, line breaks stay, so positions keep their meaning.
#pragma once

#include <QList>
#include <QString>

// A span of text: its first character and one past its last.
struct TTextRange {
    int Start = 0;
    int End = 0;
};

// text with every "<?php … ?>", "<? … ?>", "<?= … ?>" and "<% … %>" block
// blanked (an unterminated block runs to the end, as PHP reads it). An XML
// declaration ("<?xml") is left for the checker. Linear in the length.
// blocks, when given, receives the blanked spans in order.
QString MaskServerBlocks(const QString &text, QList<TTextRange> *blocks = nullptr);

// Whether ch ends a line in any of the forms the editor and files use.
inline bool IsLineBreak(QChar ch)
{
    return ch == u'\n' || ch == u'\r' || ch == QChar(0x2029) || ch == QChar(0x2028);
}
