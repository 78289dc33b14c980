// InsertTag on a real source editor: the text written, the caret afterwards,
// which editor receives the text and the guard around the change.
#include "editor/htmledit.h"
#include "markup/insert_tag.h"
#include "markup_ui/insert_tag_editor.h"
#include "markup/insertion_commands.h"
#include "style_flags.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A text with its selection marked: "[" is the anchor and "]" the moving end
// (so "]...[" is a selection made backwards); "|" alone is the caret. The
// texts of these rows never hold the marker characters themselves.
struct Marked {
    // The marked text with every marker character removed.
    QString text;
    // Offset in text where the selection is anchored.
    int anchor = 0;
    // Offset in text of the selection's moving end; it equals anchor when there is no selection.
    int end = 0;
};

// Records each marker's offset in the stripped text. A "|" overrides both ends. With no marker the
// caret goes to the end of the text, and with only "[" the end falls on the anchor. For example,
// "a]bcd[ef" gives the text "abcdef" with end 1 and anchor 4, a backward selection.
Marked Parse(const QString &marked)
{
    Marked m;
    int anchor = -1, end = -1, caret = -1;
    for (const QChar c : marked) {
        if (c == u'[')
            anchor = int(m.text.size());
        else if (c == u']')
            end = int(m.text.size());
        else if (c == u'|')
            caret = int(m.text.size());
        else
            m.text += c;
    }
    // A caret marker wins over "[" and "]" if both are present.
    if (caret >= 0)
        anchor = end = caret;
    m.anchor = anchor < 0 ? int(m.text.size()) : anchor;
    m.end = end < 0 ? m.anchor : end;
    return m;
}

// Offsets are counted in the marked text as written, so a CRLF counts as two characters;
// OffsetToPosition maps each offset onto a cursor position before the selection is set.
void Load(THTMLEdit *ed, const QString &marked)
{
    const Marked m = Parse(marked);
    ed->SetText(m.text);
    QTextCursor c = ed->textCursor();
    c.setPosition(ed->OffsetToPosition(m.anchor));
    // Setting the anchor first and then moving with KeepAnchor keeps the direction of the
    // selection, so backward selections reach the editor as backward.
    c.setPosition(ed->OffsetToPosition(m.end), QTextCursor::KeepAnchor);
    ed->setTextCursor(c);
}

// The editor's text with "|" at the caret; "[" "]" around a selection.
QString Show(const THTMLEdit *ed)
{
    // Uses the same offsets as Text(), with a CRLF counted as two characters.
    QString t = ed->Text();
    const int start = ed->SelStart();
    const int length = ed->SelLength();
    // With no selection, only the caret is marked.
    if (length == 0)
        return t.insert(start, u'|');
    // Inserting "]" first keeps start valid for the "[" insertion. The output always shows "["
    // before "]", whatever the direction of the selection.
    return t.insert(start + length, u']').insert(start, u'[');
}

} // namespace

// Tests InsertTag on real THTMLEdit widgets: the text and caret it leaves, which editor an insert
// target picks, the sync guard, undo, and stylesheet attachment.
class TestInsertTag : public QObject
{
    Q_OBJECT

    std::unique_ptr<THTMLEdit> source;
    // The second editor stands in the translator slot of TInsertTarget in the routing and guard
    // tests.
    std::unique_ptr<THTMLEdit> translator;

private slots:
    // Qt Test runs this before every test function, so each one starts with two new empty editors.
    void init()
    {
        source = std::make_unique<THTMLEdit>();
        translator = std::make_unique<THTMLEdit>();
        source->show();
        translator->show();
    }
    // Runs after every test function and destroys both editors.
    void cleanup()
    {
        source.reset();
        translator.reset();
    }

    void insert_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("after");

