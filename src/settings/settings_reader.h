// The user's settings as typed values, for every part of the program outside
// the settings dialog. Each call reads the dialog at that moment, so an edit
// it holds (even one not yet saved) counts at once; without the dialog (a
// window made on its own) each gives the default of a fresh config.ini.
#pragma once

#include "markup/insert_tag.h"
#include "preview/php_settings.h"

#include <QString>

namespace UserSettings {

// "Obecné"
int HistoryLength();            // undo steps; default 10
bool OpenLastProject();
bool UpperCase();               // tags and attributes in capitals
bool LoadAllFonts();            // the inspector lists every installed font
bool LowerCaseFileNames();      // a picked file name goes in lower-cased
bool RelativePaths();           // a picked file is written relative to the page
bool AutoSaveAll();             // save a changed document when another becomes active
bool FullTrueFalseAttributes(); // NORESIZE="NORESIZE" rather than NORESIZE
QString DefaultExtension();     // without the dot

// "Code Filler"
bool CodeFiller();              // the code assistant pops up while typing
bool ParamSeparator();          // an attribute goes in with ="" after it

// "Soubory a Adresáře"
QString ProjectFolder();
QString FileFolder();

// "Editor Kódu"
int TabSize();                  // a typed tab becomes this many spaces and one; default 5
bool LinkedRename();            // renaming a tag renames its partner
bool AutoEndTag();              // ">" of a start tag adds its end tag
// Letter case, <STRONG>/<EM>, the XHTML slash and the centring texts.
TMarkupStyle MarkupStyle();

// "PHP"
TPhpSettings Php();

// The value of a digit field: its digits as a number, or fallback for an
// empty field, anything but digits, or a number too large for an int.
int NumberOr(const QString &text, int fallback);

} // namespace UserSettings
