// Searching one file's bytes or one document's text: the matches with their
// line and column, the line to show, and what a replacement would put there.
#pragma once

#include "search/file_text.h"
#include "search/text_matcher.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// One match as the result list shows it and the editor selects it.
struct TLineHit {
    int line = 0;         // from 0; CR LF, CR and LF each end a line
    int column = 0;       // in characters on that line
    int length = 0;       // of the whole match, line breaks inside counted as in the text
    int endLine = 0;      // where the match ends (a regular expression may span lines)
    int endColumn = 0;
    QString preview;      // the line (or a window of a long one) to show
    int previewColumn = 0;
    int previewLength = 0; // of the match within preview
    QString replacement;  // what replacing would put there (replace mode only)
};

struct TFileHits {
    QString path;
    QList<TLineHit> hits;
};

// The compiled search for many files: the matcher and its fast byte test.
// One per thread, since the byte searchers keep tables of their own.
class TFileSearcher
{
public:
    // with: the replacement text, when the hits are to show what replacing does.
    TFileSearcher(const TSearchQuery &query, std::optional<QString> with = std::nullopt);
    ~TFileSearcher();

    const TTextMatcher &Matcher() const { return m_matcher; }

    // The hits in a file's bytes; none for a binary file.
    QList<TLineHit> SearchBytes(const QByteArray &bytes) const;
    // The hits in a text (an open document's, lines joined by LF).
    QList<TLineHit> SearchText(QStringView text) const;

private:
    struct TByteFinder;
    // First offset >= from where a required byte string starts, or -1.
    qsizetype NextCandidate(const QByteArray &bytes, qsizetype from) const;
    // The lines holding a candidate, the first at offset first.
    QList<TLineHit> SearchLines(const QByteArray &bytes, qsizetype first) const;

    TTextMatcher m_matcher;
    std::optional<QString> m_with;
    std::unique_ptr<TByteFinder> m_finder;
};

namespace FileSearch {

// The matches of text with their lines, as the result list keeps them.
QList<TLineHit> HitsOf(QStringView text, const QList<TTextMatch> &matches, const TTextMatcher &matcher,
                       const std::optional<QString> &with, int firstLine = 0);

// Two lists name the same matches (line, column, length), so a replacement
// previewed from one may be applied to the other.
bool SameMatches(const QList<TLineHit> &a, const QList<TLineHit> &b);

} // namespace FileSearch
