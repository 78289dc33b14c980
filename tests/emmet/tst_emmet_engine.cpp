// Emmet's own implementation run in the program's script engine: markup
// abbreviations in each markup style, style abbreviations, fields, wrapping,
// and which text before the caret a Tab expands.
#include "emmet/emmet_engine.h"
#include "emmet/emmet_expansion.h"
#include "markup/tag_pairs.h"

#include <QTest>

using namespace Qt::StringLiterals;

// All test functions share the one engine member, so whatever loads() leaves in it is still there
// for the later functions.
class TestEmmetEngine : public QObject
{
    Q_OBJECT

    TEmmetEngine engine; // the bundled script, as the program has it

    // A fixed two-space indent, so the expected texts below indent each level with two spaces.
    static TEmmetStyle Style(bool upper, bool xhtml)
    {
        TEmmetStyle s;
        s.upperCase = upper;
        s.xhtml = xhtml;
        s.indent = u"  "_s;
        return s;
    }

private slots:
    void loads()
    {
        QString error;
        QVERIFY2(engine.Load(&error), qPrintable(error));
    }

    void missingScriptIsReported()
    {
        // A path with no script behind it: Load fails with the program's message, and Expand on
        // that engine reports failure with an error instead of text.
        TEmmetEngine broken(u"/nonexistent/emmet.cjs"_s);
        QString error;
        QVERIFY(!broken.Load(&error));
        QVERIFY(error.startsWith(u"Emmet se nepodařilo načíst"_s));
        const TEmmetResult r = broken.Expand(u"p"_s, TEmmetSyntax::Html, Style(true, false));
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }

