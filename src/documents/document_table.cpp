#include "documents/document_table.h"

#include "documents/document_identity.h"
#include "documents/working_copy.h"
#include "documents/working_copy_lock.h"

TDocumentTable::TDocumentTable()
{
    Reset();
}

void TDocumentTable::Reset()
{
    const bool loading = DocStates.isEmpty() ? false : DocStates[0].Loading;
    OpenFiles = {QStringLiteral("none")};
    DocStates = {TDocState{}};
    DocStates[0].Loading = loading;
    OpenDocCount = 0;
    ActiveDoc = 1;
    // No document is open: none of their working copies is this program's.
    WorkingCopyLocks::ReleaseAll();
}

int TDocumentTable::IndexOfDocument(const QString &path) const
{
    // The table holds working-copy names: compare with the one name of path
    // instead of turning every entry back into a document path.
    const QString canonical = CanonicalDocumentPath(path);
    const QString wc = WorkingCopyName(canonical);
    const QString asSpelled = WorkingCopyName(path);
    for (int i = 1; i <= OpenDocCount; ++i) {
        if (OpenFiles[i] == wc || OpenFiles[i] == asSpelled)
            return i;
    }
    // Another name of the same file (a hard link): one document still. The
    // file each document was last seen as is known; no need to look again.
    const TDiskStamp file = DiskState::StampOf(canonical, false);
    if (!file.Exists)
        return 0;
    for (int i = 1; i <= OpenDocCount; ++i) {
        const TDiskStamp &known = DocStates[i].Disk;
        if (known.Exists && known.Device == file.Device && known.Inode == file.Inode
            && SameFile(DocumentPath(OpenFiles[i]), canonical))
            return i;
    }
    return 0;
}

int TDocumentTable::Append(const QString &workingCopy, const TDocState &state)
{
    OpenFiles.append(workingCopy);
    DocStates.append(state);
    ++OpenDocCount;
    return OpenDocCount;
}

void TDocumentTable::Remove(int i)
{
    if (i < 1 || i > OpenDocCount)
        return;
    OpenFiles.removeAt(i);
    DocStates.removeAt(i);
    --OpenDocCount;
}
