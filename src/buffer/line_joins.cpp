#include "buffer/line_joins.h"

#include "buffer/text_rope.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TLineJoins::TLineJoins(QTextDocument *document) : QObject(document), m_document(document) {}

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

int TLineJoins::LineOfPosition(int blockNumber, int blockPosition) const
{
    return blockNumber - JoinsBefore(blockPosition);
}

QTextBlock TLineJoins::FirstOfLine(const QTextBlock &block) const
{
    if (!IsContinuation(block))
        return block;
    // The joins of one line are neighbours in the list: the block ending in
    // join i shows line (its number - i), which grows with i.
    const int line = LineOf(block);
    int lo = 0, hi = JoinsBefore(block.position() - 1);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_document->findBlock(m_joins[size_t(mid)]).blockNumber() - mid < line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return m_document->findBlock(m_joins[size_t(lo)]);
}

QTextBlock TLineJoins::LastOfLine(const QTextBlock &block) const
{
    if (!ContinuesOnNext(block))
        return block;
    const int line = LineOf(block);
    int lo = JoinsBefore(block.position() + block.length() - 1), hi = Count() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_document->findBlock(m_joins[size_t(mid)]).blockNumber() - mid > line)
            hi = mid - 1;
        else
            lo = mid;
    }
    return m_document->findBlock(m_joins[size_t(lo)]).next();
}

QTextBlock TLineJoins::LineBlock(int line) const
{
    if (line < 0)
        return {};
    if (m_joins.empty())
        return m_document->findBlockByNumber(line);
    // The joins before the line's first block are those whose block shows
    // an earlier line.
    int lo = 0, hi = Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_document->findBlock(m_joins[size_t(mid)]).blockNumber() - mid < line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return m_document->findBlockByNumber(line + lo);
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

void TLineJoins::ExpectCuts(int insertedLength, std::vector<int> cuts)
{
    m_expectLength = insertedLength;
    m_expectCuts = std::move(cuts);
}

TLineJoins::TModelChange TLineJoins::Edited(int position, int removed, const QString &inserted,
                                            const TTextRope &model)
{
    TModelChange change;
    const int added = int(inserted.size());
    // Separators our own edit cut into the inserted text are joins; the
    // others it inserted are line ends. In any other change a separator that
    // stands where a join stood may be that join kept (a colouring reports
    // a line with its end as changed).
    const bool strict = m_expectLength >= 0 && m_expectLength == added;
    std::vector<int> cuts;
    if (strict) {
        for (int c : m_expectCuts)
            if (c >= 0 && c < added && inserted[c] == QChar::ParagraphSeparator)
                cuts.push_back(c);
        m_expectLength = -1;
        m_expectCuts.clear();
    }
    if (m_joins.empty() && cuts.empty()) {
        // No joins to keep: the change as reported, unless it changed nothing.
        if (removed == added && model.Mid(position, removed) == inserted)
            return change;
        change = {false, position, removed, inserted};
        ShiftDirty(position, position + removed, added - removed);
        MarkDirty(position, position + added);
        return change;
    }
    const auto lo = size_t(JoinsBefore(position));
    const auto hi = size_t(JoinsBefore(position + removed));
    // The document's old text of the span: the text's, with its joins.
    const int modelPos = position - int(lo);
    QString old = model.Mid(modelPos, removed - int(hi - lo));
    for (size_t i = lo; i < hi; ++i)
        old.insert(m_joins[i] - position, QChar::ParagraphSeparator);
    const auto newIsCut = [&](int offset) {
        return std::binary_search(cuts.begin(), cuts.end(), offset);
    };
    const auto same = [&](int oldOffset, int newOffset) {
        if (old[oldOffset] != inserted[newOffset])
            return false;
        if (!strict || old[oldOffset] != QChar::ParagraphSeparator)
            return true;
        return IsJoin(position + oldOffset) == newIsCut(newOffset);
    };
    // What really changed lies between the common ends of the old and new text.
    int prefix = 0;
    const int shortest = std::min(removed, added);
    while (prefix < shortest && same(prefix, prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shortest - prefix && same(removed - 1 - suffix, added - 1 - suffix))
        ++suffix;
    const int oldFrom = position + prefix;
    const int oldTo = position + removed - suffix;
    const int newFrom = prefix;
    const int newTo = added - suffix;
    if (oldFrom == oldTo && newFrom == newTo)
        return change;
    const auto first = size_t(JoinsBefore(oldFrom));
    const auto last = size_t(JoinsBefore(oldTo));
    change.none = false;
    change.pos = oldFrom - int(first);
    change.removed = (oldTo - oldFrom) - int(last - first);
    // The new text without the separators cut into it, taken a piece at a time.
    std::vector<int> fresh;
    auto c = std::lower_bound(cuts.begin(), cuts.end(), newFrom);
    if (c == cuts.end() || *c >= newTo) {
        change.inserted = inserted.mid(newFrom, newTo - newFrom);
    } else {
        change.inserted.reserve(newTo - newFrom);
        int at = newFrom;
        for (; c != cuts.end() && *c < newTo; ++c) {
            change.inserted.append(QStringView(inserted).mid(at, *c - at));
            fresh.push_back(position + *c);
            at = *c + 1;
        }
        change.inserted.append(QStringView(inserted).mid(at, newTo - at));
    }
    const int delta = (newTo - newFrom) - (oldTo - oldFrom);
    m_joins.erase(m_joins.begin() + qsizetype(first), m_joins.begin() + qsizetype(last));
    for (size_t i = first; i < m_joins.size(); ++i)
        m_joins[i] += delta;
    m_joins.insert(m_joins.begin() + qsizetype(first), fresh.begin(), fresh.end());
    ShiftDirty(oldFrom, oldTo, delta);
    MarkDirty(oldFrom, position + newTo);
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
    for (auto j = it; j != m_joins.end(); ++j)
        ++*j;
    m_joins.insert(it, pos);
    QTextCursor c(m_document);
    c.setPosition(pos);
    c.insertText(QString(QChar::ParagraphSeparator));
}

void TLineJoins::RemoveJoin(int pos)
{
    auto it = std::lower_bound(m_joins.begin(), m_joins.end(), pos);
    if (it == m_joins.end() || *it != pos)
        return;
    it = m_joins.erase(it);
    for (auto j = it; j != m_joins.end(); ++j)
        --*j;
    QTextCursor c(m_document);
    c.setPosition(pos);
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

bool TLineJoins::Tidy()
{
    if (m_dirtyFrom < 0)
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
            for (int k = pieces - 1; k >= 1; --k) {
                int at = int(qint64(length) * k / pieces);
                if (at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
                    ++at;
                if (at <= 0 || at >= after)
                    continue;
                InsertJoin(start + at);
                after = at;
                ++to;
            }
            changed = true;
            b = m_document->findBlock(start + length + pieces - 1).next();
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
    return changed;
}
