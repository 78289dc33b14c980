// What a search looks for and how: plain text or a regular expression, whole
// words, letter case; the one matcher behind find in files and the find
// dialogs' regular-expression option.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

struct TSearchQuery {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
};

// One match in a text: where, how long, and the groups of a regular
// expression (group 0 is the whole match), for the replacement.
struct TTextMatch {
    qsizetype start = 0;
    qsizetype length = 0;
    QStringList groups;
};

class TTextMatcher
{
public:
    explicit TTextMatcher(const TSearchQuery &query);

    const TSearchQuery &Query() const { return m_query; }
    // False for an empty search text or a wrong regular expression.
    bool IsValid() const { return m_error.isEmpty() && !m_query.text.isEmpty(); }
    // What is wrong with the expression, in Czech; empty when nothing is.
    QString ErrorText() const { return m_error; }

    // The first match at or after from, or none (length 0, start -1).
    // Zero-length matches of an expression are passed over: they select
    // and replace nothing.
    TTextMatch Next(QStringView text, qsizetype from) const;
    // Every match, left to right, none overlapping.
    QList<TTextMatch> FindAll(QStringView text) const;

    // The replacement for a match: with the regular-expression option, \1 or
    // $1 (also ${12}, \0 and $0 for the whole match) stand for a group, \\ and
    // $$ for the sign itself; without it the text is taken as it stands.
    QString Replacement(const QString &with, const TTextMatch &match) const;
    // A replacement naming a group the expression lacks, in Czech; or empty.
    QString ReplacementError(const QString &with) const;

    // The byte strings that a file in UTF-8 or Windows-1250 must hold for a
    // match to be possible (any one of them); empty when no such test is
    // known, and then every file has to be decoded. AsciiFold: the bytes are
    // compared ignoring the case of ASCII letters.
    const QList<QByteArray> &RequiredBytes() const { return m_required; }
    bool RequiredBytesFoldCase() const { return m_foldBytes; }
    // Every match lies within one line (plain text without breaks, or an
    // expression that cannot take one), so a file's lines holding the bytes
    // above are all that need decoding.
    bool LineLocal() const { return m_lineLocal; }

private:
    bool Boundaries(QStringView text, qsizetype start, qsizetype length) const;
    void PrepareRequiredBytes();

    TSearchQuery m_query;
    QRegularExpression m_re;
    QString m_error;
    QList<QByteArray> m_required;
    bool m_foldBytes = false;
    bool m_lineLocal = false;
};

namespace TextMatch {

// A word character for the whole-word option, as the editor's own search has it.
inline bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// PCRE's message for an expression, said in Czech, with the position from 1.
QString CzechRegexError(const QString &pcreMessage, qsizetype offset);

// Whether a match of pattern might hold a line break (or depend on text
// beyond its line); false only when that is certain, so the lines holding
// the required bytes are all that need searching.
bool MaySpanLines(const QString &pattern);

// The longest run of plain characters every match of pattern must contain,
// or empty when that cannot be told safely.
QString RequiredLiteral(const QString &pattern);

} // namespace TextMatch
