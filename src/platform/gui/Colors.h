#pragma once

#include <QColor>

// Colours as the settings files and the choosers store them: 32-bit values
// 0x00BBGGRR. A value with the high bit set names a system colour by the
// index in its low byte (window, window text, button face ...); it maps to the
// matching colour of the desktop's palette.
QColor ColorFromBgr(qint32 value);
qint32 BgrFromColor(const QColor& color);

// True for a colour that black text reads on better than white (by its
// luminance).
bool IsLightColor(const QColor& color);
