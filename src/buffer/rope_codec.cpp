#include "buffer/rope_codec.h"

#include "io/text_encoder.h"

namespace Codec {

QByteArray EncodeEditorText(const TTextRope &rawText, const TTextFormat &format)
{
    bool exact = false;
    return EncodeEditorText(rawText, format, &exact);
}

QByteArray EncodeEditorText(const TTextRope &rawText, const TTextFormat &format, bool *exact)
{
    // Each piece straight into the output: the text is never held whole as
    // a string, nor any part of it copied on the way.
    TTextEncoder encoder(format, rawText.Length());
    rawText.ForEachPiece([&](QStringView piece) { encoder.Add(piece); });
    QByteArray bytes = encoder.Finish();
    *exact = encoder.Exact();
    return bytes;
}

} // namespace Codec
