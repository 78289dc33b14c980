// Userconfig/zkratky.dat: the keyboard shortcuts of the main menu's
// commands, one line per function in a fixed order, empty for none.
#pragma once

#include "io/read_result.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

struct TShortcutFunction {
    QString label;   // as the settings dialog lists it
    QString command; // the main menu command it drives
};

namespace Shortcuts {

// The 61 functions in file order.
const QList<TShortcutFunction> &Functions();

QString FilePath();

// "Shift+Ctrl+Alt+Key" with the key names of the stored form ("BkSp", "Ins",
// "Del", "Esc", "Enter", "PgUp" ...) to a key sequence; empty when it does
// not parse. And back.
QKeySequence Parse(const QString &text);
QString Format(const QKeySequence &sequence);

// The file's lines, 61 of them (missing ones empty, extra ones ignored).
// A file that is missing, empty, unreadable or garbled (a NUL byte, a line
// that names no key) fails with a Czech message naming it (and the line),
// and the shipped shortcuts as the lines to go on with: a program without
// Ctrl+S is no fallback.
TReadResult<QStringList> Read(const QString &path);

// The shortcuts the program ships with, built into it.
QStringList ShippedLines();
// The 61 lines through the durable writer, in Windows-1250 (UTF-8 with its
// mark when a line holds a character the code page lacks); throws EInOutError.
void Write(const QString &path, const QStringList &lines);

} // namespace Shortcuts
