#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The bookmark file "bookmarks.dat" of the program folder: one bookmark per
// line, in menu order, each line the name and the reference as two fields in
// double quotes joined by a comma ("Love chapter","1 Corinthians 13"). Lines
// end with CR LF; the file is UTF-8 (lines that are not valid UTF-8 are read
// as Windows-1252, as every text file of the program).
//
// This is the store only: the windows (the Bookmarks menu and the two
// bookmark dialogs) read and write the file through it and show its
// messages themselves.

struct Bookmark {
    QString Name;
    QString Reference;

    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

// The file name in the program folder.
inline constexpr char BookmarkFileName[] = "bookmarks.dat";

// The message shown when the file is absent at load time; the load then
// creates it empty.
QString MissingBookmarkFileMessage();

// ---- one line ---------------------------------------------------------------

// The fields of one line, read in the usual comma-separated way: spaces before
// a field are skipped; a field that starts with a double quote runs to the
// next double quote that is not doubled (a doubled quote inside it reads as
// one quote), and whatever follows its closing quote up to the next comma is
// passed over; an unquoted field runs to the next comma or the end of the
// line, spaces included. A comma ends a field and starts the next one, so a
// line ending with a comma has an empty last field. An empty line has no
// fields. `complete` is set to false when a quoted field has no closing
// quote (the fields read so far are returned, the open one last).
QStringList ReadBookmarkFields(const QString& line, bool* complete = nullptr);

// The bookmark a line holds: exactly two fields, complete. Nothing for any
// other line.
std::optional<Bookmark> ReadBookmarkLine(const QString& line);

// The line (without its line end) that stores `bookmark`: both fields in
// double quotes, a double quote inside a field doubled. A line break inside a
// field (CR LF or a lone LF, which would split the line) is written as a
// space; a lone CR is not a line break and is kept.
QString BookmarkLine(const Bookmark& bookmark);

// The whole file that stores `bookmarks`: one line each, UTF-8, CR LF.
QByteArray BookmarkBytes(const QList<Bookmark>& bookmarks);

// ---- the file ---------------------------------------------------------------

// What reading the file gave.
struct BookmarkList {
    QList<Bookmark> Bookmarks; // in file order
    bool Missing = false;      // the file does not exist
    bool Failed = false;       // it exists but could not be read (or is a folder)
    QString Message;           // when Failed: the text to show
    // The 1-based numbers of lines that are not blank and hold no bookmark;
    // such a line is passed over and the others still load. DamagedLines
    // holds the bytes of each (without the line end), in the same order.
    QList<qint64> SkippedLines;
    QList<QByteArray> DamagedLines;
};

// The bookmarks of a file whose whole content is `bytes`, read as Read
// reads a file (never Missing or Failed).
BookmarkList ReadBookmarkBytes(const QByteArray& bytes);

// ---- two editors of one file ---------------------------------------------------

// One bookmark of an editor's working copy and the position in the list the
// editor started from (`base`) that it was made from.
struct EditedBookmark {
    Bookmark Value;
    qsizetype Origin = -1;
};

// What an editor that started from `base` and ended with `edited` (renamed,
// re-pointed or removed entries, in base order) writes when the file now
// holds `current`: the file's bookmarks in the file's order, each one the
// editor started from taking the editor's version (or gone when the editor
// removed it), and every bookmark the editor never saw (added or changed by
// another window since) kept. Bookmarks are told apart by name and reference.
// A bookmark the editor changed that is gone from the file meanwhile is kept
// in its changed form after the bookmarks that preceded it; one the editor
// left as it was is gone with the file's change.
QList<Bookmark> MergeBookmarkEdits(const QList<Bookmark>& base, const QList<EditedBookmark>& edited,
                                   const QList<Bookmark>& current);

// What writing the file gave. On failure the file is left exactly as it was
// and Message is the text to show (it names the file).
struct BookmarkWriteResult {
    bool Ok = true;
    QString Message;

    explicit operator bool() const { return Ok; }
};

// What a rewrite of an editor's changes gave (BookmarkStore::Rewrite).
struct BookmarkRewriteResult {
    bool Ok = true;
    QString Message;           // when not Ok: the text to show; the file is as it was
    QList<Bookmark> Bookmarks; // when Ok: what the file holds now
    // When Ok and damaged lines of the file were moved to the side file: the
    // text to show (it names both files).
    QString Notice;

    explicit operator bool() const { return Ok; }
};

// What loading the menu's bookmarks gave (BookmarkStore::Load).
struct BookmarkLoadResult {
    BookmarkList List;
    // The file was absent: show MissingBookmarkFileMessage(). The load then
    // created it empty; Repair tells whether that worked.
    bool Repaired = false;
    BookmarkWriteResult Repair;
};

// Reads and writes one bookmark file. The path is resolved without regard to
// case on every call (CaseInsensitivePath), so "Bookmarks.DAT" on disk is the
// same file. Every write goes to a temporary file in the same folder that is
// renamed over the old file only when complete (QSaveFile).
class BookmarkStore {
public:
    // `path` names the file itself, written with "\" or "/" in any case.
    explicit BookmarkStore(QString path);
    // The store of "bookmarks.dat" in `programFolder`.
    static BookmarkStore InProgramFolder(const QString& programFolder);

    // The path as given.
    const QString& Path() const { return m_path; }
    // The path resolved on disk now.
    QString ResolvedPath() const;

    // Every bookmark of the file, in file order.
    BookmarkList Read() const;

    // What the Bookmarks menu loads: when the file is absent it is created
    // empty first (Repaired), then it is read. A file that exists but cannot
    // be read is never replaced.
    BookmarkLoadResult Load() const;

    // Replaces the whole file by `bookmarks`, one line each (an empty list
    // leaves an empty file). Creates the file when it is absent.
    BookmarkWriteResult Write(const QList<Bookmark>& bookmarks) const;

    // Writes an editor's changes (see MergeBookmarkEdits) over what the file
    // holds now. Nothing is written when the file cannot be read. Lines that
    // hold no bookmark would be dropped by the rewrite: they are first
    // appended to the side file (DamagedPath), and Notice says so; when that
    // fails nothing is written either.
    BookmarkRewriteResult Rewrite(const QList<Bookmark>& base, const QList<EditedBookmark>& edited) const;

    // The side file that keeps damaged lines: the file's name + ".damaged",
    // beside it.
    QString DamagedPath() const;

    // Adds one line for `bookmark` at the end of the file, keeping every byte
    // of the old content (a last line without a line end gets one first).
    // Creates the file when it is absent.
    BookmarkWriteResult Append(const Bookmark& bookmark) const;

private:
    BookmarkWriteResult Save(const QString& resolved, const QByteArray& bytes) const;
    BookmarkWriteResult Failure(const QString& reason) const;
    // The file as named in messages.
    QString ShownPath() const;

    QString m_path;
};
