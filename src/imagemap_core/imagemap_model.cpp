/*
 * Reads and rewrites the image maps of an HTML page being edited. ReadMap parses the page bytes
 * with THTMLParser. For one map name, it collects the pictures whose USEMAP points at that map and
 * the AREA tags inside its MAP, and it records which attributes each area had so AreaLine can
 * write them back in the same form. WriteMap finds the MAP start tag at the caret, on the caret's
 * line or by name, and replaces everything up to that map's own "</MAP>" with generated AREA
 * lines. The remaining helpers turn drags into outlines and outlines into COORDS strings, and they
 * escape double quotes in attribute values.
 */
#include "imagemap_core/imagemap_model.h"

#include "imagemap_core/html_parser.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace ImageMap {

namespace {

bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

qsizetype LineStart(const QString &text, qsizetype offset)
{
    // Walks left to just after the nearest CR or LF, or to 0; an offset past the end is clamped to
    // the text size.
    qsizetype i = qMin(offset, text.size());
    while (i > 0 && !IsBreak(text[i - 1]))
        --i;
    return i;
}

qsizetype LineEnd(const QString &text, qsizetype offset)
{
    qsizetype i = qMax<qsizetype>(offset, 0);
    while (i < text.size() && !IsBreak(text[i]))
        ++i;
    return i;
}

// As the parser finds a tag's end: quoted runs are skipped whole.
qsizetype FindUnquoted(const QString &text, QChar ch, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == ch)
            return i;
        // An unclosed quote makes the whole search fail, as it does in the parser.
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < text.size() && !(text[j] == c && text[j - 1] != u'\\'))
                ++j;
            if (j >= text.size())
                return -1;
            // i lands on the closing quote, and the loop's ++i moves past it.
            i = j;
        }
    }
    return -1;
}

struct TTagSpan {
    qsizetype lt = -1; // the "<"
    qsizetype gt = -1; // its ">"
};

// The tag around the caret: the character just left of the caret counts as
// inside, even when it is the closing ">"; a caret just before "<" is on it.
TTagSpan TagAtCaret(const QString &text, qsizetype caret)
{
    TTagSpan span;
    // k is the character left of the caret; when it is '>', it is stepped over so the backward
    // search starts inside that tag.
    qsizetype k = caret - 1;
    if (k >= 0 && k < text.size() && text[k] == u'>')
        --k;
    // Meeting '>' before '<' means the caret is between tags. In x<map>y with the caret at 6, k
    // goes from 5 to 4, '<' is found at 1, and gt is 5.
    for (qsizetype i = qMin(k, text.size() - 1); i >= 0; --i) {
        if (text[i] == u'>')
            break;
        if (text[i] == u'<') {
            span.lt = i;
            break;
        }
    }
    if (span.lt < 0 && caret >= 0 && caret < text.size() && text[caret] == u'<')
        span.lt = caret;
    if (span.lt < 0)
        return {};
    span.gt = FindUnquoted(text, u'>', span.lt + 1);
    // A tag that ends left of caret - 1 does not hold the caret.
    if (span.gt < 0 || span.gt < caret - 1)
        return {};
    return span;
}

bool IsMapStartTag(const QString &text, const TTagSpan &span)
{
    // gt - lt >= 4 guarantees that text[lt + 4] exists. That byte must be '>' or white space, so
    // <MAPX and </MAP> are rejected.
    if (span.lt < 0 || span.gt - span.lt < 4)
        return false;
    if (QStringView(text).mid(span.lt + 1, 3).compare(u"MAP", Qt::CaseInsensitive) != 0)
        return false;
    const QChar after = text[span.lt + 4];
    return after == u'>' || after.isSpace();
}

// The NAME of the MAP tag in span, read by the parser's own rules.
QString NameOfTag(const QString &text, const TTagSpan &span)
{
    // bytes lives only in this function and the tag holds views into it, so every parameter is
    // read before returning; the first NAME wins.
    const QByteArray bytes = text.mid(span.lt + 1, span.gt - span.lt - 1).toUtf8();
    THTMLTag tag(&bytes);
    tag.ParseTag(0, int(bytes.size()));
    for (const auto &param : tag.Params) {
        if (QString::fromLatin1(param->GetKey()).toUpper() == u"NAME"_s)
            return UnquoteAttribute(QString::fromUtf8(param->GetValue()));
    }
    return u""_s; // a MAP without a name is still a MAP
}

} // namespace

