/*
 * Reads, lists, names and writes template files, and fills their placeholders. A placeholder is
 * five characters: '<', '*', one of the letters in Letters(), '*', '>'. PlaceholderAt recognises
 * one, ValueOf maps its letter to a TTemplateFields member, and both PlaceholdersIn and FillLine
 * scan with PlaceholderAt. Read splits a file into its first line (the description) and the
 * remaining lines (the page), and Write puts them back in that order.
 */
#include "templates_core/template_file.h"

#include "colours/palette_file.h"
#include "io/text_file.h"
#include "io/io_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace TemplateFile {

namespace {

const QString &Letters()
{
    static const QString letters = QStringLiteral("ajkpr");
    return letters;
}

QString ValueOf(QChar letter, const TTemplateFields &f)
{
    switch (letter.unicode()) {
    case u'a':
        return f.Author;
    case u'j':
        return f.Language;
    case u'k':
        return f.Keywords;
    case u'p':
        return f.Description;
    default:
        // Reached for 'r'. FillLine calls this only with a letter that PlaceholderAt has already
        // accepted.
        return f.Robots;
    }
}

// True when line holds one of the five placeholders at index i.
bool PlaceholderAt(const QString &line, qsizetype i)
{
    // The bounds test comes first so that indexes up to i + 4 stay inside the line. For example,
    // "<*a*>" on its own (size 5) matches at i = 0.
    return i + 5 <= line.size() && line[i] == u'<' && line[i + 1] == u'*' && line[i + 3] == u'*'
        && line[i + 4] == u'>' && Letters().contains(line[i + 2]);
}

} // namespace

QString RobotsText(bool index, bool follow)
{
    // For example, index true and follow false give "index,nofollow".
    return QString::fromLatin1(index ? "index," : "noindex,") + QString::fromLatin1(follow ? "follow" : "nofollow");
}

QSet<QChar> PlaceholdersIn(const QStringList &lines)
{
    QSet<QChar> found;
    for (const QString &line : lines)
        for (qsizetype i = 0; i + 5 <= line.size(); ++i)
            if (PlaceholderAt(line, i))
                found.insert(line[i + 2]);
    return found;
}

QString FillLine(const QString &line, const TTemplateFields &fields)
{
    for (qsizetype i = 0; i + 5 <= line.size(); ++i)
        if (PlaceholderAt(line, i))
            return line.left(i) + ValueOf(line[i + 2], fields) + line.mid(i + 5);
    return line;
}

QStringList Fill(const QStringList &templateLines, const TTemplateFields &fields)
{
    QStringList page;
    page.reserve(templateLines.size());
    for (const QString &line : templateLines)
        page << FillLine(line, fields);
    return page;
}

TReadResult<TTemplate> Read(const QString &path)
{
    TTextFileContent content;
    try {
        content = TextFile::Read(path);
    } catch (const EInOutError &e) {
        return TReadResult<TTemplate>::Unreadable(
            path, QStringLiteral("Šablonu ") + path + QStringLiteral(" nelze přečíst.\n") + e.systemMessage(),
            e.systemMessage());
    }
    // An empty file gives an empty description and an empty page.
    return TTemplate{content.lines.value(0), content.lines.mid(1), content.encoding};
}

void Write(const QString &path, const QString &description, const QStringList &page,
           Codec::TextEncoding encoding)
{
    TextFile::Write(path, QStringList{description} + page, encoding);
}

QList<TTemplateEntry> List(const QString &folder)
{
    QStringList files;
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.vtq")}, QDir::Files))
        if (info.fileName().endsWith(QStringLiteral(".vtq"), Qt::CaseInsensitive))
            files << info.fileName();
    // The names are sorted before reading, so the entries come out in natural name order.
    std::sort(files.begin(), files.end(), NaturalLess);
    QList<TTemplateEntry> entries;
    for (const QString &file : std::as_const(files)) {
        // An unreadable file is no template to offer.
        if (const TReadResult<TTemplate> read = Read(QDir(folder).filePath(file)); read.ok())
            entries << TTemplateEntry{file, read.value().Description};
    }
    return entries;
}

QString NextTemplateName(const QString &folder)
{
    const QDir dir(folder);
    // Starts at the count of .vtq files plus one and steps past names already taken. With three
    // templates and Sablona4.vtq present, the result is Sablona5.vtq.
    int n = int(dir.entryList({QStringLiteral("*.vtq")}, QDir::Files).size()) + 1;
    while (QFileInfo::exists(dir.filePath(QStringLiteral("Sablona%1.vtq").arg(n))))
        ++n;
    return QStringLiteral("Sablona%1.vtq").arg(n);
}

Codec::TextEncoding PageEncoding(const QStringList &templateLines, Codec::TextEncoding templateEncoding)
{
    // Only a Windows-1250 template is checked; any other encoding is returned as read.
    if (templateEncoding != Codec::TextEncoding::Windows1250)
        return templateEncoding;
    static const QRegularExpression utf8(QStringLiteral("charset\\s*=\\s*[\"']?\\s*utf-8"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression xmlUtf8(QStringLiteral("<\\?xml[^>]*encoding\\s*=\\s*[\"']utf-8"),
                                            QRegularExpression::CaseInsensitiveOption);
    // On any line, either an HTML charset such as charset="UTF-8" or an XML declaration with
    // encoding 'utf-8' switches the page to UTF-8.
    for (const QString &line : templateLines)
        if (line.contains(utf8) || line.contains(xmlUtf8))
            return Codec::TextEncoding::Utf8;
    return templateEncoding;
}

} // namespace TemplateFile
