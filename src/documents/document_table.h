// The open-document table: which documents are open and the state of each.
#pragma once

#include "io/codec.h"
#include "documents/disk_state.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>

struct TDocState {
    bool Loading = false;  // slot 0 only: the program itself is filling the editor
    bool Modified = false; // the text differs from the file on disk
    int CaretPos = 0;      // selection start, in editor offsets
    std::array<int, 10> Bookmarks{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // How the document's bytes are laid out (encoding, line ends, final
    // break), so a save writes them back alike.
    Codec::TTextFormat Format;
    // The document's file as the program last read or wrote it: a
    // difference is a change made by another program.
    TDiskStamp Disk;
    // The text (the editor's own form) while the document is not the one in
    // the editor: a working copy that goes missing is written again from it,
    // never read back as an empty text.
    QString HeldText;
    bool HasHeldText = false;
    bool GoneFromDisk = false; // deleted by another program; a save recreates it
    // Neither a working copy nor the program has the text: the editor's
    // (empty) text is not the document's, and it is never saved.
    bool TextLost = false;
};

// Slot 0 of OpenFiles is the sentinel "none"; slots 1..OpenDocCount hold the
// working-copy paths in the order the documents were opened. DocStates runs
// parallel to it, slot 0 carrying the program-wide Loading flag. OpenFiles
// changes only through the methods below, which keep its index.
class TDocumentTable
{
public:
    TDocumentTable();

    QList<QString> OpenFiles;
    int OpenDocCount = 0;
    int ActiveDoc = 1;
    QList<TDocState> DocStates;

    // Back to no documents: sentinel only, ActiveDoc 1. Keeps the Loading flag.
    void Reset();
    // Index 1..OpenDocCount of the document that is the file path names
    // (however it is spelled, or another hard link of it), or 0.
    int IndexOfDocument(const QString &path) const;
    // Appends a document by its working copy and returns its index.
    int Append(const QString &workingCopy, const TDocState &state);
    // Removes document i; later documents move up by one.
    void Remove(int i);
    // Document i is now kept in workingCopy (saved under another name).
    void SetFile(int i, const QString &workingCopy);
    bool HasDocuments() const { return OpenDocCount > 0; }
    // The working copy of the active document; "none" when nothing is open.
    const QString &ActiveFile() const { return OpenFiles[HasDocuments() ? ActiveDoc : 0]; }
    TDocState &Active() { return DocStates[ActiveDoc]; }
    const TDocState &Active() const { return DocStates[ActiveDoc]; }

private:
    // Working copy -> the first document kept in it: an open looks the new
    // file up among thousands of documents without comparing every name.
    QHash<QString, int> m_indexOf;
};
