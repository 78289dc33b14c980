/*
 * Keeps the undo history as a list of rope versions with their carets: TakeSnapshot appends a
 * version, and UndoStepVersion drops the newest so the one below becomes current. Current() builds
 * the newest version's whole text only when asked and caches it, so every call that changes the
 * list also clears that cache. DiffTexts is a separate helper that compares two plain strings.
 */
#include "editor_core/undo_history.h"

#include <algorithm>

// Trims the common prefix, then the common suffix. The suffix may not reach into the prefix of the
// shorter text. Example: "abcd" to "abXd" gives prefix 2 and suffix 1, so start 2, length 1,
// replacement "X". Example: "aa" to "aaa" gives prefix 2 and suffix 0, so start 2, length 0,
// replacement "a".
TTextChange DiffTexts(const QString &from, const QString &to)
{
    const qsizetype limit = std::min(from.size(), to.size());
    qsizetype prefix = 0;
    while (prefix < limit && from[prefix] == to[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < limit - prefix && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    TTextChange change;
    change.start = int(prefix);
    change.length = int(from.size() - prefix - suffix);
    change.replacement = to.mid(prefix, to.size() - prefix - suffix);
    return change;
}

void Trichhistory::Reset()
{
    m_snapshots.clear();
    m_current = {};
    m_currentMade = false;
}

bool Trichhistory::TakeSnapshot(const TTextRope &version, int caret, int historyLength)
{
    // Only the newest snapshot is compared, so an older identical state is still recorded again.
    if (!m_snapshots.isEmpty() && m_snapshots.last().Text == version)
        return false;
    // A shortened history keeps its newest snapshots.
    const qsizetype n = std::max(0, historyLength);
    // Trimming to n before the append leaves at most n + 1 snapshots. A negative length counts as
    // 0, which keeps only the new one.
    while (m_snapshots.size() > n)
        m_snapshots.removeFirst();
    m_snapshots.append({version, caret});
    m_current = {};
    m_currentMade = false;
    return true;
}

bool Trichhistory::TakeSnapshot(const QString &text, int caret, int historyLength)
{
    if (m_snapshots.isEmpty())
        return TakeSnapshot(TTextRope(text), caret, historyLength);
    // The text as an edit of the newest version, so the two share the rest.
    const TTextRope &newest = m_snapshots.last().Text;
    const TTextRope::TChange change = TTextRope::Diff(newest, TTextRope(text));
    return TakeSnapshot(newest.Replaced(change.start, change.removed, change.inserted), caret, historyLength);
}

std::optional<Trichhistory::TVersionState> Trichhistory::UndoStepVersion()
{
    // The oldest snapshot is never removed here; with one left there is no earlier state to
    // restore.
    if (m_snapshots.size() <= 1)
        return std::nullopt;
    m_snapshots.removeLast();
    m_current = {};
    m_currentMade = false;
    return m_snapshots.last();
}

std::optional<Trichdata> Trichhistory::UndoStep()
{
    if (!UndoStepVersion())
        return std::nullopt;
    return Current();
}

const Trichdata &Trichhistory::Current() const
{
    // Built once per newest snapshot; Reset, TakeSnapshot and UndoStepVersion clear m_currentMade,
    // so the cache never outlives the snapshot it came from.
    if (!m_currentMade && !m_snapshots.isEmpty()) {
        m_current = {m_snapshots.last().Text.KeptString(), m_snapshots.last().Caret};
        m_currentMade = true;
    }
    return m_current;
}

qsizetype Trichhistory::StoredCharacters() const
{
    std::vector<const TTextRope *> versions;
    for (const TVersionState &s : m_snapshots)
        versions.push_back(&s.Text);
    return TTextRope::StoredCharacters(versions);
}
