// The line-number strip left of the source editor, with the bookmark marks.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QTextBlock;
class THTMLEdit;

// Paints the numbers of the visible lines, marks the caret's line and the
// lines that carry bookmarks; it follows the editor's scrolling, typing and
// resizing through its signals, so its work is bounded by the visible lines.
class TLineGutter : public QWidget
{
    Q_OBJECT

public:
    explicit TLineGutter(THTMLEdit *editor, QWidget *parent = nullptr);
    QSize sizeHint() const override;

    // The active document's bookmarks (line numbers from 1, -1 unset).
    std::function<std::array<int, 10>()> Bookmarks;

    // The checker's mark beside a line (from 1): 0 none, 1 warning, 2 error;
    // message gets the text its tooltip shows.
    std::function<int(int line, QString *message)> CheckMark;

    // The line number (from 1) shown at y, or -5 where no line is shown.
    int LineAt(int y) const;
    // The line numbers shown, top to bottom.
    QList<int> VisibleLines() const;
    // Repaints the caret's mark where the caret's line changed.
    void FollowCaret();
    // Repaints the strip beside one line (from 1), where it is shown.
    void UpdateLine(int line);

signals:
    void Pressed(Qt::MouseButton button, int line, const QPoint &globalPos);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int OffsetY() const;
    // Calls visit(block, top, height) for each shown line from the top of the
    // view down, until it returns false or the strip ends.
    void WalkVisibleBlocks(const std::function<bool(const QTextBlock &, int, int)> &visit) const;
    // The strip beside one line, empty where the line is hidden or absent.
    QRect LineRect(int line) const;

    THTMLEdit *m_editor;
    int m_caretLine = -1; // the line whose mark was painted last
};
