/*
 * Keeps the shortcut buttons' programs as a list whose index 0 is the file's first line and whose
 * index n is button n. Read and Assign both go through LinesOf, so a missing or short file is
 * padded the same way for both.
 */
#include "settings_core/program_shortcuts.h"

#include "io/io_error.h"
#include "io/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramShortcuts {

QString None()
{
    return QStringLiteral("none");
}

QString DefaultFirstLine()
{
    return QStringLiteral("Vellomy - zástupci programů");
}

namespace {

// The file's lines made up to eight. Throws EInOutError.
QStringList LinesOf(const QString &path)
{
    QStringList lines;
    if (QFileInfo::exists(path))
        lines = TextFile::Read(path).lines;
    if (lines.isEmpty())
        lines << DefaultFirstLine();
    while (lines.size() < ButtonCount + 1)
        lines << None();
    return lines;
}

} // namespace

TReadResult<QStringList> Read(const QString &path)
{
    try {
        return LinesOf(path);
    } catch (const EInOutError &e) {
        // The system's reason and the file, as an I/O error is written out.
        return TReadResult<QStringList>::Unreadable(
            path, QStringLiteral("Zástupce programů se nepodařilo načíst.\n") + e.text(), e.systemMessage());
    }
}

QString Assignment(const QStringList &lines, int n)
{
    // Besides the 1 … 7 range, n must lie inside lines, so a shorter list passed in gives None
    // instead of reading past its end.
    if (n < 1 || n > ButtonCount || n >= lines.size())
        return None();
    return lines.at(n);
}

void Assign(const QString &path, int n, const QString &value)
{
    if (n < 1 || n > ButtonCount)
        return;
    QStringList lines = LinesOf(path);
    lines[n] = value;
    // The folder is made first, so the first assignment can be written before that folder exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    TextFile::Write(path, lines, TextFile::OwnFileEncoding(lines));
}

} // namespace ProgramShortcuts
