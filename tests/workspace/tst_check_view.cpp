// Checking as the user types, on the real workspace: gutter marks, wavy
// underlines, the work panel's list, the status counts, the spelling menu
// and the settings.
#include "app/application.h"
#include "checking_fixture.h"
#include "checking/speller.h"
#include "documents_ui/document_commands.h"
#include "workspace/check_view.h"
#include "buffer/line_joins.h"
#include "editor/htmledit.h"
#include "editor/line_gutter.h"
#include "editor/long_line_underlines.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/checking_tab.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
// The workspace's one check view.
TCheckView *Checks()
{
    return WorkspaceWindow()->CheckView;
}

QList<QTextEdit::ExtraSelection> Underlines(const QColor &colour)
{
    QList<QTextEdit::ExtraSelection> out;
    for (const auto &s : WorkspaceWindow()->HTMLEditor1->extraSelections()) {
        if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline && s.format.underlineColor() == colour)
            out << s;
    }
    return out;
}

QStringList UnderlinedTexts(const QColor &colour)
{
    QStringList out;
    for (const auto &s : Underlines(colour))
        out << s.cursor.selectedText();
    return out;
}

const QColor kRed(0xFF, 0x00, 0x00);

// Whether the layer's orange wave is seen on the screen under a mark's span
// (over half of its width), the mark wholly in view.
bool DrawnUnder(THTMLEdit *editor, const TLongLineUnderlines::TMark &mark)
{
    QTextCursor c(editor->document());
    c.setPosition(mark.cursor.selectionStart());
    const QRect from = editor->cursorRect(c);
    c.setPosition(mark.cursor.selectionEnd());
    const QRect to = editor->cursorRect(c);
    const QImage shot = editor->viewport()->grab().toImage();
    int orangePixels = 0;
    for (int y = from.top(); y <= from.bottom() + 2 && y < shot.height(); ++y)
        for (int x = std::max(from.left(), 0); x < to.left() && x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x * shot.width() / editor->viewport()->width(),
                                             y * shot.height() / editor->viewport()->height());
            orangePixels += p.red() > 150 && p.green() > 60 && p.green() < 190 && p.blue() < 120;
        }
    return orangePixels > (to.left() - from.left()) / 2;
}

// A page of a few megabytes of Czech paragraphs: its whole check takes far
// longer than a pause in typing.
QByteArray BigPage(int bytes)
{
    QString page = u"<!DOCTYPE html>\n<html lang=\"cs\">\n<head><title>Velká stránka</title></head>\n<body>\n"_s;
    for (int i = 0; page.size() < bytes; ++i)
        page += u"<p>Odstavec %1: Ve čtvrtek ráno jsme vyrazili na hory, kde ještě ležel sníh.</p>\n"_s.arg(i);
    page += u"</body>\n</html>\n"_s;
    return page.toUtf8();
}

// The places a widget was asked to paint.
class TPaintLog : public QObject
{
public:
    explicit TPaintLog(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    ~TPaintLog() override { m_widget->removeEventFilter(this); }
    QRegion Painted;
    int Events = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_widget && e->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(e)->region();
            ++Events;
        }
        return false;
    }

private:
    QWidget *m_widget;
};
} // namespace

