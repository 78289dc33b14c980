/*
 * Builds the "Kontrola" settings tab, with one group box for HTML checking and one for spelling,
 * and moves a TCheckSettings value into and out of its controls. The constructor lays out the
 * controls and connects both check boxes to one shared lambda that enables or disables the
 * controls depending on them. It then loads the defaults of a fresh TCheckSettings. SetValues and
 * Values mirror each other: the combo boxes keep the settings' codes as item data, so the visible
 * captions never reach the settings. BuildCheckingTab adds a tab to a TForm13's page control, and
 * CheckingTabOf finds it again by its type among the form's children.
 */
#include "settings/checking_tab.h"

#include "checking/html_check.h"
#include "settings/named_widget.h"
#include "settings/userconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TCheckingTab::TCheckingTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TabSheetKontrola"_s);
    auto *outer = new QVBoxLayout(this);

    auto *html = new QGroupBox(u"HTML (HTML Tidy)"_s, this);
    auto *htmlLayout = new QFormLayout(html);
    CheckHtml = Named(new QCheckBox(u"Kontrolovat HTML při psaní"_s), u"checkhtml"_s, u"Kontrolovat HTML při psaní"_s);
    ErrorsOnly = Named(new QRadioButton(u"Jen chyby"_s), u"errorsonly"_s, u"Jen chyby"_s);
    ErrorsWarnings = Named(new QRadioButton(u"Chyby i varování"_s), u"errorswarnings"_s, u"Chyby i varování"_s);
    Doctype = Named(new QComboBox, u"checkdoctype"_s, u"Stránku bez DOCTYPE číst jako"_s);
    // Each item's data is the code stored in the settings ("html5", "strict", "transitional").
    // SetValues and Values match on this data, not on the caption, so captions can change freely.
    Doctype->addItem(u"HTML5"_s, u"html5"_s);
    Doctype->addItem(u"HTML 4.01 Strict"_s, u"strict"_s);
    Doctype->addItem(u"HTML 4.01 Transitional"_s, u"transitional"_s);
    htmlLayout->addRow(CheckHtml);
    htmlLayout->addRow(ErrorsOnly);
    htmlLayout->addRow(ErrorsWarnings);
    htmlLayout->addRow(new QLabel(u"Stránku bez DOCTYPE číst jako:"_s), Doctype);
    outer->addWidget(html);

    auto *spelling = new QGroupBox(u"Pravopis (Hunspell)"_s, this);
    auto *spellingLayout = new QFormLayout(spelling);
    CheckSpelling = Named(new QCheckBox(u"Kontrolovat pravopis"_s), u"checkspelling"_s, u"Kontrolovat pravopis"_s);
    Language = Named(new QComboBox, u"checklanguage"_s, u"Jazyk textu bez atributu lang"_s);
    Language->addItem(u"Čeština"_s, u"cs"_s);
    Language->addItem(u"Angličtina"_s, u"en"_s);
    spellingLayout->addRow(CheckSpelling);
    spellingLayout->addRow(new QLabel(u"Jazyk textu bez atributu lang:"_s), Language);
    outer->addWidget(spelling);
    outer->addStretch(1);

    // The HTML options mean nothing while the HTML check is off.
    const auto follow = [this] {
        // The initializer list needs one element type, so each of the three controls is cast to
        // QWidget.
        for (QWidget *w : {static_cast<QWidget *>(ErrorsOnly), static_cast<QWidget *>(ErrorsWarnings),
                           static_cast<QWidget *>(Doctype)})
            w->setEnabled(CheckHtml->isChecked());
        // One lambda serves both check boxes, so either toggle updates both groups. That does no
        // harm, because each group's enabled state depends only on its own check box.
        Language->setEnabled(CheckSpelling->isChecked());
    };
    connect(CheckHtml, &QCheckBox::toggled, this, follow);
    connect(CheckSpelling, &QCheckBox::toggled, this, follow);
    // toggled fires only on a change, so defaults that leave a box unchecked would not trigger
    // follow. The explicit call below sets the starting enabled states in every case.
    SetValues(TCheckSettings());
    follow();
}

void TCheckingTab::SetValues(const TCheckSettings &s)
{
    CheckHtml->setChecked(s.Html);
    ErrorsOnly->setChecked(s.ErrorsOnly);
    // Only one of the pair is set true. The other radio button in the same group box turns off
    // through auto-exclusivity, so exactly one stays checked.
    ErrorsWarnings->setChecked(!s.ErrorsOnly);
    // findData gives -1 for a code not in the list, such as an empty or unknown value. Clamping it
    // to 0 shows the first item ("HTML5") instead of no selection.
    Doctype->setCurrentIndex(std::max(0, Doctype->findData(s.Doctype)));
    CheckSpelling->setChecked(s.Spelling);
    Language->setCurrentIndex(std::max(0, Language->findData(s.Language)));
}

TCheckSettings TCheckingTab::Values() const
{
    TCheckSettings s;
    s.Html = CheckHtml->isChecked();
    // Only ErrorsOnly is read, because ErrorsWarnings is always its complement.
    s.ErrorsOnly = ErrorsOnly->isChecked();
    // currentData gives the stored code, for example "strict" when the second item is chosen.
    s.Doctype = Doctype->currentData().toString();
    s.Spelling = CheckSpelling->isChecked();
    s.Language = Language->currentData().toString();
    return s;
}

TCheckingTab *BuildCheckingTab(TForm13 *form)
{
    auto *tab = new TCheckingTab;
    // The tab is created without a parent; addTab reparents it into the page control, which then
    // owns it.
    form->PageControl1->addTab(tab, u"Kontrola"_s);
    return tab;
}

TCheckingTab *CheckingTabOf(const TForm13 *form)
{
    // Searches the form's descendants by type and returns null if BuildCheckingTab has not run for
    // this form.
    return form->findChild<TCheckingTab *>();
}
