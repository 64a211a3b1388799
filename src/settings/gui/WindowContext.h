#pragma once

#include "platform/gui/MsgBox.h"
#include "settings/SettingsRecords.h"
#include "settings/clsIni.h"
#include "settings/gui/WindowPosition.h"

#include <QString>

class QWidget;

// What every window of the program is handed, besides its own inputs: the
// message boxes, window.ini, the settings it is drawn with (display styles,
// the remember-positions switch), and whether the program is ending (a
// handler that yields to the event loop stops then). The references are
// live: a change of the settings is seen at once.
struct WindowContext {
    MsgBox& Messages;
    clsIni& Ini;
    const ProgramSettings& Settings;
    const bool& Ending;
};

// The window's remembered place (its section's "left" and "top"), as
// RestoreWindowPosition and SaveWindowPosition, with the context's
// window.ini and remember-positions switch.
inline bool RestoreWindowPosition(QWidget& window, const WindowContext& context, const QString& section)
{
    return RestoreWindowPosition(window, context.Ini, context.Settings.RememberWindowSetting, section);
}
inline void SaveWindowPosition(const QWidget& window, const WindowContext& context, const QString& section)
{
    SaveWindowPosition(window, context.Ini, section);
}

// Where a window opens: its remembered place, else over the middle of its
// owner (of the screen, for a window without one).
inline void PlaceWindow(QWidget& window, const WindowContext& context, const QString& section, const QWidget* owner)
{
    if (RestoreWindowPosition(window, context, section))
        return;
    if (owner != nullptr)
        PlaceOverOwner(window, *owner);
    else
        PlaceOnScreen(window);
}
