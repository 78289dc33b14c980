/*
 * Shows the attributes of the HTML tag under the caret of the page or translator source editor as
 * a two-column list, and writes each value the user changes back into that tag. RefreshInspector
 * runs on caret moves: it finds the tag in the line around the caret and compares it with LastTag1
 * or LastTag2. When the tag differs, InspectTag rebuilds the list: LoadTagDefinition reads the
 * rows from the tag's definition file in the program folder, and FillAttributeValues fills them
 * from the tag text. A row click lays one editor over the row, chosen by the row's kind, and binds
 * it to the tag at the caret in m_editedTag; every edit then goes through SetRowValue and
 * WriteBackAttribute. InspectorLoading is set around every fill done by the program so that the
 * change handlers ignore it. The free functions at the end forward to the single instance recorded
 * in TagInspector.
 */
#include "inspector_ui/taginsp_panel.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "colours/html_colour.h"
#include "colours_ui/palette.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "editor/workspace_access.h"
#include "errorreport_ui/error_report.h"
#include "io/io_error.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector/tag_rewrite.h"
#include "settings/load_config.h"
#include "settings/settings_reader.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lowers each QChar on its own, so the result has the same length as the input and a position
// found in it points at the same character of the original; FillAttributeValues relies on this
// when it reads a value from the unlowered tag at a position found in the lowered one.
QString LowerKeepingPositions(QString text)
{
    for (QChar &c : text)
        c = c.toLower();
    return text;
}

// The folder of the active document (its working copy lies beside it).
QString ActiveDocumentFolder()
{
    // Empty when no document is open; every caller tests for the empty string before building a
    // path from it.
    if (!Docs.HasDocuments())
        return {};
    return QFileInfo(Docs.ActiveFile()).absolutePath();
}

// Pairs of "description|patterns" for the picture dialog of Button1Click.
const QString kPictureFilter =
    u"Obrázky (*.gif;*.png;*.jpg;*.jpeg;*.bmp)|*.gif;*.png;*.jpg;*.jpeg;*.bmp|Všechny soubory(*.*)|*.*"_s;

// The one inspector, on the work panel, that the entry points below serve;
// null before it exists.
TTagInspector *TagInspector = nullptr;

} // namespace

// Runs the hook before the list opens, so ComboBox1DropDown saves the text as it was before any
// pick replaces it.
void TInspectorCombo::showPopup()
{
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}

// The build order matters: BuildPropertyList reads Label2's text and makes the list its buddy, and
// the row editors are created as children of the list's viewport.
TTagInspector::TTagInspector(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TagInspector"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(u"Inspektor Tagů:"_s, this);
    layout->addWidget(Label2);
    BuildPropertyList();
    layout->addWidget(Valuelisteditor1, 1);
    BuildRowEditors();
    BuildPicturePreview();
    layout->addWidget(Image1, 0, Qt::AlignLeft);
    ConnectRowEditors();

    // From here on the free entry points reach this instance.
    TagInspector = this;
    // Gives m_editorWidth a value before the first row is ever clicked.
    ArrangeInspectorEditors();
}

// The two-column list of the tag's attributes, its rows of a fixed pitch.
void TTagInspector::BuildPropertyList()
{
    Valuelisteditor1 = new QTableWidget(0, 2, this);
    Valuelisteditor1->setObjectName(u"Valuelisteditor1"_s);
    Valuelisteditor1->setAccessibleName(Label2->text());
    Label2->setBuddy(Valuelisteditor1);
    Valuelisteditor1->setHorizontalHeaderLabels({u"Vlastnost"_s, u"Hodnota"_s});
    Valuelisteditor1->verticalHeader()->hide();
    Valuelisteditor1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row pitch lets ArrangeInspectorEditors work out from the height how many rows fit.
    Valuelisteditor1->verticalHeader()->setDefaultSectionSize(RowPitch);
    Valuelisteditor1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    Valuelisteditor1->horizontalHeader()->resizeSection(0, KeyColumnWidth);
    Valuelisteditor1->horizontalHeader()->setStretchLastSection(true);
    Valuelisteditor1->horizontalHeader()->setFixedHeight(RowPitch);
    // Nothing is edited in the cells themselves; values change only through the editors laid over
    // them.
    Valuelisteditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Valuelisteditor1->setSelectionMode(QAbstractItemView::NoSelection);
    Valuelisteditor1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Valuelisteditor1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Nine attribute rows below the title row fit without scrolling; the
    // list grows with the share of the panel the user gives it.
    Valuelisteditor1->setMinimumHeight(RowPitch * (VisibleRows + 1) + 2 * Valuelisteditor1->frameWidth());
    // Stays disabled until InspectTag finds a definition; RefreshInspector disables it again at
    // the start of each refresh.
    Valuelisteditor1->setEnabled(false);
    // The viewport filter catches mouse presses on rows, and the filter on the table catches
    // Enter.
    Valuelisteditor1->viewport()->installEventFilter(this);
    Valuelisteditor1->installEventFilter(this);
}

