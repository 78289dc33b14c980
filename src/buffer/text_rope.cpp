#include "buffer/text_rope.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Pieces this short beside an edit are copied into the edit's own piece, so
// typing and deleting do not leave a trail of one-character pieces.
constexpr qsizetype kSmallPiece = 32;
// Typed text goes into growth buffers of this many characters.
constexpr qsizetype kGrowthCapacity = 16 * 1024;
// A larger insertion keeps its own string as its buffer.
constexpr qsizetype kOwnBufferFrom = 4096;

std::mutex &FlatMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

// Characters shared by pieces: a whole string (a loaded page, a large
// insertion), or a growth buffer that typed text is appended to. Characters
// once written are never changed, so pieces of them are read without a lock.
struct TTextRopeBuffer {
    QString text;                       // a whole string, or empty
    std::unique_ptr<char16_t[]> growth; // a growth buffer, or null
    qsizetype capacity = 0;
    mutable qsizetype used = 0; // appended to by the editing thread only

    const char16_t *Data() const
    {
        return growth ? growth.get() : reinterpret_cast<const char16_t *>(text.constData());
    }
    qsizetype Size() const { return growth ? used : text.size(); }
};

struct TTextRope::Node {
    std::shared_ptr<const Node> left, right; // both set in a branch, neither in a piece
    std::shared_ptr<const TTextRopeBuffer> buffer;
    qsizetype start = 0; // a piece's first character in its buffer
    qsizetype length = 0;
    int height = 0; // 0 for a piece
    // The whole text, kept once asked for until released (see ToString).
    mutable QString flat;
    mutable bool flatKept = false;

    bool IsPiece() const { return !left; }
    const char16_t *Chars() const { return buffer->Data() + start; }
};

namespace {

using NodePtr = std::shared_ptr<const TTextRope::Node>;
using Node = TTextRope::Node;

int Height(const NodePtr &n)
{
    return n ? n->height : -1;
}

NodePtr Piece(std::shared_ptr<const TTextRopeBuffer> buffer, qsizetype start, qsizetype length)
{
    if (length <= 0)
        return nullptr;
    auto n = std::make_shared<Node>();
    n->buffer = std::move(buffer);
    n->start = start;
    n->length = length;
    return n;
}

NodePtr Branch(NodePtr l, NodePtr r)
{
    auto n = std::make_shared<Node>();
    n->length = l->length + r->length;
    n->height = 1 + std::max(l->height, r->height);
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
}

// A branch of a and b, whose heights differ by at most two, rotated back
// into balance.
NodePtr Balance(const NodePtr &a, const NodePtr &b)
{
    if (Height(a) > Height(b) + 1) {
        if (Height(a->left) >= Height(a->right))
            return Branch(a->left, Branch(a->right, b));
        return Branch(Branch(a->left, a->right->left), Branch(a->right->right, b));
    }
    if (Height(b) > Height(a) + 1) {
        if (Height(b->right) >= Height(b->left))
            return Branch(Branch(a, b->left), b->right);
        return Branch(Branch(a, b->left->left), Branch(b->left->right, b->right));
    }
    return Branch(a, b);
}

// a's text followed by b's, balanced, in time proportional to the difference
// of their heights.
NodePtr Join(const NodePtr &a, const NodePtr &b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    if (a->height > b->height + 1)
        return Balance(a->left, Join(a->right, b));
    if (b->height > a->height + 1)
        return Balance(Join(a, b->left), b->right);
    return Branch(a, b);
}

// [0, pos) and [pos, length) of n. A piece is cut without copying characters.
std::pair<NodePtr, NodePtr> Split(const NodePtr &n, qsizetype pos)
{
    if (!n)
        return {};
    if (pos <= 0)
        return {nullptr, n};
    if (pos >= n->length)
        return {n, nullptr};
    if (n->IsPiece())
        return {Piece(n->buffer, n->start, pos), Piece(n->buffer, n->start + pos, n->length - pos)};
    const qsizetype l = n->left->length;
    if (pos == l)
        return {n->left, n->right};
    if (pos < l) {
        auto [a, b] = Split(n->left, pos);
        return {a, Join(b, n->right)};
    }
    auto [a, b] = Split(n->right, pos - l);
    return {Join(n->left, a), b};
}

const Node *FirstPiece(const Node *n)
{
    while (n && !n->IsPiece())
        n = n->left.get();
    return n;
}

const Node *LastPiece(const Node *n)
{
    while (n && !n->IsPiece())
        n = n->right.get();
    return n;
}

// Pieces in order, one after another, from either end.
class TPieceWalk
{
public:
    TPieceWalk(const Node *root, bool backwards) : m_backwards(backwards) { Descend(root); }

