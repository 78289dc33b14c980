/*
 * Keeps an INI file as a list of text lines. Read decodes the bytes, as UTF-8 after a byte-order
 * mark and as Windows-1250 otherwise, then splits them into lines. Each lookup scans those lines
 * for the section header and then for the key, stopping at the next header. Writers replace,
 * insert or append single lines, so every other line is kept as it was, and each call rescans from
 * the top, so a write is visible to the next read at once. Save joins the lines with CR LF and
 * encodes them again.
 */
#include "settings_core/ini_file.h"

#include "io/codec.h"
#include "io/durable_file.h"
#include "io/io_error.h"
#include "io/system_message.h"

#include <QFile>

#include <limits>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// "[name]" (blanks allowed around the brackets and the name).
bool ParseSectionLine(const QString &line, QString *name)
{
    // The name lies between "[" and the first "]". Text after the "]" is ignored, so "[Editor] ;x"
    // names Editor.
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// "key = value"; comments (";"), headers and lines without "=" are no keys.
bool ParseKeyLine(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    // A line starting with "[" is never a key, even when it has no "]" and so is no header either;
    // such a line is kept but matches nothing.
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    // The split is at the first "=", so "a=b=c" has key "a" and value "b=c"; a line starting with
    // "=" has no key.
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

bool IsQuoted(const QString &v)
{
    // A lone '"' counts as unquoted, since both a start quote and an end quote are needed.
    return v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"');
}

// The value as the file holds it, such that reading gives back exactly
// value: blanks at either end or enclosing quotes would otherwise be lost,
// and a line break would split the line.
QString StoredValue(QString value)
{
    // A line break becomes a blank, so a value of several lines comes back as one line.
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    // " a" is stored as "\" a\"" and "\"x\"" as "\"\"x\"\"". ReadString removes one pair of quotes
    // and gives each value back unchanged.
    if (value != value.trimmed() || IsQuoted(value))
        return u'"' + value + u'"';
    return value;
}

bool FitsWin1250(const QString &text)
{
    // A single character outside the code page is enough to make Save write the whole file as
    // UTF-8.
    unsigned char byte = 0;
    for (QChar ch : text) {
        if (!Codec::UnicodeToWin1250(ch.unicode(), &byte))
            return false;
    }
    return true;
}

} // namespace

TReadResult<TIniFile> TIniFile::Read(const QString &path)
{
    TIniFile ini;
    QFile f(path);
    // A missing file is not an error: the empty TIniFile makes every read give its default.
    if (!f.exists())
        return ini;
    const auto unreadable = [&] {
        const QString reason = CzechSystemMessage(f.errorString());
        return TReadResult<TIniFile>::Unreadable(
            path, QStringLiteral("Soubor ") + path + QStringLiteral(" nelze přečíst.\n") + reason, reason);
    };
    if (!f.open(QIODevice::ReadOnly))
        return unreadable();
    const QByteArray bytes = f.readAll();
    // readAll can fail after a successful open, so the error is checked a second time.
    if (f.error() != QFileDevice::NoError)
        return unreadable();
    // The byte-order mark is cut off before decoding and remembered in m_utf8, so Save writes it
    // again.
    if (bytes.startsWith(kUtf8Bom)) {
        ini.m_utf8 = true;
        ini.m_lines = Codec::SplitLines(QString::fromUtf8(bytes.mid(kUtf8Bom.size())));
    } else {
        ini.m_lines = Codec::SplitLines(Codec::DecodeWin1250(bytes));
    }
    return ini;
}

void TIniFile::Save(const QString &path) const
{
    const QString text = Codec::JoinLinesCrLf(m_lines);
    // A folder name outside the code page would otherwise be written as a
    // character reference and never found again; such a file goes as UTF-8.
    const QByteArray bytes = (m_utf8 || !FitsWin1250(text)) ? kUtf8Bom + text.toUtf8()
                                                             : Codec::EncodeWin1250(text);
    DurableFile::Write(path, bytes);
}

qsizetype TIniFile::FindSection(const QString &section) const
{
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The first header that matches is used, so any later section with the same name is never
        // read or written.
        if (ParseSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype TIniFile::FindKey(qsizetype header, const QString &key) const
{
    QString name;
    QString k;
    // The scan stops at the next header, so a key with the same name in a later section is not
    // found.
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        if (ParseSectionLine(m_lines[i], &name))
            break;
        if (ParseKeyLine(m_lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype TIniFile::SectionEnd(qsizetype header) const
{
    QString name;
    // end starts just below the header, so a key added to an empty section lands right under it.
    // Trailing blank lines are passed over, so a new key goes above the blank line that separates
    // sections, while comment lines count as content.
    qsizetype end = header + 1;
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        if (ParseSectionLine(m_lines[i], &name))
            break;
        if (!m_lines[i].trimmed().isEmpty())
            end = i + 1;
    }
    return end;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const qsizetype header = FindSection(section);
    return header >= 0 && FindKey(header, key) >= 0;
}

QString TIniFile::ReadString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const qsizetype header = FindSection(section);
    if (header < 0)
        return defaultValue;
    const qsizetype line = FindKey(header, key);
    if (line < 0)
        return defaultValue;
    QString k;
    QString value;
    // This cannot fail, because FindKey matched this very line with ParseKeyLine.
    ParseKeyLine(m_lines[line], &k, &value);
    if (IsQuoted(value))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool TIniFile::ParseInteger(const QString &text, int *value)
{
    QString t = text.trimmed();
    bool negative = false;
    // The sign must come before a hex prefix: "-$1F" gives -31, but "$-1F" is refused.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // toLongLong would accept blanks and a second sign inside.
    if (t.isEmpty() || t.size() > 16)
        return false;
    for (QChar ch : t) {
        const bool digit = ch >= u'0' && ch <= u'9';
        const bool hex = (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
        if (!digit && !(base == 16 && hex))
            return false;
    }
    bool ok = false;
    qlonglong v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    // The sign is applied before the range check, so "-2147483648" is accepted but "2147483648" is
    // refused.
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    *value = int(v);
    return true;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    int v = 0;
    // A missing key is read as empty text, which ParseInteger refuses, so the default is returned.
    return ParseInteger(ReadString(section, key, QString()), &v) ? v : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default goes through as 1 or 0. "2" and "-1" read as true, while "yes" gives the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString stored = StoredValue(value);
    qsizetype header = FindSection(section);
    if (header < 0) {
        // A blank line between sections, as a file written by hand would have.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + stored);
        return;
    }
    const qsizetype line = FindKey(header, key);
    if (line >= 0) {
        // The key keeps the spelling the file gave it.
        QString k;
        ParseKeyLine(m_lines[line], &k, nullptr);
        // The line is rebuilt as "key=value", so blanks around "=" are lost.
        m_lines[line] = k + u'=' + stored;
        return;
    }
    // SectionEnd puts the new key after the section's last line with content, before any trailing
    // blank lines.
    m_lines.insert(SectionEnd(header), key + u'=' + stored);
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    // ReadBool reads "1" and "0" back through ReadInteger.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
