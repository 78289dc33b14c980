// The letter-case commands of the main menu: CaseConversion's rules on the
// editor of the shown tab, around undo snapshots.
#pragma once

void ConvertTagCase(bool upper);
void ChangeTextCase(bool upper);
