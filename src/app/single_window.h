// "Jedno okno": the main strip, the work panel, the workspace and the
// refreshable preview moved into one top-level window and back, keeping
// everything they hold (documents, the editor's text and undo, the focus).
#pragma once

#include <QWidget>

class QSplitter;
class QTimer;

class TSingleWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TSingleWindow(QWidget *parent = nullptr);

    QSplitter *Columns = nullptr; // the work panel | the workspace's column
    QSplitter *Column = nullptr;  // the workspace / the refreshable preview

    // The caption: the main strip's and the workspace's together.
    void UpdateTitle();
    // The splitters as the remembered sizes say.
    void ApplySplits();
    // The window's size and the splitters' positions into config.ini.
    void SaveSizes();
    // Once the window manager has framed the window: the frame moved inside
    // the screen's available area, its title bar in sight.
    void FitFrameWhenKnown();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTimer *m_save = nullptr;
    int m_panelWidth = 0;    // as the user left them; 0 for the default
    int m_previewHeight = 0;
    bool m_applying = false;
};

// Whether the parts are in the one window now.
bool SingleWindowOn();
// The one window, or null while the three windows are separate.
TSingleWindow *SingleWindowHost();
// Whether config.ini asks for the one window (read at start).
bool SingleWindowAtStart();

// Moves the parts into the one window or back into their own windows and
// shows them; nothing they hold is lost.
void SetSingleWindow(bool on);
// The same once the command that asked for it has returned (a menu of the
// main strip must not be moved while its command runs).
void ApplySingleWindowSetting(bool on);

// The one window goes (after the parts it held were deleted).
void DestroySingleWindow();
