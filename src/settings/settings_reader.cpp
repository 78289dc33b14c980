/*
 * Reads single user settings straight from the settings dialog's controls. When the dialog or a
 * control does not exist, it falls back to the defaults of a freshly constructed TConfigValues.
 * Three helpers take a pointer-to-member naming a TForm13 control, so each public getter just
 * pairs one control with its default field. Numeric fields go through NumberOr, and their default,
 * itself text, is parsed the same way.
 */
#include "settings/settings_reader.h"

#include "settings_core/config_values.h"
#include "settings/userconfig.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace UserSettings {

namespace {

// What a fresh dialog holds, for a read while no dialog exists.
const TConfigValues &Defaults()
{
    // A function-local static, built once on first use and shared by every getter.
    static const TConfigValues d;
    return d;
}

// A pointer to member lets one helper serve every check box of TForm13. Both the dialog and the
// member control must be non-null before the member is dereferenced.
bool Checked(QCheckBox *TForm13::*control, bool fallback)
{
    return SettingsDialog() && SettingsDialog()->*control ? (SettingsDialog()->*control)->isChecked() : fallback;
}

QString Text(QLineEdit *TForm13::*control, const QString &fallback)
{
    return SettingsDialog() && SettingsDialog()->*control ? (SettingsDialog()->*control)->text() : fallback;
}

int Number(QLineEdit *TForm13::*control, const QString &fallback)
{
    // The default field is text too. A non-numeric default gives 0 as the last fallback.
    const int byDefault = NumberOr(fallback, 0);
    // Example: an empty field with default "10" gives 10; a field holding "12" gives 12.
    return SettingsDialog() && SettingsDialog()->*control ? NumberOr((SettingsDialog()->*control)->text(), byDefault) : byDefault;
}

} // namespace

int NumberOr(const QString &text, int fallback)
{
    // The fields take digits only; an empty one (while the user retypes it)
    // must not read as 0, which would empty the undo history.
    if (text.isEmpty())
        return fallback;
    // The digit check rejects text that toInt would accept, such as "-3", "+3" or " 7"; each of
    // these returns fallback.
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return fallback;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is false when the digits overflow an int, as with "99999999999", so fallback is returned.
    return ok ? value : fallback;
}

int HistoryLength()
{
    return Number(&TForm13::Historylength, Defaults().Delka);
}

bool OpenLastProject()
{
    return Checked(&TForm13::Openlastproject, Defaults().Otevritpristartuprojekt);
}

bool UpperCase()
{
    return Checked(&TForm13::Useuppercase, Defaults().Vkladatvelka);
}

bool LoadAllFonts()
{
    return Checked(&TForm13::Usebasefonts, Defaults().Pouzivatzakladni);
}

bool LowerCaseFileNames()
{
    return Checked(&TForm13::insertsmallfilenames, Defaults().Vkladatfilenamymalyli);
}

bool RelativePaths()
{
    return Checked(&TForm13::userelativepaths, Defaults().pozivatrelatinicesty);
}

bool AutoSaveAll()
{
    return Checked(&TForm13::Useautosaveall, Defaults().automatickyukladat);
}

bool FullTrueFalseAttributes()
{
    return Checked(&TForm13::usefulltruefalseparam, Defaults().Usefulltruefalseparam);
}

QString DefaultExtension()
{
    return Text(&TForm13::defaultextension, Defaults().defaultpripona);
}

bool CodeFiller()
{
    return Checked(&TForm13::Usecodefiller, Defaults().Pouzivat);
}

bool ParamSeparator()
{
    return Checked(&TForm13::useparamseparator, Defaults().useparamsep);
}

QString ProjectFolder()
{
    return Text(&TForm13::Projectfolder, Defaults().Projekty);
}

QString FileFolder()
{
    return Text(&TForm13::Filefolder, Defaults().Soubory);
}

int TabSize()
{
    return Number(&TForm13::tabulsize, Defaults().Tabsize);
}

bool LinkedRename()
{
    return Checked(&TForm13::uselinkedrename, Defaults().Prejmenovatparovytag);
}

bool AutoEndTag()
{
    return Checked(&TForm13::useautoendtag, Defaults().Doplnitkoncovytag);
}

TMarkupStyle MarkupStyle()
{
    TMarkupStyle style;
    // Without a dialog, the style keeps TMarkupStyle's own defaults. With a dialog, its markup
    // controls must already be built, because they are read directly.
    if (!SettingsDialog())
        return style;
    style.upperCase = SettingsDialog()->Useuppercase->isChecked();
    style.useStrong = SettingsDialog()->usestrong->isChecked();
    style.useEm = SettingsDialog()->useem->isChecked();
    style.slashEnd = SettingsDialog()->usedivonendoftag->isChecked();
    style.alignCentreOpen = SettingsDialog()->aligncenter1->text();
    style.alignCentreClose = SettingsDialog()->aligncenter2->text();
    return style;
}

TPhpSettings Php()
{
    // Without a dialog, the result is a default-constructed TPhpSettings.
    return SettingsDialog() ? SettingsDialog()->PhpValues() : TPhpSettings();
}

} // namespace UserSettings
