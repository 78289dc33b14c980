/*
 * Keeps the inspector's share of the first page, in thousandths, under key Inspektor of section
 * Okna in the settings file, and converts it to and from pane heights. A failed read falls back to
 * DefaultInspectorShare. A write is clamped to MinShare..MaxShare and throws EInOutError when the
 * file cannot be read.
 */
#include "workpanel_core/panel_split.h"

#include "io/io_error.h"
#include "settings_core/ini_file.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace PanelSplit {

namespace {
const QString kSection = u"Okna"_s;
const QString kKey = u"Inspektor"_s;
} // namespace

int ReadInspectorShare(const QString &configPath)
{
    const TReadResult<TIniFile> read = TIniFile::Read(configPath);
    if (!read.ok())
        return DefaultInspectorShare;
    const TIniFile &ini = read.value();
    bool ok = false;
    const int share = ini.ReadString(kSection, kKey, QString()).trimmed().toInt(&ok);
    // An out-of-range value is not clamped: " 950" reads as 550, while " 700 " reads as 700.
    return ok && share >= MinShare && share <= MaxShare ? share : DefaultInspectorShare;
}

void WriteInspectorShare(const QString &configPath, int share)
{
    TReadResult<TIniFile> read = TIniFile::Read(configPath);
    if (!read.ok())
        throw EInOutError(configPath, read.reason());
    TIniFile &ini = read.value();
    ini.WriteString(kSection, kKey, QString::number(std::clamp(share, MinShare, MaxShare)));
    ini.Save(configPath);
}

int ShareOf(int listHeight, int inspectorHeight)
{
    const int total = listHeight + inspectorHeight;
    if (total <= 0)
        return DefaultInspectorShare;
    return std::clamp(int((qint64(inspectorHeight) * 1000 + total / 2) / total), MinShare, MaxShare);
}

int InspectorHeight(int share, int total)
{
    // Truncates: a share of 625 over 801 pixels gives 500 pixels for the inspector.
    return int(qint64(total) * std::clamp(share, MinShare, MaxShare) / 1000);
}

} // namespace PanelSplit
