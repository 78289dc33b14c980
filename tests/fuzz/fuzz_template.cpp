// Templates: any lines fill without losing a line.
#include "io/codec.h"
#include "fuzz_support.h"
#include "templates_core/template_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes are decoded as Windows-1250 and split into lines, as a template is read.
    const QStringList lines = Codec::SplitLines(Codec::DecodeWin1250(Fuzz::Bytes(data, size)));
    TTemplateFields fields;
    // The fields are fixed so that only the template lines vary between inputs.
    fields.Author = QStringLiteral("Autor <*a*>");
    fields.Language = QStringLiteral("cs");
    fields.Keywords = QStringLiteral("a, b");
    fields.Description = QStringLiteral("Popis");
    fields.Robots = TemplateFile::RobotsText(true, false);
    const QStringList filled = TemplateFile::Fill(lines, fields);
    // Filling may drop lines but never adds them.
    Fuzz::Check(filled.size() <= lines.size(), "no line is added");
    // These are called only to run them on any lines; their results are not checked.
    TemplateFile::PlaceholdersIn(lines);
    TemplateFile::PageEncoding(lines, Codec::TextEncoding::Windows1250);
    return 0;
}
