/*
 * Keeps a rectangle in twips for each placed control and writes it to the widget as pixels. Pixels
 * are never read back, so rounding does not build up over repeated calls. Place records and
 * applies at once, while a change made through operator[] shows only after Apply.
 */
#include "platform/gui/TwipLayout.h"

#include "platform/gui/Twips.h"

#include <QWidget>

void TwipLayout::Place(QWidget* control, int left, int top, int width, int height)
{
    m_places[control] = TwipRect{left, top, width, height};
    Apply(control);
}

TwipRect TwipLayout::At(const QWidget* control) const
{
    const auto found = m_places.find(control);
    return found == m_places.end() ? TwipRect{} : found->second;
}

void TwipLayout::Apply() const
{
    // The map holds bare pointers and nothing here removes one, so a placed control must still
    // exist when this runs.
    for (const auto& place : m_places)
        Apply(place.first);
}

void TwipLayout::Apply(const QWidget* control) const
{
    const auto found = m_places.find(control);
    if (found == m_places.end())
        return;
    const TwipRect& rect = found->second;
    // (The layout holds its controls to place them: moving one is no change
    // of what the layout records.)
    auto* widget = const_cast<QWidget*>(control);
    // Each value is rounded on its own: at 96 dpi a left and a width of 7 twips both give 0
    // pixels, though 14 twips give 1.
    widget->setGeometry(TwipsToPixels(rect.Left, m_window), TwipsToPixels(rect.Top, m_window),
                        TwipsToPixels(rect.Width, m_window), TwipsToPixels(rect.Height, m_window));
}
