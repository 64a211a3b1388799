#pragma once

#include <QString>

// Names in the program's data formats are written with "\" (or "/") and in any
// letter case: "oldtest\GENESIS.dat" must find "OldTest/Genesis.dat" on a file
// system that tells case apart.
//
// CaseInsensitivePath resolves such a path one component at a time: a
// component that exists exactly as written is taken as it is; otherwise the
// first directory entry equal to it without regard to case is taken. Once a
// component is not found, the rest is appended as written, so the result names
// a file that does not exist and opening it fails. "." components are dropped;
// a ".." component cannot be resolved (the result is empty), so nothing
// resolved this way leaves the folder it starts from.
QString CaseInsensitivePath(const QString& path);

// The path as shown to the user: every "\" written as "/".
QString DisplayPath(const QString& path);

// The path as a message names it: when it names something that exists once
// resolved (CaseInsensitivePath), the name on disk, folders and file in their
// own letter case ("oldtest\EXODUS.dat" is shown as "OldTest/Exodus.dat");
// otherwise as written. Every "\" written as "/" (DisplayPath).
QString DisplayPathOnDisk(const QString& path);

// base + name, with `separator` between them unless base already ends with it
// (by default "\", as the data formats write their names).
QString JoinPath(const QString& base, const QString& name, const QString& separator = QStringLiteral("\\"));

// True when the path names a file that can be opened for reading (resolved
// without regard to case); never fails.
bool FileExists(const QString& path);
