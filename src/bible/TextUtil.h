#pragma once

#include "bible/TextFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Shared text routines of the Bible text store. All positions are 1-based
// (0 means "not found"), as the data formats and their callers count them.

enum class CompareMode { Exact, IgnoreCase };

// The line end of the data files and of passage text.
inline const QString CrLf = QStringLiteral("\r\n");

// The rich-text frame of a passage: a colour table whose colour 1 is red.
QString RtfHeader();
QString RtfFooter();

// Turns passage text into rich text: "{" opens a superscript group that starts
// with an invisible apostrophe of size 0, CR LF becomes "\par ", "[" and "]"
// become "\i " and "\i0 " (the spaces delimit the control words). `text` is changed in place as well. With `wrap`, the
// result is framed by RtfHeader() and RtfFooter().
QString PassageToRtf(QString& text, bool wrap);

// Rewrites chapter `chapter` of the chapter-structured file base + ".dat":
// the marker line of the chapter is kept and its old lines are replaced by
// `text` as one line, written in UTF-8 and ended with CR LF. Every other line
// (the heading, the marker lines, the other chapters) is copied as the bytes
// it was, with its own line end; a byte order mark stays, and so does a
// missing line end after the last line unless the new text follows it (the
// line then gets CR LF). When the file has no marker for the chapter it is
// rewritten unchanged. The new file is written completely and then renamed
// over the old one, so the old file stays intact when anything fails.
// Throws RuntimeError (53 when base + ".dat" is missing, 75 when it cannot be
// read, a read fails part-way, or it cannot be written; the file is then left
// as it was).
void ReplaceChapterText(const QString& base, int chapter, const QString& text);

// The chapter-structured files in memory, as bytes. Their lines are those of
// TextLineReader::ReadLineAsIs (a line ends at CR LF or a lone LF; the first
// line, the heading, holds a byte order mark when there is one). A marker line
// is found on the bytes alone: only a line whose first byte after spaces,
// tabs and CRs is "c" or "C" can be one, and only such a line is looked at
// further. Nothing else is decoded, and every line that is copied keeps its
// bytes.

// Reads the whole file at `resolvedPath` (a path on disk) into `bytes`.
// Missing: there is no such file (or it is a folder); Unopened: it could not
// be opened; Failed: a read failed part-way (a read error is never taken for
// the end of the file). `reason` (when given) is the system's text then.
enum class WholeFileRead { Read, Missing, Unopened, Failed };
WholeFileRead ReadWholeFile(const QString& resolvedPath, QByteArray& bytes, QString* reason = nullptr);

// One line of the bytes: [Start, TextEnd) is its text, [TextEnd, Next) its
// line end ("\r\n", "\n", or nothing for a last line without one).
struct ByteLine {
    qsizetype Start = 0;
    qsizetype TextEnd = 0;
    qsizetype Next = 0;
};
// The line that starts at `position` (a line start of `bytes`); false at the
// end of the bytes.
bool LineAt(QByteArrayView bytes, qsizetype position, ByteLine& line);

// True when the text of a line (its bytes without the line end), without
// spaces, tabs and line-end characters around it and in capitals, is the
// marker line "CHAPTER n" of `chapter` (as the decoded line would be).
bool IsChapterMarkerOf(QByteArrayView line, int chapter);
// The chapter number of a line that reads as a marker line (its first seven
// characters after spaces, tabs and line-end characters are "CHAPTER" in any
// letter case): the number after them and any spaces (LeadingNumber), 0 when
// there is none; -1 for any other line.
int ChapterMarkerNumber(QByteArrayView line);

// The lines after the heading that read as marker lines (ChapterMarkerNumber
// is not -1), in file order.
QList<ByteLine> MarkerLines(QByteArrayView bytes);

// The replacement of ReplaceChapterText over a file's bytes (`markers` its
// MarkerLines), as the pieces of the new content in order: byte ranges of
// `file`, the chapter's marker line on its own (then "\r\n" when it had no
// line end) and `added`, the new text's bytes with their line end. A file
// without a marker for the chapter gives itself whole. The pieces point into
// `file` and `added`.
struct ChapterPieces {
    QList<QByteArrayView> Pieces;
    // The index in Pieces of the chapter's marker line, and of `added`; -1
    // without a marker for the chapter.
    qsizetype Marker = -1;
    qsizetype Added = -1;
};
ChapterPieces ReplaceChapterPieces(QByteArrayView file, const QList<ByteLine>& markers, int chapter,
                                   QByteArrayView added);
// The same replacement as the new content of the file.
QByteArray ReplaceChapterBytes(const QByteArray& file, int chapter, const QString& text);

// Non-overlapping occurrences of `find` in `text` (0 when `find` is empty).
int CountOccurrences(const QString& text, const QString& find, bool ignoreCase = false);

// Position of the n-th occurrence (n = -1: the last), 0 when there are fewer.
int FindOccurrence(int n, const QString& text, const QString& find, bool ignoreCase = false);

// The word rule: the one test of what belongs to a word, used by everything
// that finds words (the whole-word searches of the quick and the advanced
// search, the word mode of "Find within results", and the passage context
// menu's pick of the word under the pointer, which must call these too).
// A word character is a letter of any script (Unicode categories L*), a mark
// that belongs to a letter (M*: combining accents, vowel signs) or a decimal
// digit of any script (Nd). Everything else (spaces, punctuation, the
// apostrophe, symbols) is a boundary. So "SAR" is not a whole word in
// "CÆSAR", nor "SE" in "SEÑOR", whether the Ñ is one character or N and a
// combining tilde.
bool IsWordCharacter(char32_t c);
inline bool IsWordCharacter(QChar c)
{
    return !c.isSurrogate() && IsWordCharacter(char32_t(c.unicode()));
}
// The rule for the character of `text` that ends right before `index`, and
// for the one that starts at `index` (a character outside the Basic
// Multilingual Plane is a surrogate pair, taken whole). False past either
// end of the text.
bool IsWordCharacterBefore(QStringView text, qsizetype index);
bool IsWordCharacterAt(QStringView text, qsizetype index);
// True when text[start, start + length) stands as a whole word by the word
// rule: no word character right before or right after it.
bool IsWholeWordAt(QStringView text, qsizetype start, qsizetype length);

// Position of the first occurrence of `word` in `text` when it stands as a
// whole word (IsWholeWordAt), else 0. Only the first occurrence is examined.
int WholeWordPosition(const QString& text, const QString& word, CompareMode mode);

// True when the text, without surrounding spaces, starts with "0".."9".
bool StartsWithDigit(const QString& text);

// All fields of `text` between occurrences of `delimiter` (compared without
// regard to case), empty fields included.
QStringList SplitToList(const QString& text, const QString& delimiter);

// The program version as "major.minor.revision".
QString VersionString();

// The words of `text` (split at spaces) laid out in lines of at most `width`
// characters where a word allows, the first line after `first`, every other
// after `indent` (`first` may hold line breaks of its own); "\n" after the last.
QString WrapWords(const QString& text, const QString& first, const QString& indent, qsizetype width);

// Text helpers shared by the engines.
// Trims spaces (and only spaces, tabs and line-end characters) from both ends.
QString TrimSpaces(const QString& text);
// The decimal value of the digits at the start of `text` after leading
// spaces; 0 when there are none. Values beyond the 16-bit range are clamped
// to 32767.
int LeadingNumber(const QString& text);
// Clamps a number into the signed 16-bit range.
int ClampToInt16(long long value);
