// An immutable text kept as pieces of shared character buffers in a balanced
// tree: an edit gives a new rope that shares every untouched piece with the
// old one, so keeping many versions costs only what changed, and a version
// may be read on any thread while the user's thread edits its successor.
#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <type_traits>
#include <vector>

class TTextRope
{
public:
    TTextRope() = default;
    // Shares text's characters (no copy).
    explicit TTextRope(const QString &text);

    qsizetype Length() const;
    bool IsEmpty() const { return Length() == 0; }

    // The rope with [pos, pos + removed) replaced by inserted, in time and
    // memory proportional to the edit and the tree's depth. Edits of ropes
    // that share pieces must come from one thread at a time (they append to
    // shared growth buffers); reading is safe from any thread.
    TTextRope Replaced(qsizetype pos, qsizetype removed, const QString &inserted) const;

    QChar At(qsizetype pos) const;
    QString Mid(qsizetype pos, qsizetype length) const;
    // The whole text, made at each call (a rope that is one whole string
    // gives that string, shared).
    QString ToString() const;
    // The same, made once and kept with the version until ReleaseFlat, so
    // the editor and the undo history asking for it share one string.
    QString KeptString() const;
    void ReleaseFlat() const;

    // Calls visit(QStringView) for each piece of [pos, pos + length), in order.
    template <class F> void ForEachPiece(qsizetype pos, qsizetype length, F &&visit) const
    {
        using V = std::remove_reference_t<F>;
        VisitPieces(pos, length, [](void *c, QStringView piece) { (*static_cast<V *>(c))(piece); },
                    const_cast<void *>(static_cast<const void *>(&visit)));
    }
    template <class F> void ForEachPiece(F &&visit) const { ForEachPiece(0, Length(), visit); }

    // Characters both texts share at their start, and at their end within
    // limit; pieces held in the same memory are passed over unread.
    static qsizetype CommonPrefix(const TTextRope &a, const TTextRope &b);
    static qsizetype CommonSuffix(const TTextRope &a, const TTextRope &b, qsizetype limit);
    friend bool operator==(const TTextRope &a, const TTextRope &b);

    // The smallest change that turns from into to: [start, start + removed)
    // of from replaced by inserted (read from to).
    struct TChange {
        qsizetype start = 0;
        qsizetype removed = 0;
        QString inserted;
    };
    static TChange Diff(const TTextRope &from, const TTextRope &to);

    // The same version (not merely equal text).
    bool SameVersion(const TTextRope &other) const { return m_root == other.m_root; }

    // Characters the ropes hold: whole strings once, growth buffers' used.
    static qsizetype StoredCharacters(const std::vector<const TTextRope *> &ropes);

    // The tree's shape holds (heights, balance, lengths); for the tests.
    bool CheckShape() const;
    int PieceCount() const;

    struct Node;

private:
    explicit TTextRope(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}
    void VisitPieces(qsizetype pos, qsizetype length, void (*visit)(void *, QStringView), void *context) const;

    std::shared_ptr<const Node> m_root;
};
