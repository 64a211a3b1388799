#pragma once

#include "library/KeyedList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The dictionary of a translation, "Dictionary.dat" in its folder, a keyed
// list (see KeyedList.h) whose key is the headword: line 1 is the title;
// every further line is one entry, "headword|definition|references" with the
// references separated by ";". Fields past the third are ignored; a line
// with fewer fields reads the missing ones as empty and is still an entry.

// The title and the headwords (the keys) of a dictionary.
using DictionaryWords = KeyedList;

struct DictionaryEntry {
    QString Headword;   // field 1, as written
    QString Definition; // field 2
    QString References; // field 3, as written

    // What the definition box shows: the headword upper-cased, ": ", the
    // definition.
    QString DefinitionText() const;
    // The references, split at ";", in order and untrimmed (an empty field
    // gives one empty line).
    QStringList ReferenceList() const;
    bool operator==(const DictionaryEntry&) const = default;
};

struct DictionaryLookup {
    std::optional<FileProblem> Problem;
    bool Found = false;
    // The first entry whose headword matched (empty when none did).
    DictionaryEntry Entry;
};

// The fields of one entry line (split at "|", missing fields empty).
DictionaryEntry ParseDictionaryLine(const QString& line);

// Reads the title and the headwords of the file at `path` (resolved without
// regard to case).
DictionaryWords ReadDictionaryWords(const QString& path);
// The same over the bytes of a file (tests, fuzzing); never a problem.
DictionaryWords ParseDictionaryWords(const QByteArray& bytes);

// Looks a typed word up in the file at `path`: the first entry whose whole
// headword matches (FindKeyedEntry).
DictionaryLookup FindDictionaryWord(const QString& path, const QString& typed);
// The same over the bytes of a file; never a problem.
DictionaryLookup FindDictionaryWordInBytes(const QByteArray& bytes, const QString& typed);

// The incremental selection of the word list (IncrementalKeyMatch).
inline int IncrementalWordMatch(const QStringList& headwords, const QString& typed)
{
    return IncrementalKeyMatch(headwords, typed);
}
