#include "checking/spelling_layer.h"

#include "checking/server_blocks.h"
#include "checking/speller.h"

#include <algorithm>

namespace {

// So many parts read and remembered at most; the oldest goes first (the
// checking thread's result covers it soon after).
constexpr int kMaxRanges = 32;

} // namespace

bool CheckSpellingPart(const QString &slice, const TSpellResume &resume, int from, int to,
                       const QString &defaultLanguage, TSpeller *speller, QList<TMisspelling> *out)
{
    if (!speller)
        return false;
    const int sliceEnd = resume.Position + int(slice.size());
    QList<TMisspelling> found;
    bool answered = true;
    ForEachSpellWord(MaskServerBlocks(slice), resume, defaultLanguage, [&](const TSpellWord &w) {
        if (w.Position >= to)
            return false;
        // A word cut by the slice's end is not judged.
        if (w.Position < from || w.Position + w.Length >= sliceEnd)
            return true;
        const std::optional<bool> ok = speller->IsCorrectNow(w.Word, w.Language);
        if (!ok) {
            answered = false;
            return false;
        }
        if (!*ok)
            found << TMisspelling{w.Position, w.Length, w.Word, w.Language};
        return true;
    });
    if (answered)
        *out = found;
    return answered;
}

void TSpellingLayer::Add(int from, int to, quint64 version, const QList<TMisspelling> &words)
{
    if (to <= from)
        return;
    m_words.removeIf([&](const TMisspelling &m) { return m.Position >= from && m.Position < to; });
    for (const TMisspelling &m : words) {
        if (m.Position >= from && m.Position < to)
            m_words << m;
    }
    std::stable_sort(m_words.begin(), m_words.end(),
                     [](const TMisspelling &a, const TMisspelling &b) { return a.Position < b.Position; });
    m_ranges << TRange{from, to, version};
    while (m_ranges.size() > kMaxRanges) {
        const TRange old = m_ranges.takeFirst();
        // Its words go too, save those a newer part read again.
        m_words.removeIf([&](const TMisspelling &m) {
            if (m.Position < old.From || m.Position >= old.To)
                return false;
            for (const TRange &r : std::as_const(m_ranges)) {
                if (m.Position >= r.From && m.Position < r.To)
                    return false;
            }
            return true;
        });
    }
}

void TSpellingLayer::Edit(int position, int removed, int added)
{
    const int delta = added - removed;
    // A place inside the removed text goes to the end of what replaced it.
    const auto move = [&](int p) {
        if (p <= position)
            return p;
        if (p >= position + removed)
            return p + delta;
        return position + added;
    };
    for (TRange &r : m_ranges) {
        r.From = move(r.From);
        r.To = std::max(move(r.To), r.From);
    }
    // A part replaced whole (a new text loaded) is no longer known.
    m_ranges.removeIf([](const TRange &r) { return r.To <= r.From; });
    // As with the thread's result: an edit touching a word or either of its
    // ends changes what was read there.
    m_words.removeIf([&](const TMisspelling &m) {
        return m.Position <= position + removed && m.Position + m.Length >= position;
    });
    for (TMisspelling &m : m_words) {
        if (m.Position > position)
            m.Position += delta;
    }
}

void TSpellingLayer::DropUpTo(quint64 version)
{
    QList<TRange> kept;
    for (const TRange &r : std::as_const(m_ranges)) {
        if (r.Version > version)
            kept << r;
    }
    if (kept.size() == m_ranges.size())
        return;
    m_ranges = kept;
    m_words.removeIf([&](const TMisspelling &m) { return !Covers(m.Position); });
}

void TSpellingLayer::Clear()
{
    m_ranges.clear();
    m_words.clear();
}

void TSpellingLayer::DropWord(const QString &word)
{
    m_words.removeIf([&](const TMisspelling &m) { return m.Word == word; });
}

bool TSpellingLayer::Covers(int position) const
{
    for (const TRange &r : m_ranges) {
        if (position >= r.From && position < r.To)
            return true;
    }
    return false;
}
