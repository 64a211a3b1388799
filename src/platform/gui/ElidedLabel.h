#pragma once

#include <QLabel>

// A one-line label that keeps its whole text (text() returns it) but draws
// only what fits its width, cut in the middle with "…" so that both its
// start and its end show (a search title keeps its count of matches, a list
// of references its last one); hovering over a cut text
// shows the whole text as a tooltip. A long text never widens the label or
// the window around it.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as drawn now (the whole text when it fits).
    QString ShownText() const;
    // The tooltip shown on hovering: the whole text when it is cut, else
    // the label's own tooltip.
    QString HoverText() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect TextArea() const;
};
