/*
 * Runs the palette editor over an in-memory copy of the palette chosen in the palette window. Each
 * show reads that file into EditColours, padded with black up to the file's count. Adding,
 * removing and clearing change only the copy and redraw the grid from EditOffset. Colours come
 * from the spectrum, the hex field or the three number fields, which ShowColour keeps in step.
 * Only OK writes the copy back, and then the palette window re-reads it.
 */
#include "colours_ui/edit_palette.h"

#include "shell/dialogs.h"
#include "colours_ui/colour_image.h"
#include "colours/html_colour.h"
#include "colours_ui/palette.h"
#include "documents_ui/document_commands.h"
#include "io/io_error.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The number in a field, or -1 when it holds anything else.
int FieldNumber(const QLineEdit *edit)
{
    // Typed negative numbers come back as they are; callers reject anything outside 0 to 255.
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? v : -1;
}

void Named(QWidget *w, const char *name, const QString &caption)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(caption);
}

} // namespace

TForm10::TForm10(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Editovat Paletu"));
    setAccessibleName(windowTitle());

    // Created in this order, which is also the order of the Tab key.
    CreateNewColourControls();
    CreatePaletteControls();
    LayOut();
    Connect();
}

void TForm10::CreateNewColourControls()
{
    const auto field = [&](const char *name, const QString &caption) {
        // Each RGB field starts at "100" and takes at most five characters.
        auto *e = new QLineEdit(QStringLiteral("100"), this);
        Named(e, name, caption);
        e->setMaxLength(5);
        e->setFixedWidth(44);
        return e;
    };

    Image2 = new TColourImage(QSize(47, 93), this);
    Named(Image2, "Image2", QStringLiteral("Barvy"));
    Image2->SetImage(SpectrumImage());
    Image2->setCursor(Qt::CrossCursor);
    Image2->setMouseTracking(false);
    Image3 = new TColourImage(QSize(50, 50), this);
    Named(Image3, "Image3", QStringLiteral("Vybraná Barva"));
    Edit1 = new QLineEdit(this);
    Named(Edit1, "Edit1", QStringLiteral("Hodnota"));
    Edit1->setMaxLength(16);
    Edit1->setFixedWidth(90);
    Edit2 = field("Edit2", QStringLiteral("Červená"));
    Edit3 = field("Edit3", QStringLiteral("Zelená"));
    Edit4 = field("Edit4", QStringLiteral("Modrá"));
    Button1 = new QPushButton(QStringLiteral("Přidat "), this);
    Named(Button1, "Button1", QStringLiteral("Přidat"));
}

void TForm10::CreatePaletteControls()
{
    Image1 = new TColourImage(QSize(300, 100), this);
    Named(Image1, "Image1", QStringLiteral("Aktuální Paleta"));
    SpeedButton1 = new QToolButton(this);
    Named(SpeedButton1, "SpeedButton1", QStringLiteral("Zpět"));
    SpeedButton1->setArrowType(Qt::LeftArrow);
    SpeedButton1->setToolTip(QStringLiteral("Zpět"));
    SpeedButton2 = new QToolButton(this);
    Named(SpeedButton2, "SpeedButton2", QStringLiteral("Dále"));
    SpeedButton2->setArrowType(Qt::RightArrow);
    SpeedButton2->setToolTip(QStringLiteral("Dále"));
    Button2 = new QPushButton(QStringLiteral("Odebrat Zvolený"), this);
    Named(Button2, "Button2", Button2->text());
    Button3 = new QPushButton(QStringLiteral("Vynulovat Paletu"), this);
    Named(Button3, "Button3", Button3->text());
    Button4 = new QPushButton(QStringLiteral("OK"), this);
    Named(Button4, "Button4", Button4->text());
    Button5 = new QPushButton(QStringLiteral("Storno"), this);
    Named(Button5, "Button5", Button5->text());
}

