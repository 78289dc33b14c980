// The spelling check's user dictionary: any bytes give clean, distinct words
// that write and read back the same; the speller loaded from the file knows
// them (and forgets the last file's), and a word added goes to the file's
// end without losing one.
#include "checking/speller.h"
#include "checking/user_dictionary.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// A dictionary of our own, small enough to load for every input.
QString TinyDictionaryDir()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QFile aff(dir.filePath(QStringLiteral("xx_XX.aff")));
        QFile dic(dir.filePath(QStringLiteral("xx_XX.dic")));
        return aff.open(QIODevice::WriteOnly) && aff.write("SET UTF-8\nTRY aeiou\n") > 0
               && dic.open(QIODevice::WriteOnly) && dic.write("2\nslovo\nkůň\n") > 0;
    }();
    Fuzz::Check(made, "the tiny dictionary is written");
    return dir.path();
}

bool WholeUnicode(const QString &w)
{
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (w[i].isHighSurrogate() && i + 1 < w.size() && w[i + 1].isLowSurrogate())
            ++i;
        else if (w[i].isSurrogate())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QStringList words = UserDictionary::Parse(bytes);
    Fuzz::Check(QSet<QString>(words.begin(), words.end()).size() == words.size(), "no word twice");
    bool whole = true;
    for (const QString &w : words) {
        Fuzz::Check(UserDictionary::Storable(w), "every word clean and on one line");
        whole = whole && WholeUnicode(w);
    }
    const QByteArray written = UserDictionary::Format(words);
    // Half a surrogate pair has no UTF-8 form: only whole characters survive.
    if (whole) {
        Fuzz::Check(UserDictionary::Parse(written) == words, "written words read back the same");
        Fuzz::Check(UserDictionary::Format(UserDictionary::Parse(written)) == written, "and write the same");
    }

    const QString path = Fuzz::AsFile("vlastni.dic", data, size);
    // One speller for all inputs: each new list replaces the words of the last.
    static TSpeller speller({TinyDictionaryDir()});
    Fuzz::Check(speller.HasLanguage(QStringLiteral("xx")), "the tiny dictionary loads");
    speller.SetUserDictionary(path);
    Fuzz::Check(speller.UserWords() == words, "the speller takes the file's words");
    for (const QString &w : words.mid(0, 8))
        Fuzz::Check(speller.IsCorrect(w, QStringLiteral("xx")), "and knows them");
    Fuzz::Check(speller.IsCorrect(QStringLiteral("kůň"), QStringLiteral("xx")), "the dictionary's own words stay");
    static QString lastAdded;
    if (!lastAdded.isEmpty() && !words.contains(lastAdded))
        Fuzz::Check(!speller.IsCorrect(lastAdded, QStringLiteral("xx")), "but not the words of the last file");
    if (!whole)
        return 0;
    const QString added = QStringLiteral("přidané%1").arg(words.size());
    QString error;
    Fuzz::Check(speller.AddToUserDictionary(added, &error), "a word is added");
    lastAdded = added;
    QStringList expected = words;
    if (!expected.contains(added))
        expected << added;
    QFile f(path);
    Fuzz::Check(f.open(QIODevice::ReadOnly), "the file is there");
    Fuzz::Check(UserDictionary::Parse(f.readAll()) == expected, "with every word it had and the new one last");
    return 0;
}
