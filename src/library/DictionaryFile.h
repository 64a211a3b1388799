#pragma once

#include "library/StudyListFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The dictionary of a translation, "Dictionary.dat" in its folder: line 1 is
// the title; every further line is one entry, "headword|definition|references"
// with the references separated by ";". Fields past the third are ignored; a
// line with fewer fields reads the missing ones as empty and is still an
// entry. Headwords are listed in file order, exactly as written, and compared
// upper-cased on both sides (the headword untrimmed, the typed word trimmed).
//
// Nothing is kept between calls: the headwords are read once per window
// load, and every lookup reads the file again from the top, stopping at the
// first entry that matches. A file that is missing or cannot be read (a read
// error part-way included) is reported as such, never taken for a short file.

struct DictionaryWords {
    StudyListState State = StudyListState::Missing;
    // Why the file could not be read (the system's text); "" otherwise.
    QString Error;
    // Line 1. HasTitle is false for an empty file (no line at all).
    bool HasTitle = false;
    QString Title;
    // Field 1 of lines 2 to the end, as written. Empty unless State is Read.
    QStringList Headwords;
};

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
    StudyListState State = StudyListState::Missing;
    QString Error;
    bool Found = false;
    // The first entry whose headword matched (empty when none did).
    DictionaryEntry Entry;
};

// The fields of one entry line (split at "|", missing fields empty).
DictionaryEntry ParseDictionaryLine(const QString& line);

// Reads the title and the headwords of the file at `path` (resolved without
// regard to case).
DictionaryWords ReadDictionaryWords(const QString& path);
// The same over the bytes of a file (tests, fuzzing); always Read.
DictionaryWords ParseDictionaryWords(const QByteArray& bytes);

// The search key of what the user typed: trimmed of spaces and upper-cased.
QString DictionaryKey(const QString& typed);

// Looks a typed word up in the file at `path`: the headwords of lines 2 to
// the end, upper-cased and untrimmed, are compared with the key; the first
// equal one is taken (a whole headword, never a prefix). The title line is
// never compared.
DictionaryLookup FindDictionaryWord(const QString& path, const QString& typed);
// The same over the bytes of a file; State is always Read.
DictionaryLookup FindDictionaryWordInBytes(const QByteArray& bytes, const QString& typed);

// The incremental selection of the word list: the position of the first
// headword whose first N characters, upper-cased, equal `typed` upper-cased,
// N being the length of `typed` (nothing trimmed). An empty text matches the
// first headword. -1 when none matches.
int IncrementalWordMatch(const QStringList& headwords, const QString& typed);

// What the dictionary window tells the user when the file could not be used:
// the path as the user knows it, " is missing.  Feature will be disabled."
// (or, for a file that is there but cannot be read, " cannot be read
// (reason).  Feature will be disabled."), CR LF, "Reinstall the program to
// restore it". "" when the file was read.
QString DictionaryFileMessage(const QString& path, StudyListState state, const QString& error);
