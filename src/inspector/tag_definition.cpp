/*
 * Turns tag-inspector definition lines into rows of kind Button, Checkbox, Text or Combo, and
 * finds the inspector's data files under the program folder. A malformed Button or Combo row
 * raises ETagDefinitionError, which carries the file path, the 1-based line and a Czech reason.
 * Combo choices come either from the row itself or from the font callback or the HTML colour
 * names. DefinitionPath finds a definition file by trying the exact name, then lower case, then a
 * case-insensitive scan of the folder.
 */
#include "inspector/tag_definition.h"

#include "colours/html_colour.h"
#include "io/text_file.h"
#include "io/io_error.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

ETagDefinitionError::ETagDefinitionError(QString path, int line, QString reason)
    : m_path(std::move(path)), m_line(line), m_reason(std::move(reason))
{
    // The UTF-8 form of the message is built once, at construction, and kept in m_what.
    m_what = text().toUtf8();
}

QString ETagDefinitionError::text() const
{
    return u"Chybný řádek %1 v souboru %2: %3"_s.arg(m_line).arg(QDir::toNativeSeparators(m_path), m_reason);
}

const QStringList &KnownDialogKinds()
{
    static const QStringList kinds{u"openjavascript"_s, u"picturedialog"_s, u"opensound"_s,
                                   u"openhtml"_s, u"openmapedit"_s};
    return kinds;
}

QStringList ColourChoices()
{
    // The three fixed entries always come first, ahead of the sorted colour names.
    return QStringList{u"Vlastní..."_s, u"Z Palety..."_s, u"------------"_s} + HtmlColourNamesSorted();
}

QList<TDefinitionRow> ParseTagDefinition(const QStringList &lines, const QString &path,
                                         const std::function<QStringList()> &fontChoices)
{
    // The keywords in the order their prefixes are compared.
    static const struct {
        const char16_t *word;
        TRowKind kind;
    } keywords[] = {{u"button", TRowKind::Button},
                    {u"checkbox", TRowKind::Checkbox},
                    {u"text", TRowKind::Text},
                    {u"combo", TRowKind::Combo}};
    QList<TDefinitionRow> rows;
    for (int n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        // A keywordLength of 0 means no keyword matched, so the line is skipped below.
        int keywordLength = 0;
        TRowKind kind = TRowKind::Text;
        // The shortest prefix that equals a keyword decides the kind.
        for (int len = 1; len <= line.size() && keywordLength == 0; ++len) {
            const QStringView prefix = QStringView(line).left(len);
            for (const auto &k : keywords) {
                if (prefix == QStringView(k.word)) {
                    keywordLength = len;
                    kind = k.kind;
                    break;
                }
            }
        }
        if (keywordLength == 0)
            continue; // a note or a blank line
        // One separator character follows the keyword, read or not.
        const QString rest = line.mid(keywordLength + 1);
        // For example, "button Barva,picturedialog" gives keywordLength 6 and rest
        // "Barva,picturedialog", so Name is "Barva" and DialogKind is "picturedialog".
        TDefinitionRow row;
        row.Kind = kind;
        switch (kind) {
        case TRowKind::Text:
        case TRowKind::Checkbox:
            row.Name = rest;
            break;
        case TRowKind::Button: {
            const qsizetype comma = rest.indexOf(u',');
            // The row is rejected both without a comma and when nothing follows it: rest "x," has
            // the comma at 1 and size 2.
            if (comma < 0 || comma + 1 >= rest.size())
                throw ETagDefinitionError(path, n + 1, u"řádek \"button\" potřebuje název, čárku a druh dialogu"_s);
            row.Name = rest.left(comma);
            row.DialogKind = rest.mid(comma + 1);
            break;
        }
        case TRowKind::Combo: {
            const qsizetype comma = rest.indexOf(u',');
            if (comma < 0)
                throw ETagDefinitionError(path, n + 1, u"řádek \"combo\" potřebuje název a za čárkami volby"_s);
            row.Name = rest.left(comma);
            const QStringList pieces = rest.mid(comma + 1).split(u',');
            // Only the last piece is tested for a placeholder, so "Písmo,[<font>]" takes the font
            // list. With no callback, the choices are empty.
            if (pieces.last() == u"[<font>]"_s)
                row.Choices = fontChoices ? fontChoices() : QStringList();
            else if (pieces.last() == u"[<barva>]"_s)
                row.Choices = ColourChoices();
            else
                row.Choices = pieces;
            break;
        }
        }
        rows << row;
    }
    return rows;
}

namespace TagData {

QString InspectorFolder(const QString &programDir)
{
    // programDir is joined without adding a separator, so it must already end with one.
    return programDir + u"Data/Taginspektor/"_s;
}

QString IndexPath(const QString &programDir)
{
    return InspectorFolder(programDir) + u"index.if"_s;
}

QString CheckIndexPath(const QString &programDir)
{
    return InspectorFolder(programDir) + u"checkindex.if"_s;
}

QString BaseFontsPath(const QString &programDir)
{
    return programDir + u"Data/basefonts.dat"_s;
}

QStringList ReadLines(const QString &path)
{
    return TextFile::Read(path).lines;
}

bool FileListsName(const QString &path, const QString &name)
{
    return ReadLines(path).contains(name);
}

QString DefinitionPath(const QString &folder, const QString &name)
{
    const QString wanted = name + u".if"_s;
    if (QFileInfo::exists(folder + wanted))
        return folder + wanted;
    // The shipped files are named in lower case: try that before listing the folder.
    const QString lower = wanted.toLower();
    if (lower != wanted && QFileInfo::exists(folder + lower))
        return folder + lower;
    // Only files matching *.if are listed, and the first case-insensitive match in the listing's
    // order wins.
    const QStringList entries = QDir(folder).entryList({u"*.if"_s}, QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    // When nothing matches, the exact-case path is returned anyway, so the caller gets a path to a
    // file that does not exist.
    return folder + wanted;
}

} // namespace TagData
