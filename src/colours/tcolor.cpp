/*
 * Translates between toolkit colour values, the sixteen standard identifiers and text. One table
 * of name, 0x00BBGGRR value and Czech caption drives every lookup. Parsing tries the identifiers
 * before numbers, and the identifier and display forms read the same table.
 */
#include "colours/tcolor.h"

namespace TColors {

namespace {

struct Named {
    const char *name;
    TColor value;
    const char16_t *czech;
};

// Values are 0x00BBGGRR, so the low byte is red: clRed is 0x0000FF and clBlue is 0xFF0000.
constexpr Named kStandard[] = {
    {"clBlack", 0x000000, u"Černá"},       {"clMaroon", 0x000080, u"Kaštanová"},
    {"clGreen", 0x008000, u"Zelená"},      {"clOlive", 0x008080, u"Olivová"},
    {"clNavy", 0x800000, u"Tmavomodrá"},   {"clPurple", 0x800080, u"Fialová"},
    {"clTeal", 0x808000, u"Modrozelená"},  {"clGray", 0x808080, u"Šedá"},
    {"clSilver", 0xC0C0C0, u"Stříbrná"},   {"clRed", 0x0000FF, u"Červená"},
    {"clLime", 0x00FF00, u"Limetková"},    {"clYellow", 0x00FFFF, u"Žlutá"},
    {"clBlue", 0xFF0000, u"Modrá"},        {"clFuchsia", 0xFF00FF, u"Purpurová"},
    {"clAqua", 0xFFFF00, u"Azurová"},      {"clWhite", 0xFFFFFF, u"Bílá"},
};

} // namespace

const QStringList &StandardIdentifiers()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const QStringList names = [] {
        QStringList l;
        for (const Named &n : kStandard)
            l << QString::fromLatin1(n.name);
        return l;
    }();
    return names;
}

bool StringToColor(const QString &text, TColor *colour)
{
    const QString t = text.trimmed();
    for (const Named &n : kStandard) {
        if (t.compare(QString::fromLatin1(n.name), Qt::CaseInsensitive) == 0) {
            *colour = n.value;
            return true;
        }
    }
    bool ok = false;
    qlonglong v = 0;
    // Numbers are tried only when no identifier matched. "$FF" and "0xff" both give 255, which is
    // pure red. A negative number or one above 32 bits fails and leaves *colour as it was.
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0xFFFFFFFFLL)
        return false;
    *colour = static_cast<TColor>(v);
    return true;
}

QString ColorToIdentifier(TColor colour)
{
    for (const Named &n : kStandard) {
        // The top byte is masked off here, so 0x01FFFFFF still names clWhite.
        if (n.value == (colour & 0xFFFFFF))
            return QString::fromLatin1(n.name);
    }
    return {};
}

QColor ToQColor(TColor colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QString DisplayName(TColor colour)
{
    for (const Named &n : kStandard) {
        // Unlike ColorToIdentifier, this compares the whole value. Otherwise the hex form puts red
        // first: 0x123456 shows as "#563412".
        if (n.value == colour)
            return QString::fromUtf16(n.czech);
    }
    return ToQColor(colour).name(QColor::HexRgb).toUpper();
}

} // namespace TColors
