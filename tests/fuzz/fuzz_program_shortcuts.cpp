// Userconfig/zastupci.dat: any bytes give the eight lines and a program (or
// none) for every button; assigning one button changes that line alone.
#include "io/io_error.h"
#include "settings_core/program_shortcuts.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::AsFile("zastupci.dat", data, size);
    const TReadResult<QStringList> read = ProgramShortcuts::Read(path);
    if (!read.ok())
        return 0; // refused with the system's message, as the toolbar shows it
    const QStringList &lines = read.value();
    Fuzz::Check(lines.size() >= ProgramShortcuts::ButtonCount + 1, "every button has its line");
    for (int n = 1; n <= ProgramShortcuts::ButtonCount; ++n)
        (void)ProgramShortcuts::Assignment(lines, n);
    for (const QString &line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r'))
            return 0;
        // Half a surrogate pair (a broken UTF-16 file) names no program and
        // has no form in the UTF-8 or code page the file is written in.
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                ++i;
            else if (line[i].isSurrogate())
                return 0;
        }
    }
    ProgramShortcuts::Assign(path, 3, QStringLiteral("/usr/bin/gimp"));
    const QStringList after = ProgramShortcuts::Read(path).value();
    Fuzz::Check(ProgramShortcuts::Assignment(after, 3) == QStringLiteral("/usr/bin/gimp"), "the button took it");
    for (int n = 1; n <= ProgramShortcuts::ButtonCount; ++n) {
        if (n != 3)
            Fuzz::Check(ProgramShortcuts::Assignment(after, n) == ProgramShortcuts::Assignment(lines, n),
                        "the other buttons kept theirs");
    }
    return 0;
}
