/*
 * Builds the list of files a folder search reads. Collect walks the folder with std::filesystem,
 * does not enter dot-named or linked folders, and keeps regular files that are not working copies
 * and that Matches accepts against the masks from ParseMasks. Glob does the wildcard test with
 * single-star backtracking.
 */
#include "search/file_walker.h"

#include "workpanel_core/web_file_list.h"

#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace FileWalker {

namespace {

// Glob match of name against mask, ASCII letters compared without case.
bool Glob(QStringView name, QStringView mask)
{
    // starM and starN remember the last '*' and where in name it began to swallow. On a mismatch
    // the star takes one more character and matching resumes after it. Matching "a.htm" against
    // "*.htm", the star takes "a", then ".htm" matches.
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || QChar::toCaseFolded(mask[m].unicode())
                                                        == QChar::toCaseFolded(name[n].unicode()))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "page*" fits "page".
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace

QString DefaultMasks()
{
    QStringList masks;
    for (const QString &mask : WebFileList::Masks()) {
        // The list keeps WebFileList's order, with "*.vpq" removed and "*.css" appended.
        if (mask != QStringLiteral("*.vpq"))
            masks << mask;
    }
    masks << QStringLiteral("*.css");
    return masks.join(u';');
}

QStringList ParseMasks(const QString &masks)
{
    // Built once. Runs of separators plus SkipEmptyParts mean ";;" or a trailing space yields no
    // empty mask.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return masks.split(separators, Qt::SkipEmptyParts);
}

bool Matches(const QString &fileName, const QStringList &masks)
{
    // No masks means every name fits.
    if (masks.isEmpty())
        return true;
    for (const QString &mask : masks) {
        if (Glob(fileName, mask))
            return true;
    }
    return false;
}

bool IsWorkingCopyName(const QString &fileName)
{
    // "~$~" is the shortest name that counts.
    return fileName.size() >= 3 && fileName.startsWith(QStringLiteral("~$")) && fileName.endsWith(u'~');
}

QStringList Collect(const QString &folder, const QString &masks, const std::atomic<bool> *stop)
{
    namespace fs = std::filesystem;
    const QStringList parsed = ParseMasks(masks);
    QStringList files;
    std::error_code ec;
    // The error_code overloads keep the walk free of exceptions. A folder that cannot be opened
    // gives an empty list.
    fs::recursive_directory_iterator it(fs::path(QFile::encodeName(folder).toStdString()),
                                        fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return files;
    // An error while advancing ends the walk, keeping what was collected.
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const fs::directory_entry &entry = *it;
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry.path().filename().native()));
        std::error_code typeError;
        if (entry.is_directory(typeError)) {
            // The folder itself is never listed. disable_recursion_pending keeps the iterator from
            // descending into it. A failed type query leaves typeError set and is treated as
            // false.
            if (name.startsWith(u'.') || entry.is_symlink(typeError))
                it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file(typeError) || IsWorkingCopyName(name) || !Matches(name, parsed))
            continue;
        files << QFile::decodeName(QByteArray::fromStdString(entry.path().native()));
    }
    // Sorted, so the order does not depend on how the file system enumerates.
    files.sort();
    return files;
}

} // namespace FileWalker
