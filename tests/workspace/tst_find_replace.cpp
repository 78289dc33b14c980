// Find and replace on the real editor, questions answered by script.
#include "app/application.h"
#include "documents_ui/document_commands.h"
#include "workspace/find_replace.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "search/text_matcher.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Each test gets a fresh fixture and a freshly opened copy of "<b>a</b> <B>b</B>" CR LF "bb a" CR
// LF. In that text "<b>" starts at 0, its "b" is at 1, "</b>" holds a "b" at 6, "<B>" starts at 9,
// and the second line starts at 19.
class TestFindReplace : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    THTMLEdit *ed() const { return Form2->HTMLEditor1; }

private slots:
    // Writes a.htm into the fixture's folder and opens it, so no test sees another test's edits or
    // dialog answers.
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        OpenDocument(fx->writeDoc(QStringLiteral("a.htm"), "<b>a</b> <B>b</B>\r\nbb a\r\n"));
    }
    // Destroying the fixture between tests drops the scripted answers and the recorded questions
    // in fx->dialogs.
    void cleanup() { fx.reset(); }

    void findsForwardWithoutWrapping()
    {
        FindDialog1()->FindWhat->setText(QStringLiteral("<b>"));
        FindDialog1()->FindButton->click();
        QCOMPARE(ed()->SelStart(), 0);
        QCOMPARE(ed()->SelText(), QStringLiteral("<b>"));
        QVERIFY(!FindDialog1()->isVisible());
        FindNextCommand(); // after the selected match: the next one, any case
        QCOMPARE(ed()->SelStart(), 9);
        // The only other "<b>" in any case is the one at 9, already passed. The search does not
        // wrap back to 0, so it records the not-found notice and leaves no selection.
        FindNextCommand();
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("info: Nenašel jsem")});
        QCOMPARE(ed()->SelLength(), 0);
    }

    void optionsAreHonoured()
    {
        FindDialog1()->FindWhat->setText(QStringLiteral("<B>"));
        FindDialog1()->MatchCase->setChecked(true);
        // With match case on, the lower-case "<b>" at 0 is skipped and the first hit is "<B>" at
        // 9.
        FindNextCommand();
        QCOMPARE(ed()->SelStart(), 9);
        FindDialog1()->MatchCase->setChecked(false);
        FindDialog1()->WholeWord->setChecked(true);
        FindDialog1()->FindWhat->setText(QStringLiteral("b"));
        // "b" alone as a word: the one inside <B>b</B>, not "bb" nor the tag names.
        ed()->SetSelStart(0);
        // Whole word and any case, from 0: the first two hits are the lower-case tag names at 1
        // (in "<b>") and 6 (in "</b>"). Each is bounded by "<", "/" or ">", which are not word
        // characters.
        FindNextCommand();
        QCOMPARE(ed()->SelStart(), 1);
        FindNextCommand();
        QCOMPARE(ed()->SelStart(), 6);
    }

    void onlyBeforeTheCaretIsNotFound()
    {
        // With the caret at the very end, every "a" lies before it. The forward search does not
        // wrap, so it reports not found.
        ed()->SetSelStart(ed()->TextLength());
        FindDialog1()->FindWhat->setText(QStringLiteral("a"));
        FindNextCommand();
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("info: Nenašel jsem")});
    }

    void replaceAllWhereTheReplacementHoldsTheSearch()
    {
        TReplaceDialog *r = ReplaceDialog1();
        r->FindWhat->setText(QStringLiteral("a"));
        r->ReplaceWith->setText(QStringLiteral("aa"));
        ed()->SetSelStart(0);
        fx->dialogs->answers = {TAnswer::YesToAll};
        // Only the two "a"s of the original text (at 3 and 22) are doubled. The search goes on
        // after each inserted "aa", so it never meets its own output. One YesToAll answers the
        // single confirmation for both, and the dialog stays open afterwards.
        r->ReplaceAllButton->click();
        QCOMPARE(ed()->Text(), QStringLiteral("<b>aa</b> <B>b</B>\r\nbb aa"));
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("confirm: Nahradit?")});
        QVERIFY(r->isVisible());
    }

    void replaceAllCancelledAtTheThird()
    {
        TReplaceDialog *r = ReplaceDialog1();
        r->show();
        r->FindWhat->setText(QStringLiteral("b"));
        r->ReplaceWith->setText(QStringLiteral("i"));
        ed()->SetSelStart(0);
        fx->dialogs->answers = {TAnswer::Yes, TAnswer::Yes, TAnswer::Cancel};
        // Matches come in order at 1 and 6, the lower-case tag names, then at 10, the "B" of
        // "<B>". The first two are confirmed and replaced. Cancel at the third keeps those two
        // changes, leaves that "B" selected and closes the dialog.
        r->ReplaceAllButton->click();
        QCOMPARE(ed()->Text(), QStringLiteral("<i>a</i> <B>b</B>\r\nbb a"));
        QCOMPARE(ed()->SelText(), QStringLiteral("B"));
        QVERIFY(!r->isVisible());
    }

    void replaceAllWithNoMatchSaysSoOnce()
    {
        TReplaceDialog *r = ReplaceDialog1();
        r->FindWhat->setText(QStringLiteral("zzz"));
        // With no match at all, exactly one not-found notice is shown and no confirmation is
        // asked.
        r->ReplaceAllButton->click();
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("info: Nenašel jsem")});
    }

    void replaceOneAndSkipWithNo()
    {
        TReplaceDialog *r = ReplaceDialog1();
        r->FindWhat->setText(QStringLiteral("bb"));
        r->ReplaceWith->setText(QStringLiteral("X"));
        ed()->SetSelStart(0);
        // The Replace button replaces the first "bb" (at 19) without asking anything.
        r->ReplaceButton->click();
        QCOMPARE(ed()->Line(1), QStringLiteral("X a"));
        QVERIFY(fx->dialogs->asked.isEmpty());
        fx->dialogs->answers = {TAnswer::No};
        r->FindWhat->setText(QStringLiteral("a"));
        r->ReplaceAllButton->click();
        QCOMPARE(ed()->Line(1), QStringLiteral("X a"));
    }

    void replaceOnlyOnTheEditorTab()
    {
        // Tab 1 has no editor, so OpenReplaceDialog leaves the dialog hidden there. Back on the
        // editor tab 0 it opens.
        Form2->PageControl1->setCurrentIndex(1);
        OpenReplaceDialog();
        QVERIFY(!ReplaceDialog1()->isVisible());
        Form2->PageControl1->setCurrentIndex(0);
        OpenReplaceDialog();
        QVERIFY(ReplaceDialog1()->isVisible());
    }

    // Document: "<b>a</b> <B>b</B>" CR LF "bb a".
    void regularExpressionFinds_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QStringList>("selections");
        // Any case, so the class matches both "<b>" at 0 and "<B>" at 9. The "</b>" and "</B>"
        // tags have a slash after "<" and do not match.
        QTest::newRow("class and repeat, any case")
            << QStringLiteral("<[a-z]>") << false
            << QStringList{QStringLiteral("<b>"), QStringLiteral("<B>")};
        QTest::newRow("match case") << QStringLiteral("<[a-z]>") << true << QStringList{QStringLiteral("<b>")};
        // "^" matches only at a line start, so the "b"s of the first line are passed over and "bb"
        // at 19 is the sole hit.
        QTest::newRow("line start after CR LF") << QStringLiteral("^b+") << false << QStringList{QStringLiteral("bb")};
        // "$" matches before the CR LF, so the only run of word characters followed by ">" at a
        // line end is "B>" at 15.
        QTest::newRow("line end before CR LF")
            << QStringLiteral("\\w+>$") << false << QStringList{QStringLiteral("B>")};
    }
    void regularExpressionFinds()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(QStringList, selections);
        TFindDialog *d = FindDialog1();
        d->Regex->setChecked(true);
        d->MatchCase->setChecked(matchCase);
        d->FindWhat->setText(pattern);
        ed()->SetSelStart(0);
        QStringList found;
        // Calls FindNextMatch repeatedly from 0, collecting each selection, until it returns false
        // at the end of the text.
        while (FindReplace::FindNextMatch(ed(), TTextMatcher({pattern, matchCase, false, true})))
            found << ed()->SelText();
        QCOMPARE(found, selections);
        // The menu's "Najít Další" takes the option too.
        ed()->SetSelStart(0);
        fx->dialogs->asked.clear();
        // FindNextCommand reads the dialog's Regex and MatchCase boxes set above, so it must find
        // the first expected selection and ask nothing.
        FindNextCommand();
        QCOMPARE(ed()->SelText(), selections.first());
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void wrongExpressionIsExplainedBesideTheField()
    {
        TFindDialog *d = FindDialog1();
        d->show();
        d->Regex->setChecked(true);
        // The error label appears as soon as the text changes, before any search is run.
        d->FindWhat->setText(QStringLiteral("[a-"));
        QVERIFY(d->FindError->isVisible());
        QCOMPARE(d->FindError->text(),
                 QStringLiteral("Chybný regulární výraz na pozici 4: chybí uzavírací hranatá závorka „]“."));
        // A Find with an invalid expression keeps the dialog open and records no question.
        d->FindButton->click();
        QVERIFY(d->isVisible());
        QVERIFY(fx->dialogs->asked.isEmpty()); // no "Nenašel jsem" for a search never made
        d->Regex->setChecked(false); // as plain text it is only not found
        QVERIFY(!d->FindError->isVisible());
        // As plain text, "[a-" occurs nowhere in the document, so this time the not-found notice
        // is recorded.
        d->FindButton->click();
        QCOMPARE(fx->dialogs->asked, QStringList{QStringLiteral("info: Nenašel jsem")});
    }

    void replaceAllWithGroupsAsksPerMatch()
    {
        TReplaceDialog *r = ReplaceDialog1();
        r->Regex->setChecked(true);
        r->FindWhat->setText(QStringLiteral("<(b)>(\\w)</\\1>"));
        r->ReplaceWith->setText(QStringLiteral("<strong>$2</strong>"));
        ed()->SetSelStart(0);
        fx->dialogs->answers = {TAnswer::Yes, TAnswer::No};
        // The backreference \1 requires the end tag's name to equal the start tag's. Both
        // "<b>a</b>" and "<B>b</B>" match, the second because case is ignored. Yes rewrites the
        // first, using group 2 ("a"), and No keeps the second. The two answers are recorded as two
        // confirmations.
        r->ReplaceAllButton->click();
        QCOMPARE(ed()->Text(), QStringLiteral("<strong>a</strong> <B>b</B>\r\nbb a"));
        QCOMPARE(fx->dialogs->asked,
                 (QStringList{QStringLiteral("confirm: Nahradit?"), QStringLiteral("confirm: Nahradit?")}));
        // A group the expression lacks is named beside the field and nothing changes.
        r->ReplaceWith->setText(QStringLiteral("\\3"));
        // The pattern defines only groups 1 and 2, so "\\3" raises the error label.
        QVERIFY(!r->FindError->isHidden());
        ed()->SetSelStart(0);
        // With the replacement in error, Replace changes nothing in the text.
        r->ReplaceButton->click();
        QCOMPARE(ed()->Text(), QStringLiteral("<strong>a</strong> <B>b</B>\r\nbb a"));
    }
};

QTEST_MAIN(TestFindReplace)
#include "tst_find_replace.moc"
