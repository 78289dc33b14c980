// Where the workspace meets the windows beside it: the code assistant's
// popup, the table picker, the refreshable preview and the work panel.
#pragma once

class TForm2;
class TForm3;
class TForm6;
class TForm8;
class TCodeassistant;

// Once every window exists: hands the workspace the popup and the preview,
// follows its signals, and puts the checks' list on the work panel and
// their counts in the workspace's status bar.
void ConnectWorkspace(TForm2 *workspace, TForm3 *workPanel, TCodeassistant *assistant, TForm6 *tablePicker,
                      TForm8 *preview);