// The editors laid over the row being edited, hidden until a row is chosen.
void TTagInspector::BuildRowEditors()
{
    // Being children of the viewport, the editors take the viewport coordinates that
    // rowViewportPosition and columnViewportPosition return.
    QWidget *host = Valuelisteditor1->viewport();
    Edit2 = new QLineEdit(host);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setAccessibleName(u"Hodnota"_s);
    CheckBox1 = new QCheckBox(host);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setAccessibleName(u"Hodnota"_s);
    // Paints the checkbox's own background so the cell text under it does not show through.
    CheckBox1->setAutoFillBackground(true);
    Edit1 = new QLineEdit(host);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setAccessibleName(u"Hodnota"_s);
    Button1 = new QPushButton(u"..."_s, host);
    Button1->setObjectName(u"Button1"_s);
    Button1->setAccessibleName(u"Vybrat soubor"_s);
    Button1->setToolTip(u"Vybrat soubor"_s);
    ComboBox1 = new TInspectorCombo(host);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setAccessibleName(u"Hodnota"_s);
    ComboBox1->setEditable(true);
    // Typed text is used as a value but is not added to the list of choices.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(19);
    ComboBox1->OnDropDown = [this] { ComboBox1DropDown(); };
    // Every editor starts hidden, and no tag is bound yet.
    HideEditors();
}

// The picture of an IMG tag's source, below the list.
void TTagInspector::BuildPicturePreview()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setAccessibleName(u"Náhled obrázku"_s);
    // With scaled contents the picture is stretched to this fixed 217×137 box, whatever its own
    // size.
    Image1->setFixedSize(217, 137);
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->hide();
}

void TTagInspector::ConnectRowEditors()
{
    // textChanged fires on setText from code as well, so every programmatic fill sets
    // InspectorLoading, and the handlers return at once while it is set.
    connect(Edit2, &QLineEdit::textChanged, this, &TTagInspector::Edit2Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TTagInspector::Edit1Change);
    // Typing changes the value; a pick from the list is handled as a choice.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TTagInspector::ComboBox1Change);
    connect(ComboBox1, &QComboBox::activated, this, &TTagInspector::ComboBox1Select);
    // toggled also fires on setChecked, which is why Valuelisteditor1MouseDown sets the box under
    // InspectorLoading.
    connect(CheckBox1, &QCheckBox::toggled, this, &TTagInspector::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TTagInspector::Button1Click);
    // The editors would no longer lie over their row.
    connect(Valuelisteditor1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideEditors(); });
}

TTagInspector::~TTagInspector()
{
    // The globals are reset only when this object is the registered instance; the code assistant
    // then offers no attribute names.
    if (TagInspector == this) {
        TagInspector = nullptr;
        InspectedAttributeNames.clear();
    }
}

int TTagInspector::RowCount() const
{
    return Valuelisteditor1->rowCount();
}

QString TTagInspector::RowName(int row) const
{
    // Rows are 1-based and table indices 0-based; row 0 or any row past the end finds no item and
    // gives an empty string.
    const QTableWidgetItem *item = Valuelisteditor1->item(row - 1, 0);
    return item ? item->text() : QString();
}

QString TTagInspector::RowValue(int row) const
{
    const QTableWidgetItem *item = Valuelisteditor1->item(row - 1, 1);
    return item ? item->text() : QString();
}

void TTagInspector::SetRowValue(int row, const QString &value)
{
    // CurrentRow is 0 after ClearInspector; this check turns an edit made then into a no-op.
    if (row < 1 || row > RowCount())
        return;
    if (QTableWidgetItem *item = Valuelisteditor1->item(row - 1, 1))
        item->setText(value);
}

