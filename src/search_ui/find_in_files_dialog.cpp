/*
 * Builds the find-in-files and replace-in-files dialog, checks the query as it is typed, and emits
 * SearchRequested only when the search button is pressed and the query passes Check. Query and
 * Scope read the widgets into a TSearchQuery and a TScope for whoever runs the search.
 * SetReplaceMode switches one dialog between the two commands by showing the replacement row,
 * changing the captions and checking again. The m_checkEmpty flag is raised only around the
 * button's own Check, so an empty search field is reported only then and not while the user types.
 */
#include "search_ui/find_in_files_dialog.h"

#include "search/file_walker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An initially hidden, word-wrapped, red label under a field; Check fills it and shows it only
// while it has text.
QLabel *ErrorLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #b00000;"));
    l->hide();
    return l;
}

// Gives a widget its accessible name and returns the same pointer, so it can be created and named
// in a single assignment.
template <typename T>
T *Named(T *w, const QString &caption)
{
    w->setAccessibleName(caption);
    return w;
}

} // namespace

// Qt::Tool makes this a tool window over its parent. The dialog starts in folder scope, in search
// mode, with no message shown.
TFindInFilesDialog::TFindInFilesDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FindInFilesDialog"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);

    auto *findLabel = new QLabel(QStringLiteral("Hledat:"), this);
    FindWhat = Named(new QLineEdit(this), QStringLiteral("Hledat"));
    findLabel->setBuddy(FindWhat);
    FindError = ErrorLabel(this);
    ReplaceLabel = new QLabel(QStringLiteral("Nahradit čím:"), this);
    ReplaceWith = Named(new QLineEdit(this), QStringLiteral("Nahradit čím"));
    ReplaceLabel->setBuddy(ReplaceWith);
    ReplaceError = ErrorLabel(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindWhat, 0, 1);
    grid->addWidget(FindError, 1, 1);
    grid->addWidget(ReplaceLabel, 2, 0);
    grid->addWidget(ReplaceWith, 2, 1);
    grid->addWidget(ReplaceError, 3, 1);
    grid->setColumnStretch(1, 1);

    // Must run before the connections below, because it creates BrowseButton, Folder and the three
    // scope buttons that those connections use.
    BuildScopeGroup(outer);

    MatchCase = Named(new QCheckBox(QStringLiteral("Rozlišovat velká a malá písmena"), this),
                      QStringLiteral("Rozlišovat velká a malá písmena"));
    WholeWord = Named(new QCheckBox(QStringLiteral("Pouze celá slova"), this), QStringLiteral("Pouze celá slova"));
    Regex = Named(new QCheckBox(QStringLiteral("Regulární výraz"), this), QStringLiteral("Regulární výraz"));
    outer->addWidget(MatchCase);
    outer->addWidget(WholeWord);
    outer->addWidget(Regex);

    auto *buttons = new QDialogButtonBox(this);
    SearchButton = Named(buttons->addButton(QStringLiteral("Hledat"), QDialogButtonBox::AcceptRole),
                         QStringLiteral("Hledat"));
    SearchButton->setDefault(true);
    QPushButton *cancel = Named(buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole),
                                QStringLiteral("Zrušit"));
    outer->addWidget(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(SearchButton, &QPushButton::clicked, this, [this] {
        // Check reads m_checkEmpty, so the flag is set only for this one call and lowered before
        // SearchRequested is emitted.
        m_checkEmpty = true; // said only when asked to search, not while typing
        const bool ok = Check();
        m_checkEmpty = false;
        if (ok)
            emit SearchRequested();
    });
    // An empty result means the user cancelled the folder picker, so the field keeps its old
    // folder.
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Vyberte složku"), Folder->text());
        if (!chosen.isEmpty())
            Folder->setText(chosen);
    });
    // Each toggle re-enables or disables the folder row. Because of the button group, one click
    // fires this for two buttons, and UpdateScope only reads the current state.
    for (QRadioButton *b : {ScopeOpen, ScopeProject, ScopeFolder})
        connect(b, &QRadioButton::toggled, this, &TFindInFilesDialog::UpdateScope);
    // The explanation follows the typing, so the user sees at once what is wrong.
    for (QLineEdit *e : {FindWhat, ReplaceWith}) {
        // Plain text is checked only on demand, but with Regex ticked every keystroke in either
        // field checks again.
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (Regex->isChecked())
                Check();
        });
    }
    // Runs on both ticking and unticking, so the messages shown always follow the current mode.
    connect(Regex, &QCheckBox::toggled, this, [this] { Check(); });
    UpdateScope();
    // Hides the replacement row and sets the search captions. Its Check runs with m_checkEmpty
    // false, so an empty search field shows no message when the dialog opens.
    SetReplaceMode(false);
    setMinimumWidth(460);
}

