#include "settings/gui/WindowPosition.h"

#include "platform/gui/Twips.h"
#include "settings/clsIni.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

int StoredTwips(int pixels, const QWidget* window)
{
    return std::clamp(PixelsToTwips(pixels, window), -32768, 32767);
}

bool RestoreWindowPosition(QWidget& window, const clsIni& ini, bool remember, const QString& section)
{
    if (!remember)
        return false;
    const int left = ini.Data(section, QStringLiteral("left"));
    const int top = ini.Data(section, QStringLiteral("top"));
    const QPoint saved(TwipsToPixels(left, &window), TwipsToPixels(top, &window));
    window.move(MoveOntoScreen(QRect(saved, window.frameGeometry().size())).topLeft());
    return true;
}

void SaveWindowPosition(const QWidget& window, clsIni& ini, const QString& section)
{
    ini.SetData(section, QStringLiteral("left"), StoredTwips(window.pos().x(), &window));
    ini.SetData(section, QStringLiteral("top"), StoredTwips(window.pos().y(), &window));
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
