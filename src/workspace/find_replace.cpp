/*
 * Holds the find and replace dialogs and runs their searches in the page editor. Each dialog is
 * made once, on first use, kept in a static QPointer and given its button handlers then. The
 * handlers call the FindReplace functions, which search either the plain text through the editor's
 * FindText or an expression through TTextMatcher over the editor's text. Every search starts after
 * the current selection, so repeated commands walk forward through the page. An expression is
 * checked before use, and what is wrong with it is shown under the search field.
 */
#include "workspace/find_replace.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "documents_ui/document_commands.h"
#include "workspace/workarea.h"
#include "search/text_matcher.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

QPointer<TFindDialog> &FindStore()
{
    // QPointer becomes null when the dialog is deleted, so the next FindDialog1 makes a new one.
    static QPointer<TFindDialog> d;
    return d;
}

QPointer<TReplaceDialog> &ReplaceStore()
{
    static QPointer<TReplaceDialog> d;
    return d;
}

QCheckBox *Box(const QString &caption, QWidget *parent)
{
    // The accessible name repeats the caption, so screen readers announce the box as it reads.
    auto *b = new QCheckBox(caption, parent);
    b->setAccessibleName(caption);
    return b;
}

QPushButton *Button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    return b;
}

// The search field with the explanation of a wrong expression under it.
QVBoxLayout *FieldWithError(QLineEdit *field, QLabel *error)
{
    auto *box = new QVBoxLayout;
    box->setSpacing(2);
    box->addWidget(field);
    box->addWidget(error);
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color: #b00000;"));
    error->hide();
    return box;
}

TSearchQuery RegexQuery(QLineEdit *what, QCheckBox *wholeWord, QCheckBox *matchCase)
{
    // The options come from the same boxes as a plain search; the last field is true for every
    // query built here.
    return {what->text(), matchCase->isChecked(), wholeWord->isChecked(), true};
}

// Shows what is wrong with the expression beside the field; true when it can be used.
bool ExplainRegex(const TTextMatcher &matcher, QLabel *error, const QString &replacement = QString())
{
    // The pattern's error comes first; the replacement is checked only when the pattern is usable,
    // so at most one message shows. The find dialog passes no replacement.
    QString text = matcher.ErrorText();
    if (text.isEmpty())
        text = matcher.ReplacementError(replacement);
    error->setText(text);
    error->setVisible(!text.isEmpty());
    return text.isEmpty();
}

} // namespace

