// A very long line is shown as several blocks of its document (Qt lays out
// and paints a block whole, so a keystroke on a line of megabytes would cost
// the whole line). The block separators that cut such a line are its joins:
// this object knows where they are and maps the document's positions to the
// text's own (the model, where a join is no character), so everything that
// reads or keeps the text sees the line whole.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>

#include <vector>

class QTextBlock;
class QTextDocument;
class TTextRope;

class TLineJoins : public QObject
{
    Q_OBJECT

public:
    // Lives as the document's child.
    explicit TLineJoins(QTextDocument *document);

    // The joins of document; null when it has none.
    static TLineJoins *Of(const QTextDocument *document);

    // A line longer than longLine is cut into pieces of about chunk; a piece
    // of a cut line is cut again past twice chunk and joined to a neighbour
    // below a quarter of it. The defaults suit typing; tests make them small.
    void SetSizes(int longLine, int chunk);
    int LongLine() const { return m_longLine; }
    int Chunk() const { return m_chunk; }

    int Count() const { return int(m_joins.size()); }
    // The document positions of the joins' separators, ascending.
    const std::vector<int> &Positions() const { return m_joins; }
    // True while the joins themselves are being placed or removed: those
    // changes of the document are no changes of the text.
    bool Internal() const { return m_internal; }

    // Joins at positions before pos.
    int JoinsBefore(int pos) const;
    bool IsJoin(int pos) const;
    // Document position -> position in the text (both sides of a join give
    // the same one).
    int ToModel(int pos) const { return pos - JoinsBefore(pos); }
    // Text position -> document position; at a join, the start of the next
    // block (afterJoin) or the end of the one before.
    int ToDocument(int model, bool afterJoin = true) const;

    // Whether block starts after a join / ends in one.
    bool IsContinuation(const QTextBlock &block) const;
    bool ContinuesOnNext(const QTextBlock &block) const;
    // The text's line that block shows (a part of), from 0.
    int LineOf(const QTextBlock &block) const;
    // The first / last block of block's line.
    QTextBlock FirstOfLine(const QTextBlock &block) const;
    QTextBlock LastOfLine(const QTextBlock &block) const;
    // The first block of the text's line, or an invalid block.
    QTextBlock LineBlock(int line) const;
    // The text's line held by the blocks from first on.
    QString LineText(const QTextBlock &first) const;

    // The text (U+2029 between lines) with its long lines cut, as the
    // document should hold it; cuts gets the separators' positions in it.
    QString Cut(const QString &raw, std::vector<int> *cuts) const;

    // Separators at these offsets from start, just cut into the document by
    // the editor, are joins (inside an edit block, before it is reported).
    void Adopt(int start, const std::vector<int> &cuts);

    // One change reported by the document: from position on, inserted is
    // its new text. Follows the joins and tells the change in the text's
    // terms (from the text's old length); none when the text stayed (a
    // colouring that reports its lines as changed), unsound when the
    // report cannot be followed.
    struct TModelChange {
        bool none = true;
        bool unsound = false;
        qsizetype pos = 0;
        qsizetype removed = 0;
        QString inserted;
    };
    TModelChange Edited(int position, const QString &inserted, const TTextRope &model);

    // Cuts the blocks changed since the last call that grew too long and
    // joins the pieces that shrank too far. Returns whether it changed the
    // document (only by joins).
    bool Tidy();
    bool TidyPending() const { return m_dirtyFrom >= 0; }
    // The changed span needs no look (its lines stayed short).
    void ForgetDirty() { m_dirtyFrom = m_dirtyTo = -1; }
    // A change of the document is not reported yet (an edit block is open).
    bool ReportPending() const;
    // Removes every join (the document then holds the text as it is).
    void Clear()
    {
        m_joins.clear();
        m_cursors.clear();
        m_dirtyFrom = m_dirtyTo = -1;
    }

private:
    void MarkDirty(int from, int to);
    void ShiftDirty(int from, int to, int delta);
    void InsertJoin(int pos);
    void RemoveJoin(int pos);
    // The line that the block ending in join index shows; the first join
    // in [lo, hi) whose block shows line or a later one.
    int LineOfJoin(int index) const;
    int FirstJoinOfLine(int line, int lo, int hi) const;

    QTextDocument *m_document;
    std::vector<int> m_joins;
    std::vector<QTextCursor> m_cursors; // one over each join's separator
    // As long as the longest line the colouring colours: a cut line is plain.
    int m_longLine = 20000;
    int m_chunk = 4096;
    bool m_internal = false;
    bool m_reportPending = false; // adopted joins wait for their change's report
    int m_revision = 0; // the document's revision at the last report followed
    int m_dirtyFrom = -1;
    int m_dirtyTo = -1;
};
