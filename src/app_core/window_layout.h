// Where the main strip, the work panel, the workspace and the refreshable
// preview go on the screen, computed from the frames the window manager
// draws around them, so no frame covers another window's controls.
#pragma once

#include <QMargins>
#include <QRect>

struct TLayoutInput {
    QRect available;                 // the screen's available area
    QMargins mainFrame, panelFrame, workspaceFrame, previewFrame;
    int mainClientHeight = 0;        // the strip's menu and toolbars
    int panelClientWidth = 0;        // what the panel's contents need
    bool preview = false;            // the refreshable preview is shown
    int workspaceHeightWithPreview = 380;
};

// Client rectangles (inside the frames), as QWidget::setGeometry takes them.
struct TWindowLayout {
    QRect main, panel, workspace, preview;
};

TWindowLayout LayOutWindows(const TLayoutInput &in);

// r moved (not resized) inside area; where it is larger, its top left
// corner, with the title bar, is what stays inside.
QRect MovedInside(QRect r, const QRect &area);

// Where a dialog's outer frame goes: centred on the frame of the window it
// belongs to, then moved inside the available area so its title bar shows.
QRect CentredFrame(const QSize &frame, const QRect &owner, const QRect &available);
