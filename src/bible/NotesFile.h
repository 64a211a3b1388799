#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class clsBible;

// Saving the notes of one chapter into the notes folder.
//
// The notes folder has the layout of a translation: the folders oldtest and
// newtest (any letter case), each with a map.dat and one book file per book. A
// book file is a heading line, then per chapter a "CHAPTER n" marker line followed
// by zero or more lines that together are that chapter's notes as one RTF
// document. The main window reads a chapter's notes through a clsBible over
// the notes folder (in-text references off) and saves them with
// SaveChapterNotes.
//
// A save replaces the lines of the chapter exactly as ReplaceChapterText
// does: the heading line is copied, the marker line of the chapter stays, its
// old lines are replaced by the new notes, and everything from the marker of
// the next chapter on is copied. As in ReplaceChapterText, only the new notes
// are written anew (UTF-8, CR LF); every other line is copied as the bytes it
// was, with its own line end (a byte order mark, a legacy Windows-1252 line,
// an LF line end and a missing final line end stay). On top of that a save
// repairs what would lose notes (the lines it adds are UTF-8 with CR LF, and
// a last line without a line end that gets a line after it is given CR LF):
// - a missing book file is created: the heading "<book> - Notes" (the book's
//   name as the map writes it, the heading the installer writes) and a marker
//   line for every chapter the map gives the book; an empty book file is
//   given the same lines;
// - a missing marker line of the chapter is added in ascending order (before
//   the first marker line with a higher number, else at the end);
// - so is a missing marker line of the next chapter (when the book has one):
//   without it the save would drop every later chapter, and reading the
//   chapter would run on into them.
// The new file is written completely and then renamed over the old one
// (QSaveFile) in one write: when anything fails, the old file stays byte for
// byte as it was and nothing else is left behind.
//
// Notes lines that would read as marker lines: the engine takes every line
// whose first seven characters (after leading spaces and tabs, in capitals)
// are "CHAPTER" for a marker line and drops it from the notes it reads, and
// the save takes such a line for the chapter's marker. The program's RTF
// writer never starts a line that way; raw RTF handed to a save is stored
// with the first letter of such a line written as the RTF hex escape \'43
// ("C") or \'63 ("c"), which is the same text to every RTF reader
// (NotesFileText).
struct NotesSaveResult {
    enum class Change {
        None,         // nothing was written (the save failed)
        Replaced,     // the chapter's lines were replaced
        MarkersAdded, // missing marker lines were added, then the chapter was saved
        FileCreated,  // the book file was created, then the chapter was saved
        // Nothing was written: the chapter's notes in the file are no longer
        // those the save was told were loaded (another window of the program
        // saved them meanwhile); Stored holds them as they are now.
        ChangedElsewhere,
    };

    bool Saved = false;
    Change What = Change::None;
    // The notes file written or concerned, as a display path; empty when the
    // book could not be placed in the notes folder.
    QString File;
    // When the save failed: the text to show the user (it names the book and
    // chapter, and the file or book lists concerned). Empty on success.
    QString Message;
    // The chapter's notes as the file stores them (see ReadStoredNotes):
    // after a save, the notes written; after ChangedElsewhere, the notes the
    // file holds now.
    QString Stored;

    explicit operator bool() const { return Saved; }
};

// Saves `rtf` as the notes of `chapter` of `book` in the notes folder of
// `notesBible` (its TestamentPath folders, the files it reads notes from).
// `book` is the book's full name in any letter case (or a prefix of it: the
// first book in map order whose name begins with it, as the engine finds
// books); `testament` is where the engine found it (0 Old, 1 New; 5, the
// engine's "no book found", fails). Fails without writing anything when the
// notes book lists are not loaded, do not hold the book in that testament,
// the chapter lies outside 1..the book's chapter count, the book file is a
// folder or cannot be opened or read to its end (a read error is never taken
// for its end), or the new file cannot be written.
//
// With `loaded` (the chapter's stored notes as ReadStoredNotes gave them when
// they were shown), the save first compares them with the file as it is now:
// when another window of the program has saved other notes for the chapter
// since, nothing is written and the result is ChangedElsewhere. Whatever
// else changed in the book file meanwhile (other chapters) is kept, as every
// save keeps the lines it does not replace.
NotesSaveResult SaveChapterNotes(const clsBible& notesBible, int testament, const QString& book, int chapter,
                                 const QByteArray& rtf, const std::optional<QString>& loaded = std::nullopt);

// A chapter's notes as its book file stores them now: the lines a save of
// the chapter would replace, decoded and joined with CR LF, without empty
// lines at the end (RTF, as the notes engine reads it). A missing book file,
// or one without the chapter's marker line, stores empty notes. Not Read
// (with the reason in Message) where SaveChapterNotes would fail before
// writing: no place for the chapter in the notes folder, or a file that
// cannot be read.
struct StoredNotes {
    bool Read = false;
    QString Text;
    QString Message;
};
StoredNotes ReadStoredNotes(const clsBible& notesBible, int testament, const QString& book, int chapter);

// The same for the chapter the engine read last: its Testament(),
// CurrentBook() and CurrentChapter() (the notes now shown). Only right after
// a read that succeeded: when passage() threw (a missing book file), the
// engine's Testament() is that of the new book, CurrentBook() still names the
// book read before and CurrentChapter() is 0 (so this save fails); pass the
// book and chapter explicitly then.
NotesSaveResult SaveChapterNotes(const clsBible& notesBible, const QByteArray& rtf);

// The notes text as it is stored after the marker line: the RTF decoded like
// the lines of a text file (UTF-8 when valid, else Windows-1252), every line
// end (CR LF, LF or a lone CR) made CR LF, line ends at the end dropped (RTF
// ignores them), and the first letter of every line that begins, after
// spaces and tabs, with "chapter" in any letter case written as \'43 or \'63.
// Reading the chapter back through the engine gives this text followed by
// CR LF.
QString NotesFileText(const QByteArray& rtf);
