// The colouring rules as a table: (lines, line, position) -> class.
#include "editor_core/syntax_rules.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

// Registers both enums as metatypes so `QTest::addColumn<TSyntaxKind>` and
// `addColumn<TSyntaxClass>` can carry them as data columns and `QFETCH` can read them back.
Q_DECLARE_METATYPE(TSyntaxClass)
Q_DECLARE_METATYPE(TSyntaxKind)

namespace {

// The classes of line `line` of text, each line started in the state the
// previous one ended in.
std::vector<TSyntaxClass> ClassesOf(const QStringList &lines, int line, TSyntaxKind kind)
{
    int state = InitialSyntaxState(kind);
    std::vector<TSyntaxClass> out;
    for (int i = 0; i <= line; ++i) {
        // Resizes `out` to the current line and fills it with `Count`, so that only the last
        // line's classes are returned, and any entry `ClassifyLine` fails to write can still be
        // spotted as `Count`.
        out.assign(size_t(lines[i].size()), TSyntaxClass::Count);
        state = ClassifyLine(lines[i], state, kind, out.data());
    }
    return out;
}

} // namespace

// The four checks: lookups in a table of expected classes, that no character is left unclassified,
// that cutting a line into pieces does not change its end state, and the mapping from path to
// kind.
class TestSyntaxRules : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
    void everyCharacterClassified();
    void piecesEndAsTheWholeLine_data();
    void piecesEndAsTheWholeLine();
    void kindForPath_data();
    void kindForPath();
};

