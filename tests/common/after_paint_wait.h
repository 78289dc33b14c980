// Tests that look at what follows a change (the caret's followers, the
// status panels) after the change's paint wait for that work here.
#pragma once

#include "editor/after_paint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

// Runs the event loop until no work waits for a paint (at most 5 s).
inline void WaitAfterPaint()
{
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    while (AfterPaintPending() && clock.elapsed() < 5000)
        QTest::qWait(2);
}
