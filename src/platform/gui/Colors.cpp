#include "platform/gui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The classic system colour indexes and the palette roles nearest to them.
QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Button); // scroll bars
    case 1: return palette.color(QPalette::Window); // desktop
    case 2:
    case 3: return palette.color(QPalette::Highlight);       // captions
    case 4: return palette.color(QPalette::Window);          // menu
    case 5: return palette.color(QPalette::Base);            // window
    case 6: return palette.color(QPalette::Dark);            // window frame
    case 7: return palette.color(QPalette::WindowText);      // menu text
    case 8: return palette.color(QPalette::Text);            // window text
    case 9: return palette.color(QPalette::HighlightedText); // caption text
    case 10:
    case 11: return palette.color(QPalette::Mid);  // window borders
    case 12: return palette.color(QPalette::Dark); // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button); // button face
    case 16: return palette.color(QPalette::Mid);    // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::WindowText); // inactive caption text
    case 20: return palette.color(QPalette::Light);                          // button highlight
    case 21: return palette.color(QPalette::Shadow);                         // 3-D dark shadow
    case 22: return palette.color(QPalette::Midlight);                       // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window); // the readers let no other through
    }
}

} // namespace

QColor ColorFromBgr(qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    if ((bits & 0x80000000u) != 0)
        return SystemColor(static_cast<int>(bits & 0xFFu));
    // For example 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

qint32 BgrFromColor(const QColor& color)
{
    // A colour held as HSV or CMYK is converted first; alpha is dropped.
    const QColor rgb = color.toRgb();
    return static_cast<qint32>(static_cast<quint32>(rgb.red()) | (static_cast<quint32>(rgb.green()) << 8)
                               | (static_cast<quint32>(rgb.blue()) << 16));
}

bool IsLightColor(const QColor& color)
{
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000 >= 128;
}
