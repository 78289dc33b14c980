// A version of the editor's text encoded as a document's bytes, piece by
// piece, without first making the whole text as one string.
#pragma once

#include "buffer/text_rope.h"
#include "io/codec.h"

#include <QByteArray>

namespace Codec {

// The same bytes as EncodeEditorText(rawText.ToString(), format).
QByteArray EncodeEditorText(const TTextRope &rawText, const TTextFormat &format);
// The same; *exact tells whether the bytes read back as this very text, of
// the same length (no character written as a reference or a "?").
QByteArray EncodeEditorText(const TTextRope &rawText, const TTextFormat &format, bool *exact);

} // namespace Codec
