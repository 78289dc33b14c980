/*
 * Reads and writes the one-window settings as keys of the [Okna] section, and computes where the
 * window and its splitters go. Values read back are range-checked, so a damaged config.ini yields
 * the defaults (an empty geometry, zero sizes) rather than a window placed off every screen.
 */
#include "settings_core/single_window_layout.h"

#include "app_core/window_layout.h"
#include "settings_core/ini_file.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace SingleWindow {

namespace {

const QString kSection = u"Okna"_s;
const QString kOn = u"JednoOkno"_s;
const QString kGeometry = u"JednoOknoPoloha"_s;
const QString kMaximized = u"JednoOknoMaximalizovane"_s;
const QString kPanel = u"JednoOknoPanel"_s;
const QString kPreview = u"JednoOknoNahled"_s;

// Sizes beyond any screen are a damaged file, not a wish.
constexpr int MaxSize = 100000;

QRect GeometryFromText(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        // Each of x, y, width and height must be an integer within ±MaxSize, as in
        // "10,20,800,600". Any bad part drops the whole rectangle.
        if (!TIniFile::ParseInteger(parts[i].trimmed(), &v[i]) || v[i] < -MaxSize || v[i] > MaxSize)
            return {};
    }
    if (v[2] <= 0 || v[3] <= 0)
        return {};
    return QRect(v[0], v[1], v[2], v[3]);
}

QString GeometryText(const QRect &r)
{
    if (!r.isValid())
        return {};
    // An invalid rectangle is written as an empty value, which GeometryFromText reads back as
    // nothing stored.
    return u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int SizeFrom(const TIniFile &ini, const QString &key)
{
    const int v = ini.ReadInteger(kSection, key, 0);
    // Zero, negative or oversized values all read as 0, the default.
    return v > 0 && v <= MaxSize ? v : 0;
}

} // namespace

TSettings ReadSettings(const TIniFile &ini)
{
    TSettings s;
    s.on = ReadOn(ini);
    s.geometry = GeometryFromText(ini.ReadString(kSection, kGeometry, QString()));
    s.maximized = ini.ReadBool(kSection, kMaximized, false);
    s.panelWidth = SizeFrom(ini, kPanel);
    s.previewHeight = SizeFrom(ini, kPreview);
    return s;
}

void WriteSettings(TIniFile &ini, const TSettings &s)
{
    WriteOn(ini, s.on);
    ini.WriteString(kSection, kGeometry, GeometryText(s.geometry));
    ini.WriteBool(kSection, kMaximized, s.maximized);
    // Negative sizes are stored as 0, so they read back as the default.
    ini.WriteString(kSection, kPanel, QString::number(std::max(0, s.panelWidth)));
    ini.WriteString(kSection, kPreview, QString::number(std::max(0, s.previewHeight)));
}

bool ReadOn(const TIniFile &ini)
{
    return ini.ReadBool(kSection, kOn, false);
}

void WriteOn(TIniFile &ini, bool on)
{
    ini.WriteBool(kSection, kOn, on);
}

QRect FitGeometry(const QRect &stored, const QMargins &frame, const QRect &available)
{
    const QRect room = available.marginsRemoved(frame);
    if (!stored.isValid() || !room.isValid())
        return room.isValid() ? room : available;
    // The size is capped first: a stored 1600×1000 on a 1280×984 room becomes 1280×984 before it
    // is placed within room.
    return MovedInside(QRect(stored.topLeft(), stored.size().boundedTo(room.size())), room);
}

TSplit SplitSizes(int total, int wantedFirst, int defaultFirst, int minFirst, int minSecond)
{
    total = std::max(total, 0);
    int first = wantedFirst > 0 ? wantedFirst : defaultFirst;
    // Worked example: total 250, default 200, minimums 120 and 200. first is 200, capped to 50 to
    // leave the second its minimum, then raised to 120, giving {120, 130}. The first part's
    // minimum wins, and a total of 80 gives {80, 0}.
    first = std::min(first, total - minSecond);
    first = std::max(first, std::min(minFirst, total));
    return {first, total - first};
}

TSplit SplitSizesKeepingSecond(int total, int wantedSecond, int defaultSecond, int minFirst, int minSecond)
{
    // Swapping both the sizes and the minimums reuses SplitSizes with the second part in the first
    // place.
    const TSplit swapped = SplitSizes(total, wantedSecond, defaultSecond, minSecond, minFirst);
    return {swapped.second, swapped.first};
}

int DefaultPreviewHeight(int columnHeight)
{
    // The three windows give the workspace 380 pixels over the preview.
    constexpr int WorkspaceWithPreview = 380;
    // A column of 900 gives max(520, 360) = 520, a column of 500 gives max(120, 200) = 200, and a
    // column of 100 gives the minimum, 60.
    return std::max(columnHeight - WorkspaceWithPreview, std::max(MinPreviewHeight, columnHeight * 2 / 5));
}

QString Title(const QString &programCaption, const QString &workspaceCaption)
{
    if (workspaceCaption.isEmpty())
        return programCaption;
    if (programCaption.isEmpty())
        return workspaceCaption;
    return programCaption + u" - "_s + workspaceCaption;
}

} // namespace SingleWindow
