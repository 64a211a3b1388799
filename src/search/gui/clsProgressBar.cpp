/*
 * Turns a value between a minimum and a maximum into a framed bar painted in a bound PictureBox.
 * SetValue clamps and stores the value, then DrawBar paints frame and bar from the stored state.
 * Without a box, values are still checked and stored but nothing is painted.
 */
#include "search/gui/clsProgressBar.h"

#include "platform/gui/MsgBox.h"
#include "search/gui/PictureBox.h"

#include <QGuiApplication>
#include <QPalette>

clsProgressBar::clsProgressBar(MsgBox& messages, QWidget* owner)
    : m_messages(messages), m_owner(owner), m_backColor(QGuiApplication::palette().color(QPalette::Button))
{}

void clsProgressBar::SetProgresscontrol(PictureBox* box)
{
    m_control = box;
    if (box == nullptr)
        return;
    box->SetBorderStyle(0);
    box->raise();
    DrawBar();
}

void clsProgressBar::SetBackColor(const QColor& color)
{
    m_backColor = color;
    if (m_control != nullptr)
        m_control->SetBackColor(color);
}

void clsProgressBar::SetValue(int value)
{
    const QString invalid = QCoreApplication::translate("clsProgressBar", "Invalid Property Value");
    if (value < m_min) { // NOLINT(bugprone-branch-clone): the bounds are checked in this order
        m_messages.Show(m_owner, invalid, MsgBox::Icon::Critical, MsgBox::Buttons::Ok);
        value = m_min;
    } else if (value > m_max) {
        m_messages.Show(m_owner, invalid, MsgBox::Icon::Critical, MsgBox::Buttons::Ok);
        value = m_max;
    } else if (value < 0) {
        m_messages.Show(m_owner, invalid, MsgBox::Icon::Critical, MsgBox::Buttons::Ok);
        value = m_min;
    }
    // Compared before m_value is overwritten: DrawBar fills only up to the new end, so a shrinking
    // bar needs the old picture erased first.
    if (value < m_value && m_control != nullptr)
        m_control->Cls();
    m_value = value;
    DrawBar();
}

void clsProgressBar::DrawBar()
{
    PictureBox* box = m_control;
    if (box == nullptr)
        return;
    const double width = box->WidthTwips();
    const double height = box->HeightTwips();
    const double px = box->PixelTwipsX();
    const double py = box->PixelTwipsY();

    // the sunken frame: grey all round, then white over the right and bottom
    box->Line(0, 0, width - 8, height - 8, QColor(127, 127, 127), false);
    // Starting at -50 puts this outline's left and top edges outside the box, so the grey ones
    // stay visible.
    box->Line(-50, -50, width - 8, height - 8, QColor(255, 255, 255), false);

    // Minimum and maximum are equal when, say, Show All lists one result; 1 avoids dividing by
    // zero.
    int range = m_max - m_min;
    if (range == 0)
        range = 1;
    // With width 3000, px 15, range 4 and value 2 above the minimum, 2970 / 4 * 2 = 1485; at the
    // minimum it is 0 and no bar is drawn.
    const double barEnd = (width - 2 * px) / range * (static_cast<double>(m_value) - m_min);
    if (barEnd >= px)
        box->Line(px, py, barEnd, height - 2 * py, m_progressColor, true);

    // a longer bar left from an earlier drawing: blank the inner area
    if (box->Point(barEnd + px, py).rgb() == m_progressColor.rgb())
        box->Line(px, py, width - 2 * px, height - 2 * py, box->BackColor(), true);
}
