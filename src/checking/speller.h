// Spelling through Hunspell: one dictionary per language, loaded when first
// asked for, the user's own word list and the words ignored this session.
// Every member is safe to call from the checking thread and the user's
// thread at once.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

class Hunspell;

class TSpeller
{
public:
    explicit TSpeller(const QStringList &dictionaryDirs = DefaultDictionaryDirs());
    ~TSpeller();

    // Where the system's Hunspell dictionaries are installed.
    static QStringList DefaultDictionaryDirs();

    // Whether a dictionary for language ("cs", "en") is installed; loads it.
    bool HasLanguage(const QString &language);
    // True for a correct word, an ignored or user's word, and any word of a
    // language without a dictionary (that language is not checked).
    bool IsCorrect(const QString &word, const QString &language);
    // The same for the user's thread, which must not wait: nullopt while a
    // dictionary is still being loaded or the checking thread holds the
    // speller for more than a moment. Loads nothing itself.
    std::optional<bool> IsCorrectNow(const QString &word, const QString &language);
    // Hunspell's first suggestions for word, at most max of them.
    QStringList Suggestions(const QString &word, const QString &language, int max = 6);

    // "Ignorovat": the word counts as correct until the program ends.
    void Ignore(const QString &word);

    // The user's dictionary file: UTF-8, one word a line. Reading a missing
    // file is no error; its words count as correct in every language.
    void SetUserDictionary(const QString &path);
    QString UserDictionaryPath() const;
    QStringList UserWords() const;
    // "Přidat do slovníku": the word appended to the file and known from
    // now on. False with a Czech message when the file cannot be written
    // (the word still counts as correct this session).
    bool AddToUserDictionary(const QString &word, QString *error = nullptr);

private:
    struct TDictionary;
    TDictionary *DictionaryLocked(const QString &language);
    // Whether d knows word, its answers remembered; the lock held.
    static bool SpellLocked(TDictionary *d, const QString &word);

    mutable std::mutex m_mutex;
    QStringList m_dirs;
    std::map<QString, std::unique_ptr<TDictionary>> m_dictionaries; // null: not installed
    QSet<QString> m_ignored;
    QSet<QString> m_userWords;
    QStringList m_userOrder;
    QString m_userPath;
};
