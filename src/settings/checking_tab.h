// The settings dialog's tab "Kontrola": HTML checking and spelling.
#pragma once

#include "settings_core/check_settings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TForm13;

class TCheckingTab : public QWidget
{
    Q_OBJECT

public:
    explicit TCheckingTab(QWidget *parent = nullptr);

    void SetValues(const TCheckSettings &settings);
    TCheckSettings Values() const;

    QCheckBox *CheckHtml = nullptr;        // "Kontrolovat HTML při psaní"
    QRadioButton *ErrorsOnly = nullptr;    // "Jen chyby"
    QRadioButton *ErrorsWarnings = nullptr; // "Chyby i varování"
    QComboBox *Doctype = nullptr;          // the doctype a page without one is read as
    QCheckBox *CheckSpelling = nullptr;    // "Kontrolovat pravopis"
    QComboBox *Language = nullptr;         // text without a lang attribute
};

// Adds the tab to the dialog's page control.
TCheckingTab *BuildCheckingTab(TForm13 *form);
// The dialog's tab.
TCheckingTab *CheckingTabOf(const TForm13 *form);
