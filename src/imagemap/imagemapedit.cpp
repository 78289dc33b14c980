/*
 * Reads one named MAP block from the active document and lets the user edit its areas over the
 * map's picture before writing them back at the caret. FormShow resets every field and calls
 * Prectizezdrojakumapu, which fills MapAreas and the list StringGrid1 in parallel, row i being
 * area i. ShapeTool decides how mouse input is read: rectangle and circle are dragged on Image1 as
 * the Shape1 outline, while polygon points are clicked on the Image2 overlay laid over the
 * picture. The AreasLoading flag keeps StringGrid1SelectCell idle while rows are rebuilt.
 * Button3Click passes MapAreas to WriteMap and replaces the editor's text with the result.
 */
#include "imagemap/imagemapedit.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "io/io_error.h"
#include "editor/workspace_access.h"
#include "imagemap_core/html_parser.h"
#include "imagemap_core/imagemap_model.h"
#include "imaging/picture_file.h"
#include "inspector_ui/tag_hand_off.h"
#include "settings/load_config.h"
#include "settings/settings_reader.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Set while the area list is being filled: row selection then does nothing.
bool AreasLoading = false;

// Text of the single row shown while MapAreas is empty; ShowsPlaceholder goes by MapAreas, never
// by this text.
const QString Placeholder = u"Žádné"_s;

// Pen colour of every outline: rectangle, circle, polygon points and polygon lines.
QColor Lime()
{
    return QColor(0, 255, 0);
}

// The pictures of the three drawing modes.
QIcon ToolIcon(int kind)
{
    // kind 0 is a rectangle, 1 a circle, any other value a four-point polygon with small squares
    // at its corners, drawn on a transparent 16x16 pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGreen, 1.5));
    if (kind == 0) {
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
    } else if (kind == 1) {
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    } else {
        const QPointF pts[] = {{2.5, 12.5}, {5.5, 2.5}, {13.5, 6.5}, {10.5, 13.5}};
        p.drawPolygon(pts, 4);
        p.setBrush(Qt::darkGreen);
        for (const QPointF &pt : pts)
            p.drawRect(QRectF(pt.x() - 1, pt.y() - 1, 2, 2));
    }
    return QIcon(pixmap);
}

} // namespace

TMapImage::TMapImage(QWidget *parent) : QWidget(parent)
{
    // Zero size until SetPicture, so an empty surface takes no room and the overlay Image2 starts
    // covering nothing.
    resize(0, 0);
}

void TMapImage::SetPicture(const QImage &picture)
{
    Picture = picture;
    // The widget is exactly the picture's size, so mouse positions inside it are picture pixels,
    // the same numbers that go into the coordinates.
    resize(picture.size());
    update();
}

void TMapImage::paintEvent(QPaintEvent *)
{
    if (Picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, Picture);
}

void TMapImage::mousePressEvent(QMouseEvent *event)
{
    // Forwarded only when the dialog has set a callback; Image2 gets only OnMouseDown.
    if (OnMouseDown)
        OnMouseDown(event);
}

void TMapImage::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TMapImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (OnMouseUp)
        OnMouseUp(event);
}

