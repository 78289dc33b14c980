/*
 * Reads and writes the project file: a count line, then each document's path stored relative to
 * the project's folder, then the notes. Write turns every full path into its stored form with
 * RelativePath, and Read turns each stored line back with ResolvePath before checking that the
 * file exists. Any failure in Read returns no documents at all.
 */
#include "documents/project_file.h"

#include "io/text_file.h"
#include "io/io_error.h"

#include <QDir>
#include <QFileInfo>

namespace ProjectFile {

namespace {

QString Normalised(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

bool IsAbsoluteStored(const QString &stored)
{
    // A leading slash or backslash counts as absolute, so a network path starting with two
    // backslashes is kept as it was stored.
    if (stored.startsWith(u'/') || stored.startsWith(u'\\'))
        return true;
    // A drive letter: "C:\..." or "C:/...".
    return stored.size() >= 3 && stored[0].isLetter() && stored[1] == u':'
           && (stored[2] == u'\\' || stored[2] == u'/');
}

} // namespace

QString RelativePath(const QString &projectPath, const QString &document)
{
    const QString dir = QFileInfo(projectPath).absolutePath();
    const QString doc = QFileInfo(document).absoluteFilePath();
    const QStringList a = dir.split(u'/', Qt::SkipEmptyParts);
    const QStringList b = doc.split(u'/', Qt::SkipEmptyParts);
    qsizetype common = 0;
    // The document's own file name is never counted as a shared folder. For a project in
    // "/home/u/p" and the document "/home/u/p/d.txt", three parts match and the result is "d.txt".
    // For "/srv/d.txt", nothing matches and the full path is kept.
    while (common < a.size() && common < b.size() - 1 && a[common] == b[common])
        ++common;
    // When the project lies in the root folder, a is empty, so the relative form is always used.
    if (common == 0 && !a.isEmpty())
        return doc;
    return QDir(dir).relativeFilePath(doc);
}

QString ResolvePath(const QString &projectPath, const QString &stored)
{
    const QString s = Normalised(stored);
    // The test looks at the line as stored, so both "C:\" and "C:/" are recognised.
    if (IsAbsoluteStored(stored))
        return s;
    // cleanPath folds "." and ".." parts, so "../x.txt" becomes a path in the parent folder.
    return QDir::cleanPath(QFileInfo(projectPath).absolutePath() + u'/' + s);
}

void Write(const QString &projectPath, const TProjectFile &project)
{
    QStringList lines;
    lines << QString::number(project.documents.size());
    for (const QString &d : project.documents)
        lines << RelativePath(projectPath, d);
    lines << project.notes;
    TextFile::Write(projectPath, lines, TextFile::OwnFileEncoding(lines));
}

TReadResult<TProjectFile> Read(const QString &projectPath)
{
    using TResult = TReadResult<TProjectFile>;
    TTextFileContent content;
    try {
        content = TextFile::Read(projectPath);
    } catch (const EInOutError &e) {
        return TResult::Unreadable(projectPath, QStringLiteral("Projekt ") + projectPath
                                                    + QStringLiteral(" nelze přečíst.\n") + e.systemMessage(),
                                   e.systemMessage());
    }
    const QStringList &lines = content.lines;
    bool ok = false;
    // An empty file or a first line that is not a number leaves ok false, which fails as a
    // malformed count.
    const int count = lines.isEmpty() ? 0 : lines[0].trimmed().toInt(&ok);
    // This makes sure every document line that the count promises exists, so lines[i] below stays
    // in range.
    if (!ok || count < 0 || count > lines.size() - 1) {
        return TResult::Failure(projectPath, QStringLiteral("Soubor ") + projectPath
                                                 + QStringLiteral(" není platný projekt: první řádek musí udávat počet souborů."),
                                1);
    }
    if (count == 0)
        return TResult::Failure(projectPath, QStringLiteral("Projekt ") + projectPath + QStringLiteral(" neobsahuje žádné soubory."), 1);
    TProjectFile project;
    QStringList missing;
    int firstMissing = 0;
    for (int i = 1; i <= count; ++i) {
        const QString doc = ResolvePath(projectPath, lines[i]);
        if (!QFileInfo(doc).isFile()) {
            missing << doc;
            if (!firstMissing)
                firstMissing = i + 1;
        }
        project.documents << doc;
    }
    if (!missing.isEmpty()) {
        return TResult::Failure(projectPath,
                                QStringLiteral("Projekt ") + projectPath
                                    + QStringLiteral(" nelze otevřít, tyto soubory v něm uvedené neexistují:\n")
                                    + missing.join(u'\n'),
                                firstMissing);
    }
    // Whatever follows the documents is the notes, possibly none.
    project.notes = lines.mid(count + 1);
    return project;
}

} // namespace ProjectFile
