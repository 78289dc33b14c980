// What the commands below the workspace window ask of it, so that they need
// neither its header nor its folder. The workspace implements it; the start
// of the program registers it once the workspace exists and takes it back
// before the workspace goes.
#pragma once

#include <QString>

class QStatusBar;
class QToolButton;
class QWidget;
class THTMLTranslator;
class TWebBrowser;
struct TCheckSettings;

// The workspace's tabs.
enum TWorkspaceTab : int { EditorTab = 0, PreviewTab = 1, TranslatorTab = 2, HelpTab = 3 };

class TWorkspaceAccess
{
public:
    // The workspace window itself (to show, raise or place beside).
    virtual QWidget *Window() = 0;
    // The tab shown (TWorkspaceTab).
    virtual int ShownTab() const = 0;
    // The translator's tab, null until it is first shown.
    virtual THTMLTranslator *BuiltTranslator() const = 0;
    virtual TWebBrowser *PreviewBrowser() const = 0;
    virtual QStatusBar *StatusBarWidget() const = 0;
    // The colour bar's palette button (null when the bar has none).
    virtual QToolButton *PaletteButton() const = 0;

    // Turns the tab as the program's own change (no tab-change handling).
    virtual void ShowTabQuietly(int index) = 0;
    virtual void Ulozsoubor(const QString &wcPath) = 0;
    virtual void TakeSnapshot() = 0;
    virtual void HTMLEditor1SelectionChange() = 0;
    virtual void SetGutterVisible(bool visible) = 0;
    virtual void SetPanelText(int index, const QString &text) = 0;
    virtual void ColourButtonClick(const QString &colourName) = 0;
    virtual void CustomColourClick() = 0;
    // The checks' settings taken up by the checking view on the editor.
    virtual void ApplyCheckSettings(const TCheckSettings &settings) = 0;

protected:
    ~TWorkspaceAccess() = default;
};

// Null before the workspace exists and after it is gone.
TWorkspaceAccess *Workspace();
void SetWorkspace(TWorkspaceAccess *workspace);