// Each row gives a kind, the lines, the index of the line looked at, a snippet whose first
// character is checked, which occurrence of the snippet to use, and the class that character
// should have.
void TestSyntaxRules::classify_data()
{
    QTest::addColumn<TSyntaxKind>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("at");     // the text whose first character is looked at
    QTest::addColumn<int>("occurrence"); // which occurrence of it on the line, from 0
    QTest::addColumn<TSyntaxClass>("expected");

    using C = TSyntaxClass;
    // Short aliases keep each row to one line; `H` rows classify as an HTML page, which may hold
    // script, style and PHP blocks.
    const auto H = TSyntaxKind::Html;
    // The snippets are longer than the one character checked so that `indexOf` lands on one place:
    // `"x.htm"` picks the opening quote, while `" target` picks the closing quote after `x.htm`.
    const QStringList tag{u"<a href=\"x.htm\" target=_blank>Odkaz &amp; text</a>"_s};
    QTest::newRow("tag bracket") << H << tag << 0 << u"<a"_s << 0 << C::Tag;
    QTest::newRow("tag name") << H << tag << 0 << u"a href"_s << 0 << C::Tag;
    QTest::newRow("attribute name") << H << tag << 0 << u"href"_s << 0 << C::AttributeName;
    QTest::newRow("quoted value") << H << tag << 0 << u"\"x.htm\""_s << 0 << C::AttributeValue;
    QTest::newRow("closing quote") << H << tag << 0 << u"\" target"_s << 0 << C::AttributeValue;
    QTest::newRow("unquoted value") << H << tag << 0 << u"_blank"_s << 0 << C::AttributeValue;
    // `>Odkaz` picks the `>` that ends the start tag right after the unquoted value `_blank`, not
    // the `>` of `</a>`.
    QTest::newRow("tag end after unquoted value") << H << tag << 0 << u">Odkaz"_s << 0 << C::Tag;
    QTest::newRow("text") << H << tag << 0 << u"Odkaz"_s << 0 << C::Plain;
    QTest::newRow("entity") << H << tag << 0 << u"&amp;"_s << 0 << C::Entity;
    // `; text` picks the semicolon ending `&amp;`, so the terminator belongs to the entity too.
    QTest::newRow("entity end") << H << tag << 0 << u"; text"_s << 0 << C::Entity;
    QTest::newRow("closing tag") << H << tag << 0 << u"</a>"_s << 0 << C::Tag;
    // An `&` followed by a space is plain text.
    QTest::newRow("ampersand without name is text")
        << H << QStringList{u"A & B"_s} << 0 << u"&"_s << 0 << C::Plain;
    // An `&amp` with no semicolon is also plain text.
    QTest::newRow("unterminated entity is text")
        << H << QStringList{u"a &amp b"_s} << 0 << u"&"_s << 0 << C::Plain;
    // `#xA0` checks a character inside a numeric entity rather than its `&`.
    QTest::newRow("numeric entity") << H << QStringList{u"x&#xA0;y"_s} << 0 << u"#xA0"_s << 0 << C::Entity;
    QTest::newRow("lone < is text") << H << QStringList{u"a < b"_s} << 0 << u"<"_s << 0 << C::Plain;

    // A `>` inside single or double quotes must not end the tag. In these rows, `>po` is the only
    // `>` followed by `po`, which makes it the real tag end.
    const QStringList quoteGt{u"<img alt=\"a > b\" src='c>d.gif'>po"_s};
    QTest::newRow("> in double quotes") << H << quoteGt << 0 << u"> b"_s << 0 << C::AttributeValue;
    QTest::newRow("> in single quotes") << H << quoteGt << 0 << u">d.gif"_s << 0 << C::AttributeValue;
    QTest::newRow("attribute after quoted >") << H << quoteGt << 0 << u"src"_s << 0 << C::AttributeName;
    QTest::newRow("real end after quoted >") << H << quoteGt << 0 << u">po"_s << 0 << C::Tag;
    QTest::newRow("text after quoted >") << H << quoteGt << 0 << u"po"_s << 0 << C::Plain;

    const QStringList spanning{u"<p title=\"one"_s, u"two > three\" class=x>text"_s};
    QTest::newRow("value over a line break") << H << spanning << 1 << u"two"_s << 0 << C::AttributeValue;
    QTest::newRow("> in value on next line") << H << spanning << 1 << u"> three"_s << 0 << C::AttributeValue;
    QTest::newRow("attribute on next line") << H << spanning << 1 << u"class"_s << 0 << C::AttributeName;
    QTest::newRow("text after spanning tag") << H << spanning << 1 << u"text"_s << 0 << C::Plain;

    const QStringList comment{u"a <!-- <b>x</b>"_s, u"still --> <i>"_s};
    QTest::newRow("comment start") << H << comment << 0 << u"<!--"_s << 0 << C::Comment;
    QTest::newRow("tag inside comment") << H << comment << 0 << u"<b>"_s << 0 << C::Comment;
    QTest::newRow("comment over a line") << H << comment << 1 << u"still"_s << 0 << C::Comment;
    QTest::newRow("comment end") << H << comment << 1 << u">"_s << 0 << C::Comment;
    QTest::newRow("tag after comment") << H << comment << 1 << u"<i>"_s << 0 << C::Tag;
    QTest::newRow("doctype") << H << QStringList{u"<!DOCTYPE html>"_s} << 0 << u"DOCTYPE"_s << 0 << C::Tag;

    const QStringList script{
        u"<script type=\"text/javascript\">"_s,
        u"var s = \"<b>bold</b>\"; // a <i> comment"_s,
        u"if (a < b && c > d) { x = 12; } /* <p>"_s,
        u"still comment */ document.write('</scripts>');"_s,
        u"</SCRIPT><b>after</b>"_s};
    QTest::newRow("script tag name") << H << script << 0 << u"script"_s << 0 << C::Tag;
    QTest::newRow("js keyword") << H << script << 1 << u"var"_s << 0 << C::Keyword;
    QTest::newRow("js identifier") << H << script << 1 << u"s ="_s << 0 << C::Plain;
    QTest::newRow("tag in js string") << H << script << 1 << u"<b>"_s << 0 << C::String;
    QTest::newRow("closing tag in js string") << H << script << 1 << u"</b>"_s << 0 << C::String;
    QTest::newRow("js line comment") << H << script << 1 << u"// a"_s << 0 << C::Comment;
    QTest::newRow("tag in js comment") << H << script << 1 << u"<i>"_s << 0 << C::Comment;
    QTest::newRow("js < is no tag") << H << script << 2 << u"< b"_s << 0 << C::Plain;
    QTest::newRow("js if") << H << script << 2 << u"if"_s << 0 << C::Keyword;
    QTest::newRow("js number") << H << script << 2 << u"12"_s << 0 << C::Number;
    QTest::newRow("js block comment") << H << script << 2 << u"<p>"_s << 0 << C::Comment;
    QTest::newRow("js block comment next line") << H << script << 3 << u"still"_s << 0 << C::Comment;
    QTest::newRow("after js block comment") << H << script << 3 << u"document"_s << 0 << C::Plain;
    // Here `</scripts>` stays a string because its name is longer than `script`. The `endInString`
    // rows below show that an exact `</script>` ends the block even inside a string.
    QTest::newRow("longer name does not end script") << H << script << 3 << u"</scripts>"_s << 0 << C::String;
    QTest::newRow("script end in capitals") << H << script << 4 << u"</SCRIPT>"_s << 0 << C::Tag;
    QTest::newRow("tag after script") << H << script << 4 << u"<b>"_s << 0 << C::Tag;
    QTest::newRow("text after script") << H << script << 4 << u"after"_s << 0 << C::Plain;

    const QStringList endInString{u"<script>var t = \"</script>\";"_s, u"<b>"_s};
    QTest::newRow("script ends even in a string") << H << endInString << 0 << u"</script>"_s << 0 << C::Tag;
    QTest::newRow("html after script ended in string") << H << endInString << 1 << u"<b>"_s << 0 << C::Tag;

    // A `/>`-closed script tag does not switch to script rules, so the `<b>` after it is a tag.
    const QStringList selfClosing{u"<script src=\"a.js\" /><b>x</b>"_s};
    QTest::newRow("self-closed script opens no block") << H << selfClosing << 0 << u"<b>"_s << 0 << C::Tag;

    // A `LANGUAGE="VBScript"` attribute selects different rules: `'` and `REM` start comments that
    // end with the line, and a doubled `""` keeps the string open.
    const QStringList vbs{
        u"<SCRIPT LANGUAGE=\"VBScript\">"_s,
        u"Dim x ' a <b> comment"_s,
        u"x = \"say \"\"<i>\"\" now\" : REM end"_s,
        u"</SCRIPT>"_s};
    QTest::newRow("vbs keyword") << H << vbs << 1 << u"Dim"_s << 0 << C::Keyword;
    QTest::newRow("vbs comment") << H << vbs << 1 << u"' a"_s << 0 << C::Comment;
    QTest::newRow("vbs tag in comment") << H << vbs << 1 << u"<b>"_s << 0 << C::Comment;
    QTest::newRow("vbs doubled quote stays string") << H << vbs << 2 << u"<i>"_s << 0 << C::String;
    // ` now` first occurs right after the doubled quote, so its leading space checks that the
    // string is still open past `""`.
    QTest::newRow("vbs string end") << H << vbs << 2 << u" now"_s << 0 << C::String;
    QTest::newRow("vbs rem") << H << vbs << 2 << u"REM"_s << 0 << C::Comment;
    QTest::newRow("vbs after comment line") << H << vbs << 2 << u"x"_s << 0 << C::Plain;
    QTest::newRow("vbs end tag") << H << vbs << 3 << u"</SCRIPT>"_s << 0 << C::Tag;
    // Without a language attribute the script uses JavaScript rules, where `'` starts a string
    // rather than a comment.
    QTest::newRow("js comment char differs from vbs")
        << H << QStringList{u"<script>x = 'a' // c"_s} << 0 << u"'a'"_s << 0 << C::String;

    // Style block: selectors outside braces, and properties and values inside them, with colours
    // and lengths classed as `Number`.
    const QStringList style{
        u"<style type=\"text/css\">"_s,
        u"body, p.note { color: #FF0000; margin: 0.5em !important }"_s,
        u"/* <b> */ a:hover { font-family: \"Arial\" }"_s,
        u"</style><p>"_s};
    QTest::newRow("css selector") << H << style << 1 << u"body"_s << 0 << C::Selector;
    QTest::newRow("css class selector") << H << style << 1 << u".note"_s << 0 << C::Selector;
    QTest::newRow("css property") << H << style << 1 << u"color"_s << 0 << C::Property;
    QTest::newRow("css colour value") << H << style << 1 << u"#FF0000"_s << 0 << C::Number;
    QTest::newRow("css length") << H << style << 1 << u"0.5em"_s << 0 << C::Number;
    QTest::newRow("css important") << H << style << 1 << u"!important"_s << 0 << C::Keyword;
    QTest::newRow("css comment") << H << style << 2 << u"<b>"_s << 0 << C::Comment;
    // `hover` after a colon in the selector stays `Selector`; inside braces, the colon after
    // `font-family` leads to a value instead.
    QTest::newRow("css pseudo class selector") << H << style << 2 << u"hover"_s << 0 << C::Selector;
    QTest::newRow("css string") << H << style << 2 << u"\"Arial\""_s << 0 << C::String;
    QTest::newRow("style end") << H << style << 3 << u"</style>"_s << 0 << C::Tag;
    QTest::newRow("after style") << H << style << 3 << u"<p>"_s << 0 << C::Tag;

    // PHP blocks sit in an attribute value, in text and in a multi-line string. Inside PHP, a `//`
    // comment ends at `?>`, while a `?>` inside a block comment or a string does not end PHP.
    const QStringList php{
        u"<p class=\"<?php echo $cls; ?>\">"_s,
        u"<? if ($a > 1) { // ?> <b>"_s,
        u"text <?= $x /* ?> */ ?> more"_s,
        u"<?php $s = \"?> still\";"_s,
        u"'multi"_s,
        u"line'; ?><i>"_s};
    QTest::newRow("php in attribute value") << H << php << 0 << u"<?php"_s << 0 << C::Delimiter;
    QTest::newRow("php keyword") << H << php << 0 << u"echo"_s << 0 << C::Keyword;
    QTest::newRow("php variable") << H << php << 0 << u"$cls"_s << 0 << C::Variable;
    QTest::newRow("php end") << H << php << 0 << u"?>"_s << 0 << C::Delimiter;
    QTest::newRow("value resumes after php") << H << php << 0 << u"\">"_s << 0 << C::AttributeValue;
    QTest::newRow("tag resumes after php") << H << php << 0 << u">"_s << 1 << C::Tag;
    QTest::newRow("short open tag") << H << php << 1 << u"<?"_s << 0 << C::Delimiter;
    QTest::newRow("php > is no tag end") << H << php << 1 << u"> 1"_s << 0 << C::Plain;
    QTest::newRow("php line comment ends at ?>") << H << php << 1 << u"?>"_s << 0 << C::Delimiter;
    QTest::newRow("html after php comment") << H << php << 1 << u"<b>"_s << 0 << C::Tag;
    QTest::newRow("echo tag") << H << php << 2 << u"<?="_s << 0 << C::Delimiter;
    QTest::newRow("?> in php block comment") << H << php << 2 << u"?>"_s << 0 << C::Comment;
    QTest::newRow("php end after comment") << H << php << 2 << u"?>"_s << 1 << C::Delimiter;
    QTest::newRow("text after php") << H << php << 2 << u"more"_s << 0 << C::Plain;
    QTest::newRow("?> in php string") << H << php << 3 << u"?>"_s << 0 << C::String;
    QTest::newRow("php string over lines") << H << php << 4 << u"multi"_s << 0 << C::String;
    QTest::newRow("php string end on later line") << H << php << 5 << u"line'"_s << 0 << C::String;
    QTest::newRow("tag after php string") << H << php << 5 << u"<i>"_s << 0 << C::Tag;

    // PHP nested inside a script block: after `?>` the state returns to script, not to HTML.
    const QStringList phpInScript{u"<script>var n = <?php echo $n; ?>;</script>"_s};
    QTest::newRow("php inside script") << H << phpInScript << 0 << u"$n"_s << 0 << C::Variable;
    QTest::newRow("script resumes after php") << H << phpInScript << 0 << u"</script>"_s << 0 << C::Tag;

    // A `.js` document has no surrounding HTML, so `</script>` neither ends a block nor forms a
    // tag.
    const auto J = TSyntaxKind::JavaScript;
    const QStringList js{u"function f() { return \"</script><b>\"; }"_s, u"</script> x"_s};
    QTest::newRow(".js keyword") << J << js << 0 << u"function"_s << 0 << C::Keyword;
    QTest::newRow(".js string keeps tags") << J << js << 0 << u"</script>"_s << 0 << C::String;
    QTest::newRow(".js has no script end") << J << js << 1 << u"x"_s << 0 << C::Plain;
    QTest::newRow(".js </script is no tag") << J << js << 1 << u"<"_s << 0 << C::Plain;
    // A backtick template literal stays open across the line break, whereas the quoted string in
    // the next row closes at its line end.
    QTest::newRow(".js template over lines")
        << J << QStringList{u"s = `a"_s, u"<b>` + 1"_s} << 1 << u"<b>"_s << 0 << C::String;
    QTest::newRow(".js string ends at line end")
        << J << QStringList{u"s = 'a"_s, u"var"_s} << 1 << u"var"_s << 0 << C::Keyword;

    const auto S = TSyntaxKind::Css;
    const QStringList css{u"h1 { color: red }"_s, u"</style> p { margin: 0 }"_s};
    QTest::newRow(".css selector") << S << css << 0 << u"h1"_s << 0 << C::Selector;
    QTest::newRow(".css property") << S << css << 0 << u"color"_s << 0 << C::Property;
    QTest::newRow(".css word value") << S << css << 0 << u"red"_s << 0 << C::Plain;
    QTest::newRow(".css has no style end") << S << css << 1 << u"margin"_s << 0 << C::Property;
    QTest::newRow(".css at-rule") << S << QStringList{u"@media print {"_s} << 0 << u"@media"_s << 0 << C::Keyword;

    const auto P = TSyntaxKind::Php;
    const QStringList phpDoc{u"<?php"_s, u"function f($a) { return \"<b>\"; } # <i>"_s, u"?>"_s, u"<html>"_s};
    QTest::newRow(".php keyword") << P << phpDoc << 1 << u"function"_s << 0 << C::Keyword;
    QTest::newRow(".php string") << P << phpDoc << 1 << u"<b>"_s << 0 << C::String;
    QTest::newRow(".php hash comment") << P << phpDoc << 1 << u"<i>"_s << 0 << C::Comment;
    QTest::newRow(".php end") << P << phpDoc << 2 << u"?>"_s << 0 << C::Delimiter;
    QTest::newRow(".php html after") << P << phpDoc << 3 << u"<html>"_s << 0 << C::Tag;
}

