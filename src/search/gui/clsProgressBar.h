#pragma once

#include <QColor>
#include <QPointer>

#include "search/gui/PictureBox.h"

class MsgBox;
class QWidget;

// A horizontal progress bar with a sunken frame, drawn into a picture box of
// some window. It owns no window: the caller binds it to a box, sets Min and
// Max, and sets Value as the work proceeds; every change of Value redraws at
// once. A value outside Min .. Max, or a negative one, shows "Invalid
// Property Value" and is clamped.
class clsProgressBar {
public:
    // `owner` is the window the message is shown over (may be null).
    explicit clsProgressBar(MsgBox& messages, QWidget* owner = nullptr);

    PictureBox* Progresscontrol() const { return m_control; }
    // Keeps the box (not owned), takes its border away, raises it above its
    // siblings and draws.
    void SetProgresscontrol(PictureBox* box);

    QColor ProgressColor() const { return m_progressColor; }
    // Only stored: shown from the next drawing.
    void SetProgressColor(const QColor& color) { m_progressColor = color; }
    QColor BackColor() const { return m_backColor; }
    // Stored and given to the bound box as its back colour; nothing redrawn.
    void SetBackColor(const QColor& color);

    int Min() const { return m_min; }
    void SetMin(int value) { m_min = value; }
    int Max() const { return m_max; }
    void SetMax(int value) { m_max = value; }

    int Value() const { return m_value; }
    // Validates, clears the box when the value goes down, stores and draws.
    void SetValue(int value);

private:
    void DrawBar();

    MsgBox& m_messages;
    QPointer<QWidget> m_owner;
    QPointer<PictureBox> m_control;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    QColor m_backColor;                // the desktop's button face
    QColor m_progressColor{0, 0, 128}; // dark blue
};
