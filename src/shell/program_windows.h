// What a window asks of the windows around it (the main strip's actions, the
// placement of the windows), answered by the start of the program
// (app/application.cpp), so that no window includes the folder that creates
// the others.
#pragma once

class QWidget;

class TProgramWindows
{
public:
    // The main strip, the parent of the dialogs it stands for.
    virtual QWidget *MainStrip() = 0;
    // "Editovat Image Mapu" in the main strip's menu.
    virtual void SetMapEditingEnabled(bool enabled) = 0;
    // The tick of "Obnovovaný Návrh" in the main strip's menu.
    virtual void SetRefreshablePreviewChecked(bool checked) = 0;
    // The main strip, work panel and workspace placed with or without room
    // for the refreshable preview.
    virtual void PlaceWindowsWithPreview(bool withPreview) = 0;

protected:
    ~TProgramWindows() = default;
};

// Null before the windows are created and after they are gone.
TProgramWindows *ProgramWindows();
void SetProgramWindows(TProgramWindows *windows);

// The main strip as a parent, or null.
QWidget *MainStripOrNull();
