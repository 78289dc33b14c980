// The working copies this program owns are locked (flock, advisory), so that
// another running copy of the program neither offers them as left behind by
// a crash nor replaces them. The lock dies with the process: a working copy
// left by a program that ended unexpectedly has no holder.
#pragma once

#include <QString>

namespace WorkingCopyLocks {

// Takes the lock of wc for this program; false when another process holds
// it (or wc does not exist). Taking a lock already held here is true.
bool Take(const QString &wc);

// True when another process holds the lock of wc. Does not keep a lock.
bool HeldElsewhere(const QString &wc);

// True when this program holds the lock of wc.
bool HeldHere(const QString &wc);

// After wc was replaced (written through a new file and a rename): the lock
// moves to the new file. Any thread; nothing when wc is not held here.
void Renew(const QString &wc);

void Release(const QString &wc);
void ReleaseAll();

} // namespace WorkingCopyLocks
