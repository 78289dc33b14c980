// HTML checking through HTML Tidy's library: the page is only read, never
// changed; problems come back with their place in the page's own text.
#pragma once

#include "checking/server_blocks.h"
#include "io/read_result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

enum class TProblemLevel { Warning, Error };

struct THtmlProblem {
    int Line = 1;       // from 1, as Tidy counts them
    int Column = 1;     // from 1, in characters of the page
    TProblemLevel Level = TProblemLevel::Warning;
    QString Key;        // Tidy's message key ("MISSING_ENDTAG_FOR")
    QString Message;    // Czech where a translation is shipped, else Tidy's text
    int Position = 0;   // offset of (Line, Column) in the text checked
    int Length = 1;     // to the end of the word or tag found there
};

// The doctypes a page without one is checked against (config values).
inline const QStringList &CheckDoctypes()
{
    static const QStringList d{QStringLiteral("html5"), QStringLiteral("strict"), QStringLiteral("transitional")};
    return d;
}

struct THtmlCheckOptions {
    bool ErrorsOnly = false;
    QString Doctype = QStringLiteral("html5"); // one of CheckDoctypes()
};

// Czech texts for Tidy's messages: lines "KEY=text", where %s, %u, %d in the
// text take Tidy's arguments in their order; "#" starts a comment. UTF-8.
class TTidyTranslations
{
public:
    // The file's table; an empty one, with a Czech message naming the file,
    // when it cannot be read.
    static TReadResult<TTidyTranslations> Read(const QString &path);
    void Insert(const QString &key, const QString &text) { m_texts.insert(key, text); }
    bool IsEmpty() const { return m_texts.isEmpty(); }
    // The Czech text for key with args filled in, or an empty text when no
    // translation exists or it asks for more arguments than given.
    QString Translate(const QString &key, const QStringList &args) const;

private:
    QHash<QString, QString> m_texts;
};

// The problems Tidy reports for text (which should have its server blocks
// masked already), in Tidy's order. A page without a doctype is read as if
// it had options.Doctype; positions are those of text itself. What Tidy says
// about the attribute values of a tag that holds one of serverBlocks is left
// out: the value is the server's to fill in.
QList<THtmlProblem> CheckHtml(const QString &text, const THtmlCheckOptions &options,
                              const TTidyTranslations *translations = nullptr,
                              const QList<TTextRange> *serverBlocks = nullptr);

// The offsets at which the lines of text start (CR LF, CR, LF, U+2029 and
// U+2028 each end a line).
QList<int> LineStarts(const QString &text);
