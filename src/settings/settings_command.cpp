#include "settings/settings_command.h"

#include "documents_ui/document_commands.h"
#include "io/io_error.h"
#include "settings_core/config_values.h"
#include "settings/load_config.h"
#include "settings/shortcuts.h"
#include "settings/userconfig.h"
#include "settings/window_settings.h"

void Uivatelsk1Click()
{
    if (!SettingsDialog())
        return;
    emit SettingsDialog()->EditBegins();
    try {
        LoadConfig(); // the dialog always opens on the saved values
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Nastavení se nepodařilo načíst."), e);
    }
    const TConfigValues before = SettingsDialog()->Values();
    const QStringList vocabulary = SettingsDialog()->VocabularyLines();
    const bool singleWindow = SingleWindowChecked(SettingsDialog());
    FillShortcutList();
    if (SettingsDialog()->exec() != QDialog::Accepted) {
        // Every part of the program reads the controls when it needs a
        // setting: a cancelled edit must not linger in them.
        SettingsDialog()->SetValues(before);
        SettingsDialog()->SetVocabularyLines(vocabulary);
        SetSingleWindowChecked(SettingsDialog(), singleWindow);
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
    emit SettingsDialog()->EditApplied();
}
