/*
 * Builds a two-pane HTML translator: a visual editor on the left and a code editor on the right
 * that holds only the BODY part, with buttons on the splitter handle that copy one into the other.
 * The constructor builds the three control groups first, then the scrolling strip that takes them
 * over, then the editors, and connects signals last, once every widget exists. Three flags prevent
 * re-entry: TranslatorGuard stops a transfer or colour change from starting another,
 * SourceSyncGuard keeps the code editor's selection handler quiet during program edits, and
 * m_displayUpdating keeps the text colour box from re-applying a colour the code set itself. The
 * visual editor's display reports flow back into the toggle states, font boxes and table buttons.
 */
#include "translator/html_translator.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "colours/html_colour.h"
#include "colours_ui/palette.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor/workspace_access.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector_ui/taginsp_panel.h"
#include "preview_ui/web_browser.h"
#include "help/help_form.h"
#include "settings/settings_reader.h"
#include "translator_core/body_code.h"
#include "translator/dhtml_safe.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Makes a flat 24 x 22 tool button whose hint serves as both tooltip and accessible name; some
// callers widen it or resize it afterwards.
QToolButton *MakeButton(QWidget *parent, const char *name, const QString &hint, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFixedSize(24, 22);
    return b;
}

// Editable colour box listing the HTML colour names. NoInsert keeps typed values out of the list,
// and a minimum of 7 characters fits a "#RRGGBB" value.
QComboBox *ColourBox(QWidget *parent, const char *name, const QString &label, const QString &initial)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(label);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(HtmlColourNamesSorted());
    box->setCurrentText(initial);
    box->setMinimumContentsLength(7);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

// A 14 x 14 square filled with the colour; the rectangle from 0 to 13 draws a one-pixel grey
// border on the outermost pixels.
QIcon Swatch(const QColor &c)
{
    QPixmap pm(14, 14);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(0, 0, 13, 13);
    return QIcon(pm);
}

// An arrow over the splitter: right (code to visual is left) or left.
QIcon ArrowIcon(bool pointsLeft)
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x20, 0x60, 0xB0));
    p.setPen(Qt::NoPen);
    // Seven points: the tip, the two outer corners of the head at x 9 (y 2 and 16), and the shaft,
    // which runs between y 6 and y 12.
    QPolygon arrow;
    // The left arrow has its tip at x 2 and its shaft end at x 16; the right arrow swaps those two
    // x values.
    if (pointsLeft)
        arrow << QPoint(2, 9) << QPoint(9, 2) << QPoint(9, 6) << QPoint(16, 6) << QPoint(16, 12)
              << QPoint(9, 12) << QPoint(9, 16);
    else
        arrow << QPoint(16, 9) << QPoint(9, 2) << QPoint(9, 6) << QPoint(2, 6) << QPoint(2, 12)
              << QPoint(9, 12) << QPoint(9, 16);
    p.drawPolygon(arrow);
    return QIcon(pm);
}

// Four lines, 12, 8, 12 and 8 pixels long, at y 3, 6, 9 and 12. For 0 they start at x 2, for 1
// they are centred, and otherwise they end at x 13. For example, an 8 pixel line starts at x 4
// when centred and at x 6 when right-aligned.
QIcon AlignIcon(int which)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    const int widths[4] = {12, 8, 12, 8};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        const int x = which == 0 ? 2 : which == 1 ? (16 - w) / 2 : 14 - w;
        p.drawLine(x, 3 + i * 3, x + w - 1, 3 + i * 3);
    }
    return QIcon(pm);
}

// Object names of the 15 code colour swatches, in the same order as the colour names in
// BuildCodeColours, which reads both arrays by one index.
const char *const kCodeColourButtons[] = {"SpeedButton57", "SpeedButton58", "SpeedButton59",
                                          "SpeedButton60", "SpeedButton61", "SpeedButton62",
                                          "SpeedButton63", "SpeedButton64", "SpeedButton65",
                                          "SpeedButton66", "SpeedButton67", "SpeedButton68",
                                          "SpeedButton69", "SpeedButton70", "SpeedButton71"};

} // namespace

// Glyphs for the table commands. Indexes up to 2 are green and the others red. Index mod 3 picks
// what is highlighted: 0 the middle row, 1 the middle column, 2 the centre cell. Index 7 draws a
// grey grid with a blue double arrow instead.
QIcon TableGlyph(int index)
{
    QPixmap pm(18, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor mark = index <= 2 ? QColor(0x00, 0x90, 0x30) : QColor(0xC0, 0x20, 0x20);
    // A 3 x 3 grid with the row, column or cell concerned filled.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Cells are 4 pixels apart starting at 1, so the grid spans x 1 to 13 and leaves room
            // on the right for the plus or minus mark.
            const QRect cell(1 + c * 4, 1 + r * 4, 4, 4);
            const bool hit = (index % 3 == 0 && r == 1) || (index % 3 == 1 && c == 1)
                || (index % 3 == 2 && r == 1 && c == 1);
            // For index 7 the fill is always grey, so the column match that 7 mod 3 gives is never
            // shown.
            p.fillRect(cell, index == 7 ? QColor(0xF0, 0xF0, 0xF0) : hit ? mark.lighter(150) : Qt::white);
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawRect(cell);
        }
    }
    p.setPen(QPen(index == 7 ? QColor(0x20, 0x60, 0xB0) : mark, 2));
    if (index == 7) { // split and merge: a double arrow across a cell wall
        p.drawLine(2, 14, 12, 14);
        p.drawLine(2, 14, 4, 12);
        p.drawLine(12, 14, 10, 12);
    } else {
        // A minus sign right of the grid; for the insert glyphs (index 0 to 2) the vertical stroke
        // turns it into a plus.
        p.drawLine(13, 11, 17, 11);
        if (index <= 2)
            p.drawLine(15, 9, 15, 13);
    }
    return QIcon(pm);
}

