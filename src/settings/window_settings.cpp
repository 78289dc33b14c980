/*
 * Adds the group "Okna" with its check box "Jedno okno" to the dialog's first tab, and later finds
 * that box among the dialog's children by the name "Jednookno". The reader and the setter both go
 * through SingleWindowCheck, so with no dialog or no box they read false or do nothing.
 */
#include "settings/window_settings.h"

#include "settings/named_widget.h"
#include "settings/userconfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

void AddWindowSettings(TForm13 *form)
{
    auto *group = Named(new QGroupBox(u"Okna"_s), u"GroupBoxOkna"_s, u"Okna"_s);
    auto *check = Named(new QCheckBox(u"Jedno okno"_s), u"Jednookno"_s, u"Jedno okno"_s);
    check->setToolTip(u"Hlavní lištu, pracovní panel, pracovní plochu a obnovovaný náhled "
                      u"zobrazit v jednom okně"_s);
    auto *inside = new QVBoxLayout(group);
    inside->addWidget(check);
    // If the tab's layout is not a vertical box layout, the group is never inserted and every
    // lookup finds no box.
    if (auto *page = qobject_cast<QVBoxLayout *>(form->TabSheet1->layout()))
        page->insertWidget(page->indexOf(form->GroupBox1) + 1, group);
}

QCheckBox *SingleWindowCheck(const TForm13 *form)
{
    return form ? form->findChild<QCheckBox *>(u"Jednookno"_s) : nullptr;
}

bool SingleWindowChecked(const TForm13 *form)
{
    const QCheckBox *check = SingleWindowCheck(form);
    return check && check->isChecked();
}

void SetSingleWindowChecked(TForm13 *form, bool on)
{
    if (QCheckBox *check = SingleWindowCheck(form))
        check->setChecked(on);
}
