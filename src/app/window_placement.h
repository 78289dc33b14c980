// Puts the program's windows where the layout says, by the frames the window
// manager has drawn, and again whenever those frames or the screen change.
#pragma once

// Lays out the main strip, the work panel, the workspace and (when shown) the
// refreshable preview inside the primary screen's available area.
void PlaceWindows();
// The same with the preview counted as shown or not, for the moments it is
// being shown or closed.
void PlaceWindowsWithPreview(bool preview);
// From now on the layout is made again when a window's frame becomes known or
// changes, and when the screen's size or available area changes.
void FollowWindowFrames();

// Before the windows are destroyed.
void StopFollowingWindowFrames();
