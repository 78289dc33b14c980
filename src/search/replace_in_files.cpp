/*
 * Carries out a previewed replacement. Pieces searches the current text again and compares its
 * hits with the preview through SameMatches, then builds splices only for ticked entries.
 * ReplacedText joins them into a new string. ReplaceInFile decodes the file, and Splice turns the
 * pieces into bytes written back through DurableFile.
 */
#include "search/replace_in_files.h"

#include "io/durable_file.h"
#include "io/io_error.h"

#include <QFileInfo>

namespace ReplaceInFiles {

namespace {

// The pieces to replace, or none when the matches are not the previewed ones.
std::optional<QList<FileText::TSplice>> Pieces(const QString &text, const TTextMatcher &matcher,
                                               const QString &with, const QList<TLineHit> &preview,
                                               const QList<bool> &ticked)
{
    const QList<TTextMatch> matches = matcher.FindAll(text);
    // The hits are built without a replacement, since SameMatches compares only line, column and
    // length.
    if (!FileSearch::SameMatches(FileSearch::HitsOf(text, matches, matcher, std::nullopt), preview))
        return std::nullopt;
    QList<FileText::TSplice> pieces;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        // Since the lists match, matches[i] pairs with preview[i]. A ticked list shorter than the
        // matches leaves the rest unreplaced.
        if (ticked.value(i, false))
            pieces << FileText::TSplice{matches[i].start, matches[i].length, matcher.Replacement(with, matches[i])};
    }
    return pieces;
}

} // namespace

std::optional<QString> ReplacedText(const QString &text, const TTextMatcher &matcher, const QString &with,
                                    const QList<TLineHit> &preview, const QList<bool> &ticked, int *count)
{
    *count = 0;
    // *count stays 0 on every failure path.
    const auto pieces = Pieces(text, matcher, with, preview, ticked);
    if (!pieces)
        return std::nullopt;
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (const FileText::TSplice &p : *pieces) {
        // Piece offsets refer to text itself, so the stretches between pieces are copied straight
        // from it.
        out += QStringView(text).mid(at, p.start - at);
        out += p.with;
        at = p.start + p.length;
    }
    out += QStringView(text).mid(at);
    *count = int(pieces->size());
    return out;
}

QString ReplaceInFile(const QString &path, const TTextMatcher &matcher, const QString &with,
                      const QList<TLineHit> &preview, const QList<bool> &ticked, int *count)
{
    *count = 0;
    const QFileInfo info(path);
    // Failures come back as a message for the result list rather than as an exception.
    if (!info.exists())
        return QStringLiteral("soubor už neexistuje");
    // A file marked read-only stays so, even for a user the system would let write it.
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("soubor je jen pro čtení");
    try {
        // Read and Write failures arrive as EInOutError and are caught below, with *count still 0.
        const QByteArray bytes = DurableFile::Read(path);
        const FileText::TKind kind = FileText::Detect(bytes);
        const QString text = FileText::Decode(bytes, kind);
        const auto pieces = Pieces(text, matcher, with, preview, ticked);
        if (!pieces)
            return QStringLiteral("soubor se od hledání změnil");
        // With nothing ticked, nothing is written and no message is returned.
        if (pieces->isEmpty())
            return {};
        QByteArray out;
        // Splice refuses bytes that do not round-trip through Decode and Encode, and the file is
        // then not written.
        if (!FileText::Splice(bytes, kind, text, *pieces, &out))
            return QStringLiteral("soubor nemá platné kódování, nahrazením by se poškodil");
        DurableFile::Write(path, out);
        *count = int(pieces->size());
        return {};
    } catch (const EInOutError &e) {
        return e.systemMessage();
    }
}

} // namespace ReplaceInFiles
