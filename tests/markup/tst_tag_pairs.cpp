// Tag pairs found on the text: the pair around a caret across nesting,
// unclosed elements, comments, PHP and script blocks; the element to select;
// the element still open; what a position is inside of.
#include "markup/tag_pairs.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TagPairs;

namespace {

// A fixture written with marks: "|" the caret, "@" where the start tag of the
// expected pair begins, "#" where its end tag begins. Returns the plain text.
QString Unmark(const QString &marked, qsizetype *caret, qsizetype *open, qsizetype *close)
{
    // Each mark is recorded as the length of the plain text built so far, so it indexes the
    // unmarked text. For example, "a |@<p>x#</p>" gives caret 2 and open 2, and "a <p>x" is 6
    // long, so close is 6. The text returned is "a <p>x</p>".
    QString text;
    *caret = *open = *close = -1;
    // A mark that is absent stays -1, as in every noPair row. A mark written twice keeps its last
    // place.
    for (QChar c : marked) {
        if (c == u'|')
            *caret = text.size();
        else if (c == u'@')
            *open = text.size();
        else if (c == u'#')
            *close = text.size();
        else
            text.append(c);
    }
    return text;
}

} // namespace

// Each data function gives fixtures written with marks. The matching test strips the marks with
// Unmark, runs TTagScan on the plain text and compares what it finds with the offsets of the
// marks.
class TestTagPairs : public QObject
{
    Q_OBJECT

private slots:
    void pairAround_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::newRow("caret in the start tag's name") << u"<body>@<d|iv>x#</div></body>"_s;
        QTest::newRow("caret in the end tag") << u"@<div>x#</d|iv>"_s;
        // The caret at the start tag's first character already belongs to the pair, although it
        // also sits just after the text "a ".
        QTest::newRow("caret before the start tag") << u"a |@<p>x#</p>"_s;
        // A caret just past the end tag's closing '>' still finds the pair it ends.
        QTest::newRow("caret just after the end tag") << u"@<p>x#</p>|b"_s;
        QTest::newRow("caret in the content: the element around") << u"@<div><b>x</b> te|xt#</div>"_s;
        // With nested elements of the same name, the caret in the inner content must pair the
        // inner start tag with the first end tag, not with the outer one.
        QTest::newRow("nested same name") << u"<div>@<div>|a#</div></div>"_s;
        QTest::newRow("outer of nested same name") << u"@<d|iv><div>a</div>#</div>"_s;
        QTest::newRow("upper and lower case pair") << u"@<UL|>x#</ul>"_s;
        // Both p elements are left unclosed, so the div still pairs with its own end tag. The
        // caret is in the second p, yet the div comes back.
        QTest::newRow("unclosed p inside a div is passed over") << u"@<div><p>one<p>t|wo#</div>"_s;
        QTest::newRow("unclosed li inside a list") << u"@<ul><li>a<li>|b#</ul>"_s;
        QTest::newRow("void element in content") << u"@<p>a<br>b|#</p>"_s;
        // The "</div>" inside the comment, the PHP string and the script body must not close the
        // div. The same goes for the '>' in the ASP condition.
        QTest::newRow("tag in a comment is not counted") << u"@<div><!-- </div> -->|x#</div>"_s;
        QTest::newRow("tag in a PHP block is not counted") << u"@<div><?php echo '</div>'; ?>|x#</div>"_s;
        QTest::newRow("ASP block") << u"@<div><% if a > b then %>|x#</div>"_s;
        QTest::newRow("tag in a script body is not counted")
            << u"@<div><script>document.write('</div>');</script>|#</div>"_s;
        // A '>' inside a quoted attribute value does not end the start tag, so the caret after it
        // is still inside the tag.
        QTest::newRow("greater-than inside a quoted value") << u"@<a title=\"a>b\" h|ref=x>y#</a>"_s;
        QTest::newRow("PHP inside a tag's value") << u"@<a href=<?= $x->y ?>>|y#</a>"_s;
        QTest::newRow("less-than in text") << u"@<p>a < b |#</p>"_s;
        // The caret right after "</tr>" picks tr, not the table around it, even across CRLF-free
        // line breaks and indents.
        QTest::newRow("multi-line") << u"<table>\n  @<tr>\n    <td>x</td>\n  #</tr>|\n</table>"_s;
    }

    void pairAround()
    {
        QFETCH(QString, marked);
        qsizetype caret, open, close;
        const QString text = Unmark(marked, &caret, &open, &close);
        TTagScan scan(text);
        const TElement e = scan.PairAround(caret);
        QVERIFY2(e.valid(), "no pair found");
        // e.open and e.close are indexes into Tags(), which is indexed by size_t. Their start
        // offsets must equal the "@" and "#" marks.
        QCOMPARE(scan.Tags()[size_t(e.open)].start, open);
        QCOMPARE(scan.Tags()[size_t(e.close)].start, close);
        // The partner goes both ways.
        QCOMPARE(scan.Partner(e.open), e.close);
        QCOMPARE(scan.Partner(e.close), e.open);
    }

    void noPair_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::newRow("unclosed element") << u"<p>one |two"_s;
        QTest::newRow("in an end tag without its start") << u"x</di|v>"_s;
        // A caret inside a void or self-closed tag finds no pair, even though the div around it is
        // closed.
        QTest::newRow("in a void element") << u"<div><b|r></div>"_s;
        QTest::newRow("in a self-closed tag") << u"<div><sp|an/></div>"_s;
        // The "<p>" inside the comment is not a tag, and there is no element around the comment,
        // so there is no pair.
        QTest::newRow("inside a comment, none around") << u"<!-- <p>| -->"_s;
        QTest::newRow("plain text") << u"no markup |here"_s;
    }

    void noPair()
    {
        QFETCH(QString, marked);
        qsizetype caret, open, close;
        const QString text = Unmark(marked, &caret, &open, &close);
        QVERIFY(!TTagScan(text).PairAround(caret).valid());
    }

    // The selection starts empty at "ne" in "one". Each pass widens it to the whole element, from
    // its start tag's start to its end tag's end, and asks again. This yields li, ul, body, html
    // and then an invalid element, which ends the loop. left(8) keeps the compared strings short.
    void selectOutwards()
    {
        // Each selection grows to the next element around it.
        const QString text = u"<html><body><ul><li>one</li></ul></body></html>"_s;
        TTagScan scan(text);
        qsizetype from = text.indexOf(u"ne"), to = from;
        QStringList seen;
        for (;;) {
            const TElement e = scan.ElementAround(from, to);
            if (!e.valid())
                break;
            from = scan.Tags()[size_t(e.open)].start;
            to = scan.Tags()[size_t(e.close)].end;
            seen << text.mid(from, to - from).left(8);
        }
        QCOMPARE(seen, (QStringList{u"<li>one<"_s, u"<ul><li>"_s, u"<body><u"_s, u"<html><b"_s}));
        // From a caret in a start tag, its own element comes first.
        const qsizetype inTag = text.indexOf(u"<ul>") + 2;
        const TElement ul = scan.ElementAround(inTag, inTag);
        QCOMPARE(scan.Name(ul.open), u"ul"_s);
    }

    // The expected name keeps the case it was written in, and an empty QString means nothing is
    // open at the caret.
    void innermostOpen_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("name");
        QTest::newRow("the last start tag") << u"<div><p>text|"_s << u"p"_s;
        QTest::newRow("closed elements are passed") << u"<ul><li>a</li><li>b</li>|"_s << u"ul"_s;
        QTest::newRow("void and self-closed are passed") << u"<td>a<br><img/>|"_s << u"td"_s;
        QTest::newRow("written case kept") << u"<TABLE><TR>|"_s << u"TR"_s;
        // The "<p>" in the comment and the "<b>" in the script body are not counted, so only div
        // stays open.
        QTest::newRow("comment and script ignored") << u"<div><!-- <p> --><script><b></script>|"_s << u"div"_s;
        QTest::newRow("nothing open") << u"<p>x</p>|"_s << QString();
    }

    void innermostOpen()
    {
        QFETCH(QString, marked);
        QFETCH(QString, name);
        qsizetype caret, open, close;
        const QString text = Unmark(marked, &caret, &open, &close);
        QCOMPARE(TTagScan(text).InnermostOpen(caret), name);
    }

    // TRegion values are stored as int so that QTest can compare them. The attribute column is
    // filled only when the caret is in an attribute's value.
    void placeAt_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("text") << u"<p>ab|c</p>"_s << int(TRegion::Text) << QString();
        // The caret is in the attribute's name, not its value, so no attribute is reported.
        QTest::newRow("in a tag") << u"<p cl|ass=x>"_s << int(TRegion::Tag) << QString();
        // A start tag still unfinished at the end of the text counts as Tag. The caret inside the
        // open quote reports "class".
        QTest::newRow("in a tag being typed") << u"<p>x <div class=\"a|"_s << int(TRegion::Tag) << u"class"_s;
        QTest::newRow("style attribute value") << u"<p style=\"m1|0\">"_s << int(TRegion::Tag) << u"style"_s;
        QTest::newRow("style block") << u"<style>\n  m1|0\n</style>"_s << int(TRegion::StyleBody) << QString();
        // A caret right before "</style>" is still inside the style body.
        QTest::newRow("style block, just before its end") << u"<style>m10|</style>"_s << int(TRegion::StyleBody) << QString();
        QTest::newRow("script block") << u"<script>a|</script>"_s << int(TRegion::ScriptBody) << QString();
        QTest::newRow("comment") << u"<!-- a| -->"_s << int(TRegion::Comment) << QString();
        QTest::newRow("after a comment") << u"<!-- a -->|"_s << int(TRegion::Text) << QString();
        QTest::newRow("PHP") << u"<?php ech|o ?>"_s << int(TRegion::ServerCode) << QString();
        // A PHP block that is never closed keeps ServerCode up to the end of the text.
        QTest::newRow("unclosed PHP") << u"<?php ech|o"_s << int(TRegion::ServerCode) << QString();
    }

    void placeAt()
    {
        QFETCH(QString, marked);
        QFETCH(int, region);
        QFETCH(QString, attribute);
        qsizetype caret, open, close;
        const QString text = Unmark(marked, &caret, &open, &close);
        const TPlace place = TTagScan(text).PlaceAt(caret);
        QCOMPARE(int(place.region), region);
        QCOMPARE(place.attribute, attribute);
    }

    // The emoji takes two UTF-16 units. The offsets compared are QString indexes, so the end tag's
    // start must match indexOf. Name(1) names the end tag by its index in Tags().
    void nonAsciiKeepsOffsets()
    {
        // Offsets are the text's own, whatever its characters.
        const QString text = u"<p>Žluťoučký 😀 kůň</p>"_s;
        TTagScan scan(text);
        QCOMPARE(scan.Tags().size(), size_t(2));
        QCOMPARE(scan.Tags()[1].start, text.indexOf(u"</p>"));
        QCOMPARE(scan.Name(1), u"p"_s);
    }
};

// No application object is created, because TTagScan works on a plain QString.
QTEST_APPLESS_MAIN(TestTagPairs)
#include "tst_tag_pairs.moc"