TMapShape::TMapShape(QWidget *parent) : QWidget(parent)
{
    // Presses pass through the outline to Image1 beneath it, so a drag still works when it starts
    // or moves over the outline.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TMapShape::paintEvent(QPaintEvent *)
{
    // The zero-sized outline set at the start of a drag paints nothing.
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setPen(QPen(Lime(), 1));
    p.setBrush(Qt::NoBrush);
    // One pixel less in each direction keeps the 1-pixel pen inside the widget: a 40x20 outline
    // draws from 0,0 to 39,19.
    const QRect r(0, 0, width() - 1, height() - 1);
    if (Circle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

namespace {

// The editor's controls stand where the design put them.
QLabel *PlacedLabel(QWidget *parent, const QString &text, int x, int y, QWidget *buddy = nullptr)
{
    // adjustSize after the move makes the label as wide as its text; the buddy sends the label's
    // shortcut focus to its field.
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *PlacedEdit(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(caption);
    e->setGeometry(geometry);
    return e;
}

QPushButton *PlacedButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    b->setGeometry(geometry);
    // Not auto-default, so Enter in a field does not press whichever button last had focus.
    b->setAutoDefault(false);
    return b;
}

QToolButton *PlacedTool(QWidget *parent, const char *name, const QString &hint, const QIcon &icon, const QRect &g)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setIcon(icon);
    b->setGeometry(g);
    return b;
}

// The column of fields right of the picture starts here.
constexpr int kFieldsLeft = 368;

// A field follows its label, however wide the font makes the label.
void PlaceAfterLabel(QLineEdit *e, const QLabel *l, int y)
{
    const int x = kFieldsLeft;
    // Fields start at 476 (368 + 108) unless the label ends further right, and always end at 606:
    // a label whose right edge is 480 puts the field at 486 with width 120.
    const int left = qMax(x + 108, l->geometry().right() + 6);
    e->setGeometry(left, y, x + 238 - left, 22);
}

} // namespace

TFMapcreate::TFMapcreate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"FMapcreate"_s);
    setWindowTitle(u"Editovat Image Mapu"_s);
    setAccessibleName(windowTitle());
    // Fixed size because every control below is placed at absolute positions inside it.
    setFixedSize(611, 314);

    // BuildPicture must come first: ShrinkOverlay below uses Image2, which it creates.
    BuildPicture();
    BuildAreaList();
    BuildShapeTools();
    BuildAreaFields();

    ShapeTool = ImageMap::Rectangle;
    ShrinkOverlay();
}

// The picture in its scroll box, with the outline and polygon overlay.
void TFMapcreate::BuildPicture()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setAccessibleName(u"Obrázek mapy"_s);
    ScrollBox1->setGeometry(6, 12, 353, 289);
    // Not resizable: Image1 keeps the picture's size and is scrolled rather than stretched.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new TMapImage;
    Image1->setObjectName(u"Image1"_s);
    ScrollBox1->setWidget(Image1);
    // Shape1 and Image2 are children of Image1, so their geometry is in picture coordinates;
    // Image2, made later, stacks above Shape1.
    Shape1 = new TMapShape(Image1);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->hide();
    Image2 = new TMapImage(Image1);
    Image2->setObjectName(u"Image2"_s);
    // Image1 receives down, move and up for dragging outlines; Image2 only presses, for polygon
    // points, and while laid over the picture it takes presses that Image1 would otherwise get.
    Image1->OnMouseDown = [this](QMouseEvent *e) { Image1MouseDown(e); };
    Image1->OnMouseMove = [this](QMouseEvent *e) { Image1MouseMove(e); };
    Image1->OnMouseUp = [this](QMouseEvent *e) { Image1MouseUp(e); };
    Image2->OnMouseDown = [this](QMouseEvent *e) { Image2MouseDown(e); };
}

// The map's name, the list of its areas and the list's buttons.
void TFMapcreate::BuildAreaList()
{
    const int x = kFieldsLeft;
    Edit1 = PlacedEdit(this, "Edit1", u"Název Image Mapy:"_s, QRect());
    PlaceAfterLabel(Edit1, PlacedLabel(this, u"Název Image Mapy:"_s, x, 8, Edit1), 4);

    PlacedLabel(this, u"Seznam Oblastí Mapy"_s, x, 32);
    StringGrid1 = new QTableWidget(1, 1, this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setAccessibleName(u"Seznam Oblastí Mapy"_s);
    StringGrid1->setGeometry(x, 48, 118, 112);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setItem(0, 0, new QTableWidgetItem(Placeholder));
    // currentCellChanged covers keyboard and programmatic moves; cellClicked covers a click on the
    // row already current, which changes no cell. Both pass the row as the first argument.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row) { StringGrid1SelectCell(row); });
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row) { StringGrid1SelectCell(row); });

    Button1 = PlacedButton(this, "Button1", u"Nová Oblast"_s, QRect(x + 124, 48, 114, 25));
    Button5 = PlacedButton(this, "Button5", u"Uložit"_s, QRect(x + 124, 77, 114, 25));
    Button2 = PlacedButton(this, "Button2", u"Odebrat Zvolený"_s, QRect(x + 124, 106, 114, 25));
    connect(Button1, &QPushButton::clicked, this, &TFMapcreate::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TFMapcreate::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &TFMapcreate::Button2Click);
}

