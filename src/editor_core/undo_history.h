// The snapshot history behind "Zpět": whole-text states of the main editor,
// taken at pauses, stepped back one at a time.
#pragma once

#include "buffer/text_rope.h"

#include <QList>
#include <QString>
#include <optional>

struct Trichdata {
    QString Text;
    int Caret = 0;
};

// Each snapshot is a version of the text's rope: versions share every piece
// an edit did not touch, so a long document with small edits costs one text
// plus the edited pieces, and taking a snapshot copies nothing.
class Trichhistory
{
public:
    void Reset();

    // Records text as the newest state unless it equals the current one.
    // historyLength is the number of steps back kept (at most that + 1
    // snapshots); a length lowered below the history keeps the newest ones.
    // Returns whether a snapshot was taken.
    bool TakeSnapshot(const TTextRope &version, int caret, int historyLength);
    // The same for a whole text, kept as the change from the newest snapshot.
    bool TakeSnapshot(const QString &text, int caret, int historyLength);

    // Steps back one snapshot and returns the state to restore.
    std::optional<Trichdata> UndoStep();
    struct TVersionState {
        TTextRope Text;
        int Caret = 0;
    };
    // The same as a version of the rope, without making the whole text.
    std::optional<TVersionState> UndoStepVersion();

    bool CanUndo() const { return m_snapshots.size() > 1; }
    // Index of the snapshot that stands for the current state; -1 when empty.
    int UndoPos() const { return int(m_snapshots.size()) - 1; }
    // The newest snapshot; its text is made (and shared) when asked for.
    const Trichdata &Current() const;
    // Characters held in all snapshots together, for memory checks.
    qsizetype StoredCharacters() const;

private:
    QList<TVersionState> m_snapshots; // m_snapshots[UndoPos()] is the current state
    mutable Trichdata m_current;
    mutable bool m_currentMade = false;
};

// The smallest piece of `from` that, replaced by the returned piece of `to`,
// turns one into the other: (start, length in from, replacement).
struct TTextChange {
    int start = 0;
    int length = 0;
    QString replacement;
};
TTextChange DiffTexts(const QString &from, const QString &to);
