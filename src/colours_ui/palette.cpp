/*
 * Runs the palette window. It lists the palette files of the program's Data/Palety folder, draws
 * the chosen one as a grid and lets the user pick or type a colour. The colour then goes to
 * whichever part of the program opened the window. Opening goes through ShowPaletteWindow, which
 * sets PaletteTarget first so SendColour knows the receiver. New palettes are made as empty files
 * through the name prompt given by SetNamePrompt. The editor opens over the chosen file and calls
 * ComboBox1Select back after saving.
 */
#include "colours_ui/palette.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "colours_ui/colour_image.h"
#include "colours_ui/edit_palette.h"
#include "colours/html_colour.h"
#include "io/text_file.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "io/io_error.h"
#include "editor/workspace_access.h"
#include "markup/insert_tag.h"
#include "templates/savetemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

void ShowPaletteWindow(const QString &target)
{
    if (!PaletteWindow())
        return;
    // The target must be set before exec, because SendColour reads it when Button3 is pressed.
    PaletteWindow()->PaletteTarget = target;
    PaletteWindow()->exec();
}

namespace {

void Named(QWidget *w, const char *name, const QString &caption)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(caption);
}

} // namespace

QString PaletteFolder()
{
    return ProgramDir() + QStringLiteral("Data/Palety/");
}

TForm9::TForm9(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Palety Barev"));
    setAccessibleName(windowTitle());

    // Created in this order, which is also the order of the Tab key.
    CreateControls();
    LayOut();
    Connect();
}

