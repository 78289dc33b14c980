// The BODY code the translator takes from the visual editor's document.
#include "translator_core/body_code.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBodyCode : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a whole document and the text ExtractBody must return. Everything up to the
    // '>' of an upper-case BODY start tag and everything from the body's end tag on is dropped,
    // whatever attributes the BODY tag carries.
    void extractBody_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("body");
        QTest::newRow("head and BODY tag with attributes go")
            << u"<HTML><HEAD><TITLE></TITLE></HEAD><BODY BGCOLOR=\"White\" LINK=\"Blue\"><P>x</P></BODY></HTML>"_s
            << u"<P>x</P>"_s;
        // The CR LF before </BODY> belongs to the body and stays; the breaks and </HTML> after it
        // go.
        QTest::newRow("nothing after the end of BODY stays")
            << u"<BODY><P>a</P>\r\n</BODY>\r\n</HTML>\r\n"_s << u"<P>a</P>\r\n"_s;
        QTest::newRow("without a BODY tag the text stays") << u"<P>a</P>"_s << u"<P>a</P>"_s;
        // The start tag is only matched as upper-case "<BODY", so a lower-case document comes back
        // whole instead of being cut.
        QTest::newRow("a lower-case body tag is not the head's end")
            << u"<html><body><p>a</p></body></html>"_s << u"<html><body><p>a</p></body></html>"_s;
        // Once an upper-case <BODY> has started the body, the first end tag in either case ends
        // it: in "<BODY>a</body>b</BODY>c" the lower-case one wins, leaving "a".
        QTest::newRow("the end tag is found ignoring case once BODY is there")
            << u"<BODY>a</body>b</BODY>c"_s << u"a"_s;
        // The declaration is dropped up to its '>' but the CR LF after it is kept; the pull rows
        // show that BodyCodeFromDocument removes such a leading empty line itself.
        QTest::newRow("the DOCTYPE line goes")
            << u"<!doctype html public \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<P>a</P>"_s
            << u"\r\n<P>a</P>"_s;
        // With no '>' closing the BODY tag there is no body start, so nothing is cut, not even the
        // HEAD in front of it.
        QTest::newRow("a BODY tag cut short leaves the text whole") << u"<HEAD></HEAD><BODY BGCOLOR"_s
                                                                   << u"<HEAD></HEAD><BODY BGCOLOR"_s;
        // Round trip: whatever head and BODY tag VisualDocument writes around the code,
        // ExtractBody gets the same code back, so the two have to change together.
        QTest::newRow("the generator's head")
            << VisualDocument(u"White"_s, u"Blue"_s, u"<P>&nbsp;</P>"_s) << u"<P>&nbsp;</P>"_s;
    }

    void extractBody()
    {
        QFETCH(QString, html);
        QFETCH(QString, body);
        QCOMPARE(ExtractBody(html), body);
    }

    // Rows pin NormalizeMarkup's rules. Inside tags, element and attribute names get the chosen
    // case and unquoted values are wrapped in double quotes; text outside tags is left as it is.
    void normalizeMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("normal");
        QTest::newRow("unquoted value before >") << u"<P align=center>x</P>"_s << true
                                                 << u"<P ALIGN=\"center\">x</P>"_s;
        QTest::newRow("several values") << u"<TABLE border=1 cellPadding=1 cellSpacing=1>"_s << true
                                        << u"<TABLE BORDER=\"1\" CELLPADDING=\"1\" CELLSPACING=\"1\">"_s;
        QTest::newRow("= inside a quoted value") << u"<A href=\"a.php?x=1\">a</A>"_s << true
                                                 << u"<A HREF=\"a.php?x=1\">a</A>"_s;
        // Single-quoted values keep their quotes, and the '=' or space inside them does not start
        // a new attribute; only the unquoted src value gains double quotes.
        QTest::newRow("single-quoted value") << u"<IMG alt='x=1 y' src=a.gif>"_s << true
                                             << u"<IMG ALT='x=1 y' SRC=\"a.gif\">"_s;
        // A tag with no closing '>' is not quoted, and its value is upper-cased along with the
        // rest, so "center" comes out as "CENTER".
        QTest::newRow("value running to the end") << u"<P align=center"_s << true << u"<P ALIGN=CENTER"_s;
        // With upper false, names go to lower case while an unquoted value keeps its own case:
        // Center is quoted but not lowered.
        QTest::newRow("lower case") << u"<P ALIGN=Center>Dobrý <B>Den</B></P>"_s << false
                                    << u"<p align=\"Center\">Dobrý <b>Den</b></p>"_s;
        QTest::newRow("text outside tags unchanged") << u"a=b <b>x=y</b> &nbsp;"_s << true
                                                     << u"a=b <B>x=y</B> &nbsp;"_s;
        // Only ASCII letters change case: ž in the quoted value and č in the text stay as they
        // are, and the value cs keeps its lower case.
        QTest::newRow("only A to Z change") << u"<p title=\"ž\" lang=cs>č</p>"_s << true
                                            << u"<P TITLE=\"ž\" LANG=\"cs\">č</P>"_s;
        // An unquoted value also ends at CR or LF, so the line break stays between ALIGN="left"
        // and CLASS="x".
        QTest::newRow("value ends at a line break") << u"<P align=left\r\nclass=x>"_s << true
                                                    << u"<P ALIGN=\"left\"\r\nCLASS=\"x\">"_s;
        // An empty quoted value stays as two quotes; it is not dropped.
        QTest::newRow("empty value stays") << u"<TD title=\"\">"_s << true << u"<TD TITLE=\"\">"_s;
    }

    void normalizeMarkup()
    {
        QFETCH(QString, text);
        QFETCH(bool, upper);
        QFETCH(QString, normal);
        QCOMPARE(NormalizeMarkup(text, upper), normal);
    }

    // useStrong and useEm act on one pair each: true keeps STRONG or EM, false swaps it for B or
    // I. Only the upper-case spellings are replaced.
    void emphasisStyle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("useStrong");
        QTest::addColumn<bool>("useEm");
        QTest::addColumn<QString>("result");
        const QString both = u"<STRONG>a</STRONG><EM>b</EM>"_s;
        QTest::newRow("STRONG and EM kept") << both << true << true << both;
        QTest::newRow("B and I") << both << false << false << u"<B>a</B><I>b</I>"_s;
        QTest::newRow("only B") << both << false << true << u"<B>a</B><EM>b</EM>"_s;
        QTest::newRow("other spellings stay") << u"<strong>a</strong><em>b</em>"_s << false << false
                                              << u"<strong>a</strong><em>b</em>"_s;
        // The start tag is matched by its name up to a space or '>', so <STRONG class=x> becomes
        // <B class=x> with its attribute, and <EMBED> is not taken for <EM>.
        QTest::newRow("attributes keep the pair matched") << u"<STRONG class=x>a</STRONG><EMBED>"_s << false
                                                          << false << u"<B class=x>a</B><EMBED>"_s;
    }

    void emphasisStyle()
    {
        QFETCH(QString, text);
        QFETCH(bool, useStrong);
        QFETCH(bool, useEm);
        QFETCH(QString, result);
        QCOMPARE(ApplyEmphasisStyle(text, useStrong, useEm), result);
    }

    // BodyCodeFromDocument cuts the body out of the document, applies the emphasis choice and
    // normalizes the markup. The attributes of the head's BODY tag never reach the result.
    void pull_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("useStrong");
        QTest::addColumn<bool>("useEm");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("code");
        const QString head = u"<HTML><HEAD><TITLE></TITLE></HEAD><BODY bgcolor=White link=Blue>"_s;
        const QString tail = u"</BODY></HTML>"_s;
        QTest::newRow("the worked example") << head + u"<P align=center>Dobrý <EM>den</EM></P>"_s + tail
                                            << false << false << true
                                            << u"<P ALIGN=\"center\">Dobrý <I>den</I></P>"_s;
        // A CR LF straight after the BODY tag is dropped from the pulled code, whereas ExtractBody
        // keeps such a leading break (see the DOCTYPE row).
        QTest::newRow("the empty first line goes") << head + u"\r\n<P>a</P>"_s + tail << true << true << true
                                                   << u"<P>a</P>"_s;
        // STRONG becomes B before the case changes, since the emphasis step leaves a lower-case
        // <strong> alone; upper false then turns it into <b>.
        QTest::newRow("B becomes lower with the rest") << head + u"<P><STRONG>a</STRONG></P>"_s + tail
                                                       << false << true << false << u"<p><b>a</b></p>"_s;
        // An empty body gives an empty string.
        QTest::newRow("nothing in the body") << head + tail << true << true << true << QString();
    }

    void pull()
    {
        QFETCH(QString, html);
        QFETCH(bool, useStrong);
        QFETCH(bool, useEm);
        QFETCH(bool, upper);
        QFETCH(QString, code);
        QCOMPARE(BodyCodeFromDocument(html, useStrong, useEm, upper), code);
    }

    // Only an exact match to a known colour's upper-case hex text gets its name; lower-case hex
    // and unknown colours come back unchanged.
    void displayColourName_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("shown");
        QTest::newRow("red") << u"#FF0000"_s << u"Red"_s;
        QTest::newRow("navy") << u"#000080"_s << u"Navy"_s;
        QTest::newRow("lower-case hex is exact text") << u"#ff0000"_s << u"#ff0000"_s;
        QTest::newRow("other colours as they come") << u"#123456"_s << u"#123456"_s;
    }

    void displayColourName()
    {
        QFETCH(QString, colour);
        QFETCH(QString, shown);
        QCOMPARE(DisplayColourName(colour), shown);
    }

    // VisualDocument writes the colours as quoted BGCOLOR and LINK attributes and puts the code
    // straight after the BODY tag, CR LF kept. WithBackgroundPicture adds a quoted BACKGROUND
    // attribute as the tag's first attribute and leaves text without a BODY tag unchanged.
    void documentAndBackground()
    {
        const QString doc = VisualDocument(u"Red"_s, u"Lime"_s, u"<P>a</P>\r\n<P>b</P>"_s);
        QVERIFY(doc.contains(u"<BODY BGCOLOR=\"Red\" LINK=\"Lime\"><P>a</P>\r\n<P>b</P></BODY></HTML>"_s));
        QCOMPARE(WithBackgroundPicture(u"<HTML><BODY BGCOLOR=x>a"_s, u"/p/b.gif"_s),
                 u"<HTML><BODY BACKGROUND=\"/p/b.gif\" BGCOLOR=x>a"_s);
        QCOMPARE(WithBackgroundPicture(u"<p>a</p>"_s, u"b.gif"_s), u"<p>a</p>"_s);
    }
};

// Runs with a QCoreApplication; no widgets are created by these tests.
QTEST_GUILESS_MAIN(TestBodyCode)
#include "tst_body_code.moc"
