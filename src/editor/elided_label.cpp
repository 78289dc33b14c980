/*
 * Decides by font width whether the text fits the contents area and, when it does not, paints it
 * elided on the right.
 */
#include "editor/elided_label.h"

#include <QPainter>
#include <QStyle>

bool TElidedLabel::Elided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

void TElidedLabel::paintEvent(QPaintEvent *event)
{
    if (!Elided()) {
        QLabel::paintEvent(event);
        return;
    }
    // This draws only the frame, since QLabel::paintEvent would draw the full text over it.
    QFrame::paintEvent(event); // the bevel
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}
