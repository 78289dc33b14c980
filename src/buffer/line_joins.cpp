#include "buffer/line_joins.h"

#include "buffer/document_shadow.h"
#include "buffer/text_rope.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

TLineJoins::TLineJoins(QTextDocument *document)
    : QObject(document), m_document(document), m_revision(document->revision())
{
}

TLineJoins *TLineJoins::Of(const QTextDocument *document)
{
    return document ? document->findChild<TLineJoins *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TLineJoins::SetSizes(int longLine, int chunk)
{
    m_chunk = std::max(4, chunk);
    m_longLine = std::max(2 * m_chunk, longLine);
}

int TLineJoins::JoinsBefore(int pos) const
{
    return int(std::lower_bound(m_joins.begin(), m_joins.end(), pos) - m_joins.begin());
}

bool TLineJoins::IsJoin(int pos) const
{
    return std::binary_search(m_joins.begin(), m_joins.end(), pos);
}

int TLineJoins::ToDocument(int model, bool afterJoin) const
{
    // Join i sits at text position m_joins[i] - i (ascending): count those
    // before model (and at it, to land after them).
    int lo = 0, hi = Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int at = m_joins[size_t(mid)] - mid;
        if (at < model || (afterJoin && at == model))
            lo = mid + 1;
        else
            hi = mid;
    }
    return model + lo;
}

bool TLineJoins::IsContinuation(const QTextBlock &block) const
{
    return !m_joins.empty() && block.isValid() && block.position() > 0 && IsJoin(block.position() - 1);
}

bool TLineJoins::ContinuesOnNext(const QTextBlock &block) const
{
    return !m_joins.empty() && block.isValid() && IsJoin(block.position() + block.length() - 1);
}

int TLineJoins::LineOf(const QTextBlock &block) const
{
    return block.blockNumber() - JoinsBefore(block.position());
}

int TLineJoins::LineOfJoin(int index) const
{
    // The block ending in join i shows line (its number - i), which grows with i.
    return m_document->findBlock(m_joins[size_t(index)]).blockNumber() - index;
}

