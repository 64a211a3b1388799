/*
 * Paints a square in the colour's background and outlines it, giving menus and lists an icon for
 * that colour.
 */
#include "highlights/gui/HighlightSwatch.h"

#include "highlights/VerseHighlights.h"

#include <QPainter>
#include <QPixmap>

QIcon HighlightSwatch(HighlightColour colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(QColor::fromRgb(HighlightColourRgb(colour)));
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::darkGray));
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}
