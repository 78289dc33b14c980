// The text a reader sees, cut into words, and the Czech and English checks
// through Hunspell with the user's own dictionary.
#include "checking/check_worker.h"
#include "../common/checking_fixture.h"
#include "checking/server_blocks.h"
#include "checking/speller.h"
#include "checking/spell_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Server blocks are masked before extraction, so words inside PHP or ASP code never reach the
// list; only each word's text is kept.
QStringList Words(const QString &text, const QString &language = u"cs"_s)
{
    QStringList out;
    for (const TSpellWord &w : ExtractSpellWords(MaskServerBlocks(text), language))
        out << w.Word;
    return out;
}
} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void extraction_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("text between tags, not tag names")
            << u"<p class=\"velky\">Dobrý <b>den</b></p>"_s << QStringList{u"Dobrý"_s, u"den"_s};
        // Of the attributes only alt, title and placeholder are read, in double or single quotes;
        // src, class and value are not.
        QTest::newRow("alt, title, placeholder; not src or class")
            << u"<img src=\"kocka.png\" alt=\"Kočka\" title='Na střeše' class=\"obrazek\"><input placeholder=\"Jméno\" value=\"hodnota\">"_s
            << QStringList{u"Kočka"_s, u"Na"_s, u"střeše"_s, u"Jméno"_s};
        // Meta content counts only when name is description or keywords, in any letter case and
        // whether name comes before or after content.
        QTest::newRow("description and keywords only")
            << u"<meta name=\"description\" content=\"Popis stránky\"><meta name=\"author\" content=\"Autor\"><meta content=\"klíč\" name=\"Keywords\">"_s
            << QStringList{u"Popis"_s, u"stránky"_s, u"klíč"_s};
        // Entities are decoded into the word they sit in, and &nbsp; separates words; "a&amp;b"
        // gives no word because a and b are single letters.
        QTest::newRow("entities decoded, not words themselves")
            << u"Pro&scaron;el&nbsp;ulic&#237; a&amp;b &#x10D;aj"_s
            << QStringList{u"Prošel"_s, u"ulicí"_s, u"čaj"_s};
        QTest::newRow("script, style and comments skipped")
            << u"<script>var slovo;</script><STYLE>p { barva: red }</STYLE><!-- komentar -->text"_s
            << QStringList{u"text"_s};
        QTest::newRow("php and asp skipped")
            << u"<p>Ahoj <?php echo $jmeno; ?> a <% Response.Write(x) %> sbohem</p>"_s
            << QStringList{u"Ahoj"_s, u"sbohem"_s};
        QTest::newRow("urls, addresses and file names skipped")
            << u"Viz http://example.com/stranka, www.seznam.cz, jan@example.cz a soubor.htm."_s
            << QStringList{u"Viz"_s};
        // Words with digits, all-capital words such as ČR, and single letters such as v are all
        // dropped.
        QTest::newRow("digits, capitals, single letters skipped")
            << u"Verze 3D a HTML5 v ČR, mp3 jinak"_s << QStringList{u"Verze"_s, u"jinak"_s};
        // A hyphen ends a word, while an apostrophe stays inside it.
        QTest::newRow("hyphen splits, apostrophe joins")
            << u"česko-slovenský don't"_s << QStringList{u"česko"_s, u"slovenský"_s, u"don't"_s};
        // The soft hyphen entity vanishes and leaves one word.
        QTest::newRow("soft hyphen inside a word") << u"kni&shy;hovna"_s << QStringList{u"knihovna"_s};
        QTest::newRow("a lone less-than is text") << u"a < bez"_s << QStringList{u"bez"_s};
    }
    void extraction()
    {
        QFETCH(QString, html);
        QTEST(Words(html), "words");
    }

    void offsetsMapBack()
    {
        const QString html = u"<p>Pro&scaron;lel jsem</p>"_s;
        // No masking here: ExtractSpellWords gets the raw HTML.
        const QList<TSpellWord> words = ExtractSpellWords(html, u"cs"_s);
        QCOMPARE(words.size(), 2);
        QCOMPARE(words[0].Word, u"Prošlel"_s);
        // Position and Length point into the HTML, so the decoded word "Prošlel" spans its entity
        // form in the source.
        QCOMPARE(html.mid(words[0].Position, words[0].Length), u"Pro&scaron;lel"_s);
        QCOMPARE(html.mid(words[1].Position, words[1].Length), u"jsem"_s);
    }

    void languageFromNearestLang_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("defaultLanguage");
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("default") << u"<p>slovo</p>"_s << u"cs"_s << QStringList{u"cs"_s};
        QTest::newRow("default set to English") << u"<p>word</p>"_s << u"en"_s << QStringList{u"en"_s};
        // The p's en-GB is reduced to en and also covers the b inside it; after </p> the html's cs
        // applies again, so the default en is never used.
        QTest::newRow("nearest wins, then back")
            << u"<html lang=\"cs\"><p lang=\"en-GB\">word <b>bold</b></p> slovo</html>"_s << u"en"_s
            << QStringList{u"en"_s, u"en"_s, u"cs"_s};
        // An element's own lang applies to its own attributes: the alt is en, while the text after
        // the img is back to cs.
        QTest::newRow("own lang for own attributes")
            << u"<img lang=\"en\" alt=\"cat\"> kočka"_s << u"cs"_s << QStringList{u"en"_s, u"cs"_s};
        // The unclosed p ends with its div, so "dva" after </div> takes the default cs.
        QTest::newRow("unclosed p inside div closes with div")
            << u"<div lang=\"en\"><p>one</div>dva"_s << u"cs"_s << QStringList{u"en"_s, u"cs"_s};
    }
    void languageFromNearestLang()
    {
        QFETCH(QString, html);
        QFETCH(QString, defaultLanguage);
        QStringList languages;
        for (const TSpellWord &w : ExtractSpellWords(html, defaultLanguage))
            languages << w.Language;
        QTEST(languages, "languages");
    }

    // The fixture page checked whole: exactly its misspelt words, each at its place.
    void fixturePage()
    {
        TSpeller speller;
        if (!speller.HasLanguage(u"cs"_s) || !speller.HasLanguage(u"en"_s))
            QSKIP("hunspell-cs and hunspell-en-us are not installed");
        const QString text = CheckingFixture(u"spelling.htm"_s);
        TCheckJob job;
        job.Text = text;
        // With Html off only spelling runs, so Misspellings is the only part of the result looked
        // at.
        job.Html = false;
        const TCheckResult r = RunCheck(job, &speller, nullptr);
        QStringList found;
        for (const TMisspelling &m : r.Misspellings) {
            found << m.Word;
            // The word written with an entity is reported decoded but placed at its source form;
            // every other word's source text equals the word.
            if (m.Word == u"prošlel"_s)
                QCOMPARE(text.mid(m.Position, m.Length), u"pro&scaron;lel"_s);
            else
                QCOMPARE(text.mid(m.Position, m.Length), m.Word);
            QCOMPARE(m.Language, m.Word == u"mistaek"_s ? u"en"_s : u"cs"_s);
        }
        // The expected list also fixes the order in which the misspellings come.
        QCOMPARE(found, (QStringList{u"slovnjk"_s, u"krásnj"_s, u"spý"_s, u"prošlel"_s, u"mistaek"_s}));
    }

    void suggestionsAndIgnore()
    {
        TSpeller speller;
        if (!speller.HasLanguage(u"cs"_s))
            QSKIP("hunspell-cs is not installed");
        QVERIFY(!speller.IsCorrect(u"krásnj"_s, u"cs"_s));
        const QStringList suggestions = speller.Suggestions(u"krásnj"_s, u"cs"_s);
        QVERIFY(!suggestions.isEmpty());
        for (const QString &s : suggestions)
            QVERIFY2(speller.IsCorrect(s, u"cs"_s), qPrintable(s)); // decoded from the dictionary's form
        // The third argument caps the count of suggestions.
        QVERIFY(speller.Suggestions(u"krásnj"_s, u"cs"_s, 2).size() <= 2);
        speller.Ignore(u"krásnj"_s);
        QVERIFY(speller.IsCorrect(u"krásnj"_s, u"cs"_s));
    }

    void missingLanguageIsSkipped()
    {
        // The speller is told to search only a folder that does not exist, so no language loads.
        TSpeller speller({u"/nonexistent"_s});
        QVERIFY(!speller.HasLanguage(u"cs"_s));
        // Without a dictionary for the language every word passes and nothing is suggested; an
        // unknown language on an installed speller behaves the same way.
        QVERIFY(speller.IsCorrect(u"qwxzy"_s, u"cs"_s));
        QVERIFY(speller.Suggestions(u"qwxzy"_s, u"cs"_s).isEmpty());
        TSpeller installed;
        QVERIFY(!installed.HasLanguage(u"xx"_s));
        QVERIFY(installed.IsCorrect(u"qwxzy"_s, u"xx"_s));
    }

    void userDictionary()
    {
        QTemporaryDir dir;
        // The Slovnik folder does not exist yet, and adding a word still succeeds.
        const QString path = dir.filePath(u"Slovnik/uzivatel.dic"_s);
        {
            TSpeller speller;
            speller.SetUserDictionary(path); // not there yet: no error, no words
            QVERIFY(speller.UserWords().isEmpty());
            if (speller.HasLanguage(u"cs"_s))
                QVERIFY(!speller.IsCorrect(u"Vellomy"_s, u"cs"_s));
            QString error;
            QVERIFY(speller.AddToUserDictionary(u"Vellomy"_s, &error));
            QVERIFY(speller.AddToUserDictionary(u"žluťoučký2"_s, &error));
            // A word already in the list is accepted again but not written twice.
            QVERIFY(speller.AddToUserDictionary(u"Vellomy"_s, &error)); // once in the file
            QVERIFY(speller.IsCorrect(u"Vellomy"_s, u"cs"_s));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is UTF-8, with each word on its own line ended by \n, in the order the words
        // were added.
        QCOMPARE(f.readAll(), u"Vellomy\nžluťoučký2\n"_s.toUtf8());
        // Read back by the next session, in every language.
        TSpeller next;
        next.SetUserDictionary(path);
        QCOMPARE(next.UserWords(), (QStringList{u"Vellomy"_s, u"žluťoučký2"_s}));
        QVERIFY(next.IsCorrect(u"Vellomy"_s, u"cs"_s));
        // User words are correct in every language, here in English as well as Czech.
        QVERIFY(next.IsCorrect(u"Vellomy"_s, u"en"_s));
        // Another user's list in its place: the first one's words are gone.
        if (next.HasLanguage(u"cs"_s)) {
            next.SetUserDictionary(dir.filePath(u"jiny.dic"_s));
            // This is checked only with Czech installed, because without it every word would pass
            // anyway.
            QVERIFY(!next.IsCorrect(u"Vellomy"_s, u"cs"_s));
        }
    }

    // A list saved by another editor: its encoding, its mark and its line
    // breaks, and no word lost when the program adds one and writes it anew.
    void userDictionaryFromAnotherEditor_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        const QStringList czech{u"kůň"_s, u"Vellomy"_s};
        QTest::newRow("UTF-8") << "k\xc5\xaf\xc5\x88\nVellomy\n"_ba << czech;
        QTest::newRow("UTF-8 with its mark") << "\xef\xbb\xbfk\xc5\xaf\xc5\x88\r\nVellomy\r\n"_ba << czech;
        QTest::newRow("Windows-1250") << "k\xf9\xf2\r\nVellomy\r\n"_ba << czech;
        QByteArray utf16;
        // UTF-16 little-endian is built by hand: for each code unit, starting with the mark
        // U+FEFF, the low byte and then the high one.
        for (const QChar c : u"\uFEFFkůň\nVellomy"_s)
            utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
        QTest::newRow("UTF-16 with its mark") << utf16 << czech;
        // Blanks around words are trimmed, empty lines are dropped, a lone CR ends a line, and a
        // repeated word is listed once.
        QTest::newRow("old Mac line ends, blanks and repeats") << "  k\xc5\xaf\xc5\x88 \r\rVellomy\rk\xc5\xaf\xc5\x88"_ba
                                                               << czech;
    }
    void userDictionaryFromAnotherEditor()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"slovnik.dic"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        // No dictionaries are loaded, so only the reading and writing of the user list is tested.
        TSpeller speller({u"/nonexistent"_s});
        speller.SetUserDictionary(path);
        QCOMPARE(speller.UserWords(), words);
        QVERIFY(speller.AddToUserDictionary(u"žluťoučký"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // After an add the file is rewritten as UTF-8 with \n endings and no mark, whatever its
        // form before, with the new word last.
        QCOMPARE(f.readAll(), (words.join(u'\n') + u"\nžluťoučký\n"_s).toUtf8());
    }

    void changingTheUserDictionaryKeepsTheDictionarysWords()
    {
        // A user's list that holds a word the dictionary knows: putting
        // another list in its place must not take the word from the dictionary.
        TSpeller speller;
        if (!speller.HasLanguage(u"cs"_s))
            QSKIP("no Czech dictionary installed");
        // The word must already be known from the Czech dictionary before any user list is set.
        QVERIFY(speller.IsCorrect(u"kůň"_s, u"cs"_s));
        QTemporaryDir dir;
        QFile f(dir.filePath(u"a.dic"_s));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("k\xc5\xaf\xc5\x88\nVellomy\n") > 0);
        f.close();
        speller.SetUserDictionary(f.fileName());
        QVERIFY(speller.IsCorrect(u"Vellomy"_s, u"cs"_s));
        speller.SetUserDictionary(dir.filePath(u"b.dic"_s));
        QVERIFY(!speller.IsCorrect(u"Vellomy"_s, u"cs"_s));
        // Dropping the first list's words removed Vellomy but left the dictionary's own kůň.
        QVERIFY(speller.IsCorrect(u"kůň"_s, u"cs"_s));
    }

    void userDictionaryUnwritable()
    {
        QTemporaryDir dir;
        // A folder where the file should be: the write fails with a message.
        const QString path = dir.filePath(u"slovnik.dic"_s);
        // A folder at the file's path makes the write fail.
        QVERIFY(QDir().mkpath(path));
        TSpeller speller;
        speller.SetUserDictionary(path);
        QString error;
        QVERIFY(!speller.AddToUserDictionary(u"Vellomy"_s, &error));
        // The error message must contain the Czech phrase for the user dictionary.
        QVERIFY(error.contains(u"uživatelského slovníku"_s));
        QVERIFY(speller.IsCorrect(u"Vellomy"_s, u"cs"_s)); // still known this session
    }
};

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
