/*
 * Reads and writes config.ini's section "Kontrola" through TIniFile, refusing a doctype or
 * language the program does not offer. Also tells from a path's extension whether a page is
 * checked.
 */
#include "settings_core/check_settings.h"

#include "checking/html_check.h"
#include "settings_core/ini_file.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kSection = u"Kontrola"_s;
} // namespace

TCheckSettings ReadCheckSettings(const TIniFile &ini)
{
    // d carries the struct's defaults, and each missing or refused value takes its field from d.
    const TCheckSettings d;
    TCheckSettings s;
    s.Html = ini.ReadBool(kSection, u"HTML"_s, d.Html);
    s.ErrorsOnly = ini.ReadBool(kSection, u"Jenchyby"_s, d.ErrorsOnly);
    // The value is trimmed and lowercased before the lookup, so " HTML5 " is accepted as "html5".
    s.Doctype = ini.ReadString(kSection, u"Doctype"_s, d.Doctype).trimmed().toLower();
    if (!CheckDoctypes().contains(s.Doctype))
        s.Doctype = d.Doctype;
    s.Spelling = ini.ReadBool(kSection, u"Pravopis"_s, d.Spelling);
    s.Language = ini.ReadString(kSection, u"Jazyk"_s, d.Language).trimmed().toLower();
    bool known = false;
    for (const char *l : CheckLanguages)
        known = known || s.Language == QLatin1StringView(l);
    if (!known)
        s.Language = d.Language;
    return s;
}

void WriteCheckSettings(TIniFile &ini, const TCheckSettings &s)
{
    ini.WriteBool(kSection, u"HTML"_s, s.Html);
    ini.WriteBool(kSection, u"Jenchyby"_s, s.ErrorsOnly);
    ini.WriteString(kSection, u"Doctype"_s, s.Doctype);
    ini.WriteBool(kSection, u"Pravopis"_s, s.Spelling);
    ini.WriteString(kSection, u"Jazyk"_s, s.Language);
}

bool IsCheckedPage(const QString &path)
{
    static const QStringList extensions{u"htm"_s,  u"html"_s, u"xhtml"_s, u"shtml"_s, u"shtm"_s,
                                        u"php"_s,  u"php3"_s, u"php4"_s,  u"php5"_s,  u"phtml"_s,
                                        u"asp"_s,  u"aspx"_s};
    const qsizetype dot = path.lastIndexOf(u'.');
    // The dot must lie in the last path segment: "dir.v2/page" has none there and is no page,
    // while "Index.HTML" matches as "html".
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return false;
    return extensions.contains(path.mid(dot + 1).toLower());
}