TImagemapinfo NewArea(int number)
{
    TImagemapinfo area;
    // AreaLine compares ALT with this default to tell whether a label was left untouched.
    area.Alt = u"Oblast"_s + QString::number(number);
    return area;
}

QString RectangleCoords(const QRect &outline)
{
    // Left, top, right, bottom: QRect(10,20,30,40) gives "10,20,40,60".
    const int x1 = outline.x();
    const int y1 = outline.y();
    return u"%1,%2,%3,%4"_s.arg(x1).arg(y1).arg(x1 + outline.width()).arg(y1 + outline.height());
}

QString CircleCoords(const QRect &outline)
{
    // Centre and radius come from the height alone: QRect(10,20,30,30) gives radius 15 and
    // "25,35,15".
    const int r = outline.height() / 2;
    return u"%1,%2,%3"_s.arg(outline.x() + r).arg(outline.y() + r).arg(r);
}

QRect DraggedOutline(const QPoint &origin, const QPoint &point, bool circle)
{
    int w = point.x() - origin.x();
    int h = point.y() - origin.y();
    // For a circle, both sides take the larger extent and keep their signs. With origin (50,50)
    // and point (40,70), w is -10, h is 20, and the result is QRect(30,50,20,20).
    if (circle) {
        const int side = qMax(std::abs(w), std::abs(h));
        w = w < 0 ? -side : side;
        h = h < 0 ? -side : side;
    }
    const int left = w < 0 ? origin.x() + w : origin.x();
    const int top = h < 0 ? origin.y() + h : origin.y();
    return QRect(left, top, std::abs(w), std::abs(h));
}

