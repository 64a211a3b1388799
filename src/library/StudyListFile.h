#pragma once

#include "bible/FileProblem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

// The bytes of a list file read whole (the path resolved without regard to
// case), or why they could not be read (then no bytes).
struct StudyListBytes {
    std::optional<FileProblem> Problem;
    QByteArray Bytes;
};
StudyListBytes ReadStudyListBytes(const QString& path);

// Opens the study file at `path` (resolved without regard to case) for
// reading with `mode`: nothing when it is open, else Missing (no such file,
// or a folder) or Unreadable. A path as written is tried first, so that a
// lookup pays for the resolving only when the names differ in case.
std::optional<FileProblem> OpenStudyFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

// The lines of a list's bytes as TextLineReader takes them (ended by CR LF or
// a lone LF, a last line without an end counted, a UTF-8 byte order mark at
// the start left out), without copying or decoding them: the title line
// first, then one record line after another.
class StudyListLines {
public:
    explicit StudyListLines(QByteArrayView bytes);
    // The next line; false at the end.
    bool Next(QByteArrayView& line);
    // Where the next line begins (the size at the end).
    qsizetype Position() const { return m_position; }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};

// The fields of one record line, decoded as TextLineReader decodes the whole
// line (UTF-8 when the line is valid UTF-8, else Windows-1252), at least
// `fields` of them (padded with empty fields). `record` is reused: its
// memory serves the next line.
void DecodeRecordLine(QByteArrayView line, int fields, QStringList& record);
// The first field of a record line (the whole line when it has no "|"),
// decoded as the line is.
QString DecodeFirstField(QByteArrayView line);
// The first field's bytes, undecoded.
QByteArrayView FirstFieldBytes(QByteArrayView line);
// True when every byte is below 0x80.
bool IsAsciiBytes(QByteArrayView bytes);

// Goes over the title and the records of a list's bytes: `title` once with
// line 1 ("" for empty bytes), then `record` with the fields of every further
// line, in order (see DecodeRecordLine).
void ParseStudyList(QByteArrayView bytes, int fields, const std::function<void(const QString&)>& title,
                    const std::function<void(const QStringList&)>& record);

// A list (with a Problem and a Title) of a read's bytes: the problem when
// there is one, else the title and `add(list, fields)` for every record.
template <typename List, typename Add>
List ListOfRead(const StudyListBytes& read, int fields, Add add)
{
    List list;
    if (read.Problem) {
        list.Problem = read.Problem;
        return list;
    }
    ParseStudyList(
        read.Bytes, fields, [&list](const QString& title) { list.Title = title; },
        [&list, &add](const QStringList& record) { add(list, record); });
    return list;
}

// A query of the name search of the study windows. The query is trimmed of
// spaces, upper-cased and split at single spaces into words (two spaces in a
// row give an empty word). A name matches when every word occurs somewhere
// in the upper-cased name, in any order, overlaps allowed; an empty word
// occurs in every non-empty name. A query of spaces is no search at all.
// An ASCII name is compared as it is, without an upper-cased copy.
class NameQuery {
public:
    explicit NameQuery(const QString& query);
    // False for a query of spaces (no search).
    bool IsSearch() const { return m_search; }
    bool Matches(const QString& name) const;
    // The same for a name given as ASCII bytes (see IsAsciiBytes).
    bool MatchesAscii(QByteArrayView name) const;
    // The longest of the words (the first of them if several are), as
    // bytes, when every word is ASCII; else (or for no search) empty.
    QByteArray LongestAsciiWord() const;

private:
    bool m_search = false;
    bool m_asciiWords = true;  // every upper-cased word is ASCII
    QStringList m_words;       // upper-cased
    QList<QByteArray> m_bytes; // the same words as bytes, when ASCII
};

// A name compared whole without regard to case: equal when both upper-case
// to the same text. An ASCII name is compared as it is.
class NameKey {
public:
    explicit NameKey(const QString& name);
    bool Matches(const QString& name) const;
    bool MatchesAscii(QByteArrayView name) const;
    // The name upper-cased.
    const QString& Upper() const { return m_upper; }

private:
    QString m_upper;
    QByteArray m_ascii; // m_upper as bytes when ASCII
    bool m_isAscii = true;
};

// The name search of the study windows (see NameQuery): the positions of the
// matching names in order, or nothing at all (no search) when the trimmed
// query is empty.
std::optional<QList<int>> SearchNames(const QStringList& names, const QString& query);