TFindDialog::TFindDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Najít"));
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(QStringLiteral("Najít:"), this);
    FindWhat = new QLineEdit(this);
    FindWhat->setAccessibleName(QStringLiteral("Najít"));
    label->setBuddy(FindWhat);
    WholeWord = Box(QStringLiteral("Pouze celá slova"), this);
    MatchCase = Box(QStringLiteral("Rozlišovat velká a malá písmena"), this);
    Regex = Box(QStringLiteral("Regulární výraz"), this);
    FindError = new QLabel(this);
    FindButton = Button(QStringLiteral("Najít další"), this);
    FindButton->setDefault(true);
    QPushButton *cancel = Button(QStringLiteral("Zrušit"), this);
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    grid->addLayout(FieldWithError(FindWhat, FindError), 0, 1);
    grid->addWidget(FindButton, 0, 2, Qt::AlignTop);
    grid->addWidget(WholeWord, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    grid->addWidget(MatchCase, 2, 0, 1, 2);
    grid->addWidget(Regex, 3, 0, 1, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    // Runs on each keystroke and each toggle of Regex, so a wrong expression is explained while it
    // is typed. With Regex off, an old message is hidden.
    const auto check = [this] {
        if (Regex->isChecked())
            ExplainRegex(TTextMatcher(RegexQuery(FindWhat, WholeWord, MatchCase)), FindError);
        else
            FindError->hide();
    };
    connect(FindWhat, &QLineEdit::textChanged, this, check);
    connect(Regex, &QCheckBox::toggled, this, check);
}

TFindOptions TFindDialog::Options() const
{
    // Regex is not part of these options; the callers read that box themselves and choose the
    // matcher path.
    return {WholeWord->isChecked(), MatchCase->isChecked()};
}

TReplaceDialog::TReplaceDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Nahradit"));
    auto *grid = new QGridLayout(this);
    auto *l1 = new QLabel(QStringLiteral("Najít:"), this);
    auto *l2 = new QLabel(QStringLiteral("Nahradit čím:"), this);
    FindWhat = new QLineEdit(this);
    FindWhat->setAccessibleName(QStringLiteral("Najít"));
    ReplaceWith = new QLineEdit(this);
    ReplaceWith->setAccessibleName(QStringLiteral("Nahradit čím"));
    l1->setBuddy(FindWhat);
    l2->setBuddy(ReplaceWith);
    WholeWord = Box(QStringLiteral("Pouze celá slova"), this);
    MatchCase = Box(QStringLiteral("Rozlišovat velká a malá písmena"), this);
    Regex = Box(QStringLiteral("Regulární výraz"), this);
    FindError = new QLabel(this);
    FindNextButton = Button(QStringLiteral("Najít další"), this);
    FindNextButton->setDefault(true);
    ReplaceButton = Button(QStringLiteral("Nahradit"), this);
    ReplaceAllButton = Button(QStringLiteral("Nahradit vše"), this);
    QPushButton *cancel = Button(QStringLiteral("Zrušit"), this);
    grid->addWidget(l1, 0, 0, Qt::AlignTop);
    grid->addLayout(FieldWithError(FindWhat, FindError), 0, 1);
    grid->addWidget(FindNextButton, 0, 2, Qt::AlignTop);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(ReplaceWith, 1, 1);
    grid->addWidget(ReplaceButton, 1, 2);
    grid->addWidget(WholeWord, 2, 0, 1, 2);
    grid->addWidget(ReplaceAllButton, 2, 2);
    grid->addWidget(MatchCase, 3, 0, 1, 2);
    grid->addWidget(cancel, 3, 2);
    grid->addWidget(Regex, 4, 0, 1, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    // Unlike the find dialog, this check also runs when the replacement text changes, because
    // ExplainRegex checks the replacement against the pattern.
    const auto check = [this] {
        if (Regex->isChecked())
            ExplainRegex(TTextMatcher(RegexQuery(FindWhat, WholeWord, MatchCase)), FindError, ReplaceWith->text());
        else
            FindError->hide();
    };
    connect(FindWhat, &QLineEdit::textChanged, this, check);
    connect(ReplaceWith, &QLineEdit::textChanged, this, check);
    connect(Regex, &QCheckBox::toggled, this, check);
}

TFindOptions TReplaceDialog::Options() const
{
    return {WholeWord->isChecked(), MatchCase->isChecked()};
}

namespace FindReplace {

namespace {

// Steps 2 to 4 of a search: from after the selection, selection cleared.
int Search(THTMLEdit *editor, const QString &what, TFindOptions options)
{
    // Starting after a selection steps past the match just found: a selection at 10 of length 3
    // starts the next search at 13.
    int start = editor->SelStart();
    if (editor->SelLength() > 0)
        start += editor->SelLength();
    const int length = editor->TextLength();
    // Setting the start clears the selection, so a search that finds nothing leaves the caret at
    // that point.
    editor->SetSelStart(start);
    return editor->FindText(what, start, length, options);
}

void Select(THTMLEdit *editor, int pos, int length)
{
    editor->SetSelStart(pos);
    editor->SetSelLength(length);
    // ScrollCaret brings the new selection into view.
    editor->ScrollCaret();
}

// The next match after the caret (start -1 when there is none) and the text
// that replaces it.
struct TFound {
    int start = -1;
    int length = 0;
    QString with;
};

// One replacement, or all the rest with "Nahradit?" per match, for plain and
// expression search alike.
bool ReplaceLoop(THTMLEdit *editor, bool all, const std::function<TFound()> &next)
{
    // Once YesToAll is chosen, ask becomes false, and every further match is replaced without a
    // question.
    bool ask = true;
    int count = 0;
    for (;;) {
        // count is 1 on the first pass. Reaching the end then means nothing matched at all. With
        // all, matches at 5 and 20 end on pass 3, and no message is shown.
        ++count;
        const TFound found = next();
        if (found.start < 0) {
            if (!all || count == 1)
                Dialogs().Information(QStringLiteral("Nenašel jsem"));
            break;
        }
        Select(editor, found.start, found.length);
        bool replace = true;
        if (all && ask) {
            switch (Dialogs().Confirm(QStringLiteral("Nahradit?"), TButtons::YesNoCancelYesToAll)) {
            case TAnswer::YesToAll:
                ask = false;
                break;
            case TAnswer::Cancel:
                // Cancel returns false, and the dialog's handler hides itself, leaving the match
                // selected.
                return false;
            case TAnswer::No:
                // A match answered No stays selected, so the next search starts after it and does
                // not find it again.
                replace = false;
                break;
            case TAnswer::Yes:
                break;
            }
        }
        if (replace) {
            Select(editor, found.start, found.length);
            editor->SetSelText(found.with);
        }
        // A single replacement stops after its first match, whether or not it was replaced.
        if (!all)
            break;
    }
    return true;
}

} // namespace

bool FindNext(THTMLEdit *editor, const QString &what, TFindOptions options)
{
    const int pos = Search(editor, what, options);
    if (pos < 0) {
        Dialogs().Information(QStringLiteral("Nenašel jsem"));
        return false;
    }
    editor->setFocus();
    // A plain search selects exactly the length of the search text.
    Select(editor, pos, int(what.size()));
    return true;
}

bool ReplaceNext(THTMLEdit *editor, const QString &what, const QString &with, TFindOptions options,
                 bool all)
{
    return ReplaceLoop(editor, all, [&]() -> TFound {
        // The lambda searches again on each call, from after the selection that the last pass
        // left.
        return {Search(editor, what, options), int(what.size()), with};
    });
}

namespace {

// The first match after the caret or the selection in the editor's CR LF
// text, whose offsets are the editor's own; the selection is cleared.
TTextMatch SearchMatch(THTMLEdit *editor, const TTextMatcher &matcher)
{
    int start = editor->SelStart();
    if (editor->SelLength() > 0)
        start += editor->SelLength();
    editor->SetSelStart(start);
    // At or past the end, the matcher is not called, and the result reads as no match.
    if (start >= editor->TextLength())
        return {-1, 0, {}};
    // The offsets index the editor's own text, so they can be passed to Select unchanged.
    return matcher.Next(editor->Text(), start);
}

} // namespace

bool FindNextMatch(THTMLEdit *editor, const TTextMatcher &matcher)
{
    const TTextMatch m = SearchMatch(editor, matcher);
    if (m.start < 0) {
        Dialogs().Information(QStringLiteral("Nenašel jsem"));
        return false;
    }
    editor->setFocus();
    Select(editor, int(m.start), int(m.length));
    return true;
}

bool ReplaceNextMatch(THTMLEdit *editor, const TTextMatcher &matcher, const QString &with, bool all)
{
    return ReplaceLoop(editor, all, [&]() -> TFound {
        const TTextMatch m = SearchMatch(editor, matcher);
        // The replacement is built from each match, because Replacement receives that match. With
        // no match it stays empty and is unused.
        return {int(m.start), int(m.length), m.start < 0 ? QString() : matcher.Replacement(with, m)};
    });
}

} // namespace FindReplace

TFindDialog *FindDialog1()
{
    auto &d = FindStore();
    if (!d) {
        // The dialog's parent comes from MainStripOrNull, and its handlers are connected only
        // here, once per dialog.
        d = new TFindDialog(MainStripOrNull());
        QObject::connect(d->FindButton, &QPushButton::clicked, d, [] {
            // With no document open there is nothing to search.
            if (!Docs.HasDocuments())
                return; // the placeholder text is not searched
            TFindDialog *f = FindStore();
            if (f->Regex->isChecked()) {
                const TTextMatcher matcher(RegexQuery(f->FindWhat, f->WholeWord, f->MatchCase));
                if (!ExplainRegex(matcher, f->FindError))
                    return; // the dialog stays open with the explanation
                FindReplace::FindNextMatch(PageEditor(), matcher);
            } else {
                FindReplace::FindNext(PageEditor(), f->FindWhat->text(), f->Options());
            }
            // The dialog closes after any search it ran, found or not; only a wrong expression
            // keeps it open.
            f->hide();
        });
    }
    return d;
}

TReplaceDialog *ReplaceDialog1()
{
    auto &d = ReplaceStore();
    if (!d) {
        d = new TReplaceDialog(MainStripOrNull());
        // Find Next in the replace dialog leaves the dialog open, so a replacement can follow.
        QObject::connect(d->FindNextButton, &QPushButton::clicked, d, [] {
            if (!Docs.HasDocuments())
                return;
            TReplaceDialog *r = ReplaceStore();
            if (r->Regex->isChecked()) {
                const TTextMatcher matcher(RegexQuery(r->FindWhat, r->WholeWord, r->MatchCase));
                if (ExplainRegex(matcher, r->FindError))
                    FindReplace::FindNextMatch(PageEditor(), matcher);
                return;
            }
            FindReplace::FindNext(PageEditor(), r->FindWhat->text(), r->Options());
        });
        // The one lambda serves both Replace and Replace All; all chooses between a single
        // replacement and the loop with its questions.
        const auto replace = [](bool all) {
            if (!Docs.HasDocuments())
                return;
            TReplaceDialog *r = ReplaceStore();
            bool finished;
            if (r->Regex->isChecked()) {
                const TTextMatcher matcher(RegexQuery(r->FindWhat, r->WholeWord, r->MatchCase));
                if (!ExplainRegex(matcher, r->FindError, r->ReplaceWith->text()))
                    return;
                finished = FindReplace::ReplaceNextMatch(PageEditor(), matcher, r->ReplaceWith->text(), all);
            } else {
                finished = FindReplace::ReplaceNext(PageEditor(), r->FindWhat->text(), r->ReplaceWith->text(),
                                                    r->Options(), all);
            }
            // After a Cancel the dialog stays closed, the match selected.
            if (finished) {
                // After a finished run the dialog is shown and raised again; a Cancel (finished
                // false) hides it instead.
                r->show();
                r->raise();
            } else {
                r->hide();
            }
        };
        // Each button's lambda holds its own copy of replace, so both stay valid after this
        // function returns.
        QObject::connect(d->ReplaceButton, &QPushButton::clicked, d, [replace] { replace(false); });
        QObject::connect(d->ReplaceAllButton, &QPushButton::clicked, d, [replace] { replace(true); });
    }
    return d;
}

void OpenFindDialog()
{
    // Made on first use, then shown, raised and focused, with its earlier text and boxes kept.
    TFindDialog *d = FindDialog1();
    d->show();
    d->raise();
    d->activateWindow();
}

void FindNextCommand()
{
    // Repeats a search with the find dialog's current text and boxes, making the dialog hidden if
    // it does not exist yet.
    if (!Docs.HasDocuments())
        return;
    TFindDialog *d = FindDialog1();
    if (d->Regex->isChecked()) {
        const TTextMatcher matcher(RegexQuery(d->FindWhat, d->WholeWord, d->MatchCase));
        if (ExplainRegex(matcher, d->FindError))
            FindReplace::FindNextMatch(PageEditor(), matcher);
        else
            Dialogs().Information(matcher.ErrorText());
        return;
    }
    FindReplace::FindNext(PageEditor(), d->FindWhat->text(), d->Options());
}

void OpenReplaceDialog()
{
    // The replace dialog opens only while the page control's first tab is current.
    if (WorkspaceWindow()->PageControl1->currentIndex() != 0)
        return;
    TReplaceDialog *d = ReplaceDialog1();
    d->show();
    d->raise();
    d->activateWindow();
}

void DestroyFindDialogs()
{
    // Deleting a null pointer does nothing, so this is harmless when a dialog was never made; the
    // QPointer stores then read null.
    delete FindStore();
    delete ReplaceStore();
}
