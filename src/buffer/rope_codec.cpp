#include "buffer/rope_codec.h"

namespace Codec {

namespace {

// Characters encoded at a time: the text is never held whole as a string.
constexpr qsizetype kBatch = 256 * 1024;

qsizetype ByteOrderMarkLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return 3;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return 2;
    case TextEncoding::Windows1250:
    case TextEncoding::Utf8:
        break;
    }
    return 0;
}

} // namespace

QByteArray EncodeEditorText(const TTextRope &rawText, const TTextFormat &format)
{
    if (rawText.IsEmpty())
        return EncodeEditorText(QString(), format);
    // Every batch in the document's format without the final break, which
    // goes at the end as a line break of the last batch; the byte-order mark
    // only once.
    TTextFormat inner = format;
    inner.finalBreak = false;
    QByteArray bytes;
    bytes.reserve(rawText.Length() + 16);
    QString batch;
    batch.reserve(kBatch + 2);
    bool first = true;
    const auto flush = [&](bool last) {
        // A surrogate pair is never cut between two batches.
        QString carried;
        if (!last && !batch.isEmpty() && batch.back().isHighSurrogate()) {
            carried = batch.back();
            batch.chop(1);
        }
        if (last && format.finalBreak)
            batch.append(QChar(QChar::ParagraphSeparator));
        QByteArray part = EncodeEditorText(batch, inner);
        if (!first)
            part.remove(0, ByteOrderMarkLength(format.encoding));
        bytes.append(part);
        first = false;
        batch = carried;
    };
    rawText.ForEachPiece([&](QStringView piece) {
        while (!piece.isEmpty()) {
            const qsizetype n = std::min(piece.size(), kBatch - batch.size());
            batch.append(piece.first(n));
            piece = piece.sliced(n);
            if (batch.size() >= kBatch)
                flush(false);
        }
    });
    flush(true);
    return bytes;
}

} // namespace Codec
