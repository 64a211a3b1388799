/*
 * Moves windows to their stored, owner-centred or screen-centred place, and stores their place.
 * Positions are twips in window.ini and pixels on screen, converted in both directions with the
 * window itself as reference. Each function that moves a window passes the target rectangle
 * through MoveOntoScreen first.
 */
#include "settings/gui/WindowPosition.h"

#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

int StoredTwips(int pixels, const QWidget* window)
{
    // At 15 twips to the pixel, 2200 pixels would be 33000 twips, and 32767 is stored.
    return std::clamp(PixelsToTwips(pixels, window), -32768, 32767);
}

bool RestoreWindowPosition(QWidget& window, const clsIni& ini, bool remember, const QString& section)
{
    if (!remember || !WindowIni::HasPosition(ini, section))
        return false;
    const QPoint twips = WindowIni::ReadPosition(ini, section);
    const QPoint saved(TwipsToPixels(twips.x(), &window), TwipsToPixels(twips.y(), &window));
    window.move(MoveOntoScreen(QRect(saved, window.frameGeometry().size())).topLeft());
    return true;
}

void SaveWindowPosition(const QWidget& window, clsIni& ini, const QString& section)
{
    // pos() counts from the window frame's corner, as move() does, so a saved place is restored
    // without a shift by the title bar.
    WindowIni::WritePosition(ini, section,
                             QPoint(StoredTwips(window.pos().x(), &window), StoredTwips(window.pos().y(), &window)));
}

void PlaceOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect wanted(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2),
                       window.frameGeometry().size());
    window.move(MoveOntoScreen(wanted).topLeft());
}

void PlaceOverOwner(QWidget& window, const QWidget& owner)
{
    const QRect over = owner.frameGeometry();
    const QRect wanted(over.center() - QPoint(window.width() / 2, window.height() / 2), window.frameGeometry().size());
    window.move(MoveOntoScreen(wanted).topLeft());
}

void KeepOnScreen(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect placed = MoveOntoScreen(frame);
    if (placed.topLeft() != frame.topLeft())
        window.move(placed.topLeft());
}
