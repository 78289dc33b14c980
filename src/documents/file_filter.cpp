/*
 * Reads the dialog filter text as alternating description and pattern parts split at "|", and
 * turns them into Qt's filter entries. It maps the entry a dialog reports back to an index counted
 * from 1, and adds the chosen entry's extension to a bare file name.
 */
#include "documents/file_filter.h"

#include "documents/working_copy.h"

namespace FileFilterText {

QList<QPair<QString, QString>> Pairs(const QString &filter)
{
    QList<QPair<QString, QString>> pairs;
    const QStringList parts = filter.split(u'|');
    // An empty filter still splits into one empty part, so it is checked here to give no pairs.
    if (filter.isEmpty())
        return pairs;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        pairs.append({parts[i], i + 1 < parts.size() ? parts[i + 1] : QString()});
    return pairs;
}

QStringList ToQtFilters(const QString &filter)
{
    QStringList out;
    for (const auto &[desc, patterns] : Pairs(filter)) {
        QStringList globs = patterns.split(u';', Qt::SkipEmptyParts);
        for (QString &g : globs) {
            g = g.trimmed();
            if (g == QStringLiteral("*.*"))
                g = QStringLiteral("*");
        }
        // An entry with no patterns, such as a trailing description, matches everything.
        if (globs.isEmpty())
            globs << QStringLiteral("*");
        // Qt reads the patterns from the last parenthesised group; the dialog
        // hides that group, so the user sees the description as written.
        out << desc + QStringLiteral(" (") + globs.join(u' ') + QStringLiteral(")");
    }
    if (out.isEmpty())
        out << QStringLiteral("* (*)");
    return out;
}

int IndexOfChosen(const QString &filter, const QString &chosen)
{
    const QStringList qtFilters = ToQtFilters(filter);
    // An exact match of the Qt form wins; the index is shifted to count from 1.
    if (const qsizetype exact = qtFilters.indexOf(chosen); exact >= 0)
        return int(exact) + 1;
    // The shortened form drops the last parenthesised group and spare spaces.
    const QString wanted = chosen.simplified();
    const QList<QPair<QString, QString>> pairs = Pairs(filter);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first.simplified() == wanted)
            return int(i) + 1;
    }
    return 0;
}

} // namespace FileFilterText

QString AddExtensionFromFilter(const QString &fileName, const QString &filter, int filterIndex,
                               const QString &defaultExtension)
{
    if (ExtractFileName(fileName).contains(u'.'))
        return fileName;
    if (!filter.contains(u'|'))
        return fileName + QStringLiteral(".") + defaultExtension;
    // Entry k's patterns follow the (2k-1)th "|". With the default filter, index 2 reaches the
    // third "|" and gives ".php"; index 3 gives ".*", which is replaced below by the default
    // extension.
    const int wanted = 2 * (filterIndex - 1) + 1;
    int count = 0;
    QString ext;
    for (qsizetype i = 0; i < filter.size(); ++i) {
        if (filter[i] != u'|')
            continue;
        if (++count != wanted)
            continue;
        // Skip the "|" and the "*" of the first pattern; collect up to ";" or "|".
        for (qsizetype j = i + 2; j < filter.size(); ++j) {
            if (filter[j] == u';' || filter[j] == u'|')
                break;
            ext.append(filter[j]);
        }
        break;
    }
    // ".html" (5 characters) is kept. An index that matches no "|" leaves ext empty, so the name
    // comes back unchanged.
    if (ext.contains(u'*') || ext.size() > 5)
        ext = QStringLiteral(".") + defaultExtension;
    return fileName + ext;
}
