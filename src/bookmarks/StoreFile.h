#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TextLineReader;

// What the program's small files of lines (bookmarks.dat, highlights.dat)
// share: the quoted fields of a line, why a file could not be opened, and the
// side file that keeps the lines a rewrite would drop.

// A field in double quotes, a double quote inside it doubled; a line break
// (CR LF or a lone LF, which would split the line) written as a space. A lone
// CR is part of a line to the reader and is kept.
QString QuotedStoreField(const QString& field);

// Why `reader` could not open its file: "it is a folder", the system's text,
// or the reason for a name that leaves its folder.
QString StoreOpenFailureReason(const TextLineReader& reader);

// Appends `lines` (each given its CR LF) to the file at `path`, keeping what
// it holds (a last line without a line end gets one first); the file is made
// when absent. Written whole to a temporary file and renamed over the old
// one. False, with the reason, when that failed; the file is then as it was.
bool AppendStoreLines(const QString& path, const QList<QByteArray>& lines, QString* reason);
