#pragma once

#include <QString>
#include <QStringList>

// An installed program (bin/quorvane with the library in share/quorvane)
// keeps its read-only library in the installed folder and everything the user
// writes in the per-user program folder. On every start the per-user folder
// is brought up to date from the installed one:
//
// - the files the program writes (window.ini, general.cfg, display.cfg,
//   bookmarks.dat and the notes folder) are copied in when missing, and a file
//   that exists is the user's and is never replaced;
// - every other entry of the installed folder (translations, the commentary,
//   strong/, the data files, Units.rtf, help/) is reached through a symbolic
//   link of the same name, so 60 MB are not copied, a file an upgrade
//   replaces is seen at once, and every reader of the text store sees one
//   ordinary folder. A link is made only where the user folder has no entry
//   of that name; a link into the installed folder whose target is gone (a
//   translation an upgrade dropped) is removed.

// The names, in the installed folder, of the entries the program writes.
const QStringList& WritableProgramEntries();

// The installed library of an executable in `executableFolder`
// (PREFIX/bin -> PREFIX/share/quorvane) when that folder holds window.ini;
// else an empty text.
QString InstalledLibraryFolder(const QString& executableFolder);

// Brings the per-user program folder `userFolder` up to date from the
// installed library `installedFolder` (see above). Returns an empty text on
// success, else a message for the user that names the folder and the reason.
QString PrepareUserFolder(const QString& userFolder, const QString& installedFolder);

// The program folder to start with, as FindProgramFolder chooses it; when
// neither --home nor QUORVANE_HOME names one, the executable's folder holds no
// window.ini and the executable is an installed one, that is the per-user
// folder, and it is prepared first. `error` receives the message of a
// preparation that failed (and is cleared otherwise).
QString StartProgramFolder(const QString& homeOption, const QString& executableFolder, QString& error);
