/*
 * Checks Codec's conversions between bytes and text: the Windows-1250 byte table, guessing a
 * file's encoding, splitting and joining lines, and decoding a document into editor text together
 * with the TTextFormat it found. Editor text keeps lines apart with U+2029, and EncodeEditorText
 * turns that text back into a file's bytes in a given format. The streaming TTextEncoder, fed the
 * text in pieces through Add and closed by Finish, is compared with the WholeString reference
 * encoder over all formats and all cut positions, and over seeded random texts. Its Exact flag is
 * checked by decoding the bytes again. Each data-driven slot reads the rows of its _data twin
 * through QFETCH.
 */
#include "io/codec.h"
#include "io/text_encoder.h"
#include "whole_string_encoding.h"

#include <QTest>

using Codec::TextEncoding;
using namespace Qt::StringLiterals;

class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void everyByteSurvivesDecodeAndEncode()
    {
        QByteArray all;
        // All 256 byte values must decode to 256 characters that encode back unchanged, including
        // the bytes the table lists as unassigned.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Codec::DecodeWin1250(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Codec::EncodeWin1250(text), all);
    }

    void byteMapsToCharacter_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("ascii A") << 0x41 << 0x41;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        // An unassigned byte is expected to decode to the code point with its own value, so it
        // still round-trips.
        QTest::newRow("unassigned 0x81") << 0x81 << 0x81;
        QTest::newRow("unassigned 0x83") << 0x83 << 0x83;
        QTest::newRow("unassigned 0x88") << 0x88 << 0x88;
        QTest::newRow("unassigned 0x90") << 0x90 << 0x90;
        QTest::newRow("unassigned 0x98") << 0x98 << 0x98;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("z caron") << 0x9E << 0x017E;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("copyright") << 0xA9 << 0x00A9;
        QTest::newRow("C caron") << 0xC8 << 0x010C;
        QTest::newRow("r caron") << 0xF8 << 0x0159;
        QTest::newRow("u ring") << 0xF9 << 0x016F;
        QTest::newRow("dot above") << 0xFF << 0x02D9;
    }
    void byteMapsToCharacter()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        // The column holds 0 to 255 as an int, and the cast passes it as the unsigned byte the
        // table function takes.
        QCOMPARE(int(Codec::Win1250ToUnicode(static_cast<unsigned char>(byte))), unicode);
        unsigned char back = 0;
        // UnicodeToWin1250 reports through its result whether the character has a byte, and writes
        // that byte through the pointer.
        QVERIFY(Codec::UnicodeToWin1250(char16_t(unicode), &back));
        QCOMPARE(int(back), byte);
    }

    void tableIsOneToOne()
    {
        QSet<int> seen;
        for (int b = 0; b < 256; ++b)
            seen.insert(Codec::Win1250ToUnicode(static_cast<unsigned char>(b)));
        // 256 distinct code points means no two bytes share a character, so the reverse mapping in
        // byteMapsToCharacter cannot be ambiguous.
        QCOMPARE(seen.size(), 256);
    }

    void charactersOutsideTheCodePageBecomeReferences()
    {
        // Cyrillic and an emoji (a surrogate pair) have no byte in the code page.
        const QString text = QStringLiteral("a\u0416b") + QString::fromUcs4(U"\U0001F600");
        // A character with no byte becomes a decimal reference of the form "&#n;". The surrogate
        // pair gives one reference for its whole code point (0x1F600 = 128512), not one per half.
        QCOMPARE(Codec::EncodeWin1250(text), QByteArray("a&#1046;b&#128512;"));
    }

    void detectsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        const int w = int(TextEncoding::Windows1250), u = int(TextEncoding::Utf8),
                  bom = int(TextEncoding::Utf8Bom);
        // Empty and pure ASCII input count as Windows-1250. Only well-formed multi-byte UTF-8
        // gives Utf8, and a leading mark gives Utf8Bom.
        QTest::newRow("plain ascii") << QByteArray("<p>hello</p>") << w;
        QTest::newRow("empty") << QByteArray() << w;
        QTest::newRow("utf-8 czech") << QByteArray("\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD") << u;
        QTest::newRow("windows-1250 czech") << QByteArray("\xBElu\x9Dou\xE8k\xFD") << w;
        QTest::newRow("bom with ascii") << QByteArray("\xEF\xBB\xBFhello") << bom;
        // A lead byte with nothing after it, an overlong form and an encoded surrogate half are
        // all invalid UTF-8, so they fall back to Windows-1250.
        QTest::newRow("truncated sequence") << QByteArray("abc\xC5") << w;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << w;
        QTest::newRow("surrogate half") << QByteArray("\xED\xA0\x80") << w;
        QTest::newRow("four-byte emoji") << QByteArray("\xF0\x9F\x98\x80") << u;
        // Past sixteen bytes of ASCII, which are skipped a block at a time.
        const QByteArray ascii(21, 'a');
        QTest::newRow("long ascii, then utf-8") << ascii + "\xC5\xBE" << u;
        QTest::newRow("long ascii, then windows-1250") << ascii + "\xBE" + ascii << w;
        // The 15 ASCII bytes put the two-byte letter at offsets 15 and 16, straddling the edge of
        // the first sixteen-byte block.
        QTest::newRow("letter across a block edge") << QByteArray(15, 'a') + "\xC5\xBE" + ascii << u;
        QTest::newRow("long ascii, then truncated") << ascii + "\xC5" << w;
        QTest::newRow("long ascii, then overlong") << ascii + "\xC1\x81" + ascii << w;
        QTest::newRow("long ascii, then surrogate") << ascii + "\xED\xA0\x80" + ascii << w;
        // A lead byte followed by an ASCII letter has no continuation byte, so the input is not
        // UTF-8.
        QTest::newRow("two-byte lead, ascii after") << ascii + "\xC5a" + ascii << w;
    }
    void detectsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QCOMPARE(int(Codec::DetectEncoding(bytes)), encoding);
    }

    void utf8DocumentsWriteBackTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8") << QByteArray("\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88");
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF\xC4\x8D\xC3\xAD");
        // The unassigned bytes 0x81 and 0x83 decode to their own values and come back as the same
        // bytes.
        QTest::newRow("windows-1250") << QByteArray("\xBElu\x9Dou\xE8k\xFD \x81\x83");
        // Two files joined: the second mark is a character of the text.
        QTest::newRow("utf-8 with a second mark after its own") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "ab");
    }
    void utf8DocumentsWriteBackTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        const TextEncoding e = Codec::DetectEncoding(bytes);
        // Decoding with the detected encoding and encoding again must give the input back. With
        // Utf8Bom, the encoder restores exactly the one mark that decoding removed.
        QCOMPARE(Codec::Encode(Codec::Decode(bytes, e), e), bytes);
    }

    void splitsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("lf") << QStringLiteral("a\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // CR LF, a lone LF and a lone CR each end a line. A break at the very end adds no extra
        // empty line, and no text gives no lines at all.
        QTest::newRow("lone cr") << QStringLiteral("a\rb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("only a break") << QStringLiteral("\r\n") << QStringList{QString()};
        QTest::newRow("nothing") << QString() << QStringList{};
        QTest::newRow("two breaks at the end") << QStringLiteral("a\r\n\r\n") << QStringList{QStringLiteral("a"), QString()};
        // LF followed by CR is not a pair, so it counts as two breaks with an empty line between
        // them.
        QTest::newRow("lf then cr") << QStringLiteral("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("lone cr at the end") << QStringLiteral("a\r") << QStringList{QStringLiteral("a")};
        QTest::newRow("only empty lines") << QStringLiteral("\n\n\r") << QStringList{QString(), QString(), QString()};
    }
    void splitsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(Codec::SplitLines(text), lines);
        // What the editor is loaded with: the same lines, one string.
        QCOMPARE(Codec::JoinedLines(text), lines.join(u'\n'));
    }

    void joinsWithCrLfAfterEveryLine()
    {
        // CR LF follows every line, the last one included.
        QCOMPARE(Codec::JoinLinesCrLf({QStringLiteral("a"), QString(), QStringLiteral("b")}),
                 QStringLiteral("a\r\n\r\nb\r\n"));
    }

    // The editor's text straight to a file's bytes must equal the lines
    // joined with CR LF and encoded, in every encoding.
    void editorTextAsFileBytes_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        const QChar sep = QChar::ParagraphSeparator;
        const int win = int(TextEncoding::Windows1250);
        // Lines are separated by U+2029 in the editor text, and each gets CR LF after it. Empty
        // text gives no bytes, while "a" already gets a break.
        QTest::newRow("empty") << QString() << win << QByteArray();
        QTest::newRow("one line") << QStringLiteral("a") << win << QByteArray("a\r\n");
        QTest::newRow("two lines") << (QStringLiteral("a") + sep + QStringLiteral("b")) << win
                                   << QByteArray("a\r\nb\r\n");
        // Two separators make three empty lines, so three CR LF pairs are written.
        QTest::newRow("empty lines") << (QString(sep) + sep) << win << QByteArray("\r\n\r\n\r\n");
        QTest::newRow("czech letter") << QStringLiteral("\u0159") << win << QByteArray("\xF8\r\n");
        // The reference is written in place, and the break after it is still CR LF.
        QTest::newRow("reference then break")
            << (QStringLiteral("\u0416") + sep + QStringLiteral("x")) << win << QByteArray("&#1046;\r\nx\r\n");
        QTest::newRow("utf-8") << (QStringLiteral("\u0159") + sep) << int(TextEncoding::Utf8)
                               << QByteArray("\xC5\x99\r\n\r\n");
        QTest::newRow("utf-8 with mark") << QStringLiteral("a") << int(TextEncoding::Utf8Bom)
                                         << QByteArray("\xEF\xBB\xBF" "a\r\n");
    }

    void editorTextAsFileBytes()
    {
        QFETCH(QString, raw);
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Codec::EncodeEditorText(raw, TextEncoding(encoding)), bytes);
    }

    // What the bytes say about their layout, and that the editor's text
    // written in it gives the same bytes back.
    void documentFormatFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<bool>("finalBreak");
        QTest::addColumn<QByteArray>("written"); // the text written back in that format
        const int crLf = int(Codec::LineEnd::CrLf), lf = int(Codec::LineEnd::Lf), cr = int(Codec::LineEnd::Cr);
        // The line end is the most frequent break; a tie, or a file with no break, gives CR LF.
        // finalBreak records whether the bytes end in a break.
        QTest::newRow("empty file") << QByteArray() << QString() << crLf << false << QByteArray();
        QTest::newRow("no break at all") << QByteArray("abc") << QStringLiteral("abc") << crLf << false
                                         << QByteArray("abc");
        QTest::newRow("only a break") << QByteArray("\n") << QString() << lf << true << QByteArray("\n");
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringLiteral("a\nb") << lf << true << QByteArray("a\nb\n");
        // The last break is the final break, so the empty line before it stays in the text as a
        // trailing "\n".
        QTest::newRow("lf, empty last line") << QByteArray("a\n\n") << QStringLiteral("a\n") << lf << true
                                             << QByteArray("a\n\n");
        QTest::newRow("cr") << QByteArray("a\rb") << QStringLiteral("a\nb") << cr << false << QByteArray("a\rb");
        // One LF and one CR LF tie, so CR LF is chosen and every break is written as CR LF.
        QTest::newRow("tie goes to cr lf") << QByteArray("a\nb\r\nc") << QStringLiteral("a\nb\nc") << crLf << false
                                           << QByteArray("a\r\nb\r\nc");
        QTest::newRow("lf outnumbers cr lf") << QByteArray("a\nb\nc\r\n") << QStringLiteral("a\nb\nc") << lf << true
                                             << QByteArray("a\nb\nc\n");
        // Two CRs outnumber one LF and one CR LF, so Cr is chosen. The final break makes the
        // writer add a CR after d.
        QTest::newRow("cr outnumbers both") << QByteArray("a\rb\rc\nd\r\n") << QStringLiteral("a\nb\nc\nd") << cr
                                            << true << QByteArray("a\rb\rc\rd\r");
    }

    void documentFormatFromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, lineEnd);
        QFETCH(bool, finalBreak);
        QFETCH(QByteArray, written);
        Codec::TTextFormat format;
        QCOMPARE(Codec::DecodeDocument(bytes, &format), text);
        QCOMPARE(int(format.lineEnd), lineEnd);
        QCOMPARE(format.finalBreak, finalBreak);
        QString raw = text;
        // The editor separates lines with U+2029, so the decoded LFs become separators before
        // encoding.
        raw.replace(u'\n', QChar::ParagraphSeparator);
        QCOMPARE(Codec::EncodeEditorText(raw, format), written);
        // A working copy read again in the format it was written in: the same text.
        Codec::TTextFormat again;
        QCOMPARE(Codec::DecodeDocument(written, &again, &format), text);
    }

    // The editor cannot hold U+2029 as a character: a stand-in the page does
    // not use takes its place, and only that one becomes U+2029 again.
    void aParagraphSeparatorInsideALineSurvives()
    {
        const QString page = QStringLiteral("x\u2029y \uFDD2\n");
        Codec::TTextFormat format;
        const QString text = Codec::DecodeDocument(page.toUtf8(), &format);
        QCOMPARE(format.encoding, TextEncoding::Utf8);
        // The page already contains U+FDD2, so the replacement expected is U+FDD3.
        QCOMPARE(format.paragraphStandIn, char16_t(0xFDD3));
        QCOMPARE(text, QStringLiteral("x\uFDD3y \uFDD2"));
        QVERIFY(!text.contains(QChar::ParagraphSeparator));
        // The added separator becomes the page's LF and U+FDD3 goes back to U+2029, while U+FDD2
        // stays as it is. The final break adds the last "\n".
        QCOMPARE(Codec::EncodeEditorText(text + QChar(QChar::ParagraphSeparator) + u'z', format),
                 QStringLiteral("x\u2029y \uFDD2\nz\n").toUtf8());
    }

    void utf16WithItsMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        // The length of 10 is given explicitly because the bytes contain NULs, which would
        // otherwise end the literal early.
        QTest::newRow("low byte first") << QByteArray("\xFF\xFE" "a\0\x59\x01\r\0\n\0", 10) << int(TextEncoding::Utf16Le);
        QTest::newRow("high byte first") << QByteArray("\xFE\xFF" "\0a\x01\x59\0\r\0\n", 10) << int(TextEncoding::Utf16Be);
    }

    void utf16WithItsMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        Codec::TTextFormat format;
        // The single CR LF is the final break, so the decoded text has no trailing line. Encoding
        // restores the mark, the characters and that break.
        QCOMPARE(Codec::DecodeDocument(bytes, &format), QStringLiteral("a\u0159"));
        QCOMPARE(int(format.encoding), encoding);
        QCOMPARE(Codec::EncodeEditorText(QStringLiteral("a\u0159"), format), bytes);
    }

    // The one-pass encoder against the whole-string encoding it replaced, in
    // every layout: the text whole, a character at a time and cut in two at
    // every place, so each pair, break and stand-in also falls on a cut.
    void encoderMatchesTheWholeStringEncoding_data()
    {
        QTest::addColumn<QString>("text");
        const QChar sep = QChar::ParagraphSeparator;
        // The two halves of one surrogate pair, used separately so rows can split, orphan or
        // reverse them.
        const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII lines") << (u"ab"_s + sep + u"c"_s + sep);
        QTest::newRow("only breaks") << (QString(sep) + sep + sep);
        QTest::newRow("Czech and the euro") << u"Příliš žluťoučký kůň €"_s;
        QTest::newRow("outside the code page") << u"Ж中\u2603"_s;
        QTest::newRow("surrogate pair") << (u"a"_s + high + low + u"b"_s);
        QTest::newRow("pair by a break") << (QString(sep) + high + low + sep);
        QTest::newRow("lone high, last") << (u"ab"_s + high);
        QTest::newRow("lone high before a break") << (u"a"_s + high + sep + u"b"_s);
        QTest::newRow("lone high before a letter") << (QString(high) + u"x"_s);
        QTest::newRow("lone low") << (u"a"_s + low + u"b"_s);
        QTest::newRow("high, high, low") << (QString(high) + high + low);
        QTest::newRow("low, high") << (QString(low) + high);
        QTest::newRow("stand-ins and U+2029's neighbours") << u"\uFDD2x\uFDEF\u2028\u202A"_s;
        QTest::newRow("stand-in beside a pair") << (u"\uFDD2"_s + high + low + u"\uFDD2"_s);
        QTest::newRow("CR and LF as characters") << (u"a\r\nb\r"_s + sep + u"\n"_s);
        QTest::newRow("UTF-8 length boundaries") << u"\u007F\u0080\u07FF\u0800\uFFFF\uFFFE"_s;
        QTest::newRow("byte-order mark, NUL, C1") << (u"\uFEFFa"_s + QChar(0) + u"\u0081\u00A0"_s);
        QTest::newRow("code page table's edge") << u"\u2122\u21FF\u2200\u02D9"_s;
        QTest::newRow("surrogates and stand-ins the odd formats pick")
            << (u"a"_s + QChar(0xD800) + QChar(0xDC00) + QChar(0xDC00) + QChar(0xD800) + u"a\r"_s + sep);
    }
    void encoderMatchesTheWholeStringEncoding()
    {
        QFETCH(QString, text);
        const auto fed = [&](const Codec::TTextFormat &format, const QList<qsizetype> &cuts) {
            // The second argument is the text's length here; in the random slot, any value from 0
            // to twice the length must give the same bytes.
            Codec::TTextEncoder encoder(format, text.size());
            qsizetype from = 0;
            for (qsizetype cut : cuts) {
                encoder.Add(QStringView(text).sliced(from, cut - from));
                from = cut;
            }
            encoder.Add(QStringView(text).sliced(from));
            return encoder.Finish();
        };
        QList<qsizetype> everyCharacter;
        // Cuts 1 to size - 1 feed one UTF-16 unit per Add, so a pair always arrives in two calls.
        for (qsizetype i = 1; i < text.size(); ++i)
            everyCharacter.append(i);
        for (const Codec::TTextFormat &format : WholeString::AllFormats()) {
            const QByteArray expected = WholeString::EncodeEditorText(text, format);
            const QString what = WholeString::Describe(format);
            QVERIFY2(Codec::EncodeEditorText(text, format) == expected, qPrintable(what));
            QVERIFY2(fed(format, everyCharacter) == expected, qPrintable(what + u", a character at a time"_s));
            for (qsizetype cut = 0; cut <= text.size(); ++cut)
                QVERIFY2(fed(format, {cut}) == expected, qPrintable(what + u", cut at %1"_s.arg(cut)));
        }
        // The characters as they are (U+2029 too), as Encode writes them.
        for (auto encoding : {TextEncoding::Windows1250, TextEncoding::Utf8, TextEncoding::Utf8Bom,
                              TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
            const QByteArray expected = WholeString::Encode(text, encoding);
            QCOMPARE(Codec::Encode(text, encoding), expected);
            // The Characters encoder writes the text as Encode does, and is fed one unit at a
            // time.
            Codec::TTextEncoder encoder = Codec::TTextEncoder::Characters(encoding, 0);
            for (QChar c : text)
                encoder.Add(QStringView(&c, 1));
            QCOMPARE(encoder.Finish(), expected);
        }
        // EncodeWin1250 must agree with the reference Windows-1250 encoding for the same text.
        QCOMPARE(Codec::EncodeWin1250(text), WholeString::Encode(text, TextEncoding::Windows1250));
    }

    // Random texts cut into random pieces, short and past the encoder's
    // blocks, in random layouts; the seed is printed (VELLOMY_TEST_SEED
    // repeats a run).
    void encoderMatchesTheWholeStringEncodingOnRandomTexts()
    {
        const quint32 seed = WholeString::Seed();
        QRandomGenerator random(seed);
        const QList<Codec::TTextFormat> formats = WholeString::AllFormats();
        for (int round = 0; round < 3000; ++round) {
            // Rounds 0, 50, 100 and so on use up to 19999 units; the others use up to 79.
            const qsizetype length = round % 50 == 0 ? random.bounded(20000) : random.bounded(80);
            const QString text = WholeString::RandomText(random, length);
            const Codec::TTextFormat format = formats[random.bounded(int(formats.size()))];
            const bool characters = random.bounded(4) == 0;
            Codec::TTextEncoder encoder = characters ? Codec::TTextEncoder::Characters(format.encoding, length)
                                                     : Codec::TTextEncoder(format, random.bounded(2 * length + 1));
            for (qsizetype from = 0; from < length;) {
                // Pieces are at most 9000 units in odd rounds and at most 12 in even rounds. The
                // minimum keeps the last piece inside the text, and the 1 + ensures every step
                // moves forward.
                const qsizetype n = std::min<qsizetype>(length - from, 1 + random.bounded(round % 2 ? 9000 : 12));
                encoder.Add(QStringView(text).sliced(from, n));
                from += n;
            }
            const QByteArray expected = characters ? WholeString::Encode(text, format.encoding)
                                                   : WholeString::EncodeEditorText(text, format);
            const QString what = u"seed %1, round %2, %3%4"_s.arg(seed).arg(round).arg(WholeString::Describe(format),
                                                                                   characters ? u", characters"_s
                                                                                              : QString());
            QVERIFY2(encoder.Finish() == expected, qPrintable(what));
            if (!characters)
                QVERIFY2(Codec::EncodeEditorText(text, format) == expected, qPrintable(what));
        }
    }

    // An encoding called exact reads back (as a working copy is read, lines
    // joined by U+2029) as the very text, unit for unit: a big page's
    // journal counts its places in it. Random texts in random pieces.
    void anExactEncodingReadsBackAsTheText()
    {
        const quint32 seed = WholeString::Seed();
        QRandomGenerator random(seed);
        const QList<Codec::TTextFormat> formats = WholeString::AllFormats();
        int exact = 0;
        int inexact = 0;
        for (int round = 0; round < 6000; ++round) {
            // The length is below 40 when the round divides by 3, and below 12 otherwise.
            const qsizetype length = random.bounded(round % 3 ? 12 : 40);
            const QString text = WholeString::RandomText(random, length);
            const Codec::TTextFormat format = formats[random.bounded(int(formats.size()))];
            Codec::TTextEncoder encoder(format, length);
            for (qsizetype from = 0; from < length;) {
                const qsizetype n = std::min<qsizetype>(length - from, 1 + random.bounded(20));
                encoder.Add(QStringView(text).sliced(from, n));
                from += n;
            }
            const QByteArray bytes = encoder.Finish();
            // Bytes not marked exact are only counted, since they are not expected to read back as
            // the text.
            if (!encoder.Exact()) {
                ++inexact;
                continue;
            }
            ++exact;
            Codec::TTextFormat read;
            // The third argument is the format the bytes were written in.
            QString back = Codec::DecodeDocument(bytes, &read, &format);
            // Decoded lines are joined by LF, so they become U+2029 to match the text that was fed
            // to the encoder.
            back.replace(u'\n', QChar::ParagraphSeparator);
            QVERIFY2(back == text, qPrintable(u"seed %1, round %2, %3"_s.arg(seed).arg(round).arg(WholeString::Describe(format))));
        }
        // Both counts must exceed 500, so the random texts actually cover both outcomes.
        QVERIFY2(exact > 500 && inexact > 500, qPrintable(u"%1 exact, %2 not"_s.arg(exact).arg(inexact)));
    }

    // What does not read back as itself is never called exact.
    void inexactEncodings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("exact");
        const auto w = int(TextEncoding::Windows1250);
        const auto u = int(TextEncoding::Utf8);
        const auto le = int(TextEncoding::Utf16Le);
        // Czech letters and a separator are exact in Windows-1250. A reference, an unpaired
        // surrogate half, a CR or LF inside the text, and a leading mark in UTF-8 are not.
        QTest::newRow("czech in windows-1250") << u"žluťoučký\u2029kůň"_s << w << true;
        QTest::newRow("a reference") << u"\u0416"_s << w << false;
        QTest::newRow("a pair in windows-1250") << u"\U0001F600"_s << w << false;
        QTest::newRow("a pair in utf-8") << u"a\U0001F600"_s << u << true;
        QTest::newRow("half a pair in utf-8") << u"a\xD83D"_s << u << false;
        QTest::newRow("half a pair in utf-16") << (u"\xDE00"_s + u"a"_s) << le << false;
        QTest::newRow("a pair in utf-16") << u"\U0001F600"_s << le << true;
        QTest::newRow("a carriage return") << QStringLiteral("a\rb").repeated(20) << u << false;
        QTest::newRow("a line feed") << QStringLiteral("a\nb") << w << false;
        QTest::newRow("a leading mark in utf-8") << u"\uFEFFa"_s << u << false;
    }
    void inexactEncodings()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        // The format is built from the encoding alone; its other fields keep their defaults.
        Codec::TTextEncoder encoder(Codec::TTextFormat(TextEncoding(encoding)), text.size());
        encoder.Add(text);
        encoder.Finish();
        // QTEST compares the value with the "exact" column of the current row.
        QTEST(encoder.Exact(), "exact");
    }

    // Many references and breaks make the output outgrow its first guess.
    void editorTextGrowsPastItsFirstGuess()
    {
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines << QStringLiteral("\u0416\u0416 %1 \u0159").arg(i) << QString();
        const QString raw = lines.join(QChar::ParagraphSeparator);
        QCOMPARE(Codec::EncodeEditorText(raw, TextEncoding::Windows1250),
                 Codec::Encode(Codec::JoinLinesCrLf(lines), TextEncoding::Windows1250));
    }
};

// Builds main without creating an application object. The moc include provides the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestCodec)
#include "tst_codec.moc"
