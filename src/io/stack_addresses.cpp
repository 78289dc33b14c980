#include "io/stack_addresses.h"

#include <execinfo.h>

QList<void *> CaptureStackAddresses(int skip)
{
    void *frames[128];
    const int n = backtrace(frames, 128);
    QList<void *> out;
    // One more to leave out this function itself.
    for (int i = skip + 1; i < n; ++i)
        out.append(frames[i]);
    return out;
}
