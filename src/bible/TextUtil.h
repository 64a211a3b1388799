#pragma once

#include <QString>
#include <QStringList>

// Shared text routines of the Bible text store. All positions are 1-based
// (0 means "not found"), as the data formats and their callers count them.

enum class CompareMode { Exact, IgnoreCase };

// The rich-text frame of a passage: a colour table whose colour 1 is red.
QString RtfHeader();
QString RtfFooter();

// Turns passage text into rich text: "{" opens a superscript group that starts
// with an invisible apostrophe of size 0, CR LF becomes "\par ", "[" and "]"
// become "\i " and "\i0 " (the spaces delimit the control words). `text` is changed in place as well. With `wrap`, the
// result is framed by RtfHeader() and RtfFooter().
QString PassageToRtf(QString& text, bool wrap);

// Rewrites chapter `chapter` of the chapter-structured file base + ".dat":
// the heading line and every other chapter are copied unchanged, the marker
// line of the chapter is kept and its old lines are replaced by `text` as one
// line. When the file has no marker for the chapter it is rewritten unchanged.
// The new file is written completely and then renamed over the old one, so
// the old file stays intact when anything fails. Every line ends with CR LF.
// Throws RuntimeError (53 when base + ".dat" is missing, 75 when it cannot be
// read, a read fails part-way, or it cannot be written; the file is then left
// as it was).
void ReplaceChapterText(const QString& base, int chapter, const QString& text);
// The same replacement over the lines of a book file in memory (the heading
// line first): the new content of the file, every line ending with CR LF.
QByteArray ReplaceChapterLines(const QStringList& lines, int chapter, const QString& text);

// Non-overlapping occurrences of `find` in `text` (0 when `find` is empty).
int CountOccurrences(const QString& text, const QString& find, bool ignoreCase = false);

// Position of the n-th occurrence (n = -1: the last), 0 when there are fewer.
int FindOccurrence(int n, const QString& text, const QString& find, bool ignoreCase = false);

// Position of the first occurrence of `word` in `text` when it stands as a
// whole word (no letter or digit right before or after it), else 0. Only the
// first occurrence is examined.
int WholeWordPosition(const QString& text, const QString& word, CompareMode mode);

// True when the text, without surrounding spaces, starts with "0".."9".
bool StartsWithDigit(const QString& text);

// All fields of `text` between occurrences of `delimiter` (compared without
// regard to case), empty fields included.
QStringList SplitToList(const QString& text, const QString& delimiter);

// base + name, with `separator` between them unless base already ends with it.
QString JoinPath(const QString& base, const QString& name, const QString& separator = QStringLiteral("\\"));

// True when the path names a file that can be opened for reading (resolved
// without regard to case); never fails.
bool FileExists(const QString& path);

// The program version as "major.minor.revision".
QString VersionString();

// Text helpers shared by the engines.
// Trims spaces (and only spaces, tabs and line-end characters) from both ends.
QString TrimSpaces(const QString& text);
// The decimal value of the digits at the start of `text` after leading
// spaces; 0 when there are none. Values beyond the 16-bit range are clamped
// to 32767.
int LeadingNumber(const QString& text);
// Clamps a number into the signed 16-bit range.
int ClampToInt16(long long value);
