// The tag scanner: items, tag splitting, error reports, the scan routines.
#include "imagemap_core/html_parser.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One line per parse: T[text] C[comment] S[script] and <name|key=value|...>.
QString Describe(const THTMLParser &parser)
{
    // Describe joins one marker per item with no separator between them, so each expected string
    // in parse_data lists its items back to back; a tag is written as < and its name, then
    // |key=value for each parameter, then >.
    QString out;
    for (const auto &entry : parser.ItemList) {
        // The pointer is borrowed from the unique pointer in ItemList, so it stays valid only
        // while the parser keeps its items.
        const THTMLEntry *e = entry.get();
        const auto text = [](const THTMLItem *item) { return QString::fromLatin1(item->GetText()); };
        // typeid of the dereferenced entry gives its exact dynamic type, so only the three item
        // classes themselves are matched here; a class derived from one of them would fall through
        // to the tag cast or to the ? marker.
        if (typeid(*e) == typeid(THTMLText)) {
            out += u"T["_s + text(static_cast<const THTMLItem *>(e)) + u"]"_s;
        } else if (typeid(*e) == typeid(THTMLComment)) {
            out += u"C["_s + text(static_cast<const THTMLItem *>(e)) + u"]"_s;
        } else if (typeid(*e) == typeid(THTMLServerScript)) {
            out += u"S["_s + text(static_cast<const THTMLItem *>(e)) + u"]"_s;
        } else if (const auto *tag = dynamic_cast<const THTMLTag *>(e)) {
            // Name and parameter bytes are widened as Latin-1, which maps each byte to one
            // character, so bytes above 127 show up in the string instead of being lost.
            out += u"<"_s + QString::fromLatin1(tag->GetName());
            // A parameter with no value prints as key= (see the doctype and nohref rows), so an
            // empty value and a missing one give the same string.
            for (const auto &p : tag->Params)
                out += u"|"_s + QString::fromLatin1(p->GetKey()) + u"="_s
                       + QString::fromLatin1(p->GetValue());
            out += u">"_s;
        } else {
            // Any other entry type prints as ?, so an unexpected item kind makes the comparison
            // fail instead of being skipped.
            out += u"?"_s;
        }
    }
    return out;
}

// The source again from the items: every byte is in exactly one item or
// its delimiters, in order.
QByteArray Rebuild(const THTMLParser &parser)
{
    // Comments and server scripts get back their <!-- --> and <% %> delimiters, and a tag gets <
    // and > around Whole; the rebuilt text can only equal the source when Whole holds every byte
    // between the brackets, line breaks and blanks included.
    QByteArray out;
    for (const auto &entry : parser.ItemList) {
        const THTMLEntry *e = entry.get();
        if (typeid(*e) == typeid(THTMLText))
            out += static_cast<const THTMLItem *>(e)->GetText();
        else if (typeid(*e) == typeid(THTMLComment))
            out += "<!--" + static_cast<const THTMLItem *>(e)->GetText() + "-->";
        else if (typeid(*e) == typeid(THTMLServerScript))
            out += "<%" + static_cast<const THTMLItem *>(e)->GetText() + "%>";
        else if (const auto *tag = dynamic_cast<const THTMLTag *>(e))
            out += "<" + tag->Whole.GetText() + ">";
    }
    return out;
}

} // namespace

