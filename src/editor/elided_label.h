// A status panel whose text, when the panel is narrower than it, ends in
// "…" instead of being cut off mid-word; the whole text is its tooltip.
#pragma once

#include <QLabel>

class TElidedLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Whether the panel shows less than its whole text.
    bool Elided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