    // The current piece's characters not yet taken; empty at the end.
    QStringView Rest() const
    {
        if (!m_piece)
            return {};
        if (m_backwards)
            return QStringView(m_piece->Chars(), m_piece->length - m_taken);
        return QStringView(m_piece->Chars() + m_taken, m_piece->length - m_taken);
    }
    void Take(qsizetype n)
    {
        m_taken += n;
        if (m_piece && m_taken >= m_piece->length)
            Next();
    }

private:
    void Descend(const Node *n)
    {
        while (n && !n->IsPiece()) {
            m_stack.push_back(m_backwards ? n->left.get() : n->right.get());
            n = m_backwards ? n->right.get() : n->left.get();
        }
        m_piece = n;
        m_taken = 0;
    }
    void Next()
    {
        if (m_stack.empty()) {
            m_piece = nullptr;
            return;
        }
        const Node *n = m_stack.back();
        m_stack.pop_back();
        Descend(n);
    }

    bool m_backwards;
    std::vector<const Node *> m_stack;
    const Node *m_piece = nullptr;
    qsizetype m_taken = 0;
};

// Characters a and b share walking from their starts (or ends), at most limit.
qsizetype CommonRun(const Node *a, const Node *b, bool backwards, qsizetype limit)
{
    TPieceWalk wa(a, backwards), wb(b, backwards);
    qsizetype common = 0;
    while (common < limit) {
        const QStringView ra = wa.Rest(), rb = wb.Rest();
        if (ra.isEmpty() || rb.isEmpty())
            break;
        qsizetype n = std::min({ra.size(), rb.size(), limit - common});
        // Backwards, a view's characters are taken from its end.
        const QChar *pa = backwards ? ra.data() + ra.size() - n : ra.data();
        const QChar *pb = backwards ? rb.data() + rb.size() - n : rb.data();
        if (pa != pb) {
            // Different memory: compare the characters themselves.
            qsizetype same = 0;
            if (backwards) {
                while (same < n && pa[n - 1 - same] == pb[n - 1 - same])
                    ++same;
            } else {
                while (same < n && pa[same] == pb[same])
                    ++same;
            }
            if (same < n)
                return common + same;
        }
        common += n;
        wa.Take(n);
        wb.Take(n);
    }
    return common;
}

// The characters of the pieces of n overlapping [pos, pos + length).
void Visit(const Node *n, qsizetype pos, qsizetype length, void (*visit)(void *, QStringView), void *context)
{
    while (n && length > 0) {
        if (n->IsPiece()) {
            visit(context, QStringView(n->Chars() + pos, std::min(length, n->length - pos)));
            return;
        }
        const qsizetype l = n->left->length;
        if (pos < l) {
            const qsizetype inLeft = std::min(length, l - pos);
            Visit(n->left.get(), pos, inLeft, visit, context);
            length -= inLeft;
            pos = 0;
        } else {
            pos -= l;
        }
        n = n->right.get();
    }
}

NodePtr BuildFromString(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    auto buffer = std::make_shared<TTextRopeBuffer>();
    buffer->text = text;
    return Piece(std::move(buffer), 0, text.size());
}

bool Check(const Node *n)
{
    if (!n)
        return true;
    if (n->IsPiece())
        return n->height == 0 && n->length > 0 && n->start >= 0 && n->start + n->length <= n->buffer->Size();
    return Check(n->left.get()) && Check(n->right.get()) && n->length == n->left->length + n->right->length
           && n->height == 1 + std::max(n->left->height, n->right->height)
           && std::abs(n->left->height - n->right->height) <= 1;
}

int Pieces(const Node *n)
{
    if (!n)
        return 0;
    return n->IsPiece() ? 1 : Pieces(n->left.get()) + Pieces(n->right.get());
}

} // namespace

