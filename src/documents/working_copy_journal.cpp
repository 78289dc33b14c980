#include "documents/working_copy_journal.h"

#include "buffer/rope_codec.h"
#include "io/durable_file.h"
#include "io/io_error.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace WorkingCopyJournal {

namespace {

constexpr char kMagic[8] = {'V', 'L', 'M', 'Y', 'J', 'R', 'N', '1'};
constexpr qsizetype kHeaderBytes = 48;
constexpr qsizetype kRecordHead = 16;  // payload length, checksum
constexpr qsizetype kPayloadHead = 24; // start, removed, inserted units
constexpr quint64 kHeaderSeed = 0x4a524e4c48454144ULL;

constexpr quint64 kP1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 kP3 = 0x165667B19E3779F9ULL;

inline quint64 Rotl(quint64 x, int r)
{
    return (x << r) | (x >> (64 - r));
}

inline quint64 Lane(quint64 acc, quint64 word)
{
    return Rotl(acc + word * kP2, 31) * kP1;
}

inline quint64 Load(const char *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return qFromLittleEndian(w);
}

inline quint64 Final(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

void PutI64(char *o, qint64 v)
{
    qToLittleEndian(v, o);
}

qint64 GetI64(const char *p)
{
    return qFromLittleEndian<qint64>(p);
}

quint64 RecordSeed(const THeader &header, qint64 index)
{
    // Bound to its base and its place: a record is never taken for another.
    return header.baseHash ^ Final(quint64(index) + kP3);
}

bool ParseHeaderImpl(const QByteArray &bytes, THeader *header)
{
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.constData(), kMagic, 8) != 0)
        return false;
    const char *p = bytes.constData();
    if (Hash64(p, 40, kHeaderSeed) != qFromLittleEndian<quint64>(p + 40))
        return false;
    header->baseBytes = GetI64(p + 8);
    header->baseHash = qFromLittleEndian<quint64>(p + 16);
    header->baseLength = GetI64(p + 24);
    const auto encoding = quint8(p[32]);
    const auto lineEnd = quint8(p[33]);
    if (encoding > quint8(Codec::TextEncoding::Utf16Be) || lineEnd > quint8(Codec::LineEnd::Cr))
        return false;
    header->format.encoding = Codec::TextEncoding(encoding);
    header->format.lineEnd = Codec::LineEnd(lineEnd);
    header->format.finalBreak = p[34] != 0;
    header->format.paragraphStandIn = qFromLittleEndian<quint16>(p + 36);
    return header->baseBytes >= 0 && header->baseLength >= 0;
}

} // namespace

bool ParseHeaderBytes(const QByteArray &bytes, THeader *header)
{
    return ParseHeaderImpl(bytes, header);
}

QString JournalName(const QString &workingCopy)
{
    return workingCopy + QStringLiteral("journal~");
}

quint64 Hash64(const char *data, qsizetype size, quint64 seed)
{
    // Four independent lanes over 32-byte blocks: a 200 MB base hashes in a
    // few tens of milliseconds.
    const char *p = data;
    const char *end = data + size;
    quint64 h;
    if (size >= 32) {
        quint64 a = seed + kP1 + kP2, b = seed + kP2, c = seed, d = seed - kP1;
        for (; end - p >= 32; p += 32) {
            a = Lane(a, Load(p));
            b = Lane(b, Load(p + 8));
            c = Lane(c, Load(p + 16));
            d = Lane(d, Load(p + 24));
        }
        h = Rotl(a, 1) + Rotl(b, 7) + Rotl(c, 12) + Rotl(d, 18);
        h = (h ^ Lane(0, a)) * kP1 + kP3;
        h = (h ^ Lane(0, b)) * kP1 + kP3;
        h = (h ^ Lane(0, c)) * kP1 + kP3;
        h = (h ^ Lane(0, d)) * kP1 + kP3;
    } else {
        h = seed + kP3;
    }
    h += quint64(size);
    for (; end - p >= 8; p += 8)
        h = Rotl(h ^ Lane(0, Load(p)), 27) * kP1 + kP3;
    if (p < end) {
        char tail[8] = {};
        std::memcpy(tail, p, size_t(end - p));
        h = Rotl(h ^ Lane(0, Load(tail)), 27) * kP1 + kP3;
    }
    return Final(h);
}

QByteArray HeaderBytes(const THeader &header)
{
    QByteArray bytes(kHeaderBytes, '\0');
    char *o = bytes.data();
    std::memcpy(o, kMagic, 8);
    PutI64(o + 8, header.baseBytes);
    qToLittleEndian(header.baseHash, o + 16);
    PutI64(o + 24, header.baseLength);
    o[32] = char(header.format.encoding);
    o[33] = char(header.format.lineEnd);
    o[34] = header.format.finalBreak ? 1 : 0;
    qToLittleEndian(quint16(header.format.paragraphStandIn), o + 36);
    qToLittleEndian(Hash64(o, 40, kHeaderSeed), o + 40);
    return bytes;
}

