// The settings dialog's tab "PHP": the program, the root and the extra
// options of the PHP preview (config.ini section "PHP").
#include "settings/userconfig.h"

#include "shell/dialogs.h"
#include "preview/php_settings.h"
#include "settings/named_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

void TForm13::BuildPhpTab()
{
    TabSheet6 = Named(new QWidget, u"TabSheet6"_s, u"PHP"_s);
    auto *group = Named(new QGroupBox(u"Náhled stránek PHP"_s), u"GroupBoxPhp"_s, u"Náhled stránek PHP"_s);

    phpprogram = Named(new QLineEdit, u"phpprogram"_s, u"Program PHP:"_s);
    phpprogram->setToolTip(u"Název programu PHP (hledá se v PATH) nebo cesta k němu"_s);
    phpprogrambrowse = Named(new QToolButton, u"phpprogrambrowse"_s, u"Vybrat Program PHP"_s);
    phpprogrambrowse->setText(u"..."_s);
    // The button shows only "...", so its accessible name serves as the tooltip and, in the lambda
    // below, as the file dialog's title.
    phpprogrambrowse->setToolTip(phpprogrambrowse->accessibleName());
    auto *programRow = new QHBoxLayout;
    // Stretch factor 1 gives the path field the row's spare width, while the browse button keeps
    // its own size.
    programRow->addWidget(phpprogram, 1);
    programRow->addWidget(phpprogrambrowse);

    phproot = Named(new QComboBox, u"phproot"_s, u"Kořenová složka serveru:"_s);
    // The item order carries the meaning: index 0 is projectRoot true and index 1 is false.
    // SetPhpValues and PhpValues both rely on it, so inserting an item would shift the mapping.
    phproot->addItem(u"Složka projektu, leží-li stránka v něm, jinak složka stránky"_s);
    phproot->addItem(u"Vždy složka stránky"_s);

    phpoptions = Named(new QLineEdit, u"phpoptions"_s, u"Další volby PHP (-d):"_s);
    phpoptions->setToolTip(u"Nastavení PHP ve tvaru název=hodnota oddělená mezerami, "
                           u"například memory_limit=256M short_open_tag=1"_s);
    phpoptions->setPlaceholderText(u"název=hodnota název=hodnota"_s);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(u"Program PHP:"_s), programRow);
    form->addRow(new QLabel(u"Kořenová složka serveru:"_s), phproot);
    form->addRow(new QLabel(u"Další volby PHP (-d):"_s), phpoptions);
    auto *note = new QLabel(u"Stránky PHP (.php, .php3 až .php5, .phtml) se v náhledu zobrazují tak, jak je "
                            u"vykreslí vestavěný webový server PHP (php -S), spuštěný jen pro tento počítač "
                            u"(127.0.0.1). Chyby a varování PHP se ukazují ve stránce. PHP pro příkazový "
                            u"řádek je v balíčku php-cli."_s);
    note->setWordWrap(true);
    // Plain text format keeps the note from ever being interpreted as rich text.
    note->setTextFormat(Qt::PlainText);
    // Word wrap plus a fixed maximum width keeps the long note from widening the dialog.
    note->setMaximumWidth(520);

    auto *inner = new QVBoxLayout(group);
    inner->addLayout(form);
    inner->addWidget(note);
    auto *page = new QVBoxLayout(TabSheet6);
    page->addWidget(group);
    page->addStretch(1);
    PageControl1->addTab(TabSheet6, u"PHP"_s);

    // Only the first chosen file is used. Cancelling returns an empty list and leaves the field
    // unchanged.
    connect(phpprogrambrowse, &QToolButton::clicked, this, [this] {
        TFileRequest r;
        r.title = phpprogrambrowse->accessibleName();
        r.filter = u"Všechny soubory(*.*)|*.*"_s;
        const QStringList chosen = Dialogs().GetOpenFileNames(r);
        if (!chosen.isEmpty())
            phpprogram->setText(chosen.first());
    });
    // The controls show the defaults of a fresh TPhpSettings until a loaded configuration replaces
    // them.
    SetPhpValues(TPhpSettings());
}

void TForm13::SetPhpValues(const TPhpSettings &s)
{
    phpprogram->setText(s.program);
    phproot->setCurrentIndex(s.projectRoot ? 0 : 1);
    phpoptions->setText(s.options);
}

TPhpSettings TForm13::PhpValues() const
{
    TPhpSettings s;
    // A blank or whitespace-only field leaves s.program at its TPhpSettings default instead of
    // storing an empty name. Surrounding spaces are removed from a name that is kept.
    const QString program = phpprogram->text().trimmed();
    if (!program.isEmpty())
        s.program = program;
    // Any index other than 1, including -1 for no selection, reads as the project-root choice.
    s.projectRoot = phproot->currentIndex() != 1;
    // The options are stored exactly as typed; checking their form is left to CheckPhpOptions.
    s.options = phpoptions->text();
    return s;
}

bool TForm13::CheckPhpOptions()
{
    QStringList rejected;
    // Here the call matters only for the entries it reports in rejected; its return value is
    // discarded.
    PhpOptionArguments(phpoptions->text(), &rejected);
    if (rejected.isEmpty())
        return true;
    // The dialog switches to the PHP tab so the faulty field is in view when the message appears.
    // The false result tells the caller that the options are not all in name=value form.
    PageControl1->setCurrentWidget(TabSheet6);
    Dialogs().Information(u"Další volby PHP musí mít tvar název=hodnota (například memory_limit=256M). "
                          u"Tyto položky tvar nemají: "_s
                          + rejected.join(u", "_s));
    return false;
}
