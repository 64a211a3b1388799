/*
 * Keeps the drawing in an ARGB image where a fully transparent pixel means nothing was drawn, so
 * the back colour can change without touching the picture. Line and Cls fit the image to the
 * widget, change it and request a repaint; the paint event then lays it over the back colour and
 * adds the border, which never enters the image. Twips become pixels through the screen's logical
 * dpi, with the same rounding in Line and Point.
 */
#include "search/gui/PictureBox.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;

// A twips coordinate as the pixel it falls on.
int PixelOf(double twips, double twipsPerPixel)
{
    // Rounds to the nearest pixel: at 15 twips per pixel, 3277 gives 218 and -50 gives -3.
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// The picture made as large as the box, keeping what was drawn where it was.
// (A box that is not shown yet gets its resize event only when it is shown,
// but it may be drawn into before that.)
void FitPicture(QImage& picture, QSize size)
{
    // A painter cannot draw into an empty image, so a box without area still keeps one pixel.
    size = size.expandedTo(QSize(1, 1));
    if (picture.size() == size)
        return;
    QImage kept(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and those the old picture doesn't cover must read as
    // not drawn. Shrinking loses what lies past the new edge for good.
    kept.fill(Qt::transparent);
    QPainter painter(&kept);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    painter.end();
    picture = kept;
}

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), m_backColor(QGuiApplication::palette().color(QPalette::Button))
{
    // The kept picture is painted whole on every repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture = QImage(1, 1, QImage::Format_ARGB32);
    m_picture.fill(Qt::transparent);
    FitPicture(m_picture, size());
}

void PictureBox::SetBorderStyle(int style)
{
    m_borderStyle = style == 0 ? 0 : 1;
    update();
}

void PictureBox::SetBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

int PictureBox::WidthTwips() const
{
    return static_cast<int>(std::lround(width() * PixelTwipsX()));
}

int PictureBox::HeightTwips() const
{
    return static_cast<int>(std::lround(height() * PixelTwipsY()));
}

double PictureBox::PixelTwipsX() const
{
    // With no screen, or a dpi of zero, 96 is used, which gives 1440 / 96 = 15 and keeps the
    // divisor positive.
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const double dpi = shown != nullptr ? shown->logicalDotsPerInchX() : 96.0;
    return TwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

double PictureBox::PixelTwipsY() const
{
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const double dpi = shown != nullptr ? shown->logicalDotsPerInchY() : 96.0;
    return TwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

void PictureBox::Cls()
{
    FitPicture(m_picture, size());
    m_picture.fill(Qt::transparent);
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& color, bool filled)
{
    FitPicture(m_picture, size());
    int left = PixelOf(x1, PixelTwipsX());
    int top = PixelOf(y1, PixelTwipsY());
    int right = PixelOf(x2, PixelTwipsX());
    int bottom = PixelOf(y2, PixelTwipsY());
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // corners included, as the drawing routines of the designs count them
    const QColor opaque(color.red(), color.green(), color.blue());
    // The colour's alpha was dropped above, because a pixel written with alpha 0 would count as
    // not drawn.
    QPainter painter(&m_picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (filled) {
        // Both corner pixels belong to the QRect: at 96 dpi, 15 to 45 twips fills pixels 1 to 3.
        // Parts outside the image are clipped.
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), opaque);
    } else {
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), opaque);
        painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), opaque);
        painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), opaque);
        painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), opaque);
    }
    painter.end();
    update();
}

QColor PictureBox::Point(double x, double y) const
{
    const int px = PixelOf(x, PixelTwipsX());
    const int py = PixelOf(y, PixelTwipsY());
    if (!m_picture.rect().contains(px, py))
        return m_backColor;
    const QRgb pixel = m_picture.pixel(px, py);
    if (qAlpha(pixel) == 0)
        return m_backColor;
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the exposed area must be
    // filled before the partly transparent picture goes over it.
    painter.fillRect(event->rect(), m_backColor);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
    if (m_borderStyle == 1) {
        // a fixed single border, sunken as the desktop draws it
        const QPalette& colors = palette();
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        painter.setPen(colors.color(QPalette::Dark));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        // Drawn after the dark lines, so the light colour takes the two corners they share.
        painter.setPen(colors.color(QPalette::Light));
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());
    }
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    FitPicture(m_picture, event->size());
    QWidget::resizeEvent(event);
}
