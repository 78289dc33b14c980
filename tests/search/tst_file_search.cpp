// Searching and replacing in files: a fixture folder of pages in several
// encodings and line-end styles, the masks, the skipped folders and files,
// the background job, and replacements checked byte for byte.
#include "search/file_walker.h"
#include "search/replace_in_files.h"
#include "search/search_job.h"
#include "test_files.h"

#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The row names of findsInEachEncoding give each fixture's encoding and line ends; each holds the
// search word at the lines and columns those rows expect.
const QByteArray kWin1250 = "<p>P\xF8\xEDli\x9A k\xF9\xF2</p>\r\n<p>K\xD9\xD2 a k\xF9\xF2</p>\r\n";
const QByteArray kUtf8Lf = "x\nk\xC5\xAF\xC5\x88 a k\xC5\xAF\xC5\x88\n";
// The length is passed explicitly because the bytes contain NUL characters, and the constructor
// that takes only a pointer would stop at the first one.
const QByteArray kUtf16Cr = QByteArray("\xFF\xFE", 2) + QByteArray("k\0\x6F\x01\x48\x01\r\0x\0\r\0", 12);
const QByteArray kUtf8BomMixed = "\xEF\xBB\xBFvar a;\r\nb\rc\nk\xC5\xAF\xC5\x88;\r\n";

} // namespace

class TestFileSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const { WriteFileBytes(path(name), bytes); }
    QByteArray read(const QString &name) const { return ReadFileBytes(path(name)); }
    // The fourth field turns on regular expressions, as the regex queries below show; matchCase
    // defaults to true.
    static TSearchQuery kun(bool matchCase = true) { return {QStringLiteral("kůň"), matchCase, false, false}; }
    // The job's Finished (stopped, files, hits) as the dialog receives it, in
    // this thread; a QSignalSpy would append from the job's thread while
    // this one reads.
    QList<QVariantList> finishedCalls;
    // The receiver lives in this thread, so the connection is queued and the lambda runs only
    // while this thread processes events, for example inside QTRY_COMPARE. The list is a member,
    // so the returned reference stays valid, and it is cleared so that each test counts only its
    // own job.
    const QList<QVariantList> &FinishedInThisThread(TSearchJob &job, QObject &receiver)
    {
        finishedCalls.clear();
        connect(&job, &TSearchJob::Finished, &receiver,
                [this](bool stopped, int files, int hits) { finishedCalls << QVariantList{stopped, files, hits}; });
        return finishedCalls;
    }

