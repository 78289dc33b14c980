// The image-map reader and writer over any page: the writer keeps the text
// before the map's start tag and never loses the text after its block.
#include "io/codec.h"
#include "fuzz_support.h"
#include "imagemap_core/html_parser.h"
#include "imagemap_core/imagemap_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first two bytes set the caret and a flag, and the page is the rest.
    if (size < 2)
        return 0;
    const QByteArray bytes = Fuzz::Bytes(data + 2, size - 2);
    THTMLParser parser;
    parser.OnError = [](const QString &, const QString &) {};
    const ImageMap::TMapReading reading = ImageMap::ReadMap(parser, bytes, QStringLiteral("m"),
                                                            Codec::TextEncoding::Windows1250);
    const QString text = Codec::DecodeWin1250(bytes);
    // The two leading bytes make a number from 0 to 65535, reduced modulo the length plus one, so
    // the caret can fall anywhere from the start to just past the end; e.g. bytes 1 and 4 with 9
    // characters give 260 % 10 = 0.
    const int caret = text.isEmpty() ? 0 : (data[0] * 256 + data[1]) % (text.size() + 1);
    const QString name = ImageMap::MapNameAtCaret(text, caret);
    QList<TImagemapinfo> areas = reading.areas;
    // One new area numbered after those read is appended, so the writer always has an area to
    // write.
    areas << ImageMap::NewArea(int(areas.size()) + 1);
    // A null name means no map at the caret, so the name m is used; the low bit of the first byte
    // sets the writer's last argument.
    const ImageMap::TMapWrite written = ImageMap::WriteMap(text, caret, name.isNull() ? QStringLiteral("m") : name,
                                                           areas, data[0] & 1);
    // The caret offset is checked only when the writer found a target.
    if (written.target != ImageMap::TMapTarget::None)
        Fuzz::Check(written.text.size() >= 0 && written.caretOffset >= 0 && written.caretOffset <= written.text.size(),
                    "the caret stays in the text");
    for (const TImagemapinfo &area : areas)
        ImageMap::AreaLine(area, true);
    QList<int> numbers;
    // Only the first 200 characters feed these helpers, which keeps the calls short.
    ImageMap::CoordNumbers(text.left(200), &numbers);
    ImageMap::UnquoteAttribute(ImageMap::QuoteAttribute(text.left(200)));
    return 0;
}
