// The shadow of a text document: after every kind of change the document
// reports, it holds what toRawText() gives, without reading the whole text
// again.
#include "buffer/document_shadow.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

using namespace Qt::StringLiterals;

using TDocumentStep = std::function<void(QTextDocument &)>;
// Registering the std::function type lets a QTest data column carry a whole sequence of edits, so
// each row states its changes as code run against the document.
Q_DECLARE_METATYPE(TDocumentStep)

namespace {

// The anchor stays at from and the position moves to to; with from equal to to the cursor is a
// plain insertion point, otherwise a selection that insertText replaces and removeSelectedText
// deletes.
QTextCursor Selecting(QTextDocument &doc, int from, int to)
{
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    return c;
}

void InsertAt(QTextDocument &doc, int pos, const QString &text)
{
    Selecting(doc, pos, pos).insertText(text);
}

void RemoveRange(QTextDocument &doc, int from, int to)
{
    Selecting(doc, from, to).removeSelectedText();
}

// characterCount includes the paragraph separator a QTextDocument always keeps after its last
// block, so one less is the last position a cursor can insert at; an empty document gives 0.
int End(QTextDocument &doc)
{
    return doc.characterCount() - 1;
}

} // namespace

class TestDocumentShadow : public QObject
{
    Q_OBJECT

private slots:
    void followsTheDocument_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<TDocumentStep>("step");
        const QString page = u"<P>one</P>\n<P>two</P>\n<P>three</P>"_s;
        // Each of the three characters goes in as its own insertion at the current end, so the
        // shadow sees one change per key, starting from a document with a single empty block.
        QTest::newRow("typing into an empty document") << QString() << TDocumentStep([](QTextDocument &d) {
            for (QChar c : u"<B>"_s)
                InsertAt(d, End(d), QString(c));
        });
        QTest::newRow("a whole text set") << page << TDocumentStep([](QTextDocument &d) {
            d.setPlainText(u"other\ntext"_s);
        });
        QTest::newRow("cleared") << page << TDocumentStep([](QTextDocument &d) { d.clear(); });
        // After the comment goes in at 0 and a line is added at the end, the removals take the
        // first two characters of the comment and the last three characters, the "/P>" of the
        // added line.
        QTest::newRow("at the start and the end") << page << TDocumentStep([](QTextDocument &d) {
            InsertAt(d, 0, u"<!-- -->"_s);
            InsertAt(d, End(d), u"\n<P>four</P>"_s);
            RemoveRange(d, 0, 2);
            RemoveRange(d, End(d) - 3, End(d));
        });
        // Splitting at 3 puts a separator after "<P>", so the first line's ">" and its separator
        // sit at 10 and 11, and removing 10 to 12 joins it with the next line; the insertion then
        // mixes CR, LF and CR LF.
        QTest::newRow("line breaks added and joined") << page << TDocumentStep([](QTextDocument &d) {
            QTextCursor c(&d);
            c.setPosition(3);
            c.insertBlock();
            RemoveRange(d, 10, 12);
            InsertAt(d, 5, u"a\r\nb\rc\nd"_s);
        });
        // Positions count UTF-16 units, so the two pairs fill 4 to 7 and removing 4 to 6 takes
        // exactly the first pair.
        QTest::newRow("surrogate pairs") << page << TDocumentStep([](QTextDocument &d) {
            InsertAt(d, 4, QString::fromUcs4(U"\U0001F600\U0001F601"));
            RemoveRange(d, 4, 6);
            InsertAt(d, End(d), QString::fromUcs4(U"\U0001F602"));
        });
        QTest::newRow("no-break space and line separator kept as they are")
            << page << TDocumentStep([](QTextDocument &d) {
                   // The expected text is toRawText, so both characters must reach the shadow
                   // unchanged.
                   InsertAt(d, 3, QString(QChar(QChar::Nbsp)) + QChar(QChar::LineSeparator));
               });
        // 5 to 20 runs from inside the first line across its separator at 10 to the end of the
        // second line's text, and the replacement brings one separator back.
        QTest::newRow("a replaced selection across lines") << page << TDocumentStep([](QTextDocument &d) {
            Selecting(d, 5, 20).insertText(u"X\nY"_s);
        });
        // Two undos revert the removal and the insertion, then redo replays the insertion; these
        // changes come from the document's undo stack rather than from a cursor.
        QTest::newRow("the document's own undo and redo") << page << TDocumentStep([](QTextDocument &d) {
            InsertAt(d, 2, u"abc"_s);
            RemoveRange(d, 0, 8);
            d.undo();
            d.undo();
            d.redo();
        });
        // End(d) is read after the first insertion, so it already counts the "1"; all three edits
        // sit inside one edit block.
        QTest::newRow("an edit block") << page << TDocumentStep([](QTextDocument &d) {
            QTextCursor c(&d);
            c.beginEditBlock();
            c.setPosition(1);
            c.insertText(u"1"_s);
            c.setPosition(End(d));
            c.insertText(u"\n2"_s);
            c.setPosition(0);
            c.deleteChar();
            c.endEditBlock();
        });
        // Only formats change, yet the text must still match and no resync is allowed.
        QTest::newRow("formats only") << page << TDocumentStep([](QTextDocument &d) {
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            Selecting(d, 0, End(d)).setCharFormat(bold);
        });
    }
    void followsTheDocument()
    {
        QFETCH(QString, start);
        QFETCH(TDocumentStep, step);
        QTextDocument doc;
        doc.setPlainText(start);
        // Of must find the shadow again from the document alone.
        auto *shadow = new TDocumentShadow(&doc);
        QCOMPARE(TDocumentShadow::Of(&doc), shadow);
        // This version is taken before the step and must stay as it was however the document
        // changes afterwards.
        const TTextRope before = shadow->Version();
        step(doc);
        QCOMPARE(shadow->Version().ToString(), doc.toRawText());
        // Resyncs counts whole rereads of the document, so zero means every change was followed
        // from the change itself.
        QCOMPARE(shadow->Resyncs(), 0);
        // setPlainText stores each newline as a paragraph separator, and the rope keeps the raw
        // text, so the old version equals start with U+2029 in place of every newline; an empty
        // start gives an empty version.
        QCOMPARE(before.ToString(), start.isEmpty() ? QString() : QString(start).replace(u'\n', QChar::ParagraphSeparator));
    }

    // Formats applied over a page (colouring) make no new version.
    void formatsMakeNoVersion()
    {
        QTextDocument doc;
        doc.setPlainText(u"<P>one</P>\n<P>two</P>"_s);
        TDocumentShadow shadow(&doc);
        const TTextRope before = shadow.Version();
        QTextCharFormat red;
        red.setForeground(Qt::red);
        Selecting(doc, 0, 10).setCharFormat(red);
        // SameVersion asks for the very same version, which equal text alone would not show.
        QVERIFY(shadow.Version().SameVersion(before));
    }

    // A long page followed through many small edits: each costs the edit,
    // the page is not read again, and versions share it.
    void longPageManyEdits()
    {
        QString page;
        // Lines run from 14 to 18 characters, so the page is a little under a million characters.
        for (int i = 0; i < 50000; ++i)
            page += u"<P>line %1</P>\n"_s.arg(i);
        QTextDocument doc;
        doc.setPlainText(page);
        TDocumentShadow shadow(&doc);
        std::vector<TTextRope> versions{shadow.Version()};
        for (int i = 0; i < 100; ++i) {
            // Edits fall every 7000 characters, the last one at 693003, all inside the page; a
            // version is kept after each.
            InsertAt(doc, i * 7000 + 3, u"k"_s);
            versions.push_back(shadow.Version());
        }
        QCOMPARE(shadow.Version().ToString(), doc.toRawText());
        std::vector<const TTextRope *> all;
        for (const TTextRope &v : versions)
            all.push_back(&v);
        // The 101 versions together may store the page once plus the 100 typed characters and a
        // small margin; a copy of the page per version would be about a hundred times as large.
        QVERIFY(TTextRope::StoredCharacters(all) < page.size() + 1000);
        QCOMPARE(shadow.Resyncs(), 0);
    }
};

QTEST_MAIN(TestDocumentShadow)
#include "tst_document_shadow.moc"
