// The checking settings of config.ini's section "Kontrola".
#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

struct TCheckSettings {
    bool Html = true;                              // "HTML": check pages with Tidy
    bool ErrorsOnly = false;                       // "Jenchyby": warnings left out
    QString Doctype = QStringLiteral("html5");     // "Doctype": html5, strict, transitional
    bool Spelling = true;                          // "Pravopis": spelling checked
    QString Language = QStringLiteral("cs");       // "Jazyk": text without a lang attribute

    bool operator==(const TCheckSettings &) const = default;
};

// An unknown doctype or language reads as the default.
TCheckSettings ReadCheckSettings(const TIniFile &ini);
void WriteCheckSettings(TIniFile &ini, const TCheckSettings &settings);

// The languages offered for text without a lang attribute.
inline const char *const CheckLanguages[] = {"cs", "en"};

// Whether a document at path is a page the checks apply to (HTML, PHP and
// ASP pages by their extension).
bool IsCheckedPage(const QString &path);
