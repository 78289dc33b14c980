/*
 * Puts errno texts into Czech. SystemErrorText tries Qt's installed translation, then the table
 * kTexts, then a generic Czech lead with the system's own words. CzechSystemMessage goes the other
 * way: it recognises an English strerror message by exact match against the words of each code in
 * kTexts and replaces it with SystemErrorText for that code; any other message passes through
 * unchanged.
 */
#include "io/system_message.h"

#include <QCoreApplication>
#include <QHash>

#include <cerrno>
#include <cstring>

namespace {

struct TErrorText {
    int code;
    const char16_t *czech;
};

// The errors that reading and writing files and folders meet.
constexpr TErrorText kTexts[] = {
    {EACCES, u"Přístup odepřen"},
    {EPERM, u"Operace není povolena"},
    {ENOENT, u"Soubor nebo složka neexistuje"},
    {ENOSPC, u"Na zařízení není volné místo"},
    {EROFS, u"Systém souborů je jen pro čtení"},
    {EIO, u"Chyba vstupu nebo výstupu zařízení"},
    {EDQUOT, u"Překročena disková kvóta"},
    {EEXIST, u"Soubor již existuje"},
    {EISDIR, u"Je to složka, ne soubor"},
    {ENOTDIR, u"Část cesty není složka"},
    {ENAMETOOLONG, u"Název souboru je příliš dlouhý"},
    {EBUSY, u"Zařízení nebo prostředek je zaneprázdněn"},
    {ETXTBSY, u"Soubor je právě používán"},
    {EMFILE, u"Příliš mnoho otevřených souborů"},
    {ENFILE, u"V systému je otevřeno příliš mnoho souborů"},
    {ELOOP, u"Příliš mnoho úrovní symbolických odkazů"},
    {EXDEV, u"Odkaz mezi různými systémy souborů"},
    {ENOTEMPTY, u"Složka není prázdná"},
    {EFBIG, u"Soubor je příliš velký"},
    {EINVAL, u"Neplatný argument"},
    {ENODEV, u"Zařízení neexistuje"},
    {ENXIO, u"Zařízení nebo adresa neexistuje"},
    {EAGAIN, u"Prostředek je dočasně nedostupný"},
    {EINTR, u"Volání systému bylo přerušeno"},
    {EOPNOTSUPP, u"Operace není podporována"},
    {ESTALE, u"Zastaralý odkaz na soubor v síťovém systému souborů"},
    {ENOMEM, u"Nedostatek paměti"},
    {EBADF, u"Chybný popisovač souboru"},
};

// fromLocal8Bit because strerror gives bytes in the process locale's encoding.
QString SystemWords(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The four texts Qt itself translates, in its own context and words.
QString QtTranslation(int code)
{
    const char *english = nullptr;
    switch (code) {
    case EACCES: english = "Permission denied"; break;
    case EMFILE: english = "Too many open files"; break;
    case ENOENT: english = "No such file or directory"; break;
    case ENOSPC: english = "No space left on device"; break;
    default: return {};
    }
    const QString text = QCoreApplication::translate("QIODevice", english);
    // translate returns its source text when no translation is installed, so equality means no
    // Czech and the next source is tried.
    return text == QLatin1String(english) ? QString() : text;
}

// A linear search of kTexts; an empty result for a code not listed sends the caller to the generic
// text.
QString OwnText(int code)
{
    for (const TErrorText &t : kTexts) {
        if (t.code == code)
            return QString::fromUtf16(t.czech);
    }
    return {};
}

} // namespace

QString SystemErrorText(int code)
{
    if (const QString qt = QtTranslation(code); !qt.isEmpty())
        return qt;
    if (const QString own = OwnText(code); !own.isEmpty())
        return own;
    // The number and the system's words are kept, so even an unlisted error stays identifiable.
    return QStringLiteral("Chyba systému č. %1 (%2)").arg(code).arg(SystemWords(code));
}

QString CzechSystemMessage(const QString &message)
{
    // Built on the first call from the current locale's strerror words; where two codes give the
    // same words, insert keeps the later one.
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> h;
        for (const TErrorText &t : kTexts)
            h.insert(SystemWords(t.code), t.code);
        return h;
    }();
    const auto it = codes.constFind(message);
    return it == codes.constEnd() ? message : SystemErrorText(it.value());
}
