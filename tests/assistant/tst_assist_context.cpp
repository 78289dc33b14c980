// What the code assistant reads at the caret: the context tests, the
// candidates for a caret in a document, where a chosen word lands, the
// script blocks of a document as it is edited, and the shipped vocabulary.
#include "assistant/assist_context.h"
#include "assistant/code_vocabulary.h"
#include "assistant/script_index.h"
#include "io/codec.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QRandomGenerator>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// A small vocabulary in the order the program saves it.
const QStringList kVocabulary = {
    u"<B></B>;/;htmltag"_s,
    u"<BR>;/;htmltag"_s,
    u"<TABLE;/;htmltag"_s,
    u"<TABLE></TABLE>;/;htmltag"_s,
    u"Dim;/;userdefined"_s,
    u"WRITE2;/;JAVASCRIPT.Document"_s,
    u"alert;/;javascript.window"_s,
    u"bgcolor;/;htmlparam"_s,
    u"body;/;javascript.document"_s,
    u"border;/;htmlparam"_s,
    u"bold;/;htmltag.x"_s,
    u"checked;/;htmlparam"_s,
    u"echo;/;userdefined"_s,
    u"note line without the separator"_s,
    u"src;/;typejavascript.Image"_s,
    u"toUpperCase;/;typejavascript.String"_s,
    u"var;/;tscript"_s,
    u"while;/;tscript"_s,
    u"width;/;htmlparam"_s,
    u"width;/;typejavascript.Image"_s,
    u"json;/;typejavascript.Response"_s,
    u"write;/;javascript.document"_s,
    u"writeln;/;javascript.document"_s,
    u"$_GET;/;php"_s,
    u"strlen;/;php"_s,
    u"strtolower;/;php"_s,
    u"Dim;/;vbscript"_s,
    u"Write;/;vbscript.Response"_s,
    u"color;/;cssproperty"_s,
    u"column-count;/;cssproperty"_s,
    u"red;/;cssvalue.color"_s,
    u"navy;/;cssvalue.color"_s,
    u"right;/;cssvalue.float"_s,
    u"button;/;htmlvalue.role"_s,
    u"id;/;htmlparam"_s,
    u"onclick;/;htmlparam"_s,
    u"data-;/;htmlparam"_s,
};

// The tag words of kVocabulary in their vocabulary order; rows that expect every tag to be offered
// compare against this list.
const QStringList kAllTags = {u"<B></B>"_s, u"<BR>"_s, u"<TABLE"_s, u"<TABLE></TABLE>"_s};
// The userdefined words of kVocabulary in vocabulary order, which rows expect after the tag words
// when nothing has been typed.
const QStringList kUserWords = {u"Dim"_s, u"echo"_s};

// A document written with "|" at the caret.
struct TCaretDoc {
    QString text;     // CR LF lines, without the "|"
    // Zero-based number of the caret's line, counted as the CR LF pairs before the "|".
    int line = 0;
    // Characters from the start of the caret's line to the caret, so 0 means the caret is at the
    // line start.
    int column = 0;
    int position = 0; // in the document model, a line break counting one
};

TCaretDoc WithCaret(const QString &marked)
{
    TCaretDoc d;
    const qsizetype at = marked.indexOf(u'|');
    d.text = QString(marked).remove(at, 1);
    const QString before = marked.left(at);
    // Only CR LF pairs are counted. Every marked text in this file uses CR LF line breaks.
    d.line = int(before.count(u"\r\n"_s));
    // On the first line lastIndexOf returns -1, so the column equals at.
    d.column = int(at - (before.lastIndexOf(u'\n') + 1));
    // MakeDocument turns each CR LF into one "\n", so each earlier line break shifts the offset
    // back by one.
    d.position = int(at - d.line); // CR LF counts one
    return d;
}

// The document is given a parent, so it is deleted with that object and the caller does not delete
// it.
QTextDocument *MakeDocument(const QString &crlfText, QObject *parent)
{
    auto *doc = new QTextDocument(parent);
    // Converting the breaks to "\n" makes document offsets agree with TCaretDoc::position.
    doc->setPlainText(QString(crlfText).replace(u"\r\n"_s, u"\n"_s));
    return doc;
}

// Builds the context the assistant reads at the caret from a marked text and a file name, then
// returns FillCandidates for the word TypedWord finds there. The inspected list stands for the
// attribute rows offered inside a tag.
QStringList Candidates(const TCodeVocabulary &vocabulary, const QString &marked, const QString &fileName,
                       const QStringList &inspected)
{
    const TCaretDoc d = WithCaret(marked);
    // The document lives only for this call. owner is declared before index, so index is destroyed
    // first and never outlives the document it reads.
    QObject owner;
    QTextDocument *doc = MakeDocument(d.text, &owner);
    TScriptIndex index(doc);
    Assist::TContext c;
    // The line text comes from the document block, so it carries no line break.
    c.line = doc->findBlockByNumber(d.line).text();
    c.column = d.column;
    // The index is asked by document offset, not by line and column.
    c.inScriptBlock = index.InScriptBlock(d.position);
    // The kind of block at the caret, such as Style, Php, Asp or VbScript, which decides the
    // vocabulary kinds that apply.
    c.block = index.BlockAt(d.position);
    // The file name flags let a .js or .css document count as script or style throughout, even
    // without any block.
    c.scriptFile = Assist::IsScriptFileName(fileName);
    c.styleFile = Assist::IsStyleFileName(fileName);
    c.inspectedAttributes = inspected;
    // The lambda holds the index by reference, so it is valid only while FillCandidates runs
    // inside this function.
    c.createdWithNew = [&index](const QString &n, const QString &t) { return index.CreatedWithNew(n, t); };
    return Assist::FillCandidates(vocabulary, c, Assist::TypedWord(c.line, c.column));
}

// The script-block rule read straight off the whole text (in any letter case).
bool InScriptBlockByText(const QString &mixedCase, int position)
{
    // Upper-casing lets one search cover every letter case. The texts passed in here are ASCII,
    // where upper-casing keeps every position in place.
    const QString text = mixedCase.toUpper();
    // Each "<SCRIPT" occurrence is tried in turn, restarting one past the last one found. Note
    // that "<SCRIPTS" would match as well.
    for (qsizetype open = text.indexOf(u"<SCRIPT"_s); open >= 0; open = text.indexOf(u"<SCRIPT"_s, open + 1)) {
        // The first end tag at or after this start tag closes it. If there is none, the block runs
        // to the end of the text.
        const qsizetype close = text.indexOf(u"</SCRIPT>"_s, open);
        // A position lies inside when it is past the "<" of the start tag and no further than the
        // "<" of the end tag. For "<SCRIPT>x</SCRIPT>", open is 0 and close is 9, so positions 1
        // to 9 are inside and positions 0 and 10 are not. The type and language attributes are
        // ignored.
        if (position > open && (close < 0 || position <= close))
            return true;
    }
    // No start tag reaches the position, including when the text has no "<SCRIPT" at all.
    return false;
}

} // namespace

