#include "checking/edit_log.h"

int TEditLog::Map(int position, int length) const
{
    // An edit that touches the span or either of its ends (a letter typed
    // right after a word) changes what was checked there.
    for (const TEdit &e : m_edits) {
        if (position + length < e.Position)
            continue;
        if (position > e.Position + e.Removed)
            position += e.Added - e.Removed;
        else
            return -1;
    }
    return position;
}

int TEditLog::UnmapLow(int position) const
{
    for (qsizetype i = m_edits.size() - 1; i >= 0; --i) {
        const TEdit &e = m_edits[i];
        if (position >= e.Position + e.Added)
            position -= e.Added - e.Removed;
        else if (position > e.Position)
            position = e.Position;
    }
    return position;
}

int TEditLog::UnmapHigh(int position) const
{
    for (qsizetype i = m_edits.size() - 1; i >= 0; --i) {
        const TEdit &e = m_edits[i];
        if (position >= e.Position + e.Added)
            position -= e.Added - e.Removed;
        else if (position >= e.Position)
            position = e.Position + e.Removed;
    }
    return position;
}