void TForm9::CreateControls()
{
    ComboBox1 = new QComboBox(this);
    Named(ComboBox1, "ComboBox1", QStringLiteral("Zvolená Paleta"));
    ComboBox1->setMinimumContentsLength(20);
    Button1 = new QPushButton(QStringLiteral("Vytvořit Novou...."), this);
    Named(Button1, "Button1", Button1->text());
    Button2 = new QPushButton(QStringLiteral("Editovat ..."), this);
    Named(Button2, "Button2", Button2->text());
    Image1 = new TColourImage(QSize(300, 120), this);
    Named(Image1, "Image1", QStringLiteral("Paleta"));
    SpeedButton1 = new QToolButton(this);
    Named(SpeedButton1, "SpeedButton1", QStringLiteral("Zpět"));
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton1->setToolTip(QStringLiteral("Zpět"));
    SpeedButton2 = new QToolButton(this);
    Named(SpeedButton2, "SpeedButton2", QStringLiteral("Dále"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    SpeedButton2->setToolTip(QStringLiteral("Dále"));
    Image2 = new TColourImage(QSize(50, 50), this);
    Named(Image2, "Image2", QStringLiteral("Zvolená Barva"));
    Edit1 = new QLineEdit(this);
    Named(Edit1, "Edit1", QStringLiteral("Hodnota"));
    Edit1->setMaxLength(16);
    Button3 = new QPushButton(QStringLiteral("Vložit"), this);
    Named(Button3, "Button3", Button3->text());
    Button3->setDefault(true);
    Button4 = new QPushButton(QStringLiteral("Storno"), this);
    Named(Button4, "Button4", Button4->text());
}

void TForm9::LayOut()
{
    auto *paletteRow = new QHBoxLayout;
    paletteRow->addWidget(new QLabel(QStringLiteral("Zvolená Paleta"), this));
    paletteRow->addWidget(ComboBox1, 1);
    paletteRow->addWidget(Button1);
    paletteRow->addWidget(Button2);
    auto *scroll = new QVBoxLayout;
    scroll->addWidget(SpeedButton1);
    scroll->addStretch(1);
    scroll->addWidget(SpeedButton2);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(Image1);
    gridRow->addLayout(scroll);
    auto *chosen = new QGroupBox(QStringLiteral("Zvolená Barva"), this);
    auto *chosenLayout = new QGridLayout(chosen);
    chosenLayout->addWidget(Image2, 0, 0, 2, 1);
    chosenLayout->addWidget(new QLabel(QStringLiteral("Hodnota"), chosen), 0, 1);
    chosenLayout->addWidget(Edit1, 1, 1);
    gridRow->addWidget(chosen);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(paletteRow);
    layout->addLayout(gridRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm9::Connect()
{
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm9::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm9::SpeedButton2Click);
    connect(Image1, &TColourImage::MouseDown, this, &TForm9::Image1MouseDown);
    connect(Edit1, &QLineEdit::textEdited, this, &TForm9::Edit1Change);
    connect(Button3, &QPushButton::clicked, this, &TForm9::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm9::showEvent(QShowEvent *event)
{
    // Each show re-reads the folder, so palettes added or removed since the last show are listed,
    // and the grid starts at colour 1.
    ViewStart = 1;
    RefreshPaletteList();
    TColor first = 0;
    // Pixel (2, 2) falls in the first cell, so the swatch starts with the first colour the grid
    // shows.
    Image1->PixelAt(QPoint(2, 2), &first);
    ShowColour(first);
    QDialog::showEvent(event);
}

QString TForm9::ChosenPalettePath() const
{
    // No current item means the folder held no palettes; the empty path tells the editor there is
    // nothing to read.
    if (ComboBox1->currentIndex() < 0)
        return {};
    return PaletteFile::PathOf(PaletteFolder(), ComboBox1->currentText());
}

void TForm9::RefreshPaletteList()
{
    ComboBox1->clear();
    ComboBox1->addItems(PaletteFile::Names(PaletteFolder()));
    // The palette chosen last stays chosen across refreshes while its index still exists;
    // otherwise the first one is chosen.
    if (LastPaletteIndex >= 0 && LastPaletteIndex < ComboBox1->count())
        ComboBox1->setCurrentIndex(LastPaletteIndex);
    else if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    // Without a palette there is nothing to edit.
    Button2->setEnabled(ComboBox1->count() > 0);
    // clear and setCurrentIndex do not emit activated, so the chosen palette is read explicitly
    // here.
    ViewStart = 1;
    ComboBox1Select();
}

bool ReadPaletteFile(const QString &path, TPalette *palette)
{
    // *palette gets the result's value even on failure, and the message is shown here, so callers
    // only test the returned flag.
    const TReadResult<TPalette> read = PaletteFile::Read(path);
    *palette = read.value();
    if (!read.ok())
        Dialogs().Information(read.message());
    return read.ok();
}

void TForm9::ComboBox1Select()
{
    // Cleared first, so a failed read or an empty list draws an all-black grid rather than the
    // previous palette.
    Palette = TPalette{};
    if (ComboBox1->currentIndex() >= 0) {
        LastPaletteIndex = ComboBox1->currentIndex();
        ReadPaletteFile(ChosenPalettePath(), &Palette);
    }
    // PaletteCount is the count from the file's first line, which the paging tests use, not the
    // number of colours present.
    PaletteCount = Palette.Count;
    DrawGrid();
}

void TForm9::DrawGrid()
{
    // ViewStart counts from 1, while Draw's first colour counts from 0.
    Image1->SetImage(PaletteGrid::Draw(Palette, ViewStart - 1, GridRows));
}

void TForm9::SpeedButton1Click()
{
    // Paging needs at least GridColours colours, and a step back stops at colour 1.
    if (PaletteCount < GridColours)
        return;
    ViewStart = std::max(1, ViewStart - ScrollStep);
    DrawGrid();
}

void TForm9::SpeedButton2Click()
{
    // Paging forward needs the count to reach ViewStart + GridColours. With a count of exactly
    // GridColours, ViewStart 1 never moves; one colour more allows one step.
    if (PaletteCount < GridColours || PaletteCount < ViewStart + GridColours)
        return;
    ViewStart += ScrollStep;
    DrawGrid();
}

void TForm9::ShowColour(TColor colour)
{
    Image2->Fill(colour);
    Edit1->setText(ColorToHtml(colour));
}

void TForm9::Image1MouseDown(const QPoint &point)
{
    TColor colour = 0;
    if (Image1->PixelAt(point, &colour))
        ShowColour(colour);
}

void TForm9::Edit1Change()
{
    const QString text = Edit1->text();
    if (!IsHtmlColour(text))
        return;
    const TColor colour = HtmlToColor(text);
    // Text already in ColorToHtml's form is left as typed, and any other accepted spelling is
    // rewritten to that form. setText emits no textEdited, so this does not recurse.
    Image2->Fill(colour);
    const QString normal = ColorToHtml(colour);
    if (normal != text)
        Edit1->setText(normal);
}

bool TForm9::CreatePaletteFile(const QString &name)
{
    if (!PaletteFile::IsUsableFileName(name)) {
        Dialogs().Information(QStringLiteral("Zadejte prosím název palety (bez znaků / \\ : * ? \" < > |)."));
        return false;
    }
    const QString path = PaletteFile::PathOf(PaletteFolder(), name);
    // A new palette never takes the place of one the user filled.
    if (QFileInfo::exists(path)) {
        Dialogs().Information(QStringLiteral("Paleta ") + name
                              + QStringLiteral(" již existuje. Zvolte prosím jiný název."));
        return false;
    }
    try {
        // The folder is created if missing. A single line "0", written in Windows-1250, makes a
        // palette with no colours.
        if (!QDir().mkpath(PaletteFolder()))
            throw EInOutError(PaletteFolder(), QStringLiteral("Složku nelze vytvořit"));
        TextFile::Write(path, {QStringLiteral("0")}, Codec::TextEncoding::Windows1250);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Paletu ") + name + QStringLiteral(" se nepodařilo vytvořit."), e);
        return false;
    }
    // The palette chosen before stays chosen, wherever the new name sorts.
    const int before = PaletteFile::Names(PaletteFolder()).indexOf(ComboBox1->currentText());
    if (ComboBox1->currentIndex() >= 0 && before >= 0)
        LastPaletteIndex = before;
    RefreshPaletteList();
    return true;
}

void TForm9::SetNamePrompt(TForm5 *prompt)
{
    m_namePrompt = prompt;
}

void TForm9::Button1Click()
{
    // Nothing happens until SetNamePrompt has given the window a prompt.
    if (!m_namePrompt)
        return;
    m_namePrompt->Run(QStringLiteral("Název Palety:"), QStringLiteral("Vytvořit Paletu"),
                      [this](const QString &name) { return CreatePaletteFile(name); });
}

void TForm9::Button2Click()
{
    // The editor reads ChosenPalettePath() when it is shown, so a palette must be chosen first.
    if (ComboBox1->currentIndex() < 0 || !PaletteEditor())
        return;
    PaletteEditor()->exec();
}

void TForm9::Button3Click()
{
    const QString text = Edit1->text();
    // Only a colour goes into the page: a half-typed value would be written as it stands.
    if (!IsHtmlColour(text)) {
        Dialogs().Information(QStringLiteral("Zadejte prosím barvu jako #RRGGBB nebo jedním z názvů barev (např. Red)."));
        return;
    }
    // The window is hidden before the colour goes out, so SendColour moves the focus to an editor
    // with the dialog already closed.
    accept();
    SendColour(text);
}

void TForm9::SendColour(const QString &text)
{
    // The target string picks the receiver: "Combo" goes to the inspector, "Pozadi", "Pismo" and
    // "Odkaz" to the translator with the target named, and "Rich" to the page. Any other target
    // sends nothing.
    if (PaletteTarget == QStringLiteral("Combo")) {
        emit ColourForInspector(text);
    } else if (PaletteTarget == QStringLiteral("Pozadi") || PaletteTarget == QStringLiteral("Pismo")
               || PaletteTarget == QStringLiteral("Odkaz")) {
        emit ColourForTranslator(PaletteTarget, text);
    } else if (PaletteTarget == QStringLiteral("Rich") && Workspace()) {
        const int tab = Workspace()->ShownTab();
        // A "Rich" colour is sent only while the editor or translator tab is shown, and the focus
        // then moves to that tab's editor.
        if (tab != EditorTab && tab != TranslatorTab)
            return;
        emit ColourForPage(text);
        (tab == EditorTab ? PageEditor() : TranslatorEditor())->setFocus();
    }
}
