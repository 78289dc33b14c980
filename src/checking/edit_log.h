// The edits made to a page since a check read it, so that the check's
// places can be found in the text as it is now without a new check.
#pragma once

#include <QList>

class TEditLog
{
public:
    // One change: removed characters at position replaced by added ones.
    void Record(int position, int removed, int added) { m_edits.append({position, removed, added}); }
    void Clear() { m_edits.clear(); }
    int Size() const { return int(m_edits.size()); }

    // Where [position, position + length) of the checked text is now, or -1
    // when an edit touched it (its message waits for the next check).
    int Map(int position, int length) const;
    // A position of the checked text at or before (low) or at or after the
    // place that is now at position: bounds for looking up a range.
    int UnmapLow(int position) const;
    int UnmapHigh(int position) const;

private:
    struct TEdit {
        int Position;
        int Removed;
        int Added;
    };
    QList<TEdit> m_edits;
};
