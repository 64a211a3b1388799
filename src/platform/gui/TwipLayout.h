#pragma once

#include <initializer_list>
#include <map>

class QWidget;

// A control's place in twips: left and top within its parent, width and
// height.
struct TwipRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TwipRect&) const = default;
};

// The places of a window's controls in twips, as the window's design gives
// them and its layout rules change them, applied to the controls as pixels of
// the window's screen. Windows whose design is drawn in twips keep their
// geometry here instead of in pixels, so that rules such as "the splitter
// lies 40 twips left of the tab control" hold exactly at every dpi.
class TwipLayout {
public:
    // `window` names the screen whose dpi converts twips to pixels.
    explicit TwipLayout(const QWidget* window) : m_window(window) {}

    // Records the control's place and moves it there.
    void Place(QWidget* control, int left, int top, int width, int height);
    // The recorded place of a control, for a rule to change (a control not
    // placed yet starts as an empty rectangle at 0, 0). Apply() shows the
    // change.
    TwipRect& operator[](const QWidget* control) { return m_places[control]; }
    // The recorded place; an empty rectangle for a control never placed.
    TwipRect At(const QWidget* control) const;

    // A row of captioned controls made as tall as the tallest of them needs
    // at its font (its size hint), and the controls `below` it moved down
    // and made shorter by as much, so that their bottoms stay. Returns the
    // twips added (0 when the row is tall enough already).
    int FitRowHeight(std::initializer_list<QWidget*> row, std::initializer_list<QWidget*> below);

    // A captioned control made as wide as it needs at its font (its size
    // hint) by moving its left edge, the control `left` of it made narrower
    // by as much. Returns the twips added.
    int FitWidthLeftward(QWidget* control, QWidget* left);

    // Moves every placed control, or one, to its recorded place.
    void Apply() const;
    void Apply(const QWidget* control) const;

private:
    const QWidget* m_window;
    std::map<const QWidget*, TwipRect> m_places;
};
