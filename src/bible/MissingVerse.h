#pragma once

#include <QString>
#include <QStringView>

// A verse that a translation numbers but has no text for (it leaves the
// verse out, or keeps its words under another number) keeps its line in the
// book file, so that the numbering stays, with a short note in brackets after
// the number, which the passage shows in italics as it shows added words:
//
//   25 [This translation has no text for this verse.]
//   17 [This translation has no text for this verse; see Jonah 2:1.]
//
// The note is no text of the translation: the searches take such a line for
// its verse number alone, so that no search finds the note's words and none
// marks them.

// The line of `verse`; `elsewhere`, when not empty, is the reference under
// which the translation has the verse's words ("Jonah 2:1"). It holds no
// bracket.
QString MissingVerseLine(int verse, const QString& elsewhere = QString());

// The length of the verse number of a line as MissingVerseLine writes it
// (without its line end), or -1 for any other line.
qsizetype MissingVerseNumberLength(QStringView line);
// The same over the bytes of a line as read (UTF-8 or Windows-1252).
qsizetype MissingVerseNumberLength(const char* line, qsizetype size);
