#include "settings/settings_command.h"

#include "shell/windows.h"
#include "documents/document_commands.h"
#include "io/io_error.h"
#include "settings/config_values.h"
#include "settings/load_config.h"
#include "settings/shortcuts.h"
#include "settings/userconfig.h"
#include "settings/window_settings.h"

void Uivatelsk1Click()
{
    if (!Form13)
        return;
    emit Form13->EditBegins();
    try {
        LoadConfig(); // the dialog always opens on the saved values
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Nastavení se nepodařilo načíst."), e);
    }
    const TConfigValues before = Form13->Values();
    const QStringList vocabulary = Form13->VocabularyLines();
    const bool singleWindow = SingleWindowChecked(Form13);
    FillShortcutList();
    if (Form13->exec() != QDialog::Accepted) {
        // Every part of the program reads the controls when it needs a
        // setting: a cancelled edit must not linger in them.
        Form13->SetValues(before);
        Form13->SetVocabularyLines(vocabulary);
        SetSingleWindowChecked(Form13, singleWindow);
        ApplyShortcuts(); // the menus get the file's shortcuts back
        return;
    }
    try {
        SaveConfig();
        LoadConfig();
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Nastavení se nepodařilo uložit."), e);
    }
    try {
        SaveShortcuts();
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Klávesové zkratky se nepodařilo uložit."), e);
    }
    ApplyShortcuts();
    emit Form13->EditApplied();
}
