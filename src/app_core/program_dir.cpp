/*
 * Keeps the program folder in one static string, filled from the executable's folder on first read
 * and always ending in "/".
 */
#include "app_core/program_dir.h"

#include <QCoreApplication>

namespace {
QString &Stored()
{
    static QString dir;
    return dir;
}
} // namespace

const QString &ProgramDir()
{
    QString &d = Stored();
    if (d.isEmpty())
        SetProgramDir(QCoreApplication::applicationDirPath());
    return d;
}

void SetProgramDir(const QString &dir)
{
    QString d = dir;
    if (!d.endsWith(u'/'))
        d += u'/';
    Stored() = d;
}
