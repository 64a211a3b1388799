#pragma once

#include "settings/SettingsRecords.h"

#include <QString>

#include <optional>

class clsIni;

// The search limit typed in the options: a whole number from 1 to 32767
// (digits only, spaces around it allowed); nothing for any other text.
std::optional<qint16> ParseSearchLimit(const QString& text);

// Everything the options dialog saves.
struct OptionsChoice {
    bool RememberWindowSetting = true;
    GeneralSettings General;
    bool AutoLoad = false;
    // The translation folder saved as "version"; none keeps the stored one.
    std::optional<QString> Version;
    DisplaySettings Display;
};

// Saves the options in this order: "rememberwindowsetting" in window.ini,
// general.cfg, "autoload" and "version" in window.ini, display.cfg (each
// record file rewritten whole through a temporary file). All or nothing:
// when one write fails, the files written before it are put back as they
// were, and false is returned with a message naming the file that failed in
// `error`. A file that existed but could not be read beforehand cannot be put
// back and keeps what was written to it.
bool SaveOptions(clsIni& ini, const QString& generalPath, const QString& displayPath, const OptionsChoice& choice,
                 QString* error);