void TestSyntaxRules::classify()
{
    QFETCH(TSyntaxKind, kind);
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, at);
    QFETCH(int, occurrence);
    QFETCH(TSyntaxClass, expected);

    qsizetype pos = -1;
    for (int k = 0; k <= occurrence; ++k) {
        pos = lines[line].indexOf(at, pos + 1);
        QVERIFY2(pos >= 0, "the looked-at text is not on the line");
    }
    const std::vector<TSyntaxClass> classes = ClassesOf(lines, line, kind);
    // Compared as `int` so a mismatch prints plain numbers.
    QCOMPARE(int(classes[size_t(pos)]), int(expected));
}

// No character is left unclassified, whatever the starting state.
void TestSyntaxRules::everyCharacterClassified()
{
    // One line mixing every construct, so that each kind meets each rule and each state a round
    // can leave open.
    const QString line = u"<a x='1'>&lt;<?php $a // ?> <!-- x --> <script>\"s\" /* c */ </script><style>a{b:1}</style>"_s;
    for (TSyntaxKind kind : {TSyntaxKind::Html, TSyntaxKind::JavaScript, TSyntaxKind::Css, TSyntaxKind::Php}) {
        int state = InitialSyntaxState(kind);
        // Each round starts from the state the previous round ended in, so the same text is also
        // classified from whatever state the line leaves open.
        for (int round = 0; round < 3; ++round) {
            // A fresh buffer filled with `Count` each round; any entry still `Count` afterwards
            // means a character was skipped.
            std::vector<TSyntaxClass> out(size_t(line.size()), TSyntaxClass::Count);
            state = ClassifyLine(line, state, kind, out.data());
            for (TSyntaxClass c : out)
                QVERIFY(c != TSyntaxClass::Count);
        }
        // An empty line keeps what spans lines.
        QCOMPARE(ClassifyLine(QStringView(), state, kind, nullptr), state);
    }
}

