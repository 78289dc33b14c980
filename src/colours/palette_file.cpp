/*
 * Reads, writes and draws colour palettes kept as text: a count, then one red, green and blue
 * triple per colour, packed red in the low byte, green and blue above it. Parse may yield fewer
 * Colours than Count, and ColourAt and AllColours fill the gap with black (0). Read wraps Parse
 * with Czech messages, Write goes through the durable writer, and Names lists a folder's .vpq
 * files in NaturalLess order. PaletteGrid lays a run of colours out column by column, and CellAt
 * maps a click back to a 1-based cell. SpectrumImage draws a hue-by-lightness picker.
 */
#include "colours/palette_file.h"

#include "io/durable_file.h"
#include "io/system_message.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>

TColor TPalette::ColourAt(int index) const
{
    return index >= 0 && index < Colours.size() ? Colours[index] : TColor(0);
}

QList<TColor> TPalette::AllColours() const
{
    QList<TColor> all = Colours;
    while (all.size() < Count)
        all << TColor(0);
    return all;
}

namespace PaletteFile {

// The palette is reset first, so any failure leaves it empty. simplified() turns line breaks into
// spaces, so how numbers are spread over lines does not matter. A single non-integer token fails
// the whole parse. Each component keeps only its low 8 bits (300 becomes 44, -1 becomes 255).
// Example: "2 255 0 0 0 128" gives Count 2 with 0x0000FF, then 0, 128 and a missing blue read as
// 0, which is 0x008000.
bool Parse(const QByteArray &bytes, TPalette *palette)
{
    *palette = TPalette{};
    const QList<QByteArray> tokens = bytes.simplified().split(' ');
    QList<qlonglong> numbers;
    for (const QByteArray &t : tokens) {
        if (t.isEmpty())
            continue;
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            return false;
        numbers << v;
    }
    if (numbers.isEmpty())
        return false;
    if (numbers[0] < 0 || numbers[0] > kMaxColours)
        return false;
    TPalette p;
    p.Count = int(numbers[0]);
    const qsizetype available = numbers.size() - 1;
    // Triples are read only while one starts inside the data, so missing ones are never added and
    // Colours may be shorter than Count.
    for (qsizetype k = 0; k < p.Count && 3 * k < available; ++k) {
        const auto component = [&](qsizetype i) -> TColor {
            const qsizetype at = 1 + 3 * k + i;
            return at < numbers.size() ? TColor(numbers[at] & 0xFF) : TColor(0);
        };
        p.Colours << (component(0) | component(1) << 8 | component(2) << 16);
    }
    *palette = p;
    return true;
}

QByteArray Format(const QList<TColor> &colours)
{
    // The count written is the list's size; passing AllColours() keeps a short palette's count,
    // padded with black.
    QByteArray out = QByteArray::number(colours.size()) + "\r\n";
    for (TColor c : colours)
        out += QByteArray::number(c & 0xFF) + ' ' + QByteArray::number((c >> 8) & 0xFF) + ' '
            + QByteArray::number((c >> 16) & 0xFF) + "\r\n";
    return out;
}

TReadResult<TPalette> Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return TReadResult<TPalette>::Unreadable(
            path, QStringLiteral("Paletu ") + path + QStringLiteral(" se nepodařilo otevřít.\n") + file.errorString(),
            CzechSystemMessage(file.errorString()));
    }
    TPalette palette;
    if (!Parse(file.readAll(), &palette)) {
        return TReadResult<TPalette>::Failure(
            path, QStringLiteral("Soubor ") + path
                      + QStringLiteral(" není platná paleta: má obsahovat počet barev a pak na každém "
                                       "řádku tři čísla (červená, zelená, modrá)."));
    }
    return palette;
}

void Write(const QString &path, const QList<TColor> &colours)
{
    DurableFile::Write(path, Format(colours));
}

QString PathOf(const QString &folder, const QString &name)
{
    QString f = folder;
    if (!f.endsWith(u'/'))
        f += u'/';
    return f + name + QStringLiteral(".vpq");
}

// The ".vpq" test is case-sensitive, so "a.VPQ" is not listed.
QStringList Names(const QString &folder)
{
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo &info : files) {
        const QString file = info.fileName();
        if (file.endsWith(QStringLiteral(".vpq")))
            names << file.left(file.size() - 4);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

bool IsUsableFileName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name)
        if (refused.contains(c) || c.unicode() < 32)
            return false;
    return true;
}

} // namespace PaletteFile

namespace PaletteGrid {

// Cells past Count are black even where Colours has an entry there.
QList<TColor> PassColours(const TPalette &palette, int first, int rows)
{
    QList<TColor> cells;
    const int n = rows * kPassColumns;
    cells.reserve(n);
    for (int k = 0; k < n; ++k)
        cells << (first + k < palette.Count ? palette.ColourAt(first + k) : TColor(0));
    return cells;
}

// Cells run down each column first: cell k sits at column k / rows, row k % rows. The outline is
// drawn on the cell shrunk by one pixel, so it lies inside the cell.
QImage Draw(const TPalette &palette, int first, int rows)
{
    QImage image(kVisibleColumns * kCell, rows * kCell, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QList<TColor> cells = PassColours(palette, first, rows);
    for (int k = 0; k < cells.size(); ++k) {
        const int column = k / rows, row = k % rows;
        const QRect cell(column * kCell, row * kCell, kCell, kCell);
        painter.fillRect(cell, TColors::ToQColor(cells[k]));
        painter.setPen(Qt::black);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    return image;
}

// The inverse of Draw's layout, 1-based and relative to the pass. With 8 rows, the third column
// and second row give 2 * 8 + 1 + 1 = 18.
int CellAt(int x, int y, int rows)
{
    return (x / kCell) * rows + (y / kCell) + 1;
}

} // namespace PaletteGrid

// Row 0 and column 0 keep the grey fill as a border. The hue of row y is (y - 1) / 92 of 359/360,
// so row 92 stops just short of red again. In mix, adding 11 rounds the division: for c = 200,
// column 12 gives 2211 / 22 = 100, column 1 gives 0 and column 46 gives 255.
QImage SpectrumImage()
{
    constexpr int width = 47, height = 93;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(127, 127, 127));
    for (int y = 1; y < height; ++y) {
        const QColor hue = QColor::fromHsvF(float(y - 1) / float(height - 1) * 359.0f / 360.0f, 1.0f, 1.0f);
        // Written straight into the row: setPixel checks and converts per
        // call, and an HSV colour converts at each red() or green().
        const int red = hue.red(), green = hue.green(), blue = hue.blue();
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 1; x < width; ++x) {
            // Columns 1 to 23 darken to black, 24 to 46 lighten to white.
            const auto mix = [x](int c) {
                return x <= 23 ? (c * (x - 1) + 11) / 22 : c + ((255 - c) * (x - 23) + 11) / 23;
            };
            row[x] = qRgb(mix(red), mix(green), mix(blue));
        }
    }
    return image;
}

// Digit runs compare by value as text, so numbers of any length cannot overflow. Leading zeros are
// stripped, the shorter run is smaller and equal lengths compare by character, so "a9" sorts
// before "a10". Other characters are compared case-folded and ordered by locale. At the end the
// one with less left is smaller, and a full tie such as "a007" and "a7" falls back to plain a < b.
bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QString na = a.mid(i, ei - i).remove(QRegularExpression(QStringLiteral("^0+"))),
                          nb = b.mid(j, ej - j).remove(QRegularExpression(QStringLiteral("^0+")));
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (const int c = na.compare(nb); c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return QString::localeAwareCompare(QString(ca), QString(cb)) < 0;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}