TTextRope::TTextRope(const QString &text) : m_root(BuildFromString(text)) {}

qsizetype TTextRope::Length() const
{
    return m_root ? m_root->length : 0;
}

TTextRope TTextRope::Replaced(qsizetype pos, qsizetype removed, const QString &inserted) const
{
    const qsizetype length = Length();
    pos = std::clamp<qsizetype>(pos, 0, length);
    removed = std::clamp<qsizetype>(removed, 0, length - pos);
    if (removed == 0 && inserted.isEmpty())
        return *this;
    auto [before, rest] = Split(m_root, pos);
    NodePtr after = Split(rest, removed).second;

    if (inserted.size() >= kOwnBufferFrom) {
        // A paste or a reload: its string is the buffer, shared, not copied.
        return TTextRope(Join(Join(before, BuildFromString(inserted)), after));
    }

    // The edit's own piece: the inserted text with a short piece on either
    // side, in a growth buffer. A piece before that already ends where the
    // buffer's writing stands is simply lengthened (typing goes on there).
    const Node *tail = LastPiece(before.get());
    const Node *head = FirstPiece(after.get());
    const bool takeHead = head && head->length <= kSmallPiece;
    const bool extendTail = tail && !inserted.isEmpty() && tail->buffer->growth
                            && tail->start + tail->length == tail->buffer->used
                            && tail->buffer->used + inserted.size() + (takeHead ? head->length : 0)
                                   <= tail->buffer->capacity;
    const bool takeTail = !extendTail && tail && tail->length <= kSmallPiece;
    const qsizetype tailLength = takeTail ? tail->length : 0;
    const qsizetype headLength = takeHead ? head->length : 0;
    const qsizetype total = tailLength + inserted.size() + headLength;
    if (total == 0)
        return TTextRope(Join(before, after));

    std::shared_ptr<const TTextRopeBuffer> buffer;
    qsizetype start = 0;
    if (extendTail) {
        buffer = tail->buffer;
        start = tail->start;
    } else {
        // Edits anywhere go on filling the growth buffer written last, and a
        // new one is made once it is full.
        static std::weak_ptr<const TTextRopeBuffer> lastGrowth;
        buffer = lastGrowth.lock();
        if (!buffer || buffer->used + total > buffer->capacity) {
            auto fresh = std::make_shared<TTextRopeBuffer>();
            fresh->capacity = std::max(kGrowthCapacity, total);
            fresh->growth.reset(new char16_t[size_t(fresh->capacity)]);
            buffer = std::move(fresh);
            lastGrowth = buffer;
        }
        start = buffer->used;
    }
    char16_t *write = buffer->growth.get() + buffer->used;
    if (takeTail)
        write = std::copy_n(tail->Chars(), tail->length, write);
    write = std::copy_n(reinterpret_cast<const char16_t *>(inserted.constData()), inserted.size(), write);
    if (takeHead)
        std::copy_n(head->Chars(), head->length, write);
    buffer->used += total;

    if (takeTail || extendTail)
        before = Split(before, before->length - tail->length).first;
    if (takeHead)
        after = Split(after, head->length).second;
    const qsizetype pieceLength = (extendTail ? tail->length : 0) + total;
    return TTextRope(Join(Join(before, Piece(buffer, start, pieceLength)), after));
}

QChar TTextRope::At(qsizetype pos) const
{
    const Node *n = m_root.get();
    if (!n || pos < 0 || pos >= n->length)
        return {};
    while (!n->IsPiece()) {
        if (pos < n->left->length) {
            n = n->left.get();
        } else {
            pos -= n->left->length;
            n = n->right.get();
        }
    }
    return QChar(n->Chars()[pos]);
}

void TTextRope::VisitPieces(qsizetype pos, qsizetype length, void (*visit)(void *, QStringView), void *context) const
{
    pos = std::clamp<qsizetype>(pos, 0, Length());
    length = std::clamp<qsizetype>(length, 0, Length() - pos);
    Visit(m_root.get(), pos, length, visit, context);
}

QString TTextRope::Mid(qsizetype pos, qsizetype length) const
{
    QString out;
    out.reserve(std::max<qsizetype>(0, std::min(length, Length() - pos)));
    ForEachPiece(pos, length, [&](QStringView piece) { out.append(piece); });
    return out;
}

