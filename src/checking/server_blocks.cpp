/*
 * Blanks PHP and ASP blocks in a copy of a page. MaskServerBlocks jumps from one '<' to the next;
 * where "<?" (but not "<?xml") or "<%" opens a block, it finds the block's end, with PhpBlockEnd
 * for PHP. It records the span and turns the block's characters other than line breaks into
 * spaces. The search goes on from the block's end, so a '<' inside a block never starts another.
 */
#include "checking/server_blocks.h"

namespace {

bool StartsWithAt(const QString &text, qsizetype i, QLatin1StringView what)
{
    // Case-insensitive, so "<?XML" is left alone too.
    return QStringView(text).mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The end (one past "?>") of the PHP block opened at i. Strings and block
// comments may hold "?>" without ending it; a line comment ends at "?>".
qsizetype PhpBlockEnd(const QString &text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype j = i + 2;
    while (j < n) {
        const QChar c = text[j];
        if (c == u'?' && j + 1 < n && text[j + 1] == u'>')
            return j + 2;
        if (c == u'\'' || c == u'"') {
            ++j;
            while (j < n && text[j] != c) {
                if (text[j] == u'\\')
                    ++j;
                ++j;
            }
            ++j;
            continue;
        }
        if (c == u'/' && j + 1 < n && text[j + 1] == u'*') {
            // An unclosed block comment runs to the end of the text.
            const qsizetype close = text.indexOf(QLatin1StringView("*/"), j + 2);
            j = close < 0 ? n : close + 2;
            continue;
        }
        if (c == u'#' || (c == u'/' && j + 1 < n && text[j + 1] == u'/')) {
            while (j < n && !IsLineBreak(text[j])) {
                if (text[j] == u'?' && j + 1 < n && text[j + 1] == u'>')
                    return j + 2;
                ++j;
            }
            continue;
        }
        ++j;
    }
    return n;
}

} // namespace

QString MaskServerBlocks(const QString &text, QList<TTextRange> *blocks)
{
    QString out = text;
    const qsizetype n = text.size();
    qsizetype i = text.indexOf(u'<');
    while (i >= 0 && i + 1 < n) {
        qsizetype end = -1;
        if (text[i + 1] == u'?' && !StartsWithAt(text, i + 2, QLatin1StringView("xml"))) {
            end = PhpBlockEnd(text, i);
        } else if (text[i + 1] == u'%') {
            const qsizetype close = text.indexOf(QLatin1StringView("%>"), i + 2);
            end = close < 0 ? n : close + 2;
        }
        if (end < 0) {
            i = text.indexOf(u'<', i + 1);
            continue;
        }
        if (blocks)
            blocks->append({int(i), int(end)});
        QChar *d = out.data();
        for (qsizetype k = i; k < end; ++k) {
            if (!IsLineBreak(d[k]))
                d[k] = u' ';
        }
        i = end < n ? text.indexOf(u'<', end) : -1;
    }
    return out;
}
