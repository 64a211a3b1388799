#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The dictionary of Bible names, names.dat in the program folder: line 1 is
// its title; every further line is one name, "name|meaning" (fields past the
// second are ignored; a line without a "|" is a name with an empty meaning,
// and it is still listed). Names are listed in file order, as written, and
// compared without regard to case (both sides upper-cased).
//
// Nothing is kept between calls: the list is read once per window load, and
// every lookup reads the file again from the top, stopping at the first
// name that matches.

enum class NamesFileState {
    Read,       // the file was read (to its end, or to the name found)
    Missing,    // no such file (or a folder of that name)
    Unreadable, // the file is there but could not be read
};

struct BibleNamesList {
    NamesFileState State = NamesFileState::Missing;
    // Why the file could not be read (the system's text); "" otherwise.
    QString Error;
    // Line 1. HasTitle is false for an empty file (no line at all).
    bool HasTitle = false;
    QString Title;
    // Field 1 of lines 2 to the end, as written. Empty unless State is Read:
    // a read error is never taken for the end of the file.
    QStringList Names;
};

struct BibleNameLookup {
    NamesFileState State = NamesFileState::Missing;
    QString Error;
    bool Found = false;
    // The search key (see BibleNameKey) and the first line whose name,
    // upper-cased, equals it: its name as written and its meaning.
    QString Key;
    QString Name;
    QString Meaning;
    // What the meaning box shows for a name found: the key, ": " and the
    // meaning; "" when nothing was found.
    QString Definition() const;
};

// Reads the title and the names of the file at `path` (resolved without
// regard to case).
BibleNamesList ReadBibleNames(const QString& path);
// The same over the bytes of a file (tests, fuzzing); always Read.
BibleNamesList ParseBibleNames(const QByteArray& bytes);

// The search key of what the user typed: trimmed of spaces and upper-cased.
QString BibleNameKey(const QString& typed);

// Looks a typed name up in the file at `path`: the names of lines 2 to the
// end, upper-cased and untrimmed, are compared with the key; the first equal
// one is taken. The title line is never compared.
BibleNameLookup FindBibleName(const QString& path, const QString& typed);
// The same over the bytes of a file; State is always Read.
BibleNameLookup FindBibleNameInBytes(const QByteArray& bytes, const QString& typed);

// The incremental selection of the name list: the first name (from index 0)
// whose first N characters, upper-cased, equal `typed` upper-cased, N being
// the length of `typed` (untrimmed). An empty text matches the first name.
// -1 when no name matches.
int IncrementalNameMatch(const QStringList& names, const QString& typed);

// What the names window tells the user when the file could not be used:
// the path as the user knows it (see DisplayPath), " is missing.  Feature
// will be disabled.", CR LF, "Reinstall the program to restore it".
QString BibleNamesMissingMessage(const QString& path);
