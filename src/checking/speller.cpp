/*
 * Answers spelling questions through Hunspell, one dictionary per language, loaded on first use
 * under a single mutex that every public member takes. DictionaryLocked finds or loads a
 * dictionary and stores even a failed search as a null entry. SpellLocked then answers from each
 * dictionary's Known cache before asking Hunspell. The user's list is kept twice, as m_userWords
 * for lookups and m_userOrder for file order, and its words are also added into every loaded
 * engine, while ignored words live only in m_ignored. IsCorrectNow never loads anything, so it
 * needs IsCorrect, HasLanguage or Suggestions to have asked for that language first.
 */
#include "checking/speller.h"

#include "checking/user_dictionary.h"

#include "io/durable_file.h"
#include "io/io_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

struct TSpeller::TDictionary {
    std::unique_ptr<Hunspell> Engine;
    bool Utf8 = true;
    QString Encoding;
    // Answers already given: page text repeats its words a great deal.
    QHash<QString, bool> Known;
    // The user's words this dictionary did not know: only these are taken
    // out again, since removing a word removes the dictionary's own too.
    QSet<QString> UserAdded;

    // A word the dictionary's charset cannot hold encodes to empty and is skipped, and so is a
    // word the engine already accepts, so that word never enters UserAdded.
    void AddUserWord(const QString &word)
    {
        const std::string encoded = Encode(word);
        if (encoded.empty() || UserAdded.contains(word) || Engine->spell(encoded))
            return;
        Engine->add(encoded);
        UserAdded.insert(word);
    }
    void RemoveUserWords()
    {
        for (const QString &w : std::as_const(UserAdded))
            Engine->remove(Encode(w));
        UserAdded.clear();
    }

    // Empty means "nothing to ask", for an empty word or one with a character the charset lacks.
    // SpellLocked counts it correct, Suggestions returns nothing and AddUserWord skips it.
    std::string Encode(const QString &word) const
    {
        if (Utf8)
            return word.toStdString();
        QStringEncoder e(Encoding.toLatin1().constData());
        const QByteArray b = e.encode(word);
        return e.hasError() ? std::string() : b.toStdString();
    }
    QString Decode(const std::string &s) const
    {
        if (Utf8)
            return QString::fromStdString(s);
        QStringDecoder d(Encoding.toLatin1().constData());
        return d.decode(QByteArray::fromStdString(s));
    }
};

TSpeller::TSpeller(const QStringList &dictionaryDirs) : m_dirs(dictionaryDirs) {}

TSpeller::~TSpeller() = default;

QStringList TSpeller::DefaultDictionaryDirs()
{
    return {u"/usr/share/hunspell"_s, u"/usr/share/myspell/dicts"_s, u"/usr/share/myspell"_s};
}

// The caller holds m_mutex. Names are tried in order: the preferred country, the bare language,
// then every language_*.dic of each dir by name. For "en" that is en_US, en_GB, en, en_AU, en_GB,
// en_US and so on, where repeats only retry. For each name the dirs are searched in order, and the
// first pair with a usable encoding wins.
TSpeller::TDictionary *TSpeller::DictionaryLocked(const QString &language)
{
    const auto found = m_dictionaries.find(language);
    if (found != m_dictionaries.end())
        return found->second.get();
    std::unique_ptr<TDictionary> dict;
    if (!language.isEmpty()) {
        // The country most pages of the language are written for first,
        // then any installed variant of it.
        QStringList names;
        if (language == u"cs"_s)
            names << u"cs_CZ"_s;
        else if (language == u"en"_s)
            names << u"en_US"_s << u"en_GB"_s;
        else if (language == u"sk"_s)
            names << u"sk_SK"_s;
        names << language;
        for (const QString &dir : m_dirs) {
            // The pattern includes the underscore, so "en" does not pick up a language whose code
            // merely starts with "en"; chopped(4) drops ".dic".
            const QStringList variants = QDir(dir).entryList({language + u"_*.dic"_s}, QDir::Files, QDir::Name);
            for (const QString &v : variants)
                names << v.chopped(4);
        }
        for (const QString &name : names) {
            for (const QString &dir : m_dirs) {
                const QString aff = dir + u'/' + name + u".aff"_s;
                const QString dic = dir + u'/' + name + u".dic"_s;
                if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
                    continue;
                auto d = std::make_unique<TDictionary>();
                d->Engine = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                       QFile::encodeName(dic).constData());
                d->Encoding = QString::fromStdString(d->Engine->get_dict_encoding()).toUpper();
                d->Utf8 = d->Encoding == u"UTF-8"_s || d->Encoding.isEmpty();
                // The continue tries the same name in the next dir, then the next names.
                if (!d->Utf8 && !QStringEncoder(d->Encoding.toLatin1().constData()).isValid())
                    continue; // an encoding this build cannot write: not usable
                // A dictionary loaded late gets the user's words in the same order as the ones
                // loaded earlier.
                for (const QString &w : std::as_const(m_userOrder))
                    d->AddUserWord(w);
                dict = std::move(d);
                break;
            }
            if (dict)
                break;
        }
    }
    TDictionary *result = dict.get();
    // Stored even when null, so a missing language is not searched for on disk again; the empty
    // language always stores null.
    m_dictionaries[language] = std::move(dict);
    return result;
}