class TestCheckView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }

    void Open(const QString &name, const QByteArray &bytes)
    {
        OpenDocument(fx->writeDoc(name, bytes));
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
    }

    // The caret at a line (from 1) and column (from 0) of the document.
    void CaretAt(int line, int column)
    {
        QTextCursor c(ed()->document()->findBlockByNumber(line - 1));
        c.setPosition(c.position() + column);
        ed()->setTextCursor(c);
    }

    QStringList MisspeltWords() const
    {
        QStringList words;
        for (const TMisspelling &m : Checks()->Misspellings())
            words << m.Word;
        return words;
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        WorkspaceWindow()->resize(900, 700);
        QVERIFY(Checks());
    }
    void cleanup() { fx.reset(); }

    void problemShownFourWays()
    {
        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        // The list on the work panel.
        QTabWidget *pages = WorkPanel()->PageControl1;
        QCOMPARE(pages->tabText(pages->indexOf(Checks()->List)), u"Kontrola"_s);
        QCOMPARE(Checks()->List->topLevelItemCount(), 1);
        QTreeWidgetItem *row = Checks()->List->topLevelItem(0);
        QCOMPARE(row->text(0), u"5"_s);
        QCOMPARE(row->text(1), u"1"_s);
        QCOMPARE(row->text(2), u"chybí </div>"_s);
        // The status bar.
        QCOMPARE(Checks()->Counts->text(), u"Chyby: 0  Varování: 1"_s);
        QVERIFY(!Checks()->Counts->isHidden());
        // The gutter's mark with its message.
        QString message;
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(5, &message), 1);
        QCOMPARE(message, u"Varování: chybí </div>"_s);
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(4, nullptr), 0);
        // Its tooltip, where the mouse rests on the line.
        int y = 0;
        while (y < WorkspaceWindow()->Gutter->height() && WorkspaceWindow()->Gutter->LineAt(y) != 5)
            ++y;
        QHelpEvent help(QEvent::ToolTip, QPoint(5, y + 2), WorkspaceWindow()->Gutter->mapToGlobal(QPoint(5, y + 2)));
        QApplication::sendEvent(WorkspaceWindow()->Gutter, &help);
        QTRY_COMPARE(QToolTip::text(), u"<qt>Varování: chybí &lt;/div&gt;</qt>"_s);
        // The wavy underline over the tag.
        const auto marks = Underlines(QColor(0xE0, 0x8C, 0x00));
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().cursor.selectedText(), u"<div class=\"obal\">"_s);
        // A double-click on the row takes the caret there.
        ed()->SetSelStart(0);
        emit Checks()->List->itemDoubleClicked(row, 0);
        QCOMPARE(ed()->CaretPos(), QPoint(0, 4));
    }

    // On a line too long for extra selections the underline is drawn by the
    // editor's layer: the same span, seen on the screen, gone when typed into.
    void underlineOnVeryLongLine()
    {
        // A line shown whole: the editor here does not cut long lines.
        ed()->SetLongLineSizes(1 << 28, 1 << 26);
        const auto restore = qScopeGuard([this] { ed()->SetLongLineSizes(20000, 4096); });
        QString line = u"<html><body><div class=\"obal\"><p>"_s;
        while (line.size() <= TLongLineUnderlines::kLongLine)
            line += u"Ve čtvrtek ráno jsme vyrazili na hory. "_s;
        line += u"</p></body></html>"_s;
        Open(u"long.htm"_s, line.toUtf8());
        ed()->SetSelStart(0);
        const QColor orange(0xE0, 0x8C, 0x00);
        const auto divMark = [&] {
            for (const TLongLineUnderlines::TMark &m : TLongLineUnderlines::Of(ed())->Marks())
                if (m.cursor.selectedText() == u"<div class=\"obal\">"_s)
                    return m;
            return TLongLineUnderlines::TMark{};
        };
        QTRY_VERIFY_WITH_TIMEOUT(!divMark().cursor.isNull(), 5000);
        QVERIFY(Underlines(orange).isEmpty());
        const TLongLineUnderlines::TMark mark = divMark();
        QCOMPARE(mark.colour, orange);
        // Painted under the tag's characters, below their baseline.
        QVERIFY(DrawnUnder(ed(), mark));
        // Typing inside the tag takes the underline away at once.
        ed()->SetSelStart(mark.cursor.selectionStart() + 3);
        QTest::keyClick(ed(), Qt::Key_X);
        QVERIFY(divMark().cursor.isNull());
    }

    // On a page of one long line only the underlines in the columns shown
    // are placed (each costs a walk along the line's glyphs), and scrolling
    // sideways brings those of the part come in view.
    void longLineUnderlinesFollowTheView_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("three times the long-line limit") << 3 * TLongLineUnderlines::kLongLine << 0;
        // Qt keeps x in 26.6 fixed point, which a line wider than about 33
        // million pixels passes: a hit at the view's right edge gives the end.
        QTest::newRow("wider than Qt's x range") << 900000 << 72;
    }
    void longLineUnderlinesFollowTheView()
    {
        QFETCH(int, length);
        QFETCH(int, pointSize);
        // Lines shown whole: the editor here does not cut long lines.
        ed()->SetLongLineSizes(1 << 28, 1 << 26);
        const auto restore = qScopeGuard([this] { ed()->SetLongLineSizes(20000, 4096); });
        if (pointSize > 0) {
            QFont f = ed()->font();
            f.setPointSize(pointSize);
            ed()->setFont(f);
        }
        // Tags Tidy warns about from the first column on.
        QString line = u"<img src=\"a.gif\"><img src=\"b.gif\">"_s;
        while (line.size() <= length)
            line += u"<p>Obrázek <img src=\"a.gif\"> a text za ním.</p> "_s;
        Open(u"long.htm"_s, line.toUtf8());
        ed()->SetSelStart(0);
        QVERIFY2(Checks()->Problems().size() > 500, qPrintable(QString::number(Checks()->Problems().size())));
        // From the caret's places, which stay right where a hit past Qt's x range does not.
        const auto shownColumns = [&] {
            const QRect area = ed()->viewport()->rect();
            QTextCursor c(ed()->document());
            const int y = ed()->cursorRect(c).center().y();
            const int left = ed()->cursorForPosition(QPoint(area.left(), y)).position();
            int right = left;
            for (c.setPosition(left); ed()->cursorRect(c).left() <= area.right() && !c.atBlockEnd();
                 c.setPosition(++right)) {
            }
            return QPair<int, int>(left, right);
        };
        const auto marksWithin = [&](QPair<int, int> columns) {
            const QList<TLongLineUnderlines::TMark> &marks = TLongLineUnderlines::Of(ed())->Marks();
            if (marks.isEmpty())
                return false;
            for (const TLongLineUnderlines::TMark &m : marks) {
                if (m.cursor.selectionEnd() < columns.first || m.cursor.selectionStart() > columns.second + 1)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(marksWithin(shownColumns()), 5000);
        if (pointSize > 0)
            return; // past Qt's x range the columns at the right edge are not found
        QScrollBar *bar = ed()->horizontalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const QPair<int, int> middle = shownColumns();
        QVERIFY(middle.first > TLongLineUnderlines::kLongLine);
        QTRY_VERIFY_WITH_TIMEOUT(marksWithin(middle), 5000);
        // The caret taken to the line's end scrolls the view there, and the
        // marks are drawn under their text there.
        QTest::keyClick(ed(), Qt::Key_End);
        QTRY_VERIFY_WITH_TIMEOUT(marksWithin(shownColumns()), 5000);
        const QRect area = ed()->viewport()->rect();
        bool seen = false;
        for (const TLongLineUnderlines::TMark &m : TLongLineUnderlines::Of(ed())->Marks()) {
            QTextCursor end(ed()->document());
            end.setPosition(m.cursor.selectionEnd());
            QTextCursor start = end;
            start.setPosition(m.cursor.selectionStart());
            if (ed()->cursorRect(start).left() >= 0 && ed()->cursorRect(end).left() <= area.right())
                seen = seen || DrawnUnder(ed(), m);
        }
        QVERIFY(seen);
    }

    // A long line cut into several blocks: its underlines are the editor's
    // own, each over the reported tag (a join inside one is no character),
    // in the pieces far along the line too.
    void underlinesOnACutLine()
    {
        QString line = u"<img src=\"a.gif\"><img src=\"b.gif\">"_s;
        while (line.size() <= 3 * TLongLineUnderlines::kLongLine)
            line += u"<p>Obrázek <img src=\"a.gif\"> a text za ním.</p> "_s;
        Open(u"long.htm"_s, line.toUtf8());
        QVERIFY(ed()->Joins().Count() > 10);
        const QColor orange(0xE0, 0x8C, 0x00);
        const auto allOverTags = [&] {
            const QList<QTextEdit::ExtraSelection> marks = Underlines(orange);
            for (const QTextEdit::ExtraSelection &m : marks) {
                const QString tag = m.cursor.selectedText().remove(QChar::ParagraphSeparator);
                if (!tag.startsWith(u"<img src="_s) || !tag.endsWith(u">"_s))
                    return false;
            }
            return !marks.isEmpty();
        };
        ed()->SetSelStart(0);
        QTRY_VERIFY_WITH_TIMEOUT(allOverTags(), 5000);
        // Far along the line, beyond many joins.
        ed()->SetSelStart(int(line.size()) - 10);
        ed()->ScrollCaret();
        const auto farAlong = [&] {
            for (const QTextEdit::ExtraSelection &m : Underlines(orange))
                if (ed()->PositionToRaw(m.cursor.position()) > 2 * TLongLineUnderlines::kLongLine)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allOverTags() && farAlong(), 5000);
    }

    void marksFollowTypingThenRefresh()
    {
        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        ed()->SetSelStart(0);
        QTest::keyClicks(ed(), u"<!-- new line -->"_s);
        QTest::keyClick(ed(), Qt::Key_Return);
        // Before the pause the mark has moved with its line.
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(6, nullptr), 1);
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(5, nullptr), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QCOMPARE(Checks()->List->topLevelItem(0)->text(0), u"6"_s);
        // Mending the page clears everything.
        ed()->moveCursor(QTextCursor::End);
        ed()->SetSelStart(ed()->LineIndex(6));
        QTest::keyClicks(ed(), u"</div>"_s);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QCOMPARE(Checks()->List->topLevelItemCount(), 0);
        QCOMPARE(Checks()->Counts->text(), u"Chyby: 0  Varování: 0"_s);
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(6, nullptr), 0);
        QVERIFY(Underlines(QColor(0xE0, 0x8C, 0x00)).isEmpty());
    }

    void phpPageHasNoFalseReports()
    {
        Open(u"blocks.php"_s, CheckingFixtureBytes(u"php_blocks.php"_s));
        QStringList keys;
        for (const THtmlProblem &p : Checks()->Problems())
            keys << p.Key;
        QCOMPARE(keys, (QStringList{u"UNKNOWN_ELEMENT"_s, u"DISCARDING_UNEXPECTED"_s, u"DISCARDING_UNEXPECTED"_s}));
        QCOMPARE(Checks()->List->topLevelItem(0)->text(0), u"11"_s);
        QCOMPARE(Checks()->Counts->text(), u"Chyby: 1  Varování: 2"_s);
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(11, nullptr), 2);
    }

    void otherDocumentsAreNotChecked()
    {
        Open(u"styl.css"_s, "p { colour: rde }\r\n<blabla>\r\n");
        QVERIFY(Checks()->Problems().isEmpty());
        QVERIFY(Checks()->Misspellings().isEmpty());
        QCOMPARE(Checks()->List->topLevelItemCount(), 0);
        QVERIFY(Checks()->Counts->isHidden());
    }

    void misspellingsUnderlinedAndMenu()
    {
        if (!Checks()->Speller()->HasLanguage(u"cs"_s))
            QSKIP("hunspell-cs is not installed");
        Open(u"pravopis.htm"_s, CheckingFixtureBytes(u"spelling.htm"_s));
        QStringList words;
        for (const TMisspelling &m : Checks()->Misspellings())
            words << m.Word;
        QVERIFY(words.contains(u"krásnj"_s));
        const auto red = Underlines(QColor(0xFF, 0x00, 0x00));
        QStringList underlined;
        for (const auto &s : red)
            underlined << s.cursor.selectedText();
        QVERIFY(underlined.contains(u"krásnj"_s));
        QVERIFY(underlined.contains(u"pro&scaron;lel"_s));

        // The context menu on the word: suggestions, then the two commands.
        const int at = int(ed()->RawText().indexOf(u"krásnj"_s)) + 2;
        QTextCursor c(ed()->document());
        c.setPosition(at);
        const QPoint local = ed()->cursorRect(c).center();
        QStringList offered;
        QTimer::singleShot(200, this, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    offered << a->text();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, ed()->viewport()->mapToGlobal(local));
        QApplication::sendEvent(ed()->viewport(), &event);
        QVERIFY(offered.contains(u"Přidat do slovníku"_s));
        QVERIFY(offered.contains(u"Ignorovat"_s));
        QVERIFY(offered.indexOf(u"Přidat do slovníku"_s) > 0); // suggestions first

        // "Přidat do slovníku": written to the user's file, the mark goes.
        Checks()->AddToDictionary(Checks()->MisspellingAt(at));
        QFile dic(fx->programDir() + u"/slovnik.dic"_s);
        QVERIFY(dic.open(QIODevice::ReadOnly));
        QCOMPARE(dic.readAll(), u"krásnj\n"_s.toUtf8());
        QCOMPARE(Checks()->MisspellingAt(at), -1);
        QVERIFY(!Checks()->Speller()->UserWords().isEmpty());

        // "Ignorovat": gone for the session, not written.
        const int spy = int(ed()->RawText().indexOf(u"spý"_s)) + 1;
        Checks()->IgnoreWord(Checks()->MisspellingAt(spy));
        QCOMPARE(Checks()->MisspellingAt(spy), -1);
        QCOMPARE(Checks()->Speller()->UserWords(), QStringList{u"krásnj"_s});

        // A suggestion replaces the word, entity and all.
        const int prosel = int(ed()->RawText().indexOf(u"pro&scaron;lel"_s)) + 1;
        Checks()->ReplaceMisspelling(Checks()->MisspellingAt(prosel), u"prošel"_s);
        QVERIFY(ed()->RawText().contains(u"a pak prošel dál"_s));
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        for (const TMisspelling &m : Checks()->Misspellings())
            QVERIFY(m.Word != u"krásnj"_s && m.Word != u"spý"_s && m.Word != u"prošlel"_s);
    }

    void settingsTabAndErrorsOnly()
    {
        TCheckingTab *tab = CheckingTabOf(SettingsDialog());
        QVERIFY(tab);
        QCOMPARE(SettingsDialog()->PageControl1->tabText(SettingsDialog()->PageControl1->indexOf(tab)), u"Kontrola"_s);
        TCheckSettings s;
        s.ErrorsOnly = true;
        s.Doctype = u"transitional"_s;
        s.Language = u"en"_s;
        SettingsDialog()->SetValues([&] { TConfigValues v; v.Kontrola = s; return v; }());
        QVERIFY(tab->ErrorsOnly->isChecked());
        QCOMPARE(SettingsDialog()->Values().Kontrola, s);

        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        QCOMPARE(Checks()->Problems().size(), 1);
        WorkspaceWindow()->ApplyCheckSettings(s);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QVERIFY(Checks()->Problems().isEmpty()); // the warning is left out

        TCheckSettings off;
        off.Html = false;
        off.Spelling = false;
        WorkspaceWindow()->ApplyCheckSettings(off);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QVERIFY(Checks()->Counts->isHidden());
        QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(5, nullptr), 0);
    }

    // A page longer than the limit is not checked as a whole: nothing runs
    // on the checking thread, the status bar says why, and a page within
    // the limit is checked as before.
    void pageOverTheLimitIsNotChecked()
    {
        Checks()->SetLargestCheckedPage(1 << 20);
        QByteArray big = BigPage(2 << 20);
        big.replace("<body>\n", "<body>\n<div>\n"); // a fault the check would report
        Open(u"velka.htm"_s, big);
        QVERIFY(Checks()->PageTooLargeToCheck());
        QVERIFY(!Checks()->CheckRunning());
        QVERIFY(Checks()->Problems().isEmpty());
        QVERIFY(!Checks()->Counts->isHidden());
        QCOMPARE(Checks()->Counts->text(), u"Bez kontroly: stránka nad 1 MB"_s);
        QVERIFY(!Checks()->Counts->toolTip().isEmpty());
        // Typing on it starts no check at the pause either.
        CaretAt(6, 3);
        QTest::keyClicks(ed(), u"abc"_s);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QVERIFY(Checks()->Problems().isEmpty());

        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        QVERIFY(!Checks()->PageTooLargeToCheck());
        QCOMPARE(Checks()->Problems().size(), 1);
        QVERIFY(Checks()->Counts->text().startsWith(u"Chyby: "_s));
        QVERIFY(Checks()->Counts->toolTip().isEmpty());
    }

    // On a page whose whole check takes long, typing goes on while it runs,
    // and the words typed in view are underlined at the next pause, before
    // the check of the whole page is back; its result, of an older text,
    // does not take the newer underline away.
    void shownPartReadAtPauseWhilePageChecks()
    {
        if (!Checks()->Speller()->HasLanguage(u"cs"_s))
            QSKIP("hunspell-cs is not installed");
        Open(u"velka.htm"_s, BigPage(4 << 20));
        CaretAt(6, 3);
        // The whole page's check lasts until the part is shown, however
        // fast or loaded the machine.
        Checks()->HoldPageChecks(true);
        Checks()->CheckNow();
        QVERIFY(Checks()->CheckRunning());
        const int runs = Checks()->PartStats().Runs;
        QTest::keyClicks(ed(), u"chybnj "_s);
        // Every key was taken while the check ran: typing never waits for it.
        QVERIFY(Checks()->CheckRunning());
        QCOMPARE(ed()->document()->findBlockByNumber(5).text().left(13), u"<p>chybnj Ods"_s);
        QTRY_VERIFY_WITH_TIMEOUT(UnderlinedTexts(kRed).contains(u"chybnj"_s), 10000);
        QVERIFY(!Checks()->UpToDate());
        QVERIFY(!MisspeltWords().contains(u"chybnj"_s)); // not from the whole page's check
        QVERIFY(Checks()->PartStats().Runs > runs);
        Checks()->HoldPageChecks(false);
        // The whole page's check of the newest text agrees, and the older
        // one never showed the line without the underline meanwhile.
        while (!Checks()->UpToDate()) {
            QTest::qWait(20);
            QVERIFY(UnderlinedTexts(kRed).contains(u"chybnj"_s));
        }
        QCOMPARE(MisspeltWords(), QStringList{u"chybnj"_s});
        QCOMPARE(UnderlinedTexts(kRed), QStringList{u"chybnj"_s});
    }

    // A check of the whole page made before a word was typed, and arriving
    // after that word's line was read again here, leaves the newer underline.
    void olderResultKeepsFresherPart()
    {
        if (!Checks()->Speller()->HasLanguage(u"cs"_s))
            QSKIP("hunspell-cs is not installed");
        Open(u"pravopis.htm"_s, CheckingFixtureBytes(u"spelling.htm"_s));
        CaretAt(10, 3);
        QTest::keyClicks(ed(), u"prvnj "_s);
        Checks()->CheckNow(); // knows "prvnj", not what follows
        QTest::keyClicks(ed(), u"druhj "_s);
        Checks()->CheckShownPart();
        QVERIFY(UnderlinedTexts(kRed).contains(u"druhj"_s));
        QVERIFY(UnderlinedTexts(kRed).contains(u"prvnj"_s));
        QTRY_VERIFY_WITH_TIMEOUT(MisspeltWords().contains(u"prvnj"_s), 10000);
        QVERIFY(!MisspeltWords().contains(u"druhj"_s)); // the older result is shown...
        QVERIFY(UnderlinedTexts(kRed).contains(u"druhj"_s)); // ...under the newer part
        QVERIFY(UnderlinedTexts(kRed).contains(u"prvnj"_s));
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QVERIFY(MisspeltWords().contains(u"druhj"_s));
        // The suggestion menu's commands work on a word read either way.
        const int at = int(ed()->RawText().indexOf(u"druhj"_s));
        Checks()->IgnoreWord(Checks()->MisspellingAt(at + 1));
        QVERIFY(!UnderlinedTexts(kRed).contains(u"druhj"_s));
    }

    // A result that changes the marks of one line repaints that line (and
    // its strip of the gutter) only, and lays nothing out again.
    void resultRepaintsOnlyChangedLine_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("gutter");
        QTest::newRow("a misspelt word ignored") << u"spelling.htm"_s << 13 << false;
        QTest::newRow("a warning left out") << u"unclosed_div.htm"_s << 5 << true;
    }
    void resultRepaintsOnlyChangedLine()
    {
        QFETCH(QString, fixture);
        QFETCH(int, line);
        QFETCH(bool, gutter);
        if (!gutter && !Checks()->Speller()->HasLanguage(u"en"_s))
            QSKIP("hunspell-en-us is not installed");
        WorkspaceWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(WorkspaceWindow()));
        Open(fixture, CheckingFixtureBytes(fixture));
        CaretAt(line, 0); // the caret's blinking stays on that line
        QTest::qWait(100);
        TPaintLog view(ed()->viewport());
        TPaintLog strip(WorkspaceWindow()->Gutter);
        QSignalSpy relaid(ed()->document()->documentLayout(), &QAbstractTextDocumentLayout::update);
        QSignalSpy blocks(ed()->document()->documentLayout(), &QAbstractTextDocumentLayout::updateBlock);
        QSignalSpy changed(ed()->document(), &QTextDocument::contentsChange);
        const int marksBefore = int(ed()->extraSelections().size());
        if (gutter) {
            TCheckSettings s = Checks()->Settings();
            s.ErrorsOnly = true;
            WorkspaceWindow()->ApplyCheckSettings(s);
        } else {
            Checks()->Speller()->Ignore(u"mistaek"_s);
            Checks()->CheckNow();
        }
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QTRY_VERIFY(view.Events > 0);
        QCOMPARE(int(ed()->extraSelections().size()), marksBefore - 1);
        const QRect lineRect = ed()->cursorRect(QTextCursor(ed()->document()->findBlockByNumber(line - 1)));
        const QRect allowed(0, lineRect.top() - 2, ed()->viewport()->width(), lineRect.height() + 4);
        QVERIFY2(allowed.contains(view.Painted.boundingRect()),
                 qPrintable(u"painted %1,%2 %3x%4, line %5..%6"_s.arg(view.Painted.boundingRect().x())
                                .arg(view.Painted.boundingRect().y()).arg(view.Painted.boundingRect().width())
                                .arg(view.Painted.boundingRect().height()).arg(allowed.top()).arg(allowed.bottom())));
        // The strip beside the line: where its mark changed, and at most
        // where it follows the editor's repaint of that line.
        if (gutter) {
            QVERIFY(strip.Events > 0);
            QCOMPARE(WorkspaceWindow()->Gutter->CheckMark(line, nullptr), 0);
        }
        QVERIFY(strip.Painted.boundingRect().height() <= allowed.height());
        QCOMPARE(relaid.size(), 0);
        QCOMPARE(blocks.size(), 0);
        QCOMPARE(changed.size(), 0);
    }

    // A long list is filled a slice at a time and ends whole; a result with
    // the same rows (typing inside text) leaves the rows as they are.
    void listFilledInSlicesAndKept()
    {
        QByteArray page = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head><title>Kotvy</title></head>\n<body>\n<p>Text</p>\n";
        for (int i = 0; i < 700; ++i)
            page += "<p id=\"a\">Odstavec</p>\n";
        page += "</body>\n</html>\n";
        Open(u"kotvy.htm"_s, page);
        const int problems = int(Checks()->Problems().size());
        QVERIFY(problems >= 699);
        QCOMPARE(Checks()->List->topLevelItemCount(), problems);
        QCOMPARE(Checks()->List->topLevelItem(problems - 1)->text(0), QString::number(Checks()->Problems().last().Line));
        // A mark on the row, gone only if the row is made anew.
        Checks()->List->topLevelItem(0)->setData(1, Qt::UserRole + 1, u"kept"_s);
        CaretAt(5, 5);
        QTest::keyClicks(ed(), u"ovy"_s);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QCOMPARE(int(Checks()->Problems().size()), problems);
        QCOMPARE(Checks()->List->topLevelItem(0)->data(1, Qt::UserRole + 1).toString(), u"kept"_s);
        // A new line above moves every row: the list is made again.
        CaretAt(5, 0);
        QTest::keyClick(ed(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Checks()->UpToDate(), 20000);
        QCOMPARE(Checks()->List->topLevelItemCount(), problems);
        QCOMPARE(Checks()->List->topLevelItem(0)->text(0), QString::number(Checks()->Problems().first().Line));
        QVERIFY(!Checks()->List->topLevelItem(0)->data(1, Qt::UserRole + 1).isValid());
    }
};

QTEST_MAIN(TestCheckView)
#include "tst_check_view.moc"
