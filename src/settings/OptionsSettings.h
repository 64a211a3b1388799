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

// Saves what the options dialog changed: `loaded` is what it showed when it
// was opened (or last saved), `chosen` what it holds now. Each value the
// dialog changed is written; every other value is kept as the files hold it
// now, so that what another window of the program saved meanwhile stays
// (window.ini is changed key by key; general.cfg and display.cfg, read
// afresh, are rewritten with the changed values over theirs, and not at all
// when none of theirs changed; a record file that is missing, short or
// unreadable takes `loaded` for the values left). "version" is written only
// when `chosen` names a translation other than `loaded` does.
//
// The order is "rememberwindowsetting" in window.ini, general.cfg,
// "autoload" and "version" in window.ini, display.cfg (each record file
// rewritten whole through a temporary file). All or nothing: when one write
// fails, the files written before it are put back as they were, and false
// is returned with a message naming the file that failed in `error`. A file
// that existed but could not be read beforehand cannot be put back and keeps
// what was written to it. On success `saved` (when given) receives the
// options as the files hold them now (Version: the one written, if any).
bool SaveOptions(clsIni& ini, const QString& generalPath, const QString& displayPath, const OptionsChoice& loaded,
                 const OptionsChoice& chosen, OptionsChoice* saved, QString* error);