// A line cut into pieces anywhere, once or twice, ends in the state the
// whole line ends in: each token a cut falls in is read across it.
void TestSyntaxRules::piecesEndAsTheWholeLine_data()
{
    // `before` is classified only to obtain the state the tested line starts in.
    QTest::addColumn<TSyntaxKind>("kind");
    QTest::addColumn<QString>("before"); // the line before, for the state the line starts in
    QTest::addColumn<QString>("line");
    const auto H = TSyntaxKind::Html;
    QTest::newRow("script, strings and comments")
        << H << u"<script>"_s << u"var s = \"a/*\\\"b\"; // x \" y /* z"_s;
    QTest::newRow("script ends in a string") << H << QString() << u"<script>a = '/*'; b = \"</script><!-- c -->d"_s;
    QTest::newRow("comment and tag") << H << QString() << u"<!-- a -- b --> <a href='x' t=y>z</a><!-- open"_s;
    QTest::newRow("style") << H << u"<style>"_s << u"p { c: \"/*\"; } /* d */ q { e: f"_s;
    QTest::newRow("vbscript") << H << u"<script language=\"vbscript\">"_s << u"x = \"a'\" ' c \" </script><b>"_s;
    QTest::newRow("php") << TSyntaxKind::Php << u"<?php"_s
                         << u"$a = \"b\\\"c\"; // x ?> <b>t</b> <?php /* y */ echo 'z'; # w /*"_s;
    QTest::newRow("javascript document") << TSyntaxKind::JavaScript << QString()
                                         << u"var r = 'a\\'b' /* c */ + \"d\" / 2 // e /*"_s;
    QTest::newRow("css document") << TSyntaxKind::Css << QString() << u"a { color: red; /* x */ b: \"y;}\" } /"_s;
}

