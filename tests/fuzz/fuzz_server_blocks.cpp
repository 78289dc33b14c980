// PHP and ASP blocks hidden from the HTML checks: for any page the masked
// text keeps every position and line break, changes only the blocks it
// names (into spaces), and masking it again changes nothing.
#include "checking/server_blocks.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::Bytes(data, size));
    QList<TTextRange> blocks;
    const QString masked = MaskServerBlocks(text, &blocks);
    Fuzz::Check(masked.size() == text.size(), "positions keep their meaning");

    int previous = 0;
    for (const TTextRange &b : blocks) {
        Fuzz::Check(b.Start >= previous && b.Start < b.End && b.End <= text.size(), "blocks in order, inside the text");
        previous = b.End;
    }
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        while (next < blocks.size() && blocks[next].End <= i)
            ++next;
        const bool inside = next < blocks.size() && blocks[next].Start <= i;
        if (!inside || IsLineBreak(text[i]))
            Fuzz::Check(masked[i] == text[i], "only the blocks change, line breaks stay");
        else
            Fuzz::Check(masked[i] == u' ', "a block becomes spaces");
    }
    Fuzz::Check(MaskServerBlocks(masked) == masked, "a masked page has no block left");
    return 0;
}
