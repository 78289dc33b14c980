// The text a reader of a page sees, cut into words for the spelling check:
// text between tags and the alt, title and placeholder values and the
// content of description and keywords META tags, entities decoded, each
// word with its place in the page and its language.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

struct TSpellWord {
    int Position = 0;  // offset of the word's first source character
    int Length = 0;    // source characters, entities included
    QString Word;      // as read: entities decoded, soft hyphens dropped
    QString Language;  // primary language subtag: "cs", "en", ...
};

// A run of source text with its entities decoded. Source has one entry more
// than Text: Source[k] is the offset of the source of Text[k], the last one
// the end of the run.
struct TDecodedText {
    QString Text;
    QList<int> Source;
};
TDecodedText DecodeEntities(QStringView source, int offset);

// "cs-CZ" -> "cs", "EN" -> "en"; empty for an empty or unusable value.
QString PrimaryLanguage(QStringView lang);

// A place between tags where reading the page can start over, with the
// elements open there (for their lang attributes and end tags).
struct TSpellElement {
    QString Name;
    QString Language; // from its lang attribute, or empty
};
struct TSpellResume {
    int Position = 0;
    QList<TSpellElement> Open;
};

// The words of text (its server blocks masked already) in the order they
// stand. A word takes the language of the nearest enclosing element with a
// lang attribute, else defaultLanguage. Script and style blocks, comments,
// tag names, other attributes, entities, URLs and e-mail addresses give no
// words; nor do words with digits, words in capitals and single letters.
// Linear in the length of text.
QList<TSpellWord> ExtractSpellWords(const QString &text, const QString &defaultLanguage);
// The same words handed to visit one by one, so a long page needs no list of
// them; visit returns false to stop.
void ForEachSpellWord(const QString &text, const QString &defaultLanguage,
                      const std::function<bool(const TSpellWord &)> &visit);
// The same, where text is the part of a page from the place from stands for
// on (word positions count from the page's start). When resumes is given, a
// place between tags is added to it about every resumeEvery characters, so
// that a later read of part of the page can start near where it wants to.
void ForEachSpellWord(const QString &text, const TSpellResume &from, const QString &defaultLanguage,
                      const std::function<bool(const TSpellWord &)> &visit,
                      QList<TSpellResume> *resumes = nullptr, int resumeEvery = 0);
