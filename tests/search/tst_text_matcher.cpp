// The matcher: plain and regular-expression search, whole words, case,
// replacement groups, Czech error texts and the byte test that spares decoding.
#include "search/text_matcher.h"

#include <QTest>

class TestTextMatcher : public QObject
{
    Q_OBJECT

private slots:
    void findsAll_data()
    {
        // Each row gives the text, the search string, the three option flags and two parallel
        // lists: the i-th hit starts at starts[i] and spans lengths[i] characters of the text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QList<int>>("lengths");

        QTest::newRow("plain any case") << "Ab ab AB" << "ab" << false << false << false
                                        << QList<int>{0, 3, 6} << QList<int>{2, 2, 2};
        QTest::newRow("plain match case") << "Ab ab AB" << "ab" << true << false << false << QList<int>{3}
                                          << QList<int>{2};
        // Positions in "čas časy čas_ x čas" are 0, 4, 9 and 16. "časy" fails because y follows,
        // and "čas_" fails because the underscore counts as a word letter. That leaves 0 and 16.
        QTest::newRow("whole words, Czech letters are word letters")
            << "čas časy čas_ x čas" << "čas" << false << true << false << QList<int>{0, 16} << QList<int>{3, 3};
        // After the hit at 0 the search resumes at 2, not 1. So "aaaa" yields two hits, not three.
        QTest::newRow("non-overlapping") << "aaaa" << "aa" << false << false << false << QList<int>{0, 2}
                                         << QList<int>{2, 2};
        // "<b>" at 0 and "<i>" at 9 match. The closing tags "</b>" and "</i>" do not, because "/"
        // is not a \w letter.
        QTest::newRow("regex groups") << "<b>x</b> <i>y</i>" << "<(\\w)>" << false << false << true
                                      << QList<int>{0, 9} << QList<int>{3, 3};
        QTest::newRow("regex any case by default") << "DIV div" << "d.v" << false << false << true
                                                   << QList<int>{0, 4} << QList<int>{3, 3};
        // Each match must stand as a whole word. Here that is "cat" at 0, "catalog" at 4 (7
        // letters) and "cat" at 12.
        QTest::newRow("regex whole word") << "cat catalog cat" << "cat\\w*" << false << true << true
                                          << QList<int>{0, 4, 12} << QList<int>{3, 7, 3};
        // In "a1\r\nb2\rc3\n" the digits sit at 1, 5 and 8. So $ matches before a CR LF pair,
        // before a lone CR and before a lone LF.
        QTest::newRow("regex end of line before CR LF")
            << "a1\r\nb2\rc3\n" << "\\d$" << false << false << true << QList<int>{1, 5, 8} << QList<int>{1, 1, 1};
        // x* matches the empty string at every position, and none of those empty hits is reported.
        QTest::newRow("regex empty matches passed over") << "abc" << "x*" << false << false << true << QList<int>{}
                                                         << QList<int>{};
        // "žluťoučký" has nine letters, so the space falls at 9 and "kůň" starts at 10.
        QTest::newRow("regex \\w takes Czech letters") << "žluťoučký kůň" << "\\w+" << false << false << true
                                                       << QList<int>{0, 10} << QList<int>{9, 3};
    }
    void findsAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, regex);
        QFETCH(QList<int>, starts);
        QFETCH(QList<int>, lengths);
        // The braced options are, in order: search text, match case, whole word, regular
        // expression. Every matcher built in this file uses that order.
        const TTextMatcher m({what, matchCase, wholeWord, regex});
        QVERIFY(m.IsValid());
        QList<int> s, l;
        // The hit fields go through int() so the collected lists compare directly with the
        // QList<int> columns.
        for (const TTextMatch &x : m.FindAll(text)) {
            s << int(x.start);
            l << int(x.length);
        }
        QCOMPARE(s, starts);
        QCOMPARE(l, lengths);
    }

    void replacementGroups_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("expected");
        // Every row runs on "a@b", where group 1 is "a" and group 2 is "b".
        QTest::newRow("backslash groups") << "(\\w+)@(\\w+)" << "\\2 at \\1" << "b at a";
        QTest::newRow("dollar groups") << "(\\w+)@(\\w+)" << "$2-$1" << "b-a";
        QTest::newRow("whole match") << "(\\w+)@(\\w+)" << "[$0]" << "[a@b]";
        // The braces end the group number, so "${1}1" gives group 1 followed by a literal 1: "a1".
        QTest::newRow("braced group") << "(\\w+)@(\\w+)" << "${1}1" << "a1";
        // The replacement holds the characters \\1 $$2. A doubled backslash or dollar yields one
        // literal sign, so no group is substituted and the result is \1 $2.
        QTest::newRow("escaped signs") << "(\\w+)@(\\w+)" << "\\\\1 $$2" << "\\1 $2";
    }
    void replacementGroups()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, with);
        QFETCH(QString, expected);
        const TTextMatcher m({pattern, false, false, true});
        // Next from position 0 returns the first hit, which is the whole "a@b".
        const TTextMatch match = m.Next(u"a@b", 0);
        QCOMPARE(m.Replacement(with, match), expected);
        QVERIFY(m.ReplacementError(with).isEmpty());
    }

    void plainReplacementIsTakenAsItStands()
    {
        const TTextMatcher m({QStringLiteral("a"), false, false, false});
        // With regular expressions off, \1 and $1 are not group references and come back
        // unchanged.
        QCOMPARE(m.Replacement(QStringLiteral("\\1 $1"), m.Next(u"a", 0)), QStringLiteral("\\1 $1"));
    }

    void missingGroupIsExplained()
    {
        const TTextMatcher m({QStringLiteral("(a)"), false, false, true});
        // "(a)" has a single group, so a reference to group 3 fails. The message names both the
        // requested number and the count.
        QCOMPARE(m.ReplacementError(QStringLiteral("\\3")),
                 QStringLiteral("Náhrada odkazuje na skupinu 3, výraz má skupin jen 1."));
    }

    void wrongExpressionInCzech_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        // Positions count from 1. A missing closer is reported one past the end: "(ab" has 3
        // characters, so 4. A stray ")" is reported at its own place, 3 in "ab)".
        QTest::newRow("open parenthesis") << "(ab" << "Chybný regulární výraz na pozici 4: chybí uzavírací závorka „)“.";
        QTest::newRow("open class") << "a[bc" << "Chybný regulární výraz na pozici 5: chybí uzavírací hranatá závorka „]“.";
        QTest::newRow("nothing to repeat") << "*a" << "Chybný regulární výraz na pozici 1: opakování (*, +, ? nebo {}) nemá co opakovat.";
        QTest::newRow("extra parenthesis") << "ab)" << "Chybný regulární výraz na pozici 3: přebývá uzavírací závorka „)“.";
    }
    void wrongExpressionInCzech()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, message);
        const TTextMatcher m({pattern, false, false, true});
        QVERIFY(!m.IsValid());
        QCOMPARE(m.ErrorText(), message);
        // An invalid matcher returns no hits, even on text that contains "ab".
        QVERIFY(m.FindAll(u"ab(ab").isEmpty());
    }

    void requiredLiteral_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "kontrola" << "kontrola";
        // The character class ends the literal run, so "onclick=\"" is expected rather than the
        // later "kontrola".
        QTest::newRow("class breaks") << "onclick=\"[a-z]+kontrola\\d+" << "onclick=\"";
        // "?" makes the u optional, so the u drops out and the run stops there, giving "colo".
        QTest::newRow("optional last letter") << "colou?r" << "colo";
        // "+" needs at least one b, so b stays, but the run still ends before "cd".
        QTest::newRow("plus keeps the letter") << "ab+cd" << "ab";
        // {0,2} allows zero copies of c, so c drops out and "ab" remains.
        QTest::newRow("zero repeat") << "abc{0,2}x" << "ab";
        QTest::newRow("escaped punctuation") << "a\\.b\\(" << "a.b(";
        // A top-level "|", the inline-option row and the hex-escape row all expect an empty
        // result.
        QTest::newRow("top-level alternative") << "abc|xyz" << "";
        // The group is skipped and the literal after it, "cde", is returned.
        QTest::newRow("group skipped") << "(a|b)cde" << "cde";
        QTest::newRow("inline options") << "(?i)abc" << "";
        QTest::newRow("hex escape") << "\\x41bc" << "";
    }
    void requiredLiteral()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, literal);
        QCOMPARE(TextMatch::RequiredLiteral(pattern), literal);
    }

    void mayExpressionSpanLines_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("spans");
        QTest::newRow("word characters and a class") << "kontrola[0-9]+\\(this" << false;
        QTest::newRow("dot stops at a break") << "<b>.*</b>" << false;
        // \s can match a line break, which makes this true. The next row shows that ^ and $ alone
        // do not.
        QTest::newRow("anchors of a line") << "^\\s*$" << true;
        QTest::newRow("line anchors alone") << "^<p>\\w+$" << false;
        QTest::newRow("white space") << "a\\sb" << true;
        // [^x] can match a line break.
        QTest::newRow("negated class") << "a[^x]b" << true;
        QTest::newRow("look-ahead") << "a(?=b)" << true;
        QTest::newRow("back reference") << "(a)\\1" << true;
        QTest::newRow("text's start") << "\\Aa" << true;
    }
    void mayExpressionSpanLines()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, spans);
        QCOMPARE(TextMatch::MaySpanLines(pattern), spans);
    }

    void requiredBytesOfEachEncoding()
    {
        const TTextMatcher exact({QStringLiteral("kůň"), true, false, false});
        // With case matched, the search text yields two byte strings, one per encoding the test
        // expects, and the matcher reports LineLocal.
        QCOMPARE(exact.RequiredBytes(), (QList<QByteArray>{"k\xC5\xAF\xC5\x88", "k\xF9\xF2"}));
        QVERIFY(exact.LineLocal());
        const TTextMatcher anyCase({QStringLiteral("Žluťoučký kůň"), false, false, false});
        // With case ignored, only the run "lu" is expected, and it must be compared with case
        // folded.
        QCOMPARE(anyCase.RequiredBytes(), QList<QByteArray>{"lu"});
        QVERIFY(anyCase.RequiredBytesFoldCase());
        const TTextMatcher none({QStringLiteral("čř"), false, false, false});
        // "čř" yields no byte string at all, and LineLocal is false.
        QVERIFY(none.RequiredBytes().isEmpty());
        QVERIFY(!none.LineLocal());
    }
};

QTEST_GUILESS_MAIN(TestTextMatcher)
#include "tst_text_matcher.moc"
