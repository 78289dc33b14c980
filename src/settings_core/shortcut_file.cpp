/*
 * Maps the menu's 61 functions to the stored shortcut lines and converts each line between its
 * stored text and a QKeySequence. Read decodes the file and checks it with Damage, which runs
 * Parse on every line that is not blank. On any failure Read hands back ShippedLines with a
 * message. Write and every successful read go through SixtyOne, so lines line up with Functions()
 * by index. Format and Parse share the KeyNames table, one mapping Qt's names to the stored ones
 * and the other mapping them back.
 */
#include "settings_core/shortcut_file.h"

#include "app_core/program_dir.h"
#include "io/durable_file.h"
#include "io/io_error.h"
#include "io/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Shortcuts {

const QList<TShortcutFunction> &Functions()
{
    // The list is built once, on the first call. Its order is the order of lines in the file, so
    // inserting or moving an entry shifts which function every stored line belongs to.
    static const QList<TShortcutFunction> list = [] {
        QList<TShortcutFunction> l;
        static const char *bookmarks[] = {"Bookmark01", "Bookmark11", "Bookmark21", "Bookmark31", "Bookmark41",
                                          "Bookmark51", "Bookmark61", "Bookmark71", "Bookmark81", "Bookmark91"};
        // n runs 0 … 9, so label "Záložka 0" drives Bookmark01 and "Záložka 9" drives Bookmark91.
        for (int n = 0; n < 10; ++n)
            l.append({QStringLiteral("Záložka %1").arg(n), QString::fromLatin1(bookmarks[n])});
        const std::pair<const char16_t *, const char *> rows[] = {
            {u"Přepnout na Editor kódu", "P2"}, {u"Přepnout na Náhled", "Q1"}, {u"Nový", "Nov1"},
            {u"Otevřít", "Otevt1"}, {u"Otevřít Projekt", "OtevtProjekt1"}, {u"Uložit", "Ulozit"},
            {u"Uložit Jako...", "Ulozitjako"}, {u"Uložit Jako Šablonu", "UloitJakoablonu1"},
            {u"Uložit Projekt...", "Ulozitprojekt"}, {u"Uložit Vše", "Ulozvse"}, {u"Zavřít", "Zavri"},
            {u"Náhled", "ZobrazitNhled1"}, {u"Zavřít Vše", "Zavrivse"}, {u"Konec", "Konec1"},
            {u"Zpět", "Zpt1"}, {u"Vystřihni", "Kopruj1"}, {u"Kopíruj", "Kopruj2"}, {u"Vlož", "Vlo1"},
            // "Nají Další" is the label as the program has always shown it.
            {u"Smaž", "Sma1"}, {u"Vyber Vše", "VyberVe1"}, {u"Najít...", "Najt1"}, {u"Nají Další", "Nahradit1"},
            {u"Nahradit...", "Nahradit2"}, {u"Pracovní Plocha", "PracovnPlocha1"},
            {u"Pracovní Panel", "PraconPanel1"}, {u"Obnovovaný Návrh", "ObnovovanNvrh1"},
            {u"Zmenšit Text", "ZmensitText1"}, {u"Zvětšit Text", "ZvetsitText1"},
            {u"Tagy Na Velké", "UpravitTagynavelkapismena1"},
            // "<TD>" drives TR and "<TR>" TD, "<SUP>"/"<SUB>" drive BIG1/SMALL1: kept so, users' zkratky.dat rely on it.
            {u"<H1>", "H11"}, {u"<H2>", "H21"}, {u"<H3>", "H31"}, {u"<TABLE>", "TABLE"}, {u"<TD>", "TR"},
            {u"<TR>", "TD"}, {u"<OL>", "OL1"}, {u"<UL>", "UL1"}, {u"<LI>", "LI1"}, {u"<B>", "B1"},
            {u"<I>", "I1"}, {u"<U>", "U1"}, {u"<STRIKE>", "STRIKE1"}, {u"<HR>", "HR3"}, {u"<SUP>", "BIG1"},
            {u"<SUB>", "SMALL1"}, {u"<BR>", "BR1"}, {u"<P>", "P1"}, {u"<DIV>", "DIV1"}, {u"<A>", "A"},
            {u"<IMG>", "IMG"}, {u"<FONT>", "Font"},
        };
        for (const auto &[label, command] : rows)
            l.append({QString::fromUtf16(label), QString::fromLatin1(command)});
        return l;
    }();
    return list;
}

QString FilePath()
{
    return ProgramDir() + QStringLiteral("Userconfig/zkratky.dat");
}

namespace {

// Stored key names that differ from Qt's own.
const QList<std::pair<QString, QString>> &KeyNames()
{
    // The stored name is on the left and Qt's PortableText name on the right. Identical pairs
    // still let Parse accept those names in any letter case.
    static const QList<std::pair<QString, QString>> names{
        {QStringLiteral("BkSp"), QStringLiteral("Backspace")}, {QStringLiteral("Ins"), QStringLiteral("Ins")},
        {QStringLiteral("Del"), QStringLiteral("Del")},        {QStringLiteral("Esc"), QStringLiteral("Esc")},
        {QStringLiteral("Enter"), QStringLiteral("Return")},   {QStringLiteral("PgUp"), QStringLiteral("PgUp")},
        {QStringLiteral("PgDn"), QStringLiteral("PgDown")},
    };
    return names;
}

} // namespace