void TTagInspector::InspectTag(const QString &tagText)
{
    const QString name = TagNameOf(LowerKeepingPositions(tagText));
    // A tag without a definition leaves the list empty.
    if (!HasTagDefinition(name)) {
        ClearInspector();
        return;
    }
    Valuelisteditor1->setEnabled(true);
    ClearInspector(); // also empties the row lists
    // ArrangeInspectorEditors must come after the rows are added, since the row count decides
    // whether a scroll bar takes width; values are filled after both.
    LoadTagDefinition(TagNameOf(tagText));
    ArrangeInspectorEditors();
    FillAttributeValues(tagText);
    // A new tag's list starts at its first row, whatever the last one showed.
    Valuelisteditor1->verticalScrollBar()->setValue(0);
    Valuelisteditor1->scrollToTop();
}

void TTagInspector::LoadTagDefinition(const QString &name)
{
    // The definition is read from the inspector folder under the program directory; any I/O
    // failure propagates to RefreshInspector, which reports it.
    const QString path = TagData::DefinitionPath(TagData::InspectorFolder(ProgramDir()), name);
    const QList<TDefinitionRow> rows = ParseTagDefinition(TagData::ReadLines(path), path, FontChoices);
    QScopedValueRollback loading(InspectorLoading, true);
    for (const TDefinitionRow &r : rows) {
        // Rows are appended after those already in the list: with two rows present, the next
        // definition row becomes row 3 at table index 2.
        const int row = RowCount() + 1;
        Valuelisteditor1->insertRow(row - 1);
        auto *key = new QTableWidgetItem(r.Name);
        // Enabled but neither selectable nor editable, matching the table's NoSelection and
        // NoEditTriggers.
        key->setFlags(Qt::ItemIsEnabled);
        auto *value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled);
        Valuelisteditor1->setItem(row - 1, 0, key);
        Valuelisteditor1->setItem(row - 1, 1, value);
        // Each row kind records the row's 1-based number; Text rows are recorded nowhere, and they
        // get the plain Edit2 editor on a click.
        switch (r.Kind) {
        case TRowKind::Text:
            break;
        case TRowKind::Checkbox:
            CheckRows << row;
            break;
        case TRowKind::Button:
            ButtonRows << Tmujbutton{row, r.DialogKind};
            break;
        case TRowKind::Combo:
            ComboRows << Tumisteni{row, r.Choices};
            break;
        }
        // Filled in row order, so names and rows match index for index.
        InspectedAttributeNames << r.Name;
    }
}

void TTagInspector::FillAttributeValues(const QString &tagText)
{
    const QString lower = LowerKeepingPositions(tagText);
    // The check index is read once per fill, not once per row.
    const QStringList checks = TagData::ReadLines(TagData::CheckIndexPath(ProgramDir()));
    QScopedValueRollback loading(InspectorLoading, true);
    for (int row = 1; row <= RowCount(); ++row) {
        const QString key = LowerKeepingPositions(RowName(row));
        // A position of 0 means the attribute is missing from the tag.
        const int pos = FindAttribute(key, lower);
        QString value;
        // A check attribute shows "Ano" or "Ne" only by whether it is present. Any other attribute
        // takes its value from the original text: with key "width" (5 characters) found at p,
        // reading starts at p + 5.
        if (checks.contains(key))
            value = pos != 0 ? u"Ano"_s : u"Ne"_s;
        else if (pos != 0)
            value = AttributeValueAfter(tagText, pos + int(key.size()));
        SetRowValue(row, value);
    }
}

void TTagInspector::ArrangeInspectorEditors()
{
    // Counts the rows that fit below the title row, at least VisibleRows: an inner height of 264
    // gives 264 / 22 − 1 = 11.
    const int fitting =
        std::max(VisibleRows, (Valuelisteditor1->height() - 2 * Valuelisteditor1->frameWidth()) / RowPitch - 1);
    const bool scrolls = RowCount() > fitting;
    const int scrollBar = scrolls ? Valuelisteditor1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int inner = Valuelisteditor1->width() - 2 * Valuelisteditor1->frameWidth();
    // With an inner width of 300, no scroll bar and the 86-pixel key column, editors are 214 wide;
    // they are never narrower than 40.
    m_editorWidth = std::max(40, inner - KeyColumnWidth - scrollBar);
}

void TTagInspector::HideEditors()
{
    // Dropping the binding means that later edits write nothing until a row is opened again.
    m_editedTag.reset();
    Button1->hide();
    ComboBox1->hide();
    Edit1->hide();
    Edit2->hide();
    CheckBox1->hide();
}

