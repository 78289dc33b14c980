// The text's rope: edits against a plain string, shared versions, the
// difference of two versions, and the encoding of a version piece by piece.
#include "buffer/rope_codec.h"
#include "buffer/text_rope.h"
#include "whole_string_encoding.h"

#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// One replacement in QString::replace terms: removed units starting at pos give way to inserted.
struct TEdit {
    qsizetype pos;
    qsizetype removed;
    QString inserted;
};

// The text is taken by value, so the caller's string is left unchanged.
QString Applied(QString text, const TEdit &e)
{
    text.replace(e.pos, e.removed, e.inserted);
    return text;
}

QString Pair()
{
    return QString::fromUcs4(U"\U0001F600"); // one character, two UTF-16 units
}

// Every line ends with U+2029, the separator a document's raw text holds in place of a newline.
QString Lines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<P>line %1</P>").arg(i) + QChar(QChar::ParagraphSeparator);
    return text;
}

// text as a rope whose pieces join exactly at cuts (each piece longer than
// the 32 characters an edit copies beside it): a large insertion at a cut
// splits the piece there, and taking it out again leaves the two halves.
TTextRope JoinedAt(const QString &text, const QList<qsizetype> &cuts)
{
    // Each wedge is taken out again before the next cut is made, so every cut is an offset into
    // the unchanged text.
    const QString wedge(5000, u'w');
    TTextRope rope(text);
    for (qsizetype cut : cuts)
        rope = rope.Replaced(cut, 0, wedge).Replaced(cut, wedge.size(), {});
    return rope;
}

// Offsets where one piece ends and the next begins, without 0; a rope of one piece gives an empty
// list, so comparing with the cuts also rules out extra joins.
QList<qsizetype> Joins(const TTextRope &rope)
{
    QList<qsizetype> joins;
    qsizetype at = 0;
    rope.ForEachPiece([&](QStringView piece) {
        if (at > 0)
            joins.append(at);
        at += piece.size();
    });
    return joins;
}

} // namespace

Q_DECLARE_METATYPE(QList<TEdit>)
Q_DECLARE_METATYPE(QList<qsizetype>)

