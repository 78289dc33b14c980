// The image-map areas: reading them from a page, the coordinate texts, the
// written MAP block and the new-map insertion.
#include "imagemap_core/html_parser.h"
#include "imagemap_core/imagemap_model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace ImageMap;

namespace {

// Each area becomes seven fields joined by | (shape, alt, coords, href, access key, tab index,
// nohref), and areas are joined by ;, so an area with only a shape and alt reads
// Rectangle|in|||||.
QString Describe(const QList<TImagemapinfo> &areas)
{
    QStringList out;
    for (const TImagemapinfo &a : areas)
        out << QStringList{a.Shape, a.Alt, a.Coords, a.Href, a.AccessKey, a.TabIndex,
                           a.NoHref ? u"nohref"_s : QString()}
                   .join(u'|');
    return out.join(u';');
}

// Only these four fields are set; the others keep whatever TImagemapinfo's default construction
// gives them, and the expected strings treat those as empty with NoHref off.
TImagemapinfo Area(const QString &shape, const QString &alt, const QString &coords,
                   const QString &href = {})
{
    TImagemapinfo a;
    a.Shape = shape;
    a.Alt = alt;
    a.Coords = coords;
    a.Href = href;
    return a;
}

// The first map is in capitals inside a paragraph, with text before and after it on the same
// lines; the second is in small letters with a bare nohref, and only the first has an img that
// points at it through usemap.
const QString TwoMaps = u"<html><body>\r\n"
                        u"<img src=\"a.png\" usemap=\"#first\">\r\n"
                        u"<p>before <MAP NAME=\"first\">\r\n"
                        u"     <AREA SHAPE=\"Rectangle\" ALT=\"One\" COORDS=\"1,2,3,4\" HREF=\"one.htm\">\r\n"
                        u"     <AREA SHAPE=\"Circle\" ALT=\"Two\" COORDS=\"5,5,2\">\r\n"
                        u"</MAP> after</p>\r\n"
                        u"<map name=\"second\">\r\n"
                        u"<area shape=\"poly\" coords=\"0,0,9,0,9,9\" nohref>\r\n"
                        u"</map>\r\n"
                        u"</body></html>"_s;

} // namespace

