#pragma once

#include "bible/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

// The file of a store as it is resolved on disk now ("" when its name leaves
// its folder), as messages name it, and its side file for damaged lines (its
// name + ".damaged", beside it).
QString StoreShownPath(const QString& path);
QString StoreDamagedPath(const QString& path);

// True when `reader` could not open its file because there is none.
bool StoreFileMissing(const TextLineReader& reader);

// Reads a store's file line by line into a `List` (a struct with Missing,
// Failed and Message): `readLines(reader, list)` takes the lines; a file that
// is absent is Missing, one that cannot be opened, or whose read stops
// midway (a failure, not a shorter file), is Failed with
// `failure(reason)` as its Message and nothing else.
template <typename List, typename ReadLines, typename Failure>
List ReadStoreFile(const QString& path, ReadLines readLines, Failure failure)
{
    List list;
    TextLineReader reader;
    if (!reader.Open(path)) {
        if (StoreFileMissing(reader)) {
            list.Missing = true;
        } else {
            list.Failed = true;
            list.Message = failure(StoreOpenFailureReason(reader));
        }
        return list;
    }
    readLines(reader, list);
    if (reader.Failed()) {
        list = List{};
        list.Failed = true;
        list.Message = failure(reader.ErrorString());
    }
    return list;
}
