#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The study lists (stories.dat, prophecy.dat and their like) share one
// layout: line 1 is the title, every further line is one item whose fields
// are separated by "|". This reads such a file whole, in one pass.

enum class StudyListState {
    Read,       // the whole file was read
    Missing,    // no such file (or a folder of that name)
    Unreadable, // the file is there but could not be read to its end
};

struct StudyListFile {
    StudyListState State = StudyListState::Missing;
    // Why the file could not be read (the system's text); "" otherwise.
    QString Error;
    // Line 1; "" for an empty file.
    QString Title;
    // Lines 2 to the end, in file order, each split at "|" (fields kept as
    // written, untrimmed). A line with fewer than the asked number of fields
    // is padded with empty fields, so it stays an item; fields past that
    // number are kept. Nothing is listed when the file could not be read
    // to its end: a read error is never taken for the end of the file.
    QList<QStringList> Records;
};

// Reads the list at `path` (resolved without regard to case), giving every
// record at least `fields` fields.
StudyListFile ReadStudyListFile(const QString& path, int fields);
// The same over the bytes of a file (tests, fuzzing); always Read.
StudyListFile ParseStudyListBytes(const QByteArray& bytes, int fields);

// What a study window tells the user when its file could not be read,
// `shownName` being the name as the message shows it (for example
// "'stories.dat'"): "... is missing.  Feature will be disabled." or, for a
// file that is there but cannot be read, "... cannot be read (reason).
// Feature will be disabled.", then CR LF and "Reinstall the program to
// restore it". "" when the file was read.
QString StudyListFileMessage(const QString& shownName, StudyListState state, const QString& error);
QString StudyListFileMessage(const QString& shownName, const StudyListFile& file);

// The name search of the study windows. The query is trimmed of spaces,
// upper-cased and split at single spaces into words (two spaces in a row give
// an empty word). A name matches when every word occurs somewhere in the
// upper-cased name, in any order, overlaps allowed; an empty word occurs in
// every non-empty name. Gives the positions of the matching names in order,
// or nothing at all (no search) when the trimmed query is empty.
std::optional<QList<int>> SearchNames(const QStringList& names, const QString& query);
