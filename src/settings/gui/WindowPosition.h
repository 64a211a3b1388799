#pragma once

#include <QString>

class QWidget;
class clsIni;

// The remembered place of a window in window.ini: the keys "left" and "top"
// of its section, in twips of the window frame's top-left corner.

// When `remember` is on and the section holds a place, moves the window to
// it (a missing one of the two keys reads -1), moved back onto a visible
// screen if it would lie off every screen. True when the window was moved
// (false leaves the placing to the caller: a window that was never placed
// does not go to the screen's corner).
bool RestoreWindowPosition(QWidget& window, const clsIni& ini, bool remember, const QString& section);

// Writes the window frame's position: pixels to twips rounded to the nearest
// integer, clamped to the 16-bit range window.ini stores.
void SaveWindowPosition(const QWidget& window, clsIni& ini, const QString& section);

// Moves the window so that it stands over the middle of `owner`'s frame,
// kept on a visible screen (where a window with no remembered place opens).
void PlaceOverOwner(QWidget& window, const QWidget& owner);
// The same over the middle of the primary screen (a window without owner).
void PlaceOnScreen(QWidget& window);

// Moves the window back onto a visible screen when its frame lies partly off
// every screen (called once it is shown, when the frame is known).
void KeepOnScreen(QWidget& window);

// The twips value stored for a length of `pixels` on the window's screen.
int StoredTwips(int pixels, const QWidget* window);