bool CoordNumbers(const QString &coords, QList<int> *numbers)
{
    numbers->clear();
    if (coords.trimmed().isEmpty())
        return false;
    // Every part must be an integer after trimming, so an empty part as in "1,,2" fails; numbers
    // keeps what was read before the failure.
    for (const QStringView part : QStringView(coords).split(u',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok)
            return false;
        numbers->append(n);
    }
    return true;
}

QString QuoteAttribute(const QString &value)
{
    // Only the double quote is escaped, since written values are always wrapped in double quotes.
    QString v = value;
    return v.replace(u'"', u"&quot;"_s);
}

QString UnquoteAttribute(const QString &value)
{
    QString v = value;
    return v.replace(u"&quot;"_s, u"\""_s, Qt::CaseInsensitive);
}

TMapReading ReadMap(THTMLParser &parser, const QByteArray &bytes, const QString &mapName,
                    Codec::TextEncoding encoding)
{
    TMapReading reading;
    // The parser's items are views into its Source, so the page bytes are kept there while the
    // items are read.
    parser.Source = bytes;
    parser.Parse();
    const auto value = [encoding](const THTMLParam &param) {
        return UnquoteAttribute(Codec::Decode(param.GetValue(), encoding));
    };
    // USEMAP is compared lower-cased with a '#' prefix, so "#Nav" matches the map name "nav".
    const QString usemap = u"#"_s + mapName.toLower();
    const QString upperName = mapName.toUpper();
    bool inside = false;
    for (const auto &entry : parser.ItemList) {
        const auto *tag = dynamic_cast<const THTMLTag *>(entry.get());
        if (!tag)
            continue;
        // Names are upper-cased, so "/map" and "/MAP" both end the map.
        const QString name = QString::fromLatin1(tag->GetName()).toUpper();
        if (name == u"IMG"_s) {
            bool usesMap = false;
            QString src;
            for (const auto &param : tag->Params) {
                const QString key = QString::fromLatin1(param->GetKey()).toUpper();
                if (key == u"USEMAP"_s && value(*param).toLower() == usemap)
                    usesMap = true;
                else if (key == u"SRC"_s)
                    src = value(*param);
            }
            if (usesMap && !src.isEmpty())
                reading.pictures << src;
        } else if (name == u"MAP"_s) {
            // Another map ends one that has no "</MAP>" of its own.
            inside = false;
            for (const auto &param : tag->Params) {
                if (QString::fromLatin1(param->GetKey()).toUpper() == u"NAME"_s
                    && value(*param).toUpper() == upperName)
                    inside = true;
            }
        } else if (name == u"/MAP"_s || name == u"/BODY"_s) {
            inside = false;
        } else if (name == u"AREA"_s && inside) {
            TImagemapinfo area = NewArea(int(reading.areas.size()) + 1);
            area.Source.fromPage = true;
            for (const auto &param : tag->Params) {
                // The parser takes "nohref target=x" as one key: the words
                // before the last are attributes without a value.
                const QString key = Codec::Decode(param->GetKey(), encoding);
                QStringList words = key.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
                QString whole = Codec::Decode(param->Whole.GetText(), encoding).trimmed();
                const bool hasValue = whole.contains(u'=');
                const qsizetype bare = hasValue ? words.size() - 1 : words.size();
                // For the key "nohref target" in "nohref target=x", bare is 1. "nohref" is an
                // attribute without a value and is cut off the front of whole, which leaves
                // "target=x" as raw for the last word; only that last word takes the parameter's
                // value.
                for (qsizetype w = 0; w < words.size(); ++w) {
                    const QString word = words[w];
                    const QString upperKey = word.toUpper();
                    QString raw = word;
                    if (w < bare) {
                        whole = whole.mid(word.size()).trimmed();
                    } else {
                        raw = whole; // the last word with its value, as written
                    }
                    const QString v = w < bare ? QString() : value(*param);
                    // Known keys go into owned so AreaLine writes them back; any other attribute
                    // is kept as written and appended unchanged.
                    bool owned = true;
                    if (upperKey == u"HREF"_s) {
                        area.Href = v;
                    } else if (upperKey == u"COORDS"_s) {
                        area.Coords = v;
                    } else if (upperKey == u"ALT"_s) {
                        area.Alt = v;
                    } else if (upperKey == u"ACCESSKEY"_s) {
                        area.AccessKey = v;
                    } else if (upperKey == u"TABINDEX"_s) {
                        area.TabIndex = v;
                    } else if (upperKey == u"NOHREF"_s) {
                        area.NoHref = true;
                    } else if (upperKey == u"SHAPE"_s) {
                        area.Shape = ShapeOfValue(v);
                        area.Source.shape = v;
                    } else {
                        owned = false;
                        area.Source.others << raw;
                    }
                    if (owned)
                        area.Source.owned << upperKey;
                }
            }
            // The ALT and COORDS as read are kept so AreaLine can tell whether they were changed.
            area.Source.alt = area.Alt;
            area.Source.coords = area.Coords;
            reading.areas << area;
        }
    }
    return reading;
}

QString ResolvePicture(const QString &src, const QString &documentFolder)
{
    QString path = src;
    // A file: URL becomes a local path and backslashes become slashes; the result is non-empty
    // only when it names an existing file.
    if (path.startsWith(u"file:"_s, Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        return {};
    // A relative reference means the document's folder, never the folder
    // the program happens to run in.
    if (QDir::isAbsolutePath(path))
        return QFileInfo(path).isFile() ? path : QString();
    if (documentFolder.isEmpty())
        return {};
    const QString beside = QDir(documentFolder).filePath(path);
    return QFileInfo(beside).isFile() ? beside : QString();
}

QString ShapeOfValue(const QString &value)
{
    // The HTML keywords "circ" and "polygon" are circles and polygons too;
    // reading them as rectangles would turn them into rectangles at the
    // next write.
    const QString shape = value.toUpper();
    if (shape == u"CIRCLE"_s || shape == u"CIRC"_s)
        return Circle;
    if (shape == u"POLY"_s || shape == u"POLYGON"_s)
        return Poly;
    // Any other value, "default" and an empty one included, is read as a rectangle.
    return Rectangle;
}

QString AreaLine(const TImagemapinfo &area, bool upper, int number)
{
    const auto attr = [upper](const char *upperName, const QString &v) {
        const QString name = QString::fromLatin1(upperName);
        return u" "_s + (upper ? name : name.toLower()) + u"=\""_s + QuoteAttribute(v) + u"\""_s;
    };
    const TAreaSource &src = area.Source;
    // For an area read from the page, an attribute is written when the page had it or when its
    // value differs from what an untouched area would carry. A fresh area always gets SHAPE, ALT
    // and COORDS.
    const bool fresh = !src.fromPage;
    const auto had = [&src](const char *upperName) { return src.owned.contains(QString::fromLatin1(upperName)); };
    // The shape as the page wrote it while it is the same shape; "default"
    // (the whole picture) only while no outline has been drawn for it.
    QString shape = area.Shape;
    // A page's "circ" stays "circ" while the area is still a circle.
    if (had("SHAPE") && ShapeOfValue(src.shape) == area.Shape
        && !(src.shape.compare(u"default"_s, Qt::CaseInsensitive) == 0 && area.Coords != src.coords))
        shape = src.shape;

    QString line = upper ? u"     <AREA"_s : u"     <area"_s;
    if (fresh || had("SHAPE") || area.Shape != Rectangle)
        line += attr("SHAPE", shape);
    // With number > 0, the default label for that position is the baseline, so an ALT still equal
    // to it is left out unless the page had ALT.
    const QString labelReadBack = number > 0 ? NewArea(number).Alt : src.alt;
    if (fresh || had("ALT") || area.Alt != labelReadBack)
        line += attr("ALT", area.Alt);
    if (fresh || had("COORDS") || !area.Coords.isEmpty())
        line += attr("COORDS", area.Coords);
    if (!area.Href.isEmpty() || had("HREF"))
        line += attr("HREF", area.Href);
    if (!area.AccessKey.isEmpty() || had("ACCESSKEY"))
        line += attr("ACCESSKEY", area.AccessKey);
    if (!area.TabIndex.isEmpty() || had("TABINDEX"))
        line += attr("TABINDEX", area.TabIndex);
    if (area.NoHref)
        line += upper ? u" NOHREF"_s : u" nohref"_s;
    for (const QString &other : src.others)
        line += u' ' + other;
    return line + u">"_s;
}

TMapWrite WriteMap(const QString &text, int caretOffset, const QString &mapName,
                   const QList<TImagemapinfo> &areas, bool upper)
{
    TMapWrite result;
    result.text = text;
    result.caretOffset = caretOffset;
    // The caret is clamped into 0 to text.size().
    const qsizetype caret = qBound(qsizetype(0), qsizetype(caretOffset), text.size());

    qsizetype headStart = -1;
    qsizetype headEnd = -1;
    const TTagSpan atCaret = TagAtCaret(text, caret);
    // The map is looked for in this order: the tag at the caret, then the first "<MAP" from the
    // caret's line start whose '>' is on that line, then by name.
    if (IsMapStartTag(text, atCaret)) {
        result.target = TMapTarget::CaretTag;
        headStart = LineStart(text, atCaret.lt);
        headEnd = atCaret.gt;
    } else {
        const qsizetype ls = LineStart(text, caret);
        const qsizetype le = LineEnd(text, caret);
        const qsizetype open = text.indexOf(u"<MAP"_s, ls, Qt::CaseInsensitive);
        const qsizetype gt = open >= 0 && open < le ? text.indexOf(u'>', open) : -1;
        if (gt >= 0 && gt < le) {
            result.target = TMapTarget::CaretLine;
            headStart = ls;
            headEnd = gt;
        }
    }
    if (headEnd < 0 && !mapName.isEmpty()) {
        // Neither the caret nor its line is on the map: find it by its name.
        for (qsizetype i = text.indexOf(u"<MAP"_s, 0, Qt::CaseInsensitive); i >= 0;
             i = text.indexOf(u"<MAP"_s, i + 1, Qt::CaseInsensitive)) {
            TTagSpan span{i, FindUnquoted(text, u'>', i + 1)};
            if (span.gt < 0)
                break;
            // The first MAP start tag whose NAME matches the map name, ignoring case, is taken.
            if (IsMapStartTag(text, span)
                && NameOfTag(text, span).toUpper() == mapName.toUpper()) {
                result.target = TMapTarget::Named;
                headStart = LineStart(text, i);
                headEnd = span.gt;
                break;
            }
        }
    }
    // When no map is found, the text and caret come back unchanged.
    if (headEnd < 0)
        return result;

    QString block;
    // Every line starts with CRLF, and the block ends with its own closing tag.
    for (qsizetype i = 0; i < areas.size(); ++i)
        block += u"\r\n"_s + AreaLine(areas[i], upper, int(i) + 1);
    block += upper ? u"\r\n</MAP>"_s : u"\r\n</map>"_s;

    // The block's own "</MAP>" comes before the next map and the end of the
    // BODY; a later map's closing tag is not this one's.
    qsizetype close = text.indexOf(u"</MAP>"_s, headEnd + 1, Qt::CaseInsensitive);
    for (qsizetype i = text.indexOf(u"<MAP"_s, headEnd + 1, Qt::CaseInsensitive); i >= 0 && (close < 0 || i < close);
         i = text.indexOf(u"<MAP"_s, i + 1, Qt::CaseInsensitive)) {
        // A MAP start tag before close means that "</MAP>" belongs to a later map, so this map
        // counts as unclosed.
        if (IsMapStartTag(text, {i, FindUnquoted(text, u'>', i + 1)})) {
            close = -1;
            break;
        }
    }
    const qsizetype bodyEnd = text.indexOf(u"</BODY"_s, headEnd + 1, Qt::CaseInsensitive);
    // The same holds when "</BODY" comes first.
    if (bodyEnd >= 0 && bodyEnd < close)
        close = -1;
    result.closed = close >= 0;
    // With a closing tag, everything after the head's '>' through the six characters of "</MAP>"
    // is replaced; without one, the block is inserted after the head and the rest is kept.
    const qsizetype tail = result.closed ? close + 6 : headEnd + 1;
    result.text = text.left(headEnd + 1) + block + text.mid(tail);
    // The caret moves to the start of the head's line.
    result.caretOffset = int(headStart);
    return result;
}

QString MapNameAtCaret(const QString &text, int caretOffset)
{
    const TTagSpan span = TagAtCaret(text, qBound(0, caretOffset, int(text.size())));
    if (!IsMapStartTag(text, span))
        return {};
    return NameOfTag(text, span);
}

TNewMapInsert InsertNewMap(const QString &text, int caretOffset, const QString &mapName,
                           const QString &picture, bool upper)
{
    const qsizetype caret = qBound(qsizetype(0), qsizetype(caretOffset), text.size());
    const qsizetype le = LineEnd(text, caret);
    const QString name = QuoteAttribute(mapName);
    const QString img = upper ? u"<IMG SRC=\""_s + QuoteAttribute(picture) + u"\" USEMAP=\"#"_s + name
                                    + u"\" ISMAP>"_s
                              : u"<img src=\""_s + QuoteAttribute(picture) + u"\" usemap=\"#"_s + name
                                    + u"\" ismap>"_s;
    const QString open = (upper ? u"<MAP NAME=\""_s : u"<map name=\""_s) + name + u"\">"_s;
    const QString close = upper ? u"</MAP>"_s : u"</map>"_s;
    TNewMapInsert result;
    // The IMG goes in at the caret, the rest of the caret's line follows it, and the MAP start and
    // end tags follow on two new CRLF lines.
    result.text = text.left(caret) + img + text.mid(caret, le - caret) + u"\r\n"_s + open
                  + u"\r\n"_s + close + text.mid(le);
    // le + img length is the end of the caret line; adding 2 for the CRLF puts the caret at the
    // start of the MAP line.
    result.caretOffset = int(le + img.size() + 2);
    return result;
}

} // namespace ImageMap
