// What the program knows of a document's file on disk, to tell a change made
// by another program from its own; and the small file-system chores around
// working copies (their permissions, temporaries left by a killed save).
#pragma once

#include <QByteArray>
#include <QString>

struct TDiskStamp {
    bool Known = false;  // taken at least once
    bool Exists = false;
    qint64 Size = -1;
    qint64 MTimeNs = 0;
    QByteArray Hash;     // of the whole content; empty when not taken
    quint64 Device = 0;  // which file it is
    quint64 Inode = 0;
};

namespace DiskState {

// The file as it is now. withHash reads it whole for its content hash.
TDiskStamp StampOf(const QString &path, bool withHash = true);

enum class TChange { None, Changed, Deleted };

// How now differs from known. Size and time only, unless both stamps carry a
// hash: then equal content is no change (a touch), and a change that kept
// size and time is found.
TChange Compare(const TDiskStamp &known, const TDiskStamp &now);

// Creates the working copy wc empty, before anything is written to it, with
// the document's permissions (read and write for the owner always), so the
// text of a private document is never readable by others, not even for a
// moment; an existing one is given them. Quiet on failure: the write that
// follows reports it.
void PrepareWorkingCopyFile(const QString &document, const QString &wc);

// Removes the temporaries ".~name.XXXXXX" a save left when it was killed,
// in folder: of the file named name only, or every one when name is empty.
// Only those untouched for a minute: a save of another program may be
// writing a fresh one. Returns how many were removed.
int RemoveStaleSaveTemporaries(const QString &folder, const QString &name = QString());

// The same for every one in folder, as often as it is worth it: at the first
// document opened from the folder in this run (a killed save is from an
// earlier run), and before saves into it, at most once a few seconds (so
// "Uložit Vše" of a thousand documents reads the folder once).
enum class TCleanUp { Open, Save };
void CleanUpFolder(const QString &folder, TCleanUp when);

} // namespace DiskState
