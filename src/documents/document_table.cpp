#include "documents/document_table.h"

#include "documents/document_identity.h"
#include "documents/working_copy.h"
#include "documents/working_copy_lock.h"

#include <algorithm>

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
    m_indexOf.clear();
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
    const int exact = m_indexOf.value(wc, 0);
    const int spelled = m_indexOf.value(asSpelled, 0);
    if (exact || spelled)
        return exact && spelled ? std::min(exact, spelled) : std::max(exact, spelled);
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
    if (!m_indexOf.contains(workingCopy))
        m_indexOf.insert(workingCopy, OpenDocCount);
    return OpenDocCount;
}

void TDocumentTable::Remove(int i)
{
    if (i < 1 || i > OpenDocCount)
        return;
    const QString gone = OpenFiles.takeAt(i);
    DocStates.removeAt(i);
    --OpenDocCount;
    if (m_indexOf.value(gone) == i)
        m_indexOf.remove(gone);
    for (auto it = m_indexOf.begin(); it != m_indexOf.end(); ++it) {
        if (it.value() > i)
            --it.value();
    }
    // The same working copy twice (never by the commands) stays findable.
    for (int j = i; j <= OpenDocCount; ++j) {
        if (OpenFiles[j] == gone) {
            if (!m_indexOf.contains(gone))
                m_indexOf.insert(gone, j);
            break;
        }
    }
}

void TDocumentTable::SetFile(int i, const QString &workingCopy)
{
    if (i < 1 || i > OpenDocCount)
        return;
    OpenFiles[i] = workingCopy;
    // Rare (a save under a new name): the index is made again.
    m_indexOf.clear();
    for (int j = OpenDocCount; j >= 1; --j)
        m_indexOf.insert(OpenFiles[j], j);
}
