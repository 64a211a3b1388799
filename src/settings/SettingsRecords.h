#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The two fixed-length record files of the program folder:
// general.cfg (4 bytes) and display.cfg (148 bytes), little-endian, with
// colours stored as 0x00BBGGRR and flags as -1 (true) or 0 (false).

struct DisplayStyle {
    qint32 BackColor = 0x00FFFFFF;
    qint32 ForeColor = 0x00000000;
    QString FontName;     // at most 32 characters on disk, Windows-1252
    qint32 FontSize = 10; // points
    bool FontBold = false;
    bool FontItalic = false;
};

// The lowest and highest search limit the options accept (and a stored one
// may be).
constexpr int MinimumSearchResults = 1;
constexpr int MaximumSearchResults = 32767;

struct GeneralSettings {
    bool LineBreaks = true;
    qint16 SearchResults = 1000;
};

struct DisplaySettings {
    DisplayStyle Navigation;
    DisplayStyle Passage;
    DisplayStyle Title;
    qint32 RightClickColor = 0x0000FFFF; // yellow
};

constexpr int GeneralRecordSize = 4;
constexpr int DisplayStyleSize = 48;
constexpr int DisplayRecordSize = 148;
constexpr int FontNameSize = 32;

// What a program folder without the files (or with short ones) uses:
// line breaks on, 1000 search results, DejaVu fonts, a yellow highlight.
GeneralSettings DefaultGeneralSettings();
DisplaySettings DefaultDisplaySettings();

QByteArray EncodeGeneralSettings(const GeneralSettings& settings);
QByteArray EncodeDisplaySettings(const DisplaySettings& settings);
// False, leaving `settings` untouched, when the record is shorter than its size.
bool DecodeGeneralSettings(const QByteArray& record, GeneralSettings& settings);
bool DecodeDisplaySettings(const QByteArray& record, DisplaySettings& settings);

// Opening a record file as the program does (record access): a missing file
// is created empty, and then reads as the defaults. A file that exists is
// left as it is, even when it cannot be read. False, with the reason in
// `error` (when given; emptied otherwise), when a missing file could not be
// created.
bool CreateMissingRecordFile(const QString& path, QString* error = nullptr);

// Reading: the defaults when the file is missing or short (the file is not
// created or changed); the defaults as well when it exists but cannot be
// read, and then `error` (when given) says why (it is emptied otherwise).
// Writing: the whole record through a temporary file and a rename; false
// when the file cannot be written.
//
// A value out of its range (a search limit that is not 1 to 32767, a colour
// that is neither 0x00BBGGRR nor a known system colour 0x80000000 + 0 to 24)
// is damage: the default is used in its place (for a colour, both colours of
// that style), the file is left as it is, and `outOfRange` (when given; it
// is emptied first) names each value replaced ("the search limit -32768").
GeneralSettings ReadGeneralSettings(const QString& path, QString* error = nullptr, QStringList* outOfRange = nullptr);
DisplaySettings ReadDisplaySettings(const QString& path, QString* error = nullptr, QStringList* outOfRange = nullptr);
// The checks of the readers, on settings already decoded: each value out of
// its range is set to its default and named in the list returned.
QStringList RepairGeneralSettings(GeneralSettings& settings);
QStringList RepairDisplaySettings(DisplaySettings& settings);
// Whether a stored colour means something: 0x00BBGGRR, or a system colour
// 0x80000000 + 0 to 24.
bool IsStoredColor(qint32 value);
bool WriteGeneralSettings(const QString& path, const GeneralSettings& settings);
bool WriteDisplaySettings(const QString& path, const DisplaySettings& settings);

// What the program runs with, read at start-up and changed by the options
// dialog: the remember-positions switch (window.ini), general.cfg and
// display.cfg, and the colour chooser's 16 custom colours, kept for the run
// (the options dialog starts them from its defaults the first time it loads,
// and keeps what the user defines in the chooser from then on).
struct ProgramSettings {
    bool RememberWindowSetting = true;
    GeneralSettings General;
    DisplaySettings Display;
    std::array<qint32, 16> CustomColors{};
    bool CustomColorsSet = false;
};