private slots:
    void init()
    {
        // A fresh folder for each test, so a replacement that rewrote a file cannot affect a later
        // test.
        dir = std::make_unique<QTemporaryDir>();
        write(QStringLiteral("a.htm"), kWin1250);
        write(QStringLiteral("b.html"), kUtf8Lf);
        write(QStringLiteral("c.php"), kUtf16Cr);
        write(QStringLiteral("sub/f.js"), kUtf8BomMixed);
        write(QStringLiteral("notes.txt"), "k\xC5\xAF\xC5\x88");
        // Beside the four fixtures, these files must be passed over: one in a hidden .git folder,
        // the ~$ working copy and its journal, notes.txt, which the default masks exclude, and
        // picture.htm, whose header and NUL bytes make it binary.
        write(QStringLiteral(".git/e.htm"), "k\xC5\xAF\xC5\x88");
        write(QStringLiteral("~$a.htm~"), kWin1250);
        write(QStringLiteral("~$a.htm~journal~"), kWin1250); // a big page's journal
        // The length 13 is given because of the NUL bytes.
        write(QStringLiteral("picture.htm"), QByteArray("GIF89a\0\0k\xC5\xAF\xC5\x88", 13));
    }
    void cleanup() { dir.reset(); }

    void masks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("masks");
        QTest::addColumn<bool>("fits");
        // The rows show that the default masks ignore letter case and accept versioned php
        // extensions, that an empty mask list lets every name through, and that a mask must cover
        // the whole name, so "x.html.bak" fails "*.html".
        QTest::newRow("default page") << "index.HTM" << FileWalker::DefaultMasks() << true;
        QTest::newRow("default php with version") << "a.php3" << FileWalker::DefaultMasks() << true;
        QTest::newRow("default style sheet") << "site.css" << FileWalker::DefaultMasks() << true;
        QTest::newRow("default not a project") << "web.vpq" << FileWalker::DefaultMasks() << false;
        QTest::newRow("default not text") << "notes.txt" << FileWalker::DefaultMasks() << false;
        QTest::newRow("question mark") << "a1.htm" << "a?.htm" << true;
        QTest::newRow("comma and spaces") << "x.js" << "*.htm, *.js" << true;
        QTest::newRow("empty means all") << "x.bin" << "" << true;
        QTest::newRow("whole name must fit") << "x.html.bak" << "*.html" << false;
    }
    void masks()
    {
        QFETCH(QString, name);
        QFETCH(QString, masks);
        QFETCH(bool, fits);
        QCOMPARE(FileWalker::Matches(name, FileWalker::ParseMasks(masks)), fits);
    }

    void walkerSkipsHiddenFoldersAndWorkingCopies()
    {
        // picture.htm is still collected, because the binary check happens in the searcher and not
        // in the walker; .git, the ~$ files and notes.txt are left out.
        const QStringList found = FileWalker::Collect(dir->path(), FileWalker::DefaultMasks());
        QCOMPARE(found, (QStringList{path(QStringLiteral("a.htm")), path(QStringLiteral("b.html")),
                                     path(QStringLiteral("c.php")), path(QStringLiteral("picture.htm")),
                                     path(QStringLiteral("sub/f.js"))}));
        // Every name: still neither a working copy nor its journal.
        const QStringList all = FileWalker::Collect(dir->path(), QString());
        // With empty masks, the text file is collected but the ~$ names still are not.
        QVERIFY(all.contains(path(QStringLiteral("notes.txt"))));
        for (const QString &f : all)
            QVERIFY2(!QFileInfo(f).fileName().startsWith(QStringLiteral("~$")), qPrintable(f));
    }

    void findsInEachEncoding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("Windows-1250, CR LF, match case") << "a.htm" << true << QList<int>{0, 1} << QList<int>{10, 9};
        QTest::newRow("Windows-1250, any case") << "a.htm" << false << QList<int>{0, 1, 1} << QList<int>{10, 3, 9};
        QTest::newRow("UTF-8, LF") << "b.html" << true << QList<int>{1, 1} << QList<int>{0, 6};
        QTest::newRow("UTF-16, CR") << "c.php" << true << QList<int>{0} << QList<int>{0};
        QTest::newRow("UTF-8 with mark, mixed line ends") << "sub/f.js" << true << QList<int>{3} << QList<int>{0};
        QTest::newRow("binary file skipped") << "picture.htm" << true << QList<int>{} << QList<int>{};
    }
    void findsInEachEncoding()
    {
        QFETCH(QString, name);
        QFETCH(bool, matchCase);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, columns);
        // The word search (lines decoded one by one) and the regular
        // expression (the whole file decoded) must agree.
        for (const bool regex : {false, true}) {
            TSearchQuery q = kun(matchCase);
            q.regex = regex;
            const TFileSearcher searcher(q);
            QList<int> l, c;
            for (const TLineHit &h : searcher.SearchBytes(read(name))) {
                l << h.line;
                c << h.column;
                // The slice of the preview line must be exactly the matched text; it is lowercased
                // because any-case hits may differ in case.
                QCOMPARE(h.preview.mid(h.previewColumn, h.previewLength).toLower(), QStringLiteral("kůň"));
            }
            QCOMPARE(l, lines);
            QCOMPARE(c, columns);
        }
    }

    void byteTestFindsEveryPlace()
    {
        // The needle at each offset of a long line, in both cases, also where
        // fewer than sixteen bytes remain: none may be passed over.
        for (const bool matchCase : {true, false}) {
            const TFileSearcher searcher({QStringLiteral("Vellomy"), matchCase, false, false});
            // The word is placed at offsets 0 to 39, followed by 0 to 4 'y' bytes, so it often
            // falls in the final part shorter than sixteen bytes. For example, at 12 gives 12 + 7
            // + 2 = 21 bytes, and the single hit must be at column 12.
            for (int at = 0; at < 40; ++at) {
                for (const QByteArray &word : {QByteArray("Vellomy"), QByteArray("vELLOMY")}) {
                    QByteArray bytes(at, 'x');
                    bytes += word + QByteArray(at % 5, 'y');
                    const QList<TLineHit> hits = searcher.SearchBytes(bytes);
                    // A case-sensitive search matches only the exact spelling; an any-case search
                    // matches both spellings.
                    const bool expected = !matchCase || word == "Vellomy";
                    QCOMPARE(hits.size(), expected ? 1 : 0);
                    if (expected)
                        QCOMPARE(hits[0].column, at);
                }
            }
        }
    }

    // A U+FEFF inside a UTF-8 file (a second mark, or files joined) is a
    // character of its line: the hit is placed after it, and the line is
    // read as UTF-8, as a search of the whole text reads it.
    void aMarkInsideTheTextIsACharacter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("at a line's start after the file's mark")
            << "\xEF\xBB\xBFx\n\xEF\xBB\xBF k\xC5\xAF\xC5\x88\n"_ba << u"kůň"_s << 1 << 2;
        QTest::newRow("at a line's start, the line otherwise ASCII") << "\xEF\xBB\xBFx\n\xEF\xBB\xBF" "ab\n"_ba << u"ab"_s << 1 << 1;
        QTest::newRow("starting the first line that is not ASCII")
            << "\r\n\xEF\xBB\xBFk\xC5\xAF\xC5\x88\n"_ba << u"kůň"_s << 1 << 1;
        // Only the file's own leading mark is skipped; the second mark counts as a character, so
        // "ab" is at column 1. In the first row, the mark and a space put the word at column 2.
        QTest::newRow("a second mark after the file's own") << "\xEF\xBB\xBF\xEF\xBB\xBF" "ab"_ba << u"ab"_s << 0 << 1;
    }
    void aMarkInsideTheTextIsACharacter()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        const TFileSearcher searcher({text, true, false, false});
        const QList<TLineHit> hits = searcher.SearchBytes(bytes);
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits[0].line, line);
        QCOMPARE(hits[0].column, column);
        // The whole file is decoded with its detected kind and searched as text; the byte search
        // must produce the same hits.
        const QString decoded = FileText::Decode(bytes, FileText::Detect(bytes));
        QVERIFY(FileSearch::SameMatches(hits, searcher.SearchText(decoded)));
    }

    void aSpliceNeverCutsACharacterInTwo()
    {
        // An emoji is two UTF-16 units but one UTF-8 character: a piece that
        // starts or ends between them has no place in the bytes.
        const QByteArray bytes = "a\xF0\x9F\x98\x80" "b";
        const QString text = FileText::Decode(bytes, FileText::TKind::Utf8);
        // The emoji takes two UTF-16 units, so the text has four: 'a', the pair, and 'b'.
        QCOMPARE(text.size(), 4);
        QByteArray out = "untouched";
        // Pieces are given as start, length and new text in UTF-16 units: {2,1} starts inside the
        // pair and {0,2} ends inside it. Both are refused, and out is left as it was.
        QVERIFY(!FileText::Splice(bytes, FileText::TKind::Utf8, text, {{2, 1, u"x"_s}}, &out));
        QVERIFY(!FileText::Splice(bytes, FileText::TKind::Utf8, text, {{0, 2, u"x"_s}}, &out));
        QCOMPARE(out, "untouched"_ba);
        // {1,2} covers the whole pair, so it is replaced as a single character.
        QVERIFY(FileText::Splice(bytes, FileText::TKind::Utf8, text, {{1, 2, u"x"_s}}, &out));
        QCOMPARE(out, "axb"_ba);
    }

    void lineNumbersInALongFileWithMixedLineEnds()
    {
        // Lines counted sixteen bytes at a time (the word search) and one
        // character at a time (an expression searched in the whole text) agree.
        QByteArray bytes;
        const char *ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
        // i % 7 == 0 holds for i = 0, 7, ..., 399, which is 58 values, hence the 58 hits below.
        // The line-end index (i*5 + i/3) % 4 mixes all four endings, including the double CR LF
        // that leaves empty lines.
        for (int i = 0; i < 400; ++i) {
            bytes += QByteArray(i % 37, 'x');
            if (i % 7 == 0)
                bytes += "kun";
            bytes += ends[(i * 5 + i / 3) % 4];
        }
        const TFileSearcher lines({QStringLiteral("kun"), true, false, false});
        const TFileSearcher whole({QStringLiteral("(?:kun)"), true, false, true});
        // Only the plain word is searched line by line; the expression, although it cannot span
        // lines, goes through the whole-text path, so the two paths are compared.
        QVERIFY(lines.Matcher().LineLocal());
        QVERIFY(!whole.Matcher().LineLocal());
        const QList<TLineHit> a = lines.SearchBytes(bytes);
        const QList<TLineHit> b = whole.SearchBytes(bytes);
        QCOMPARE(a.size(), 58);
        QVERIFY(FileSearch::SameMatches(a, b));
        QCOMPARE(a.last().line, b.last().line);
    }

    void expressionAcrossLines()
    {
        // \s may take a line break: the whole file is searched, not line by line.
        const TFileSearcher searcher({QStringLiteral("k\\w+</p>\\s+<p>K"), false, false, true});
        QVERIFY(!searcher.Matcher().LineLocal());
        const QList<TLineHit> hits = searcher.SearchBytes(read(QStringLiteral("a.htm")));
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits[0].line, 0);
        QCOMPARE(hits[0].endLine, 1);
        QCOMPARE(hits[0].endColumn, 4);
        QCOMPARE(hits[0].previewLength, 7);
    }

    void jobSearchesOpenTextsAndSkipsTheRest()
    {
        // Start takes explicit files, a folder, masks and the texts of open documents; the open
        // text of a.htm is searched instead of its bytes on disk.
        TSearchJob job(kun(), QStringLiteral("kobyla"));
        QList<TFileHits> found;
        QObject receiver;
        connect(&job, &TSearchJob::FileFound, &receiver, [&](const TFileHits &h) { found << h; });
        const QList<QVariantList> &finished = FinishedInThisThread(job, receiver);
        // a.htm is open in the program with an unsaved text.
        job.Start({}, dir->path(), FileWalker::DefaultMasks(),
                  {{path(QStringLiteral("a.htm")), QStringLiteral("nic\nkůň, kůň")}});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // FileFound arrives in whatever order the worker threads finish, so the hits are sorted by
        // path before comparing.
        std::sort(found.begin(), found.end(), [](const TFileHits &a, const TFileHits &b) { return a.path < b.path; });
        QStringList paths;
        for (const TFileHits &h : found)
            paths << QFileInfo(h.path).fileName();
        QCOMPARE(paths, (QStringList{u"a.htm"_s, u"b.html"_s, u"c.php"_s, u"f.js"_s}));
        QCOMPARE(found[0].hits.size(), 2);
        QCOMPARE(found[0].hits[1].line, 1);
        QCOMPARE(found[0].hits[1].column, 5);
        QCOMPARE(found[0].hits[1].replacement, QStringLiteral("kobyla"));
        QCOMPARE(finished[0][0].toBool(), false);
        QCOMPARE(finished[0][1].toInt(), 4);
        QCOMPARE(finished[0][2].toInt(), 6);
    }

    void searchEndsAtTheHitLimit()
    {
        // Every byte is a hit, so the file holds ten more hits than the limit allows.
        write(QStringLiteral("many.htm"), QByteArray(TSearchJob::kMaxHits + 10, 'a'));
        TSearchJob job({QStringLiteral("a"), true, false, false}, std::nullopt);
        QObject receiver;
        const QList<QVariantList> &finished = FinishedInThisThread(job, receiver);
        job.Start({path(QStringLiteral("many.htm"))}, QString(), QString(), {});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(job.HitLimitReached());
        QCOMPARE(finished[0][0].toBool(), false); // not stopped by the user
        // Only at least the limit is required; the count may go past it.
        QVERIFY(finished[0][2].toInt() >= TSearchJob::kMaxHits);
    }

    // "Hledat" pressed again while a search runs: the old threads stop
    // before the new search starts, and only the last search ends unstopped.
    void aNewSearchReplacesARunningOne()
    {
        // Two hundred pages of two hundred lines each give the job enough work that Start is
        // called again while a search is still running.
        for (int i = 0; i < 200; ++i)
            write(u"many/p%1.htm"_s.arg(i), QByteArray("kůň\n").repeated(200));
        TSearchJob job(kun(), std::nullopt);
        QObject receiver;
        const QList<QVariantList> &finished = FinishedInThisThread(job, receiver);
        for (int round = 0; round < 4; ++round)
            job.Start({}, dir->path(), FileWalker::DefaultMasks(), {});
        // Each Start produces exactly one Finished, four in all, and no thread is left running.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 20000);
        QVERIFY(!job.IsRunning());
        QCOMPARE(finished.last()[0].toBool(), false);
        QCOMPARE(finished.last()[1].toInt(), 200 + 4); // the pages, a.htm, b.html, c.php and sub/f.js
    }

    void replacesTickedMatchesKeepingEveryOtherByte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QByteArray>("expected");
        // Each row ticks some of the file's hits; unticked hits and every other byte, including
        // the line ends and any mark, must stay as they were.
        QTest::newRow("Windows-1250, second of two unticked")
            << "a.htm" << QList<bool>{true, false}
            << QByteArray("<p>P\xF8\xEDli\x9A kon\xEC</p>\r\n<p>K\xD9\xD2 a k\xF9\xF2</p>\r\n");
        QTest::newRow("UTF-8, first unticked") << "b.html" << QList<bool>{false, true}
                                               << QByteArray("x\nk\xC5\xAF\xC5\x88 a kon\xC4\x9B\n");
        QTest::newRow("UTF-16, CR line ends") << "c.php" << QList<bool>{true}
                                              << QByteArray("\xFF\xFE", 2) + QByteArray("k\0o\0n\0\x1B\x01\r\0x\0\r\0", 14);
        QTest::newRow("UTF-8 with mark, mixed line ends") << "sub/f.js" << QList<bool>{true}
                                                          << QByteArray("\xEF\xBB\xBFvar a;\r\nb\rc\nkon\xC4\x9B;\r\n");
    }
    void replacesTickedMatchesKeepingEveryOtherByte()
    {
        QFETCH(QString, name);
        QFETCH(QList<bool>, ticked);
        QFETCH(QByteArray, expected);
        const TFileSearcher searcher(kun(), QStringLiteral("koně"));
        const QList<TLineHit> preview = searcher.SearchBytes(read(name));
        QCOMPARE(preview.size(), ticked.size());
        // Unusual permissions are set before the rewrite so the test can check that the rewrite
        // keeps them.
        QFile::setPermissions(path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        const QFileDevice::Permissions permissions = QFile::permissions(path(name));
        // Starts at -1 so the test can see that the call writes the count.
        int count = -1;
        // An empty string means the replacement succeeded.
        QCOMPARE(ReplaceInFiles::ReplaceInFile(path(name), searcher.Matcher(), QStringLiteral("koně"), preview,
                                               ticked, &count),
                 QString());
        QCOMPARE(count, int(ticked.count(true)));
        QCOMPARE(read(name), expected);
        QCOMPARE(QFile::permissions(path(name)), permissions);
    }

    void regexGroupsInFiles()
    {
        write(QStringLiteral("g.htm"), "<B>tu\xE8n\xE9</B>\r\n<b>x</b>\n");
        // Matching ignores case, so both <B> and <b> match; \1 puts the captured word back, and
        // the file keeps its own encoding.
        const TSearchQuery q{QStringLiteral("<b>(\\w+)</b>"), false, false, true};
        const TFileSearcher searcher(q, QStringLiteral("<strong>\\1</strong>"));
        const QList<TLineHit> preview = searcher.SearchBytes(read(QStringLiteral("g.htm")));
        QCOMPARE(preview.size(), 2);
        QCOMPARE(preview[0].replacement, QStringLiteral("<strong>tučné</strong>"));
        int count = 0;
        QVERIFY(ReplaceInFiles::ReplaceInFile(path(QStringLiteral("g.htm")), searcher.Matcher(),
                                              QStringLiteral("<strong>\\1</strong>"), preview, {true, true}, &count)
                    .isEmpty());
        QCOMPARE(read(QStringLiteral("g.htm")),
                 QByteArray("<strong>tu\xE8n\xE9</strong>\r\n<strong>x</strong>\n"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only file") << "readonly" << "soubor je jen pro čtení";
        QTest::newRow("changed since the search") << "changed" << "soubor se od hledání změnil";
        QTest::newRow("gone since the search") << "gone" << "soubor už neexistuje";
        QTest::newRow("mark says UTF-8, bytes are not") << "broken" << "soubor nemá platné kódování, nahrazením by se poškodil";
    }
    void refusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        const QString name = QStringLiteral("r.htm");
        // Only the broken row writes bytes whose mark promises UTF-8 while a later byte is not
        // valid UTF-8; the other rows use the Windows-1250 fixture.
        write(name, situation == QStringLiteral("broken") ? QByteArray("\xEF\xBB\xBFk\xC5\xAF\xC5\x88 \xFF\r\n")
                                                          : kWin1250);
        const TFileSearcher searcher(kun());
        const QList<TLineHit> preview = searcher.SearchBytes(read(name));
        QVERIFY(!preview.isEmpty());
        if (situation == QStringLiteral("readonly"))
            QFile::setPermissions(path(name), QFileDevice::ReadOwner | QFileDevice::ReadUser);
        if (situation == QStringLiteral("changed"))
            write(name, "\r\n" + kWin1250);
        if (situation == QStringLiteral("gone"))
            QFile::remove(path(name));
        // Read after the change, so a refusal must leave the file exactly as this read found it.
        const QByteArray before = read(name);
        int count = -1;
        QCOMPARE(ReplaceInFiles::ReplaceInFile(path(name), searcher.Matcher(), QStringLiteral("x"), preview,
                                               QList<bool>(preview.size(), true), &count),
                 message);
        // When the call refuses, it returns the message, reports zero replacements and writes
        // nothing.
        QCOMPARE(count, 0);
        QCOMPARE(read(name), before);
    }

    void replacedTextOfAnOpenDocument()
    {
        const TFileSearcher searcher(kun(false), QStringLiteral("kůň"));
        const QString text = QStringLiteral("Kůň\nkůň kůň");
        const QList<TLineHit> preview = searcher.SearchText(text);
        int count = 0;
        // The first and third hits are ticked; the search ignores case, so the capitalised first
        // word is replaced, and the middle hit stays.
        QCOMPARE(ReplaceInFiles::ReplacedText(text, searcher.Matcher(), QStringLiteral("pes"), preview,
                                              {true, false, true}, &count),
                 std::optional<QString>(QStringLiteral("pes\nkůň pes")));
        QCOMPARE(count, 2);
        // This text has one more match than the three in the preview, and the call returns nullopt
        // instead of a text.
        QCOMPARE(ReplaceInFiles::ReplacedText(text + QStringLiteral(" kůň"), searcher.Matcher(), QStringLiteral("pes"),
                                              preview, {true, true, true}, &count),
                 std::nullopt);
    }
};

// The search tests need no windows, so the application object created here has no GUI.
QTEST_GUILESS_MAIN(TestFileSearch)
#include "tst_file_search.moc"
