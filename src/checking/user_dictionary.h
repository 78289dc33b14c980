// The user's dictionary file of the spelling check: one word a line, written
// in UTF-8. Read in whatever encoding another editor saved it in.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace UserDictionary {

// The words of the file in their order: each line trimmed, blank lines and
// repeats dropped. A byte-order mark (UTF-8 or UTF-16) is honoured, valid
// UTF-8 read as such, anything else as Windows-1250 (so no byte is lost).
QStringList Parse(const QByteArray &bytes);

// word without the blanks and stray byte-order marks around it.
QString Clean(const QString &word);

// Whether word can be kept: not blank, no line break inside, already clean.
bool Storable(const QString &word);

// The words one a line, each followed by LF, in UTF-8 without a mark.
QByteArray Format(const QStringList &words);

} // namespace UserDictionary
