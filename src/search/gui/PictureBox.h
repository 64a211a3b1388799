#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A drawing surface that keeps its picture: what is drawn into it stays until
// it is drawn over or cleared, and is repainted from the kept picture. It is
// measured in twips (1/1440 inch) with its origin at the top left corner, as
// the progress bar that draws into it expects.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // 0: no border; 1: a fixed single border (the initial style).
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);

    // The back colour; setting it changes the box's colour at once, without
    // clearing the picture.
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& color);

    // The outer size in twips.
    int WidthTwips() const;
    int HeightTwips() const;
    // The size of one screen pixel in twips (15 at 96 dpi).
    double PixelTwipsX() const;
    double PixelTwipsY() const;

    // Erases everything drawn to the back colour.
    void Cls();
    // A rectangle from (x1, y1) to (x2, y2), in twips: outlined or filled.
    void Line(double x1, double y1, double x2, double y2, const QColor& color, bool filled);
    // The colour at (x, y) in twips; the back colour outside the picture.
    QColor Point(double x, double y) const;

    // The picture as drawn (for tests and screenshots).
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_backColor;
    int m_borderStyle = 1;
    QImage m_picture; // transparent where nothing is drawn
};
