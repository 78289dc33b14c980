// The text of an editor's document kept beside it as a TTextRope, updated
// from each change the document reports in time proportional to the change,
// so the undo history, the working-copy writer and the checker take a
// version of the page (a cheap, immutable value, readable on any thread)
// instead of asking the document for a whole copy on the user's thread.
#pragma once

#include "buffer/text_rope.h"

#include <QObject>

class QTextDocument;

class TDocumentShadow : public QObject
{
    Q_OBJECT

public:
    // Lives as the document's child and follows it from its present text.
    explicit TDocumentShadow(QTextDocument *document);

    // The shadow of document; null when it has none.
    static TDocumentShadow *Of(const QTextDocument *document);

    // The document's text as QTextDocument::toRawText() gives it (U+2029
    // between lines, no break after the last), as of the last change;
    // where the document has joins (TLineJoins), without them.
    const TTextRope &Version() const { return m_version; }

    // One change in the text's own positions: [pos, pos + removed) became
    // inserted (the document's joins, if any, are translated before).
    void Apply(qsizetype pos, qsizetype removed, const QString &inserted);

signals:
    // The text changed: [position, position + removed) became added
    // characters (in the text's own positions, which a view showing one line
    // as several blocks does not share).
    void Changed(int position, int removed, int added);

public:
    // How often the document's report could not be followed and the whole
    // text was read again (for the tests; 0 in normal use).
    int Resyncs() const { return m_resyncs; }

private:
    void ContentsChange(int position, int charsRemoved, int charsAdded);
    void Resync();

    QTextDocument *m_document;
    TTextRope m_version;
    int m_resyncs = 0;
};
