#pragma once

#include "bible/FileProblem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The keyed lists of the study windows, the dictionary of a translation
// (Dictionary.dat) and the Bible names (names.dat): line 1 is the list's
// title; every further line is one entry, its key being field 1 (the text
// before the first "|", or the whole line). Keys are listed in file order,
// exactly as written, and compared upper-cased on both sides (the key
// untrimmed, the typed text trimmed of spaces).
//
// Lines end at CR LF or at a lone LF, as TextLineReader reads them (a lone CR
// is part of the line, a last line without a line end counts, a UTF-8 byte
// order mark at the start is skipped), and each line decodes on its own
// (UTF-8 when valid, else Windows-1252).
//
// Nothing is kept between calls: the keys are read once per window load, and
// every lookup reads the file again from the top, stopping at the first
// entry whose key matches. A file that is missing or cannot be read (a read
// error part-way included) is reported as such, never taken for a short
// file.

struct KeyedList {
    // Why the file could not be used; nothing when it was read to its end.
    std::optional<FileProblem> Problem;
    // Line 1. HasTitle is false for an empty file (no line at all).
    bool HasTitle = false;
    QString Title;
    // Field 1 of lines 2 to the end, as written. Empty when there is a
    // problem.
    QStringList Keys;
};

struct KeyedEntry {
    // Why the file could not be read as far as the lookup went.
    std::optional<FileProblem> Problem;
    bool Found = false;
    // The search key (KeyedListKey of the typed text).
    QString Key;
    // The first line (after the title) whose key, upper-cased, equals Key;
    // "" when none does.
    QString Line;
};

// Reads the title and the keys of the file at `path` (resolved without
// regard to case).
KeyedList ReadKeyedList(const QString& path);
// The same over the bytes of a file (tests, fuzzing); never a problem.
KeyedList ParseKeyedList(const QByteArray& bytes);

// The search key of what the user typed: trimmed of spaces and upper-cased.
QString KeyedListKey(const QString& typed);

// Looks a typed text up in the file at `path`: the first line after the
// title whose whole key, upper-cased, equals the search key (never a prefix).
KeyedEntry FindKeyedEntry(const QString& path, const QString& typed);
// The same over the bytes of a file; never a problem.
KeyedEntry FindKeyedEntryInBytes(const QByteArray& bytes, const QString& typed);

// The incremental selection of a list of keys: the position of the first key
// whose first N characters, upper-cased, equal `typed` upper-cased, N being
// the length of `typed` (nothing trimmed). An empty text matches the first
// key. -1 when none matches.
int IncrementalKeyMatch(const QStringList& keys, const QString& typed);
