// Very long lines shown as several blocks: the editor's model still sees one
// line (offsets, lines, caret, copying, undo and saving), the keys act as if
// the joins were not there, and the gutter numbers the line once.
#include "app/application.h"
#include "assistant/script_index.h"
#include "assistant/assist_context.h"
#include "buffer/document_shadow.h"
#include "buffer/line_joins.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor/line_gutter.h"
#include "workspace/workarea.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A line of n characters that tells where it is: "0123456789abcdefghij..."
QString LongLine(int n, QChar first = u'a')
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(i % 7 == 6 ? QChar(u' ') : QChar(first.unicode() + i % 26));
    return s;
}

// (column, line) of offset in text (CR LF between lines), an offset inside
// a CR LF taken as the line's end.
QPoint CaretOf(const QString &text, int offset)
{
    offset = std::clamp(offset, 0, int(text.size()));
    int line = 0, start = 0;
    for (int i = 0; i < offset; ++i) {
        if (text[i] == u'\r') {
            if (offset == i + 1)
                return {i - start, line};
            ++line;
            start = i + 2;
            ++i;
        }
    }
    return {offset - start, line};
}

// The document's own text without its joins: the text the model holds.
QString DocumentWithoutJoins(const THTMLEdit &e)
{
    QString raw = e.document()->toRawText();
    const std::vector<int> &joins = e.Joins().Positions();
    for (auto it = joins.rbegin(); it != joins.rend(); ++it) {
        if (raw[*it] != QChar::ParagraphSeparator)
            return u"join %1 is no separator"_s.arg(*it);
        raw.remove(*it, 1);
    }
    return raw;
}

THTMLEdit *Editor()
{
    return WorkspaceWindow()->HTMLEditor1;
}

} // namespace