QByteArray RecordBytes(const THeader &header, qint64 index, const TTextRope::TChange &change)
{
    const qsizetype units = change.inserted.size();
    const qsizetype payload = kPayloadHead + 2 * units;
    QByteArray bytes(kRecordHead + payload, Qt::Uninitialized);
    char *o = bytes.data();
    PutI64(o, payload);
    char *p = o + kRecordHead;
    PutI64(p, change.start);
    PutI64(p + 8, change.removed);
    PutI64(p + 16, units);
    // The units as they are: a pair the change cuts in two stays each half.
    qToLittleEndian<quint16>(change.inserted.utf16(), units, p + kPayloadHead);
    qToLittleEndian(Hash64(p, payload, RecordSeed(header, index)), o + 8);
    return bytes;
}

bool Remove(const QString &workingCopy, QString *systemMessage)
{
    // Only a working copy has a journal: a document written through the
    // writer never loses a file of the user's that merely has such a name.
    const QString name = workingCopy.mid(std::max(workingCopy.lastIndexOf(u'/'), workingCopy.lastIndexOf(u'\\')) + 1);
    if (!name.startsWith(QStringLiteral("~$")) || !name.endsWith(u'~'))
        return true;
    QFile f(JournalName(workingCopy));
    if (!f.exists() || f.remove())
        return true;
    if (systemMessage)
        *systemMessage = f.errorString();
    return false;
}

TRecovery Recover(const QString &workingCopy)
{
    TRecovery result;
    const QString journalPath = JournalName(workingCopy);
    if (!QFileInfo(journalPath).isFile())
        return result;
    result.kind = TRecovery::Unused;
    const auto unused = [&] {
        Remove(workingCopy);
        return result;
    };
    QByteArray journal;
    QByteArray base;
    try {
        journal = DurableFile::Read(journalPath);
        if (!QFileInfo(workingCopy).isFile())
            return unused(); // nothing to apply it to
        base = DurableFile::Read(workingCopy);
    } catch (const EInOutError &e) {
        result.kind = TRecovery::Failed;
        result.systemMessage = e.systemMessage();
        return result;
    }
    THeader header;
    if (!ParseHeaderBytes(journal, &header))
        return unused();
    // The copy was written again after this journal began: it is newer.
    if (header.baseBytes != base.size() || header.baseHash != Hash64(base))
        return unused();

    // The base as the program reads it, lines joined by U+2029 as the
    // editor holds them; the records' places are in those units.
    Codec::TTextFormat format;
    QString raw = Codec::DecodeDocument(base, &format, &header.format);
    base.clear();
    raw.replace(u'\n', QChar::ParagraphSeparator);
    if (raw.size() != header.baseLength)
        return unused();
    TTextRope text(raw);
    raw.clear();
    // Read back and written again it must give the same bytes, or the
    // places would not be where the writer meant them.
    bool exact = false;
    if (Hash64(Codec::EncodeEditorText(text, header.format, &exact)) != header.baseHash || !exact)
        return unused();

    const char *p = journal.constData();
    qsizetype at = kHeaderBytes;
    qint64 index = 0;
    while (journal.size() - at >= kRecordHead) {
        const qint64 payload = GetI64(p + at);
        if (payload < kPayloadHead || payload % 2 != 0 || payload > journal.size() - at - kRecordHead)
            break; // torn or spoilt: what follows is not trusted either
        const char *q = p + at + kRecordHead;
        if (Hash64(q, payload, RecordSeed(header, index)) != qFromLittleEndian<quint64>(p + at + 8))
            break;
        const qint64 start = GetI64(q);
        const qint64 removed = GetI64(q + 8);
        const qint64 units = GetI64(q + 16);
        if (units != (payload - kPayloadHead) / 2 || start < 0 || removed < 0 || start > text.Length()
            || removed > text.Length() - start)
            break;
        QString inserted(units, Qt::Uninitialized);
        qFromLittleEndian<quint16>(q + kPayloadHead, units, inserted.data());
        text = text.Replaced(start, removed, inserted);
        at += kRecordHead + payload;
        ++index;
    }
    if (index == 0)
        return unused();
    try {
        DurableFile::Write(workingCopy, Codec::EncodeEditorText(text, header.format));
    } catch (const EInOutError &e) {
        result.kind = TRecovery::Failed;
        result.systemMessage = e.systemMessage();
        return result;
    }
    // A kill before this removal leaves a journal whose base has changed:
    // it is not applied again.
    Remove(workingCopy);
    result.kind = TRecovery::Applied;
    result.records = int(index);
    return result;
}

} // namespace WorkingCopyJournal
