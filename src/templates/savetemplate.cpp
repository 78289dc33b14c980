/*
 * A small modal prompt with one label, one line edit and two buttons, used for several kinds of
 * name. Run sets the label and an optional caption, then stores a TCreateAction that Button1Click
 * calls, so each caller decides what "Vytvořit" does and whether the prompt closes.
 * RunFolderPrompt and UloitJakoablonu1Click are two such callers. The second saves the source
 * editor's text as a new template in the program's Sablony folder through SaveAsTemplate.
 */
#include "templates/savetemplate.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "io/text_file.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "io/io_error.h"
#include "templates_core/template_file.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm5::TForm5(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Uložit Šablonu"));
    setAccessibleName(windowTitle());

    Label1 = new QLabel(QStringLiteral("Popis Šablony:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMinimumWidth(260);
    Edit2->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit2);
    Button1 = new QPushButton(QStringLiteral("Vytvořit"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAccessibleName(Button1->text());
    Button2 = new QPushButton(QStringLiteral("Storno"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAccessibleName(Button2->text());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // sized to its contents

    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm5::showEvent(QShowEvent *event)
{
    Edit2->clear();
    Edit2->setFocus();
    QDialog::showEvent(event);
}

bool TForm5::Run(const QString &label, const QString &caption, TCreateAction create)
{
    Label1->setText(label);
    Edit2->setAccessibleName(label);
    // An empty caption leaves the window's caption as it is, which may be a caption set by an
    // earlier call.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    Edit2->clear();
    m_create = std::move(create);
    const bool created = exec() == QDialog::Accepted;
    // The action is cleared once the dialog closes, so a later Button1Click outside Run simply
    // accepts.
    m_create = nullptr;
    return created;
}

bool TForm5::RunFolderPrompt(const std::function<void(const QString &name)> &createFolder)
{
    return Run(QStringLiteral("Název Adresáře:"), QString(), [createFolder](const QString &name) {
        // An empty name is refused, so the prompt stays open with nothing created.
        if (name.isEmpty())
            return false;
        createFolder(name);
        return true;
    });
}

void TForm5::Button1Click()
{
    // With no action stored the click accepts. Otherwise a false result from the action keeps the
    // prompt open with the text as typed.
    if (!m_create || m_create(Edit2->text()))
        accept();
}

void TForm5::UloitJakoablonu1Click()
{
    // With no open document there is nothing to save, so the prompt is not shown.
    if (!Docs.HasDocuments())
        return;
    Run(QStringLiteral("Popis Šablony:"), QStringLiteral("Uložit Šablonu"), [this](const QString &) {
        // A failed write has been reported; the prompt stays so the user may retry or cancel.
        return !SaveAsTemplate().isEmpty();
    });
}

QString TForm5::SaveAsTemplate()
{
    const QString folder = ProgramDir() + QStringLiteral("Sablony/");
    QString path;
    try {
        // A folder that cannot be made is thrown as the same error type as a failed write, so both
        // reach the one report below.
        if (!QDir().mkpath(folder))
            throw EInOutError(folder, QStringLiteral("Složku nelze vytvořit"));
        path = folder + TemplateFile::NextTemplateName(folder);
        // The template keeps the active document's encoding. Windows-1250 is used when no document
        // is open.
        const Codec::TextEncoding encoding = Docs.HasDocuments() ? Docs.Active().Format.encoding
                                                                 : Codec::TextEncoding::Windows1250;
        TemplateFile::Write(path, Edit2->text(), PageEditor()->Lines(), encoding);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Šablonu se nepodařilo uložit."), e);
        // The empty path is the failure signal that the prompt's action checks to stay open.
        return {};
    }
    return path;
}
