// The files a folder search looks at: every file below the folder whose name
// fits the masks, hidden folders and the program's working copies left out.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

namespace FileWalker {

// The program's web-file masks, as the file manager lists pages, with style
// sheets added and the project files left out: "*.htm;*.js;*.html;*.php*;*.vbs;*.css".
QString DefaultMasks();

// "*.htm;*.html" (";", "," or spaces between) as single masks; "*" and "?"
// are wildcards, letter case is ignored. An empty text means every file.
QStringList ParseMasks(const QString &masks);
bool Matches(const QString &fileName, const QStringList &masks);

// "~$name~": the copy the program keeps beside an open document.
bool IsWorkingCopyName(const QString &fileName);

// The fitting files below folder, sorted; folders whose name starts with "."
// are not entered, links to folders not followed, unreadable folders passed
// over. Stops early (with what it has) once *stop is set.
QStringList Collect(const QString &folder, const QString &masks, const std::atomic<bool> *stop = nullptr);

} // namespace FileWalker
