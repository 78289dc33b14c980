// Work that can wait until a change is on the screen. Qt paints a change
// with a posted event and hands the picture to the display server when the
// event loop goes idle; work run right behind that paint (and the repaints
// it causes, such as the status bar's) keeps the user's thread and the
// display server busy before the picture is shown. Measured end to end, a
// keystroke's character reached the screen 0.7 ms later that way.
#pragma once

#include <functional>

class QObject;

// How long work posted here waits: a frame of a 60 Hz screen, time enough
// for the paint before it to be shown, too short for anyone to see the lag.
constexpr int kAfterPaintMs = 16;

// Runs work on the user's thread kAfterPaintMs after the first work posted
// since the last run (works posted meanwhile run with it, in the order
// posted); never once context is gone.
void PostAfterPaint(QObject *context, std::function<void()> work);

// Runs the works waiting now, at once (what a new key needs done first).
void RunAfterPaintNow();

// Whether works wait for their run (tests wait for it).
bool AfterPaintPending();
