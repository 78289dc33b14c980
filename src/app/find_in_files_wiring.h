// The windows' side of find in files: the work panel and the workspace as
// the commands of find in files reach them.
#pragma once

class TForm2;
class TForm3;

// Once both windows exist, and after the main strip's undo command follows
// the workspace's history (a step seeded on its emptying must come last).
void ConnectFindInFiles(TForm2 *workspace, TForm3 *panel);
// Before either window goes.
void DisconnectFindInFiles();
