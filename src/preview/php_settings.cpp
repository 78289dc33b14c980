/*
 * Reads and writes the PHP preview settings in the "PHP" section of the ini file, and turns the
 * options string into PHP command-line arguments. ReadPhpSettings falls back to a default-built
 * TPhpSettings for every key. WritePhpSettings writes the same three keys back, so reading after a
 * write returns the saved values.
 */
#include "preview/php_settings.h"

#include "settings_core/ini_file.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("PHP");

} // namespace

TPhpSettings ReadPhpSettings(const TIniFile &ini)
{
    const TPhpSettings d;
    TPhpSettings s;
    s.program = ini.ReadString(kSection, QStringLiteral("Program"), d.program).trimmed();
    // A blank or all-space program would leave nothing to start, so it falls back to the default
    // name.
    if (s.program.isEmpty())
        s.program = d.program;
    // Only "dokument", in any letter case, turns projectRoot off; a missing key, "projekt" or any
    // other text keeps it on.
    s.projectRoot = ini.ReadString(kSection, QStringLiteral("Koren"), QStringLiteral("projekt"))
                        .compare(QStringLiteral("dokument"), Qt::CaseInsensitive)
                    != 0;
    s.options = ini.ReadString(kSection, QStringLiteral("Volby"), d.options);
    return s;
}

void WritePhpSettings(TIniFile &ini, const TPhpSettings &s)
{
    ini.WriteString(kSection, QStringLiteral("Program"), s.program);
    ini.WriteString(kSection, QStringLiteral("Koren"), s.projectRoot ? QStringLiteral("projekt") : QStringLiteral("dokument"));
    ini.WriteString(kSection, QStringLiteral("Volby"), s.options);
}

QStringList PhpOptionArguments(const QString &options, QStringList *rejected)
{
    // An item is a name of letters, digits, "_" and "." that starts with a letter or "_",
    // optionally followed by "=" and any value, newlines included. Example: "-dmemory_limit=256M"
    // and "-d memory_limit=256M" both give "-d", "memory_limit=256M", while "1x=2" is rejected.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*(=.*)?$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList args;
    const QStringList items = QProcess::splitCommand(options);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString item = items[i];
        if (item == QStringLiteral("-d")) {
            // A bare "-d" takes the next item as its value; a trailing one is dropped without
            // being named in rejected.
            if (++i >= items.size())
                break;
            item = items[i];
        } else if (item.startsWith(QStringLiteral("-d"))) {
            item = item.mid(2);
        }
        if (!name.match(item).hasMatch()) {
            // The item is reported as it was written; after a bare "-d" that is the value, not the
            // flag.
            if (rejected)
                *rejected << items[i];
            continue;
        }
        args << QStringLiteral("-d") << item;
    }
    return args;
}
