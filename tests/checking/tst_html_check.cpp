// PHP and ASP masking and the HTML check through Tidy, on fixture pages.
#include "settings_core/check_settings.h"
#include "checking/check_worker.h"
#include "../common/checking_fixture.h"
#include "checking/html_check.h"
#include "checking/server_blocks.h"
#include "settings_core/ini_file.h"
#include "read_into.h"
#include "test_files.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestHtmlCheck : public QObject
{
    Q_OBJECT

private slots:
    // In every row the server code becomes spaces of the same count, so offsets in the masked text
    // are those of the page.
    void masking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("php in an attribute") << u"<a href=\"<?php echo $u ?>\">"_s
                                             << u"<a href=\"                \">"_s;
        QTest::newRow("short and echo tags") << u"a<? x ?>b<?= $y ?>c"_s << u"a       b         c"_s;
        QTest::newRow("asp block") << u"<p><% =x %></p>"_s << u"<p>        </p>"_s;
        // The \r\n and \n inside the block are kept, and so is the U+2029 after it; only the
        // block's other characters turn into spaces.
        QTest::newRow("line breaks kept") << u"<?php\r\n$a;\n?>\u2029x"_s << u"     \r\n   \n  \u2029x"_s;
        // Inside PHP a quoted ?> belongs to the string, so only the later ?> closes the block;
        // after a // comment, by contrast, ?> does close it.
        QTest::newRow("?> in a string does not end") << u"<?php $s = \"?>\"; ?>z"_s
                                                   << u"                   z"_s;
        QTest::newRow("?> ends a line comment") << u"<?php // c ?>z"_s << u"             z"_s;
        // With no closing mark the block runs to the text's end: "a<?php b" keeps its "a" and
        // seven spaces, the line break stays and the last "c" becomes one space.
        QTest::newRow("unterminated runs to the end") << u"a<?php b\nc"_s << u"a       \n "_s;
        // An XML declaration and a bare less-than are not server code and pass through untouched.
        QTest::newRow("xml declaration stays") << u"<?xml version=\"1.0\"?>"_s
                                               << u"<?xml version=\"1.0\"?>"_s;
        QTest::newRow("less-than alone stays") << u"a < b <br>"_s << u"a < b <br>"_s;
    }
    void masking()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        const QString out = MaskServerBlocks(text);
        QCOMPARE(out, masked);
        // Equal length is what lets positions found in the masked text be used on the original
        // one.
        QCOMPARE(out.size(), text.size());
    }

    // Each fixture's problem is found at its place; nothing else is reported.
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("atText");
        QTest::addColumn<QStringList>("allowed");
        QTest::newRow("unclosed div") << u"unclosed_div.htm"_s << u"MISSING_ENDTAG_FOR"_s << 5
                                      << u"<div class=\"obal\">"_s << QStringList();
        QTest::newRow("unknown element") << u"unknown_element.htm"_s << u"UNKNOWN_ELEMENT"_s << 5
                                         << u"<blabla>"_s << QStringList{u"DISCARDING_UNEXPECTED"_s};
        QTest::newRow("duplicate id") << u"duplicate_id.htm"_s << u"ANCHOR_NOT_UNIQUE"_s << 6
                                      << u"<p id=\"uvod\">"_s << QStringList();
        QTest::newRow("php blocks, error after them") << u"php_blocks.php"_s << u"UNKNOWN_ELEMENT"_s << 11
                                                      << u"<blabla>"_s << QStringList{u"DISCARDING_UNEXPECTED"_s};
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(int, line);
        QFETCH(QString, atText);
        QFETCH(QStringList, allowed);
        const QString text = CheckingFixture(file);
        QVERIFY(!text.isEmpty());
        QList<TTextRange> blocks;
        // The block ranges go to CheckHtml together with the masked text, and the positions it
        // reports are then read against the unmasked text.
        const QString masked = MaskServerBlocks(text, &blocks);
        const QList<THtmlProblem> problems = CheckHtml(masked, THtmlCheckOptions(), nullptr, &blocks);
        bool found = false;
        for (const THtmlProblem &p : problems) {
            if (p.Key == key) {
                found = true;
                QCOMPARE(p.Line, line);
                // Position and Length cover the whole reported tag in the page itself, not just
                // its start.
                QCOMPARE(text.mid(p.Position, p.Length), atText);
                const QList<int> starts = LineStarts(text);
                QCOMPARE(p.Position, starts[line - 1] + p.Column - 1);
                QVERIFY(!p.Message.isEmpty());
            } else {
                // Any other key must be named in the row's allowed list; the failure message shows
                // the key and its message.
                QVERIFY2(allowed.contains(p.Key), qPrintable(p.Key + u": "_s + p.Message));
            }
        }
        QVERIFY2(found, qPrintable(key));
    }

    void levelsAndErrorsOnly()
    {
        const QString text = CheckingFixture(u"unknown_element.htm"_s);
        const QList<THtmlProblem> all = CheckHtml(text, THtmlCheckOptions());
        THtmlCheckOptions errorsOnly;
        errorsOnly.ErrorsOnly = true;
        const QList<THtmlProblem> errors = CheckHtml(text, errorsOnly);
        // The fixture reports more than errors, so the errors-only list is shorter yet not empty,
        // and each entry in it has the Error level.
        QVERIFY(errors.size() < all.size());
        QVERIFY(!errors.isEmpty());
        for (const THtmlProblem &p : errors)
            QCOMPARE(p.Level, TProblemLevel::Error);
        QCOMPARE(errors.first().Key, u"UNKNOWN_ELEMENT"_s);
    }

    // A page repeating one fault is told it once in memory: the problems
    // share their key's and message's text (tens of thousands on a big page).
    void repeatedProblemsShareTheirTexts()
    {
        // One line per paragraph with the same image, so the page gives exactly 50 reports of one
        // kind.
        QString page = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head><title>t</title></head><body>\n"_s;
        for (int i = 0; i < 50; ++i)
            page += u"<p><img src=\"a.png\"></p>\n"_s;
        page += u"</body></html>\n"_s;
        const QList<THtmlProblem> problems = CheckHtml(page, THtmlCheckOptions());
        QCOMPARE(problems.size(), 50);
        for (const THtmlProblem &p : problems) {
            QCOMPARE(p.Message, problems.first().Message);
            // Equal data pointers show that the strings share one buffer rather than holding equal
            // copies.
            QCOMPARE(p.Message.constData(), problems.first().Message.constData());
            QCOMPARE(p.Key.constData(), problems.first().Key.constData());
        }
    }

    // A page without a doctype is read as the chosen one, and line 1's
    // columns are still the page's own.
    void assumedDoctype()
    {
        const QString text = u"<html><head><title>t</title></head><body><blabla>x</blabla></body></html>"_s;
        // The page has no doctype, and the default options still raise no MISSING_DOCTYPE.
        const QList<THtmlProblem> problems = CheckHtml(text, THtmlCheckOptions());
        bool unknown = false;
        for (const THtmlProblem &p : problems) {
            QVERIFY2(p.Key != u"MISSING_DOCTYPE"_s, "the assumed doctype counts as given");
            if (p.Key == u"UNKNOWN_ELEMENT"_s) {
                unknown = true;
                QCOMPARE(p.Column, int(text.indexOf(u"<blabla>"_s)) + 1);
            }
        }
        QVERIFY(unknown);
        // The summary attribute is obsolete in HTML5 only.
        const QString table = u"<html><head><title>t</title></head><body><table summary=\"s\"><tr><td>x</td></tr></table></body></html>"_s;
        THtmlCheckOptions strict;
        strict.Doctype = u"strict"_s;
        const auto keys = [](const QList<THtmlProblem> &ps) {
            QStringList k;
            for (const THtmlProblem &p : ps)
                k << p.Key;
            return k;
        };
        // The default options report the summary attribute as obsolete, so their assumed doctype
        // is HTML5; with strict assumed, the same table gives no report at all.
        QCOMPARE(keys(CheckHtml(table, THtmlCheckOptions())), QStringList{u"BAD_SUMMARY_HTML5"_s});
        QCOMPARE(keys(CheckHtml(table, strict)), QStringList());
        // A doctype of the page's own wins over the assumed one.
        QCOMPARE(keys(CheckHtml(u"<!DOCTYPE html>"_s + table, strict)), QStringList{u"BAD_SUMMARY_HTML5"_s});
    }

    void editorLineBreaksAndWideCharacters()
    {
        // The editor's own text has U+2029 between lines; a character beyond
        // the basic plane is two here and one for Tidy.
        const QString text = u"<!DOCTYPE html>\u2029<html><head><title>t</title></head><body>\u2029<p>\U0001F600\t<blabla>x</blabla></p></body></html>"_s;
        for (const THtmlProblem &p : CheckHtml(text, THtmlCheckOptions())) {
            if (p.Key == u"UNKNOWN_ELEMENT"_s) {
                QCOMPARE(p.Line, 3);
                // Only the start is compared, over eight characters, the length of "<blabla>".
                QCOMPARE(text.mid(p.Position, 8), u"<blabla>"_s);
                return;
            }
        }
        QFAIL("no report of the unknown element");
    }

    // Several reports on one line, with wide characters between them, each
    // at its own tag.
    void manyProblemsOnOneLine()
    {
        QString text = u"<!DOCTYPE html><html><head><title>t</title></head><body><p>"_s;
        for (int i = 0; i < 50; ++i)
            text += u"\U0001F600 <xa%1>x</xa%1> \t"_s.arg(i);
        text += u"</p></body></html>"_s;
        int unknown = 0;
        for (const THtmlProblem &p : CheckHtml(text, THtmlCheckOptions())) {
            QCOMPARE(p.Line, 1);
            // On a single line Position is just Column minus one, so this holds for every report,
            // whatever its key.
            QCOMPARE(p.Position, p.Column - 1);
            if (p.Key == u"UNKNOWN_ELEMENT"_s) {
                // Reports come in page order, so the count of unknown elements seen so far names
                // the next tag.
                QCOMPARE(text.mid(p.Position, p.Length), u"<xa%1>"_s.arg(unknown));
                ++unknown;
            }
        }
        QCOMPARE(unknown, 50);
    }

    void translations()
    {
        TTidyTranslations t;
        t.Insert(u"MISSING_ENDTAG_FOR"_s, u"chybí </%s>"_s);
        // %s and %u take the arguments in turn, and %% gives one percent sign.
        t.Insert(u"TWO"_s, u"%s a %u, 100 %%"_s);
        QCOMPARE(t.Translate(u"MISSING_ENDTAG_FOR"_s, {u"div"_s}), u"chybí </div>"_s);
        QCOMPARE(t.Translate(u"TWO"_s, {u"x"_s, u"3"_s}), u"x a 3, 100 %"_s);
        // Fewer arguments than placeholders, or a key not in the table, give an empty string.
        QCOMPARE(t.Translate(u"TWO"_s, {u"x"_s}), QString()); // too few: Tidy's own text is used
        QCOMPARE(t.Translate(u"OTHER"_s, {}), QString());

        // The shipped table gives the fixtures' messages in Czech.
        TTidyTranslations shipped;
        // ReadInto fills the table from what Read returns and must succeed, or the test stops
        // here.
        QVERIFY(ReadInto(shipped, TTidyTranslations::Read(QStringLiteral(SHIPPED_DATA_DIR "/Data/Kontrola/tidy_cs.txt"))));
        const QList<THtmlProblem> problems = CheckHtml(CheckingFixture(u"unclosed_div.htm"_s), THtmlCheckOptions(), &shipped);
        QVERIFY(!problems.isEmpty());
        // The first report for the unclosed div fixture uses the table's entry with "div" filled
        // in.
        QCOMPARE(problems.first().Message, u"chybí </div>"_s);
    }

    void settingsInConfig_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("errorsOnly");
        QTest::addColumn<QString>("doctype");
        QTest::addColumn<bool>("spelling");
        QTest::addColumn<QString>("language");
        // An empty file stands for a config with no [Kontrola] section: HTML check on, all levels,
        // html5, spelling on and Czech.
        QTest::newRow("missing section: defaults") << QString() << true << false << u"html5"_s << true << u"cs"_s;
        QTest::newRow("all set") << u"[Kontrola]\nHTML=0\nJenchyby=1\nDoctype=strict\nPravopis=0\nJazyk=en\n"_s
                                 << false << true << u"strict"_s << false << u"en"_s;
        // Doctype and Jazyk values that the reader does not know fall back to html5 and cs, as if
        // they were absent.
        QTest::newRow("unknown values fall back")
            << u"[Kontrola]\nDoctype=xhtml9\nJazyk=klingon\n"_s << true << false << u"html5"_s << true << u"cs"_s;
    }
    void settingsInConfig()
    {
        QFETCH(QString, ini);
        QTemporaryDir dir;
        // WriteFileBytes returns the path it wrote to, which the reader then opens.
        const QString path = WriteFileBytes(dir.filePath(u"config.ini"_s), ini.toUtf8());
        TIniFile file;
        QVERIFY(ReadInto(file, TIniFile::Read(path)));
        const TCheckSettings s = ReadCheckSettings(file);
        QTEST(s.Html, "html");
        QTEST(s.ErrorsOnly, "errorsOnly");
        QTEST(s.Doctype, "doctype");
        QTEST(s.Spelling, "spelling");
        QTEST(s.Language, "language");
        // Written and read back unchanged.
        TIniFile out;
        WriteCheckSettings(out, s);
        QCOMPARE(ReadCheckSettings(out), s);
    }

    void checkedPages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("checked");
        // Only the extension decides, in any letter case: .htm, .html, .php and .asp count, while
        // .css and .js do not.
        QTest::newRow("htm") << u"/a/b.htm"_s << true;
        QTest::newRow("HTML in capitals") << u"/a/B.HTML"_s << true;
        QTest::newRow("php") << u"/a/index.php"_s << true;
        QTest::newRow("asp") << u"/a/x.asp"_s << true;
        QTest::newRow("style sheet") << u"/a/s.css"_s << false;
        QTest::newRow("script") << u"/a/s.js"_s << false;
        // Only the file name's own extension counts, so a folder named like a page does not make
        // its files pages.
        QTest::newRow("dot in a folder only") << u"/a.htm/readme"_s << false;
    }
    void checkedPages()
    {
        QFETCH(QString, path);
        QTEST(IsCheckedPage(path), "checked");
    }

    // The worker reports the newest job only; an older one is dropped.
    void workerKeepsOnlyTheNewest()
    {
        TTidyTranslations none;
        // With no speller and Spelling off, only the HTML check runs.
        TCheckWorker worker(nullptr, &none);
        QSignalSpy spy(&worker, &TCheckWorker::Finished);
        TCheckJob old;
        // Two hundred copies keep the older job running when the newer one arrives.
        old.Text = CheckingFixture(u"unknown_element.htm"_s).repeated(200);
        old.Spelling = false;
        TCheckJob newer;
        newer.Text = CheckingFixture(u"duplicate_id.htm"_s);
        newer.Spelling = false;
        worker.Submit(old);
        const quint64 g = worker.Submit(newer);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 20000);
        // The extra wait lets any late report of the old job arrive before the count is checked
        // again.
        QTest::qWait(100);
        QCOMPARE(spy.size(), 1);
        const auto result = spy.first().first().value<TCheckResult>();
        QCOMPARE(result.Generation, g);
        // The one result holds the duplicate-id fixture's single problem and none of the old
        // page's.
        QCOMPARE(result.Problems.size(), 1);
        QCOMPARE(result.Problems.first().Key, u"ANCHOR_NOT_UNIQUE"_s);
    }

    void staleRunStops()
    {
        // When latest holds a generation other than the job's, here 2 against 1, RunCheck returns
        // a Cancelled result; once latest is 1 the run completes.
        std::atomic<quint64> latest{2};
        TCheckJob job;
        job.Generation = 1;
        job.Text = CheckingFixture(u"unknown_element.htm"_s);
        QVERIFY(RunCheck(job, nullptr, nullptr, &latest).Cancelled);
        latest = 1;
        QVERIFY(!RunCheck(job, nullptr, nullptr, &latest).Cancelled);
    }
};

QTEST_GUILESS_MAIN(TestHtmlCheck)
#include "tst_html_check.moc"
