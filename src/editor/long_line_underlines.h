// The checker's wavy underlines on an editor's very long lines, drawn over
// the text by a transparent layer instead of as the editor's extra selections.
#pragma once

#include <QColor>
#include <QList>
#include <QTextCursor>
#include <QWidget>

class QPlainTextEdit;
class QTextBlock;

// Qt draws each extra selection with a pass over all glyphs of its line, so
// on a line of a megabyte each underline in view cost as much as the text
// itself at every paint. Here each underline costs two caret placements.
class TLongLineUnderlines : public QWidget
{
    Q_OBJECT

public:
    // Lines longer than this get their underlines from the layer.
    static constexpr int kLongLine = 20000;
    static bool IsLong(const QTextBlock &block);

    // The editor's layer, made on first use.
    static TLongLineUnderlines *Of(QPlainTextEdit *editor);

    struct TMark {
        QTextCursor cursor; // its selection is the underlined span; it follows edits
        QColor colour;
    };
    const QList<TMark> &Marks() const { return m_marks; }
    // Repaints only when the spans or colours differ from those shown.
    void SetMarks(const QList<TMark> &marks);
    // Drops the marks an edit from position over added characters touched.
    void DropTouched(int position, int added);

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TLongLineUnderlines(QPlainTextEdit *editor);
    QPlainTextEdit *m_editor;
    QList<TMark> m_marks;
};
