#pragma once

#include <QString>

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