bool TSpeller::HasLanguage(const QString &language)
{
    std::lock_guard lock(m_mutex);
    return DictionaryLocked(language) != nullptr;
}

// Each dictionary keeps its own cache, because the same word can be right in one language and
// wrong in another.
bool TSpeller::SpellLocked(TDictionary *d, const QString &word)
{
    const auto known = d->Known.constFind(word);
    if (known != d->Known.constEnd())
        return *known;
    const std::string encoded = d->Encode(word);
    const bool ok = encoded.empty() || d->Engine->spell(encoded);
    // The cache is bounded by dropping it whole, so it never holds more than 200001 answers.
    if (d->Known.size() > 200000)
        d->Known.clear();
    d->Known.insert(word, ok);
    return ok;
}

bool TSpeller::IsCorrect(const QString &word, const QString &language)
{
    std::lock_guard lock(m_mutex);
    if (m_ignored.contains(word) || m_userWords.contains(word))
        return true;
    TDictionary *d = DictionaryLocked(language);
    if (!d)
        return true;
    return SpellLocked(d, word);
}

std::optional<bool> TSpeller::IsCorrectNow(const QString &word, const QString &language)
{
    // At most 2 ms, by polling: a timed lock on the steady clock
    // (pthread_mutex_clocklock) is invisible to ThreadSanitizer, which then
    // takes every answer given under it for a race.
    std::unique_lock lock(m_mutex, std::defer_lock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    // About forty tries, 50 µs apart, before giving up.
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (m_ignored.contains(word) || m_userWords.contains(word))
        return true;
    // find, not DictionaryLocked, so this never reads files. A language not asked for yet gives
    // nullopt, while one asked for but not installed has a null entry and answers true below.
    const auto loaded = m_dictionaries.find(language);
    if (loaded == m_dictionaries.end())
        return std::nullopt; // not asked for yet: the checking thread loads it
    TDictionary *d = loaded->second.get();
    if (!d)
        return true;
    return SpellLocked(d, word);
}

QStringList TSpeller::Suggestions(const QString &word, const QString &language, int max)
{
    std::lock_guard lock(m_mutex);
    TDictionary *d = DictionaryLocked(language);
    QStringList out;
    if (!d)
        return out;
    const std::string encoded = d->Encode(word);
    if (encoded.empty())
        return out;
    // Hunspell builds its full list; only the first max are decoded, and none when max is 0 or
    // less.
    for (const std::string &s : d->Engine->suggest(encoded)) {
        if (out.size() >= max)
            break;
        out << d->Decode(s);
    }
    return out;
}

void TSpeller::Ignore(const QString &word)
{
    std::lock_guard lock(m_mutex);
    m_ignored.insert(word);
}

// The old words must come out of every engine through UserAdded before the new list replaces
// m_userOrder; otherwise they could no longer be told apart from the dictionaries' own.
void TSpeller::SetUserDictionary(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_userPath = path;
    // The words of an earlier list are forgotten by the loaded dictionaries.
    for (auto &[language, d] : m_dictionaries) {
        if (d)
            d->RemoveUserWords();
    }
    m_userWords.clear();
    m_userOrder.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_userOrder = UserDictionary::Parse(f.readAll());
    m_userWords = QSet<QString>(m_userOrder.begin(), m_userOrder.end());
    for (auto &[language, d] : m_dictionaries) {
        if (!d)
            continue;
        for (const QString &w : std::as_const(m_userOrder))
            d->AddUserWord(w);
        // Cached answers were given under the old list.
        d->Known.clear();
    }
}

QString TSpeller::UserDictionaryPath() const
{
    std::lock_guard lock(m_mutex);
    return m_userPath;
}

QStringList TSpeller::UserWords() const
{
    std::lock_guard lock(m_mutex);
    return m_userOrder;
}

// A word that is not storable after cleaning gives false and leaves error untouched. A word
// already known skips the update in memory but still rewrites the file. The mutex stays held
// through the disk write, so IsCorrectNow on the user's thread may answer nullopt meanwhile.
bool TSpeller::AddToUserDictionary(const QString &word, QString *error)
{
    std::lock_guard lock(m_mutex);
    const QString w = UserDictionary::Clean(word);
    if (!UserDictionary::Storable(w))
        return false;
    if (!m_userWords.contains(w)) {
        m_userWords.insert(w);
        m_userOrder << w;
        for (auto &[language, d] : m_dictionaries) {
            if (d) {
                d->AddUserWord(w);
                // A false answer cached before the word was added would otherwise outlive it.
                d->Known.remove(w);
            }
        }
    }
    if (m_userPath.isEmpty())
        return true;
    // The whole list written anew through the durable writer: a failed write
    // leaves the old file as it was instead of half a line.
    const QByteArray bytes = UserDictionary::Format(m_userOrder);
    // Makes the folder so that a first word can be saved where no folder exists yet.
    QDir().mkpath(QFileInfo(m_userPath).absolutePath());
    try {
        DurableFile::Write(m_userPath, bytes);
    } catch (const EInOutError &e) {
        if (error)
            *error = u"Slovo se nepodařilo zapsat do uživatelského slovníku %1: %2"_s.arg(m_userPath, e.systemMessage());
        return false;
    }
    return true;
}
