/*
 * Lists a folder's web files with one directory scan per mask, in the fixed mask order. Each scan
 * is sorted by name ignoring case and includes hidden and system files.
 */
#include "workpanel_core/web_file_list.h"

#include <QDir>

namespace WebFileList {

const QStringList &Masks()
{
    static const QStringList masks = {
        QStringLiteral("*.htm"), QStringLiteral("*.js"),  QStringLiteral("*.html"),
        QStringLiteral("*.php*"), QStringLiteral("*.vbs"), QStringLiteral("*.vpq"),
    };
    return masks;
}

QStringList Names(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    // The result is grouped by mask, not sorted as a whole: a name such as "x.php.htm" matches
    // both "*.htm" and "*.php*", so it comes twice.
    for (const QString &mask : Masks()) {
        // Files only: a folder called "x.htm" is no page to open.
        const QStringList found = dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Name | QDir::IgnoreCase);
        for (const QString &name : found) {
            if (!name.endsWith(u'~'))
                names << name;
        }
    }
    return names;
}

} // namespace WebFileList