// The order of the calls matters. BuildControlStrip moves the group boxes made by the three calls
// before it into its scroll strip, BuildEditors reparents the code editor passed in, and
// ConnectControls needs every button and box to exist.
THTMLTranslator::THTMLTranslator(THTMLEdit *codeEditor, QWidget *parent)
    : QWidget(parent), HTMLEditor2(codeEditor)
{
    setObjectName(QStringLiteral("HTMLTranslator"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    BuildBodySettings();
    BuildFormatting();
    BuildCodeColours();
    BuildControlStrip(outer);
    BuildEditors(outer);
    ConnectControls();
}

// BODY settings.
void THTMLTranslator::BuildBodySettings()
{
    // Its colours and picture go only to the visual editor's document; PushCodeToVisual passes the
    // two colours to VisualDocument each time code is copied over.
    GroupBox1 = new QGroupBox(QStringLiteral("Nastavení Body(Nemá vliv na výstupní kód)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    g->addWidget(new QLabel(QStringLiteral("Pozadí"), GroupBox1), 0, 0);
    ComboBox1 = ColourBox(GroupBox1, "ComboBox1", QStringLiteral("Pozadí"), QStringLiteral("White"));
    g->addWidget(ComboBox1, 0, 1);
    SpeedButton40 = MakeButton(GroupBox1, "SpeedButton40", QStringLiteral("Vložit barvu z palety"), QStringLiteral("P"));
    SpeedButton41 = MakeButton(GroupBox1, "SpeedButton41", QStringLiteral("Vložit vlastní barvu"), QStringLiteral("…"));
    g->addWidget(SpeedButton40, 0, 2);
    g->addWidget(SpeedButton41, 0, 3);
    g->addWidget(new QLabel(QStringLiteral(" Odkaz"), GroupBox1), 0, 4);
    ComboBox3 = ColourBox(GroupBox1, "ComboBox3", QStringLiteral("Odkaz"), QStringLiteral("Blue"));
    g->addWidget(ComboBox3, 0, 5);
    SpeedButton42 = MakeButton(GroupBox1, "SpeedButton42", QStringLiteral("Vložit barvu z palety"), QStringLiteral("P"));
    SpeedButton43 = MakeButton(GroupBox1, "SpeedButton43", QStringLiteral("Vložit vlastní barvu"), QStringLiteral("…"));
    g->addWidget(SpeedButton42, 0, 6);
    g->addWidget(SpeedButton43, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Obrázek na pozadí"), GroupBox1), 1, 0, 1, 2);
    // The initial text is also what ResetBodySettings restores. Edit1Change acts only when the
    // text names an existing file, so this placeholder normally does nothing.
    Edit1 = new QLineEdit(QStringLiteral("Není"), GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Obrázek na pozadí"));
    g->addWidget(Edit1, 1, 2, 1, 5);
    SpeedButton36 = MakeButton(GroupBox1, "SpeedButton36", QStringLiteral("Vybrat obrázek na pozadí"), QStringLiteral("…"));
    g->addWidget(SpeedButton36, 1, 7);
    // Stretching the empty column 8 keeps the controls packed to the left.
    g->setColumnStretch(8, 1);
}

// Formatting of the visual editor's selection.
void THTMLTranslator::BuildFormatting()
{
    GroupBox2 = new QGroupBox(QStringLiteral("Editor Formátovaného Textu"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g = new QVBoxLayout(GroupBox2);
    g->setContentsMargins(4, 2, 4, 2);
    g->setSpacing(2);
    auto *one = new QHBoxLayout;
    one->setSpacing(2);
    ComboBox5 = new QComboBox(GroupBox2);
    ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
    ComboBox5->setAccessibleName(QStringLiteral("Písmo"));
    ComboBox5->setEditable(true);
    ComboBox5->setInsertPolicy(QComboBox::NoInsert);
    // Lists the system's font families. The box is editable, but only textActivated is connected,
    // so the font is applied only when the user chooses or confirms a name.
    ComboBox5->addItems(QFontDatabase::families());
    ComboBox5->setCurrentText(QStringLiteral("Times New Roman"));
    ComboBox5->setMinimumContentsLength(12);
    ComboBox5->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    one->addWidget(ComboBox5);
    ComboBox6 = new QComboBox(GroupBox2);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
    ComboBox6->setAccessibleName(QStringLiteral("Velikost písma"));
    // Sizes 1 to 7 with 3 preselected; ComboBox6Select sends the chosen entry to the editor as an
    // integer.
    for (int i = 1; i <= 7; ++i)
        ComboBox6->addItem(QString::number(i));
    ComboBox6->setCurrentText(QStringLiteral("3"));
    one->addWidget(ComboBox6);
    // Checkable buttons whose checked state follows the editor: DHTMLEdit1DisplayChanged and
    // FormatButtonClick set it from QueryStatus.
    const auto toggle = [this](const char *name, const QString &hint, const QString &text) {
        QToolButton *b = MakeButton(GroupBox2, name, hint, text);
        b->setCheckable(true);
        return b;
    };
    SpeedButton30 = toggle("SpeedButton30", QStringLiteral("Tučné písmo"), QStringLiteral("B"));
    SpeedButton31 = toggle("SpeedButton31", QStringLiteral("Kurzíva"), QStringLiteral("I"));
    SpeedButton32 = toggle("SpeedButton32", QStringLiteral("Podtržení"), QStringLiteral("U"));
    // One font copy is reused; each flag is cleared before the next one is set, so every button
    // shows only its own style.
    QFont f = SpeedButton30->font();
    f.setBold(true);
    SpeedButton30->setFont(f);
    f.setBold(false);
    f.setItalic(true);
    SpeedButton31->setFont(f);
    f.setItalic(false);
    f.setUnderline(true);
    SpeedButton32->setFont(f);
    SpeedButton37 = toggle("SpeedButton37", QStringLiteral("Zarovnat vlevo"), QString());
    SpeedButton38 = toggle("SpeedButton38", QStringLiteral("Zarovnat na střed"), QString());
    SpeedButton39 = toggle("SpeedButton39", QStringLiteral("Zarovnat vpravo"), QString());
    SpeedButton37->setIcon(AlignIcon(0));
    SpeedButton38->setIcon(AlignIcon(1));
    SpeedButton39->setIcon(AlignIcon(2));
    for (QToolButton *b : {SpeedButton30, SpeedButton31, SpeedButton32, SpeedButton37, SpeedButton38, SpeedButton39})
        one->addWidget(b);
    one->addSpacing(6);
    one->addWidget(new QLabel(QStringLiteral("Barva"), GroupBox2));
    ComboBox2 = ColourBox(GroupBox2, "ComboBox2", QStringLiteral("Barva písma"), QStringLiteral("Black"));
    one->addWidget(ComboBox2);
    SpeedButton44 = MakeButton(GroupBox2, "SpeedButton44", QStringLiteral("Vložit barvu z palety"), QStringLiteral("P"));
    SpeedButton45 = MakeButton(GroupBox2, "SpeedButton45", QStringLiteral("Vložit vlastní barvu"), QStringLiteral("…"));
    one->addWidget(SpeedButton44);
    one->addWidget(SpeedButton45);
    one->addStretch(1);
    g->addLayout(one);
    BuildInsertRow(g);
}

// The formatting box's second row: pictures, tables and the table commands.
void THTMLTranslator::BuildInsertRow(QVBoxLayout *g)
{
    auto *two = new QHBoxLayout;
    two->setSpacing(2);
    two->addWidget(new QLabel(QStringLiteral("Vložit:"), GroupBox2));
    SpeedButton28 = MakeButton(GroupBox2, "SpeedButton28", QStringLiteral("Vložit obrázek..."), QStringLiteral("IMG"));
    SpeedButton46 = MakeButton(GroupBox2, "SpeedButton46", QStringLiteral("Vložit Tabulku"), QStringLiteral("TAB"));
    // Widened from 24 to 34 pixels so the three-letter text fits.
    SpeedButton28->setFixedWidth(34);
    SpeedButton46->setFixedWidth(34);
    two->addWidget(SpeedButton28);
    two->addWidget(SpeedButton46);
    SpeedButton47 = MakeButton(GroupBox2, "SpeedButton47", QStringLiteral("Vložit řadu"), QString());
    SpeedButton48 = MakeButton(GroupBox2, "SpeedButton48", QStringLiteral("Vložit sloupec"), QString());
    SpeedButton49 = MakeButton(GroupBox2, "SpeedButton49", QStringLiteral("Vložit buňku"), QString());
    SpeedButton50 = MakeButton(GroupBox2, "SpeedButton50", QStringLiteral("Smazat řadu"), QString());
    SpeedButton51 = MakeButton(GroupBox2, "SpeedButton51", QStringLiteral("Smazat sloupec"), QString());
    SpeedButton52 = MakeButton(GroupBox2, "SpeedButton52", QStringLiteral("Smazat buňku"), QString());
    SpeedButton53 = MakeButton(GroupBox2, "SpeedButton53", QStringLiteral("Rozdělit buňku"), QString());
    SpeedButton54 = MakeButton(GroupBox2, "SpeedButton54", QStringLiteral("Sloučit buňky"), QString());
    // The six row, column and cell buttons get glyphs 0 to 5 in order, while split and merge both
    // get 7. All start disabled until a display report finds the caret in a table.
    int glyph = 0;
    for (QToolButton *b : {SpeedButton47, SpeedButton48, SpeedButton49, SpeedButton50, SpeedButton51,
                           SpeedButton52, SpeedButton53, SpeedButton54}) {
        b->setIcon(TableGlyph(glyph < 6 ? glyph++ : 7));
        b->setEnabled(false);
        two->addWidget(b);
    }
    two->addStretch(1);
    g->addLayout(two);
}

// Colours into the code editor, as the workspace's colour bar.
void THTMLTranslator::BuildCodeColours()
{
    GroupBox3 = new QGroupBox(QStringLiteral("Editor Kódu (Vloží barvu)"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *g = new QHBoxLayout(GroupBox3);
    g->setContentsMargins(4, 2, 4, 2);
    g->setSpacing(1);
    QToolButton *palette = MakeButton(GroupBox3, "SpeedButton55", QStringLiteral("Barva z palety..."), QStringLiteral("P"));
    QToolButton *custom = MakeButton(GroupBox3, "SpeedButton56", QStringLiteral("Vlastní barva..."), QStringLiteral("…"));
    // CodeColourButtons holds the palette button, then the custom button, then the 15 swatches in
    // colour order.
    CodeColourButtons << palette << custom;
    g->addWidget(palette);
    g->addWidget(custom);
    // Forwards to the workspace's own colour handling; without a workspace the click does nothing.
    connect(custom, &QToolButton::clicked, this, [] {
        if (Workspace())
            Workspace()->CustomColourClick();
    });
    connect(palette, &QToolButton::clicked, this, [] {
        // The workspace bar's palette button serves both bars.
        QToolButton *button = Workspace() ? Workspace()->PaletteButton() : nullptr;
        if (button && button->isEnabled())
            button->click();
    });
    // Must stay in the same order as kCodeColourButtons, which names the button for each colour.
    static const char *const names[] = {"Black", "White", "Blue", "Fuchsia", "Gray", "Green", "Lime", "Maroon",
                                        "Navy", "Olive", "Purple", "Red", "Silver", "Teal", "Yellow"};
    for (int i = 0; i < 15; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        QToolButton *b = MakeButton(GroupBox3, kCodeColourButtons[i], name, QString());
        // The value from HtmlToColor is unpacked with red in the low byte, green in the next and
        // blue in bits 16 to 23. For example, 0x804020 gives red 0x20, green 0x40 and blue 0x80.
        b->setIcon(Swatch(QColor::fromRgb(HtmlToColor(name) & 0xFF, (HtmlToColor(name) >> 8) & 0xFF,
                                          (HtmlToColor(name) >> 16) & 0xFF)));
        b->setFixedWidth(20);
        // The name is captured by value, so each swatch inserts its own colour name into the code.
        connect(b, &QToolButton::clicked, this, [name] {
            if (Workspace())
                Workspace()->ColourButtonClick(name);
        });
        CodeColourButtons << b;
        g->addWidget(b);
    }
}

// The group boxes and the insert button; they scroll sideways on a narrow
// workspace instead of widening it.
void THTMLTranslator::BuildControlStrip(QVBoxLayout *outer)
{
    // Runs Button1Click, which inserts the translated code into the open document.
    Button1 = new QPushButton(QStringLiteral("Vložit do kódu (Na pozici kurzoru)"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(Button1->text());

    // Created without a parent; setWidget later makes the scroll area its owner.
    auto *controls = new QWidget;
    auto *rows = new QVBoxLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // Two rows of about equal width, so that the whole strip is in sight in
    // the workspace of a 1280 pixels wide screen: the text's formatting with
    // the insert button, then the code's colours with the BODY settings.
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(GroupBox2, 1);
    top->addWidget(Button1, 0, Qt::AlignBottom);
    rows->addLayout(top);
    auto *second = new QHBoxLayout;
    second->setSpacing(4);
    second->addWidget(GroupBox3);
    second->addWidget(GroupBox1, 1);
    rows->addLayout(second);
    // The four widgets were created as children of the translator and are moved into the scrolled
    // strip here.
    for (QWidget *w : {static_cast<QWidget *>(GroupBox1), static_cast<QWidget *>(GroupBox2),
                       static_cast<QWidget *>(GroupBox3), static_cast<QWidget *>(Button1)})
        w->setParent(controls);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("TranslatorControls"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(controls);
    // The Ignored width lets the strip become narrower than its contents, so a scroll bar appears
    // instead of the workspace widening. The fixed height adds the bar's height, so the bar never
    // covers the controls.
    scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Measured once, after both rows are filled; later changes to the contents do not change the
    // strip's height.
    const int controlsHeight = controls->sizeHint().height();
    scroll->setFixedHeight(controlsHeight + scroll->horizontalScrollBar()->sizeHint().height());
    outer->addWidget(scroll);
}

// The two editors with the copy buttons between them.
void THTMLTranslator::BuildEditors(QVBoxLayout *outer)
{
    // The visual editor, driven through ExecCommand and QueryStatus with DECMD commands.
    DHTMLEdit1 = new TDHTMLSafe(this);
    DHTMLEdit1->setObjectName(QStringLiteral("DHTMLEdit1"));
    DHTMLEdit1->setAccessibleName(QStringLiteral("Editor Formátovaného Textu"));
    Label2 = new QLabel(QStringLiteral("Editor Formátovaného Textu:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label6 = new QLabel(QStringLiteral("Editor Kódu (Pouze část BODY)"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    // Panel2 is the splitter's handle: dragging it shares the width between
    // the two editors, and the copy buttons ride on it.
    auto *splitter = m_splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("EditorSplitter"));
    splitter->setChildrenCollapsible(false);
    // 40 pixels fit the 30 pixel buttons plus the 5 pixel margins on each side set below.
    splitter->setHandleWidth(40);
    auto *leftPane = new QWidget(splitter);
    auto *left = new QVBoxLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(1);
    left->addWidget(Label2);
    left->addWidget(DHTMLEdit1, 1);
    // HTMLEditor2 is the code editor passed to the constructor; it is taken over here and placed
    // in the right pane.
    HTMLEditor2->setParent(this);
    auto *rightPane = new QWidget(splitter);
    auto *right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(1);
    right->addWidget(Label6);
    right->addWidget(HTMLEditor2, 1);
    splitter->addWidget(leftPane);
    splitter->addWidget(rightPane);
    // Equal stretch shares later resizes; the first even split is set by SplitInHalves once the
    // real width is known.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Handle 1 lies between the two panes. The splitter never shows handle 0, so this is the only
    // visible handle.
    Panel2 = splitter->handle(1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SpeedButton33 = MakeButton(Panel2, "SpeedButton33", QStringLiteral("Kód do editoru formátovaného textu"), QString());
    SpeedButton34 = MakeButton(Panel2, "SpeedButton34", QStringLiteral("Formátovaný text do kódu"), QString());
    SpeedButton35 = MakeButton(Panel2, "SpeedButton35", QStringLiteral("Nápověda k HTML Translatoru"), QStringLiteral("?"));
    SpeedButton33->setIcon(ArrowIcon(true));
    SpeedButton34->setIcon(ArrowIcon(false));
    for (QToolButton *b : {SpeedButton33, SpeedButton34, SpeedButton35}) {
        b->setFixedSize(30, 30);
        // Without this the buttons would show the splitter's resize cursor.
        b->setCursor(Qt::ArrowCursor);
    }
    {
        auto *p = new QVBoxLayout(Panel2);
        p->setContentsMargins(5, 0, 5, 0);
        p->setSpacing(10);
        // The stretches above and below keep the three buttons centred vertically on the handle.
        p->addStretch(1);
        p->addWidget(SpeedButton35);
        p->addWidget(SpeedButton33);
        p->addWidget(SpeedButton34);
        p->addStretch(1);
    }
    outer->addWidget(splitter, 1);
}

void THTMLTranslator::ConnectControls()
{
    connect(SpeedButton33, &QToolButton::clicked, this, &THTMLTranslator::PushCodeToVisual);
    connect(SpeedButton34, &QToolButton::clicked, this, &THTMLTranslator::PullVisualToCode);
    connect(SpeedButton35, &QToolButton::clicked, this, &THTMLTranslator::HelpClick);
    connect(Button1, &QPushButton::clicked, this, &THTMLTranslator::Button1Click);
    connect(DHTMLEdit1, &TDHTMLSafe::OnDisplayChanged, this, &THTMLTranslator::DHTMLEdit1DisplayChanged);
    connect(HTMLEditor2, &THTMLEdit::OnSelectionChange, this, &THTMLTranslator::HTMLEditor2SelectionChange);

    // Pairs each toggle with its editor command; the lambda captures both, so FormatButtonClick
    // can update the right button.
    const struct { QToolButton *button; int command; } formats[] = {
        {SpeedButton30, DECMD::BOLD}, {SpeedButton31, DECMD::ITALIC}, {SpeedButton32, DECMD::UNDERLINE},
        {SpeedButton37, DECMD::JUSTIFYLEFT}, {SpeedButton38, DECMD::JUSTIFYCENTER},
        {SpeedButton39, DECMD::JUSTIFYRIGHT},
    };
    for (const auto &f : formats) {
        QToolButton *b = f.button;
        const int command = f.command;
        connect(b, &QToolButton::clicked, this, [this, b, command] { FormatButtonClick(b, command); });
    }
    connect(SpeedButton28, &QToolButton::clicked, this, &THTMLTranslator::PictureClick);
    // The table buttons run their command without checking its status. DHTMLEdit1DisplayChanged
    // enables them only when the editor reports the command available.
    const struct { QToolButton *button; int command; } tables[] = {
        {SpeedButton47, DECMD::INSERTROW}, {SpeedButton48, DECMD::INSERTCOL}, {SpeedButton49, DECMD::INSERTCELL},
        {SpeedButton50, DECMD::DELETEROWS}, {SpeedButton51, DECMD::DELETECOLS}, {SpeedButton52, DECMD::DELETECELLS},
        {SpeedButton53, DECMD::SPLITCELL}, {SpeedButton54, DECMD::MERGECELLS},
    };
    for (const auto &t : tables) {
        const int command = t.command;
        connect(t.button, &QToolButton::clicked, this, [this, command] {
            DHTMLEdit1->ExecCommand(command);
            DHTMLEdit1->setFocus();
        });
    }
    connect(SpeedButton46, &QToolButton::clicked, this, &THTMLTranslator::TablePickerWanted);

    connect(ComboBox1, &QComboBox::currentTextChanged, this, &THTMLTranslator::ComboBox1Change);
    connect(ComboBox3, &QComboBox::currentTextChanged, this, &THTMLTranslator::ComboBox3Change);
    // Only the text colour box checks m_displayUpdating. The background and link boxes apply every
    // change, including ones the code makes.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] {
        if (!m_displayUpdating)
            ComboBox2Change();
    });
    // textActivated fires only on a user's choice, so DHTMLEdit1DisplayChanged can set these boxes
    // without sending the font back to the editor.
    connect(ComboBox5, &QComboBox::textActivated, this, &THTMLTranslator::ComboBox5Select);
    connect(ComboBox6, &QComboBox::textActivated, this, &THTMLTranslator::ComboBox6Select);
    connect(Edit1, &QLineEdit::textChanged, this, &THTMLTranslator::Edit1Change);
    connect(SpeedButton36, &QToolButton::clicked, this, &THTMLTranslator::BackgroundPictureClick);
    connect(SpeedButton41, &QToolButton::clicked, this, [this] { CustomColourFor(ComboBox1); });
    connect(SpeedButton43, &QToolButton::clicked, this, [this] { CustomColourFor(ComboBox3); });
    connect(SpeedButton45, &QToolButton::clicked, this, [this] { CustomColourFor(ComboBox2); });
    // These keys are the targets ApplyColour maps back to the three colour boxes.
    connect(SpeedButton40, &QToolButton::clicked, this, [this] { PaletteFor(QStringLiteral("Pozadi")); });
    connect(SpeedButton42, &QToolButton::clicked, this, [this] { PaletteFor(QStringLiteral("Odkaz")); });
    connect(SpeedButton44, &QToolButton::clicked, this, [this] { PaletteFor(QStringLiteral("Pismo")); });
}

THTMLTranslator::~THTMLTranslator() = default;

// Replaces the visual document with the code editor's text wrapped in a document using the current
// background and link colours. It returns while any transfer or colour change is running.
void THTMLTranslator::PushCodeToVisual()
{
    if (TranslatorGuard)
        return;
    QScopedValueRollback guard(TranslatorGuard, true);
    // The base URL is the active document's file, so relative references in the code resolve next
    // to that file; without documents the base stays as it was.
    if (Docs.HasDocuments())
        DHTMLEdit1->SetBaseUrl(QUrl::fromLocalFile(Docs.ActiveFile()));
    DHTMLEdit1->SetDocumentHTML(VisualDocument(ComboBox1->currentText(), ComboBox3->currentText(), HTMLEditor2->Text()));
    m_colourShownFor = QStringLiteral("new document"); // its first report fills the box
}

// Replaces the code editor's text with the BODY code taken from the visual document, using the
// markup style settings read on every call.
void THTMLTranslator::PullVisualToCode()
{
    if (TranslatorGuard)
        return;
    {
        QScopedValueRollback guard(TranslatorGuard, true);
        // SourceSyncGuard keeps HTMLEditor2SelectionChange from reacting to the text replacement.
        // Both guards end with the inner block, before the inspector is cleared.
        QScopedValueRollback sync(SourceSyncGuard, true);
        const TMarkupStyle style = UserSettings::MarkupStyle();
        const bool useStrong = style.useStrong;
        const bool useEm = style.useEm;
        const bool upper = style.upperCase;
        // The text stays Unicode: the document's own writing decides what a
        // character its code page lacks becomes.
        HTMLEditor2->ReplaceText(BodyCodeFromDocument(DHTMLEdit1->DocumentHTML(), useStrong, useEm, upper));
    }
    // The list showed a tag of the replaced code: as after any program edit,
    // nothing stays that a row editor could write into.
    LastTag2.clear();
    ClearInspector();
}

// Inserts the code editor's text at the selection of the main page editor. It then empties both
// translator editors and switches the workspace to its first tab, with focus in the page editor.
void THTMLTranslator::Button1Click()
{
    if (!Workspace() || !Docs.HasDocuments())
        return; // no document to insert into: the code stays where it is
    THTMLEdit *main = PageEditor();
    {
        QScopedValueRollback sync(SourceSyncGuard, true);
        main->SetSelText(HTMLEditor2->Text());
    }
    {
        // The clearing is guarded like a transfer, so the emptied editors do not start a copy or a
        // selection update.
        QScopedValueRollback guard(TranslatorGuard, true);
        QScopedValueRollback sync(SourceSyncGuard, true);
        HTMLEditor2->ReplaceText(QString());
        DHTMLEdit1->Clear();
    }
    Workspace()->ShowTabQuietly(0);
    main->setFocus();
}

void THTMLTranslator::HelpClick()
{
    ShowProgramHelp(QStringLiteral("htmltrans.htm"));
}

// Restores the defaults with m_displayUpdating set. The background box, link box and picture field
// are set only when they differ, because their change handlers act on the visual document and do
// not check that flag.
void THTMLTranslator::ResetBodySettings()
{
    QScopedValueRollback updating(m_displayUpdating, true);
    if (ComboBox1->currentText() != QStringLiteral("White"))
        ComboBox1->setCurrentText(QStringLiteral("White"));
    if (ComboBox3->currentText() != QStringLiteral("Blue"))
        ComboBox3->setCurrentText(QStringLiteral("Blue"));
    ComboBox2->setCurrentText(QStringLiteral("Black"));
    ComboBox5->setCurrentText(QStringLiteral("Times New Roman"));
    ComboBox6->setCurrentText(QStringLiteral("3"));
    if (Edit1->text() != QStringLiteral("Není"))
        Edit1->setText(QStringLiteral("Není"));
}

// Redraws the glyph on every call and only toggles whether the button can be clicked.
void THTMLTranslator::SetButtonGlyph(QToolButton *button, int glyph, bool enabled)
{
    // Disabled buttons keep their glyph, greyed, so the row stays readable.
    button->setIcon(TableGlyph(glyph));
    button->setEnabled(enabled);
}

// Mirrors the visual editor's state at the caret into the controls. setChecked does not emit
// clicked, so none of this runs a command; m_displayUpdating stops the colour box from applying
// the colour it is given.
void THTMLTranslator::DHTMLEdit1DisplayChanged()
{
    QScopedValueRollback updating(m_displayUpdating, true);
    TDHTMLSafe *e = DHTMLEdit1;
    SpeedButton30->setChecked(e->QueryStatus(DECMD::BOLD) == DECMDF::LATCHED);
    SpeedButton31->setChecked(e->QueryStatus(DECMD::ITALIC) == DECMDF::LATCHED);
    SpeedButton32->setChecked(e->QueryStatus(DECMD::UNDERLINE) == DECMDF::LATCHED);
    // The font name and size are read only when the query reports them available; an empty answer
    // leaves the box unchanged.
    if (e->QueryStatus(DECMD::GETFONTNAME) == DECMDF::ENABLED) {
        const QString font = e->ExecCommand(DECMD::GETFONTNAME).toString();
        if (!font.isEmpty())
            ComboBox5->setCurrentText(font);
    }
    if (e->QueryStatus(DECMD::GETFONTSIZE) == DECMDF::ENABLED) {
        const QString size = e->ExecCommand(DECMD::GETFONTSIZE).toString();
        if (!size.isEmpty())
            ComboBox6->setCurrentText(size);
    }
    // The colour box follows the selection, not every report: while the user
    // types a colour in it, or after one is applied, it keeps their text.
    const bool selectionMoved = e->SelectionPlace() != m_colourShownFor;
    // The box is refilled only when the selection's place differs from the last one shown and the
    // user is not editing the box; the new place is recorded before the colour is read.
    if (selectionMoved && !ComboBox2->hasFocus() && e->QueryStatus(DECMD::GETFORECOLOR) == DECMDF::ENABLED) {
        m_colourShownFor = e->SelectionPlace();
        const QString colour = e->ExecCommand(DECMD::GETFORECOLOR).toString();
        if (!colour.isEmpty())
            ComboBox2->setCurrentText(DisplayColourName(colour));
    }
    SpeedButton37->setChecked(e->QueryStatus(DECMD::JUSTIFYLEFT) == DECMDF::LATCHED);
    SpeedButton38->setChecked(e->QueryStatus(DECMD::JUSTIFYCENTER) == DECMDF::LATCHED);
    SpeedButton39->setChecked(e->QueryStatus(DECMD::JUSTIFYRIGHT) == DECMDF::LATCHED);
    // The INSERTROW status stands in for "caret in a table" and enables all six row, column and
    // cell buttons together; split and merge are queried on their own.
    const bool inTable = e->QueryStatus(DECMD::INSERTROW) == DECMDF::ENABLED;
    QToolButton *rowButtons[] = {SpeedButton47, SpeedButton48, SpeedButton49,
                                 SpeedButton50, SpeedButton51, SpeedButton52};
    for (int i = 0; i < 6; ++i)
        SetButtonGlyph(rowButtons[i], i, inTable);
    SetButtonGlyph(SpeedButton53, 7, e->QueryStatus(DECMD::SPLITCELL) == DECMDF::ENABLED);
    SetButtonGlyph(SpeedButton54, 7, e->QueryStatus(DECMD::MERGECELLS) == DECMDF::ENABLED);
}

// Ignored during program edits. It clears LastTag2 once text is selected and shows the caret in
// status panel 0 as a 1-based line and column; a caret at y 4, x 0 shows "5: 1".
void THTMLTranslator::HTMLEditor2SelectionChange()
{
    if (SourceSyncGuard)
        return;
    // In overwrite mode an empty selection is widened to one character.
    if (HTMLEditor2->Overwrite() && HTMLEditor2->SelLength() == 0)
        HTMLEditor2->SetSelLength(1);
    if (HTMLEditor2->SelLength() > 0)
        LastTag2.clear();
    if (Workspace()) {
        const QPoint caret = HTMLEditor2->CaretPos();
        Workspace()->SetPanelText(0, QString::number(caret.y() + 1) + QStringLiteral(": ") + QString::number(caret.x() + 1));
    }
}

void THTMLTranslator::FormatButtonClick(QToolButton *button, int command)
{
    // The button shows the editor's state, not the click: the display
    // update sets it once the command has run.
    button->setChecked(DHTMLEdit1->QueryStatus(command) == DECMDF::LATCHED);
    // The command runs only when the editor reports it available; focus returns to the editor
    // either way.
    if (DHTMLEdit1->QueryStatus(command) == DECMDF::ENABLED)
        DHTMLEdit1->ExecCommand(command);
    DHTMLEdit1->setFocus();
}

void THTMLTranslator::ComboBox1Change()
{
    QScopedValueRollback guard(TranslatorGuard, true);
    DHTMLEdit1->SetBgColor(ComboBox1->currentText());
}

void THTMLTranslator::ComboBox3Change()
{
    QScopedValueRollback guard(TranslatorGuard, true);
    DHTMLEdit1->SetLinkColor(ComboBox3->currentText());
}

void THTMLTranslator::ComboBox2Change()
{
    // A half-typed colour ("#FF", "Re") is not applied.
    if (!IsHtmlColour(ComboBox2->currentText()))
        return;
    // A complete colour is applied only when the editor reports the command available, for example
    // with a selection in place.
    if (DHTMLEdit1->QueryStatus(DECMD::SETFORECOLOR) == DECMDF::ENABLED)
        DHTMLEdit1->ExecCommand(DECMD::SETFORECOLOR, ComboBox2->currentText());
}

// Applies the chosen font name when the editor allows it; otherwise the choice stays only in the
// box.
void THTMLTranslator::ComboBox5Select(const QString &font)
{
    if (DHTMLEdit1->QueryStatus(DECMD::SETFONTNAME) == DECMDF::ENABLED)
        DHTMLEdit1->ExecCommand(DECMD::SETFONTNAME, font);
}

void THTMLTranslator::ComboBox6Select(const QString &size)
{
    if (DHTMLEdit1->QueryStatus(DECMD::SETFONTSIZE) == DECMDF::ENABLED)
        DHTMLEdit1->ExecCommand(DECMD::SETFONTSIZE, size.toInt());
}

// Runs on every change of the field. Once the text names an existing file, the visual document is
// rewritten with that background picture; empty or non-file text is ignored.
void THTMLTranslator::Edit1Change()
{
    const QString name = Edit1->text();
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return;
    DHTMLEdit1->SetDocumentHTML(WithBackgroundPicture(DHTMLEdit1->DocumentHTML(), name));
}

// The dialog starts on white. If it is cancelled the box keeps its text, but the matching change
// handler still runs and applies that text again. Any box other than the background or link box is
// treated as the text colour box.
void THTMLTranslator::CustomColourFor(QComboBox *box)
{
    const std::optional<QColor> chosen = Dialogs().GetColor(QColor(Qt::white));
    if (chosen) {
        QScopedValueRollback updating(m_displayUpdating, true);
        box->setCurrentText(ColorToHtml(ToTColor(*chosen)));
    }
    if (box == ComboBox1)
        ComboBox1Change();
    else if (box == ComboBox3)
        ComboBox3Change();
    else
        ComboBox2Change();
}

// Opens the palette for one of the keys "Pozadi", "Odkaz" or "Pismo"; ApplyColour maps the same
// keys back to the boxes.
void THTMLTranslator::PaletteFor(const QString &target)
{
    ShowPaletteWindow(target);
}

// Puts a colour into the box named by the key and applies it through the same handler as a user
// edit; an unknown key changes nothing.
void THTMLTranslator::ApplyColour(const QString &target, const QString &colour)
{
    QComboBox *box = target == QStringLiteral("Pozadi") ? ComboBox1
        : target == QStringLiteral("Odkaz")             ? ComboBox3
        : target == QStringLiteral("Pismo")             ? ComboBox2
                                                        : nullptr;
    if (!box)
        return;
    {
        // m_displayUpdating keeps the text colour box's signal from applying the colour; the
        // explicit call below applies it.
        QScopedValueRollback updating(m_displayUpdating, true);
        box->setCurrentText(colour);
    }
    if (box == ComboBox1)
        ComboBox1Change();
    else if (box == ComboBox3)
        ComboBox3Change();
    else
        ComboBox2Change();
}

// Works only when the editor reports the image command available. Of the chosen files only the
// first is inserted, as a file URL.
void THTMLTranslator::PictureClick()
{
    if (DHTMLEdit1->QueryStatus(DECMD::IMAGE) != DECMDF::ENABLED)
        return;
    TFileRequest request;
    request.title = QStringLiteral("Vložit obrázek");
    request.filter = QStringLiteral("Obrázky|*.gif;*.jpg;*.jpeg;*.png;*.bmp|Všechny soubory|*.*");
    request.mustExist = true;
    const QStringList files = Dialogs().GetOpenFileNames(request);
    if (files.isEmpty())
        return;
    DHTMLEdit1->ExecCommand(DECMD::IMAGE, QUrl::fromLocalFile(files.first()).toString());
    DHTMLEdit1->setFocus();
}

// Only fills the field; its textChanged signal then runs Edit1Change, which applies the picture.
void THTMLTranslator::BackgroundPictureClick()
{
    TFileRequest request;
    request.title = QStringLiteral("Obrázek na pozadí");
    request.filter = QStringLiteral("Obrázky|*.gif;*.jpg;*.jpeg;*.png;*.bmp|Všechny soubory|*.*");
    request.mustExist = true;
    const QStringList files = Dialogs().GetOpenFileNames(request);
    if (!files.isEmpty())
        Edit1->setText(files.first());
}

// Sets an even split only once, after the widget is visible and the splitter is wider than 100
// pixels. For example, a width of 840 minus the 40 pixel handle gives 400 to each pane. Once
// m_splitSet is true, later resizes keep the user's split.
void THTMLTranslator::SplitInHalves()
{
    // The visual editor starts on half the width, as the code editor.
    if (m_splitSet || !isVisible() || m_splitter->width() <= 100)
        return;
    m_splitSet = true;
    const int half = (m_splitter->width() - m_splitter->handleWidth()) / 2;
    m_splitter->setSizes({half, half});
}

void THTMLTranslator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The show and resize events both try the split, so whichever first sees a usable width sets
    // it.
    SplitInHalves();
}

void THTMLTranslator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    SplitInHalves();
}
