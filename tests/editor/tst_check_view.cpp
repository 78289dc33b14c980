// Checking as the user types, on the real workspace: gutter marks, wavy
// underlines, the work panel's list, the status counts, the spelling menu
// and the settings.
#include "app/application.h"
#include "checking_fixture.h"
#include "checking/speller.h"
#include "documents/document_commands.h"
#include "editor/check_view.h"
#include "editor/htmledit.h"
#include "editor/line_gutter.h"
#include "editor/workarea.h"
#include "scripted_dialogs.h"
#include "settings/checking_tab.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
// Spelling marks and problem marks share the editor's extra selections, so this keeps only the
// wavy underlines whose underline colour equals the given one.
QList<QTextEdit::ExtraSelection> Underlines(const QColor &colour)
{
    QList<QTextEdit::ExtraSelection> out;
    for (const auto &s : Form2->HTMLEditor1->extraSelections()) {
        if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline && s.format.underlineColor() == colour)
            out << s;
    }
    return out;
}
} // namespace

class TestCheckView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    THTMLEdit *ed() const { return Form2->HTMLEditor1; }

    // Checking finishes some time after OpenDocument returns, so the test polls UpToDate for up to
    // 20 s before it looks at any result.
    void Open(const QString &name, const QByteArray &bytes)
    {
        OpenDocument(fx->writeDoc(name, bytes));
        QTRY_VERIFY_WITH_TIMEOUT(CheckView->UpToDate(), 20000);
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        Form2->resize(900, 700);
        QVERIFY(CheckView);
    }
    void cleanup() { fx.reset(); }

    void problemShownFourWays()
    {
        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        // The list on the work panel.
        QTabWidget *pages = Form3->PageControl1;
        QCOMPARE(pages->tabText(pages->indexOf(CheckView->List)), u"Kontrola"_s);
        QCOMPARE(CheckView->List->topLevelItemCount(), 1);
        QTreeWidgetItem *row = CheckView->List->topLevelItem(0);
        QCOMPARE(row->text(0), u"5"_s);
        QCOMPARE(row->text(1), u"1"_s);
        QCOMPARE(row->text(2), u"chybí </div>"_s);
        // The status bar.
        QCOMPARE(CheckView->Counts->text(), u"Chyby: 0  Varování: 1"_s);
        QVERIFY(!CheckView->Counts->isHidden());
        // The gutter's mark with its message.
        QString message;
        QCOMPARE(Form2->Gutter->CheckMark(5, &message), 1);
        QCOMPARE(message, u"Varování: chybí </div>"_s);
        QCOMPARE(Form2->Gutter->CheckMark(4, nullptr), 0);
        // Its tooltip, where the mouse rests on the line.
        int y = 0;
        while (y < Form2->Gutter->height() && Form2->Gutter->LineAt(y) != 5)
            ++y;
        QHelpEvent help(QEvent::ToolTip, QPoint(5, y + 2), Form2->Gutter->mapToGlobal(QPoint(5, y + 2)));
        QApplication::sendEvent(Form2->Gutter, &help);
        // The tooltip text is rich text, so the tag's angle brackets arrive escaped.
        QTRY_COMPARE(QToolTip::text(), u"<qt>Varování: chybí &lt;/div&gt;</qt>"_s);
        // The wavy underline over the tag.
        const auto marks = Underlines(QColor(0xE0, 0x8C, 0x00));
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().cursor.selectedText(), u"<div class=\"obal\">"_s);
        // A double-click on the row takes the caret there.
        ed()->SetSelStart(0);
        // The signal is emitted directly instead of simulating a mouse double-click. The caret
        // lands at column 0 of row 4, counted from 0, which is the line the list shows as 5.
        emit CheckView->List->itemDoubleClicked(row, 0);
        QCOMPARE(ed()->CaretPos(), QPoint(0, 4));
    }

    void marksFollowTypingThenRefresh()
    {
        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        ed()->SetSelStart(0);
        QTest::keyClicks(ed(), u"<!-- new line -->"_s);
        QTest::keyClick(ed(), Qt::Key_Return);
        // Before the pause the mark has moved with its line.
        QCOMPARE(Form2->Gutter->CheckMark(6, nullptr), 1);
        QCOMPARE(Form2->Gutter->CheckMark(5, nullptr), 0);
        QTRY_VERIFY_WITH_TIMEOUT(CheckView->UpToDate(), 20000);
        // After the re-check, the list reports the new line number.
        QCOMPARE(CheckView->List->topLevelItem(0)->text(0), u"6"_s);
        // Mending the page clears everything.
        ed()->moveCursor(QTextCursor::End);
        ed()->SetSelStart(ed()->LineIndex(6));
        QTest::keyClicks(ed(), u"</div>"_s);
        QTRY_VERIFY_WITH_TIMEOUT(CheckView->UpToDate(), 20000);
        QCOMPARE(CheckView->List->topLevelItemCount(), 0);
        QCOMPARE(CheckView->Counts->text(), u"Chyby: 0  Varování: 0"_s);
        QCOMPARE(Form2->Gutter->CheckMark(6, nullptr), 0);
        // Once the page is mended, the warning's underline is gone along with the list row, the
        // counts and the gutter mark.
        QVERIFY(Underlines(QColor(0xE0, 0x8C, 0x00)).isEmpty());
    }

    void phpPageHasNoFalseReports()
    {
        Open(u"blocks.php"_s, CheckingFixtureBytes(u"php_blocks.php"_s));
        QStringList keys;
        for (const THtmlProblem &p : CheckView->Problems())
            keys << p.Key;
        QCOMPARE(keys, (QStringList{u"UNKNOWN_ELEMENT"_s, u"DISCARDING_UNEXPECTED"_s, u"DISCARDING_UNEXPECTED"_s}));
        QCOMPARE(CheckView->List->topLevelItem(0)->text(0), u"11"_s);
        QCOMPARE(CheckView->Counts->text(), u"Chyby: 1  Varování: 2"_s);
        QCOMPARE(Form2->Gutter->CheckMark(11, nullptr), 2);
    }

    void otherDocumentsAreNotChecked()
    {
        // A stylesheet containing tag-like text and misspelled words gets no problems and no
        // misspellings. The counts label is hidden instead of showing zeros.
        Open(u"styl.css"_s, "p { colour: rde }\r\n<blabla>\r\n");
        QVERIFY(CheckView->Problems().isEmpty());
        QVERIFY(CheckView->Misspellings().isEmpty());
        QCOMPARE(CheckView->List->topLevelItemCount(), 0);
        QVERIFY(CheckView->Counts->isHidden());
    }

    void misspellingsUnderlinedAndMenu()
    {
        // Without a Czech dictionary installed, the test is skipped instead of failing.
        if (!CheckView->Speller()->HasLanguage(u"cs"_s))
            QSKIP("hunspell-cs is not installed");
        Open(u"pravopis.htm"_s, CheckingFixtureBytes(u"spelling.htm"_s));
        QStringList words;
        for (const TMisspelling &m : CheckView->Misspellings())
            words << m.Word;
        QVERIFY(words.contains(u"krásnj"_s));
        const auto red = Underlines(QColor(0xFF, 0x00, 0x00));
        QStringList underlined;
        for (const auto &s : red)
            underlined << s.cursor.selectedText();
        QVERIFY(underlined.contains(u"krásnj"_s));
        // A word written with an entity is underlined exactly as it stands in the source text.
        QVERIFY(underlined.contains(u"pro&scaron;lel"_s));

        // The context menu on the word: suggestions, then the two commands.
        const int at = int(ed()->RawText().indexOf(u"krásnj"_s)) + 2;
        QTextCursor c(ed()->document());
        c.setPosition(at);
        const QPoint local = ed()->cursorRect(c).center();
        QStringList offered;
        // Sending the context-menu event shows the menu modally. This timer, armed beforehand,
        // reads the menu's actions and closes it so that sendEvent can return.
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
        // An index above 0 means at least one suggestion comes before the dictionary command.
        QVERIFY(offered.indexOf(u"Přidat do slovníku"_s) > 0); // suggestions first

        // "Přidat do slovníku": written to the user's file, the mark goes.
        CheckView->AddToDictionary(CheckView->MisspellingAt(at));
        QFile dic(fx->programDir() + u"/slovnik.dic"_s);
        QVERIFY(dic.open(QIODevice::ReadOnly));
        // The user dictionary holds one word per line, encoded in UTF-8.
        QCOMPARE(dic.readAll(), u"krásnj\n"_s.toUtf8());
        QCOMPARE(CheckView->MisspellingAt(at), -1);
        QVERIFY(!CheckView->Speller()->UserWords().isEmpty());

        // "Ignorovat": gone for the session, not written.
        const int spy = int(ed()->RawText().indexOf(u"spý"_s)) + 1;
        CheckView->IgnoreWord(CheckView->MisspellingAt(spy));
        QCOMPARE(CheckView->MisspellingAt(spy), -1);
        // Ignoring a word does not add it to the user words, so only the added word remains.
        QCOMPARE(CheckView->Speller()->UserWords(), QStringList{u"krásnj"_s});

        // A suggestion replaces the word, entity and all.
        const int prosel = int(ed()->RawText().indexOf(u"pro&scaron;lel"_s)) + 1;
        // The replacement covers the whole entity-bearing span and puts the plain letter in its
        // place.
        CheckView->ReplaceMisspelling(CheckView->MisspellingAt(prosel), u"prošel"_s);
        QVERIFY(ed()->RawText().contains(u"a pak prošel dál"_s));
        QTRY_VERIFY_WITH_TIMEOUT(CheckView->UpToDate(), 20000);
        // After the re-check, none of the three handled words is reported again.
        for (const TMisspelling &m : CheckView->Misspellings())
            QVERIFY(m.Word != u"krásnj"_s && m.Word != u"spý"_s && m.Word != u"prošlel"_s);
    }

    void settingsTabAndErrorsOnly()
    {
        TCheckingTab *tab = CheckingTabOf(Form13);
        QVERIFY(tab);
        QCOMPARE(Form13->PageControl1->tabText(Form13->PageControl1->indexOf(tab)), u"Kontrola"_s);
        TCheckSettings s;
        s.ErrorsOnly = true;
        s.Doctype = u"transitional"_s;
        s.Language = u"en"_s;
        // The immediately invoked lambda builds a TConfigValues with only Kontrola set. Reading
        // Values back must return the same settings that were set.
        Form13->SetValues([&] { TConfigValues v; v.Kontrola = s; return v; }());
        QVERIFY(tab->ErrorsOnly->isChecked());
        QCOMPARE(Form13->Values().Kontrola, s);

        Open(u"unclosed.htm"_s, CheckingFixtureBytes(u"unclosed_div.htm"_s));
        // Before the new settings are applied, the unclosed div gives one problem.
        QCOMPARE(CheckView->Problems().size(), 1);
        // Applying the settings triggers a fresh check, and with ErrorsOnly set the single warning
        // is dropped.
        ApplyCheckSettings(s);
        QTRY_VERIFY_WITH_TIMEOUT(CheckView->UpToDate(), 20000);
        QVERIFY(CheckView->Problems().isEmpty()); // the warning is left out

        TCheckSettings off;
        off.Html = false;
        off.Spelling = false;
        ApplyCheckSettings(off);
        QTRY_VERIFY_WITH_TIMEOUT(CheckView->UpToDate(), 20000);
        QVERIFY(CheckView->Counts->isHidden());
        QCOMPARE(Form2->Gutter->CheckMark(5, nullptr), 0);
    }
};

QTEST_MAIN(TestCheckView)
#include "tst_check_view.moc"
