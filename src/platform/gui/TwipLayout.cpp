#include "platform/gui/TwipLayout.h"

#include "platform/gui/Twips.h"

#include <QWidget>

#include <algorithm>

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

int TwipLayout::FitRowHeight(std::initializer_list<QWidget*> row, std::initializer_list<QWidget*> below)
{
    int grow = 0;
    for (const QWidget* control : row)
        grow = std::max(grow, TwipsCovering(control->sizeHint().height(), m_window) - m_places[control].Height);
    if (grow == 0)
        return 0;
    for (QWidget* control : row) {
        m_places[control].Height += grow;
        Apply(control);
    }
    for (QWidget* control : below) {
        TwipRect& place = m_places[control];
        place.Top += grow;
        place.Height = std::max(0, place.Height - grow);
        Apply(control);
    }
    return grow;
}

int TwipLayout::FitWidthLeftward(QWidget* control, QWidget* left)
{
    TwipRect& place = m_places[control];
    const int grow = std::max(0, TwipsCovering(control->sizeHint().width(), m_window) - place.Width);
    if (grow == 0)
        return 0;
    place.Left -= grow;
    place.Width += grow;
    m_places[left].Width = std::max(0, m_places[left].Width - grow);
    Apply(control);
    Apply(left);
    return grow;
}