        // Mode 0 at the caret.
        QTest::newRow("single tag at the caret") << u"ab|cd"_s << u"<BR>"_s << QString() << 0
                                                 << u"U"_s << u"ab<BR>|cd"_s;
        // The slash ending goes inside the single tag, giving "<BR />".
        QTest::newRow("single tag with slash") << u"ab|cd"_s << u"<BR>"_s << QString() << 0
                                               << u"U/"_s << u"ab<BR />|cd"_s;
        // Without "U" the inserted tag is lowered before the slash is added.
        QTest::newRow("slash and lower case") << u"|"_s << u"<HR>"_s << QString() << 0 << u"/"_s
                                              << u"<hr />|"_s;
        // A bare word that is not a tag is lowered too, and the slash flag adds nothing to it.
        QTest::newRow("colour name lower case, slash no effect")
            << u"x=|"_s << u"Black"_s << QString() << 0 << u"/"_s << u"x=black|"_s;
        // An entity is inserted unchanged, and the slash flag does not apply to it.
        QTest::newRow("entity untouched") << u"a|b"_s << u"&nbsp;"_s << QString() << 0 << u"/"_s
                                          << u"a&nbsp;|b"_s;
        // Unlike ConvertTags, the insert lowers a double-quoted attribute value as well ("Reset"
        // becomes "reset").
        QTest::newRow("input lower case with slash")
            << u"|"_s << u"<INPUT TYPE=\"Reset\">"_s << QString() << 0 << u"/"_s
            << u"<input type=\"reset\" />|"_s;
        // Only the single IMG tag gets the slash; the A pair around it stays as it was.
        QTest::newRow("link with picture stays well formed")
            << u"|"_s << u"<A HREF=\"p\"><IMG SRC=\"i\"></A>"_s << QString() << 0 << u"U/"_s
            << u"<A HREF=\"p\"><IMG SRC=\"i\" /></A>|"_s;
        // The caret offset counts each earlier CRLF as two characters, and the tag lands on the
        // third line.
        QTest::newRow("on a later line") << u"one\r\ntwo\r\nt|hree"_s << u"<BR>"_s << QString()
                                         << 0 << u"U"_s << u"one\r\ntwo\r\nt<BR>|hree"_s;
        // Inserting just before a line break leaves the break after the inserted text.
        QTest::newRow("at the end of a line") << u"one|\r\ntwo"_s << u"<BR>"_s << QString() << 0
                                              << u"U"_s << u"one<BR>|\r\ntwo"_s;
        // On an empty line the tag becomes the whole line, and the breaks on both sides stay.
        QTest::newRow("on an empty line") << u"a\r\n|\r\nb"_s << u"<HR>"_s << QString() << 0
                                          << u"U"_s << u"a\r\n<HR>|\r\nb"_s;
        QTest::newRow("into an empty editor") << u"|"_s << u"&copy;"_s << QString() << 0 << u"U"_s
                                              << u"&copy;|"_s;
        // In mode 0 a close text is still inserted, straight after the open text, with the caret
        // between them.
        QTest::newRow("mode 0 with a close text: caret between")
            << u"|"_s << u"<A>"_s << u"</A>"_s << 0 << u"U/"_s << u"<A>|</A>"_s;

        // Mode 0 with a selection: the text goes in at the caret, the selected
        // text stays, the caret ends after the inserted text.
        QTest::newRow("mode 0 keeps the selection's text")
            << u"a[bcd]ef"_s << u"<BR>"_s << QString() << 0 << u"U"_s << u"abcd<BR>|ef"_s;
        // The result is the same as for a forward selection: the text goes in after the
        // selection's far end, not at its moving end.
        QTest::newRow("mode 0, backward selection")
            << u"a]bcd[ef"_s << u"<BR>"_s << QString() << 0 << u"U"_s << u"abcd<BR>|ef"_s;
        // The selected text, line break included, stays as it is, and the tag follows it.
        QTest::newRow("mode 0, selection over lines")
            << u"a[b\r\ncd]ef"_s << u"<HR>"_s << QString() << 0 << u"U/"_s
            << u"ab\r\ncd<HR />|ef"_s;

