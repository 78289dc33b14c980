/*
 * Keeps the tag inspector's share of the first page, in thousandths, under key Inspektor of
 * section Okna in the settings file, and converts that share to and from the two pane heights,
 * clamped to MinShare..MaxShare.
 */
#include "workpanel/panel_split.h"

#include "errorreport/io_error.h"
#include "settings/ini_file.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace PanelSplit {

namespace {
const QString kSection = u"Okna"_s;
const QString kKey = u"Inspektor"_s;
} // namespace

int ReadInspectorShare(const QString &configPath)
{
    TIniFile ini;
    if (!ini.Load(configPath))
        return DefaultInspectorShare;
    bool ok = false;
    const int share = ini.ReadString(kSection, kKey, QString()).trimmed().toInt(&ok);
    return ok && share >= MinShare && share <= MaxShare ? share : DefaultInspectorShare;
}

void WriteInspectorShare(const QString &configPath, int share)
{
    TIniFile ini;
    QString error;
    if (!ini.Load(configPath, &error))
        throw EInOutError(configPath, error);
    ini.WriteString(kSection, kKey, QString::number(std::clamp(share, MinShare, MaxShare)));
    ini.Save(configPath);
}

int ShareOf(int listHeight, int inspectorHeight)
{
    const int total = listHeight + inspectorHeight;
    if (total <= 0)
        return DefaultInspectorShare;
    // Rounded to the nearest value in 64 bits, so height times 1000 cannot overflow: list 300 and
    // inspector 500 give (500000 + 400) / 800 = 625, while list 0 and inspector 50 give 1000,
    // clamped to 900.
    return std::clamp(int((qint64(inspectorHeight) * 1000 + total / 2) / total), MinShare, MaxShare);
}

int InspectorHeight(int share, int total)
{
    return int(qint64(total) * std::clamp(share, MinShare, MaxShare) / 1000);
}

} // namespace PanelSplit
