/*
 * Runs the table-size picker popup: ShowTablePicker places and shows it, every mouse move goes
 * through PickAt, which grows the window, sets PickCols and PickRows and the caption, and
 * paintEvent draws the grid from those counts. A left press and release inside the window call
 * FormClick, which writes the table where the shown tab and TableTarget say and then hides the
 * popup, with SourceSyncGuard set during the write.
 */
#include "markup_ui/tablesize.h"
#include "editor/source_editors.h"

#include "documents_ui/document_commands.h"
#include "editor/editor_focus.h"
#include "editor/htmledit.h"
#include "editor/workspace_access.h"
#include "inspector_ui/tag_hand_off.h"
#include "markup_ui/insert_tag_program.h"
#include "markup/insert_tag.h"
#include "translator/dhtml_safe.h"
#include "translator/html_translator.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

// Side of one grid square in pixels; PickAt adds it to the pointer position so the window always
// reaches one square past the pointer.
constexpr int Square = 20;

// The table as lines into editor at its caret, as one edit.
void WriteTable(THTMLEdit *editor, TTableSize size, bool upperCase)
{
    const QPoint caret = editor->CaretPos();
    const QString line = editor->Line(caret.y());
    const QStringList block = TableBlock(line, caret.x(), size, upperCase);
    // The whole caret line is selected and replaced, since TableBlock is given that line and the
    // caret column and returns the lines that take its place.
    const int start = editor->LineIndex(caret.y());
    editor->SetSelStart(start);
    editor->SetSelLength(int(line.size()));
    editor->SetSelText(block.join(QStringLiteral("\r\n")));
    // The caret's new place: rows below the original caret line and a column within that row.
    const QPoint at = TableBlockCaret(caret.x(), size);
    editor->SetSelStart(editor->LineIndex(caret.y() + at.y()) + at.x());
    FocusEditorAfterCommand(editor);
}

} // namespace

TForm6::TForm6(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form6"));
    setAccessibleName(QStringLiteral("Velikost tabulky"));
    setMouseTracking(true);
    resize(115, 73);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlacePanel();
}

void TForm6::PlacePanel()
{
    Panel1->setGeometry(0, height() - 15, width(), 15);
}

void TForm6::ShowTablePicker(const QString &target)
{
    if (target == QStringLiteral("RICH") && !Docs.HasDocuments())
        return;
    TableTarget = target;
    resize(45, 45);
    // The pointer stays put: the window comes to it, its first square under it.
    move(QCursor::pos() - QPoint(19, 20));
    PickCols = 1;
    PickRows = 0;
    Panel1->setText(TableSizeText({PickCols, PickRows}));
    PlacePanel();
    show();
    raise();
    activateWindow();
    // Same offset as the move above, so the square under the pointer is counted at once without
    // waiting for a mouse move.
    PickAt(19, 20);
}

void TForm6::PickAt(int x, int y)
{
    // A coordinate of zero or less keeps the current width or height, so a pointer at or past the
    // left or top edge does not shrink the window.
    const int w = x > 0 ? x + Square : width();
    const int h = y > 0 ? y + Square : height();
    resize(w, h);
    const TTableSize size = TableSizeAt(x, y);
    PickCols = size.cols;
    PickRows = size.rows;
    Panel1->setText(TableSizeText(size));
    PlacePanel();
    update();
}

void TForm6::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The squares of the size chosen; before any choice, one square.
    const int cols = std::max(PickCols, 1);
    // Rows fall back to one only when no column is picked either: PickCols 2 with PickRows 0 gives
    // rows 0 and draws no squares, while 0 and 0 draws one.
    const int rows = std::max(PickRows, PickCols > 0 ? PickRows : 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            p.drawRect((c - 1) * Square, (r - 1) * Square, Square, Square);
}

void TForm6::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    PickAt(at.x(), at.y());
}

void TForm6::mousePressEvent(QMouseEvent *event)
{
    // A press outside the window closes the popup (Qt does that itself).
    if (!rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton) {
        hide();
        return;
    }
    m_pressedLeft = event->button() == Qt::LeftButton;
}

void TForm6::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the window after a left press inside it counts, so a drag started
    // elsewhere writes nothing.
    if (m_pressedLeft && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_pressedLeft = false;
        FormClick();
    }
    m_pressedLeft = false;
}

void TForm6::FormClick()
{
    if (Docs.HasDocuments() && Workspace()) {
        const int tab = Workspace()->ShownTab();
        const TTableSize size{PickCols, PickRows};
        // Held across every branch and restored when the block ends, so the editors take the write
        // as the program's own change.
        QScopedValueRollback sync(SourceSyncGuard, true);
        if (tab == 0) {
            WriteTable(PageEditor(), size, CurrentMarkupStyle().upperCase);
        } else if (tab == 2 && TableTarget == QStringLiteral("RICH")) {
            WriteTable(TranslatorEditor(), size, CurrentMarkupStyle().upperCase);
        } else if (tab == 2 && TableTarget == QStringLiteral("DHTML") && Workspace()->BuiltTranslator()) {
            TDHTMLSafe *visual = Workspace()->BuiltTranslator()->DHTMLEdit1;
            // The visual editor takes rows before columns and inserts only when it reports the
            // command enabled; otherwise the click just hides the picker.
            if (visual->QueryStatus(DECMD::INSERTTABLE) == DECMDF::ENABLED) {
                visual->InsertTable({PickRows, PickCols, QStringLiteral("border=1 cellPadding=1 cellSpacing=1")});
                visual->setFocus();
            }
        }
    }
    // Hidden after every click, whether or not a table was written.
    hide();
}