QKeySequence Parse(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Searching from the second-to-last character lets a trailing "+" be the key. "Ctrl++" gives
    // plus 4, key "+" and mods "Ctrl+", while "Shift+Ctrl+A" splits into "Shift+Ctrl+" and "A".
    const qsizetype plus = t.lastIndexOf(u'+', t.size() - 2);
    QString key = (plus < 0 ? t : t.mid(plus + 1)).trimmed();
    const QString mods = plus < 0 ? QString() : t.left(plus + 1);
    // Key names are read in any letter case, as Qt reads its own: "ENTER"
    // is the stored Enter (Return), not Qt's keypad Enter.
    for (const auto &[stored, qt] : KeyNames()) {
        if (key.compare(stored, Qt::CaseInsensitive) == 0)
            key = qt;
    }
    const QKeySequence seq = QKeySequence::fromString(mods + key, QKeySequence::PortableText);
    // Half a surrogate pair (from a broken UTF-16 file) names no key and
    // could not be written back.
    if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown || QChar::isSurrogate(char32_t(seq[0].key())))
        return {};
    // Reached only with exactly one combination whose key Qt knows. A chord such as "Ctrl+K,
    // Ctrl+C" makes two and returns empty above.
    return seq;
}

QString Format(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return {};
    // Only the first combination is formatted, with modifiers in the fixed order Shift, Ctrl, Alt.
    // Any other modifier is not written.
    const QKeyCombination c = sequence[0];
    QString out;
    if (c.keyboardModifiers() & Qt::ShiftModifier)
        out += QStringLiteral("Shift+");
    if (c.keyboardModifiers() & Qt::ControlModifier)
        out += QStringLiteral("Ctrl+");
    if (c.keyboardModifiers() & Qt::AltModifier)
        out += QStringLiteral("Alt+");
    QString key = QKeySequence(c.key()).toString(QKeySequence::PortableText);
    // Qt's "Backspace" becomes "BkSp" and "Return" becomes "Enter". A key absent from the table
    // keeps Qt's own name.
    for (const auto &[stored, qt] : KeyNames()) {
        if (key == qt)
            key = stored;
    }
    return out + key;
}

namespace {

// Cuts the list after the Functions().size()-th line and pads it with empty lines up to that
// count, so index i is always the shortcut of function i.
QStringList SixtyOne(const QStringList &lines)
{
    QStringList out = lines.mid(0, Functions().size());
    while (out.size() < Functions().size())
        out.append(QString());
    return out;
}

// The reason a shortcut file cannot be used as it stands, or nothing.
QString Damage(const QByteArray &bytes, const QStringList &lines, int *line)
{
    // Blank lines are a valid file that gives no command a shortcut.
    if (bytes.isEmpty())
        return QStringLiteral(" je prázdný.");
    // The NUL test runs on the raw bytes, before any decoded line is looked at.
    if (bytes.contains('\0'))
        return QStringLiteral(" je poškozený (nejde o textový soubor).");
    // Lines past the 61st are not checked, since SixtyOne drops them. *line is set only for the
    // first bad line, counting from 1.
    for (qsizetype n = 0; n < lines.size() && n < Functions().size(); ++n) {
        if (!lines[n].trimmed().isEmpty() && Parse(lines[n]).isEmpty()) {
            *line = int(n) + 1;
            return QStringLiteral(" je poškozený (řádek %1: „%2“ není klávesová zkratka).").arg(n + 1).arg(lines[n]);
        }
    }
    return {};
}

} // namespace

QStringList ShippedLines()
{
    QFile f(QStringLiteral(":/shipped/zkratky.dat"));
    // The file is read from the program's Qt resources and decoded as Windows-1250 with no
    // encoding detection, unlike a user's file.
    f.open(QIODevice::ReadOnly);
    return SixtyOne(Codec::SplitLines(Codec::DecodeWin1250(f.readAll())));
}

TReadResult<QStringList> Read(const QString &path)
{
    const QString fallback = QStringLiteral(" Platí výchozí klávesové zkratky programu.");
    const QString name = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        return TReadResult<QStringList>::Failure(
            path, QStringLiteral("Soubor klávesových zkratek ") + name + QStringLiteral(" chybí.") + fallback, 0,
            ShippedLines());
    }
    QByteArray bytes;
    try {
        bytes = DurableFile::Read(path);
    } catch (const EInOutError &e) {
        // The system's reason goes into the message on its own line, and also separately as the
        // result's system message.
        return TReadResult<QStringList>::Unreadable(
            path,
            QStringLiteral("Klávesové zkratky ze souboru ") + name + QStringLiteral(" nelze načíst.") + fallback
                + QStringLiteral("\n") + e.systemMessage(),
            e.systemMessage(), ShippedLines());
    }
    const QStringList read = Codec::SplitLines(Codec::Decode(bytes, Codec::DetectEncoding(bytes)));
    int line = 0;
    if (const QString damage = Damage(bytes, read, &line); !damage.isEmpty()) {
        return TReadResult<QStringList>::Failure(
            path, QStringLiteral("Soubor klávesových zkratek ") + name + damage + fallback, line, ShippedLines());
    }
    // Reached only when Damage found nothing. Blank lines stay and give their function no
    // shortcut.
    return SixtyOne(read);
}

void Write(const QString &path, const QStringList &lines)
{
    // A key the code page cannot hold would come back as "&#...;", no key at
    // all, and the whole file be refused: such a file is written in UTF-8.
    const QStringList all = SixtyOne(lines);
    TextFile::Write(path, all, TextFile::OwnFileEncoding(all));
}

} // namespace Shortcuts