void TTagInspector::ClearInspector()
{
    // Clearing the editors would otherwise fire their change handlers and write empty values into
    // the source.
    QScopedValueRollback loading(InspectorLoading, true);
    Valuelisteditor1->setRowCount(0);
    HideEditors();
    ComboBox1->clear();
    ComboBox1->setEditText(QString());
    Edit1->clear();
    Edit2->clear();
    CheckBox1->setChecked(false);
    CheckRows.clear();
    ButtonRows.clear();
    ComboRows.clear();
    // With no current row, SetRowValue and WriteBackAttribute ignore any stray edit.
    CurrentRow = 0;
    InspectedAttributeNames.clear();
}

void TTagInspector::PlaceEditor(QWidget *editor, int row, int width)
{
    // Covers only the value column of the row and takes the row's own height; raise keeps the
    // editor above the cells.
    const int top = Valuelisteditor1->rowViewportPosition(row - 1);
    const int left = Valuelisteditor1->columnViewportPosition(1);
    editor->setGeometry(left, top, width, Valuelisteditor1->rowHeight(row - 1));
    editor->show();
    editor->raise();
}

void TTagInspector::Valuelisteditor1MouseDown(int row)
{
    // rowAt gives −1 below the last row, which arrives here as 0 and is ignored, as are rows
    // without a name.
    if (row <= 0 || row > RowCount() || RowName(row).isEmpty())
        return;
    ArrangeInspectorEditors();
    QScopedValueRollback loading(InspectorLoading, true);
    CurrentRow = row;
    // Hides whatever editor was open and drops its binding before the new row's editor is placed.
    HideEditors();
    const QString value = RowValue(row);
    const auto combo = std::find_if(ComboRows.cbegin(), ComboRows.cend(),
                                    [row](const Tumisteni &c) { return c.Row == row; });
    const bool button = std::any_of(ButtonRows.cbegin(), ButtonRows.cend(),
                                    [row](const Tmujbutton &b) { return b.Row == row; });
    // The lists are tested in this order, so a row recorded as a check row gets the checkbox even
    // if another list names it too.
    if (CheckRows.contains(row)) {
        PlaceEditor(CheckBox1, row, m_editorWidth);
        CheckBox1->setChecked(value == u"Ano"_s);
        CheckBox1->setFocus();
    } else if (button) {
        PlaceEditor(Edit1, row, m_editorWidth - m_buttonWidth);
        PlaceEditor(Button1, row, m_buttonWidth);
        // Edit1 is narrowed by the 22-pixel button width, and the button is put directly after
        // Edit1's right edge on the same row.
        Button1->move(Edit1->geometry().right() + 1, Edit1->y());
        Edit1->setText(value);
        Edit1->setFocus();
        Edit1->setCursorPosition(0);
    } else if (combo != ComboRows.cend()) {
        PlaceEditor(ComboBox1, row, m_editorWidth);
        ComboBox1->clear();
        ComboBox1->addItems(combo->Choices);
        // With no item selected, the edit text can show the row's value even when that value is
        // not among the choices.
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(value);
        ComboBox1->setFocus();
        ComboBox1->lineEdit()->deselect();
    } else {
        PlaceEditor(Edit2, row, m_editorWidth);
        Edit2->setText(value);
        Edit2->setFocus();
        Edit2->setCursorPosition(0);
        Edit2->deselect();
    }
    // Must come last: the binding saves RowValue(CurrentRow) as the value the editor opened with.
    BindEditorToTag();
}

void TTagInspector::BindEditorToTag()
{
    m_editedTag.reset();
    THTMLEdit *editor = ActiveSourceEditor();
    if (!editor)
        return;
    const QPoint caret = editor->CaretPos();
    int from = 0;
    // Only a window of the line around the caret is returned; from is that window's offset, and it
    // shifts window positions into line positions.
    const QString text = editor->LineAround(caret.y(), caret.x(), &from);
    const auto [start, end] = FindTagAtCaret(text, caret.x() - from);
    // A 0 from FindTagAtCaret means that no tag surrounds the caret, and the editor then stays
    // unbound.
    if (start == 0 || end == 0)
        return;
    TEditedTag bound;
    bound.editor = editor;
    bound.document = Docs.HasDocuments() ? Docs.ActiveFile() : QString();
    bound.line = caret.y();
    bound.start = from + start;
    // The text between "<" and ">": with "<b>" at the window's start, start is 1, end is 3 and
    // mid(1, 1) gives "b".
    bound.original = text.mid(start, end - start - 1);
    bound.current = bound.original;
    bound.valueAtOpen = RowValue(CurrentRow);
    m_editedTag = bound;
}

