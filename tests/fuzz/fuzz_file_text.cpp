// Find in files over any bytes: the encoding read from them, the fast search
// that decodes only the lines it needs finding what a search of the whole
// decoded text finds, and a replacement spliced into the bytes changing
// nothing but the replaced text. Input: a flags byte, the search text, 0x01,
// the file's bytes.
#include "search/file_search.h"
#include "search/file_text.h"
#include "fuzz_support.h"

namespace {

QString Replaced(const QString &text, const QList<FileText::TSplice> &pieces)
{
    QString out;
    qsizetype at = 0;
    for (const FileText::TSplice &p : pieces) {
        out += text.mid(at, p.start - at);
        out += p.with;
        at = p.start + p.length;
    }
    return out + text.mid(at);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QList<QByteArray> parts = Fuzz::Parts(data + 1, size - 1, 2);
    TSearchQuery query;
    query.text = QString::fromUtf8(parts[0]);
    query.matchCase = data[0] & 1;
    query.wholeWord = data[0] & 2;
    const QByteArray bytes = Fuzz::Bytes(data + 1, size - 1).mid(parts[0].size() + 1);

    const FileText::TKind kind = FileText::Detect(bytes);
    const QString text = FileText::Decode(bytes, kind);
    const QByteArray body = bytes.mid(FileText::MarkLength(kind));
    const bool exact = FileText::Encode(text, kind) == body;
    if (kind == FileText::TKind::Win1250 || kind == FileText::TKind::Utf8)
        Fuzz::Check(exact, "a code page or valid UTF-8 decodes to its exact image");
    if (exact)
        Fuzz::Check(FileText::ByteLength(text, kind) == body.size(), "lengths counted as encoded");
    QByteArray same;
    Fuzz::Check(FileText::Splice(bytes, kind, text, {}, &same) == exact, "splicing trusts only an exact image");
    if (exact)
        Fuzz::Check(same == bytes, "and with nothing to replace gives the bytes back");

    // U+FFFD stands in for bytes that are not UTF-8 in a file marked as
    // UTF-8: the fast search looks for the bytes written, which do not hold it.
    if (query.text.contains(QChar::ReplacementCharacter))
        return 0;
    const TFileSearcher searcher(query, QStringLiteral("ž€"));
    if (!searcher.Matcher().IsValid())
        return 0;
    const QList<TLineHit> fast = searcher.SearchBytes(bytes);
    if (FileText::IsBinary(bytes)) {
        Fuzz::Check(fast.isEmpty(), "a binary file has no hits");
        return 0;
    }
    Fuzz::Check(FileSearch::SameMatches(fast, searcher.SearchText(text)), "the fast search finds what the slow one does");

    QList<FileText::TSplice> pieces;
    for (const TTextMatch &m : searcher.Matcher().FindAll(text))
        pieces << FileText::TSplice{m.start, m.length, QStringLiteral("ž€")};
    // And a piece anywhere: inside a character's bytes the splice must refuse.
    if (pieces.isEmpty() && !text.isEmpty())
        pieces << FileText::TSplice{data[0] % text.size(), 1, QStringLiteral("x")};
    QByteArray spliced;
    if (!FileText::Splice(bytes, kind, text, pieces, &spliced))
        return 0;
    Fuzz::Check(exact, "only an exact image is spliced");
    Fuzz::Check(spliced.left(FileText::MarkLength(kind)) == bytes.left(FileText::MarkLength(kind)), "the mark kept");
    Fuzz::Check(FileText::Decode(spliced, kind) == Replaced(text, pieces), "only the pieces changed");
    return 0;
}
