/*
 * Loads the Code Filler word list: each line "word;/;kind" is parsed into an entry with
 * lower-cased forms and a kind, and SetLines also builds m_byWord, a permutation of entry indexes
 * sorted by lower-cased word, so IndexesStartingWith can find prefix matches by binary search.
 * ReadFile and LoadVocabulary read the Windows-1250 text and report failures as results, while
 * ReadLines throws. SaveVocabulary writes the lines back sorted by their bytes with CRLF endings.
 * IsCheckParameter rereads its index file on every call.
 */
#include "assistant/code_vocabulary.h"

#include <algorithm>
#include <numeric>

#include "io/codec.h"
#include "io/durable_file.h"
#include "io/io_error.h"
#include "io/system_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kSeparator = u";/;"_s;

// A missing file gives no lines and sets *exists to false. A file that is present but cannot be
// opened or read throws EInOutError instead.
QStringList ReadLines(const QString &path, bool *exists)
{
    QFile f(path);
    *exists = f.exists();
    if (!*exists)
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(path, f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(path, f.errorString());
    return Codec::SplitLines(Codec::DecodeWin1250(bytes));
}

} // namespace

bool TCodeVocabulary::ParseLine(const QString &line, Tcodeassistantword *record)
{
    // The kind follows the first separator, and the qualifier follows the kind's first dot. For
    // example, "red;/;CssValue.color" gives the word "red", the kind "CssValue.color" and the
    // qualifier "color". A line without the separator returns false, and SetLines skips it.
    const qsizetype at = line.indexOf(kSeparator);
    if (at < 0)
        return false;
    record->Word = line.left(at);
    record->Kind = line.mid(at + kSeparator.size());
    const qsizetype dot = record->Kind.indexOf(u'.');
    record->Qualifier = dot < 0 ? QString() : record->Kind.mid(dot + 1);
    return true;
}

TCodeVocabulary::TKindWord TCodeVocabulary::KindWordOf(const QString &kind)
{
    // The match ignores case. Kinds that match no test become None.
    const QString k = kind.toLower();
    if (k == u"htmltag"_s)
        return TKindWord::HtmlTag;
    if (k == u"htmlparam"_s)
        return TKindWord::HtmlParam;
    if (k == u"userdefined"_s)
        return TKindWord::UserDefined;
    if (k == u"tscript"_s)
        return TKindWord::TScript;
    if (k.startsWith(u"javascript"_s))
        return TKindWord::JavaScript;
    if (k.startsWith(u"typejavascript"_s))
        return TKindWord::TypeJavaScript;
    if (k == u"php"_s)
        return TKindWord::Php;
    if (k == u"vbscript"_s)
        return TKindWord::VbScript;
    if (k.startsWith(u"vbscript."_s))
        return TKindWord::VbMember;
    if (k == u"cssproperty"_s)
        return TKindWord::CssProperty;
    if (k.startsWith(u"cssvalue."_s))
        return TKindWord::CssValue;
    if (k.startsWith(u"htmlvalue."_s))
        return TKindWord::HtmlValue;
    return TKindWord::None;
}

void TCodeVocabulary::SetLines(const QStringList &lines)
{
    QList<TEntry> entries;
    entries.reserve(lines.size());
    for (const QString &line : lines) {
        TEntry e;
        if (!ParseLine(line, &e.Record))
            continue;
        e.LowerWord = e.Record.Word.toLower();
        e.LowerQualifier = e.Record.Qualifier.toLower();
        e.KindWord = KindWordOf(e.Record.Kind);
        entries.append(std::move(e));
    }
    m_entries = std::move(entries);
    // The sort is stable, so entries with equal lower-cased words stay in file order. An entry's
    // position in the sort does not change its index in m_entries.
    m_byWord.resize(size_t(m_entries.size()));
    std::iota(m_byWord.begin(), m_byWord.end(), 0);
    std::stable_sort(m_byWord.begin(), m_byWord.end(),
                     [this](int a, int b) { return m_entries[a].LowerWord < m_entries[b].LowerWord; });
}

void TCodeVocabulary::IndexesStartingWith(const QString &lowerPrefix, std::vector<int> *indexes) const
{
    // lowerPrefix must already be lower case, because the entries are ordered by LowerWord.
    // Matches are appended to *indexes without clearing it, and an empty prefix appends every
    // entry.
    auto it = std::lower_bound(m_byWord.begin(), m_byWord.end(), lowerPrefix,
                               [this](int i, const QString &p) { return m_entries[i].LowerWord < p; });
    for (; it != m_byWord.end() && m_entries[*it].LowerWord.startsWith(lowerPrefix); ++it)
        indexes->push_back(*it);
}

TReadResult<QStringList> TCodeVocabulary::ReadFile(const QString &path)
{
    QFile f(path);
    // A missing vocabulary counts as read, with no lines.
    if (!f.exists())
        return QStringList();
    const auto unreadable = [&] {
        const QString reason = CzechSystemMessage(f.errorString());
        // The system's reason and the file, as an I/O error is written out.
        return TReadResult<QStringList>::Unreadable(
            path, u"Slovní zásobu Code Filleru se nepodařilo načíst.\n"_s + reason + u": "_s + path, reason);
    };
    if (!f.open(QIODevice::ReadOnly))
        return unreadable();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return unreadable();
    const QStringList lines = Codec::SplitLines(Codec::DecodeWin1250(bytes));
    // Text containing a NUL byte is reported as a failure. The failure carries the number of lines
    // before the first NUL and all of the decoded lines.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        return TReadResult<QStringList>::Failure(
            path, u"Slovní zásoba Code Filleru "_s + path + u" není textový soubor."_s,
            int(Codec::SplitLines(Codec::DecodeWin1250(bytes.left(nul))).size()), lines);
    }
    return lines;
}

TReadResult<QStringList> TCodeVocabulary::LoadVocabulary(const QString &path)
{
    TReadResult<QStringList> read = ReadFile(path);
    // An unreadable file, whose result carries the system's reason, leaves the entries loaded
    // before in place.
    if (read.ok() || read.reason().isEmpty())
        SetLines(read.value());
    return read;
}

const TCodeVocabulary::TEntry *TCodeVocabulary::FindWord(const QString &word) const
{
    // The search is linear and matches exact case, returning the first match in file order. The
    // pointer stays valid only until the next SetLines.
    for (const TEntry &e : m_entries) {
        if (e.Record.Word == word)
            return &e;
    }
    return nullptr;
}

void TCodeVocabulary::SaveVocabulary(const QString &path, const QStringList &lines)
{
    QList<QByteArray> encoded;
    encoded.reserve(lines.size());
    for (const QString &line : lines)
        encoded.append(Codec::EncodeWin1250(line));
    // Byte order of the 8-bit text: capitals before small letters; lines
    // that compare equal keep their order.
    std::stable_sort(encoded.begin(), encoded.end());
    QByteArray bytes;
    for (const QByteArray &line : encoded)
        bytes += line + "\r\n";

    // The folder is created first, so the write also works for a user folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    DurableFile::Write(path, bytes);
}

bool TCodeVocabulary::IsCheckParameter(const QString &checkIndexPath, const QString &name)
{
    bool exists = false;
    const QStringList lines = ReadLines(checkIndexPath, &exists);
    // Each whole line is compared with name, ignoring case. A missing index gives false, while an
    // unreadable one throws from ReadLines.
    return std::any_of(lines.begin(), lines.end(), [&name](const QString &line) {
        return line.compare(name, Qt::CaseInsensitive) == 0;
    });
}

int TCodeVocabulary::CountChar(const QString &text, QChar ch)
{
    return int(text.count(ch));
}
