// The system's error texts in Czech: the words a file operation meets come
// to the user in the program's language, not only in the system's English.
#pragma once

#include <QString>

// The text for an errno value: Qt's Czech translation where it has one (once
// InstallQtTranslations has run), else the program's own Czech for the
// errors of files and folders, else the system's words after a Czech lead.
QString SystemErrorText(int code);

// A message the system or Qt gave in English (strerror's words) in Czech,
// where it is one of the errors above; any other message as it is.
QString CzechSystemMessage(const QString &message);
