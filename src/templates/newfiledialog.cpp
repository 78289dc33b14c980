/*
 * Builds and runs the modal dialog that creates a new page from a template in the Sablony folder.
 * Prepare fills the combo box from that folder and keeps TemplateFiles index-parallel to its
 * items. Each template choice enables only the fields whose placeholders the template holds, and
 * writes the template's page to aktual.htm for the code and browser preview tabs. Creating a file
 * reads the template again, fills it from Fields(), writes it to the resolved target and then
 * opens it as a document.
 */
#include "templates/newfiledialog.h"

#include "shell/dialogs.h"
#include "help/help_form.h"
#include "app_core/program_dir.h"
#include "io/text_file.h"
#include "documents_ui/document_commands.h"
#include "documents/file_filter.h"
#include "documents_ui/project_commands.h"
#include "io/io_error.h"
#include "preview_ui/web_browser.h"
#include "settings/load_config.h"
#include "settings/settings_reader.h"
#include "templates_core/template_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString &Unavailable()
{
    // One shared text, shown in the fields that the chosen template cannot fill.
    static const QString text = QStringLiteral("Nedostupné v této šabloně");
    return text;
}

void Named(QWidget *w, const char *name, const QString &caption)
{
    // Each widget gets a fixed object name and an accessible name for assistive tools. The
    // accessible name may differ from the visible label: Button1's drops the trailing space.
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(caption);
}

} // namespace

