/*
 * Paints one line of text with its middle cut out to fit the width, while text() keeps the whole.
 * ShownText is worked out afresh from the current size on each call, so painting and the tooltip
 * agree after a resize without stored state.
 */
#include "platform/gui/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Together with the zero widths of both size hints, this lets a layout make the label as
    // narrow as it likes, so a long text cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

QRect ElidedLabel::TextArea() const
{
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // QLabel's default indent is -1, so only a positive one is applied.
    if (indent() > 0)
        area.setLeft(area.left() + indent());
    return area;
}

QString ElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, TextArea().width()));
}

QString ElidedLabel::HoverText() const
{
    return ShownText() != text() ? text() : toolTip();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const
{
    return QSize(0, QLabel::sizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, TextArea(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          option.palette, isEnabled(), ShownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString hover = HoverText();
        if (hover.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hover, this);
        }
        return true;
    }
    return QLabel::event(event);
}