QString TTextRope::ToString() const
{
    if (!m_root)
        return {};
    // A page as it was loaded is its own string: no copy at all.
    if (m_root->IsPiece() && m_root->start == 0 && m_root->length == m_root->buffer->text.size())
        return m_root->buffer->text;
    return Mid(0, Length());
}

QString TTextRope::KeptString() const
{
    if (!m_root)
        return {};
    if (m_root->IsPiece() && m_root->start == 0 && m_root->length == m_root->buffer->text.size())
        return m_root->buffer->text;
    {
        std::lock_guard lock(FlatMutex());
        if (m_root->flatKept)
            return m_root->flat;
    }
    const QString text = Mid(0, Length());
    std::lock_guard lock(FlatMutex());
    if (!m_root->flatKept) {
        m_root->flat = text;
        m_root->flatKept = true;
    }
    return m_root->flat;
}

void TTextRope::ReleaseFlat() const
{
    if (!m_root)
        return;
    QString dropped; // freed outside the lock
    std::lock_guard lock(FlatMutex());
    dropped.swap(m_root->flat);
    m_root->flatKept = false;
}

qsizetype TTextRope::CommonPrefix(const TTextRope &a, const TTextRope &b)
{
    if (a.m_root == b.m_root)
        return a.Length();
    return CommonRun(a.m_root.get(), b.m_root.get(), false, std::min(a.Length(), b.Length()));
}

qsizetype TTextRope::CommonSuffix(const TTextRope &a, const TTextRope &b, qsizetype limit)
{
    limit = std::min({limit, a.Length(), b.Length()});
    if (a.m_root == b.m_root)
        return limit;
    return CommonRun(a.m_root.get(), b.m_root.get(), true, limit);
}

bool operator==(const TTextRope &a, const TTextRope &b)
{
    return a.Length() == b.Length() && TTextRope::CommonPrefix(a, b) == a.Length();
}

TTextRope::TChange TTextRope::Diff(const TTextRope &from, const TTextRope &to)
{
    TChange change;
    if (from.m_root == to.m_root) {
        change.start = from.Length();
        return change;
    }
    const qsizetype prefix = CommonPrefix(from, to);
    const qsizetype suffix = CommonSuffix(from, to, std::min(from.Length(), to.Length()) - prefix);
    change.start = prefix;
    change.removed = from.Length() - prefix - suffix;
    change.inserted = to.Mid(prefix, to.Length() - prefix - suffix);
    return change;
}

qsizetype TTextRope::StoredCharacters(const std::vector<const TTextRope *> &ropes)
{
    // A whole string counts whole; of a growth buffer, which edits of every
    // document share, the characters some piece still holds.
    QSet<const void *> seenNodes;
    QSet<const void *> wholeBuffers;
    std::map<const void *, std::vector<std::pair<qsizetype, qsizetype>>> grown;
    qsizetype total = 0;
    std::vector<const Node *> todo;
    for (const TTextRope *r : ropes) {
        if (r->m_root)
            todo.push_back(r->m_root.get());
    }
    while (!todo.empty()) {
        const Node *n = todo.back();
        todo.pop_back();
        if (seenNodes.contains(n))
            continue; // a subtree shared with a rope already counted
        seenNodes.insert(n);
        if (!n->IsPiece()) {
            todo.push_back(n->left.get());
            todo.push_back(n->right.get());
        } else if (n->buffer->growth) {
            grown[n->buffer.get()].push_back({n->start, n->start + n->length});
        } else if (!wholeBuffers.contains(n->buffer.get())) {
            wholeBuffers.insert(n->buffer.get());
            total += n->buffer->Size();
        }
    }
    for (auto &[buffer, ranges] : grown) {
        std::sort(ranges.begin(), ranges.end());
        qsizetype covered = 0;
        for (const auto &[from, to] : ranges) {
            total += std::max<qsizetype>(0, to - std::max(from, covered));
            covered = std::max(covered, to);
        }
    }
    return total;
}

bool TTextRope::CheckShape() const
{
    return Check(m_root.get());
}

int TTextRope::PieceCount() const
{
    return Pieces(m_root.get());
}
