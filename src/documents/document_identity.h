// A document is the file it is, not the way its path was spelled: every way
// in turns the path into one absolute, canonical form, and two names of one
// file (a hard link) are told apart by device and inode.
#pragma once

#include <QString>

// Absolute, with symbolic links and "." / ".." resolved. A file that does
// not exist yet (a Save As target) gets its folder resolved and keeps its
// own name. A relative path is taken from the current folder.
QString CanonicalDocumentPath(const QString &path);

// True when both paths name one existing file (same device and inode).
bool SameFile(const QString &a, const QString &b);