class TestImagemapModel : public QObject
{
    Q_OBJECT

private slots:
    void readMap_data()
    {
        // areas is the Describe string of what ReadMap returns for the named map, and pictures is
        // the src of each img whose usemap names that map.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("areas");
        QTest::addColumn<QStringList>("pictures");

        QTest::newRow("first of two maps")
            << TwoMaps << u"first"_s
            << u"Rectangle|One|1,2,3,4|one.htm|||;Circle|Two|5,5,2||||"_s << QStringList{u"a.png"_s};
        // The name is matched in any case; poly is read as Poly, and an area without alt is
        // labelled Oblast followed by its position in the map.
        QTest::newRow("second of two maps, name in other case")
            << TwoMaps << u"SECOND"_s << u"Poly|Oblast1|0,0,9,0,9,9||||nohref"_s << QStringList();
        QTest::newRow("areas outside the map are not read")
            << u"<html><area alt=before><map name=m><area alt=in></map><area alt=after>"
               u"<map name=other><area alt=elsewhere></map>"_s
            << u"m"_s << u"Rectangle|in|||||"_s << QStringList();
        // A second map start closes m even though m has no </map>, so only its first area is read.
        QTest::newRow("the next map ends a map without its closing tag")
            << u"<html><map name=m><area><map name=x><area></map><area>"_s << u"m"_s
            << u"Rectangle|Oblast1|||||"_s << QStringList();
        // /body also closes the map, so the area after it is not read.
        QTest::newRow("the end of the body ends a map")
            << u"<html><body><map name=m><area alt=in></body><area alt=out>"_s << u"m"_s
            << u"Rectangle|in|||||"_s << QStringList();
        // The bare nohref before target=_top still sets nohref, and the shape and alt after it are
        // still read.
        QTest::newRow("bare words before an attribute")
            << u"<html><map name=m><area nohref target=_top shape=poly alt=p></map>"_s << u"m"_s
            << u"Poly|p|||||nohref"_s << QStringList();
        // Without a marker the parser gives one text item, so neither the map nor its picture is
        // found.
        QTest::newRow("no html marker: plain text, nothing read")
            << u"<img src=a.png usemap=#m><map name=m><area alt=x></map>"_s << u"m"_s << QString()
            << QStringList();
        // Capital keys and the shape CIRCLE are read, the shape shown as Circle; the map name M
        // matches m, and the picture name keeps its case.
        QTest::newRow("every field, capitals")
            << u"<HTML><IMG SRC=\"Pic.PNG\" USEMAP=\"#M\"><MAP NAME=\"M\"><AREA SHAPE=\"CIRCLE\" "
               u"ALT=\"a b\" COORDS=\"1,2,3\" HREF=\"x.htm\" ACCESSKEY=\"k\" TABINDEX=\"2\" NOHREF></MAP>"_s
            << u"m"_s << u"Circle|a b|1,2,3|x.htm|k|2|nohref"_s << QStringList{u"Pic.PNG"_s};
        QTest::newRow("every field, small letters")
            << u"<html><img src='p.gif' usemap='#m'><map name='m'><area shape='poly' alt='a' "
               u"coords='1,2,3,4,5,6' href='y.htm' accesskey='q' tabindex='7' nohref></map>"_s
            << u"M"_s << u"Poly|a|1,2,3,4,5,6|y.htm|q|7|nohref"_s << QStringList{u"p.gif"_s};
        // Only a missing alt gets a number label: alt="" stays empty, and the numbers count every
        // area, so the second area is Oblast2.
        QTest::newRow("label by number without alt")
            << u"<html><map name=m><area alt=first><area><area alt=\"\"></map>"_s << u"m"_s
            << u"Rectangle|first|||||;Rectangle|Oblast2|||||;Rectangle||||||"_s << QStringList();
        // rect, RECTANGLE and default all become Rectangle, Polygon becomes Poly and circ becomes
        // Circle.
        QTest::newRow("shape keywords")
            << u"<html><map name=m><area shape=rect><area shape=RECTANGLE><area shape=Polygon>"
               u"<area shape=circ><area shape=default></map>"_s
            << u"m"_s
            << u"Rectangle|Oblast1|||||;Rectangle|Oblast2|||||;Poly|Oblast3|||||;"
               u"Circle|Oblast4|||||;Rectangle|Oblast5|||||"_s
            << QStringList();
        // &quot; in a value is turned into a quote character.
        QTest::newRow("quote references read as quotes")
            << u"<html><map name=m><area alt=\"say &quot;hi&quot;\"></map>"_s << u"m"_s
            << u"Rectangle|say \"hi\"|||||"_s << QStringList();
        // An img counts only when its usemap is # followed by this map's name, and it counts even
        // when no map and no areas are found.
        QTest::newRow("picture of another map is not taken")
            << u"<html><img src=x.png usemap=#other><img src=y.png usemap=#m>"_s << u"m"_s
            << QString() << QStringList{u"y.png"_s};
    }

