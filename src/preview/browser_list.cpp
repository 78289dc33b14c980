/*
 * Reads and writes the browser list file, a count line followed by a name line and a path line per
 * browser, finds a few known browsers on PATH, and resolves an entry's program to something
 * runnable.
 */
#include "preview/browser_list.h"

#include "app_core/program_dir.h"
#include "io/text_file.h"
#include "io/io_error.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace BrowserList {

QString FilePath()
{
    return ProgramDir() + QStringLiteral("Userconfig/browsers.dat");
}

TReadResult<QList<TBrowser>> Read(const QString &path)
{
    using TResult = TReadResult<QList<TBrowser>>;
    TTextFileContent content;
    try {
        content = TextFile::Read(path);
    } catch (const EInOutError &e) {
        return TResult::Unreadable(path, QStringLiteral("Seznam prohlížečů ") + path + QStringLiteral(" nelze přečíst.\n")
                                             + e.systemMessage(),
                                   e.systemMessage());
    }
    bool ok = false;
    // An empty file, or a first line that is not a non-negative integer, fails with code 1. For
    // example the lines "2", "Firefox", "/usr/bin/firefox" pass this check and give one browser,
    // since the second pair is missing.
    const int n = content.lines.isEmpty() ? 0 : content.lines[0].trimmed().toInt(&ok);
    if (!ok || n < 0) {
        return TResult::Failure(
            path,
            QStringLiteral("Seznam prohlížečů ") + path + QStringLiteral(" je poškozen: první řádek musí udávat jejich počet."),
            1);
    }
    QList<TBrowser> browsers;
    // Stops at the count or at the last complete name and path pair, whichever comes first; lines
    // past the count are ignored.
    for (int k = 0; k < n && 2 + 2 * k < content.lines.size(); ++k)
        browsers.append({content.lines[1 + 2 * k], content.lines[2 + 2 * k]});
    return browsers;
}

void Write(const QString &path, const QList<TBrowser> &browsers)
{
    QStringList lines{QString::number(browsers.size())};
    for (const TBrowser &b : browsers)
        lines << b.name << b.path;
    // The encoding is derived from the lines being written.
    TextFile::Write(path, lines, TextFile::OwnFileEncoding(lines));
}

QList<TBrowser> Detect()
{
    static const struct {
        const char *program;
        const char *name;
    } known[] = {{"firefox", "Firefox"},
                 {"chromium", "Chromium"},
                 {"google-chrome", "Google Chrome"},
                 {"epiphany", "Epiphany"}};
    QList<TBrowser> found;
    for (const auto &k : known) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(k.program));
        if (!exe.isEmpty())
            found.append({QString::fromLatin1(k.name), exe});
    }
    return found;
}

QString RunnableProgram(const QString &program)
{
    const QString trimmed = program.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A program without a slash is looked up on PATH; one with a slash must be an existing
    // executable file and is returned as an absolute path.
    if (!trimmed.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(trimmed);
    const QFileInfo info(trimmed);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace BrowserList