    void markup_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<QString>("expected");
        // Built once for the lower-case row: ">" nests, "*2" repeats the li, and each li gets its
        // own a with an empty href.
        const QString list = u"<ul>\n  <li><a href=\"\"></a></li>\n  <li><a href=\"\"></a></li>\n</ul>"_s;
        QTest::newRow("child and multiply, lower") << u"ul>li*2>a"_s << false << false << list;
        // Upper case applies to element and attribute names; the empty values stay as they are.
        QTest::newRow("child and multiply, upper")
            << u"ul>li*2>a"_s << true << false
            << u"<UL>\n  <LI><A HREF=\"\"></A></LI>\n  <LI><A HREF=\"\"></A></LI>\n</UL>"_s;
        // "^" climbs one level out of the div, so the span follows the div as a sibling.
        QTest::newRow("sibling and climb") << u"div>p+p^span"_s << false << false
                                           << u"<div>\n  <p></p>\n  <p></p>\n</div>\n<span></span>"_s;
        // "$" becomes the 1-based repeat number, 1 to 3.
        QTest::newRow("numbering") << u"li.item$*3"_s << false << false
                                   << u"<li class=\"item1\"></li>\n<li class=\"item2\"></li>\n<li class=\"item3\"></li>"_s;
        QTest::newRow("group") << u"(dt+dd)*2"_s << false << false
                               << u"<dt></dt>\n<dd></dd>\n<dt></dt>\n<dd></dd>"_s;
        QTest::newRow("id, class, attribute, text, upper")
            << u"p#main.note[title=x]{Ahoj}"_s << true << false
            << u"<P ID=\"main\" CLASS=\"note\" TITLE=\"x\">Ahoj</P>"_s;
        // A class with no tag inside ul becomes an li.
        QTest::newRow("implicit tag") << u"ul>.x"_s << false << false << u"<ul>\n  <li class=\"x\"></li>\n</ul>"_s;
        QTest::newRow("empty element, html") << u"p>br"_s << false << false << u"<p><br></p>"_s;
        // Empty elements get no closing tag; the XHTML style adds " /", and img gets empty src and
        // alt.
        QTest::newRow("empty element, xhtml") << u"p>br"_s << false << true << u"<p><br /></p>"_s;
        QTest::newRow("empty element, xhtml upper") << u"img"_s << true << true << u"<IMG SRC=\"\" ALT=\"\" />"_s;
        QTest::newRow("snippet") << u"input:text"_s << false << false
                                 << u"<input type=\"text\" name=\"\" id=\"\">"_s;
    }

    void markup()
    {
        QFETCH(QString, abbreviation);
        QFETCH(bool, upper);
        QFETCH(bool, xhtml);
        QFETCH(QString, expected);
        const TEmmetResult r = engine.Expand(abbreviation, TEmmetSyntax::Html, Style(upper, xhtml));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void wholePage()
    {
        TEmmetStyle style = Style(true, true);
        // The style's charset becomes the page's META CHARSET value.
        style.charset = u"windows-1250"_s;
        const TEmmetResult r = engine.Expand(u"!"_s, TEmmetSyntax::Html, style);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(r.text.startsWith(u"<!DOCTYPE html>\n<HTML LANG=\"cs\">"_s));
        // The page declares the document's own encoding, in the XHTML form.
        QVERIFY(r.text.contains(u"<META CHARSET=\"windows-1250\" />"_s));
        QVERIFY(r.text.contains(u"\n  <TITLE>Document</TITLE>"_s));
        QVERIFY(r.text.endsWith(u"</HTML>"_s));
    }

    void lorem()
    {
        const TEmmetResult r = engine.Expand(u"p>lorem5"_s, TEmmetSyntax::Html, Style(false, false));
        QVERIFY(r.ok);
        QVERIFY(r.text.startsWith(u"<p>"_s));
        // mid(3) drops "<p>", the text up to the next "<" is split on spaces, and only the word
        // count, five, is checked.
        QCOMPARE(r.text.mid(3).section(u'<', 0, 0).split(u' ').size(), 5);
    }

    void fields()
    {
        // The first field is where the caret goes; Tab visits the rest in order.
        const TEmmetResult r = engine.Expand(u"a+img"_s, TEmmetSyntax::Html, Style(false, false));
        QVERIFY(r.ok);
        QCOMPARE(r.text, u"<a href=\"\"></a><img src=\"\" alt=\"\">"_s);
        QList<qsizetype> starts;
        for (const TEmmetField &f : r.fields)
            starts << f.start;
        // 9 is between the quotes of href and 11 is the content of a, just before "</a>"; 25 and
        // 32 are between the quotes of src and alt.
        QCOMPARE(starts, (QList<qsizetype>{9, 11, 25, 32}));
    }

    void fieldMarks_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("startsAndLengths");
        // In the raw text o opens a field, n ends its number and c closes it, with the field's own
        // text between n and c.
        const QChar o(0xE000), n(0xE001), c(0xE002);
        // Field 2 is empty at 1 and field 1 holds "xy" at 2; fields come out ordered by number, so
        // the list reads 2, 2 and then 1, 0.
        QTest::newRow("numbered out of order")
            << QString(u"a"_s + o + u"2"_s + n + c + u"b"_s + o + u"1"_s + n + u"xy"_s + c)
            << u"abxy"_s << QList<int>{2, 2, 1, 0};
        // Field 2 sits inside field 1: field 1 covers "ab" (start 0, length 2) and field 2 covers
        // "b" (start 1, length 1).
        QTest::newRow("nested placeholder")
            << QString(o + u"1"_s + n + u"a"_s + o + u"2"_s + n + u"b"_s + c + c) << u"ab"_s
            << QList<int>{0, 2, 1, 1};
        // A close mark with no open one is removed and makes no field.
        QTest::newRow("unbalanced close is dropped") << QString(u"x"_s + c) << u"x"_s << QList<int>{};
    }

    void fieldMarks()
    {
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QFETCH(QList<int>, startsAndLengths);
        // TakeFieldMarks strips the marks and turns them into field positions in the text that
        // remains.
        const TEmmetResult r = TakeFieldMarks(raw);
        QCOMPARE(r.text, text);
        QList<int> got;
        for (const TEmmetField &f : r.fields)
            got << int(f.start) << int(f.length);
        QCOMPARE(got, startsAndLengths);
    }

    // Text given for wrapping that contains the open-mark character comes out unchanged and adds
    // no field.
    void userTextHoldingMarksStaysWhole()
    {
        const QString odd = u"x"_s + QChar(0xE000) + u"y"_s;
        const TEmmetResult r = engine.Expand(u"p"_s, TEmmetSyntax::Html, Style(false, false), {}, {odd});
        QVERIFY(r.ok);
        QCOMPARE(r.text, u"<p>"_s + odd + u"</p>"_s);
        QVERIFY(r.fields.isEmpty());
    }

    void stylesheet_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<int>("syntax");
        QTest::addColumn<QString>("expected");
        QTest::newRow("margin") << u"m10"_s << int(TEmmetSyntax::Css) << u"margin: 10px;"_s;
        QTest::newRow("padding, two values") << u"p10-20"_s << int(TEmmetSyntax::Css) << u"padding: 10px 20px;"_s;
        QTest::newRow("border") << u"bd1-s#f00"_s << int(TEmmetSyntax::Css) << u"border: 1px solid #f00;"_s;
        // In a style block each property gets its own line; in a style attribute they are joined
        // by a space on one line.
        QTest::newRow("two properties in a block") << u"m10+p5"_s << int(TEmmetSyntax::Css)
                                                   << u"margin: 10px;\npadding: 5px;"_s;
        QTest::newRow("two properties in an attribute") << u"m10+p5"_s << int(TEmmetSyntax::InlineCss)
                                                        << u"margin: 10px; padding: 5px;"_s;
    }

    void stylesheet()
    {
        QFETCH(QString, abbreviation);
        QFETCH(int, syntax);
        QFETCH(QString, expected);
        // Upper case is on here, yet the expected CSS is lower case, so the flag leaves property
        // names alone.
        const TEmmetResult r = engine.Expand(abbreviation, TEmmetSyntax(syntax), Style(true, false));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void wrap_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("expected");
        // "li*" with no count repeats the li once per given line and puts each line inside its own
        // li.
        QTest::newRow("each line an item") << u"ul>li*"_s << QStringList{u"jedna"_s, u"dvě"_s} << false
                                           << u"<ul>\n  <li>jedna</li>\n  <li>dvě</li>\n</ul>"_s;
        // Without "*" one element wraps all lines, each on its own indented line.
        QTest::newRow("one element around all, upper")
            << u"div.box"_s << QStringList{u"a"_s, u"b"_s} << true
            << u"<DIV CLASS=\"box\">\n  a\n  b\n</DIV>"_s;
        // A single line stays inline inside the element.
        QTest::newRow("one line inline") << u"b"_s << QStringList{u"tučně"_s} << false << u"<b>tučně</b>"_s;
    }

    void wrap()
    {
        QFETCH(QString, abbreviation);
        QFETCH(QStringList, lines);
        QFETCH(bool, upper);
        QFETCH(QString, expected);
        // The fifth argument carries the lines to wrap.
        const TEmmetResult r = engine.Expand(abbreviation, TEmmetSyntax::Html, Style(upper, false), {}, lines);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    // PlanExpansion: what the abbreviation before the caret is, and whether
    // Tab takes it.
    void plan_data()
    {
        // forTab true stands for Tab and false for Ctrl+E; abbreviation is the text PlanExpansion
        // should take before the caret, empty when the row leaves it unchecked.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("syntax");
        QTest::addColumn<bool>("forTab");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("abbreviation after text") << u"Text ul>li*2"_s << int(TEmmetSyntax::Html) << true << true << u"ul>li*2"_s;
        QTest::newRow("after a tag") << u"<p>a"_s << int(TEmmetSyntax::Html) << true << true << u"a"_s;
        QTest::newRow("known element") << u"  table"_s << int(TEmmetSyntax::Html) << true << true << u"table"_s;
        QTest::newRow("whole page") << u"!"_s << int(TEmmetSyntax::Html) << true << true << u"!"_s;
        QTest::newRow("class only") << u".box"_s << int(TEmmetSyntax::Html) << true << true << u".box"_s;
        QTest::newRow("lorem") << u"lorem10"_s << int(TEmmetSyntax::Html) << true << true << u"lorem10"_s;
        QTest::newRow("custom element") << u"my-card"_s << int(TEmmetSyntax::Html) << true << true << u"my-card"_s;
        // Tab gives way to ordinary words: from "Ahoj světe" only "te" is taken and refused, and a
        // lone "a" after text is refused, while the same letter right after a tag expands.
        QTest::newRow("Tab after a plain word stays a Tab") << u"Ahoj světe"_s << int(TEmmetSyntax::Html) << true << false << u"te"_s;
        QTest::newRow("Tab after a word of the text stays a Tab") << u"Ahoj a"_s << int(TEmmetSyntax::Html) << true << false << u"a"_s;
        QTest::newRow("element word after a tag and a space") << u"<p> b"_s << int(TEmmetSyntax::Html) << true << true << u"b"_s;
        QTest::newRow("Tab after an unknown word stays a Tab") << u"hello"_s << int(TEmmetSyntax::Html) << true << false << u"hello"_s;
        // Ctrl+E expands the same word that Tab refuses.
        QTest::newRow("Ctrl+E expands any word") << u"hello"_s << int(TEmmetSyntax::Html) << false << true << u"hello"_s;
        QTest::newRow("Tab on an empty line") << u"    "_s << int(TEmmetSyntax::Html) << true << false << QString();
        QTest::newRow("css property") << u"  m10"_s << int(TEmmetSyntax::Css) << true << true << u"m10"_s;
        // After a declaration on the same line, only "p5" is taken.
        QTest::newRow("css after a declaration") << u"a { color: red; p5"_s << int(TEmmetSyntax::Css) << true << true << u"p5"_s;
        QTest::newRow("css word no property") << u"  hello"_s << int(TEmmetSyntax::Css) << true << false << u"hello"_s;
        // Inside a property value Tab does not expand.
        QTest::newRow("css in a value") << u"  color: re"_s << int(TEmmetSyntax::Css) << true << false << u"re"_s;
    }

    void plan()
    {
        QFETCH(QString, line);
        QFETCH(int, syntax);
        QFETCH(bool, forTab);
        QFETCH(bool, ok);
        QFETCH(QString, abbreviation);
        // The caret is always the line's end, so every checked abbreviation must end exactly
        // there.
        const TExpansionPlan p = PlanExpansion(engine, line, line.size(), TEmmetSyntax(syntax),
                                               Style(false, false), forTab);
        QCOMPARE(p.ok, ok);
        if (!abbreviation.isEmpty()) {
            QCOMPARE(p.abbreviation, abbreviation);
            QCOMPARE(p.end, line.size());
        }
        // A refusal must come with a message.
        if (!ok)
            QVERIFY(!p.message.isEmpty());
    }

    void planKeepsLineIndent()
    {
        const QString line = u"    ul>li"_s;
        const TExpansionPlan p = PlanExpansion(engine, line, line.size(), TEmmetSyntax::Html,
                                               Style(false, false), true);
        QVERIFY(p.ok);
        // start 4 is where ul begins after the line's four spaces; the following lines repeat that
        // indent, plus the style's two spaces for the nested li.
        QCOMPARE(p.start, 4);
        QCOMPARE(p.text, u"<ul>\n      <li></li>\n    </ul>"_s);
    }

    void syntaxAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("syntax"); // -1: none
        QTest::newRow("page text") << u"<body>ul>li|"_s << int(TSyntaxKind::Html) << int(TEmmetSyntax::Html);
        QTest::newRow("PHP page text") << u"<?php $a=1; ?><p>ul|"_s << int(TSyntaxKind::Php) << int(TEmmetSyntax::Html);
        // Inside PHP code, script blocks, comments and attributes other than style there is no
        // Emmet syntax; a style attribute gets the inline CSS form.
        QTest::newRow("inside PHP") << u"<?php ul|"_s << int(TSyntaxKind::Php) << -1;
        QTest::newRow("style block") << u"<style>\nm10|"_s << int(TSyntaxKind::Html) << int(TEmmetSyntax::Css);
        QTest::newRow("style attribute") << u"<p style=\"m10|\">"_s << int(TSyntaxKind::Html) << int(TEmmetSyntax::InlineCss);
        QTest::newRow("other attribute") << u"<p title=\"m10|\">"_s << int(TSyntaxKind::Html) << -1;
        QTest::newRow("script block") << u"<script>ul|"_s << int(TSyntaxKind::Html) << -1;
        QTest::newRow("comment") << u"<!-- ul|"_s << int(TSyntaxKind::Html) << -1;
        QTest::newRow("style sheet document") << u"m10|"_s << int(TSyntaxKind::Css) << int(TEmmetSyntax::Css);
        QTest::newRow("script document") << u"ul|"_s << int(TSyntaxKind::JavaScript) << -1;
    }

    void syntaxAt()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, syntax);
        // The "|" in each row marks the caret; it is removed before the scan, so caret is an
        // offset into the text without it.
        const qsizetype caret = text.indexOf(u'|');
        text.remove(caret, 1);
        // EmmetSyntaxAt decides from the tag scan, the caret and the document kind which Emmet
        // syntax applies at the caret, or none.
        const std::optional<TEmmetSyntax> s = EmmetSyntaxAt(TagPairs::TTagScan(text), caret, TSyntaxKind(kind));
        QCOMPARE(s ? int(*s) : -1, syntax);
    }

    void indent_data()
    {
        QTest::addColumn<int>("tabSize");
        QTest::addColumn<QString>("indent");
        // EmmetIndent gives a tab for size 8, four spaces for 4, and one space rather than nothing
        // for 0.
        QTest::newRow("eight keeps the tab") << 8 << u"\t"_s;
        QTest::newRow("four spaces") << 4 << u"    "_s;
        QTest::newRow("zero gives one") << 0 << u" "_s;
    }

    void indent()
    {
        QFETCH(int, tabSize);
        QFETCH(QString, indent);
        QCOMPARE(EmmetIndent(tabSize), indent);
    }
};

QTEST_GUILESS_MAIN(TestEmmetEngine)
#include "tst_emmet_engine.moc"
