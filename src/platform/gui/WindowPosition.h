#pragma once

#include <QString>

class QWidget;
class clsIni;

// The remembered place of a window in window.ini: the keys "left" and "top"
// of its section, in twips of the window frame's top-left corner.

// When `remember` is on, moves the window to the saved position (a missing
// key reads -1), moved back onto a visible screen if it would lie off every
// screen. True when the window was moved (false leaves the placing to the
// caller).
bool RestoreWindowPosition(QWidget& window, const clsIni& ini, bool remember, const QString& section);

// Writes the window frame's position: pixels to twips rounded to the nearest
// integer, clamped to the 16-bit range window.ini stores.
void SaveWindowPosition(const QWidget& window, clsIni& ini, const QString& section);

// The twips value stored for a length of `pixels` on the window's screen.
int StoredTwips(int pixels, const QWidget* window);
