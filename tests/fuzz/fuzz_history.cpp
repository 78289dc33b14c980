// history.dat: any bytes read within the twelve slots, and the menu built.
#include "documents/history.h"
#include "fuzz_support.h"

// The history is built from any bytes, then has one file and one project added, so the slot and
// menu checks cover both fuzzed and freshly added entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The read's value is used whatever the bytes held, so the range checks below apply to every
    // input.
    Thistorie history = Thistorie::Read(Fuzz::AsFile("history.dat", data, size)).value();
    Fuzz::Check(history.ProjectCount >= 0 && history.ProjectCount <= 4, "project count in range");
    Fuzz::Check(history.FileCount >= 0 && history.FileCount <= 8, "file count in range");
    // The count returned must not exceed the MenuPaths entries it filled.
    const int items = history.RefreshMenuPaths();
    Fuzz::Check(items >= 0 && items <= int(history.MenuPaths.size()), "menu within its items");
    history.AddToHistory(Thistorie::File, QStringLiteral("/tmp/a.htm"));
    history.AddToHistory(Thistorie::Project, QStringLiteral("/tmp/p.vpq"));
    history.RefreshMenuPaths();
    return 0;
}
