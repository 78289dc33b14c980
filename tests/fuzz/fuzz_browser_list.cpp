// Userconfig/browsers.dat: any bytes are read or refused with a message, and
// a list that was read is written and read back the same.
#include "preview/browser_list.h"
#include "fuzz_support.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TReadResult<QList<TBrowser>> read = BrowserList::Read(Fuzz::AsFile("browsers.dat", data, size));
    if (!read.ok()) {
        Fuzz::Check(!read.message().isEmpty(), "a refusal says why");
        return 0;
    }
    const QList<TBrowser> &browsers = read.value();
    static QTemporaryDir dir;
    const QString again = dir.filePath(QStringLiteral("again.dat"));
    // A name or path with a line break inside cannot be stored one per line.
    for (const TBrowser &b : browsers) {
        if (b.name.contains(u'\n') || b.name.contains(u'\r') || b.path.contains(u'\n') || b.path.contains(u'\r'))
            return 0;
    }
    BrowserList::Write(again, browsers);
    const TReadResult<QList<TBrowser>> readBack = BrowserList::Read(again);
    Fuzz::Check(readBack.ok(), "a written list reads");
    const QList<TBrowser> &back = readBack.value();
    Fuzz::Check(back.size() == browsers.size(), "with as many browsers");
    for (qsizetype i = 0; i < back.size(); ++i)
        Fuzz::Check(back[i].name == browsers[i].name && back[i].path == browsers[i].path, "each the same");
    return 0;
}
