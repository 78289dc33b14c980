// How the work panel's first page shares its height between the open-files
// list and the tag inspector, kept in config.ini between runs.
#pragma once

#include <QString>

namespace PanelSplit {

// The inspector's share of the page, in thousandths; it gets more than half
// when the user has not moved the splitter.
constexpr int DefaultInspectorShare = 550;
constexpr int MinShare = 100;
constexpr int MaxShare = 900;

// A missing, unreadable or out-of-range value reads as the default.
int ReadInspectorShare(const QString &configPath);
// Throws EInOutError; other keys and sections of the file stay as they are.
void WriteInspectorShare(const QString &configPath, int share);

// The share of two heights, and back, kept inside the limits.
int ShareOf(int listHeight, int inspectorHeight);
int InspectorHeight(int share, int total);

} // namespace PanelSplit