// Where to search: open documents, the project or a folder with masks.
void TFindInFilesDialog::BuildScopeGroup(QVBoxLayout *outer)
{
    auto *where = new QGroupBox(QStringLiteral("Kde hledat"), this);
    auto *whereLayout = new QGridLayout(where);
    ScopeOpen = Named(new QRadioButton(QStringLiteral("Otevřené dokumenty"), where), QStringLiteral("Otevřené dokumenty"));
    ScopeProject = Named(new QRadioButton(QStringLiteral("Dokumenty otevřeného projektu"), where),
                         QStringLiteral("Dokumenty otevřeného projektu"));
    ScopeFolder = Named(new QRadioButton(QStringLiteral("Složka a její podsložky:"), where),
                        QStringLiteral("Složka a její podsložky"));
    auto *scopes = new QButtonGroup(this);
    scopes->addButton(ScopeOpen);
    scopes->addButton(ScopeProject);
    scopes->addButton(ScopeFolder);
    ScopeFolder->setChecked(true);
    Folder = Named(new QLineEdit(where), QStringLiteral("Složka"));
    BrowseButton = Named(new QPushButton(QStringLiteral("Procházet..."), where), QStringLiteral("Procházet"));
    auto *masksLabel = new QLabel(QStringLiteral("Masky souborů:"), where);
    Masks = Named(new QLineEdit(FileWalker::DefaultMasks(), where), QStringLiteral("Masky souborů"));
    Masks->setToolTip(QStringLiteral("Masky oddělené středníkem, například *.htm;*.php"));
    masksLabel->setBuddy(Masks);
    whereLayout->addWidget(ScopeOpen, 0, 0, 1, 3);
    whereLayout->addWidget(ScopeProject, 1, 0, 1, 3);
    whereLayout->addWidget(ScopeFolder, 2, 0, 1, 3);
    whereLayout->addWidget(Folder, 3, 0, 1, 2);
    whereLayout->addWidget(BrowseButton, 3, 2);
    whereLayout->addWidget(masksLabel, 4, 0);
    whereLayout->addWidget(Masks, 4, 1, 1, 2);
    whereLayout->setColumnStretch(1, 1);
    outer->addWidget(where);
}

void TFindInFilesDialog::SetReplaceMode(bool replace)
{
    m_replace = replace;
    setWindowTitle(replace ? QStringLiteral("Nahradit v souborech") : QStringLiteral("Hledat v souborech"));
    setAccessibleName(windowTitle());
    ReplaceLabel->setVisible(replace);
    ReplaceWith->setVisible(replace);
    SearchButton->setText(replace ? QStringLiteral("Najít k nahrazení") : QStringLiteral("Hledat"));
    SearchButton->setAccessibleName(SearchButton->text());
    // Checks again because the replacement field is checked only in replace mode: switching mode
    // can show or clear its message.
    Check();
}

// The fields go in this order: text, match case, whole word, regex.
TSearchQuery TFindInFilesDialog::Query() const
{
    return {FindWhat->text(), MatchCase->isChecked(), WholeWord->isChecked(), Regex->isChecked()};
}

TFindInFilesDialog::TScope TFindInFilesDialog::Scope() const
{
    if (ScopeOpen->isChecked())
        return TScope::OpenDocuments;
    if (ScopeProject->isChecked())
        return TScope::Project;
    return TScope::Folder;
}

// Builds a TTextMatcher from the current query and shows its messages beside the two fields.
bool TFindInFilesDialog::Check()
{
    const TTextMatcher matcher(Query());
    // The empty-field message takes the place of the matcher's error only during the search
    // button's check. Otherwise the matcher's own error text is shown.
    const QString findError = FindWhat->text().isEmpty() && m_checkEmpty ? QStringLiteral("Zadejte hledaný text.")
                                                                          : matcher.ErrorText();
    const QString replaceError = m_replace ? matcher.ReplacementError(ReplaceWith->text()) : QString();
    FindError->setText(findError);
    FindError->setVisible(!findError.isEmpty());
    ReplaceError->setText(replaceError);
    ReplaceError->setVisible(!replaceError.isEmpty());
    // The result comes from the matcher's validity and the replacement message, not from the
    // empty-field message computed above.
    return matcher.IsValid() && replaceError.isEmpty();
}

// The folder field, Browse button and masks apply only to folder scope, so they are disabled for
// the other two scopes.
void TFindInFilesDialog::UpdateScope()
{
    const bool folder = ScopeFolder->isChecked();
    Folder->setEnabled(folder);
    BrowseButton->setEnabled(folder);
    Masks->setEnabled(folder);
}
