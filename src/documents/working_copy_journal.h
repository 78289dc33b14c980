// The journal beside a big page's working copy: while the user types, each
// pause appends only what changed since the last write instead of writing
// and syncing the whole page again. The copy on disk (the "base") plus the
// journal's sound records is the newest text; whoever reads the copy first
// has the writer fold the journal into it (WorkingCopyWriter::Wait).
//
// File: a header binding it to its base (the base's size and hash, its
// length in the editor's units, the format that wrote it), then records,
// each with its length and a checksum, so a record torn by a kill is known
// and left out, and a journal of another base is never applied.
#pragma once

#include "buffer/text_rope.h"
#include "io/codec.h"

#include <QByteArray>
#include <QString>

namespace WorkingCopyJournal {

// "~$name~journal~" beside "~$name~": hidden wherever working copies are.
QString JournalName(const QString &workingCopy);

// A 64-bit hash of bytes (the same on every run and machine).
quint64 Hash64(const char *data, qsizetype size, quint64 seed = 0);
inline quint64 Hash64(const QByteArray &bytes, quint64 seed = 0)
{
    return Hash64(bytes.constData(), bytes.size(), seed);
}

struct THeader {
    qint64 baseBytes = 0;
    quint64 baseHash = 0;
    qint64 baseLength = 0; // the base's text in the editor's UTF-16 units
    Codec::TTextFormat format;
};

QByteArray HeaderBytes(const THeader &header);
// The header a journal's bytes start with; false when they hold none sound.
bool ParseHeaderBytes(const QByteArray &bytes, THeader *header);
// Record number index (from 0) of the journal headed by header: the
// change's place and removed length in the editor's units, its characters.
QByteArray RecordBytes(const THeader &header, qint64 index, const TTextRope::TChange &change);

// What Recover found.
struct TRecovery {
    enum TKind {
        NoJournal, // nothing beside the copy
        Applied,   // records applied: the copy holds the newest text now
        Unused,    // a journal of another base, or unusable: the copy is left as it was
        Failed,    // the copy could not be rewritten: both are left for a later try
    };
    TKind kind = NoJournal;
    int records = 0;       // records applied
    QString systemMessage; // Failed: why
};

// Brings a working copy left by an unexpected end up to date from its
// journal: the base decoded as the program reads files, the sound records
// applied in order, encoded in the same format and written durably; then the
// journal is removed. A journal that does not match its base, or holds no
// sound record, is removed and the copy left alone.
TRecovery Recover(const QString &workingCopy);

// Removes the journal beside workingCopy if there is one (the copy is being
// replaced or deleted); nothing for a path that is no working copy's.
// Returns false when it stays (the system refused).
bool Remove(const QString &workingCopy, QString *systemMessage = nullptr);

} // namespace WorkingCopyJournal
