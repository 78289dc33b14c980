// The hand-off values between the palette window and the windows it writes
// into: which target "Vložit" serves; the colour itself goes by the palette
// window's signals.
#pragma once

#include <QString>

// "Rich", "Combo", "Pismo", "Pozadi" or "Odkaz".
inline QString PaletteTarget;
// The inspector row that the palette writes into ("Combo").
inline int PaletteRow = 0;
// Screen y at which the inspector re-opens that row's editor.
inline int PaletteReturnY = 0;

