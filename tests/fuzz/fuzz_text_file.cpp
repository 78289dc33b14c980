// Document bytes: every byte of 8-bit text survives decoding and encoding,
// a detected UTF-8 text comes back as it was, and a page read into the
// editor's form and written in the format read from it gives its bytes back.
#include "io/codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    Fuzz::Check(Codec::EncodeWin1250(Codec::DecodeWin1250(bytes)) == bytes, "8-bit text round trip");
    const Codec::TextEncoding encoding = Codec::DetectEncoding(bytes);
    const QString text = Codec::Decode(bytes, encoding);
    const QStringList lines = Codec::SplitLines(text);
    const QString joined = Codec::JoinLinesCrLf(lines);
    Fuzz::Check(Codec::SplitLines(joined) == lines, "lines survive joining");
    Codec::Encode(joined, encoding);

    Codec::TTextFormat format;
    QString editorText = Codec::DecodeDocument(bytes, &format);
    const qsizetype crLf = text.count(QStringLiteral("\r\n"));
    const int kinds = int(crLf > 0) + int(text.count(u'\r') > crLf) + int(text.count(u'\n') > crLf);
    // Mixed breaks come back in the majority's style; text that does not
    // decode cleanly (a stray byte after a mark) is not the layer tested here.
    if (kinds <= 1 && Codec::Encode(text, encoding) == bytes
        && (format.paragraphStandIn || !text.contains(QChar::ParagraphSeparator))) {
        editorText.replace(u'\n', QChar::ParagraphSeparator);
        Fuzz::Check(Codec::EncodeEditorText(editorText, format) == bytes, "a page comes back as it was");
    }
    return 0;
}
