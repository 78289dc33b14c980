// Spelling read on the user's thread from part of a page: reading resumed
// between tags gives the same words as reading the page whole, the part's
// words and places follow edits, and a result of the whole page replaces
// only what it knows as freshly.
#include "../common/checking_fixture.h"
#include "checking/check_worker.h"
#include "checking/server_blocks.h"
#include "checking/speller.h"
#include "checking/spelling_layer.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<TSpellWord> ReadFrom(const QString &text, const TSpellResume &from)
{
    QList<TSpellWord> out;
    ForEachSpellWord(text.mid(from.Position), from, u"cs"_s, [&](const TSpellWord &w) {
        out << w;
        return true;
    });
    return out;
}

QString Describe(const QList<TSpellWord> &words)
{
    QStringList parts;
    for (const TSpellWord &w : words)
        parts << u"%1@%2+%3/%4"_s.arg(w.Word).arg(w.Position).arg(w.Length).arg(w.Language);
    return parts.join(u' ');
}

QStringList Positions(const TSpellingLayer &layer)
{
    QStringList out;
    for (const TMisspelling &m : layer.Words())
        out << u"%1@%2"_s.arg(m.Word).arg(m.Position);
    return out;
}

} // namespace

class TestSpellingLayer : public QObject
{
    Q_OBJECT

private slots:
    // Every place the whole read offers to start over from gives the words
    // the whole read found from there on, with their places and languages.
    void resumedReadMatchesWholeRead_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("fixture page") << CheckingFixture(u"spelling.htm"_s);
        QTest::newRow("lang nested and closed")
            << u"<div lang=\"en\"><p>Some wordz <span lang=\"cs\">české slovo</span> again</p></div><p>zase česky</p>"_s;
        QTest::newRow("script and style between text")
            << u"<p>před</p><script>if (a < b) { x = \"<p>nic</p>\"; }</script><p>mezi</p><style>p{}</style>po"_s;
        QTest::newRow("server blocks and comments")
            << u"<p>Jedna <?php echo \"<b>\"; ?> dvě</p><!-- <p lang=\"en\"> -->tři <% x %> čtyři"_s;
        QTest::newRow("unclosed elements and void ones")
            << u"<p lang=\"en\">first<br>second<img alt=\"obrázek\"><p>third</p></p>čtvrtý"_s;
    }
    void resumedReadMatchesWholeRead()
    {
        QFETCH(QString, page);
        const QString text = MaskServerBlocks(page);
        QList<TSpellWord> whole;
        QList<TSpellResume> resumes;
        ForEachSpellWord(text, TSpellResume(), u"cs"_s, [&](const TSpellWord &w) {
            whole << w;
            return true;
        }, &resumes, 1);
        QVERIFY(resumes.size() > 2);
        for (const TSpellResume &r : resumes) {
            QList<TSpellWord> expected;
            for (const TSpellWord &w : whole) {
                if (w.Position >= r.Position)
                    expected << w;
            }
            QCOMPARE(Describe(ReadFrom(text, r)), Describe(expected));
        }
        // Without asking, no places are kept.
        QList<TSpellResume> none;
        ForEachSpellWord(text, TSpellResume(), u"cs"_s, [](const TSpellWord &) { return true; }, &none, 1 << 30);
        QVERIFY(none.isEmpty());
    }

    // The part's words: only those starting in it, none cut by the slice's
    // end, and none while the dictionary is still to be loaded.
    void checkPart()
    {
        TSpeller speller;
        const QString page = CheckingFixture(u"spelling.htm"_s);
        const int line = int(page.indexOf(u"<p>Dnes je"_s));
        const int lineEnd = int(page.indexOf(u'\n', line));
        QList<TMisspelling> words;
        // Nobody asked for Czech yet: the user's thread does not load it.
        QVERIFY(!CheckSpellingPart(page, TSpellResume(), line, lineEnd, u"cs"_s, &speller, &words));
        if (!speller.HasLanguage(u"cs"_s) || !speller.HasLanguage(u"en"_s))
            QSKIP("hunspell-cs and hunspell-en-us are not installed");
        QVERIFY(CheckSpellingPart(page, TSpellResume(), line, lineEnd, u"cs"_s, &speller, &words));
        QCOMPARE(words.size(), 1);
        QCOMPARE(words[0].Word, u"krásnj"_s);
        QCOMPARE(page.mid(words[0].Position, words[0].Length), u"krásnj"_s);

        // The slice ends inside the word: it is left for a later read.
        const int cut = int(page.indexOf(u"krásnj"_s)) + 3;
        QVERIFY(CheckSpellingPart(page.left(cut), TSpellResume(), line, lineEnd, u"cs"_s, &speller, &words));
        QVERIFY(words.isEmpty());

        // From a place between tags in the middle of the page: the English
        // paragraph keeps its language from its own lang, nothing else leaks in.
        const int en = int(page.indexOf(u"<p lang=\"en\">"_s));
        const TSpellResume resume{en, {{u"html"_s, u"cs"_s}, {u"body"_s, QString()}}};
        QVERIFY(CheckSpellingPart(page.mid(en), resume, en, int(page.size()), u"cs"_s, &speller, &words));
        QStringList found;
        for (const TMisspelling &m : words)
            found << m.Word + u'/' + m.Language;
        QCOMPARE(found, QStringList{u"mistaek/en"_s});
    }

    void spellerNeverLoadsOnTheUsersThread()
    {
        TSpeller speller({u"/nonexistent"_s});
        QVERIFY(!speller.IsCorrectNow(u"slovo"_s, u"cs"_s).has_value());
        QVERIFY(!speller.HasLanguage(u"cs"_s));
        // A language known to be missing is not checked, as on the thread.
        QCOMPARE(speller.IsCorrectNow(u"qwxzy"_s, u"cs"_s), std::optional<bool>(true));
        speller.Ignore(u"qwxzy"_s);
        QCOMPARE(speller.IsCorrectNow(u"qwxzy"_s, u"en"_s), std::optional<bool>(true));
    }

    // Places follow edits; a word an edit touches goes; a range keeps
    // covering what was typed inside it.
    void layerFollowsEdits_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>("covered"); // positions expected covered
        QTest::addColumn<QList<int>>("uncovered");
        // The layer: range [100, 200), words "aa"@110+2 and "bb"@150+2.
        QTest::newRow("typing before the range moves all")
            << 10 << 0 << 5 << QStringList{u"aa@115"_s, u"bb@155"_s} << QList<int>{105, 204} << QList<int>{104, 205};
        QTest::newRow("deleting before moves back")
            << 10 << 5 << 0 << QStringList{u"aa@105"_s, u"bb@145"_s} << QList<int>{95, 194} << QList<int>{94, 195};
        QTest::newRow("typing right after a word drops it")
            << 112 << 0 << 1 << QStringList{u"bb@151"_s} << QList<int>{100, 200} << QList<int>{201};
        QTest::newRow("typing between words moves only later ones")
            << 130 << 0 << 3 << QStringList{u"aa@110"_s, u"bb@153"_s} << QList<int>{100, 131, 202} << QList<int>{203};
        QTest::newRow("deleting a word")
            << 149 << 4 << 0 << QStringList{u"aa@110"_s} << QList<int>{100, 195} << QList<int>{196};
        QTest::newRow("after the range changes nothing")
            << 300 << 10 << 2 << QStringList{u"aa@110"_s, u"bb@150"_s} << QList<int>{100, 199} << QList<int>{99, 200};
        QTest::newRow("whole text replaced")
            << 0 << 1000 << 900 << QStringList() << QList<int>() << QList<int>{0, 100, 150, 899};
    }
    void layerFollowsEdits()
    {
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(int, added);
        TSpellingLayer layer;
        layer.Add(100, 200, 1, {{110, 2, u"aa"_s, u"cs"_s}, {150, 2, u"bb"_s, u"cs"_s}, {250, 2, u"cc"_s, u"cs"_s}});
        QCOMPARE(Positions(layer), (QStringList{u"aa@110"_s, u"bb@150"_s})); // outside the range: not kept
        layer.Edit(position, removed, added);
        QTEST(Positions(layer), "words");
        QFETCH(QList<int>, covered);
        QFETCH(QList<int>, uncovered);
        for (int p : covered)
            QVERIFY2(layer.Covers(p), qPrintable(QString::number(p)));
        for (int p : uncovered)
            QVERIFY2(!layer.Covers(p), qPrintable(QString::number(p)));
    }

    // A newer read replaces the words of its range; a result of the whole
    // page drops the parts read from older or the same text, never newer.
    void layerVersions()
    {
        TSpellingLayer layer;
        layer.Add(0, 100, 3, {{10, 2, u"aa"_s, u"cs"_s}, {60, 2, u"bb"_s, u"cs"_s}});
        layer.Add(50, 150, 7, {{120, 2, u"cc"_s, u"cs"_s}});
        QCOMPARE(Positions(layer), (QStringList{u"aa@10"_s, u"cc@120"_s}));
        layer.DropUpTo(2);
        QCOMPARE(layer.Ranges().size(), 2);
        layer.DropUpTo(3);
        QCOMPARE(Positions(layer), QStringList{u"cc@120"_s});
        QVERIFY(!layer.Covers(10));
        QVERIFY(layer.Covers(50));
        layer.DropWord(u"cc"_s);
        QVERIFY(layer.Words().isEmpty());
        layer.Add(0, 10, 8, {{1, 2, u"dd"_s, u"cs"_s}});
        layer.DropUpTo(8);
        QVERIFY(layer.Ranges().isEmpty());
        QVERIFY(layer.Words().isEmpty());
        // However much is read, the layer keeps a bounded number of parts.
        for (int i = 0; i < 100; ++i)
            layer.Add(i * 10, i * 10 + 10, 10 + i, {{i * 10 + 1, 2, u"w"_s + QString::number(i), u"cs"_s}});
        QVERIFY(layer.Ranges().size() <= 32);
        QCOMPARE(layer.Words().size(), layer.Ranges().size());
        QVERIFY(layer.Covers(995));
    }
};

QTEST_MAIN(TestSpellingLayer)
#include "tst_spelling_layer.moc"
