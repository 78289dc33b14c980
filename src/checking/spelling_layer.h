// Spelling checked on the user's thread: the lines in view and those just
// edited, read again at a pause in typing so their underlines follow at
// once, while the checking thread reads the whole page. Kept in the text as
// it is now and ahead of the thread's result, until a result of a text at
// least as new arrives.
#pragma once

#include "checking/check_worker.h"
#include "checking/spell_text.h"

#include <QList>
#include <QString>

class TSpeller;

// The misspelt words among those starting in [from, to) of a page, read from
// part of it: slice is the page from resume.Position on (where reading
// starts over, see ForEachSpellWord), cut a little after to. False, with
// nothing added, when the speller could not answer at once.
bool CheckSpellingPart(const QString &slice, const TSpellResume &resume, int from, int to,
                       const QString &defaultLanguage, TSpeller *speller, QList<TMisspelling> *out);

class TSpellingLayer
{
public:
    struct TRange {
        int From;
        int To;
        quint64 Version; // the text's version when it was read
    };

    // The words found in [from, to) of the text at version, in place of what
    // was known there before.
    void Add(int from, int to, quint64 version, const QList<TMisspelling> &words);
    // An edit: places move with the text; a word the edit touches goes.
    void Edit(int position, int removed, int added);
    // A result of the whole page read at version arrived: what it covers as
    // freshly goes.
    void DropUpTo(quint64 version);
    void Clear();
    // Every word that text goes (added to the dictionary, ignored).
    void DropWord(const QString &word);

    // Whether position, in the text as it is now, lies in a part read here.
    bool Covers(int position) const;
    const QList<TMisspelling> &Words() const { return m_words; } // by position
    const QList<TRange> &Ranges() const { return m_ranges; }     // oldest first

private:
    QList<TRange> m_ranges;
    QList<TMisspelling> m_words;
};
