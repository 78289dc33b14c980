#include "settings/load_config.h"
#include "editor/source_editors.h"

#include "app_core/program_dir.h"
#include "assistant/code_vocabulary.h"
#include "colours/tcolor.h"
#include "io/codec.h"
#include "documents_ui/project.h"
#include "editor/htmledit.h"
#include "editor/syntax_highlighter.h"
#include "io/io_error.h"
#include "settings_core/single_window_layout.h"
#include "editor/workspace_access.h"
#include "preview/php_settings.h"
#include "settings_core/config_values.h"
#include "settings_core/ini_file.h"
#include "settings/userconfig.h"
#include "settings/window_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The memo may be written back only when it holds what the file held (or
// the file did not exist): a file that could not be read must not be
// replaced by an empty or stale memo.
bool VocabularyWritable = false;

// Fills Memo1 from the vocabulary file; returns whether saving may replace it.
bool LoadVocabularyMemo(TForm13 *form)
{
    // NUL bytes: not a text file, so not the vocabulary the memo can edit.
    const TReadResult<QStringList> read = TCodeVocabulary::ReadFile(VocabularyPath());
    form->SetVocabularyLines(read.ok() ? read.value() : QStringList());
    return read.ok();
}

void SaveVocabularyMemo(const TForm13 *form)
{
    TCodeVocabulary::SaveVocabulary(VocabularyPath(), form->VocabularyLines());
}

void ApplyToEditors(const TConfigValues &v)
{
    if (!Workspace())
        return;
    Workspace()->SetGutterVisible(v.Cislovatradky);
    if (PageEditor()) {
        PageEditor()->SetWordWrap(v.wordwrap);
        PageEditor()->SetWantTabs(v.usetab);
    }
    for (THTMLEdit *editor : {PageEditor(), TranslatorEditor()}) {
        if (!editor)
            continue;
        QPalette p = editor->palette();
        p.setColor(QPalette::Base, TColors::ToQColor(v.BgColor));
        p.setColor(QPalette::Text, TColors::ToQColor(v.TextColor));
        editor->setPalette(p);
        ApplySyntaxColouring(editor, v.Zvyraznovani, TColors::ToQColor(v.BgColor));
    }
    Workspace()->ApplyCheckSettings(v.Kontrola);
}

} // namespace

QString ConfigPath()
{
    return ProgramDir() + u"config.ini"_s;
}

QString VocabularyPath()
{
    return ProgramDir() + u"Data/Codefiller/tags.vcq"_s;
}

void LoadConfig()
{
    // An unreadable file reads as a missing one: the defaults apply, as the
    // profile functions give them. SaveConfig refuses to replace it.
    const TIniFile ini = TIniFile::Read(ConfigPath()).value();
    const TConfigValues v = ReadConfigValues(ini);

    if (SettingsDialog()) {
        SettingsDialog()->SetValues(v);
        SettingsDialog()->SetPhpValues(ReadPhpSettings(ini));
        SetSingleWindowChecked(SettingsDialog(), SingleWindow::ReadOn(ini));
        VocabularyWritable = LoadVocabularyMemo(SettingsDialog());
    }
    ApplyToEditors(v);
    LastOpenType = v.Posledniotevrtyp;
    FileFilter = v.Filtr;
}

void SaveConfig()
{
    if (!SettingsDialog())
        return;
    const QString path = ConfigPath();
    // Keys of other parts (the converter's folder) and the user's comments
    // stay: the file is updated, not rewritten from scratch.
    TReadResult<TIniFile> read = TIniFile::Read(path);
    if (!read.ok())
        throw EInOutError(path, read.reason());
    TIniFile &ini = read.value();
    const TConfigValues v = SettingsDialog()->Values();
    WriteConfigValues(ini, v, CurrentProject.IsOpen);
    WritePhpSettings(ini, SettingsDialog()->PhpValues());
    SingleWindow::WriteOn(ini, SingleWindowChecked(SettingsDialog()));
    ini.Save(path);
    FileFilter = v.Filtr;

    // After config.ini, so that a vocabulary that cannot be written does not
    // cost the settings.
    if (VocabularyWritable)
        SaveVocabularyMemo(SettingsDialog());
}

QString ReadConverterOutput()
{
    const TReadResult<TIniFile> read = TIniFile::Read(ConfigPath());
    if (!read.ok())
        return {};
    return read.value().ReadString(u"Konvertor"_s, u"Output"_s, QString());
}

void WriteConverterOutput(const QString &folder)
{
    const QString path = ConfigPath();
    TReadResult<TIniFile> read = TIniFile::Read(path);
    if (!read.ok())
        throw EInOutError(path, read.reason());
    TIniFile &ini = read.value();
    ini.WriteString(u"Konvertor"_s, u"Output"_s, folder);
    ini.Save(path);
}