    void readMap()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        QFETCH(QString, areas);
        QFETCH(QStringList, pictures);
        THTMLParser parser;
        // The page is encoded as Windows-1250 and that same encoding is passed to ReadMap, which
        // decodes the values back into text.
        const TMapReading r =
            ReadMap(parser, Codec::Encode(page, Codec::TextEncoding::Windows1250), name,
                    Codec::TextEncoding::Windows1250);
        QCOMPARE(Describe(r.areas), areas);
        QCOMPARE(r.pictures, pictures);
    }

    void readMapDecodesTheDocumentsEncoding()
    {
        const QString page = u"<html><map name=\"mapa\"><area alt=\"Žluťoučký kůň\"></map>"_s;
        THTMLParser parser;
        // The same parser is reused for both encodings; the non-ASCII alt must come back intact as
        // long as ReadMap is told which encoding the bytes use.
        for (auto enc : {Codec::TextEncoding::Windows1250, Codec::TextEncoding::Utf8}) {
            const TMapReading r = ReadMap(parser, Codec::Encode(page, enc), u"mapa"_s, enc);
            QCOMPARE(Describe(r.areas), u"Rectangle|Žluťoučký kůň|||||"_s);
        }
    }

    void areaLine_data()
    {
        // upper chooses capitals for the tag and its keys, and full adds href, access key, tab
        // index and nohref; values are quoted in both cases, and each line starts with five
        // spaces.
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("line");
        QTest::newRow("capitals, bare") << true << false
                                        << u"     <AREA SHAPE=\"Rectangle\" ALT=\"A\" COORDS=\"1,2,3,4\">"_s;
        QTest::newRow("small, bare") << false << false
                                     << u"     <area shape=\"Rectangle\" alt=\"A\" coords=\"1,2,3,4\">"_s;
        QTest::newRow("capitals, every field")
            << true << true
            << u"     <AREA SHAPE=\"Rectangle\" ALT=\"A\" COORDS=\"1,2,3,4\" HREF=\"h.htm\" "
               u"ACCESSKEY=\"k\" TABINDEX=\"3\" NOHREF>"_s;
        QTest::newRow("small, every field")
            << false << true
            << u"     <area shape=\"Rectangle\" alt=\"A\" coords=\"1,2,3,4\" href=\"h.htm\" "
               u"accesskey=\"k\" tabindex=\"3\" nohref>"_s;
    }

    void areaLine()
    {
        QFETCH(bool, upper);
        QFETCH(bool, full);
        QFETCH(QString, line);
        TImagemapinfo a = Area(Rectangle, u"A"_s, u"1,2,3,4"_s);
        if (full) {
            a.Href = u"h.htm"_s;
            a.AccessKey = u"k"_s;
            a.TabIndex = u"3"_s;
            a.NoHref = true;
        }
        QCOMPARE(AreaLine(a, upper), line);
    }

    void writeMap_data()
    {
        // text and caret are the editor text and cursor offset, expected is the text after the
        // write, target is how the map was located, and newCaret is the caretOffset that comes
        // back.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("newCaret");

        const QString a1 = u"     <AREA SHAPE=\"Rectangle\" ALT=\"A\" COORDS=\"1,2,3,4\">"_s;
        // In page the second line starts at 3 with pre, <MAP NAME="m"> runs from 7 to 20, the two
        // old areas follow, and </map> is on the fourth line.
        const QString page = u"x\r\npre <MAP NAME=\"m\"><AREA x>\r\n<AREA y>\r\n</map> tail\r\nend"_s;
        // The old areas and </map> are replaced by CR LF, one line per area, CR LF and a closing
        // tag in the chosen case; pre and the text after the old closing tag stay, and the caret
        // returns at 3, the start of the line that holds the tag.
        QTest::newRow("caret on the map line: head and tail kept")
            << page << 3 << u"m"_s << true
            << u"x\r\npre <MAP NAME=\"m\">\r\n"_s + a1 + u"\r\n</MAP> tail\r\nend"_s
            << int(TMapTarget::CaretLine) << 3;
        // Caret 12 lies inside the tag spanning 7 to 20, so the map is taken from the tag under
        // the caret, and target is CaretTag, not CaretLine.
        QTest::newRow("caret inside the start tag")
            << page << 12 << u"m"_s << true
            << u"x\r\npre <MAP NAME=\"m\">\r\n"_s + a1 + u"\r\n</MAP> tail\r\nend"_s
            << int(TMapTarget::CaretTag) << 3;
        // With small letters, the area and the closing tag are written in small letters too.
        QTest::newRow("one-line block")
            << u"<map name=m></map>!"_s << 0 << u"m"_s << false
            << u"<map name=m>\r\n     <area shape=\"Rectangle\" alt=\"A\" coords=\"1,2,3,4\">\r\n</map>!"_s
            << int(TMapTarget::CaretTag) << 0;
        // The start tag begins at 3 and breaks at 7; caret 10 on its name line still finds it, and
        // the caret returned is 3.
        QTest::newRow("start tag over two lines, caret on its second line")
            << u"a\r\n<map\r\n name=\"m\">\r\n<area>\r\n</MAP>\r\nb"_s << 10 << u"m"_s << true
            << u"a\r\n<map\r\n name=\"m\">\r\n"_s + a1 + u"\r\n</MAP>\r\nb"_s
            << int(TMapTarget::CaretTag) << 3;
        // Caret 2 is inside <p>, so the map is looked up by name in any case, passing the map
        // named other; 36 is where <MAP name="M"> starts, after the 10 characters of the first
        // line, the 24 of the other map and CR LF.
        QTest::newRow("caret elsewhere: the map found by its name")
            << u"<p>x</p>\r\n<map name=\"other\"></map>\r\n<MAP name=\"M\"><area></map>"_s << 2
            << u"m"_s << true
            << u"<p>x</p>\r\n<map name=\"other\"></map>\r\n<MAP name=\"M\">\r\n"_s + a1 + u"\r\n</MAP>"_s
            << int(TMapTarget::Named) << 36;
        // Without a closing tag nothing is removed: the new block goes in after the start tag, and
        // the old area stays after it.
        QTest::newRow("no closing tag: block inserted, nothing removed")
            << u"<map name=m><area alt=old>\r\n<p>rest</p>"_s << 0 << u"m"_s << true
            << u"<map name=m>\r\n"_s + a1 + u"\r\n</MAP><area alt=old>\r\n<p>rest</p>"_s
            << int(TMapTarget::CaretTag) << 0;
        // The </MAP> after <MAP name=n> belongs to n, so m counts as unclosed and its old area is
        // kept after the inserted block.
        QTest::newRow("the next map ends a block without its closing tag")
            << u"<map name=m><area alt=old>\r\n<p>x</p><MAP name=n><area></MAP>"_s << 0 << u"m"_s << true
            << u"<map name=m>\r\n"_s + a1 + u"\r\n</MAP><area alt=old>\r\n<p>x</p><MAP name=n><area></MAP>"_s
            << int(TMapTarget::CaretTag) << 0;
        // /body comes before any </map> of m, so m is unclosed; the block is inserted and the
        // later </map> is left in place.
        QTest::newRow("the end of the body ends a block without its closing tag")
            << u"<map name=m><area>\r\n</body></map>"_s << 0 << u"m"_s << true
            << u"<map name=m>\r\n"_s + a1 + u"\r\n</MAP><area>\r\n</body></map>"_s
            << int(TMapTarget::CaretTag) << 0;
        // <mapx> is not taken as a map tag, so the </map> after it still closes m and is replaced.
        QTest::newRow("a map name that only starts with MAP does not end it")
            << u"<map name=m><mapx></map>!"_s << 0 << u"m"_s << true
            << u"<map name=m>\r\n"_s + a1 + u"\r\n</MAP>!"_s << int(TMapTarget::CaretTag) << 0;
        // The only map start has no name and matches nothing, so the text and the caret come back
        // unchanged with target None.
        QTest::newRow("no map anywhere: nothing written")
            << u"<p>no map</p>\r\n<map></p>"_s << 3 << u"m"_s << true
            << u"<p>no map</p>\r\n<map></p>"_s << int(TMapTarget::None) << 3;
        // An unfinished <MAP with no > and an empty name finds no map.
        QTest::newRow("map start without > on the caret line and no name")
            << u"<MAP\r\n"_s << 1 << QString() << true << u"<MAP\r\n"_s << int(TMapTarget::None) << 1;
    }

    void writeMap()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, name);
        QFETCH(bool, upper);
        QFETCH(QString, expected);
        QFETCH(int, target);
        QFETCH(int, newCaret);
        // Each row writes one rectangle area, so every expected text holds a1 or its small-letter
        // form.
        const TMapWrite w = WriteMap(text, caret, name, {Area(Rectangle, u"A"_s, u"1,2,3,4"_s)}, upper);
        QCOMPARE(w.text, expected);
        QCOMPARE(int(w.target), target);
        QCOMPARE(w.caretOffset, newCaret);
    }

    void emptyAreasWriteHeadAndClosingTag()
    {
        // An empty list still writes the line break and a closing tag after the head and drops the
        // old area; closed is true for this map, which had its own </MAP>.
        const TMapWrite w = WriteMap(u"<MAP NAME=\"m\">\r\n<AREA>\r\n</MAP>"_s, 0, u"m"_s, {}, true);
        QCOMPARE(w.text, u"<MAP NAME=\"m\">\r\n</MAP>"_s);
        QVERIFY(w.closed);
    }

    // A page with two maps: each is read, changed (added, moved, removed
    // areas) and written with the caret on it; the other map and all the
    // text around the block stay byte for byte.
    void roundTripTwoMaps_data()
    {
        // startTag is the map's start tag exactly as TwoMaps writes it, and it is used to place
        // the caret.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("startTag");
        QTest::newRow("first") << u"first"_s << u"<MAP NAME=\"first\">"_s;
        QTest::newRow("second") << u"second"_s << u"<map name=\"second\">"_s;
    }

    void roundTripTwoMaps()
    {
        QFETCH(QString, name);
        QFETCH(QString, startTag);
        THTMLParser parser;
        const auto read = [&parser, &name](const QString &text) {
            return ReadMap(parser, Codec::Encode(text, Codec::TextEncoding::Windows1250), name,
                           Codec::TextEncoding::Windows1250)
                .areas;
        };
        const QString otherName = name == u"first"_s ? u"second"_s : u"first"_s;
        // The other map is read from the unchanged page first, so its reading after the write can
        // be compared with this one.
        const QString otherBefore = Describe(ReadMap(parser, TwoMaps.toLatin1(), otherName,
                                                     Codec::TextEncoding::Windows1250)
                                                 .areas);

        QList<TImagemapinfo> areas = read(TwoMaps);
        QVERIFY(!areas.isEmpty());
        // The list changes three ways: a new Poly area with a non-ASCII alt is appended, the first
        // area moves to the end, and the area now first gets new coordinates.
        areas.append(Area(Poly, u"Nová"_s, u"1,1,5,1,3,4"_s, u"new.htm"_s));
        areas.move(0, areas.size() - 1);
        areas.first().Coords = u"10,10,20,20"_s;
        // The caret is three characters into the start tag; headEnd is the offset just past its >,
        // and everything before headEnd must survive the write.
        const int caret = int(TwoMaps.indexOf(startTag)) + 3;
        const int headEnd = caret - 3 + int(startTag.size());

        TMapWrite w = WriteMap(TwoMaps, caret, name, areas, true);
        // Reading the written text back must give the changed areas in their new order.
        QCOMPARE(Describe(read(w.text)), Describe(areas));
        QCOMPARE(w.text.left(headEnd), TwoMaps.left(headEnd));
        // Both closing tags are searched for in any case from headEnd, and +6 steps over the six
        // characters of </MAP>; everything after them must be identical.
        const qsizetype oldClose = TwoMaps.indexOf(u"</MAP>"_s, headEnd, Qt::CaseInsensitive) + 6;
        const qsizetype newClose = w.text.indexOf(u"</MAP>"_s, headEnd, Qt::CaseInsensitive) + 6;
        QCOMPARE(w.text.mid(newClose), TwoMaps.mid(oldClose));
        // The written text is read as UTF-8 because of the non-ASCII alt, and the other map must
        // read as it did before.
        QCOMPARE(Describe(ReadMap(parser, w.text.toUtf8(), otherName, Codec::TextEncoding::Utf8).areas),
                 otherBefore);

        // Written again unchanged, the text stays the same.
        const TMapWrite again = WriteMap(w.text, caret, name, read(w.text), true);
        QCOMPARE(again.text, w.text);

        // Removing every area leaves the head and the closing tag.
        w = WriteMap(w.text, caret, name, {}, true);
        QVERIFY(read(w.text).isEmpty());
        QCOMPARE(w.text.left(headEnd), TwoMaps.left(headEnd));
        // With no areas, headEnd is followed directly by CR LF and a capital closing tag.
        QCOMPARE(w.text.mid(headEnd, 8), u"\r\n</MAP>"_s);
    }

    // An area read from a page and written back unchanged keeps what the
    // editor does not edit; what the user sets is written in its own form.
    void areaReadAndWritten_data()
    {
        // area is the area tag as the page has it, edit is an optional change to one field, and
        // line is the expected small-letter AreaLine output.
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("edit"); // field=value, empty for none
        QTest::addColumn<QString>("line");
        // The fields the editor knows are written first, quoted; the other attributes follow in
        // their source order and form, so target=_blank stays unquoted and data-x keeps its single
        // quotes.
        QTest::newRow("other attributes after the edited ones")
            << u"<area target=_blank onMouseOver=\"zvyrazni('k')\" href=\"a.htm\" id=k data-x='1 2'>"_s
            << QString()
            << u"     <area href=\"a.htm\" target=_blank onMouseOver=\"zvyrazni('k')\" id=k data-x='1 2'>"_s;
        // A default shape that is not edited is written back as default rather than as Rectangle.
        QTest::newRow("default stays default") << u"<AREA SHAPE=default NOHREF>"_s << QString()
                                               << u"     <area shape=\"default\" nohref>"_s;
        // Once coordinates are set, the default area is written as a Rectangle with them.
        QTest::newRow("default drawn becomes a rectangle") << u"<area shape=default nohref>"_s
                                                           << u"Coords=1,2,3,4"_s
                                                           << u"     <area shape=\"Rectangle\" coords=\"1,2,3,4\" nohref>"_s;
        // An unchanged shape keeps the page's own keyword, circ; only a changed shape is written
        // under the editor's name.
        QTest::newRow("shape keyword kept while the same") << u"<area shape=circ coords=1,1,1>"_s << QString()
                                                           << u"     <area shape=\"circ\" coords=\"1,1,1\">"_s;
        QTest::newRow("shape changed") << u"<area shape=circ coords=1,1,1>"_s << u"Shape=Poly"_s
                                       << u"     <area shape=\"Poly\" coords=\"1,1,1\">"_s;
        // An alt set by the user is written before the href that came with the area.
        QTest::newRow("alt set by the user") << u"<area href=x>"_s << u"Alt=Nový"_s
                                             << u"     <area alt=\"Nový\" href=\"x\">"_s;
        // Attributes that are present with empty values are written back, not dropped.
        QTest::newRow("empty attributes kept") << u"<area alt=\"\" href=\"\">"_s << QString()
                                               << u"     <area alt=\"\" href=\"\">"_s;
    }
    void areaReadAndWritten()
    {
        QFETCH(QString, area);
        QFETCH(QString, edit);
        QFETCH(QString, line);
        THTMLParser parser;
        QList<TImagemapinfo> areas =
            ReadMap(parser, (u"<html><map name=m>"_s + area + u"</map>"_s).toUtf8(), u"m"_s,
                    Codec::TextEncoding::Utf8)
                .areas;
        QCOMPARE(areas.size(), 1);
        // edit names a field before its =, and mid skips that name and the =; Coords= is 7
        // characters long, Shape= 6 and Alt= 4.
        if (edit.startsWith(u"Coords="_s))
            areas[0].Coords = edit.mid(7);
        else if (edit.startsWith(u"Shape="_s))
            areas[0].Shape = edit.mid(6);
        else if (edit.startsWith(u"Alt="_s))
            areas[0].Alt = edit.mid(4);
        QCOMPARE(AreaLine(areas[0], false), line);
    }

    void quotesInValuesRoundTrip()
    {
        TImagemapinfo a = Area(Rectangle, u"say \"hi\""_s, u"1,2,3,4"_s, u"a.htm?x=\"1\""_s);
        // Caret 7 falls inside <map name=m>, which starts at 6 after <html>.
        const TMapWrite w = WriteMap(u"<html><map name=m></map>"_s, 7, u"m"_s, {a}, false);
        THTMLParser parser;
        const auto areas =
            ReadMap(parser, w.text.toLatin1(), u"m"_s, Codec::TextEncoding::Windows1250).areas;
        // The quotes in alt and href must come back after the write and a read, so the writer has
        // to put them in a form the reader turns back into quotes.
        QCOMPARE(Describe(areas), Describe({a}));
    }

    void coordinates_data()
    {
        // origin is where the drag starts, point is where it ends, and circle chooses a circle
        // outline over a rectangle.
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QString>("coords");
        QTest::newRow("rectangle") << QPoint(10, 20) << QPoint(40, 35) << false << u"10,20,40,35"_s;
        // Dragging in either direction gives the same ordered rectangle: left, top, right, bottom.
        QTest::newRow("rectangle dragged up and left")
            << QPoint(40, 35) << QPoint(10, 20) << false << u"10,20,40,35"_s;
        QTest::newRow("zero rectangle") << QPoint(5, 5) << QPoint(5, 5) << false << u"5,5,5,5"_s;
        // The larger of width and height is the diameter: from (10,10) to (40,20) the width 30
        // wins, giving a 30-wide square at (10,10) with centre (25,25) and radius 15.
        QTest::newRow("circle wider than high: the width wins")
            << QPoint(10, 10) << QPoint(40, 20) << true << u"25,25,15"_s;
        // From (0,0) to (5,21) the height 21 wins; the radius 10 and centre (10,10) show that 21
        // is halved with the fraction dropped.
        QTest::newRow("circle higher than wide") << QPoint(0, 0) << QPoint(5, 21) << true
                                                 << u"10,10,10"_s;
        // From (50,50) back to (30,40) the width 20 wins, and the square grows up and left from
        // the origin to (30,30), so the centre is (40,40) and the radius is 10.
        QTest::newRow("circle dragged up and left keeps a radius")
            << QPoint(50, 50) << QPoint(30, 40) << true << u"40,40,10"_s;
    }

    void coordinates()
    {
        QFETCH(QPoint, origin);
        QFETCH(QPoint, point);
        QFETCH(bool, circle);
        QFETCH(QString, coords);
        const QRect outline = DraggedOutline(origin, point, circle);
        QCOMPARE(circle ? CircleCoords(outline) : RectangleCoords(outline), coords);
    }

    void coordNumbers()
    {
        QList<int> n;
        // Spaces after commas are allowed; a non-number, an empty text or an empty field between
        // commas makes CoordNumbers return false.
        QVERIFY(CoordNumbers(u"1, 2,3"_s, &n));
        QCOMPARE(n, (QList<int>{1, 2, 3}));
        QVERIFY(!CoordNumbers(u"1,a,3"_s, &n));
        QVERIFY(!CoordNumbers(QString(), &n));
        QVERIFY(!CoordNumbers(u"1,,3"_s, &n));
    }

    void insertNewMap_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitals")
            << true
            << u"a\r\nxy<IMG SRC=\"obr/m.png\" USEMAP=\"#nav\" ISMAP>z\r\n<MAP NAME=\"nav\">\r\n</MAP>\r\nb"_s;
        QTest::newRow("small letters")
            << false
            << u"a\r\nxy<img src=\"obr/m.png\" usemap=\"#nav\" ismap>z\r\n<map name=\"nav\">\r\n</map>\r\nb"_s;
    }

    void insertNewMap()
    {
        QFETCH(bool, upper);
        QFETCH(QString, expected);
        // Caret 5 lies between y and z on the second line: the img tag is inserted at the caret,
        // and the new empty map goes on its own line after that line, before b.
        const TNewMapInsert ins = InsertNewMap(u"a\r\nxyz\r\nb"_s, 5, u"nav"_s, u"obr/m.png"_s, upper);
        QCOMPARE(ins.text, expected);
        // The returned caret points at the start of the inserted map tag, where MapNameAtCaret
        // then finds the new name.
        QCOMPARE(ins.text.mid(ins.caretOffset, 4).toUpper(), u"<MAP"_s);
        QCOMPARE(MapNameAtCaret(ins.text, ins.caretOffset), u"nav"_s);
    }

    void mapNameAtCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // In t the map tag spans 3 to 18, with its > at 18, and </map> starts at 19.
        const QString t = u"<p><map name=\"Nav\"></map>"_s;
        QTest::newRow("inside") << t << 8 << u"Nav"_s << true;
        QTest::newRow("just before <") << u"x <map name=a>"_s << 2 << u"a"_s << true;
        // Caret 3 is both just after the > of <p> and just before <map; the tag whose > it follows
        // wins, which is the same rule that puts caret 19 on the map.
        QTest::newRow("after the > of the tag before") << t << 3 << QString() << false;
        QTest::newRow("just after >") << t << 19 << u"Nav"_s << true;
        QTest::newRow("on the end tag") << t << 21 << QString() << false;
        QTest::newRow("on another tag") << t << 1 << QString() << false;
        // Caret 16 is the end of the text, after y, and lies outside any tag.
        QTest::newRow("in text") << u"x <map name=a> y"_s << 16 << QString() << false;
        // Only a tag named exactly map counts, not a longer name that starts with map.
        QTest::newRow("mapping is no map") << u"<mapping name=a>"_s << 3 << QString() << false;
        // A map tag without a name gives an empty but non-null string, which is how found is told
        // apart from no map.
        QTest::newRow("map without a name") << u"<MAP>"_s << 2 << QString() << true;
    }

    void mapNameAtCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, name);
        QFETCH(bool, found);
        const QString got = MapNameAtCaret(text, caret);
        QCOMPARE(!got.isNull(), found);
        QCOMPARE(got, name);
    }

    void resolvePicture()
    {
        // A real file, obr/Mapa.png, is created in a temporary folder so that lookups are checked
        // against the file system.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"obr"_s));
        QFile f(dir.filePath(u"obr/Mapa.png"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString full = dir.filePath(u"obr/Mapa.png"_s);
        QCOMPARE(ResolvePicture(u"obr/Mapa.png"_s, dir.path()), full);
        QCOMPARE(ResolvePicture(u"obr\\Mapa.png"_s, dir.path()), full);
        QCOMPARE(ResolvePicture(full, u"/nowhere"_s), full);
        QCOMPARE(ResolvePicture(u"file://"_s + full, QString()), full);
        // A name that differs only in case is not found, and neither is a folder or an empty name.
        QVERIFY(ResolvePicture(u"obr/mapa.png"_s, dir.path()).isEmpty());
        QVERIFY(ResolvePicture(u"obr"_s, dir.path()).isEmpty());
        QVERIFY(ResolvePicture(QString(), dir.path()).isEmpty());
        // A relative name is never looked up in the working folder.
        QDir::setCurrent(dir.filePath(u"obr"_s));
        // Mapa.png now exists in the working folder, yet with a base folder that does not exist it
        // must still not be found.
        QVERIFY(ResolvePicture(u"Mapa.png"_s, u"/nowhere"_s).isEmpty());
    }
};

// Runs every slot of TestImagemapModel without a GUI application; the .moc include supplies the
// meta-object code for the class declared in this file.
QTEST_GUILESS_MAIN(TestImagemapModel)
#include "tst_imagemap_model.moc"
