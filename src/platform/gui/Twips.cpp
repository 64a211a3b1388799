#include "platform/gui/Twips.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;

double LogicalDpi(const QWidget* widget)
{
    // Without any screen, or with a dpi that is not positive, 96 is used, so PixelsToTwips never
    // divides by zero.
    const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96.0;
    const double dpi = screen->logicalDotsPerInch();
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

int TwipsToPixelsAt(int twips, double dpi)
{
    // Rounds to the nearest pixel, so a round trip may change the value: at 96 dpi 23 twips give 2
    // pixels, which convert back to 30 twips.
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

int PixelsToTwipsAt(int pixels, double dpi)
{
    return static_cast<int>(std::lround(pixels * TwipsPerInch / dpi));
}

int TwipsToPixels(int twips, const QWidget* widget)
{
    return TwipsToPixelsAt(twips, LogicalDpi(widget));
}

int PixelsToTwips(int pixels, const QWidget* widget)
{
    return PixelsToTwipsAt(pixels, LogicalDpi(widget));
}

int TwipsCovering(int pixels, const QWidget* widget)
{
    const double dpi = LogicalDpi(widget);
    int twips = PixelsToTwipsAt(pixels, dpi);
    while (TwipsToPixelsAt(twips, dpi) < pixels)
        ++twips;
    return twips;
}

QRect MoveOntoAreas(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return frame;
    // the area the frame overlaps most; the first when it overlaps none
    QRect target = areas.first();
    // Starting below zero lets the first area win with an overlap of 0; the strict comparison
    // below keeps the earlier area on a tie.
    long long best = -1;
    for (const QRect& area : areas) {
        const QRect overlap = area.intersected(frame);
        const long long size = overlap.isEmpty() ? 0 : static_cast<long long>(overlap.width()) * overlap.height();
        if (size > best) {
            best = size;
            target = area;
        }
    }
    QRect result = frame;
    // The size is cut first, so that the left and top corrections further down cannot push the far
    // edges out again. In an area 1920 wide from 0, a frame at 1800 with width 400 has its right
    // edge at 2199; moved to 1919, its left becomes 1520.
    result.setWidth(std::min(frame.width(), target.width()));
    result.setHeight(std::min(frame.height(), target.height()));
    if (result.right() > target.right())
        result.moveRight(target.right());
    if (result.bottom() > target.bottom())
        result.moveBottom(target.bottom());
    if (result.left() < target.left())
        result.moveLeft(target.left());
    if (result.top() < target.top())
        result.moveTop(target.top());
    return result;
}

QRect MoveOntoScreen(const QRect& frame)
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    // The primary screen is already first in the list, because MoveOntoAreas falls back to the
    // first area.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return MoveOntoAreas(frame, areas);
}
