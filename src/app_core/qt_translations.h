// Qt's own texts (file dialogs, standard buttons, system error texts) in
// Czech, from the translations Debian ships in qt6-translations-l10n.
#pragma once

#include <QString>

// Installs Qt's Czech translations from folder (Qt's translations folder
// when empty). A missing translation is no error: Qt keeps its English and
// false is returned. The program's own texts are not translated.
bool InstallQtTranslations(const QString &folder = QString());
