#pragma once

#include <QString>
#include <QStringList>

// The program folder is the folder that holds window.ini and the data.
// In order of preference: the folder named by --home (`homeOption`), the
// environment variable QUORVANE_HOME, the executable's folder when it holds
// window.ini, else the per-user data folder. The result is absolute and clean
// (no "." or ".." components, no trailing "/").
QString FindProgramFolder(const QString& homeOption, const QString& executableFolder);

// The per-user data folder of the program (~/.local/share/Quorvane Bible).
QString UserDataFolder();

// Makes a write beyond the process's file-size limit (RLIMIT_FSIZE) fail with
// "File too large" instead of killing the program with SIGXFSZ, so that the
// safe save reports it like a full disk. Called first thing in main().
void IgnoreFileSizeSignal();

// Copies every file under `from` (hidden ones too) to the same place under
// `to`, making the folders; false when a file could not be copied. The tools
// that open windows over a program folder work on such a copy, so that what
// the windows write never reaches the folder given.
bool CopyFolderFiles(const QString& from, const QString& to);

// The program's own leftovers in a program folder, which a crash in the
// middle of a save or of an import leaves behind, removed:
// - a safe save's temporary file beside the file it replaces (the file's
//   name, a dot and six letters or digits: "general.cfg.Ykduez"), for the
//   files the program saves there (general.cfg, display.cfg, window.ini,
//   bookmarks.dat, history.dat and the notes files notes/oldtest/*.dat and
//   notes/newtest/*.dat), once it is older than `saveAge` seconds (a save
//   under way takes far less);
// - an import's staging folder (".import-" and six letters or digits) whose
//   importer is gone: its lock (".lock" inside, held while the import runs)
//   is free or stale, or it has no lock and is older than `saveAge`.
// Nothing else is touched. The names removed, relative to the folder.
QStringList RemoveLeftovers(const QString& programFolder, int saveAge = 600);

// The lock an importer holds inside its staging folder while it runs.
QString StagingLockName();