        // Mode 1.
        QTest::newRow("pair without selection") << u"ab|cd"_s << u"<P>"_s << u"</P>"_s << 1
                                                << u"U"_s << u"ab<P>|</P>cd"_s;
        // Empty flags lower the whole tag, including the quoted "+1".
        QTest::newRow("pair lower case") << u"|"_s << u"<FONT SIZE=\"+1\">"_s << u"</FONT>"_s << 1
                                         << QString() << u"<font size=\"+1\">|</font>"_s;
        // The open text goes before the selection and the close text after it; the caret ends just
        // after the open text, and nothing stays selected.
        QTest::newRow("pair wraps the selection") << u"a[bcd]ef"_s << u"<P>"_s << u"</P>"_s << 1
                                                  << u"U"_s << u"a<P>|bcd</P>ef"_s;
        // A backward selection is wrapped exactly like a forward one.
        QTest::newRow("pair wraps a backward selection")
            << u"a]bcd[ef"_s << u"<P>"_s << u"</P>"_s << 1 << u"U"_s << u"a<P>|bcd</P>ef"_s;
        // The selection includes its trailing CRLF, so the close tag lands after that break,
        // before "</BODY>".
        QTest::newRow("pair wraps lines as a whole")
            << u"<BODY>\r\n[one\r\ntwo\r\n]</BODY>"_s << u"<DIV>"_s << u"</DIV>"_s << 1 << u"U"_s
            << u"<BODY>\r\n<DIV>|one\r\ntwo\r\n</DIV></BODY>"_s;
        QTest::newRow("pair on the second line") << u"line\r\nab|cd"_s << u"<B>"_s << u"</B>"_s
                                                 << 1 << u"U"_s << u"line\r\nab<B>|</B>cd"_s;
        // "S" replaces B with STRONG in both tags, and "U" keeps them upper case.
        QTest::newRow("strong") << u"[bold]"_s << u"<B>"_s << u"</B>"_s << 1 << u"US"_s
                                << u"<STRONG>|bold</STRONG>"_s;
        QTest::newRow("strong lower case") << u"[bold]"_s << u"<B>"_s << u"</B>"_s << 1 << u"S"_s
                                           << u"<strong>|bold</strong>"_s;
        // Without "S", "<B>" stays B even when "E" is given.
        QTest::newRow("B without strong") << u"[bold]"_s << u"<B>"_s << u"</B>"_s << 1 << u"UE"_s
                                          << u"<B>|bold</B>"_s;
        QTest::newRow("em") << u"[it]"_s << u"<I>"_s << u"</I>"_s << 1 << u"UE"_s
                            << u"<EM>|it</EM>"_s;
        QTest::newRow("em lower case") << u"[it]"_s << u"<I>"_s << u"</I>"_s << 1 << u"E"_s
                                       << u"<em>|it</em>"_s;
        // "S" does not affect I; only "E" turns it into EM.
        QTest::newRow("I without em") << u"[it]"_s << u"<I>"_s << u"</I>"_s << 1 << u"US"_s
                                      << u"<I>|it</I>"_s;
        // The slash flag leaves paired tags as they are.
        QTest::newRow("slash leaves pairs") << u"[x]"_s << u"<P>"_s << u"</P>"_s << 1 << u"U/"_s
                                            << u"<P>|x</P>"_s;
        // The comment markers are inserted unchanged; without "U" there is nothing in them to
        // lower.
        QTest::newRow("comment with slash") << u"[x]"_s << u"<!--"_s << u"-->"_s << 1 << u"/"_s
                                            << u"<!--|x-->"_s;
        // Lowering applies only to the inserted tags, never to the selected text between them.
        QTest::newRow("selected text is not lowered") << u"[ABC]"_s << u"<P>"_s << u"</P>"_s << 1
                                                      << QString() << u"<p>|ABC</p>"_s;
        // A bare "\n" in the inserted texts becomes "\r\n" in the editor.
        QTest::newRow("texts with line breaks")
            << u"[li]"_s << u"<UL>\n"_s << u"\n</UL>"_s << 1 << u"U"_s
            << u"<UL>\r\n|li\r\n</UL>"_s;
        // The caret lands after the open text, and the CRLF inside it counts two characters
        // towards the caret offset.
        QTest::newRow("line break before the caret counts two")
            << u"x|"_s << u"<UL>\r\n<LI>"_s << u"\r\n</UL>"_s << 1 << u"U"_s
            << u"x<UL>\r\n<LI>|\r\n</UL>"_s;
        // An unknown mode acts like mode 0: the selection is kept and the tag goes in after it.
        QTest::newRow("unknown mode inserts at the caret")
            << u"a[b]c"_s << u"<BR>"_s << QString() << 5 << u"U"_s << u"ab<BR>|c"_s;
    }
    // InsertTag must report that it wrote something, and the editor must show the expected text
    // and caret.
    void insert()
    {
        QFETCH(QString, before);
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(int, mode);
        QFETCH(QString, flags);
        QFETCH(QString, after);
        Load(source.get(), before);
        QVERIFY(InsertTag(source.get(), open, close, mode, StyleFromFlags(flags)));
        QCOMPARE(Show(source.get()), after);
    }

    // Each row names the shown tab, the number of open documents and which editor should receive
    // the text. Text is written only with a document open, and only on the source or translator
    // tab.
    void targetEditor_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("openDocs");
        QTest::addColumn<QString>("receiver"); // "source", "translator" or "none"
        QTest::newRow("source tab") << int(EditorTab) << 1 << u"source"_s;
        QTest::newRow("translator tab") << int(TranslatorTab) << 2 << u"translator"_s;
        QTest::newRow("preview tab") << int(PreviewTab) << 1 << u"none"_s;
        QTest::newRow("help tab") << int(HelpTab) << 1 << u"none"_s;
        QTest::newRow("no document on the source tab") << int(EditorTab) << 0 << u"none"_s;
        QTest::newRow("no document on the translator tab") << int(TranslatorTab) << 0 << u"none"_s;
    }
    // Each editor starts with a single letter and the caret after it, so a write shows up as
    // "<BR>" after that letter.
    void targetEditor()
    {
        QFETCH(int, tab);
        QFETCH(int, openDocs);
        QFETCH(QString, receiver);
        Load(source.get(), u"s|"_s);
        Load(translator.get(), u"t|"_s);
        int caretRuns = 0;
        TInsertTarget target;
        target.shownTab = tab;
        target.sourceEditor = source.get();
        target.translatorEditor = translator.get();
        target.openDocCount = openDocs;
        // Counts how often InsertTag runs the translator's caret handling.
        target.translatorCaretMoved = [&] { ++caretRuns; };

        const bool wrote = InsertTag(target, u"<BR>"_s, QString(), 0, TMarkupStyle());
        QCOMPARE(wrote, receiver != u"none"_s);
        QCOMPARE(source->Text(), receiver == u"source"_s ? u"s<BR>"_s : u"s"_s);
        QCOMPARE(translator->Text(), receiver == u"translator"_s ? u"t<BR>"_s : u"t"_s);
        // The caret handling runs exactly once, and only when the translator editor received the
        // text.
        QCOMPARE(caretRuns, receiver == u"translator"_s ? 1 : 0);
        // InsertTargetEditor must pick the same editor that InsertTag wrote to, or nullptr when
        // nothing was written.
        QCOMPARE(InsertTargetEditor(target),
                 receiver == u"source"_s       ? source.get()
                 : receiver == u"translator"_s ? translator.get()
                                               : nullptr);
    }

    // The guard must be true for every textChanged signal during the insert, false again by the
    // time the caret handling runs, and false after InsertTag returns.
    void guardIsSetOnlyDuringTheChange()
    {
        bool guard = false;
        QList<bool> seenByChange;
        // Starts as true so that the check fails if the caret handling never runs.
        bool seenByCaretHandling = true;
        TInsertTarget target;
        target.shownTab = TranslatorTab;
        target.sourceEditor = source.get();
        target.translatorEditor = translator.get();
        target.openDocCount = 1;
        // InsertTag sets and clears this flag through the pointer around its edit.
        target.sourceSyncGuard = &guard;
        target.translatorCaretMoved = [&] { seenByCaretHandling = guard; };
        Load(translator.get(), u"a[b]c"_s);
        // Records the guard's value each time the translator editor reports a change.
        connect(translator.get(), &QPlainTextEdit::textChanged, this,
                [&] { seenByChange << guard; });

        QVERIFY(InsertTag(target, u"<P>"_s, u"</P>"_s, 1, TMarkupStyle()));
        QVERIFY(!seenByChange.isEmpty());
        QVERIFY(!seenByChange.contains(false));
        QVERIFY(!seenByCaretHandling);
        QVERIFY(!guard);
        QCOMPARE(Show(translator.get()), u"a<P>|b</P>c"_s);
    }

    // A pair wrapped around a selection that spans lines is undone by a single undo call.
    void oneUndoStepRestoresTheText()
    {
        Load(source.get(), u"a[b\r\nc]d"_s);
        // Default TMarkupStyle, the same style as empty flags in StyleFromFlags.
        QVERIFY(InsertTag(source.get(), u"<P>"_s, u"</P>"_s, 1, TMarkupStyle()));
        source->undo();
        QCOMPARE(source->Text(), u"ab\r\ncd"_s);
    }

    // The link goes on a new line right after the "<HEAD>" tag. The caret and selection follow the
    // editor's usual rules: positions after the insertion point move along, those before it stay,
    // and a selection around it grows.
    void attachStyleSheet_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("caret below the head moves with its text")
            << u"<HEAD>\r\n</HEAD>\r\n<BODY>|x"_s
            << u"<HEAD>\r\n<LINK TYPE=\"text/css\" REL=\"StyleSheet\" HREF=\"a.css\">\r\n</HEAD>"
               "\r\n<BODY>|x"_s;
        // When "</HEAD>" follows directly, only a line break before the link is added and the
        // closing tag stays on the same line.
        QTest::newRow("caret before the head stays")
            << u"|<HEAD></HEAD>"_s
            << u"|<HEAD>\r\n<LINK TYPE=\"text/css\" REL=\"StyleSheet\" HREF=\"a.css\"></HEAD>"_s;
        QTest::newRow("selection across the head grows")
            << u"[<HEAD>x]"_s
            << u"[<HEAD>\r\n<LINK TYPE=\"text/css\" REL=\"StyleSheet\" HREF=\"a.css\">x]"_s;
    }
    // AttachStyleSheet must succeed without a message and leave the expected text and selection.
    void attachStyleSheet()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Load(source.get(), before);
        QString message;
        QVERIFY(AttachStyleSheet(source.get(), u"a.css"_s, TMarkupStyle(), &message));
        QVERIFY(message.isEmpty());
        QCOMPARE(Show(source.get()), after);
    }

    // Without a head section the call fails, fills in the message and leaves both the text and the
    // caret untouched.
    void attachStyleSheetWithoutHead()
    {
        Load(source.get(), u"<BODY>|</BODY>"_s);
        QString message;
        QVERIFY(!AttachStyleSheet(source.get(), u"a.css"_s, TMarkupStyle(), &message));
        QCOMPARE(message, u"Dokument neobsahuje část <HEAD> nezbytnou pro přídání stylu"_s);
        QCOMPARE(Show(source.get()), u"<BODY>|</BODY>"_s);
    }
};

QTEST_MAIN(TestInsertTag)
#include "tst_insert_tag.moc"