// The shared vocabulary field holds kVocabulary for every test function except insertion and
// shippedVocabulary, which build their own TCodeVocabulary.
class TestAssistContext : public QObject
{
    Q_OBJECT

    TCodeVocabulary vocabulary;

private slots:
    // QTest runs this once before the first test function, so every data row sees the same loaded
    // vocabulary.
    void initTestCase() { vocabulary.SetLines(kVocabulary); }

    // Each row is one line holding a caret. The expected columns are the word TypedWord returns,
    // the text PrefixText returns, and whether the caret counts as inside a tag and inside quotes.
    void lineTests_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("inTag");
        QTest::addColumn<bool>("inQuotes");
        // The "<" itself belongs to the typed word. This is how a tag name is started.
        QTest::newRow("after <") << u"<P>text <|"_s << u"<"_s << u"<"_s << false << false;
        QTest::newRow("tag name inside a tag") << u"<TA|BLE>"_s << u"<TA"_s << u"<TA"_s << true << false;
        QTest::newRow("after a space in a tag") << u"<TABLE |border=1>"_s << QString() << QString() << true
                                                 << false;
        QTest::newRow("attribute") << u"<TABLE bo|rder=1>"_s << u"bo"_s << u"bo"_s << true << false;
        // Without a ">" after the caret on the line, the caret does not count as inside a tag;
        // compare this with the closed "<TABLE bo|rder=1>" row above.
        QTest::newRow("in an unclosed tag") << u"<TABLE bo|"_s << u"bo"_s << u"bo"_s << false << false;
        // The typed word stops at the dot, while the prefix reaches back over the object name and
        // stops at the leading spaces.
        QTest::newRow("member") << u"  document.wr|"_s << u"wr"_s << u"document.wr"_s << false << false;
        // After a dot the typed word is empty, but the prefix still includes "x=" and the object
        // name.
        QTest::newRow("after the dot") << u"x=document.|"_s << QString() << u"x=document."_s << false << false;
        QTest::newRow("after >") << u"<B>te|"_s << u"te"_s << u"te"_s << false << false;
        QTest::newRow("no delimiter") << u"abc|def"_s << u"abc"_s << u"abc"_s << false << false;
        // A tab is not a delimiter here: it stays in both the typed word and the prefix.
        QTest::newRow("after a tab") << u"\tva|"_s << u"\tva"_s << u"\tva"_s << false << false;
        QTest::newRow("line start") << u"|<B>"_s << QString() << QString() << false << false;
        // Right after the opening quote the caret is not yet inside the quotes, and the typed word
        // reaches back to the attribute name.
        QTest::newRow("just after the opening quote") << u"<A title=\"|\">"_s << u"title=\""_s
                                                       << u"title=\""_s << true << false;
        // Once inside the quotes, a space ends the typed word.
        QTest::newRow("inside quotes") << u"<A title=\"a b|\">"_s << u"b"_s << u"b"_s << true << true;
        QTest::newRow("after the closing quote") << u"<A title=\"a\" |>"_s << QString() << QString()
                                                  << true << false;
        QTest::newRow("blank line") << u"   |"_s << QString() << QString() << false << false;
        QTest::newRow("column 0 counts as 1") << u"|<>\"x\""_s << QString() << QString() << false << false;
    }
    // Every row is a single line without a CR LF, so the whole unmarked text is the caret's line.
    void lineTests()
    {
        QFETCH(QString, marked);
        const TCaretDoc d = WithCaret(marked);
        QTEST(Assist::TypedWord(d.text, d.column), "typed");
        QTEST(Assist::PrefixText(d.text, d.column), "prefix");
        QTEST(Assist::InsideTag(d.text, d.column), "inTag");
        QTEST(Assist::InsideQuotes(d.text, d.column), "inQuotes");
    }

    // InScriptContext combines the caret's line with the index answer and the file name. The type
    // or language on the start tag decides whether a block counts, and a .js name makes any
    // position count.
    void scriptContext_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("inScript");
        QTest::newRow("SCRIPT block") << u"<SCRIPT>\r\nx|\r\n</SCRIPT>"_s << u"a.htm"_s << true;
        QTest::newRow("after the block") << u"<SCRIPT>\r\nx\r\n</SCRIPT>\r\nx|"_s << u"a.htm"_s << false;
        // Position 9 is the "<" of the end tag and still counts as inside; one step further does
        // not.
        QTest::newRow("on the < of the end tag") << u"<SCRIPT>x|</SCRIPT>"_s << u"a.htm"_s << true;
        QTest::newRow("past the < of the end tag") << u"<SCRIPT>x<|/SCRIPT>"_s << u"a.htm"_s << false;
        // The caret before the "<" of the start tag lies outside the block.
        QTest::newRow("on the < of the start tag") << u"|<SCRIPT>x</SCRIPT>"_s << u"a.htm"_s << false;
        QTest::newRow("unclosed block") << u"<SCRIPT LANGUAGE=\"JavaScript\">\r\n\r\nx|"_s << u"a.htm"_s
                                        << true;
        QTest::newRow("second block") << u"<SCRIPT></SCRIPT>\r\n<P>\r\n<SCRIPT>\r\n|\r\n</SCRIPT>"_s
                                      << u"a.htm"_s << true;
        QTest::newRow("between blocks") << u"<SCRIPT></SCRIPT>\r\n|\r\n<SCRIPT></SCRIPT>"_s << u"a.htm"_s
                                        << false;
        QTest::newRow("lower-case block") << u"<script>\r\nx|\r\n</script>"_s << u"a.htm"_s << true;
        QTest::newRow("mixed-case block") << u"<Script type=\"text/javascript\">\r\nx|\r\n</sCRIPT>"_s
                                          << u"a.htm"_s << true;
        QTest::newRow("module block") << u"<script type=\"module\">\r\nx|"_s << u"a.htm"_s << true;
        QTest::newRow("JavaScript language") << u"<script language=JavaScript1.2>\r\nx|"_s << u"a.htm"_s
                                             << true;
        // Template, JSON and VBScript blocks are script blocks by tag but do not count as script
        // context.
        QTest::newRow("template block") << u"<script type=\"text/x-template\">\r\nx|\r\n</script>"_s
                                        << u"a.htm"_s << false;
        QTest::newRow("JSON block") << u"<script type='application/json'>\r\nx|\r\n</script>"_s << u"a.htm"_s
                                    << false;
        QTest::newRow("VBScript block") << u"<SCRIPT LANGUAGE=\"VBScript\">\r\nx|\r\n</SCRIPT>"_s
                                        << u"a.htm"_s << false;
        QTest::newRow("after a lower-case end") << u"<script>x</script>\r\nx|"_s << u"a.htm"_s << false;
        // "<scripts>" is not taken as a script start tag.
        QTest::newRow("no tag named scripts") << u"<scripts>\r\nx|"_s << u"a.htm"_s << false;
        // The file name is matched with its directory part and, as the next row shows, in any
        // letter case.
        QTest::newRow(".js document") << u"x|"_s << u"/w/skript.js"_s << true;
        QTest::newRow(".JS document") << u"x|"_s << u"SKRIPT.JS"_s << true;
        // An event attribute's quoted value counts as script even in plain HTML outside any block.
        QTest::newRow("inside quotes") << u"<A onclick=\"a b|\">"_s << u"a.htm"_s << true;
        QTest::newRow("plain text") << u"<P>x|"_s << u"a.htm"_s << false;
    }
    // Only the line, column, inScriptBlock and scriptFile fields are set; the rest keep their
    // defaults.
    void scriptContext()
    {
        QFETCH(QString, marked);
        QFETCH(QString, fileName);
        const TCaretDoc d = WithCaret(marked);
        QObject owner;
        // As in Candidates, owner is declared first, so the document outlives the index.
        TScriptIndex index(MakeDocument(d.text, &owner));
        Assist::TContext c;
        // value() returns an empty string if the line number were past the last line.
        c.line = d.text.split(u"\r\n"_s).value(d.line);
        c.column = d.column;
        c.inScriptBlock = index.InScriptBlock(d.position);
        c.scriptFile = Assist::IsScriptFileName(fileName);
        QTEST(Assist::InScriptContext(c), "inScript");
    }

    // Expected candidate lists are compared in order. The inspected column stands for the
    // attribute rows available for the tag at the caret.
    void fillCandidates_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("inspected");
        QTest::addColumn<QStringList>("candidates");
        const QString htm = u"a.htm"_s;
        const QStringList tableRows = {u"border"_s, u"width"_s, u"checked"_s};
        QTest::newRow("after <: every tag word") << u"<P>text <|"_s << htm << QStringList() << kAllTags;
        QTest::newRow("tag name filtered") << u"<t|"_s << htm << QStringList()
                                           << QStringList{u"<TABLE"_s, u"<TABLE></TABLE>"_s};
        // The attributes come first, the user's words after them.
        QTest::newRow("after a space in a known tag")
            << u"<TABLE |border=1>"_s << htm << tableRows
            << QStringList{u"border"_s, u"checked"_s, u"width"_s, u"data-"_s, u"Dim"_s, u"echo"_s};
        // The inspected order onclick, id, width comes out as width, id, data-, onclick.
        QTest::newRow("own attributes, then global ones, then events")
            << u"<TABLE |>"_s << htm << QStringList{u"onclick"_s, u"id"_s, u"width"_s}
            << QStringList{u"width"_s, u"id"_s, u"data-"_s, u"onclick"_s, u"Dim"_s, u"echo"_s};
        // data- is offered even though it is not among the inspected rows.
        QTest::newRow("data- in any tag the inspector shows") << u"<TABLE da|>"_s << htm << tableRows
                                                              << QStringList{u"data-"_s};
        QTest::newRow("letter in a known tag: the inspector's rows only")
            << u"<TABLE b|order=1>"_s << htm << tableRows << QStringList{u"border"_s};
        // With no inspected rows, a letter typed inside a tag offers nothing.
        QTest::newRow("letter in a tag the inspector does not show")
            << u"<TABLE b|order=1>"_s << htm << QStringList() << QStringList();
        // Inspected rows are matched ignoring case and are not merged, so width and WIDTH give two
        // entries.
        QTest::newRow("a row twice is offered twice")
            << u"<TABLE w|>"_s << htm << QStringList{u"width"_s, u"WIDTH"_s}
            << QStringList{u"width"_s, u"width"_s};
        // An unclosed tag does not count as a tag, so no attributes are offered.
        QTest::newRow("attribute not in an unclosed tag")
            << u"<TABLE b|"_s << htm << tableRows << QStringList();
        // After a closed tag, "<b" filters tag words ignoring case.
        QTest::newRow("< outside a tag") << u"<TABLE border=1><b|"_s << htm << tableRows
                                         << QStringList{u"<B></B>"_s, u"<BR>"_s};
        QTest::newRow("inside quotes no attribute") << u"<TABLE title=\"a b|\">"_s << htm << tableRows
                                                    << QStringList();
        // Object names match in any case: the kind JAVASCRIPT.Document supplies WRITE2. body is
        // dropped because it does not begin with "w".
        QTest::newRow("inside quotes members") << u"<A onclick=\"x=1; document.w|\">"_s << htm
                                               << QStringList()
                                               << QStringList{u"WRITE2"_s, u"write"_s, u"writeln"_s};
        QTest::newRow("after document. in a SCRIPT block")
            << u"<SCRIPT>\r\ndocument.|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList{u"WRITE2"_s, u"body"_s, u"write"_s, u"writeln"_s};
        // Capitalized "Document" still selects the document members.
        QTest::newRow("members filtered by further letters")
            << u"<SCRIPT>\r\n  Document.writ|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList{u"WRITE2"_s, u"write"_s, u"writeln"_s};
        QTest::newRow("one member left") << u"<SCRIPT>\r\n  document.writel|\r\n</SCRIPT>"_s << htm
                                         << QStringList() << QStringList{u"writeln"_s};
        QTest::newRow("after document. in a lower-case script block")
            << u"<script type=\"text/javascript\">\r\ndocument.|\r\n</script>"_s << htm << QStringList()
            << QStringList{u"WRITE2"_s, u"body"_s, u"write"_s, u"writeln"_s};
        QTest::newRow("no members in a template block")
            << u"<script type=\"text/x-template\">\r\ndocument.|\r\n</script>"_s << htm << QStringList()
            << QStringList();
        // A bracket before the object name does not hide the member context.
        QTest::newRow("member after a bracket") << u"<SCRIPT>\r\nalert(document.wri|"_s << htm
                                                << QStringList()
                                                << QStringList{u"WRITE2"_s, u"write"_s, u"writeln"_s};
        // In a chain, the last object before the dot decides which members are offered.
        QTest::newRow("member of a chain") << u"<SCRIPT>\r\nx=window.document.b|"_s << htm << QStringList()
                                           << QStringList{u"body"_s};
        QTest::newRow("PHP function in <?php") << u"<?php\r\n  $n = strt|"_s << htm << QStringList()
                                               << QStringList{u"strtolower"_s};
        QTest::newRow("PHP superglobal in <?") << u"<? echo $_G| ?>"_s << htm << QStringList()
                                               << QStringList{u"$_GET"_s};
        QTest::newRow("PHP in <?=") << u"<p><?= str|"_s << htm << QStringList()
                                    << QStringList{u"strlen"_s, u"strtolower"_s};
        QTest::newRow("no PHP after ?>") << u"<?php x(); ?> str|"_s << htm << QStringList() << QStringList();
        QTest::newRow("no PHP in <?xml") << u"<?xml version=\"1.0\"?>\r\nstr|"_s << htm << QStringList()
                                         << QStringList();
        // A PHP opening inside a script block switches off script words.
        QTest::newRow("no script words in PHP") << u"<SCRIPT>\r\n<?php va|"_s << htm << QStringList()
                                                << QStringList();
        QTest::newRow("no tags in PHP") << u"<?php\r\nif ($a <b|"_s << htm << QStringList() << QStringList();
        // Dim appears twice because both the userdefined and the vbscript entries match inside
        // ASP.
        QTest::newRow("VBScript in <%") << u"<% Di|"_s << htm << QStringList() << QStringList{u"Dim"_s, u"Dim"_s};
        QTest::newRow("ASP object member") << u"<%\r\nResponse.W|\r\n%>"_s << htm << QStringList()
                                           << QStringList{u"Write"_s};
        QTest::newRow("VBScript block") << u"<SCRIPT LANGUAGE=\"VBScript\">\r\nDi|"_s << htm << QStringList()
                                        << QStringList{u"Dim"_s, u"Dim"_s};
        // Inside a JavaScript block only the userdefined Dim is offered.
        QTest::newRow("no VBScript in JavaScript") << u"<script>\r\nDi|"_s << htm << QStringList()
                                                   << QStringList{u"Dim"_s};
        QTest::newRow("no PHP in text") << u"<P>str|"_s << htm << QStringList() << QStringList();
        QTest::newRow("CSS property in a style block") << u"<style>\r\np { co|"_s << htm << QStringList()
                                                       << QStringList{u"color"_s, u"column-count"_s};
        QTest::newRow("CSS value after the property") << u"<STYLE>\r\np { color: n|"_s << htm << QStringList()
                                                      << QStringList{u"navy"_s};
        // Right after the colon, with nothing typed, the property's values are offered: float
        // gives right.
        QTest::newRow("CSS values right after the colon") << u"<style>\r\nh1 { float:|"_s << htm
                                                          << QStringList() << QStringList{u"right"_s};
        QTest::newRow("CSS property in style=\"") << u"<P style=\"co|\">"_s << htm << QStringList()
                                                 << QStringList{u"color"_s, u"column-count"_s};
        QTest::newRow("CSS value in style=\"") << u"<P style=\"float: left; color:r|\">"_s << htm
                                              << QStringList() << QStringList{u"red"_s};
        // A .css file name makes the whole document style context without any style block.
        QTest::newRow("CSS in a .css document") << u"body {\r\n  color: r|"_s << u"web.css"_s << QStringList()
                                                << QStringList{u"red"_s};
        QTest::newRow("no CSS after the style block") << u"<style>p{}</style>\r\nco|"_s << htm
                                                      << QStringList() << QStringList();
        QTest::newRow("role value") << u"<DIV role=\"bu|\">"_s << htm << QStringList()
                                    << QStringList{u"button"_s};
        // htmlvalue.role words are offered only inside the role attribute.
        QTest::newRow("no role value elsewhere") << u"<DIV title=\"bu|\">"_s << htm << QStringList()
                                                 << QStringList();
        QTest::newRow("after document. in a .js document") << u"x=1;\r\n document.|"_s << u"lib.js"_s
                                                           << QStringList()
                                                           << QStringList{u"WRITE2"_s, u"body"_s, u"write"_s,
                                                                          u"writeln"_s};
        QTest::newRow("other object") << u"<SCRIPT>\r\nwindow.|"_s << htm << QStringList()
                                      << QStringList{u"alert"_s};
        // In script, a "<" after other code on the line is a comparison, so no tags are offered.
        QTest::newRow("no tag after a comparison in script") << u"<SCRIPT>\r\nif (a <b|"_s << htm << QStringList()
                                                             << QStringList();
        // A "<" that begins the line after spaces is read as a tag even inside a script block.
        QTest::newRow("end tag first on a script line") << u"<SCRIPT>\r\nx=1;\r\n  <b|"_s << htm
                                                        << QStringList() << QStringList{u"<B></B>"_s, u"<BR>"_s};
        QTest::newRow("script word") << u"<SCRIPT>\r\n va|"_s << htm << QStringList() << QStringList{u"var"_s};
        QTest::newRow("script word not outside scripts") << u"<P> va|"_s << htm << QStringList()
                                                         << QStringList();
        QTest::newRow("script word not in a tag") << u"<SCRIPT>\r\n<A va|>"_s << htm << QStringList()
                                                  << QStringList();
        QTest::newRow("a word typed after a tab matches") << u"<SCRIPT>\r\n\tva|"_s << htm << QStringList()
                                                          << QStringList{u"var"_s};
        QTest::newRow("user word anywhere") << u"<P>ec|"_s << htm << QStringList() << QStringList{u"echo"_s};
        // User words are never offered after a dot.
        QTest::newRow("user word not after a dot") << u"<P>x.ec|"_s << htm << QStringList() << QStringList();
        // The type name in the kind, String in typejavascript.String, is chosen because the
        // variable was created with new of that type.
        QTest::newRow("type member of a variable made with new")
            << u"<SCRIPT>\r\nvar s=new String(\"a\");\r\ns.to|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList{u"toUpperCase"_s};
        QTest::newRow("type members right after the dot, spaces around =")
            << u"<SCRIPT>\r\nvar img = new Image();\r\nimg.|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList{u"src"_s, u"width"_s};
        // A variable assigned from await fetch gets the typejavascript.Response members.
        QTest::newRow("members of a fetched response")
            << u"<script>\r\nconst r = await fetch(\"a.json\");\r\nr.js|\r\n</script>"_s << htm
            << QStringList() << QStringList{u"json"_s};
        QTest::newRow("no members of another variable")
            << u"<SCRIPT>\r\nvar img=new Image();\r\npic.w|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList();
        // The variable name must match whole: "myimg" does not make "img" an Image.
        QTest::newRow("no members for a longer name")
            << u"<SCRIPT>\r\nmyimg=new Image();\r\nimg.w|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList();
        QTest::newRow("no members of another type")
            << u"<SCRIPT>\r\nvar s=new String();\r\ns.w|\r\n</SCRIPT>"_s << htm << QStringList()
            << QStringList();
        // With nothing typed, the result is every tag and then every user word, in vocabulary
        // order.
        QTest::newRow("nothing typed after > offers tags and user words")
            << u"<P>|"_s << htm << QStringList() << kAllTags + kUserWords;
        QTest::newRow("nothing typed at the top of a script block: script words too")
            << u"<SCRIPT>\r\n|"_s << htm << QStringList()
            << kAllTags + kUserWords + QStringList{u"var"_s, u"while"_s};
    }
    // Each row is run through Candidates with the shared vocabulary loaded in initTestCase.
    void fillCandidates()
    {
        QFETCH(QString, marked);
        QFETCH(QString, fileName);
        QFETCH(QStringList, inspected);
        QTEST(Candidates(vocabulary, marked, fileName, inspected), "candidates");
    }

    // upper and separator are the two insertion options, letter case and adding ="", and isCheck
    // marks a bare attribute. The result column shows the line after the insertion, with "|" where
    // the caret lands.
    void insertion_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("entryLine");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("isCheck");
        QTest::addColumn<QString>("result");
        QTest::newRow("pair tag, caret between") << u"<P><b|"_s << u"<B></B>;/;htmltag"_s << true << true
                                                 << false << u"<P><B>|</B>"_s;
        QTest::newRow("pair tag in lower case") << u"<t|"_s << u"<TABLE></TABLE>;/;htmltag"_s << false
                                                << true << false << u"<table>|</table>"_s;
        QTest::newRow("single tag") << u"x <b|"_s << u"<BR>;/;htmltag"_s << true << true << false
                                    << u"x <BR>|"_s;
        // The replacement covers the rest of the word after the caret, so "xyz" goes but the space
        // stays.
        QTest::newRow("middle of a word to its end") << u"<ta|xyz more"_s << u"<TABLE;/;htmltag"_s << true
                                                     << true << false << u"<TABLE| more"_s;
        // The ">" already on the line is taken into the replacement, so it does not appear twice.
        QTest::newRow("tag word takes the >") << u"<ta|b>x"_s << u"<TABLE></TABLE>;/;htmltag"_s << true
                                              << true << false << u"<TABLE>|</TABLE>x"_s;
        QTest::newRow("word ends before <") << u"<ta|b<P>"_s << u"<TABLE;/;htmltag"_s << true << true
                                            << false << u"<TABLE|<P>"_s;
        QTest::newRow("attribute with =\"\"") << u"<TABLE b|>"_s << u"border;/;htmlparam"_s << true << true
                                              << false << u"<TABLE BORDER=\"|\">"_s;
        QTest::newRow("attribute lower case") << u"<TABLE b|>"_s << u"border;/;htmlparam"_s << false << true
                                              << false << u"<TABLE border=\"|\">"_s;
        QTest::newRow("attribute without =\"\"") << u"<TABLE b|>"_s << u"border;/;htmlparam"_s << true
                                                 << false << false << u"<TABLE BORDER|>"_s;
        QTest::newRow("data- prefix bare") << u"<DIV da|>"_s << u"data-;/;htmlparam"_s << false << true << false
                                           << u"<DIV data-|>"_s;
        // Only the value name is replaced, up to the ";".
        QTest::newRow("CSS value replaces the name only") << u"<P style=\"color:r|ed;\">"_s
                                                          << u"red;/;cssvalue.color"_s << true << true << false
                                                          << u"<P style=\"color:red|;\">"_s;
        // A script word replacement stops at the dot, so ".title)" is kept.
        QTest::newRow("script word keeps the code around it") << u"alert(docu|ment.title)"_s
                                                              << u"document;/;tscript"_s << true << true << false
                                                              << u"alert(document|.title)"_s;
        // A check attribute gets no =\"\" even when the separator option is on.
        QTest::newRow("check attribute bare") << u"<INPUT c|>"_s << u"checked;/;htmlparam"_s << true << true
                                              << true << u"<INPUT CHECKED|>"_s;
        // The replacement runs through "=" and the old value is left after the new quotes.
        QTest::newRow("rest of the attribute through =") << u"<TABLE wi|dth=5>"_s << u"width;/;htmlparam"_s
                                                         << false << true << false << u"<TABLE width=\"|\"5>"_s;
        // A member keeps its vocabulary case even when the upper option is on.
        QTest::newRow("member keeps its case") << u"  document.wr|"_s << u"writeln;/;javascript.document"_s
                                               << true << true << false << u"  document.writeln|"_s;
        QTest::newRow("user word after spaces") << u"<? ec|ho"_s << u"echo;/;userdefined"_s << true << true
                                                << false << u"<? echo|"_s;
        QTest::newRow("typed after a tab") << u"\tec|"_s << u"echo;/;userdefined"_s << true << true << false
                                           << u"\techo|"_s;
        // With nothing typed, the word is inserted at the caret.
        QTest::newRow("nothing typed") << u"<TABLE |>"_s << u"width;/;htmlparam"_s << true << true << false
                                       << u"<TABLE WIDTH=\"|\">"_s;
    }
    // The plan replaces length characters from start with text and leaves the caret caretBack
    // characters before the end of that text. For "<P><b|" with "<B></B>", start is 3, length 2
    // and caretBack 4, so the caret goes to 3 + 7 - 4 = 6, between "<B>" and "</B>".
    void insertion()
    {
        QFETCH(QString, marked);
        QFETCH(QString, entryLine);
        QFETCH(bool, upper);
        QFETCH(bool, separator);
        QFETCH(bool, isCheck);
        QFETCH(QString, result);
        TCodeVocabulary v;
        // The vocabulary holds only the row's entry, so Entries().first() is that entry.
        v.SetLines({entryLine});
        const TCaretDoc d = WithCaret(marked);
        const Assist::TInsertion plan = Assist::PlanInsertion(d.text, d.column, v.Entries().first(),
                                                              {upper, separator}, isCheck);
        QString line = d.text;
        line.replace(plan.start, plan.length, plan.text);
        line.insert(plan.start + plan.text.size() - plan.caretBack, u'|');
        QCOMPARE(line, result);
    }

    // The index must agree with the text after every kind of edit.
    void scriptIndexFollowsEdits()
    {
        // After each edit, agree checks every position from 0 to the text length. It returns the
        // first step and position where the index and InScriptBlockByText differ, or an empty
        // string, so a failed QCOMPARE shows where they part.
        QTextDocument doc;
        // Blocks 0 to 4 are "<P>", "<SCRIPT>", "x=1;", "</SCRIPT>" and "<P>".
        doc.setPlainText(u"<P>\n<SCRIPT>\nx=1;\n</SCRIPT>\n<P>"_s);
        TScriptIndex index(&doc);
        const auto agree = [&](const char *step) {
            const QString text = doc.toPlainText();
            for (int p = 0; p <= text.size(); ++p) {
                if (index.InScriptBlock(p) != InScriptBlockByText(text, p))
                    return QString::fromLatin1(step) + u" at "_s + QString::number(p);
            }
            return QString();
        };
        QCOMPARE(agree("load"), QString());
        QTextCursor c(&doc);
        // A start tag without an end is put before the last "<P>", so the new block must run to
        // the end of the text.
        c.setPosition(doc.findBlockByNumber(4).position());
        c.insertText(u"<SCRIPT>\nvar a;\n"_s);
        QCOMPARE(agree("new block without end"), QString());
        // The cursor stays after the inserted text, so the end tag lands just before "<P>" on that
        // line.
        c.insertText(u"</SCRIPT>"_s);
        QCOMPARE(agree("end typed"), QString());
        // The selection covers the "SC" of "</SCRIPT>" in block 3. Removing it leaves the first
        // block open until the end tag typed later.
        c.setPosition(doc.findBlockByNumber(3).position() + 2);
        c.setPosition(doc.findBlockByNumber(3).position() + 4, QTextCursor::KeepAnchor);
        c.removeSelectedText(); // "</SCRIPT>" broken into "</RIPT>"
        QCOMPARE(agree("end broken"), QString());
        // The cursor is left where the removal took place, so "SC" goes back into the same spot.
        c.insertText(u"SC"_s);
        QCOMPARE(agree("end mended"), QString());
        c.setPosition(0);
        // Everything from the start through the "x" of block 2 is replaced, which joins three
        // lines and leaves no first start tag.
        c.setPosition(doc.findBlockByNumber(2).position() + 1, QTextCursor::KeepAnchor);
        c.insertText(u"<SCR"_s); // lines joined, the first start tag broken
        QCOMPARE(agree("lines joined"), QString());
        // The index must also agree after undo puts the text back.
        doc.undo();
        QCOMPARE(agree("undo"), QString());
        // Replacing the whole text keeps the index attached to the same document.
        doc.setPlainText(u"<SCRIPT>\n"_s);
        QCOMPARE(agree("replaced"), QString());
        doc.setPlainText(u"<p>\n<script>\nx=1;\n</script>\n"_s);
        QCOMPARE(agree("lower case"), QString());
        // The attribute is inserted before the ">" of "<script>". agree cannot check this case,
        // because InScriptBlockByText ignores the type, so the block kind is checked directly
        // instead.
        c = QTextCursor(doc.findBlockByNumber(1));
        c.movePosition(QTextCursor::EndOfBlock);
        c.movePosition(QTextCursor::PreviousCharacter);
        c.insertText(u" type=\"text/x-template\""_s);
        QVERIFY(!index.InScriptBlock(doc.findBlockByNumber(2).position()));
        QCOMPARE(index.BlockAt(doc.findBlockByNumber(2).position()), TScriptIndex::TBlock::OtherScript);
        doc.undo();
        QCOMPARE(agree("type taken back"), QString());
        // An empty document must give no script position.
        doc.clear();
        QCOMPARE(agree("cleared"), QString());

        c = QTextCursor(&doc);
        // The type is asked for in lower case ("date") while the text says "Date".
        c.insertText(u"var d=new Date();"_s);
        QVERIFY(index.CreatedWithNew(u"d"_s, u"date"_s));
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 5);
        // Replacing the first five characters renames the variable, so d is forgotten and e is now
        // a Date.
        c.insertText(u"var e"_s);
        QVERIFY(!index.CreatedWithNew(u"d"_s, u"date"_s));
        QVERIFY(index.CreatedWithNew(u"e"_s, u"date"_s));
    }

    // Edits here and there, far apart and back again, with marks of every
    // kind on the page: the index kept change by change answers as one
    // built afresh from the text, at every position.
    void scriptIndexAgreesWithAFreshOneAfterRandomEdits()
    {
        // VELLOMY_SEED, when set, repeats a run. A value that is not a number reads as 0.
        const quint32 seed = qEnvironmentVariableIsSet("VELLOMY_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("VELLOMY_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("seed %u (VELLOMY_SEED repeats it)", seed);
        QRandomGenerator random(seed);
        const QStringList pieces = {u"<script>"_s, u"</script>"_s, u"<SCRIPT type=\"text/vbscript\">"_s,
                                    u"<style>"_s, u"</style>"_s, u"<?php "_s, u" ?>"_s, u"<% "_s, u" %>"_s,
                                    u"x=new Image("_s, u"a = new Date("_s, u"\n"_s, u"text "_s, u"<p>"_s};
        // The starting text is 60 random pieces, so blocks of every kind, unclosed ones and "new"
        // assignments are mixed.
        QString start;
        for (int i = 0; i < 60; ++i)
            start += pieces.at(random.bounded(int(pieces.size())));
        QTextDocument doc;
        doc.setPlainText(start);
        TScriptIndex index(&doc);
        QTextCursor c(&doc);
        for (int step = 0; step < 150; ++step) {
            // characterCount includes the final paragraph separator, so one less is the text
            // length.
            const int length = doc.characterCount() - 1;
            // bounded(length + 1) gives 0 to length, so the end of the text can also be chosen.
            const int at = random.bounded(length + 1);
            c.setPosition(at);
            // Kind 0 inserts at the position, kind 1 removes a selection and kind 2 replaces one.
            const int kind = random.bounded(3);
            // At the end of the text there is nothing to select, so kind 1 then removes nothing.
            if (kind > 0 && at < length) // removes, or replaces, a few characters
                c.setPosition(std::min(length, at + 1 + random.bounded(12)), QTextCursor::KeepAnchor);
            if (kind != 1)
                c.insertText(pieces.at(random.bounded(int(pieces.size()))));
            else
                c.removeSelectedText();
            // On steps 9, 19 and so on, undo runs, so changes coming from undo are tested too.
            if (step % 10 == 9)
                doc.undo();
            // The fresh index is built from the current text and serves as the reference.
            TScriptIndex fresh(&doc);
            const int size = doc.characterCount();
            // Positions run one past characterCount, so queries beyond the text are compared too.
            for (int p = 0; p <= size; ++p) {
                if (index.BlockAt(p) != fresh.BlockAt(p) || index.InScriptBlock(p) != fresh.InScriptBlock(p))
                    QFAIL(qPrintable(u"step %1, position %2 of \"%3\""_s.arg(step).arg(p).arg(doc.toPlainText())));
            }
            // Both variable names used in the pieces are checked against both types.
            for (const QString &name : {u"x"_s, u"a"_s}) {
                for (const QString &type : {u"image"_s, u"date"_s})
                    QCOMPARE(index.CreatedWithNew(name, type), fresh.CreatedWithNew(name, type));
            }
        }
    }

    void assignmentForgottenWithItsLine_data()
    {
        // Each row gives the text put before "img=new Image(1);" on the same line.
        QTest::addColumn<QString>("before");
        QTest::newRow("plain line") << u"var "_s;
        // Each "İ" lower-cases to two units; the mark must still lie on its line.
        QTest::newRow("dotted capital I before it") << QString(40, QChar(0x130)) + u" "_s;
        // Upper-case letters before the assignment.
        QTest::newRow("A to Z before it") << u"VAR "_s;
    }
    // Removing the assignment's line must drop the Image variable, and undo must bring it back.
    void assignmentForgottenWithItsLine()
    {
        QFETCH(QString, before);
        QTextDocument doc;
        // Block 1 holds the prefix and the assignment; block 2 is "x=1;".
        doc.setPlainText(u"<SCRIPT>\n"_s + before + u"img=new Image(1);\nx=1;\ny=2;\n</SCRIPT>"_s);
        TScriptIndex index(&doc);
        QVERIFY(index.CreatedWithNew(u"img"_s, u"image"_s));
        QTextCursor c(doc.findBlockByNumber(1));
        // Selecting to the start of the next block takes the whole line with its line break.
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        // Checks that exactly the assignment's line went.
        QCOMPARE(doc.findBlockByNumber(1).text(), u"x=1;"_s);
        QVERIFY(!index.CreatedWithNew(u"img"_s, u"image"_s));
        doc.undo();
        QVERIFY(index.CreatedWithNew(u"img"_s, u"image"_s));
    }

    // Each row gives the block kind TScriptIndex::BlockAt reports at the caret.
    void blocks_data()
    {
        using TBlock = TScriptIndex::TBlock;
        QTest::addColumn<QString>("marked");
        QTest::addColumn<TBlock>("block");
        QTest::newRow("text") << u"<P>x|"_s << TBlock::None;
        QTest::newRow("style block") << u"<style type=\"text/css\">\r\np{|}"_s << TBlock::Style;
        QTest::newRow("after the style block") << u"<STYLE></STYLE>|"_s << TBlock::None;
        QTest::newRow("PHP") << u"<?php\r\n|\r\n?>"_s << TBlock::Php;
        QTest::newRow("short PHP") << u"<? |?>"_s << TBlock::Php;
        QTest::newRow("after PHP") << u"<?php ?>|"_s << TBlock::None;
        // A PHP opening inside a script block is Php, and after "?>" the position is JavaScript
        // again.
        QTest::newRow("PHP inside a script") << u"<script>var a = <?= |?>;</script>"_s << TBlock::Php;
        QTest::newRow("script after PHP") << u"<script>var a = <?= 1 ?>;|</script>"_s << TBlock::JavaScript;
        // An XML declaration does not open a PHP block.
        QTest::newRow("XML declaration") << u"<?xml version=\"1.0\"?>|"_s << TBlock::None;
        QTest::newRow("ASP") << u"<%\r\n|\r\n%>"_s << TBlock::Asp;
        QTest::newRow("after ASP") << u"<% x %>|"_s << TBlock::None;
        QTest::newRow("VBScript by type") << u"<script type=\"text/vbscript\">|"_s << TBlock::VbScript;
        QTest::newRow("JSON data") << u"<script type=\"application/ld+json\">|"_s << TBlock::OtherScript;
        // The language comes from the start tag as far as its first line goes.
        QTest::newRow("language, tag ended by the line") << u"<script language=vbscript\r\nx|"_s << TBlock::VbScript;
        // The type on the next line of the tag is not read, so the block stays JavaScript.
        QTest::newRow("type on the tag's next line") << u"<script\r\ntype=\"text/vbscript\">|"_s << TBlock::JavaScript;
        // A second start tag on the same line sets its own language.
        QTest::newRow("second tag on the line") << u"<script>x</script><script type=\"text/vbscript\">|"_s
                                                << TBlock::VbScript;
    }
    void blocks()
    {
        QFETCH(QString, marked);
        const TCaretDoc d = WithCaret(marked);
        QObject owner;
        // The document belongs to owner, which is destroyed after index.
        TScriptIndex index(MakeDocument(d.text, &owner));
        QTEST(index.BlockAt(d.position), "block");
    }

    // Checks the shipped tags.vcq under the directory the build defines as SHIPPED_DATA_DIR. It
    // checks the CR LF line ends and the sorted order, that every line loads with a known kind,
    // that the words are present, and what the assistant offers with the full vocabulary.
    void shippedVocabulary()
    {
        const QString path = QStringLiteral(SHIPPED_DATA_DIR) + u"/Data/Codefiller/tags.vcq"_s;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Because the file ends with CR LF, splitting at "\n" leaves an empty last piece, removed
        // below.
        QVERIFY(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // after the last line break
        for (QByteArray &line : lines) {
            // Every line must end with CR; chopping it lets the sort compare the lines alone.
            QVERIFY(line.endsWith('\r'));
            line.chop(1);
        }
        // Sorted as the program saves it: saving changes nothing.
        QList<QByteArray> sorted = lines;
        // QByteArray ordering compares bytes, so lines == sorted holds only if the file is already
        // in nondecreasing byte order.
        std::stable_sort(sorted.begin(), sorted.end());
        QVERIFY(lines == sorted);

        TCodeVocabulary v;
        v.LoadVocabulary(path);
        // Every line of the file must give one entry.
        QCOMPARE(v.Count(), lines.size());
        for (const TCodeVocabulary::TEntry &e : v.Entries())
            QVERIFY2(e.KindWord != TCodeVocabulary::TKindWord::None, qPrintable(e.Record.Kind));
        const QStringList elements = (u"A ABBR ACRONYM ADDRESS APPLET AREA B BASE BASEFONT BDO BIG BLOCKQUOTE "
                                      u"BODY BR BUTTON CAPTION CENTER CITE CODE COL COLGROUP DD DEL DFN DIR DIV "
                                      u"DL DT EM FIELDSET FONT FORM FRAME FRAMESET H1 H2 H3 H4 H5 H6 HEAD HR HTML "
                                      u"I IFRAME IMG INPUT INS ISINDEX KBD LABEL LEGEND LI LINK MAP MENU META "
                                      u"NOFRAMES NOSCRIPT OBJECT OL OPTGROUP OPTION P PARAM PRE Q S SAMP SCRIPT "
                                      u"SELECT SMALL SPAN STRIKE STRONG STYLE SUB SUP TABLE TBODY TD TEXTAREA "
                                      u"TFOOT TH THEAD TITLE TR TT U UL VAR ARTICLE ASIDE AUDIO BDI CANVAS DATA "
                                      u"DATALIST DETAILS DIALOG EMBED FIGCAPTION FIGURE FOOTER HEADER MAIN MARK "
                                      u"METER NAV OUTPUT PICTURE PROGRESS SECTION SOURCE SUMMARY TEMPLATE TIME "
                                      u"TRACK VIDEO WBR"_s).split(u' ');
        for (const QString &tag : elements) {
            // Each element name with "<" in front must be found as an HtmlTag entry.
            const TCodeVocabulary::TEntry *e = v.FindWord(u'<' + tag);
            QVERIFY2(e && e->KindWord == TCodeVocabulary::TKindWord::HtmlTag, qPrintable(tag));
        }
        // These words only need to be present, of any kind.
        for (const char *word : {"<HGROUP", "<RUBY></RUBY>", "<SEARCH", "<SLOT", "<BGSOUND>", "<MARQUEE"})
            QVERIFY2(v.FindWord(QString::fromLatin1(word)), word);
        // One word of every kind the assistant offers, under that kind.
        const QList<std::pair<const char *, const char *>> words = {
            {"<B></B>", "htmltag"}, {"<TABLE></TABLE>", "htmltag"}, {"<BR>", "htmltag"},
            {"border", "htmlparam"}, {"onclick", "htmlparam"}, {"srcset", "htmlparam"},
            {"aria-label", "htmlparam"}, {"role", "htmlparam"}, {"popover", "htmlparam"},
            {"data-", "htmlparam"}, {"navigation", "htmlvalue.role"}, {"var", "tscript"},
            {"parseInt", "tscript"}, {"getElementById", "javascript.document"},
            {"stringify", "javascript.JSON"}, {"getItem", "javascript.localStorage"},
            {"allSettled", "javascript.Promise"}, {"toUpperCase", "typejavascript.String"},
            {"has", "typejavascript.Map"}, {"echo", "php"}, {"$_POST", "php"},
            {"htmlspecialchars", "php"}, {"MsgBox", "vbscript"}, {"Redirect", "vbscript.Response"},
            {"grid-template-columns", "cssproperty"}, {"space-between", "cssvalue.justify-content"},
            {"inherit", "cssvalue.color"}};
        // Word and kind must both match exactly, letter case included.
        for (const auto &[word, kind] : words) {
            bool found = false;
            for (const TCodeVocabulary::TEntry &e : v.Entries())
                found = found || (e.Record.Word == QLatin1StringView(word) && e.Record.Kind == QLatin1StringView(kind));
            QVERIFY2(found, word);
        }
        // A lower bound on the number of entries in the shipped file.
        QVERIFY(v.Count() >= 3000);
        // The user's own kind ships empty: nothing is offered in plain text.
        for (const TCodeVocabulary::TEntry &e : v.Entries())
            QVERIFY2(e.KindWord != TCodeVocabulary::TKindWord::UserDefined, qPrintable(e.Record.Word));
        // With no user words shipped, a letter typed in plain text offers nothing.
        QCOMPARE(Candidates(v, u"<P>Cena je 5 a|"_s, u"a.htm"_s, {}), QStringList());
        // The filter keeps candidates not beginning with "<", so any word other than a tag offered
        // after plain text fails.
        QCOMPARE(Candidates(v, u"DPH. |"_s, u"a.htm"_s, {}).filter(QRegularExpression(u"^[^<]"_s)),
                 QStringList());

        // After "<" every tag word (and "<?php") is offered, in file order.
        QStringList tags;
        // The expected list is every HtmlTag or UserDefined word beginning with "<", in entry
        // order.
        for (const TCodeVocabulary::TEntry &e : v.Entries()) {
            if ((e.KindWord == TCodeVocabulary::TKindWord::HtmlTag
                 || e.KindWord == TCodeVocabulary::TKindWord::UserDefined)
                && e.Record.Word.startsWith(u'<'))
                tags << e.Record.Word;
        }
        QCOMPARE(Candidates(v, u"<P>Text <|"_s, u"a.htm"_s, {}), tags);
        // The full vocabulary still offers document members inside a script block.
        QVERIFY(Candidates(v, u"<SCRIPT>\r\ndocument.getE|"_s, u"a.htm"_s, {})
                    .contains(u"getElementById"_s));
        // A variable made with new RegExp offers only test for "te".
        QCOMPARE(Candidates(v, u"<SCRIPT>\r\nvar r=new RegExp(\"a\");\r\nr.te|"_s, u"a.htm"_s, {}),
                 QStringList{u"test"_s});
    }
};

// Registers TBlock with Qt's meta-type system so QTest can store it in a data column and compare
// it with QTEST.
Q_DECLARE_METATYPE(TScriptIndex::TBlock)
QTEST_MAIN(TestAssistContext)
#include "tst_assist_context.moc"