// Each private slot is one Qt Test case; a slot named x_data adds the rows that x is then run once
// for, and x reads each row's columns with QFETCH by name.
class TestHtmlParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        // source is the raw input bytes, items the Describe string of the expected parse, and
        // errors the expected reports in order, each as message|context.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("errors");
        // none marks a row that must produce no error report at all.
        const QStringList none;

        // An empty source yields no items, so Describe returns an empty string.
        QTest::newRow("empty") << QByteArray() << QString() << none;
        // With no marker tag, the whole input, tags and CR LF included, comes back as a single
        // text item.
        QTest::newRow("no html marker: one text, tags included")
            << QByteArray("<p>hi</p>\r\n<map name=x>") << u"T[<p>hi</p>\r\n<map name=x>]"_s << none;
        QTest::newRow("marker in any case") << QByteArray("<HtMl>x") << u"<HtMl>T[x]"_s << none;
        // The marker need not come first: the <p> before BODY is still split out as a tag.
        QTest::newRow("body or script marks html too")
            << QByteArray("<p><BODY>") << u"<p><BODY>"_s << none;
        // Items hold only their inner text: the comment keeps the spaces around a but loses <!--
        // and -->, and the server script loses <% and %>.
        QTest::newRow("five items, delimiters dropped")
            << QByteArray("<HTML><!-- a -->x<%b%><p>") << u"<HTML>C[ a ]T[x]S[b]<p>"_s << none;
        QTest::newRow("comment closed on the last byte")
            << QByteArray("<html><!--x-->") << u"<html>C[x]"_s << none;
        // In <!--> the dashes of the opener also serve as the closing -->, giving an empty comment
        // followed by text.
        QTest::newRow("comment opener closed by its own dashes")
            << QByteArray("<html><!-->x") << u"<html>C[]T[x]"_s << none;
        // The doctype becomes a tag named !DOCTYPE whose bare word html is a key with an empty
        // value.
        QTest::newRow("doctype is a tag") << QByteArray("<!DOCTYPE html><html>")
                                          << u"<!DOCTYPE|html=><html>"_s << none;
        // Quotes are stripped from the value, and a > between them belongs to the value.
        QTest::newRow("> inside quotes does not end the tag")
            << QByteArray("<html><img alt='a>b' src=x>") << u"<html><img|alt=a>b|src=x>"_s << none;
        // A backslash before a double quote keeps that quote from closing the value, and the
        // backslash stays in the value text.
        QTest::newRow("backslash quote does not close")
            << QByteArray("<html><a title=\"x\\\"y>z\" b=c>")
            << u"<html><a|title=x\\\"y>z|b=c>"_s << none;
        // An apostrophe inside double quotes does not end the value, and a run of inner spaces is
        // kept as written.
        QTest::newRow("quotes of the other kind and inner spaces kept")
            << QByteArray("<html><p title=\"it's a  b\">") << u"<html><p|title=it's a  b>"_s << none;
        // An empty tag <> produces no item at all.
        QTest::newRow("<> gives nothing") << QByteArray("<html><>x") << u"<html>T[x]"_s << none;
        // A script body up to its closing tag, which is matched in any case, is one text item even
        // though it holds < and quoted tags.
        QTest::newRow("script body is one text")
            << QByteArray("<html><script>if (a<b) x='<b>';</SCRIPT><p>")
            << u"<html><script>T[if (a<b) x='<b>';]</SCRIPT><p>"_s << none;
        QTest::newRow("style body is one text")
            << QByteArray("<html><style>p > a {}</style>") << u"<html><style>T[p > a {}]</style>"_s
            << none;
        // An unmatched < stops the parse: the items before it remain, the rest is dropped, and the
        // context is the text from that < to the end.
        QTest::newRow("unclosed < keeps what came before")
            << QByteArray("<html><p>text<a href") << u"<html><p>T[text]"_s
            << QStringList{u"> not found|<a href"_s};
        // An unclosed quote hides every later >, so the tag never ends and the whole tag is
        // reported.
        QTest::newRow("unclosed quote runs to the end")
            << QByteArray("<html><img alt='x>") << u"<html>"_s
            << QStringList{u"> not found|<img alt='x>"_s};
        // A script with no closing tag adds no text item and reports the unfinished body as the
        // context.
        QTest::newRow("document ends inside a script")
            << QByteArray("<html><script>var a") << u"<html><script>"_s
            << QStringList{u"</script> not match|var a"_s};
        QTest::newRow("document ends inside a style")
            << QByteArray("<html><style>p{}") << u"<html><style>"_s
            << QStringList{u"</style> not match|p{}"_s};
        // An unclosed <% is reported as a missing >, with the same kind of context as an
        // unfinished tag.
        QTest::newRow("server script unclosed") << QByteArray("<html><% x") << u"<html>"_s
                                                << QStringList{u"> not found|<% x"_s};
        // Blanks before > create no empty parameter.
        QTest::newRow("trailing white space adds nothing")
            << QByteArray("<html><br  >") << u"<html><br>"_s << none;
        // CR LF inside a tag separates the name from the parameters just as a space does.
        QTest::newRow("tag split over lines")
            << QByteArray("<html><a\r\n href=x\r\n>") << u"<html><a|href=x>"_s << none;
        QTest::newRow("quoted values")
            << QByteArray("<html><a href='x' target=_blank>") << u"<html><a|href=x|target=_blank>"_s
            << none;
        // Bare words before a key=value are not separate keys: everything after the name up to the
        // = becomes one key, here nowrap valign.
        QTest::newRow("words before = make one key")
            << QByteArray("<html><td nowrap valign=top>") << u"<html><td|nowrap valign=top>"_s << none;
        // A bare word at the end of a tag becomes a key with an empty value.
        QTest::newRow("key without value at the end")
            << QByteArray("<html><area shape=rect nohref>") << u"<html><area|shape=rect|nohref=>"_s
            << none;
        QTest::newRow("empty quoted value") << QByteArray("<html><a b=\"\" c=d>")
                                            << u"<html><a|b=|c=d>"_s << none;
        // An = with no key before it is reported once, with the whole tag as the context; that
        // pair is dropped and the parameter after it is kept.
        QTest::newRow("key not defined in tag")
            << QByteArray("<html><img ='x' src=y>") << u"<html><img|src=y>"_s
            << QStringList{u"key not defined in tag|<img ='x' src=y>"_s};
        // End tags are named with their slash, as /MAP here, and keep the case of the source.
        QTest::newRow("end tags keep their slash")
            << QByteArray("<html></MAP>") << u"<html></MAP>"_s << none;
    }

    // Each row is parsed twice, once with a handler that records message|context and once without
    // any handler, to show that reporting does not change the items.
    void parse()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, items);
        QFETCH(QStringList, errors);
        THTMLParser parser;
        QStringList reported;
        parser.OnError = [&reported](const QString &message, const QString &context) {
            reported << message + u"|"_s + context;
        };
        parser.Source = source;
        // The handler is set before Parse, so every report of this parse reaches reported.
        parser.Parse();
        QCOMPARE(Describe(parser), items);
        QCOMPARE(reported, errors);

        // Without a handler the same items come, silently.
        THTMLParser quiet;
        quiet.Source = source;
        quiet.Parse();
        QCOMPARE(Describe(quiet), items);
    }

    // A tag with nothing after its name has an empty Params list, and its Whole holds only the
    // name, without the brackets.
    void tagWithoutParametersHasEmptyList()
    {
        THTMLParser parser;
        parser.Source = "<html><br>";
        parser.Parse();
        QCOMPARE(parser.ItemList.size(), size_t(2));
        const auto *br = dynamic_cast<const THTMLTag *>(parser.ItemList[1].get());
        QVERIFY(br);
        QVERIFY(br->Params.empty());
        QCOMPARE(br->Whole.GetText(), QByteArray("br"));
    }

    // Items keep offsets into Source instead of copies: in <html><a href=x> the name a is at index
    // 7, after the six bytes of <html> and the <, and the value x is at 14.
    void itemsAreViewsIntoTheBuffer()
    {
        THTMLParser parser;
        parser.Source = "<html><a href=x>";
        parser.Parse();
        const auto *a = dynamic_cast<const THTMLTag *>(parser.ItemList[1].get());
        QVERIFY(a);
        QCOMPARE(a->Name.Start, qsizetype(7));
        QCOMPARE(a->Name.Len, 1);
        QCOMPARE(a->Params[0]->Whole.GetText(), QByteArray("href=x"));
        QCOMPARE(a->Params[0]->Value.Start, qsizetype(14));
        // A second parse starts afresh.
        parser.Source = "plain";
        parser.Parse();
        QCOMPARE(Describe(parser), u"T[plain]"_s);
        // An item built on the buffer but never given a span reads back as empty text.
        THTMLItem unset(&parser.Source);
        QVERIFY(unset.GetText().isEmpty());
    }

    // Without a handler a tag's parameters are split when its list is first
    // read: read late, in any order and more than once, they are the ones a
    // parse with a handler splits at once, to the byte.
    void parametersReadLaterAreTheSame()
    {
        // Every item of this page is a tag, so the loop below can cast each one. The page holds
        // bare words before a key, a keyless =, a quoted value with a space, a quoted >, trailing
        // blanks, line breaks inside a tag and an empty quoted value.
        const QByteArray page("<html><td nowrap valign=top><img ='x' src=y alt=\"a b\"  ><a href='p>q'>"
                              "<br   ><p\r\nclass=c\r\n><input value=\"\" checked>");
        THTMLParser eager;
        // An empty handler is enough to make this parse split parameters at once; its reports are
        // not checked.
        eager.OnError = [](const QString &, const QString &) {};
        eager.Source = page;
        eager.Parse();
        THTMLParser lazy;
        lazy.Source = page;
        lazy.Parse();
        // Both parses must produce the same number of items before they are compared index by
        // index.
        QCOMPARE(lazy.ItemList.size(), eager.ItemList.size());
        const auto spans = [](const THTMLTag *tag) {
            QString out = QString::number(tag->Params.size());
            for (const THTMLParam *p : tag->Params) {
                for (const THTMLSpan *span : {&p->Whole, &p->Key, &p->Value})
                    out += u" %1+%2"_s.arg(span->Start).arg(span->Len);
            }
            return out;
        };
        // The loop walks from the last item to the first, so the lazy lists are read in the
        // reverse of parse order.
        for (size_t i = lazy.ItemList.size(); i-- > 0;) {
            const auto *a = dynamic_cast<const THTMLTag *>(eager.ItemList[i].get());
            const auto *b = dynamic_cast<const THTMLTag *>(lazy.ItemList[i].get());
            QVERIFY(a && b);
            QCOMPARE(b->Name.Start, a->Name.Start);
            QCOMPARE(b->Name.Len, a->Name.Len);
            QCOMPARE(b->Params.empty(), a->Params.empty());
            // spans is compared twice so that a second read of the lazy list must give the same
            // spans as the first one.
            QCOMPARE(spans(b), spans(a));
            QCOMPARE(spans(b), spans(a));
        }
        // A tag split again by ParseTag drops the pending split.
        auto *img = const_cast<THTMLTag *>(dynamic_cast<const THTMLTag *>(lazy.ItemList[2].get()));
        img->ParseTag(img->Whole.Start, img->Whole.Len);
        QCOMPARE(img->Params.size(), size_t(2));
        QCOMPARE(img->Params[1]->GetValue(), QByteArray("a b"));
    }

    // LastTagName is the name of the last tag before the point a handler is
    // called from, and of the last tag of all after the parse.
    void lastTagName_data()
    {
        // seen lists LastTagName at each error report, in order, and after is its value once Parse
        // has returned.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QString>("after");
        QTest::newRow("no tags") << QByteArray("plain") << QStringList() << QString();
        // Text and comments leave it alone, so after the parse it is BR, in the case the source
        // uses.
        QTest::newRow("last tag, comments do not count")
            << QByteArray("<html><p>x<BR><!-- c -->y") << QStringList() << u"BR"_s;
        // The keyless = inside img is reported while LastTagName is still b; img becomes the name
        // only after its own report.
        QTest::newRow("a tag's own error comes before its name")
            << QByteArray("<html><b><img ='x'>z") << QStringList{u"b"_s} << u"img"_s;
        // A tag whose < is never closed is never named, so p is both the value seen at the report
        // and the value left after the parse.
        QTest::newRow("unclosed tag") << QByteArray("<html><p>text<a href") << QStringList{u"p"_s}
                                      << u"p"_s;
        QTest::newRow("unclosed script") << QByteArray("<html><script>var a") << QStringList{u"script"_s}
                                         << u"script"_s;
    }
    void lastTagName()
    {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, seen);
        QFETCH(QString, after);
        THTMLParser parser;
        QStringList names;
        // The handler captures the parser by reference, so it reads LastTagName at the moment of
        // each report.
        parser.OnError = [&](const QString &, const QString &) { names << parser.LastTagName; };
        parser.Source = source;
        parser.Parse();
        QCOMPARE(names, seen);
        QCOMPARE(parser.LastTagName, after);
        // A second parse on the same parser gives the same.
        names.clear();
        // The handler stays set and Source is unchanged, so the second Parse reports again into
        // the cleared list.
        parser.Parse();
        QCOMPARE(names, seen);
        QCOMPARE(parser.LastTagName, after);
    }

    // Many items (more than one chunk of the parser's memory) survive a
    // reparse of another buffer and the parser's end.
    void manyItemsAcrossParses()
    {
        // Each of the 20000 rows adds four items, the td tag, the text x, the /td tag and the CR
        // LF text, so with <html> first the count is 1 + 80000.
        QByteArray page("<html>");
        for (int i = 0; i < 20000; ++i)
            page += "<td class=\"c" + QByteArray::number(i) + "\" valign=top nowrap>x</td>\r\n";
        auto parser = std::make_unique<THTMLParser>();
        parser->Source = page;
        parser->Parse();
        QCOMPARE(parser->ItemList.size(), size_t(1 + 20000 * 4));
        QCOMPARE(Rebuild(*parser), page);
        // The fourth item from the end is the last td tag, followed by x, /td and the final line
        // break; its class value c19999 comes from i = 19999.
        const auto *last = dynamic_cast<const THTMLTag *>(parser->ItemList[parser->ItemList.size() - 4].get());
        QVERIFY(last);
        QCOMPARE(last->GetName(), QByteArray("td"));
        QCOMPARE(last->Params.size(), size_t(3));
        QCOMPARE(last->Params[0]->GetValue(), QByteArray("c19999"));
        QCOMPARE(last->Params[1]->GetKey(), QByteArray("valign"));
        QCOMPARE(last->Params[1]->GetValue(), QByteArray("top"));
        // The bare nowrap at the end of the tag is its own key with an empty value, unlike bare
        // words before a key=value.
        QCOMPARE(last->Params[2]->GetKey(), QByteArray("nowrap"));
        THTMLParser other;
        other.Source = page;
        other.Parse();
        QCOMPARE(Describe(other), Describe(*parser));
        // After the first parser is destroyed, the second one's items must still rebuild the page,
        // so one parser's end must not free the other's item storage.
        parser.reset();
        QCOMPARE(Rebuild(other), page);
    }

    void scanRoutines()
    {
        using namespace HTMLScan;
        // Offsets in b: a 0, b 1, space 2, quote 3, c 4, space 5, d 6, quote 7, space 8, the high
        // byte 9, x 10, and --> from 11 to 13, so n is 14.
        const QByteArray b("ab \"c d\" \xC8x-->");
        const char *s = b.constData();
        const qsizetype n = b.size();
        // FindTextCI matches ASCII letters in either case; an empty needle, or a start at n, gives
        // -1.
        QCOMPARE(FindTextCI(s, n, "AB", 0), qsizetype(0));
        QCOMPARE(FindTextCI(s, n, "-->", 0), n - 3); // ends on the last byte
        QCOMPARE(FindTextCI(s, n, "", 0), qsizetype(-1));
        QCOMPARE(FindTextCI(s, n, "ab", n), qsizetype(-1));
        QCOMPARE(FindTextCI(s, n, "\xE8", 0), qsizetype(-1)); // above 127: exact
        QCOMPARE(FindChar(s, n, 'd', 0), qsizetype(6));
        // FindCharUnquoted skips quoted text, and the only d is at 6 inside the quotes, so the
        // result is -1.
        QCOMPARE(FindCharUnquoted(s, n, 'd', 0), qsizetype(-1));
        // Starting on the opening quote at 3 makes the space at 5 quoted, so the first unquoted
        // blank is at 8.
        QCOMPARE(FindSpaceUnquoted(s, n, 3), qsizetype(8));
        // SkipSpaceForward from the space at 2 returns the next non-blank at 3; a negative start
        // returns -1.
        QCOMPARE(SkipSpaceForward(s, n, 2), qsizetype(3));
        QCOMPARE(SkipSpaceForward(s, n, -1), qsizetype(-1));
        // SkipSpaceBackward from 2 steps back to b at 1, and a start of n, one past the last byte,
        // gives -1.
        QCOMPARE(SkipSpaceBackward(s, n, 2), qsizetype(1));
        QCOMPARE(SkipSpaceBackward(s, n, n), qsizetype(-1));
        const QByteArray spaces(" \t\r\n");
        // A buffer holding only space, tab, CR and LF gives -1 in both directions.
        QCOMPARE(SkipSpaceForward(spaces.constData(), 4, 0), qsizetype(-1));
        QCOMPARE(SkipSpaceBackward(spaces.constData(), 4, 3), qsizetype(-1));
        const QByteArray open("a 'b");
        // An opening quote with no partner keeps the rest of the buffer quoted, so no blank is
        // found after it.
        QCOMPARE(FindSpaceUnquoted(open.constData(), open.size(), 2), qsizetype(-1));
    }

    // A page written by others, with scripts, comments and many tags: the
    // items account for every byte, in order, and nothing is reported.
    void largeRealPage()
    {
        // TEST_DATA_DIR is a macro that the build has to define, and the page is read as raw bytes
        // with no decoding.
        QFile file(QStringLiteral(TEST_DATA_DIR "/imagemap/guessing_game.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        THTMLParser parser;
        QStringList reported;
        parser.OnError = [&reported](const QString &m, const QString &) { reported << m; };
        parser.Source = file.readAll();
        parser.Parse();
        // The handler records only messages, so any report at all fails this comparison.
        QCOMPARE(reported, QStringList());
        QCOMPARE(Rebuild(parser), parser.Source);
        int scripts = 0;
        int anchors = 0;
        for (const auto &entry : parser.ItemList) {
            if (const auto *tag = dynamic_cast<const THTMLTag *>(entry.get())) {
                // Names are lowered before they are compared, while the count of <script below is
                // case-sensitive, so the two agree only while the page writes its script tags in
                // small letters.
                const QByteArray name = tag->GetName().toLower();
                scripts += name == "script";
                anchors += name == "a";
            }
        }
        QCOMPARE(scripts, int(parser.Source.count("<script")));
        QVERIFY(anchors > 20);
    }
};

QTEST_GUILESS_MAIN(TestHtmlParser)
#include "tst_html_parser.moc"
