/*
 * Draws the checker's wavy underlines from a transparent child laid over an editor's viewport, one
 * layer per editor, found or made by Of. An event filter keeps the layer sized to the viewport,
 * and moveEvent puts it back at the origin when scrolling shifts it. SetMarks swaps the mark list
 * only when spans or colours differ, and DropTouched removes the marks an edit reached. Painting
 * places a caret at each mark's start and end and draws a wave between the two.
 */
#include "editor/long_line_underlines.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

bool TLongLineUnderlines::IsLong(const QTextBlock &block)
{
    return block.isValid() && block.length() > kLongLine;
}

TLongLineUnderlines *TLongLineUnderlines::Of(QPlainTextEdit *editor)
{
    // Only a direct child of the viewport counts, so repeated calls for one editor share the same
    // layer.
    if (auto *layer = editor->viewport()->findChild<TLongLineUnderlines *>(QString(), Qt::FindDirectChildrenOnly))
        return layer;
    return new TLongLineUnderlines(editor);
}

TLongLineUnderlines::TLongLineUnderlines(QPlainTextEdit *editor) : QWidget(editor->viewport()), m_editor(editor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(editor->viewport()->rect());
    editor->viewport()->installEventFilter(this);
    show();
}

bool TLongLineUnderlines::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the viewport still handle every event it receives.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(m_editor->viewport()->rect());
    return false;
}

void TLongLineUnderlines::moveEvent(QMoveEvent *event)
{
    // Scrolling the viewport moves its children with its pixels; the layer
    // stays over the whole viewport and draws the marks where they are now.
    if (pos() != QPoint(0, 0)) {
        move(0, 0);
        update();
    }
    QWidget::moveEvent(event);
}

void TLongLineUnderlines::SetMarks(const QList<TMark> &marks)
{
    const auto same = [](const TMark &a, const TMark &b) {
        return a.colour == b.colour && a.cursor.selectionStart() == b.cursor.selectionStart()
               && a.cursor.selectionEnd() == b.cursor.selectionEnd();
    };
    // This form of std::equal also compares the sizes, and it compares marks in order, so a
    // reordered list counts as changed and is repainted.
    if (std::equal(marks.begin(), marks.end(), m_marks.begin(), m_marks.end(), same))
        return;
    m_marks = marks;
    update();
}

void TLongLineUnderlines::DropTouched(int position, int added)
{
    const qsizetype before = m_marks.size();
    m_marks.removeIf([&](const TMark &m) {
        // Both ends are inclusive: an edit at 10 that adds 3 also drops marks that end at 10 or
        // start at 13.
        return m.cursor.selectionEnd() >= position && m.cursor.selectionStart() <= position + added;
    });
    if (m_marks.size() != before)
        update();
}

void TLongLineUnderlines::paintEvent(QPaintEvent *event)
{
    if (m_marks.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(m_editor->font());
    const qreal baseline = fm.ascent() + std::max<qreal>(1, fm.underlinePos());
    const QRect area = event->rect();
    for (const TMark &m : std::as_const(m_marks)) {
        QTextCursor c = m.cursor;
        c.setPosition(m.cursor.selectionStart());
        const QRect start = m_editor->cursorRect(c);
        if (start.top() > area.bottom() || start.bottom() < area.top() || start.left() > area.right())
            continue;
        c.setPosition(m.cursor.selectionEnd());
        const QRect end = m_editor->cursorRect(c);
        // Marks that wrap onto another visual line, or that end left of the dirty area, are not
        // drawn.
        if (end.left() < area.left() || end.top() != start.top())
            continue;
        // A wave like the one Qt draws under a spelling mistake: two pixels
        // high, four wide.
        const qreal y = start.top() + baseline;
        QPainterPath wave(QPointF(start.left(), y));
        bool up = true;
        // Each 2-pixel step is a half arc, alternately 1.5 up and 1.5 down, so a 6-pixel span
        // gives the arcs up, down, up.
        for (qreal x = start.left(); x < end.left(); x += 2, up = !up)
            wave.quadTo(QPointF(x + 1, up ? y - 1.5 : y + 1.5), QPointF(x + 2, y));
        p.setPen(QPen(m.colour, 1));
        p.drawPath(wave);
    }
}
