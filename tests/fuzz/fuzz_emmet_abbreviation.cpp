// Where Tab and the expansion command look for an Emmet abbreviation: for
// any page and caret, the syntax at the caret (none in tags, comments,
// scripts, PHP), and the abbreviation found before the caret, which lies
// on the caret's line, ends at the caret and never starts before a style
// value's start. Also the field marks taken out of any expansion text.
// Input: a byte of document kind and Tab, two bytes of caret, the page.
#include "emmet/emmet_engine.h"
#include "emmet/emmet_expansion.h"
#include "markup/tag_pairs.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::EnsureApplication();
    static TEmmetEngine engine;
    if (size < 3)
        return 0;
    const TSyntaxKind kind = TSyntaxKind(data[0] % 4);
    const bool forTab = data[0] & 4;
    const QString text = QString::fromUtf8(Fuzz::Bytes(data + 3, size - 3));
    const qsizetype pos = (data[1] * 256 + data[2]) % (text.size() + 1);

    const TEmmetResult marks = TakeFieldMarks(text);
    Fuzz::Check(marks.text.size() <= text.size(), "taking marks adds no text");
    for (const TEmmetField &f : marks.fields)
        Fuzz::Check(f.start >= 0 && f.length >= 0 && f.start + f.length <= marks.text.size(), "fields inside the text");

    // As the editor asks: the scan of the text around the caret, then the
    // caret's line, from the style value's start in an attribute.
    const TagPairs::TTagScan scan(text);
    const std::optional<TEmmetSyntax> syntax = EmmetSyntaxAt(scan, pos, kind);
    if (!syntax)
        return 0;
    const qsizetype lineStart = text.lastIndexOf(u'\n', pos - 1) + 1;
    qsizetype lineEnd = text.indexOf(u'\n', pos);
    if (lineEnd < 0)
        lineEnd = text.size();
    const QString line = text.mid(lineStart, lineEnd - lineStart);
    const qsizetype column = pos - lineStart;
    qsizetype from = 0;
    if (*syntax == TEmmetSyntax::InlineCss) {
        const TagPairs::TPlace place = scan.PlaceAt(pos);
        from = std::max<qsizetype>(0, place.valueStart - lineStart);
    }
    const TExpansionPlan plan = FindAbbreviation(engine, line, column, *syntax, forTab, from);
    if (!plan.ok) {
        Fuzz::Check(!plan.message.isEmpty(), "no abbreviation says why");
        return 0;
    }
    Fuzz::Check(plan.end == column, "the abbreviation ends at the caret");
    Fuzz::Check(plan.start >= std::min(from, column) && plan.start < plan.end, "and starts after the value's start");
    Fuzz::Check(!plan.abbreviation.isEmpty(), "and is there");
    return 0;
}
