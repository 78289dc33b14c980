// The program's windows: one instance each, created once at start in a fixed
// order by app/application.cpp, which alone holds them, and kept until exit.
// Each is reached through its accessor, defined there too (the code beside a
// window finds the same accessor declared in that window's header).
#pragma once

class TForm1;
class TForm14;
class TCodeassistant;
class TAboutVellomy;
class TForm3;
class TForm2;
class TFHelpForm;
class TFFileConvertor;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TFNewMap;
class TFMapcreate;
class TForm13;

// Each is nullptr before CreateWindows and after DestroyWindows.
TForm1 *MainStripWindow();
TForm14 *SplashWindow();
TCodeassistant *CodeAssistantPopup();
TAboutVellomy *AboutBox();
TForm3 *WorkPanel();
TForm2 *WorkspaceWindow();
TFHelpForm *HelpWindow();
TFFileConvertor *FileConvertor();
TForm4 *NewFileDialog();
TForm5 *NamePrompt();
TForm6 *TablePicker();
TForm7 *ExternalBrowsersWindow();
TForm8 *RefreshablePreview();
TForm9 *PaletteWindow();
TForm10 *PaletteEditor();
TFNewMap *NewMapDialog();
TFMapcreate *MapEditor();
TForm13 *SettingsDialog();

// A settings dialog made without the other windows (by a test of the
// settings alone) becomes the one the settings are read from; nullptr
// forgets it. The caller keeps ownership.
void UseLoneSettingsDialog(TForm13 *dialog);