bool TTagInspector::CaretInEditedTag(THTMLEdit *editor) const
{
    if (!m_editedTag || m_editedTag->editor != editor)
        return false;
    // Switching the active document invalidates the binding, even if the same editor widget shows
    // it.
    if ((Docs.HasDocuments() ? Docs.ActiveFile() : QString()) != m_editedTag->document)
        return false;
    const QPoint caret = editor->CaretPos();
    if (caret.y() != m_editedTag->line)
        return false;
    int from = 0;
    const QString text = editor->LineAround(caret.y(), caret.x(), &from);
    const auto [start, end] = FindTagAtCaret(text, caret.x() - from);
    // The tag at the caret must start where the bound one did and still read as the last text
    // written back; a hand edit of the tag also ends the binding.
    return start != 0 && from + start == m_editedTag->start && text.mid(start, end - start - 1) == m_editedTag->current;
}

bool TTagInspector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Valuelisteditor1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // The row under the press, made 1-based; a press below the last row gives 0.
        const int row = Valuelisteditor1->rowAt(int(press->position().y())) + 1;
        Valuelisteditor1MouseDown(row);
        return true; // the list itself has nothing to edit in place
    }
    if (watched == Valuelisteditor1 && event->type() == QEvent::KeyPress) {
        // Enter opens the current row's editor for those who use the keyboard.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // currentRow is 0-based and is −1 when no row is current, in which case Enter goes on to
        // the list.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Valuelisteditor1->currentRow() >= 0) {
            Valuelisteditor1MouseDown(Valuelisteditor1->currentRow() + 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

THTMLEdit *TTagInspector::ActiveSourceEditor() const
{
    if (!Workspace())
        return nullptr;
    // Only tabs 0 and 2 hold a source editor; on the other tabs edits reach the cell but not the
    // source.
    switch (Workspace()->ShownTab()) {
    case 0:
        return PageEditor();
    case 2:
        return TranslatorEditor();
    default:
        return nullptr; // preview and help: the cell changes, the source does not
    }
}

void TTagInspector::WriteBackAttribute(int line)
{
    THTMLEdit *editor = ActiveSourceEditor();
    if (!editor || CurrentRow < 1 || CurrentRow > RowCount())
        return;
    if (!CaretInEditedTag(editor) || line != m_editedTag->line) {
        // The editor lost its tag (the caret, the document or the tab moved
        // on): it closes, and its value goes nowhere.
        if (m_editedTag || Edit2->isVisible() || Edit1->isVisible() || ComboBox1->isVisible()
            || CheckBox1->isVisible())
            HideEditors();
        return;
    }
    const QString text = editor->Line(line);
    // start is the 1-based position of "<", so text.left(start) keeps everything up to and
    // including "<" and the tag text follows it.
    const int start = m_editedTag->start;
    const QString tag = m_editedTag->current;
    // A tag with an unmatched quote is left as it is.
    if (!QuotesBalanced(tag))
        return;
    const QString name = RowName(CurrentRow);
    const QString value = RowValue(CurrentRow);
    // The rewrite follows the user's settings for upper case and full true/false attributes.
    const TRewriteOptions options{UserSettings::UpperCase(), UserSettings::FullTrueFalseAttributes()};
    // Only what the user changed: back at the value it opened with, the
    // tag is as it was, letter for letter.
    const QString newTag = value == m_editedTag->valueAtOpen
        ? m_editedTag->original
        : ReplaceAttribute(m_editedTag->original, name, value, IsCheckAttribute(LowerKeepingPositions(name)),
                           options);
    // An unchanged tag triggers no SetLine, so the editor sees no edit.
    if (newTag == tag)
        return;
    // SetLine changes the source editor, and the guard keeps RefreshInspector from rebuilding the
    // list in response.
    QScopedValueRollback guard(SourceSyncGuard, true);
    const int selStart = editor->SelStart();
    // For line "x<b>y" with start 2 and tag "b", left(2) gives "x<" and mid(3) gives ">y", so only
    // the tag text is replaced.
    editor->SetLine(line, text.left(start) + newTag + text.mid(start + tag.size()));
    // Puts the caret back where it was before the line was replaced.
    editor->SetSelStart(selStart);
    // Keeps the binding in step with the source, so CaretInEditedTag still matches after the
    // rewrite.
    m_editedTag->current = newTag;
}

void TTagInspector::WriteBackFromActiveEditor()
{
    // The write-back is made on the caret's line; WriteBackAttribute closes the editor if its tag
    // is not on that line.
    if (THTMLEdit *editor = ActiveSourceEditor())
        WriteBackAttribute(editor->CaretPos().y());
}

void TTagInspector::Edit2Change()
{
    if (InspectorLoading)
        return;
    // Emptying both makes the next refresh rebuild the list from the rewritten tag rather than
    // treat it as unchanged.
    LastTag1.clear();
    LastTag2.clear();
    SetRowValue(CurrentRow, Edit2->text());
    WriteBackFromActiveEditor();
}

void TTagInspector::ComboBox1Change()
{
    if (InspectorLoading)
        return;
    LastTag1.clear();
    LastTag2.clear();
    // currentText is the typed text here, because textEdited fires only on user typing.
    SetRowValue(CurrentRow, ComboBox1->currentText());
    WriteBackFromActiveEditor();
}

void TTagInspector::CheckBox1Click()
{
    if (InspectorLoading)
        return;
    LastTag1.clear();
    LastTag2.clear();
    // The same "Ano" or "Ne" that FillAttributeValues shows for check attributes.
    SetRowValue(CurrentRow, CheckBox1->isChecked() ? u"Ano"_s : u"Ne"_s);
    WriteBackFromActiveEditor();
}

void TTagInspector::Edit1Change()
{
    if (InspectorLoading)
        return;
    LastTag1.clear();
    LastTag2.clear();
    const auto button = std::find_if(ButtonRows.cbegin(), ButtonRows.cend(),
                                     [this](const Tmujbutton &b) { return b.Row == CurrentRow; });
    // The dialog kind is compared in lower case.
    if (button != ButtonRows.cend() && button->DialogKind.toLower() == u"openmapedit"_s) {
        // That row is the way to the map editor, not an attribute.
        QScopedValueRollback loading(InspectorLoading, true);
        // Cleared under InspectorLoading so the clear does not call this handler again.
        Edit1->clear();
        return;
    }
    SetRowValue(CurrentRow, Edit1->text());
    WriteBackFromActiveEditor();
}

void TTagInspector::ComboBox1DropDown()
{
    // Saved so that picking a command item such as "Vlastní..." can put the previous text back.
    ComboTextBeforeDrop = ComboBox1->currentText();
}

void TTagInspector::ComboBox1Select(int index)
{
    if (InspectorLoading)
        return;
    // A list whose first item is not "Vlastní..." is a plain list of choices, and a pick there is
    // applied like typed text.
    if (ComboBox1->itemText(0) != u"Vlastní..."_s) {
        ComboBox1Change();
        return;
    }
    const QString picked = ComboBox1->itemText(index);
    // Command items are not values; this shows the text from before the drop again without writing
    // anything back.
    const auto restoreText = [this] {
        QScopedValueRollback loading(InspectorLoading, true);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(ComboTextBeforeDrop);
    };
    if (picked == u"Vlastní..."_s) {
        restoreText();
        // The colour dialog opens on the current colour when the text is a valid HTML colour, and
        // on white otherwise; a cancelled dialog leaves the restored text.
        const QColor initial = IsHtmlColour(ComboTextBeforeDrop)
                                   ? TColors::ToQColor(HtmlToColor(ComboTextBeforeDrop))
                                   : QColor(Qt::white);
        if (const auto colour = Dialogs().GetColor(initial)) {
            {
                QScopedValueRollback loading(InspectorLoading, true);
                ComboBox1->setEditText(ColorToHtml(ToTColor(*colour)));
            }
            ComboBox1Change();
        }
    } else if (picked == u"Z Palety..."_s) {
        restoreText();
        // Remembers the row, because the palette's colour arrives later through
        // ApplyPaletteColour, when CurrentRow may have changed.
        PaletteRow = CurrentRow;
        ShowPaletteWindow(u"Combo"_s);
    } else if (picked == u"------------"_s) {
        restoreText();
    } else {
        // Any other item, a colour value for example, is applied as the new value.
        ComboBox1Change();
    }
    LastTag1.clear();
    LastTag2.clear();
    // Reruns the active editor's caret handling after the pick.
    RunSelectionChangeOfActiveEditor();
}

void TTagInspector::RunSelectionChangeOfActiveEditor()
{
    if (!Workspace())
        return;
    const int tab = Workspace()->ShownTab();
    // The page editor goes through the workspace's own selection handler, the translator editor is
    // refreshed directly, and other tabs are skipped.
    if (tab == 0)
        Workspace()->HTMLEditor1SelectionChange();
    else if (tab == 2 && !SourceSyncGuard)
        RefreshInspector(TranslatorEditor());
}

void TTagInspector::Button1Click()
{
    if (ButtonRows.isEmpty())
        return;
    auto button = std::find_if(ButtonRows.cbegin(), ButtonRows.cend(),
                               [this](const Tmujbutton &b) { return b.Row == CurrentRow; });
    // A current row without a button entry falls back to the first button row.
    if (button == ButtonRows.cend())
        button = ButtonRows.cbegin();
    const QString kind = button->DialogKind.toLower();
    if (kind == u"openmapedit"_s) {
        if (Workspace() && Workspace()->ShownTab() == 0)
            emit MapEditRequested(RowValue(1));
        return;
    }
    TFileRequest request;
    request.title = u"Otevřít Soubor"_s;
    request.initialDir = UserSettings::FileFolder();
    if (kind == u"openjavascript"_s) {
        request.filter = u"Soubory Skriptů(*.js;*.php*;*.vb)|*.js;*.php*;*.vb|Všechny soubory(*.*)|*.*"_s;
    } else if (kind == u"picturedialog"_s) {
        request.title = u"Otevřít Obrázek"_s;
        request.filter = kPictureFilter;
        // Pictures open from the document's folder rather than the configured file folder.
        request.initialDir = ActiveDocumentFolder();
    } else if (kind == u"opensound"_s) {
        request.filter = u"Soubor Wav(*.wav)|*.wav|Všechny soubory(*.*)|*.*"_s;
    } else if (kind == u"openhtml"_s) {
        request.filter = FileFilter;
    } else {
        return; // a word the program does not know: the button does nothing
    }
    const QStringList chosen = Dialogs().GetOpenFileNames(request);
    if (chosen.isEmpty())
        return;
    QString path = QDir::cleanPath(chosen.first());
    const QString folder = ActiveDocumentFolder();
    // With folder "/site" and the pick "/site/img/a.png", the stored path is "img/a.png".
    if (UserSettings::RelativePaths() && !folder.isEmpty())
        path = QDir(folder).relativeFilePath(path);
    if (UserSettings::LowerCaseFileNames())
        path = path.toLower();
    // setText fires Edit1Change, which stores the path and writes it into the tag.
    Edit1->setText(path);
}

void TTagInspector::ApplyPaletteColour(const QString &colour)
{
    // A palette colour arriving after the list has changed to fewer rows is dropped.
    if (PaletteRow < 1 || PaletteRow > RowCount())
        return;
    CurrentRow = PaletteRow;
    // The palette's "Vložit" is the user's choice for the tag at the caret,
    // also when the row's editor has closed meanwhile.
    if (!m_editedTag)
        BindEditorToTag();
    SetRowValue(PaletteRow, colour);
    WriteBackFromActiveEditor();
    // The pointer is never moved: the row's editor opens again directly.
    Valuelisteditor1MouseDown(PaletteRow);
}

void TTagInspector::ShowPicture(bool showWidget)
{
    if (showWidget)
        Image1->show();
    // Row 1 holds the picture path for IMG tags.
    const QString value = RowValue(1);
    if (value.isEmpty())
        return;
    QString file;
    const QString folder = ActiveDocumentFolder();
    // A path is first tried relative to the active document's folder.
    if (!folder.isEmpty() && QFileInfo(folder + u'/' + value).isFile())
        file = folder + u'/' + value;
    // With showWidget false, as for the translator editor, only the picture is updated and the box
    // is not shown.
    if (QFileInfo(value).isAbsolute() && QFileInfo(value).isFile())
        file = value; // a full path wins
    if (file.isEmpty())
        return; // the previous picture stays
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Only a preview: a broken picture says so instead of stopping the user.
        Image1->setPixmap(QPixmap());
        Image1->setText(u"Obrázek nelze zobrazit"_s);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(image));
}

void TTagInspector::RefreshInspector(THTMLEdit *editor)
{
    if (!editor || !Workspace())
        return;
    const bool first = editor == PageEditor();
    // The page editor keeps its last tag in LastTag1; any other editor uses LastTag2.
    QString &last = first ? LastTag1 : LastTag2;
    // A selection empties the list and forgets the last tag, so the list is rebuilt once the
    // selection ends.
    if (editor->SelLength() > 0) {
        ClearInspector();
        last.clear();
    }
    // During a write-back the source changed under SourceSyncGuard; the list and its open editor
    // are kept as they are.
    if (SourceSyncGuard)
        return;
    Valuelisteditor1->setEnabled(false);
    const QPoint caret = editor->CaretPos();
    // Of a very long line the part around the caret: this runs at each move.
    int from = 0;
    const QString line = editor->LineAround(caret.y(), caret.x(), &from);
    if (line.isEmpty()) {
        last.clear();
        ClearInspector();
        if (first)
            Image1->hide();
        return;
    }
    if (editor->SelLength() > 0)
        return;
    QPair<int, int> span{0, 0};
    // FindTagAtCaret is called only when the window holds both "<" and ">".
    if (line.contains(u'<') && line.contains(u'>'))
        span = FindTagAtCaret(line, caret.x() - from);
    // An open row editor belongs to its tag; the caret elsewhere (even in a
    // tag written the same) closes it.
    if (m_editedTag && !CaretInEditedTag(editor))
        HideEditors();
    QString tag;
    bool changed = true;
    if (span.first != 0 && span.second != 0) {
        tag = line.mid(span.first, span.second - span.first - 1);
        // The same tag text as last time keeps the list and any open editor, so moving inside one
        // tag does not rebuild.
        changed = tag != last;
        if (changed) {
            last = tag;
            ClearInspector();
            try {
                InspectTag(tag + u' ');
                // Emptying the list of reported files lets a file that goes missing again be
                // reported again.
                m_toldUnreadable.clear(); // every file it needed was there
            } catch (const EInOutError &e) {
                // A missing data file is no fault of the program: it is
                // named once, and the list stays empty until it is back.
                ClearInspector();
                ReportUnreadableData(e);
            } catch (const std::exception &e) {
                // A broken data file is reported here, so the caller's own
                // work (opening a document, switching) still completes.
                ShowErrorReport(ErrorInfoFrom(e));
            }
        }
        // Re-enabled even when the tag had no definition or failed to load, and the list is then
        // empty.
        Valuelisteditor1->setEnabled(true);
    } else {
        last.clear();
        ClearInspector();
    }
    const QString upper = tag.toUpper();
    if (first) {
        // For the page editor the map signal and the picture follow only a change of tag.
        if (!changed)
            return;
        emit MapTagAtCaret(upper.startsWith(u"MAP"_s));
        if (upper.startsWith(u"IMG"_s))
            ShowPicture(true);
        else
            Image1->hide();
    } else {
        // The translator editor never enables the map command.
        emit MapTagAtCaret(false);
        if (upper.startsWith(u"IMG"_s))
            ShowPicture(false);
    }
}

void TTagInspector::ReportUnreadableData(const EInOutError &error)
{
    // Each unreadable path is reported once until an inspection succeeds again.
    if (m_toldUnreadable.contains(error.path()))
        return;
    m_toldUnreadable << error.path();
    // After the caret-move handling, which the message box would interrupt.
    QTimer::singleShot(0, this, [text = u"Soubor inspektoru tagů %1 chybí nebo jej nelze přečíst. Inspektor tagů "
                                        u"zůstane prázdný, dokud soubor nebude zpět.\n"_s
                                            .arg(QDir::toNativeSeparators(error.path()))
                                        + error.systemMessage()] { Dialogs().Information(text); });
}

// Each entry point does nothing while no inspector exists.
void ClearInspector()
{
    if (TagInspector)
        TagInspector->ClearInspector();
}

void RefreshInspector(THTMLEdit *editor)
{
    if (TagInspector)
        TagInspector->RefreshInspector(editor);
}

bool HasTagDefinition(const QString &name)
{
    // An empty name is rejected without reading the index; any other name reads the index file on
    // each call.
    return !name.isEmpty() && TagData::FileListsName(TagData::IndexPath(ProgramDir()), name);
}

bool IsCheckAttribute(const QString &name)
{
    // Reads the check index file on each call.
    return !name.isEmpty() && TagData::FileListsName(TagData::CheckIndexPath(ProgramDir()), name);
}

QStringList FontChoices()
{
    if (UserSettings::LoadAllFonts()) {
        // All installed font families, sorted without regard to case.
        QStringList families = QFontDatabase::families();
        families.sort(Qt::CaseInsensitive);
        return families;
    }
    // Otherwise the fixed list from the base fonts file.
    return TagData::ReadLines(TagData::BaseFontsPath(ProgramDir()));
}

QString InspectorValue(int row)
{
    // Empty when there is no inspector or no such row.
    return TagInspector ? TagInspector->RowValue(row) : QString();
}
