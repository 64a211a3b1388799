#pragma once

#include "library/KeyedList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The dictionary of Bible names, names.dat in the program folder, a keyed
// list (see KeyedList.h) whose key is the name: line 1 is its title; every
// further line is one name, "name|meaning" (fields past the second are
// ignored; a line without a "|" is a name with an empty meaning, and it is
// still listed).

// The title and the names (the keys) of the Bible names.
using BibleNamesList = KeyedList;

struct BibleNameLookup {
    std::optional<FileProblem> Problem;
    bool Found = false;
    // The search key (see KeyedListKey) and the first line whose name,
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
// The same over the bytes of a file (tests, fuzzing); never a problem.
BibleNamesList ParseBibleNames(const QByteArray& bytes);

// Looks a typed name up in the file at `path`: the first line after the
// title whose whole name matches (FindKeyedEntry).
BibleNameLookup FindBibleName(const QString& path, const QString& typed);
// The same over the bytes of a file; never a problem.
BibleNameLookup FindBibleNameInBytes(const QByteArray& bytes, const QString& typed);

// The incremental selection of the name list (IncrementalKeyMatch).
inline int IncrementalNameMatch(const QStringList& names, const QString& typed)
{
    return IncrementalKeyMatch(names, typed);
}