class TestTextRope : public QObject
{
    Q_OBJECT

private slots:
    void editsMatchAString_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<TEdit>>("edits");
        const QString big = Lines(2000);
        const QString sep(QChar(QChar::ParagraphSeparator));
        QTest::newRow("typing into an empty text")
            << QString() << QList<TEdit>{{0, 0, u"a"_s}, {1, 0, u"b"_s}, {2, 0, u"c"_s}};
        // "middle" becomes "<middle", then "<middle>" with 7 as the very end, then "middle>", and
        // replacing the "e" at 5 gives "middl!>".
        QTest::newRow("at the start and the end")
            << u"middle"_s << QList<TEdit>{{0, 0, u"<"_s}, {7, 0, u">"_s}, {0, 1, {}}, {5, 1, u"!"_s}};
        QTest::newRow("deleting everything") << u"abc"_s << QList<TEdit>{{0, 3, {}}, {0, 0, u"x"_s}};
        // The rope treats CR and LF as ordinary units: the steps give "a\r\n\r\nb", then
        // "a\r\n\rb", then "a\r\r\rb".
        QTest::newRow("CR LF kept as two characters")
            << u"a\r\nb"_s << QList<TEdit>{{1, 0, u"\r\n"_s}, {4, 1, {}}, {2, 1, u"\r"_s}};
        // After the first insertion the units are x at 0, pairs at 1 to 2 and 3 to 4, y at 5;
        // removing 3 and 4 takes the second pair whole.
        QTest::newRow("surrogate pairs inserted and removed")
            << (u"x"_s + Pair() + u"y"_s)
            << QList<TEdit>{{1, 0, Pair()}, {5, 0, Pair() + Pair()}, {3, 2, {}}, {0, 1, {}}};
        QTest::newRow("line breaks joined and split")
            << (u"one"_s + sep + u"two"_s) << QList<TEdit>{{3, 1, {}}, {3, 0, sep + sep}, {0, 0, sep}};
        // The removal from 50 starts inside the original page and runs through the pasted copy,
        // and the last edit replaces the final ten units with 5000.
        QTest::newRow("a large paste and its removal")
            << big << QList<TEdit>{{100, 0, big}, {50, big.size(), {}}, {big.size() - 10, 10, big.left(5000)}};
        // 300 keys typed one after another from 1000, then 50 backspaces that walk back over the
        // typed run.
        QTest::newRow("typing through a long page")
            << big << [&] {
                   QList<TEdit> typing;
                   for (int i = 0; i < 300; ++i)
                       typing.append({1000 + i, 0, QString(QChar(u'a' + i % 26))});
                   for (int i = 0; i < 50; ++i)
                       typing.append({1299 - i, 1, {}});
                   return typing;
               }();
        // QString::replace stops at the end of the string, giving "abZ", and the rope must clamp
        // the same way.
        QTest::newRow("out of range is clamped")
            << u"abc"_s << QList<TEdit>{{2, 10, u"Z"_s}};
    }
    // Length and shape are checked after every edit, not only at the end, so a fault is caught at
    // the edit that makes it.
    void editsMatchAString()
    {
        QFETCH(QString, start);
        QFETCH(QList<TEdit>, edits);
        QString expected = start;
        TTextRope rope(start);
        for (const TEdit &e : edits) {
            expected = Applied(expected, e);
            rope = rope.Replaced(e.pos, e.removed, e.inserted);
            QCOMPARE(rope.Length(), expected.size());
            QVERIFY(rope.CheckShape());
        }
        QCOMPARE(rope.ToString(), expected);
        QCOMPARE(rope.KeptString(), expected);
        // At is sampled every 97 units rather than at every position.
        for (qsizetype i = 0; i < expected.size(); i += 97)
            QCOMPARE(rope.At(i), expected[i]);
        QCOMPARE(rope.Mid(1, 5), expected.mid(1, 5));
    }

    // Many edits at random places keep the tree balanced and the text right;
    // typing in one place does not leave a piece per key.
    void randomEditsStayBalanced()
    {
        // A fixed seed makes every run make the same edits.
        QRandomGenerator random(28);
        QString expected = Lines(500);
        TTextRope rope(expected);
        for (int i = 0; i < 3000; ++i) {
            const qsizetype pos = random.bounded(int(expected.size() + 1));
            // removed may pass the end; the string is given the clamped count but the rope the raw
            // one, so the rope's own clamping is exercised too.
            const qsizetype removed = random.bounded(3) == 0 ? random.bounded(20) : 0;
            const QString inserted = random.bounded(4) == 0 ? QString() : QStringLiteral("x%1").arg(i);
            expected.replace(pos, std::min(removed, expected.size() - pos), inserted);
            rope = rope.Replaced(pos, removed, inserted);
        }
        QVERIFY(rope.CheckShape());
        QCOMPARE(rope.ToString(), expected);

        // Each key goes in right after the previous one, at 200, 201 and so on.
        TTextRope typed(Lines(500));
        for (int i = 0; i < 1000; ++i)
            typed = typed.Replaced(200 + i, 0, u"k"_s);
        // The page before the typing, the typed run and the page after make three pieces.
        QVERIFY2(typed.PieceCount() <= 3, qPrintable(QString::number(typed.PieceCount())));
        // Each key is written once: the page plus what was typed.
        QCOMPARE(TTextRope::StoredCharacters({&typed}), Lines(500).size() + 1000);
    }

    // A version never changes once made, and versions share what they did not change.
    void versionsAreValuesThatShare()
    {
        const QString page = Lines(20000);
        TTextRope first(page);
        std::vector<TTextRope> versions{first};
        for (int i = 0; i < 100; ++i)
            versions.push_back(versions.back().Replaced(qsizetype(i) * 3000 + 7, 1, u"zz"_s));
        QCOMPARE(first.ToString(), page);
        QCOMPARE(versions[1].ToString(), Applied(page, {7, 1, u"zz"_s}));
        std::vector<const TTextRope *> all;
        for (const TTextRope &v : versions)
            all.push_back(&v);
        // 100 small edits of a page hold the page once plus what was typed,
        // in one growth buffer, not one per edit.
        QVERIFY(TTextRope::StoredCharacters(all) < page.size() + page.size() / 100);
        const qsizetype stored = TTextRope::StoredCharacters({&versions.back()});
        // 100 edits each add two units, so the last version holds the page plus 200; the 32 of
        // slack matches what an edit copies beside it.
        QVERIFY(stored >= page.size() + 200 && stored <= page.size() + 200 + 32);
    }

    void differenceOfTwoVersions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QList<TEdit>>("edits");
        // With no edits b is a itself and the change must be empty.
        QTest::newRow("unchanged") << u"abc"_s << QList<TEdit>{};
        QTest::newRow("typed and deleted again") << u"abcdef"_s << QList<TEdit>{{3, 0, u"x"_s}, {3, 1, {}}};
        QTest::newRow("repeated letters") << u"aaaa"_s << QList<TEdit>{{2, 0, u"a"_s}};
        QTest::newRow("two places") << Lines(300) << QList<TEdit>{{10, 0, u"x"_s}, {5000, 3, {}}};
        // Every character differs, so the change covers the whole text.
        QTest::newRow("everything") << u"abc"_s << QList<TEdit>{{0, 3, u"xyz"_s}};
        QTest::newRow("from empty") << QString() << QList<TEdit>{{0, 0, u"new"_s}};
    }
    void differenceOfTwoVersions()
    {
        QFETCH(QString, from);
        QFETCH(QList<TEdit>, edits);
        const TTextRope a(from);
        TTextRope b = a;
        QString expected = from;
        for (const TEdit &e : edits) {
            b = b.Replaced(e.pos, e.removed, e.inserted);
            expected = Applied(expected, e);
        }
        // One change, start with removed and inserted, that turns a into b.
        const TTextRope::TChange change = TTextRope::Diff(a, b);
        QCOMPARE(Applied(from, {change.start, change.removed, change.inserted}), expected);
        QCOMPARE(a == b, from == expected);
        // The same change as the plain strings give: the smallest one.
        qsizetype prefix = 0;
        while (prefix < std::min(from.size(), expected.size()) && from[prefix] == expected[prefix])
            ++prefix;
        QCOMPARE(change.start, prefix);
        // b was made through edits and the other rope straight from the string; equality compares
        // text, not pieces.
        QCOMPARE(b == TTextRope(expected), true);
    }

    // A version read on another thread while the user's thread goes on editing.
    void readOnAnotherThread()
    {
        const QString page = Lines(20000);
        TTextRope current(page);
        const TTextRope taken = current.Replaced(0, 0, u"<!-- taken -->"_s);
        const QString expected = taken.ToString();
        std::atomic<bool> same{true};
        // The reader goes over taken twenty times while this thread builds 5000 versions from it;
        // same stays true only if no edit touches what taken holds.
        std::thread reader([&] {
            for (int i = 0; i < 20; ++i)
                same = same && taken.ToString() == expected;
        });
        current = taken;
        for (int i = 0; i < 5000; ++i)
            current = current.Replaced(qsizetype(i) * 13 % current.Length(), 1, u"ab"_s);
        reader.join();
        QVERIFY(same);
        QCOMPARE(taken.ToString(), expected);
    }

    // Encoded piece by piece, a version gives the bytes its whole text gives.
    void encodesAsItsWholeText_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("finalBreak");
        QTest::addColumn<int>("lineEnd");
        // Five encodings with two rows each give ten rows.
        for (const auto &[name, e] : {std::pair{"Windows-1250", Codec::TextEncoding::Windows1250},
                                      std::pair{"UTF-8", Codec::TextEncoding::Utf8},
                                      std::pair{"UTF-8 with mark", Codec::TextEncoding::Utf8Bom},
                                      std::pair{"UTF-16 LE", Codec::TextEncoding::Utf16Le},
                                      std::pair{"UTF-16 BE", Codec::TextEncoding::Utf16Be}}) {
            QTest::addRow("%s, CR LF, final break", name) << int(e) << true << int(Codec::LineEnd::CrLf);
            QTest::addRow("%s, LF, no final break", name) << int(e) << false << int(Codec::LineEnd::Lf);
        }
    }
    void encodesAsItsWholeText()
    {
        QFETCH(int, encoding);
        QFETCH(bool, finalBreak);
        QFETCH(int, lineEnd);
        Codec::TTextFormat format{Codec::TextEncoding(encoding)};
        format.finalBreak = finalBreak;
        format.lineEnd = Codec::LineEnd(lineEnd);
        format.paragraphStandIn = 0xFDD2;
        // A surrogate pair across the encoder's batches, Czech letters, a
        // character Windows-1250 lacks, the stand-in for a page's own U+2029.
        QString page = QString(256 * 1024 - 1, u'a') + Pair() + QStringLiteral("žluťoučký kůň €")
                       + QChar(QChar::ParagraphSeparator) + QChar(0xFDD2) + Lines(3000);
        TTextRope rope(page);
        // Both edits are made before encoding, so the piecewise encoder runs on an edited rope and
        // not only on one built from a string.
        rope = rope.Replaced(10, 0, u"č"_s).Replaced(300000, 5, Pair());
        QCOMPARE(Codec::EncodeEditorText(rope, format), Codec::EncodeEditorText(rope.ToString(), format));
        QCOMPARE(Codec::EncodeEditorText(rope, format), WholeString::EncodeEditorText(rope.ToString(), format));
        // An empty rope must encode as the empty string does under both encoders.
        QCOMPARE(Codec::EncodeEditorText(TTextRope(), format), Codec::EncodeEditorText(QString(), format));
        QCOMPARE(Codec::EncodeEditorText(TTextRope(), format), WholeString::EncodeEditorText(QString(), format));
    }

    // Pieces joined where the encoder must carry something over: a pair's
    // halves, a line break, a stand-in, a lone high surrogate before a
    // letter, a break or the end; every layout against the whole-string
    // encoding.
    void encodesAcrossPieceJoins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("cuts");
        const QString a = Lines(3), b = u"<p>Příliš žluťoučký kůň úpěl ďábelské ódy.</p>"_s;
        const QChar sep = QChar::ParagraphSeparator;
        const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
        const qsizetype at = a.size();
        // The cut at at + 1 falls between the high half at at and the low half, so one piece ends
        // with the high and the next begins with the low.
        QTest::newRow("a pair's halves") << (a + high + low + b) << QList<qsizetype>{at + 1};
        QTest::newRow("before a line break") << (a + sep + b) << QList<qsizetype>{at};
        QTest::newRow("after a line break") << (a + sep + b) << QList<qsizetype>{at + 1};
        QTest::newRow("CR and LF of the text") << (a + u"\r\n"_s + b) << QList<qsizetype>{at + 1};
        QTest::newRow("before a stand-in") << (a + u"\uFDD2"_s + b) << QList<qsizetype>{at};
        QTest::newRow("lone high, then a letter") << (a + high + b) << QList<qsizetype>{at + 1};
        QTest::newRow("lone high, then a break") << (a + high + sep + b) << QList<qsizetype>{at + 1};
        QTest::newRow("lone high, then a high and its low") << (a + high + high + low + b) << QList<qsizetype>{at + 1};
        // The cut sits between a and b, and the lone high is the very last unit of the text.
        QTest::newRow("lone high at the end") << (a + b + high) << QList<qsizetype>{at};
        QTest::newRow("lone low after the join") << (a + low + b) << QList<qsizetype>{at};
        // The cuts fall between the first pair's halves, between the second pair's halves, before
        // the separator at 3 * at + 4, and before the lone high at 4 * at + 5.
        QTest::newRow("a pair at each of many joins")
            << (a + high + low + a + high + low + a + sep + a + high + b)
            << QList<qsizetype>{at + 1, 2 * at + 3, 3 * at + 4, 4 * at + 5};
    }
    void encodesAcrossPieceJoins()
    {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, cuts);
        const TTextRope rope = JoinedAt(text, cuts);
        QCOMPARE(rope.ToString(), text);
        // Only when the joins equal the cuts is the layout the one the row asks for.
        QCOMPARE(Joins(rope), cuts);
        // Every format is tried against the same layout.
        for (const Codec::TTextFormat &format : WholeString::AllFormats())
            QVERIFY2(Codec::EncodeEditorText(rope, format) == WholeString::EncodeEditorText(text, format),
                     qPrintable(WholeString::Describe(format)));
    }

    // Random versions: random texts joined at random places, then typed
    // into (pieces of the growth buffers), in random layouts; the seed is
    // printed (VELLOMY_TEST_SEED repeats a run).
    void encodesRandomVersionsAsTheWholeString()
    {
        // The seed is printed with any failure, so a failing round can be run again.
        const quint32 seed = WholeString::Seed();
        QRandomGenerator random(seed);
        const QList<Codec::TTextFormat> formats = WholeString::AllFormats();
        for (int round = 0; round < 200; ++round) {
            const QString start = WholeString::RandomText(random, 100 + random.bounded(6000));
            QList<qsizetype> cuts;
            // Cuts begin 33 to 72 units in, come 33 to 232 apart and stay 33 from the end, farther
            // than the 32 units an edit copies beside it, so each becomes a real join; a text
            // shorter than about 66 units gets none.
            for (qsizetype at = 33 + random.bounded(40); at < start.size() - 33; at += 33 + random.bounded(200))
                cuts.append(at);
            TTextRope rope = JoinedAt(start, cuts);
            QCOMPARE(Joins(rope), cuts);
            QString text = start;
            // Up to 29 edits, each removing at most two units, clamped to what is left, and
            // inserting up to three random units.
            for (int e = 0, edits = int(random.bounded(30)); e < edits; ++e) {
                const qsizetype pos = random.bounded(int(text.size() + 1));
                const qsizetype removed = std::min<qsizetype>(random.bounded(3), text.size() - pos);
                const QString inserted = WholeString::RandomText(random, random.bounded(4));
                rope = rope.Replaced(pos, removed, inserted);
                text.replace(pos, removed, inserted);
            }
            QCOMPARE(rope.ToString(), text);
            // One format is picked at random for each round.
            const Codec::TTextFormat format = formats[random.bounded(int(formats.size()))];
            QVERIFY2(Codec::EncodeEditorText(rope, format) == WholeString::EncodeEditorText(text, format),
                     qPrintable(u"seed %1, round %2, %3 pieces, %4"_s.arg(seed)
                                    .arg(round)
                                    .arg(rope.PieceCount())
                                    .arg(WholeString::Describe(format))));
        }
    }
};

QTEST_MAIN(TestTextRope)
#include "tst_text_rope.moc"
