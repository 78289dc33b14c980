// The settings of the PHP preview (config.ini section "PHP"): the PHP
// program, which folder it serves and extra "-d" options.
#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

struct TPhpSettings {
    QString program = QStringLiteral("php"); // a name found on PATH, or a path
    // The open project's folder when the page lies inside it, else the page's own.
    bool projectRoot = true;
    QString options; // "name=value" settings for "-d", separated by spaces

    bool operator==(const TPhpSettings &) const = default;
};

TPhpSettings ReadPhpSettings(const TIniFile &ini);
void WritePhpSettings(TIniFile &ini, const TPhpSettings &settings);

// The options as arguments: each item ("-d" optional, quotes allowed) gives
// "-d" and its "name=value". Items without a name are left out and named
// in *rejected, so the settings dialog can say which.
QStringList PhpOptionArguments(const QString &options, QStringList *rejected = nullptr);