void TestSyntaxRules::piecesEndAsTheWholeLine()
{
    QFETCH(TSyntaxKind, kind);
    QFETCH(QString, before);
    QFETCH(QString, line);
    // A single buffer large enough for either classification; its contents are never read, only
    // the returned states are compared.
    std::vector<TSyntaxClass> out(size_t(before.size() + line.size()) + 1);
    // For example, a `before` of `<script>` makes `line` start inside a script block.
    const int start = ClassifyLine(before, InitialSyntaxState(kind), kind, out.data());
    const int whole = ClassifyLine(line, start, kind, out.data());
    const qsizetype n = line.size();
    // Pieces from cuts (0 < first <= second < n; first == second: one cut).
    for (qsizetype first = 1; first < n; ++first) {
        for (qsizetype second = first; second < n; ++second) {
            // For example, `first` = 3, `second` = 7 and n = 10 give cuts {0,3,7,10}, which make
            // the pieces [0,3), [3,7) and [7,10).
            std::vector<qsizetype> cuts{0, first};
            if (second > first)
                cuts.push_back(second);
            cuts.push_back(n);
            int state = start;
            for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                const QStringView piece = QStringView(line).mid(cuts[k], cuts[k + 1] - cuts[k]);
                // Each piece also receives the rest of the line after it, so a token split by a
                // cut can be read ahead. The state is passed from piece to piece and must end
                // equal to `whole`.
                state = ClassifyPiece(piece, QStringView(line).mid(cuts[k + 1]), state, kind, out.data());
            }
            // The failure message names both cut positions and both states, so a failing split can
            // be reproduced by hand.
            if (state != whole)
                QFAIL(qPrintable(u"cut at %1 and %2: state %3, the whole line %4"_s.arg(first).arg(second).arg(state).arg(whole)));
        }
    }
}

// The kind is taken from the last path component's extension, ignoring case (`styl.CSS`); a dot in
// a folder name does not count, and a name without an extension gives `Html`.
void TestSyntaxRules::kindForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TSyntaxKind>("kind");
    QTest::newRow("htm") << u"/w/index.htm"_s << TSyntaxKind::Html;
    QTest::newRow("js") << u"/w/app.js"_s << TSyntaxKind::JavaScript;
    QTest::newRow("css") << u"/w/styl.CSS"_s << TSyntaxKind::Css;
    QTest::newRow("php") << u"/w/a.b/index.php"_s << TSyntaxKind::Php;
    QTest::newRow("no extension") << u"/w/js"_s << TSyntaxKind::Html;
    QTest::newRow("folder with extension") << u"/w/x.js/page.html"_s << TSyntaxKind::Html;
}

void TestSyntaxRules::kindForPath()
{
    QFETCH(QString, path);
    QFETCH(TSyntaxKind, kind);
    // Compared as `int` for the same readable output as in `classify`.
    QCOMPARE(int(SyntaxKindForPath(path)), int(kind));
}

// No application object is created, since only the classifier functions are called.
QTEST_APPLESS_MAIN(TestSyntaxRules)
#include "tst_syntax_rules.moc"