// The three ways to outline an area.
void TFMapcreate::BuildShapeTools()
{
    const int x = kFieldsLeft;
    PlacedLabel(this, u"Typ Volby Mapy"_s, x + 124, 138);
    SpeedButton2 = PlacedTool(this, "SpeedButton2", u"Definice Pomcí Čtverce"_s, ToolIcon(0), QRect(x + 124, 154, 25, 25));
    SpeedButton3 = PlacedTool(this, "SpeedButton3", u"Definice Pomocí Kružnice"_s, ToolIcon(1),
                        QRect(x + 152, 154, 25, 25));
    SpeedButton4 = PlacedTool(this, "SpeedButton4", u"Definice Pomocí Bodů"_s, ToolIcon(2), QRect(x + 180, 154, 25, 25));
    m_tools = new QButtonGroup(this);
    m_tools->setExclusive(true);
    // The exclusive group keeps one tool pressed; each click goes to ToolButtonClick, which also
    // clears the coordinates.
    for (QToolButton *b : {SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        m_tools->addButton(b);
        connect(b, &QToolButton::clicked, this, [this, b] { ToolButtonClick(b); });
    }
    SpeedButton2->setChecked(true);
}

// The chosen area's attributes, and the dialog's own buttons.
void TFMapcreate::BuildAreaFields()
{
    const int x = kFieldsLeft;
    Edit6 = PlacedEdit(this, "Edit6", u"Alt:"_s, QRect(x + 60, 186, 178, 22));
    PlacedLabel(this, u"Alt:"_s, x, 190, Edit6);
    // Read-only: filled only by drawing on the picture or by selecting an area.
    Edit3 = PlacedEdit(this, "Edit3", u"Akuální koordináty"_s, QRect());
    Edit3->setReadOnly(true);
    PlaceAfterLabel(Edit3, PlacedLabel(this, u"Akuální koordináty"_s, x, 216, Edit3), 212);
    Edit2 = PlacedEdit(this, "Edit2", u"Href"_s, QRect(x + 60, 238, 150, 22));
    PlacedLabel(this, u"Href"_s, x, 242, Edit2);
    SpeedButton1 = PlacedTool(this, "SpeedButton1", u"Vybrat soubor odkazu"_s, QIcon(), QRect(x + 213, 238, 25, 22));
    SpeedButton1->setText(u"..."_s);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFMapcreate::SpeedButton1Click);
    Edit5 = PlacedEdit(this, "Edit5", u"Acceskey"_s, QRect(x + 60, 264, 44, 22));
    PlacedLabel(this, u"Acceskey"_s, x, 268, Edit5);
    Edit4 = PlacedEdit(this, "Edit4", u"Tabindex"_s, QRect(x + 166, 264, 44, 22));
    PlacedLabel(this, u"Tabindex"_s, x + 112, 268, Edit4);
    CheckBox1 = new QCheckBox(u"No Href"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setAccessibleName(CheckBox1->text());
    CheckBox1->setGeometry(x, 290, 90, 20);

    Button3 = PlacedButton(this, "Button3", u"Vložit"_s, QRect(x + 96, 288, 68, 24));
    Button4 = PlacedButton(this, "Button4", u"Storno"_s, QRect(x + 170, 288, 68, 24));
    connect(Button3, &QPushButton::clicked, this, &TFMapcreate::Button3Click);
    // Storno closes without writing anything.
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMapcreate::showEvent(QShowEvent *event)
{
    // Only a show made by the program recentres the dialog on the primary screen and resets it
    // through FormShow.
    QDialog::showEvent(event);
    // A window restored by the window system keeps what the user has done.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TFMapcreate::hideEvent(QHideEvent *event)
{
    // A release missed while hidden would otherwise leave a drag running at the next showing.
    Dragging = false;
    QDialog::hideEvent(event);
}

void TFMapcreate::FormShow()
{
    LastTag1.clear();
    {
        // The whole reset runs with AreasLoading set so list changes inside it do not select rows
        // on half-cleared state; the rollback clears the flag at the block's end, before row 0 is
        // selected for real.
        QScopedValueRollback loading(AreasLoading, true);
        MapAreas.clear();
        Edit1->setText(InspectorMapName);
        ClearFields();
        ShowPlaceholderRow();
        ShapeTool = ImageMap::Rectangle;
        SpeedButton2->setChecked(true);
        Dragging = false;
        DragStart = QPoint(0, 0);
        PolyFirst = QPoint(-1, -1);
        PolyLast = QPoint(-1, -1);
        Shape1->setGeometry(0, 0, 0, 0);
        Shape1->hide();
        ShrinkOverlay();
        // Reads the map named by Edit1 as just set from InspectorMapName; the result is not used
        // here, PictureError stays set for whoever shows the dialog.
        Prectizezdrojakumapu();
    }
    StringGrid1->setCurrentCell(0, 0);
    // Called directly because setCurrentCell may emit nothing when row 0 is already current; with
    // no areas it returns at once.
    StringGrid1SelectCell(0);
}

void TFMapcreate::ClearFields()
{
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    CheckBox1->setChecked(false);
}

void TFMapcreate::ShowPlaceholderRow()
{
    // Setting one row drops every area row before the placeholder is put back.
    QScopedValueRollback loading(AreasLoading, true);
    StringGrid1->setRowCount(1);
    StringGrid1->setItem(0, 0, new QTableWidgetItem(Placeholder));
}

// The list holds the placeholder exactly while there are no areas; an area
// whose label happens to read "Žádné" is still an area.
bool TFMapcreate::ShowsPlaceholder() const
{
    return MapAreas.isEmpty();
}

void TFMapcreate::AppendListRow(const QString &label)
{
    QScopedValueRollback loading(AreasLoading, true);
    // The first area relabels row 0 instead of adding a row; later ones append. MapAreas must
    // already hold the new area: with two areas in two rows, a third appended makes size 3 and
    // inserts row 2.
    if (MapAreas.size() <= 1) {
        StringGrid1->setRowCount(1);
        StringGrid1->setItem(0, 0, new QTableWidgetItem(label));
        return;
    }
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    StringGrid1->setItem(row, 0, new QTableWidgetItem(label));
}

void TFMapcreate::PressTool(const QString &shape)
{
    // Anything but circle or poly, including empty or unknown shape text, presses the rectangle
    // tool.
    if (shape == ImageMap::Circle)
        SpeedButton3->setChecked(true);
    else if (shape == ImageMap::Poly)
        SpeedButton4->setChecked(true);
    else
        SpeedButton2->setChecked(true);
}

QString TFMapcreate::PressedShape() const
{
    // The reverse of PressTool: rectangle is the answer when neither other tool is pressed.
    if (SpeedButton3->isChecked())
        return ImageMap::Circle;
    if (SpeedButton4->isChecked())
        return ImageMap::Poly;
    return ImageMap::Rectangle;
}

void TFMapcreate::ShrinkOverlay()
{
    // A zero-sized overlay hides any polygon and lets presses reach Image1 for rectangle and
    // circle drawing.
    Image2->setGeometry(0, 0, 0, 0);
}

void TFMapcreate::LayOverlay()
{
    // A fresh transparent canvas the picture's size, at least 1x1 even with no picture, so any
    // earlier polygon is erased; raise keeps it above Shape1.
    QImage canvas(Image1->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    Image2->SetPicture(canvas);
    Image2->setGeometry(0, 0, Image1->width(), Image1->height());
    Image2->raise();
    Image2->show();
}

bool TFMapcreate::Prectizezdrojakumapu()
{
    bool result = true;
    PictureError.clear();
    // Cleared first so a failed read leaves no stale picture shown.
    Image1->SetPicture(QImage());
    ShrinkOverlay();
    QByteArray bytes;
    QString folder;
    Codec::TextEncoding encoding = Codec::TextEncoding::Windows1250;
    // Without a document or workspace the bytes and folder stay empty.
    if (Docs.HasDocuments() && Workspace()) {
        try {
            // The working copy is written first; a failure is reported but the reading goes on.
            Workspace()->Ulozsoubor(Docs.ActiveFile());
        } catch (const EInOutError &e) {
            ReportIoError(u"Pracovní kopii se nepodařilo zapsat."_s, e);
        }
        // The bytes the working copy holds, taken from the editor itself so
        // that a failed write still reads what the user sees.
        encoding = Docs.Active().Format.encoding;
        // The tag scanner reads bytes of 8-bit text: a UTF-16 page is read as UTF-8.
        if (encoding == Codec::TextEncoding::Utf16Le || encoding == Codec::TextEncoding::Utf16Be)
            encoding = Codec::TextEncoding::Utf8;
        // Lines joined with CRLF and encoded as the page is, so the scanner sees the document's
        // own bytes.
        bytes = Codec::Encode(Codec::JoinLinesCrLf(PageEditor()->Lines()), encoding);
        folder = ExtractFilePath(Docs.ActiveFile());
    }
    const ImageMap::TMapReading reading =
        ImageMap::ReadMap(SharedParser, bytes, Edit1->text(), encoding);

    // Every readable picture replaces the previous one, so the last one shown wins; an unresolved
    // name or unreadable file makes the result false without stopping, and PictureError keeps the
    // last read failure.
    for (const QString &src : reading.pictures) {
        const QString file = ImageMap::ResolvePicture(src, folder);
        if (file.isEmpty()) {
            result = false;
            continue;
        }
        const TReadResult<QImage> picture = PictureFile::Read(file);
        if (!picture.ok()) {
            PictureError = picture.message();
            result = false;
            continue;
        }
        Image1->SetPicture(picture.value());
    }

    // MapAreas is appended to, not emptied here; FormShow empties it first. The first area's
    // values fill the fields.
    QScopedValueRollback loading(AreasLoading, true);
    for (const TImagemapinfo &area : reading.areas) {
        MapAreas.append(area);
        AppendListRow(area.Alt);
        if (MapAreas.size() == 1) {
            Edit2->setText(area.Href);
            Edit3->setText(area.Coords);
            Edit6->setText(area.Alt);
            Edit5->setText(area.AccessKey);
            Edit4->setText(area.TabIndex);
            CheckBox1->setChecked(area.NoHref);
            PressTool(area.Shape);
        }
    }
    return result;
}

void TFMapcreate::StringGrid1SelectCell(int row)
{
    // Does nothing during list rebuilding, with no areas, or for a row outside MapAreas.
    if (AreasLoading || ShowsPlaceholder() || row < 0 || row >= MapAreas.size())
        return;
    const TImagemapinfo &area = MapAreas[row];
    Edit2->setText(area.Href);
    Edit3->setText(area.Coords);
    Edit4->setText(area.TabIndex);
    Edit5->setText(area.AccessKey);
    Edit6->setText(area.Alt);
    CheckBox1->setChecked(area.NoHref);
    // Outside polygon mode the overlay is shrunk so presses reach Image1.
    if (area.Shape != ImageMap::Poly)
        ShrinkOverlay();

    QList<int> n;
    const bool numbers = ImageMap::CoordNumbers(area.Coords, &n);
    Shape1->hide();
    if (area.Shape == ImageMap::Poly) {
        // A polygon is drawn from its complete pairs; other text shows none.
        LayOverlay();
        if (numbers)
            DrawPolygon(n);
    } else if (numbers && area.Shape == ImageMap::Circle && n.size() >= 3) {
        Shape1->Circle = true;
        // Coordinates x,y,r give the box x-r, y-r, 2r by 2r: 50,40,10 gives 40,30 with size 20x20;
        // a negative radius gives zero size.
        Shape1->setGeometry(n[0] - n[2], n[1] - n[2], qMax(0, 2 * n[2]), qMax(0, 2 * n[2]));
        Shape1->show();
    } else if (numbers && n.size() >= 4) {
        Shape1->Circle = false;
        // Two corners in either order: 10,20,60,5 gives left 10, top 5, width 50, height 15.
        Shape1->setGeometry(qMin(n[0], n[2]), qMin(n[1], n[3]), std::abs(n[2] - n[0]), std::abs(n[3] - n[1]));
        Shape1->show();
    }
    // Selecting an area also sets the tool to its shape, so the next drawing uses it.
    PressTool(area.Shape);
    ShapeTool = area.Shape;
}

void TFMapcreate::DrawPolygon(const QList<int> &numbers)
{
    // Paints onto the canvas LayOverlay made; numbers are taken in pairs and an odd last one is
    // dropped, so 1,2,3,4,5 gives points 1,2 and 3,4.
    QPainter p(&Image2->Picture);
    p.setPen(QPen(Lime(), 1));
    QList<QPoint> points;
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        points << QPoint(numbers[i], numbers[i + 1]);
    for (qsizetype i = 0; i < points.size(); ++i) {
        p.drawRect(points[i].x() - 1, points[i].y() - 1, 2, 2);
        if (i > 0)
            p.drawLine(points[i - 1], points[i]);
    }
    if (!points.isEmpty()) {
        // The closing line is drawn, and PolyFirst and PolyLast are set so a right-click can close
        // it again.
        p.drawLine(points.last(), points.first());
        PolyFirst = points.first();
        PolyLast = points.last();
    }
    Image2->update();
}

void TFMapcreate::ToolButtonClick(QToolButton *button)
{
    Shape1->hide();
    Edit3->clear();
    // Choosing the points tool lays a fresh overlay and forgets any earlier points; the other
    // tools shrink it.
    if (button == SpeedButton4) {
        ShapeTool = ImageMap::Poly;
        LayOverlay();
        PolyFirst = PolyLast = QPoint(-1, -1);
        return;
    }
    ShapeTool = button == SpeedButton3 ? ImageMap::Circle : ImageMap::Rectangle;
    ShrinkOverlay();
}

void TFMapcreate::Image1MouseDown(QMouseEvent *event)
{
    // Polygon mode ignores Image1. A press during a drag keeps the drag's start and only refreshes
    // the coordinates.
    if (event->button() != Qt::LeftButton || ShapeTool == ImageMap::Poly)
        return;
    if (!Dragging) {
        Dragging = true;
        DragStart = DragOrigin = event->position().toPoint();
        Shape1->Circle = ShapeTool == ImageMap::Circle;
        Shape1->setGeometry(QRect(DragStart, QSize(0, 0)));
        Shape1->show();
        Shape1->update();
    }
    UpdateCoordsText();
}

void TFMapcreate::Image1MouseMove(QMouseEvent *event)
{
    // A move counts only with the left button held during a drag.
    if (!(event->buttons() & Qt::LeftButton) || !Dragging)
        return;
    Shape1->Circle = ShapeTool == ImageMap::Circle;
    Shape1->setGeometry(
        ImageMap::DraggedOutline(DragStart, event->position().toPoint(), Shape1->Circle));
    Shape1->update();
    UpdateCoordsText();
}

void TFMapcreate::Image1MouseUp(QMouseEvent *)
{
    Dragging = false;
}

void TFMapcreate::UpdateCoordsText()
{
    const QRect outline = Shape1->geometry();
    if (ShapeTool == ImageMap::Rectangle) {
        // Rectangle coordinates are written only while the outline shows; circle coordinates are
        // written from the outline whenever that tool is active.
        if (Shape1->isVisibleTo(Image1))
            Edit3->setText(ImageMap::RectangleCoords(outline));
    } else if (ShapeTool == ImageMap::Circle) {
        Edit3->setText(ImageMap::CircleCoords(outline));
    }
}

void TFMapcreate::Image2MouseDown(QMouseEvent *event)
{
    // A press on the overlay outside polygon mode shrinks it, so the following presses reach
    // Image1.
    if (ShapeTool != ImageMap::Poly) {
        ShrinkOverlay();
        return;
    }
    const QPoint pt = event->position().toPoint();
    QPainter p(&Image2->Picture);
    p.setPen(QPen(Lime(), 1));
    if (event->button() == Qt::LeftButton) {
        p.drawRect(pt.x() - 1, pt.y() - 1, 2, 2);
        // An empty coordinate field starts a new polygon at this point; otherwise the point is
        // appended and joined to the last one: "10,20" with a press at 30,40 becomes
        // "10,20,30,40".
        if (!Edit3->text().isEmpty()) {
            if (PolyLast.x() >= 0)
                p.drawLine(PolyLast, pt);
            Edit3->setText(Edit3->text() + u","_s + QString::number(pt.x()) + u","_s
                           + QString::number(pt.y()));
        } else {
            Edit3->setText(QString::number(pt.x()) + u","_s + QString::number(pt.y()));
            PolyFirst = pt;
        }
        PolyLast = pt;
    } else if (event->button() == Qt::RightButton && PolyFirst.x() >= 0 && PolyLast.x() >= 0) {
        p.drawLine(PolyLast, PolyFirst); // display only
    }
    Image2->update();
}

void TFMapcreate::Button1Click()
{
    // The new area is numbered one past the current count, so the third area gets 3; its Alt
    // labels the new row.
    MapAreas.append(ImageMap::NewArea(int(MapAreas.size()) + 1));
    const QString label = MapAreas.last().Alt;
    Edit6->setText(label);
    AppendListRow(label);
    // setChecked emits no click, so ShapeTool is left to the StringGrid1SelectCell call below,
    // which takes it from the new area.
    SpeedButton2->setChecked(true);
    ShrinkOverlay();
    const int row = int(MapAreas.size()) - 1;
    {
        QScopedValueRollback loading(AreasLoading, true);
        StringGrid1->setCurrentCell(row, 0);
    }
    StringGrid1SelectCell(row);
}

void TFMapcreate::Button5Click()
{
    const int r = StringGrid1->currentRow();
    // Copies the fields into the current area; nothing happens while the placeholder shows.
    if (ShowsPlaceholder() || r < 0 || r >= MapAreas.size())
        return;
    TImagemapinfo &area = MapAreas[r];
    area.Href = Edit2->text();
    StringGrid1->item(r, 0)->setText(Edit6->text());
    area.Coords = Edit3->text();
    area.TabIndex = Edit4->text();
    area.AccessKey = Edit5->text();
    area.Alt = Edit6->text();
    area.NoHref = CheckBox1->isChecked();
    // The shape comes from the pressed tool button, not from ShapeTool.
    area.Shape = PressedShape();
}

void TFMapcreate::Button2Click()
{
    const int r = StringGrid1->currentRow();
    if (ShowsPlaceholder() || r < 0 || r >= MapAreas.size())
        return;
    // Removing the last area returns to the placeholder state instead of removing row 0.
    if (MapAreas.size() == 1) {
        MapAreas.clear();
        ShowPlaceholderRow();
        ClearFields();
        SpeedButton2->setChecked(true);
        ShapeTool = ImageMap::Rectangle;
        Shape1->hide();
        ShrinkOverlay();
        return;
    }
    // Row 0 is then selected; the move runs under AreasLoading so only the explicit call below
    // fills the fields.
    MapAreas.removeAt(r);
    {
        QScopedValueRollback loading(AreasLoading, true);
        StringGrid1->removeRow(r);
        StringGrid1->setCurrentCell(0, 0);
    }
    StringGrid1SelectCell(0);
}

void TFMapcreate::SpeedButton1Click()
{
    TFileRequest request;
    request.title = u"Otevřít Soubor"_s;
    request.filter = FileFilter;
    request.initialDir = Docs.HasDocuments() ? ExtractFilePath(Docs.ActiveFile()) : QString();
    // Only the first chosen file is used.
    const QStringList chosen = Dialogs().GetOpenFileNames(request);
    if (!chosen.isEmpty())
        Edit2->setText(chosen.first());
}

void TFMapcreate::Button3Click()
{
    THTMLEdit *editor = Workspace() ? PageEditor() : nullptr;
    // With no editor or document the dialog closes without writing.
    if (!editor || !Docs.HasDocuments()) {
        reject();
        return;
    }
    const QPoint caret = editor->CaretPos();
    // The caret as a character offset: the start of its line plus its column.
    const int caretOffset = editor->LineIndex(caret.y()) + caret.x();
    const bool upper = UserSettings::UpperCase();
    const ImageMap::TMapWrite w =
        ImageMap::WriteMap(editor->Text(), caretOffset, Edit1->text(), MapAreas, upper);
    // With no target the dialog stays open and the areas stay in it.
    if (w.target == ImageMap::TMapTarget::None) {
        // Nothing to write into: the areas stay in the editor for the user.
        Dialogs().Information(u"Blok MAP s názvem \""_s + Edit1->text()
                              + u"\" nebyl v dokumentu nalezen, oblasti nebyly vloženy."_s);
        return;
    }
    editor->setFocus();
    {
        // SourceSyncGuard is set during the replacement and restored afterwards.
        QScopedValueRollback guard(SourceSyncGuard, true);
        editor->ReplaceText(w.text);
        editor->SetSelStart(w.caretOffset);
    }
    LastTag1.clear();
    // Closes through reject even after writing, so the result is Rejected in both cases.
    reject();
}