void TForm10::LayOut()
{
    auto *newColour = new QGroupBox(QStringLiteral("Nová Barva"), this);
    auto *nc = new QGridLayout(newColour);
    nc->addWidget(new QLabel(QStringLiteral("Barvy"), newColour), 0, 0);
    nc->addWidget(Image2, 1, 0, 4, 1);
    nc->addWidget(new QLabel(QStringLiteral("Vybraná Barva"), newColour), 0, 1);
    nc->addWidget(Image3, 1, 1, 2, 1, Qt::AlignTop);
    nc->addWidget(new QLabel(QStringLiteral("Hodnota"), newColour), 0, 2);
    nc->addWidget(Edit1, 1, 2);
    nc->addWidget(new QLabel(QStringLiteral("RGB"), newColour), 2, 2);
    auto *rgb = new QHBoxLayout;
    rgb->addWidget(Edit2);
    rgb->addWidget(Edit3);
    rgb->addWidget(Edit4);
    nc->addLayout(rgb, 3, 2);
    nc->addWidget(Button1, 4, 2, Qt::AlignRight);

    auto *current = new QGroupBox(QStringLiteral("Aktuální Paleta"), this);
    auto *cp = new QGridLayout(current);
    cp->addWidget(SpeedButton1, 0, 0);
    cp->addWidget(Image1, 0, 1);
    cp->addWidget(SpeedButton2, 0, 2);
    auto *cpButtons = new QHBoxLayout;
    cpButtons->addWidget(Button2);
    cpButtons->addWidget(Button3);
    cpButtons->addStretch(1);
    cp->addLayout(cpButtons, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(newColour);
    layout->addWidget(current);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm10::Connect()
{
    connect(Image1, &TColourImage::MouseDown, this, &TForm10::Image1MouseDown);
    connect(Image2, &TColourImage::MouseDown, this, &TForm10::Image2MouseDown);
    connect(Image2, &TColourImage::MouseMove, this, &TForm10::Image2MouseMove);
    connect(Image2, &TColourImage::MouseUp, this, [this] { SpectrumTracking = false; });
    connect(Edit1, &QLineEdit::textEdited, this, &TForm10::Edit1Change);
    connect(Edit2, &QLineEdit::textEdited, this, [this] { RgbChange(true); });
    connect(Edit3, &QLineEdit::textEdited, this, [this] { RgbChange(false); });
    connect(Edit4, &QLineEdit::textEdited, this, [this] { RgbChange(false); });
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm10::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm10::SpeedButton2Click);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm10::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm10::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm10::showEvent(QShowEvent *event)
{
    // Every show starts at the first page with cell 1 selected, so a removal before any click
    // takes the first visible colour.
    EditOffset = 0;
    ViewStart = 1;
    SelectedCell = 1;
    SpectrumTracking = false;
    Refreshpalety();
    // Pixel (2, 2) falls in the first 10 by 10 cell, so the swatch starts with the colour the grid
    // shows first.
    TColor first = 0;
    Image1->PixelAt(QPoint(2, 2), &first);
    ShowColour(first);
    QDialog::showEvent(event);
}

void TForm10::Refreshpalety()
{
    // With no palette window or no chosen palette, m_path is empty: the editor starts empty,
    // counts as readable, and OK writes nothing.
    m_path = PaletteWindow() ? PaletteWindow()->ChosenPalettePath() : QString();
    TPalette palette;
    m_readable = m_path.isEmpty() || ReadPaletteFile(m_path, &palette);
    // AllColours pads to the file's count: a file saying 5 but holding 3 colours edits as those 3
    // plus 2 black, and saving writes all 5.
    EditColours = palette.AllColours();
    PaletteCount = int(EditColours.size());
    RepaintEditorGrid();
}

void TForm10::RepaintEditorGrid()
{
    // Count equals the list's length here, so Draw blacks out only the cells past the end. Ten
    // rows by 30 visible columns of 10 pixels fill the 300 by 100 picture.
    TPalette view;
    view.Colours = EditColours;
    view.Count = PaletteCount;
    Image1->SetImage(PaletteGrid::Draw(view, EditOffset, GridRows));
}

void TForm10::ShowColour(TColor colour)
{
    // setText does not emit textEdited, so filling the fields here never calls back into
    // Edit1Change or RgbChange.
    Image3->Fill(colour);
    Edit1->setText(ColorToHtml(colour));
    Edit2->setText(QString::number(colour & 0xFF));
    Edit3->setText(QString::number((colour >> 8) & 0xFF));
    Edit4->setText(QString::number((colour >> 16) & 0xFF));
}

void TForm10::Image1MouseDown(const QPoint &point)
{
    TColor colour = 0;
    if (!Image1->PixelAt(point, &colour))
        return;
    // Cells count down each column from 1: a click at (25, 37) gives 2 × 10 + 3 + 1, which is cell
    // 24.
    SelectedCell = PaletteGrid::CellAt(point.x(), point.y(), GridRows);
    ShowColour(colour);
}

void TForm10::Image2MouseDown(const QPoint &point)
{
    // Tracking stays on until the button is released, and moves update the colour only while it is
    // on.
    SpectrumTracking = true;
    TColor colour = 0;
    if (Image2->PixelAt(point, &colour))
        ShowColour(colour);
}

void TForm10::Image2MouseMove(const QPoint &point)
{
    TColor colour = 0;
    if (SpectrumTracking && Image2->PixelAt(point, &colour))
        ShowColour(colour);
}

void TForm10::Edit1Change()
{
    const QString text = Edit1->text();
    // Half-typed text is ignored. A complete colour redraws the swatch and rewrites all four
    // fields, the hex one in ColorToHtml's form.
    if (!IsHtmlColour(text))
        return;
    ShowColour(HtmlToColor(text));
}

void TForm10::RgbChange(bool red)
{
    QLineEdit *fields[] = {Edit2, Edit3, Edit4};
    // Only an edit of the red field clamps, and then every field holding 256 or more becomes
    // "255". Typing 300 in red therefore sets red to 255. The same value typed in green or blue
    // just leaves the swatch as it was.
    if (red)
        for (QLineEdit *f : fields)
            if (FieldNumber(f) >= 256)
                f->setText(QStringLiteral("255"));
    int v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = FieldNumber(fields[i]);
        // Any empty, non-numeric or out-of-range field leaves the swatch and the hex field
        // unchanged.
        if (v[i] < 0 || v[i] > 255)
            return;
    }
    const TColor colour = TColor(v[0]) | TColor(v[1]) << 8 | TColor(v[2]) << 16;
    Image3->Fill(colour);
    Edit1->setText(ColorToHtml(colour));
}

void TForm10::Button1Click()
{
    QLineEdit *fields[] = {Edit2, Edit3, Edit4};
    int v[3];
    for (int i = 0; i < 3; ++i) {
        // An empty field gets its own message before the range check, which would otherwise see -1
        // there.
        if (fields[i]->text().trimmed().isEmpty()) {
            Dialogs().Information(QStringLiteral("Zadejte prosím číslenou hodnotu!"));
            return;
        }
        v[i] = FieldNumber(fields[i]);
        if (v[i] < 0 || v[i] > 255) {
            Dialogs().Information(QStringLiteral("Červená, zelená i modrá složka musí být celé číslo od 0 do 255!"));
            fields[i]->setFocus();
            fields[i]->selectAll();
            return;
        }
    }
    // The new colour goes to the end while EditOffset stays. It therefore appears only if its
    // position falls within the 300 cells from EditOffset.
    EditColours << (TColor(v[0]) | TColor(v[1]) << 8 | TColor(v[2]) << 16);
    PaletteCount = int(EditColours.size());
    RepaintEditorGrid();
}

void TForm10::SpeedButton1Click()
{
    // Paging needs at least 300 colours. Each step moves back one column of 10 and stops at the
    // first colour.
    if (PaletteCount < GridColours)
        return;
    EditOffset = std::max(0, EditOffset - GridRows);
    RepaintEditorGrid();
}

void TForm10::SpeedButton2Click()
{
    // Paging forward works only while colours remain past the visible 300. With 305 colours, one
    // step goes from offset 0 to 10, and then 305 ≤ 310 stops it.
    if (PaletteCount <= EditOffset + GridColours)
        return;
    EditOffset += GridRows;
    RepaintEditorGrid();
}

void TForm10::Button2Click()
{
    // With offset 20 and cell 5 the index is 25, and EditColours[24] is removed; a cell past the
    // last colour is ignored. After a removal the view returns to the first page.
    const int index = EditOffset + SelectedCell; // from 1
    if (index < 1 || index > PaletteCount)
        return;
    EditColours.removeAt(index - 1);
    PaletteCount = int(EditColours.size());
    EditOffset = 0;
    ViewStart = 1;
    RepaintEditorGrid();
}

void TForm10::Button3Click()
{
    // Only the copy is emptied; the file keeps its colours until OK.
    EditColours.clear();
    PaletteCount = 0;
    RepaintEditorGrid();
}

void TForm10::Button4Click()
{
    // An unreadable file is overwritten only after a Yes; otherwise the editor stays open with the
    // edits.
    if (!m_readable
        && Dialogs().Confirm(QStringLiteral("Paletu se nepodařilo přečíst. Opravdu ji chcete přepsat?"),
                             TButtons::YesNo) != TAnswer::Yes)
        return;
    if (!m_path.isEmpty()) {
        try {
            // On a write error the dialog stays open, so the edits are not lost.
            PaletteFile::Write(m_path, EditColours);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Paletu se nepodařilo uložit."), e);
            return;
        }
    }
    // The palette window re-reads the file it lists, so its grid shows what was just saved.
    accept();
    if (PaletteWindow())
        PaletteWindow()->ComboBox1Select();
}
