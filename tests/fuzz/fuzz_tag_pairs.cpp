// Tag pairs on any text: every tag and answer lies inside the text, pairs
// point at each other and never cross, whatever the page holds.
#include "io/codec.h"
#include "fuzz_support.h"
#include "markup/tag_pairs.h"

using namespace TagPairs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks the caret, and the text is the rest.
    if (size < 1)
        return 0;
    const QString text =
        Codec::DecodeWin1250(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    const TTagScan scan(text);
    const qsizetype n = text.size();
    // Starting at -1 lets the first tag begin at 0, while each later tag must start strictly after
    // the one before.
    qsizetype last = -1;
    for (const TTag &t : scan.Tags()) {
        Fuzz::Check(t.start > last && t.start < t.end && t.end <= n, "tags lie in order inside the text");
        Fuzz::Check(t.nameStart > t.start && t.nameEnd() <= t.end, "a name lies inside its tag");
        last = t.start;
    }
    // The caret runs from 0 to the text length; e.g. byte 200 with 50 characters gives 200 % 51 =
    // 47.
    const qsizetype pos = n == 0 ? 0 : data[0] % (n + 1);
    const TElement around = scan.PairAround(pos);
    // Only a valid pair is checked; open and close are indexes into Tags().
    if (around.valid()) {
        Fuzz::Check(scan.Partner(around.open) == around.close && scan.Partner(around.close) == around.open,
                    "a pair points both ways");
        Fuzz::Check(around.open < around.close, "a start tag comes before its end tag");
    }
    // With an empty selection at the caret, the element found must span it, the end of its close
    // tag included.
    const TElement outer = scan.ElementAround(pos, pos);
    if (outer.valid())
        Fuzz::Check(scan.Tags()[size_t(outer.open)].start <= pos && scan.Tags()[size_t(outer.close)].end >= pos,
                    "the selected element holds the caret");
    const TPlace place = scan.PlaceAt(pos);
    // The place's value must be an ordered range inside the text.
    Fuzz::Check(place.valueStart <= place.valueEnd && place.valueEnd <= n, "a value lies inside the text");
    // Called only to run the search on fuzzed text; its result is not checked.
    scan.InnermostOpen(pos);
    return 0;
}
