// The external browsers: Userconfig/browsers.dat, a count then name and
// program path per browser.
#pragma once

#include "io/read_result.h"

#include <QList>
#include <QString>

struct TBrowser {
    QString name;
    QString path;
};

namespace BrowserList {

QString FilePath(); // ProgramDir + "Userconfig/browsers.dat"

// The list, or a Czech message naming the file (and an empty list) when it
// is missing, unreadable or its first line is not a count.
TReadResult<QList<TBrowser>> Read(const QString &path);
// Throws EInOutError; the file is replaced only once complete.
void Write(const QString &path, const QList<TBrowser> &browsers);

// Browsers found on this machine's PATH, for a first start with an empty list.
QList<TBrowser> Detect();

// The program a browser entry starts: a path naming an executable file as it
// is, a bare name looked up on PATH; empty when there is nothing to run.
QString RunnableProgram(const QString &program);

} // namespace BrowserList
