/*
 * Builds the byte blocks for the two report logs and appends them to their files. Text is split
 * into lines, and each line loses its trailing blanks and tabs, is encoded by Codec::EncodeWin1250
 * and ends in CR LF. A block starts with an extra CR LF only when the file already has content, so
 * consecutive blocks are parted by a blank line. The error-log block puts a framed time stamp
 * before the label and details. AppendBlock opens the file for appending and tells the block
 * builder whether the file is empty.
 */
#include "errorreport/error_log.h"

#include "io/codec.h"

#include <QFile>
#include <QFileInfo>

QString FormatReportTime(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString ReportRule(QChar c)
{
    // A line of 100 copies of c; the stamp line in ErrLogBlock is built to the same width.
    return QString(100, c);
}

QString ErrLogPath(const QString &programDir, const QString &executablePath)
{
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    // completeBaseName drops only the last suffix, so an executable path /opt/x/app.bin gives
    // app_Err.log inside dir.
    return dir + QFileInfo(executablePath).completeBaseName() + QStringLiteral("_Err.log");
}

QByteArray TrimmedCrLfLines(const QString &text)
{
    QByteArray out;
    const QStringList lines = Codec::SplitLines(text);
    for (const QString &line : lines) {
        qsizetype end = line.size();
        // Only trailing spaces and tabs are cut; leading indentation stays.
        while (end > 0 && (line.at(end - 1) == u' ' || line.at(end - 1) == u'\t'))
            --end;
        out += Codec::EncodeWin1250(line.left(end));
        out += "\r\n";
    }
    return out;
}

QByteArray ErrLogBlock(const QDateTime &when, const QString &labelText, const QString &details,
                       bool fileIsEmpty)
{
    QByteArray out;
    if (!fileIsEmpty)
        out += "\r\n";
    const QString rule = ReportRule(u'=');
    // Two characters, the stamp padded to 96, then two more make 100, the width of the rule: the
    // 19-character time gets 77 blanks before the closing equals sign.
    const QString stamp = QStringLiteral("= ") + FormatReportTime(when).leftJustified(96, u' ')
                          + QStringLiteral(" =");
    out += TrimmedCrLfLines(rule + QStringLiteral("\r\n") + stamp + QStringLiteral("\r\n") + rule);
    out += TrimmedCrLfLines(labelText + QStringLiteral("\r\n") + details);
    return out;
}

QByteArray DebugLogBlock(const QString &details, bool fileIsEmpty)
{
    QByteArray out;
    if (!fileIsEmpty)
        out += "\r\n";
    out += TrimmedCrLfLines(details);
    return out;
}

namespace {
template <typename MakeBlock>
bool AppendBlock(const QString &path, MakeBlock make)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The size is read after opening in append mode and before writing, so it counts only earlier
    // blocks.
    const QByteArray block = make(file.size() == 0);
    const bool ok = file.write(block) == block.size();
    file.close();
    // close() flushes buffered data, so a write failure may only show up there; error() is checked
    // after it for that reason.
    return ok && file.error() == QFileDevice::NoError;
}
} // namespace

bool AppendErrLog(const QString &path, const QDateTime &when, const QString &labelText,
                  const QString &details)
{
    return AppendBlock(path, [&](bool empty) { return ErrLogBlock(when, labelText, details, empty); });
}

bool AppendDebugLog(const QString &path, const QString &details)
{
    return AppendBlock(path, [&](bool empty) { return DebugLogBlock(details, empty); });
}