int TLineJoins::FirstJoinOfLine(int line, int lo, int hi) const
{
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (LineOfJoin(mid) < line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

QTextBlock TLineJoins::FirstOfLine(const QTextBlock &block) const
{
    if (!IsContinuation(block))
        return block;
    // The joins of one line are neighbours in the list.
    const int first = FirstJoinOfLine(LineOf(block), 0, JoinsBefore(block.position() - 1));
    return m_document->findBlock(m_joins[size_t(first)]);
}

QTextBlock TLineJoins::LastOfLine(const QTextBlock &block) const
{
    if (!ContinuesOnNext(block))
        return block;
    const int line = LineOf(block);
    const int from = JoinsBefore(block.position() + block.length() - 1);
    const int last = FirstJoinOfLine(line + 1, from, Count()) - 1;
    return m_document->findBlock(m_joins[size_t(last)]).next();
}

QTextBlock TLineJoins::LineBlock(int line) const
{
    if (line < 0)
        return {};
    if (m_joins.empty())
        return m_document->findBlockByNumber(line);
    // The joins before the line's first block are those whose block shows
    // an earlier line.
    return m_document->findBlockByNumber(line + FirstJoinOfLine(line, 0, Count()));
}

QString TLineJoins::LineText(const QTextBlock &first) const
{
    QString text = first.text();
    for (QTextBlock b = first; ContinuesOnNext(b);) {
        b = b.next();
        text += b.text();
    }
    return text;
}

QString TLineJoins::Cut(const QString &raw, std::vector<int> *cuts) const
{
    cuts->clear();
    QString out;
    qsizetype start = 0;
    const qsizetype n = raw.size();
    bool any = false;
    while (start <= n) {
        qsizetype end = raw.indexOf(QChar::ParagraphSeparator, start);
        if (end < 0)
            end = n;
        const qsizetype length = end - start;
        if (length > m_longLine) {
            if (!any) {
                out.reserve(n + n / m_chunk + 1);
                out.append(QStringView(raw).left(start));
                any = true;
            }
            const qsizetype pieces = (length + m_chunk - 1) / m_chunk;
            qsizetype from = start;
            for (qsizetype k = 1; k < pieces; ++k) {
                qsizetype at = start + length * k / pieces;
                // A character of two halves stays in one piece.
                if (at > from && raw[at].isLowSurrogate() && raw[at - 1].isHighSurrogate())
                    ++at;
                out.append(QStringView(raw).mid(from, at - from));
                cuts->push_back(int(out.size()));
                out.append(QChar::ParagraphSeparator);
                from = at;
            }
            out.append(QStringView(raw).mid(from, end - from));
        } else if (any) {
            out.append(QStringView(raw).mid(start, length));
        }
        if (any && end < n)
            out.append(QChar::ParagraphSeparator);
        start = end + 1;
    }
    return any ? out : raw;
}

void TLineJoins::Adopt(int start, const std::vector<int> &cuts)
{
    // The list is put in order when the change is reported (the others'
    // positions are those before it until then).
    for (int c : cuts) {
        const int j = start + c;
        if (m_document->characterAt(j) != QChar::ParagraphSeparator)
            continue;
        QTextCursor cursor(m_document);
        cursor.setPosition(j);
        cursor.setPosition(j + 1, QTextCursor::KeepAnchor);
        m_cursors.push_back(cursor);
        m_joins.push_back(j);
        m_reportPending = true;
    }
}

TLineJoins::TModelChange TLineJoins::Edited(int position, const QString &inserted, const TTextRope &model)
{
    TModelChange change;
    const int added = int(inserted.size());
    // Which joins are there now: each is held by a cursor over its
    // separator, which Qt moves with every single edit (also inside an edit
    // block, reported as one change that may span joins it left alone) and
    // which closes when its separator is deleted. Only those inside the
    // changed span, or grown over text typed right after them, are read.
    const int end = m_document->characterCount() - 1;
    std::vector<int> joins;
    std::vector<QTextCursor> cursors;
    joins.reserve(m_cursors.size());
    cursors.reserve(m_cursors.size());
    for (QTextCursor &c : m_cursors) {
        if (!c.hasSelection())
            continue;
        int at = c.selectionStart();
        const bool untouched = c.selectionEnd() == at + 1 && (at < position || at >= position + added);
        if (!untouched) {
            if (at >= end || m_document->characterAt(at) != QChar::ParagraphSeparator)
                continue;
            if (c.selectionEnd() != at + 1) {
                c.setPosition(at);
                c.setPosition(at + 1, QTextCursor::KeepAnchor);
            }
        }
        joins.push_back(at);
        cursors.push_back(std::move(c));
    }
    m_reportPending = false;
    m_revision = m_document->revision();
    if (!std::is_sorted(joins.begin(), joins.end())) {
        std::vector<size_t> order(joins.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return joins[a] < joins[b]; });
        std::vector<int> sortedJoins;
        std::vector<QTextCursor> sortedCursors;
        for (size_t i : order) {
            if (!sortedJoins.empty() && sortedJoins.back() == joins[i])
                continue;
            sortedJoins.push_back(joins[i]);
            sortedCursors.push_back(cursors[i]);
        }
        joins = std::move(sortedJoins);
        cursors = std::move(sortedCursors);
    }
    m_joins = std::move(joins);
    m_cursors = std::move(cursors);
    // The change in the text's terms follows from what the document holds
    // now and the text's old length: the joins inside the new span are
    // none of its characters.
    const auto lo = std::lower_bound(m_joins.begin(), m_joins.end(), position);
    const auto hi = std::lower_bound(lo, m_joins.end(), position + added);
    change.pos = position - int(lo - m_joins.begin());
    if (lo == hi) {
        change.inserted = inserted;
    } else {
        change.inserted.reserve(added);
        int at = 0;
        for (auto j = lo; j != hi; ++j) {
            change.inserted.append(QStringView(inserted).mid(at, *j - position - at));
            at = *j - position + 1;
        }
        change.inserted.append(QStringView(inserted).mid(at));
    }
    const qsizetype newLength = end - Count();
    change.removed = model.Length() + change.inserted.size() - newLength;
    if (change.removed < 0 || change.pos < 0 || change.pos + change.removed > model.Length()) {
        change.none = false;
        change.unsound = true;
        return change;
    }
    // A colouring reports a line as changed with the same characters.
    if (change.removed == change.inserted.size() && model.Mid(change.pos, change.removed) == change.inserted) {
        change = {};
        return change;
    }
    change.none = false;
    // The tidying's span follows roughly: it only says where to look.
    const int docRemoved = int(change.removed);
    ShiftDirty(position, position + docRemoved, added - docRemoved);
    MarkDirty(position, position + added);
    return change;
}

void TLineJoins::ShiftDirty(int from, int to, int delta)
{
    // The span the tidying looks at follows the change.
    if (m_dirtyFrom < 0)
        return;
    if (m_dirtyFrom >= to)
        m_dirtyFrom += delta;
    else if (m_dirtyFrom > from)
        m_dirtyFrom = from;
    if (m_dirtyTo >= to)
        m_dirtyTo += delta;
    else if (m_dirtyTo > from)
        m_dirtyTo = from;
}

void TLineJoins::MarkDirty(int from, int to)
{
    if (m_dirtyFrom < 0) {
        m_dirtyFrom = from;
        m_dirtyTo = to;
        return;
    }
    m_dirtyFrom = std::min(m_dirtyFrom, from);
    m_dirtyTo = std::max(m_dirtyTo, to);
}

void TLineJoins::InsertJoin(int pos)
{
    auto it = std::lower_bound(m_joins.begin(), m_joins.end(), pos);
    const auto index = it - m_joins.begin();
    for (auto j = it; j != m_joins.end(); ++j)
        ++*j;
    m_joins.insert(it, pos);
    QTextCursor c(m_document);
    c.setPosition(pos);
    c.insertText(QString(QChar::ParagraphSeparator));
    c.setPosition(pos);
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    m_cursors.insert(m_cursors.begin() + index, c);
}

void TLineJoins::RemoveJoin(int pos)
{
    auto it = std::lower_bound(m_joins.begin(), m_joins.end(), pos);
    if (it == m_joins.end() || *it != pos)
        return;
    m_cursors.erase(m_cursors.begin() + (it - m_joins.begin()));
    it = m_joins.erase(it);
    for (auto j = it; j != m_joins.end(); ++j)
        --*j;
    QTextCursor c(m_document);
    c.setPosition(pos);
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

bool TLineJoins::ReportPending() const
{
    // Inside an edit block the document changes before it reports: until
    // then the joins' positions are those before the change.
    if (m_reportPending || m_document->revision() != m_revision)
        return true;
    const TDocumentShadow *shadow = TDocumentShadow::Of(m_document);
    return shadow && m_document->characterCount() - 1 != shadow->Version().Length() + Count();
}

bool TLineJoins::Tidy()
{
    // Not while a change waits for its report.
    if (m_dirtyFrom < 0 || ReportPending())
        return false;
    const int end = m_document->characterCount() - 1;
    const int from = std::clamp(m_dirtyFrom, 0, end);
    int to = std::clamp(m_dirtyTo, from, end);
    m_dirtyFrom = m_dirtyTo = -1;
    bool changed = false;
    QTextCursor edit(m_document);
    const bool wasInternal = std::exchange(m_internal, true);
    // One step of the user's undo with the edit that made the need.
    edit.joinPreviousEditBlock();
    QTextBlock b = m_document->findBlock(from);
    // A piece just before the change may be the one to join to.
    if (IsContinuation(b))
        b = b.previous();
    while (b.isValid() && b.position() <= to + 1) {
        const int length = b.length() - 1;
        const bool joined = IsContinuation(b) || ContinuesOnNext(b);
        if (length > (joined ? 2 * m_chunk : m_longLine)) {
            const int pieces = (length + m_chunk - 1) / m_chunk;
            const int start = b.position();
            const QString text = b.text();
            // From the last cut back, so the earlier positions stay.
            int after = length;
            int made = 0;
            for (int k = pieces - 1; k >= 1; --k) {
                int at = int(qint64(length) * k / pieces);
                if (at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
                    ++at;
                if (at <= 0 || at >= after)
                    continue;
                InsertJoin(start + at);
                after = at;
                ++made;
                ++to;
            }
            changed = true;
            b = m_document->findBlock(start + length + made).next();
            continue;
        }
        if (joined && length < m_chunk / 4) {
            // Joined to the piece after it, else to the one before.
            const int join = ContinuesOnNext(b) ? b.position() + length : b.position() - 1;
            RemoveJoin(join);
            --to;
            changed = true;
            b = m_document->findBlock(join);
            continue;
        }
        b = b.next();
    }
    edit.endEditBlock();
    m_internal = wasInternal;
    m_revision = m_document->revision();
    return changed;
}