class TestLongLines : public QObject
{
    Q_OBJECT

private slots:
    // Every position of pages with cut lines maps to the model and back:
    // raw positions, offsets with CR LF counted as two, caret, lines.
    void mappingAtAndAroundJoins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one long line") << LongLine(95);
        QTest::newRow("between short lines") << u"<P>\r\n"_s + LongLine(130) + u"\r\nkonec"_s;
        QTest::newRow("two long lines and an empty one")
            << LongLine(60) + u"\r\n\r\n"_s + LongLine(81, u'A') + u"\r\n"_s;
        QString pairs;
        for (int i = 0; i < 40; ++i)
            pairs += QString::fromUcs4(U"\U0001F600");
        QTest::newRow("characters of two halves") << u"x"_s + pairs + u"\r\ny"_s;
    }
    void mappingAtAndAroundJoins()
    {
        QFETCH(QString, text);
        THTMLEdit e;
        e.SetLongLineSizes(40, 10);
        e.show();
        e.SetText(text);
        QVERIFY(e.Joins().Count() > 0);
        QCOMPARE(e.Text(), text);
        QCOMPARE(e.TextLength(), int(text.size()));
        const QStringList lines = text.split(u"\r\n"_s);
        QCOMPARE(e.Lines(), lines);
        QCOMPARE(e.LineCount(), int(lines.size()));
        QCOMPARE(DocumentWithoutJoins(e), e.RawText());
        int lineStart = 0;
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(e.Line(i), lines[i]);
            QCOMPARE(e.LineIndex(i), lineStart);
            lineStart += int(lines[i].size()) + 2;
        }
        // Raw positions: the character there, both sides of a join alike.
        const QString raw = e.RawText();
        for (int r = 0; r <= raw.size(); ++r) {
            const int after = e.RawToPosition(r, true);
            const int before = e.RawToPosition(r, false);
            QCOMPARE(e.PositionToRaw(after), r);
            QCOMPARE(e.PositionToRaw(before), r);
            if (r < raw.size())
                QCOMPARE(e.document()->characterAt(after), raw[r]);
            QVERIFY(before == after || (before + 1 == after && e.Joins().IsJoin(before)));
        }
        // Offsets: the caret put at each lands where the line model says.
        for (int o = 0; o <= text.size() + 1; ++o) {
            e.SetSelStart(o);
            const QPoint expected = CaretOf(text, o);
            QCOMPARE(e.CaretPos(), expected);
            const int landed = std::min(o, int(text.size()));
            const bool insideBreak = landed > 0 && text[landed - 1] == u'\r';
            QCOMPARE(e.SelStart(), insideBreak ? landed - 1 : landed);
            QCOMPARE(e.PositionToOffset(e.OffsetToPosition(e.SelStart())), e.SelStart());
        }
        // A selection across joins reads the line's own characters.
        e.SetSelStart(2);
        e.SetSelLength(int(text.size()) - 3);
        QCOMPARE(e.SelText(), text.mid(2, e.SelLength()));
        QVERIFY(e.SelLength() >= int(text.size()) - 4);
        // Searching finds a word that a join cuts.
        for (int j : e.Joins().Positions()) {
            const int r = e.PositionToRaw(j);
            const QString across = raw.mid(r - 2, 4);
            if (across.contains(QChar::ParagraphSeparator) || across.size() < 4)
                continue;
            const int offset = e.FindText(across, 0, e.TextLength(), {false, true});
            QCOMPARE(offset, int(text.indexOf(across)));
        }
    }

    // What looks at the caret's surroundings at each key gets the part of a
    // very long line around it, cut between tags: the same answers as the
    // whole line gives.
    void lineAroundTheCaretOfALongLine()
    {
        THTMLEdit e;
        QString line;
        for (int i = 0; line.size() < 60000; ++i)
            line += u"<a href=\"x%1\">slovo</a> "_s.arg(i);
        e.SetText(u"<p>\r\n"_s + line + u"\r\nkonec"_s);
        QVERIFY(e.Joins().Count() > 5);
        int start = -1;
        QCOMPARE(e.LineAround(0, 2, &start), u"<p>"_s);
        QCOMPARE(start, 0);
        for (int column : {0, 5, 9000, 30000, 30007, 30013, int(line.size()) - 3, int(line.size())}) {
            const QString part = e.LineAround(1, column, &start);
            QVERIFY(start <= column && column <= start + part.size());
            QVERIFY(part.size() < 20000);
            QCOMPARE(part, line.mid(start, part.size()));
            QVERIFY(start == 0 || line[start - 1] == u'>');
            QVERIFY(start + part.size() == line.size() || line[start + part.size()] == u'<');
            QCOMPARE(Assist::InsideTag(part, column - start), Assist::InsideTag(line, column));
            QCOMPARE(Assist::InsideQuotes(part, column - start), Assist::InsideQuotes(line, column));
            QCOMPARE(Assist::TypedWord(part, column - start), Assist::TypedWord(line, column));
        }
    }

    // Qt's own undo and redo (the editor's context menu, its keys) never
    // put a join's separator back as a line end: the editor forgets its
    // own stack when joins are placed.
    void qtUndoAndRedoLeaveNoLineEnds()
    {
        THTMLEdit e;
        e.SetLongLineSizes(40, 10);
        e.show();
        e.SetText(LongLine(100));
        e.SetSelStart(15);
        const int joins = e.Joins().Count();
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&e, Qt::Key_Q);
        QVERIFY(e.Joins().Count() > joins);
        QGuiApplication::clipboard()->setText(LongLine(90, u'K'));
        e.paste();
        QCoreApplication::processEvents(); // the user's next command comes after
        for (int i = 0; i < 4; ++i) {
            e.undo();
            e.redo();
            e.undo();
        }
        QCOMPARE(e.LineCount(), 1);
        QVERIFY(!e.Text().contains(u'\n'));
        QCOMPARE(DocumentWithoutJoins(e), e.RawText());
        QCOMPARE(TDocumentShadow::Of(e.document())->Version().ToString(), e.RawText());
    }

    // The script index of a cut page knows the same blocks at the same
    // places of the text as that of a page shown whole, also where a join
    // cuts a SCRIPT start tag, and after typing that moves the joins.
    void scriptIndexSeesThroughJoins()
    {
        THTMLEdit cut, whole;
        cut.SetLongLineSizes(40, 10);
        whole.SetLongLineSizes(1 << 28, 1 << 26);
        QString line;
        for (int i = 0; i < 12; ++i)
            line += u"ab<script>x = new Image(1);</script>c<?php e ?>d<style>p{}</style>"_s.left(30 + i * 3);
        const QString page = u"<p>\r\n"_s + line + u"<script>\r\nvar a = new Date();\r\n</script>"_s;
        cut.SetText(page);
        whole.SetText(page);
        QVERIFY(cut.Joins().Count() > 10);
        TScriptIndex cutIndex(cut.document()), wholeIndex(whole.document());
        const auto agree = [&] {
            const int length = int(whole.RawText().size());
            for (int r = 0; r <= length; ++r) {
                const int at = cut.RawToPosition(r);
                if (cutIndex.BlockAt(at) != wholeIndex.BlockAt(r) || cutIndex.InScriptBlock(at) != wholeIndex.InScriptBlock(r))
                    return r;
            }
            return -1;
        };
        QCOMPARE(agree(), -1);
        for (int offset : {9, 40, 77, 130, 200}) {
            for (THTMLEdit *e : {&cut, &whole}) {
                e->SetSelStart(offset);
                QTest::keyClicks(e, u"<script>q"_s);
            }
            QCoreApplication::processEvents();
            QCOMPARE(cut.Text(), whole.Text());
            QCOMPARE(agree(), -1);
        }
    }

    // A page of one line of 5 MB in a shown editor, cleared and loaded again
    // (the joins' cursors of the first text once broke Qt's clearing).
    void aLineOfFiveMegabytesLoads()
    {
        THTMLEdit e;
        e.show();
        const QString line(5 * 1024 * 1024, u'x');
        e.SetText(line);
        QVERIFY(e.Joins().Count() > 1000);
        QCOMPARE(e.LineCount(), 1);
        e.ClearLines();
        e.SetText(line + u"\r\ny"_s);
        QCOMPARE(e.Text(), line + u"\r\ny"_s);
        e.SetText(u"a\r\n"_s + line);
        QCOMPARE(e.LineCount(), 2);
        QCOMPARE(e.Line(1), line);
        QVERIFY(!e.Modified());
    }

    // A table of the mapping at the joins of one page: offset -> caret.
    void caretAtTheJoins_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<int>("block");
        // "ab" CR LF, then 50 characters cut into 5 of 10, CR LF, "cd".
        QTest::newRow("line start") << 4 << QPoint(0, 1) << 1;
        QTest::newRow("before the first join") << 13 << QPoint(9, 1) << 1;
        QTest::newRow("at the first join") << 14 << QPoint(10, 1) << 2;
        QTest::newRow("after the first join") << 15 << QPoint(11, 1) << 2;
        QTest::newRow("at the last join") << 44 << QPoint(40, 1) << 5;
        QTest::newRow("line end") << 54 << QPoint(50, 1) << 5;
        QTest::newRow("inside CR LF") << 55 << QPoint(50, 1) << 5;
        QTest::newRow("next line") << 56 << QPoint(0, 2) << 6;
        QTest::newRow("end") << 58 << QPoint(2, 2) << 6;
    }
    void caretAtTheJoins()
    {
        QFETCH(int, offset);
        QFETCH(QPoint, caret);
        QFETCH(int, block);
        THTMLEdit e;
        e.SetLongLineSizes(40, 10);
        e.SetText(u"ab\r\n"_s + LongLine(50) + u"\r\ncd"_s);
        QCOMPARE(e.document()->blockCount(), 7);
        QCOMPARE(e.Joins().Count(), 4);
        e.SetSelStart(offset);
        QCOMPARE(e.CaretPos(), caret);
        QCOMPARE(e.textCursor().blockNumber(), block);
        QCOMPARE(e.PositionToOffset(e.textCursor().position()), std::min(offset, caret.y() == 1 ? 54 : 58));
    }

    // Keys and commands on a cut editor and on one showing every line whole
    // give the same text, lines and caret after every step; the shadow and
    // a restored earlier version agree too. VELLOMY_SEED repeats a run.
    void randomEditsAgreeWithALineShownWhole()
    {
        const quint32 seed = qEnvironmentVariableIsSet("VELLOMY_SEED")
                                 ? qEnvironmentVariable("VELLOMY_SEED").toUInt()
                                 : QRandomGenerator::global()->generate();
        qInfo("seed %u (VELLOMY_SEED repeats it)", seed);
        QRandomGenerator random(seed);
        THTMLEdit cut, whole;
        cut.SetLongLineSizes(48, 12);
        whole.SetLongLineSizes(1 << 28, 1 << 26);
        cut.show();
        whole.show();
        const QString start = u"<p>\r\n"_s + LongLine(300) + u"\r\n\r\n"_s + LongLine(90, u'A') + u"\r\nend"_s;
        cut.SetText(start);
        whole.SetText(start);
        QVERIFY(cut.Joins().Count() > 10);
        QCOMPARE(whole.Joins().Count(), 0);
        const auto both = [&](const std::function<void(THTMLEdit &)> &step) {
            step(cut);
            QCoreApplication::processEvents();
            step(whole);
            QCoreApplication::processEvents();
        };
        struct TKey {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        };
        const TKey keys[] = {
            {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ControlModifier},
            {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
            {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}}, {Qt::Key_Backspace, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ControlModifier},
            {Qt::Key_Return, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_End, Qt::ShiftModifier},
            {Qt::Key_Home, Qt::ShiftModifier},
        };
        const QStringList typed = {u"x"_s, u" "_s, u"<b>"_s, u"qwertyuiopasdfghjklzxcvbnm"_s, u"ř"_s};
        const QStringList pasted = {u"vloženo"_s, u"a\r\nb"_s, LongLine(70, u'k'), u"\r\n"_s,
                                    LongLine(20) + u"\r\n"_s + LongLine(130, u'P')};
        std::vector<std::pair<TTextRope, QString>> versions;
        QString what;
        for (int step = 0; step < 700; ++step) {
            const int kind = int(random.bounded(100));
            if (kind < 35) {
                const TKey k = keys[random.bounded(int(std::size(keys)))];
                what = u"key %1 %2"_s.arg(int(k.key)).arg(int(k.mods));
                both([&](THTMLEdit &e) { QTest::keyClick(&e, k.key, k.mods); });
            } else if (kind < 55) {
                const QString t = typed.at(random.bounded(int(typed.size())));
                what = u"type "_s + t;
                both([&](THTMLEdit &e) {
                    for (QChar c : t) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                        QCoreApplication::sendEvent(&e, &press);
                    }
                });
            } else if (kind < 70) {
                const int at = int(random.bounded(whole.TextLength() + 1));
                const int length = int(random.bounded(40)) * (random.bounded(3) == 0);
                what = u"select %1 %2"_s.arg(at).arg(length);
                both([&](THTMLEdit &e) {
                    e.SetSelStart(at);
                    e.SetSelLength(length);
                });
            } else if (kind < 78) {
                const QString t = pasted.at(random.bounded(int(pasted.size())));
                what = u"paste "_s + t.left(12);
                QGuiApplication::clipboard()->setText(t);
                both([&](THTMLEdit &e) { e.paste(); });
            } else if (kind < 84) {
                what = u"copy"_s;
                cut.copy();
                const QString fromCut = QGuiApplication::clipboard()->text();
                whole.copy();
                QCOMPARE(fromCut, QGuiApplication::clipboard()->text());
                if (random.bounded(2) == 0) {
                    what = u"cut"_s;
                    both([&](THTMLEdit &e) { e.cut(); });
                }
            } else if (kind < 89) {
                // Inside an edit block of its own half the time, as a drop
                // of dragged text inserts (reported once the block ends).
                // Before it, text put in by a cursor of the document's own,
                // once reported (its piece waits to be cut) and once inside
                // the block (not reported while the editor works).
                const QString t = pasted.at(random.bounded(int(pasted.size())));
                const bool inBlock = random.bounded(2) == 0;
                const int length = int(whole.RawText().size());
                const int before = int(random.bounded(length + 1));
                const int inside = int(random.bounded(length + 31));
                what = u"SetSelText "_s + (inBlock ? u"in a block "_s : QString()) + t.left(12);
                both([&](THTMLEdit &e) {
                    QTextCursor block(e.document());
                    if (inBlock) {
                        block.setPosition(e.RawToPosition(before));
                        block.insertText(QString(30, u'T'));
                        block.beginEditBlock();
                        block.setPosition(e.RawToPosition(inside));
                        block.insertText(u"II"_s);
                    }
                    e.SetSelText(t);
                    if (inBlock)
                        block.endEditBlock();
                });
            } else if (kind < 91) {
                // Two edits far apart in one edit block (as the linked
                // renaming of a tag pair makes): reported as one change
                // spanning the joins between them.
                const int length = int(whole.RawText().size());
                const int a = int(random.bounded(length + 1));
                const int b = int(random.bounded(length + 1));
                const int first = std::min(a, b), second = std::max(a, b);
                const int cutLength = int(random.bounded(3));
                what = u"edit block %1 %2"_s.arg(first).arg(second);
                both([&](THTMLEdit &e) {
                    QTextCursor c(e.document());
                    c.beginEditBlock();
                    const int to = std::min(second + cutLength, length);
                    c.setPosition(e.RawToPosition(second));
                    c.setPosition(std::max(c.position(), e.RawToPosition(to, false)), QTextCursor::KeepAnchor);
                    c.insertText(u"QQ"_s);
                    c.setPosition(e.RawToPosition(first));
                    c.insertText(u"W"_s);
                    c.endEditBlock();
                });
            } else if (kind < 92) {
                const int line = int(random.bounded(whole.LineCount() + 1));
                what = u"SetLine %1"_s.arg(line);
                const QString t = LongLine(int(random.bounded(120)), u'S');
                both([&](THTMLEdit &e) { e.SetLine(line, t); });
            } else if (kind < 96) {
                what = u"keep version"_s;
                versions.emplace_back(TDocumentShadow::Of(cut.document())->Version(), whole.Text());
            } else if (!versions.empty()) {
                // "Zpět" brings an earlier version back by replacing what differs.
                const auto &[version, text] = versions[random.bounded(int(versions.size()))];
                what = u"restore version"_s;
                const TTextRope::TChange change = TTextRope::Diff(TDocumentShadow::Of(cut.document())->Version(), version);
                cut.ReplaceRawRange(int(change.start), int(change.removed), change.inserted);
                whole.SetText(text);
                QCOMPARE(cut.Text(), text);
                const int at = cut.SelStart();
                cut.SetSelStart(at);
                whole.SetSelStart(at);
            }
            const QByteArray context = u"step %1: %2 (seed %3)"_s.arg(step).arg(what).arg(seed).toUtf8();
            if (cut.Text() != whole.Text())
                qInfo() << "cut" << cut.Text() << "\nwhole" << whole.Text();
            QVERIFY2(cut.Text() == whole.Text(), context.constData());
            QVERIFY2(TDocumentShadow::Of(cut.document())->Version().ToString() == whole.RawText(), context.constData());
            QVERIFY2(DocumentWithoutJoins(cut) == whole.RawText(), context.constData());
            QVERIFY2(cut.Lines() == whole.Lines(), context.constData());
            QVERIFY2(cut.LineCount() == whole.LineCount(), context.constData());
            QVERIFY2(cut.SelStart() == whole.SelStart(), context.constData());
            QVERIFY2(cut.SelLength() == whole.SelLength(), context.constData());
            QVERIFY2(cut.CaretPos() == whole.CaretPos(), context.constData());
            QVERIFY2(cut.TextLength() == whole.TextLength(), context.constData());
            // No piece grows past twice its length once an edit is done.
            for (QTextBlock b = cut.document()->begin(); b.isValid(); b = b.next())
                QVERIFY2(b.length() - 1 <= (cut.Joins().IsContinuation(b) || cut.Joins().ContinuesOnNext(b) ? 24 : 48),
                         context.constData());
        }
        QCOMPARE(TDocumentShadow::Of(cut.document())->Resyncs(), 0);
    }

    // On the workspace: a page of one 60 000-character line between short
    // ones opens cut; typing across the joins, "Zpět" and saving keep the
    // text byte for byte; the gutter numbers each line once.
    void aPageWithALongLineUndoesAndSavesByteForByte()
    {
        TWindowFixture fx;
        WorkspaceWindow()->Timer2->stop();
        WorkspaceWindow()->resize(900, 600);
        QByteArray longLine;
        for (int i = 0; i < 6000; ++i)
            longLine += "<b>" + QByteArray::number(i % 10) + "</b>x ";
        const QByteArray page = "<html>\r\n" + longLine + "\r\n</html>\r\n";
        const QString path = fx.writeDoc(u"min.htm"_s, page);
        OpenDocument(path);
        QCoreApplication::processEvents();
        THTMLEdit *ed = Editor();
        QVERIFY(ed->Joins().Count() > 5);
        QCOMPARE(ed->LineCount(), 3); // the final line end is the file's, not a line
        QCOMPARE(ed->Line(1), QString::fromLatin1(longLine));
        const auto pause = [] {
            for (int t = 0; t < 450; t += 50)
                WorkspaceWindow()->Timer2Timer();
        };
        pause();
        // Typing at the first join's place, then Backspace and Delete there.
        const int join = ed->Joins().Positions().front();
        const int offset = ed->PositionToOffset(join);
        ed->SetSelStart(offset);
        QTest::keyClicks(ed, u"AB"_s);
        QTest::keyClick(ed, Qt::Key_Left);
        QTest::keyClick(ed, Qt::Key_Left);
        QTest::keyClick(ed, Qt::Key_Backspace);
        QTest::keyClick(ed, Qt::Key_Right);
        QTest::keyClick(ed, Qt::Key_Right);
        QTest::keyClick(ed, Qt::Key_Delete);
        QCoreApplication::processEvents();
        QByteArray typed = page;
        const int at = offset; // the page's offsets are the text's: CR LF counts two
        typed.replace(at - 1, 1, "AB");
        typed.remove(at + 1, 1);
        QCOMPARE(ed->Text().toLatin1() + "\r\n", typed);
        QCOMPARE(ed->CaretPos(), QPoint(at + 1 - 8, 1));
        pause();
        // The gutter: one number per line, the pieces of line 2 none.
        const QList<int> shown = WorkspaceWindow()->Gutter->VisibleLines();
        QCOMPARE(shown, (QList<int>{1, 2, 3}));
        // "Zpět" brings the opened text back; then saving writes it as read.
        WorkspaceWindow()->Zpt1Click();
        QCOMPARE(ed->Text().toLatin1() + "\r\n", page);
        QVERIFY(ed->Joins().Count() > 5);
        ed->SetSelStart(ed->LineIndex(1) + 5000);
        QTest::keyClicks(ed, u"Z"_s);
        SaveCommand();
        QByteArray saved = page;
        saved.insert(ed->LineIndex(1) + 5000, "Z");
        QCOMPARE(ReadBytes(path), saved);
        QCOMPARE(TDocumentShadow::Of(ed->document())->Resyncs(), 0);
    }
};

QTEST_MAIN(TestLongLines)
#include "tst_long_lines.moc"
