#pragma once

#include "bible/FileProblem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The study lists (stories.dat, prophecy.dat and their like) share one
// layout: line 1 is the title, every further line is one item whose fields
// are separated by "|". This reads such a file whole, in one pass.

struct StudyListFile {
    // Why the file could not be used; nothing when it was read to its end.
    std::optional<FileProblem> Problem;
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
// The same over the bytes of a file (tests, fuzzing); never a problem.
StudyListFile ParseStudyListBytes(const QByteArray& bytes, int fields);

// The name search of the study windows. The query is trimmed of spaces,
// upper-cased and split at single spaces into words (two spaces in a row give
// an empty word). A name matches when every word occurs somewhere in the
// upper-cased name, in any order, overlaps allowed; an empty word occurs in
// every non-empty name. Gives the positions of the matching names in order,
// or nothing at all (no search) when the trimmed query is empty.
std::optional<QList<int>> SearchNames(const QStringList& names, const QString& query);
