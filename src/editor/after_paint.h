// Work that can wait until a change is on the screen: Qt asks for a window's
// repaint with a low-priority posted event, so work posted at that priority
// after the change runs once its paint has been drawn and flushed.
#pragma once

#include <functional>

class QObject;

// Runs work on context's thread after the repaint already asked for, or as
// the next low-priority event when none is; never once context is gone.
void PostAfterPaint(QObject *context, std::function<void()> work);