// Qt::WindowStaysOnTopHint keeps the dialog above other windows while it is shown.
TForm4::TForm4(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Vytvořit Nový Soubor"));
    setAccessibleName(windowTitle());

    // Built in this order, which is also the order of the Tab key.
    QGroupBox *group1 = BuildRequiredGroup();
    QGroupBox *group2 = BuildOptionalGroup();
    QGroupBox *group3 = BuildPreviewGroup();

    Button3 = new QPushButton(QStringLiteral("Jak Vytvořit Vlastní Šablonu?"), this);
    Named(Button3, "Button3", Button3->text());
    Button1 = new QPushButton(QStringLiteral("Vytvořit "), this);
    Named(Button1, "Button1", QStringLiteral("Vytvořit"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Storno"), this);
    Named(Button2, "Button2", Button2->text());

    auto *left = new QVBoxLayout;
    left->addWidget(group1);
    left->addWidget(group2);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 0);
    // Stretch 1 gives the preview every extra pixel of width, while the two field groups keep
    // their natural width.
    top->addWidget(group3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    // activated fires only on the user's choice, not on setCurrentIndex, so Prepare calls
    // ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
}

QGroupBox *TForm4::BuildRequiredGroup()
{
    auto *group1 = new QGroupBox(QStringLiteral("Povinná Charakteristika Souboru"), this);
    Named(group1, "GroupBox1", group1->title());
    Edit1 = new QLineEdit(group1);
    Named(Edit1, "Edit1", QStringLiteral("Název Souboru"));
    Button4 = new QPushButton(QStringLiteral("..."), group1);
    Named(Button4, "Button4", QStringLiteral("Vybrat soubor"));
    Button4->setToolTip(QStringLiteral("Vybrat soubor"));
    Button4->setFixedWidth(30);
    ComboBox1 = new QComboBox(group1);
    Named(ComboBox1, "ComboBox1", QStringLiteral("Použítá Šablona"));
    // The box is sized for 24 characters rather than for its longest template description.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(24);
    Edit3 = new QLineEdit(QStringLiteral("cz"), group1);
    Named(Edit3, "Edit3", QStringLiteral("Jazyk (značka)"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Edit1, 1);
    nameRow->addWidget(Button4);
    auto *form1 = new QFormLayout(group1);
    form1->addRow(QStringLiteral("Název Souboru"), nameRow);
    form1->addRow(QStringLiteral("Použítá Šablona"), ComboBox1);
    form1->addRow(QStringLiteral("Jazyk (značka)"), Edit3);
    return group1;
}

QGroupBox *TForm4::BuildOptionalGroup()
{
    auto *group2 = new QGroupBox(QStringLiteral("Doplňující Charakteristika(Doporučuje se vyplnit)"), this);
    Named(group2, "GroupBox2", group2->title());
    Edit2 = new QLineEdit(group2);
    Named(Edit2, "Edit2", QStringLiteral("Jméno Autora Stránky"));
    Memo1 = new QPlainTextEdit(group2);
    Named(Memo1, "Memo1", QStringLiteral("Popis Stránky"));
    // Tab moves to the next field instead of typing a tab into the description.
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedHeight(60);
    Edit4 = new QLineEdit(group2);
    Named(Edit4, "Edit4", QStringLiteral("Klíčová Slova"));
    CheckBox1 = new QCheckBox(QStringLiteral("Chci aby stránka byla indexována ve vyhledávačích (INDEX)"), group2);
    Named(CheckBox1, "CheckBox1", CheckBox1->text());
    // Both boxes start checked. Prepare leaves them alone, so they keep their state between
    // openings.
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Chci aby byly prouzkoumány odkazy (FOLLOW)"), group2);
    Named(CheckBox2, "CheckBox2", CheckBox2->text());
    CheckBox2->setChecked(true);
    auto *form2 = new QFormLayout(group2);
    form2->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form2->addRow(QStringLiteral("Jméno Autora Stránky"), Edit2);
    form2->addRow(QStringLiteral("Popis Stránky"), Memo1);
    form2->addRow(QStringLiteral("Klíčová Slova"), Edit4);
    form2->addRow(CheckBox1);
    form2->addRow(CheckBox2);
    return group2;
}

QGroupBox *TForm4::BuildPreviewGroup()
{
    auto *group3 = new QGroupBox(QStringLiteral("Náhled"), this);
    Named(group3, "GroupBox3", group3->title());
    PageControl1 = new QTabWidget(group3);
    Named(PageControl1, "PageControl1", QStringLiteral("Náhled"));
    // Memo2 and WebBrowser1 are created without a parent; addTab gives them to the tab widget.
    Memo2 = new QPlainTextEdit;
    Named(Memo2, "Memo2", QStringLiteral("HTML Kód"));
    Memo2->setReadOnly(true);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WebBrowser1 = new TWebBrowser;
    Named(WebBrowser1, "WebBrowser1", QStringLiteral("Vzhled"));
    PageControl1->addTab(Memo2, QStringLiteral("HTML Kód"));
    PageControl1->addTab(WebBrowser1, QStringLiteral("Vzhled"));
    auto *previewLayout = new QVBoxLayout(group3);
    previewLayout->addWidget(PageControl1);
    return group3;
}

QString TForm4::TemplateFolder()
{
    return ProgramDir() + QStringLiteral("Sablony/");
}

QString TForm4::PreviewPath()
{
    // One preview file, overwritten by every template that is chosen.
    return TemplateFolder() + QStringLiteral("aktual.htm");
}

void TForm4::Nov1Click()
{
    Prepare();
    // exec blocks until the dialog is accepted or rejected.
    exec();
}

void TForm4::Prepare()
{
    Edit1->clear();
    vyplncombobox();
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    CheckTemplateFields();
    Edit2->clear();
    Edit4->clear();
    Edit3->setText(QStringLiteral("cz"));
    // Runs CheckTemplateFields again after the clears above, so fields the template lacks show
    // Unavailable() again, and draws the preview.
    ComboBox1Change();
}

void TForm4::vyplncombobox()
{
    ComboBox1->clear();
    // The file list is cleared together with the items, so index i of the combo box names
    // TemplateFiles[i].
    TemplateFiles.clear();
    for (const TTemplateEntry &entry : TemplateFile::List(TemplateFolder())) {
        ComboBox1->addItem(entry.Description);
        TemplateFiles << entry.FileName;
    }
}

void TForm4::SetAvailable(QLineEdit *edit, bool available)
{
    edit->setEnabled(available);
    // Either state replaces the text, so whatever was typed is lost on every template change.
    edit->setText(available ? QString() : Unavailable());
}

void TForm4::CheckTemplateFields()
{
    // found holds the placeholder letters of the description and page: j for language, a for
    // author, p for description, k for keywords, and r for the two robots boxes.
    QSet<QChar> found;
    const int index = ComboBox1->currentIndex();
    if (index >= 0 && index < TemplateFiles.size()) {
        // Reported when the template is used; with nothing read, nothing is offered.
        const TReadResult<TTemplate> read = TemplateFile::Read(TemplateFolder() + TemplateFiles[index]);
        if (read.ok())
            found = TemplateFile::PlaceholdersIn(QStringList{read.value().Description} + read.value().Page);
    }
    // Edit3 is only disabled, never blanked, so its "cz" still reaches Fields().
    Edit3->setEnabled(found.contains(u'j'));
    SetAvailable(Edit2, found.contains(u'a'));
    Memo1->setEnabled(found.contains(u'p'));
    Memo1->setPlainText(found.contains(u'p') ? QString() : Unavailable());
    SetAvailable(Edit4, found.contains(u'k'));
    CheckBox1->setEnabled(found.contains(u'r'));
    CheckBox2->setEnabled(found.contains(u'r'));
}

void TForm4::ComboBox1Change()
{
    CheckTemplateFields();
    const int index = ComboBox1->currentIndex();
    // This also covers an empty folder, where currentIndex is -1.
    if (index < 0 || index >= TemplateFiles.size()) {
        Memo2->setPlainText(QStringLiteral("Ve složce Sablony není žádná šablona."));
        return;
    }
    try {
        const TReadResult<TTemplate> read = TemplateFile::Read(TemplateFolder() + TemplateFiles[index]);
        // A failed read becomes an EInOutError, so the single catch below reports it.
        if (!read.ok())
            throw EInOutError(read.path(), read.reason());
        const TTemplate &t = read.value();
        TextFile::Write(PreviewPath(), t.Page, t.Encoding);
        // The code tab shows the file as written and read back in the template's encoding, which
        // is the same file the Vzhled tab loads.
        Memo2->setPlainText(TextFile::Read(PreviewPath(), t.Encoding).lines.join(u'\n'));
        WebBrowser1->Navigate(PreviewPath());
    } catch (const EInOutError &e) {
        // On failure the code tab is emptied and the error reported; the browser is not navigated
        // again.
        Memo2->clear();
        ReportIoError(QStringLiteral("Náhled šablony se nepodařilo připravit."), e);
    }
}

void TForm4::Button4Click()
{
    TFileRequest r;
    r.title = QStringLiteral("Vytvořit Soubor");
    r.initialDir = UserSettings::FileFolder();
    r.defaultExtension = UserSettings::DefaultExtension();
    r.filter = FileFilter;
    // A save dialog that accepts a new name. No file is written here; the name only goes into
    // Edit1.
    r.mustExist = false;
    const auto choice = Dialogs().GetSaveFileName(r);
    if (!choice)
        return;
    // The extension is added through the filter entry the user left chosen.
    Edit1->setText(AddExtensionFromFilter(choice->fileName, FileFilter, choice->filterIndex,
                                          UserSettings::DefaultExtension()));
}

TTemplateFields TForm4::Fields() const
{
    TTemplateFields f;
    f.Author = Edit2->text();
    f.Language = Edit3->text();
    f.Keywords = Edit4->text();
    // Line breaks are dropped without a space, so "a\nb" becomes "ab".
    f.Description = Memo1->toPlainText().split(u'\n').join(QString());
    // The robots text comes from both check boxes, even while they are disabled.
    f.Robots = TemplateFile::RobotsText(CheckBox1->isChecked(), CheckBox2->isChecked());
    return f;
}

void TForm4::Pouzijsablonu(const QString &templateFile, const QString &target) const
{
    // The template is read again from disk rather than taken from the preview, so the page written
    // is the template file as it stands now.
    const TReadResult<TTemplate> read = TemplateFile::Read(TemplateFolder() + templateFile);
    if (!read.ok())
        throw EInOutError(read.path(), read.reason());
    const TTemplate &t = read.value();
    // Throws EInOutError on a failed read or write, which the caller reports.
    TextFile::Write(target, TemplateFile::Fill(t.Page, Fields()), TemplateFile::PageEncoding(t.Page, t.Encoding));
}

void TForm4::Button1Click()
{
    QString name = Edit1->text();
    // The name is checked before the template, so an empty name is reported first.
    if (name.isEmpty()) {
        Dialogs().Information(QStringLiteral("Musíte zadat název souboru!"));
        return;
    }
    const int index = ComboBox1->currentIndex();
    if (index < 0 || index >= TemplateFiles.size()) {
        Dialogs().Information(QStringLiteral("Ve složce Sablony není žádná šablona, ze které by šlo soubor vytvořit."));
        return;
    }
    // A bare name goes into the file folder, or into the home folder when no file folder is set.
    if (!name.contains(u'/') && !name.contains(u'\\')) {
        // A folder typed without its closing separator still means that folder.
        QString folder = UserSettings::FileFolder();
        if (folder.isEmpty())
            folder = QDir::homePath();
        if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
            folder += u'/';
        name = folder + name;
    }
    // A name with no suffix gets the default extension: "page" becomes "page.<ext>", while "page."
    // is left as typed.
    if (QFileInfo(name).suffix().isEmpty() && !QFileInfo(name).fileName().endsWith(u'.'))
        name += u'.' + UserSettings::DefaultExtension();
    // The path is made absolute so the open-document check, the overwrite question and the
    // messages all use one form of it.
    const QString target = QFileInfo(name).absoluteFilePath();
    // Writing over a file that is open would leave its entry showing the old text.
    if (Docs.IndexOfDocument(target)) {
        Dialogs().Information(QStringLiteral("Soubor ") + target
                              + QStringLiteral(" je právě otevřen. Nejprve jej zavřete."));
        return;
    }
    // Only an existing file prompts first. Any answer but Yes returns with the dialog still open.
    if (QFileInfo::exists(target)
        && Dialogs().Confirm(QStringLiteral("Soubor již existuje.Přepsat?"), TButtons::YesNo) != TAnswer::Yes)
        return;
    try {
        Pouzijsablonu(TemplateFiles[index], target);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Soubor ") + target + QStringLiteral(" se nepodařilo vytvořit."), e);
        return;
    }
    // Reached only after the file was written; the dialog then closes as accepted.
    OpenDocument(target);
    MarkProjectModified(QStringLiteral(" "));
    accept();
}

void TForm4::Button3Click()
{
    // Opens the help page on making one's own templates.
    ShowProgramHelp(QStringLiteral("sablony.htm"));
}
