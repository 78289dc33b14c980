// Userconfig/zkratky.dat: any bytes give the 61 lines (the shipped ones when
// the file is damaged, with a Czech message); every shortcut read parses,
// formats back to itself, and a file written from the lines reads the same.
#include "settings_core/shortcut_file.h"
#include "fuzz_support.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList shipped = Shortcuts::ShippedLines();
    const TReadResult<QStringList> read = Shortcuts::Read(Fuzz::AsFile("zkratky.dat", data, size));
    const QStringList &lines = read.value();
    Fuzz::Check(lines.size() == Shortcuts::Functions().size(), "a line for every function");
    if (!read.ok()) {
        Fuzz::Check(!read.message().isEmpty(), "a refusal says why");
        Fuzz::Check(lines == shipped, "and the shipped shortcuts stand in");
        return 0;
    }
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QKeySequence key = Shortcuts::Parse(line);
        Fuzz::Check(!key.isEmpty(), "every shortcut of a file read parses");
        Fuzz::Check(Shortcuts::Parse(Shortcuts::Format(key)) == key, "and the settings dialog's form is the same key");
    }
    static QTemporaryDir dir;
    const QString again = dir.filePath(QStringLiteral("again.dat"));
    Shortcuts::Write(again, lines);
    const TReadResult<QStringList> back = Shortcuts::Read(again);
    Fuzz::Check(back.ok(), "a written file reads");
    for (qsizetype n = 0; n < lines.size(); ++n)
        Fuzz::Check(Shortcuts::Parse(back.value()[n]) == Shortcuts::Parse(lines[n]), "with every shortcut kept");
    return 0;
}
