#include "checking/user_dictionary.h"

#include "io/codec.h"

#include <QSet>

namespace UserDictionary {

QString Clean(const QString &word)
{
    // A stray byte-order mark at a line's start is no part of the word.
    QString w = word.trimmed();
    while (w.startsWith(QChar(0xFEFF)))
        w = w.mid(1).trimmed();
    return w;
}

QStringList Parse(const QByteArray &bytes)
{
    const QString all = Codec::Decode(bytes, Codec::DetectEncoding(bytes));
    QStringList words;
    QSet<QString> seen;
    // Any of the line breaks another editor may have written ends a word.
    for (const QString &line : Codec::SplitLines(all)) {
        const QString w = Clean(line);
        if (!Storable(w) || seen.contains(w))
            continue;
        seen.insert(w);
        words << w;
    }
    return words;
}

bool Storable(const QString &word)
{
    return !word.isEmpty() && word == Clean(word) && !word.contains(u'\n') && !word.contains(u'\r');
}

QByteArray Format(const QStringList &words)
{
    QByteArray bytes;
    for (const QString &w : words)
        bytes += w.toUtf8() + '\n';
    return bytes;
}

} // namespace UserDictionary
