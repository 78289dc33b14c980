// The "Jedno okno" layout: the main strip, the work panel, the workspace and
// the refreshable preview in one top-level window, its remembered size and
// splitter positions (config.ini, section [Okna]) and its caption.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class TIniFile;

namespace SingleWindow {

// What config.ini remembers of the one window. An empty geometry means
// none stored yet; zero sizes mean "the default".
struct TSettings {
    bool on = false;      // "Jedno okno" (key JednoOkno), the three windows by default
    QRect geometry;       // the window's client rectangle when not maximised
    bool maximized = false;
    int panelWidth = 0;   // the work panel beside the workspace, in pixels
    int previewHeight = 0; // the refreshable preview under the workspace, in pixels

    bool operator==(const TSettings &) const = default;
};

// Every key from the section; a missing or unusable value gives its default.
TSettings ReadSettings(const TIniFile &ini);
// Writes every key; other keys and sections stay as they are.
void WriteSettings(TIniFile &ini, const TSettings &settings);
// Just the switch, which the settings dialog holds.
bool ReadOn(const TIniFile &ini);
void WriteOn(TIniFile &ini, bool on);

// Where the window's client goes: the stored rectangle while its frame fits
// in the available area, else moved (and, on a smaller screen, shrunk) into
// it; with nothing stored, the whole available area.
QRect FitGeometry(const QRect &stored, const QMargins &frame, const QRect &available);

// The two sizes of a splitter of the given length: the first part as
// wanted (or its default when nothing is wanted), the second keeping at
// least its minimum, the first at least its own.
struct TSplit {
    int first = 0, second = 0;
};
TSplit SplitSizes(int total, int wantedFirst, int defaultFirst, int minFirst, int minSecond);
// The same with the wanted size given for the second part (the preview
// under the workspace keeps its height, the workspace takes the rest).
TSplit SplitSizesKeepingSecond(int total, int wantedSecond, int defaultSecond, int minFirst, int minSecond);

// The preview's height when the user has chosen none: the workspace keeps
// the height it has in the three-window layout while there is room.
int DefaultPreviewHeight(int columnHeight);

// The smallest sizes the parts keep in the one window.
constexpr int MinPanelWidth = 120;
constexpr int MinWorkspaceWidth = 200;
constexpr int MinWorkspaceHeight = 100;
constexpr int MinPreviewHeight = 60;

// The one window's caption: the main strip's caption (the program and the
// project) followed by the workspace's (the document).
QString Title(const QString &programCaption, const QString &workspaceCaption);

} // namespace SingleWindow
