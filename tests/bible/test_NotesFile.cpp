/*
 * Checks how one chapter's notes are saved into a book file divided by CHAPTER marker lines, and
 * how they are read back. A typical test copies the notes fixture to a temporary folder, points an
 * engine at it, may overwrite the book file, then calls SaveChapterNotes and compares both the
 * result and the bytes on disk. Reading back goes through a second engine, so what the first one
 * holds in memory cannot hide a wrong file. Tests of failing saves compare the folder before and
 * after. The save that takes only the engine and the notes gets its book and chapter from the
 * engine's last read, so a passage call has to come first.
 */
#include "bible/NotesFile.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>

// The fixture tests/fixtures/notes is a notes folder: Genesis (3 chapters)
// with every marker, Ruth (4) without a book file, John (5) whose file lacks
// the markers of chapters 3 and 5, Jude (1) without a book file.

namespace {

// Gives gtest a type it can compare, print and stream, so a failed check shows readable text.
std::string S(const QString& text)
{
    return text.toStdString();
}

// The CR LF inside makes these notes two lines long. There is none at the end, so the one after
// "notes}" in the expected files has to come from the save.
const QByteArray NewNotes = "{\\rtf1\\ansi new\r\n\\par notes}";

// A private copy of the fixture with an engine set to it. The tests build one per case, so what a
// case writes cannot reach the next.
class NotesFolder {
public:
    // beforeLoad runs after the copy but before the engine is given the folder, so a test can
    // change what the engine finds there, such as removing a map. Changes meant to happen behind
    // the engine's back are made on dir after construction.
    NotesFolder(const std::function<void(TempFolder&)>& beforeLoad = {})
    {
        dir.CopyFixture(QStringLiteral("notes"), QStringLiteral("notes"));
        if (beforeLoad)
            beforeLoad(dir);
        bible.SetVersionPath(dir.Path(QStringLiteral("notes")));
        bible.SetInTextReference(false);
    }

    // A chapter's notes as the notes tab reads them, through a fresh engine.
    QString ReadBack(const QString& book, int chapter) const
    {
        // This engine shares nothing with the member bible, so the text it returns reflects what
        // the save left on disk.
        clsBible reader;
        reader.SetVersionPath(dir.Path(QStringLiteral("notes")));
        reader.SetInTextReference(false);
        return reader.passage(book, chapter, 0, 0, 0);
    }

    // Every file (with its bytes) and folder under the notes folder.
    QMap<QString, QByteArray> Snapshot() const
    {
        QMap<QString, QByteArray> entries;
        const QString root = dir.Path(QStringLiteral("notes"));
        // Hidden and system entries are listed too, so a temporary file left behind by a save
        // shows up even if its name starts with a dot.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are relative to the notes folder, which lets snapshots of two different
            // temporary folders be compared.
            const QString relative = path.mid(root.size());
            if (it.fileInfo().isDir()) {
                // Folders get an entry of their own, so an empty one that appears or vanishes also
                // changes the snapshot.
                entries.insert(relative, "<folder>");
            } else {
                QFile file(path);
                // A file that cannot be opened gets a fixed text, so it still compares equal
                // before and after a save.
                entries.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
            }
        }
        return entries;
    }

    // The order matters: bible is built with the address of sink, so sink must come first.
    // Destruction runs the other way round, so the engine goes first and the folder last.
    TempFolder dir;
    RecordingSink sink;
    clsBible bible{&sink};
};

// Runs the same change on two equal folders, one through ReplaceChapterText and one through
// SaveChapterNotes, and expects equal book files. The reference call serves as the expected value,
// so the cases need no bytes of their own.
TEST(NotesFile, ReplacesTheChapterAsReplaceChapterTextDoes)
{
    struct Case {
        const char* name;
        const char* file; // Genesis.dat; nullptr: the fixture's
        int chapter;
    };
    const Case cases[] = {
        {"first chapter", nullptr, 1},
        {"middle chapter", nullptr, 2},
        {"last chapter", nullptr, 3},
        {"BOM, LF line ends, indented lower-case markers, a Windows-1252 line",
         "\xEF\xBB\xBFGenesis\n  chapter 1 \nx\xE9\nCHAPTER 2\r\ny\nChapter 3\nz", 2},
        {"empty chapters, no final line end", "Genesis\r\nCHAPTER 1\r\nCHAPTER 2\r\nCHAPTER 3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder reference;
        NotesFolder saved;
        if (c.file != nullptr) {
            reference.dir.Write(QStringLiteral("notes/OldTest/Genesis.dat"), c.file);
            saved.dir.Write(QStringLiteral("notes/OldTest/Genesis.dat"), c.file);
        }
        // ReplaceChapterText is handed text that NotesFileText has already converted, while
        // SaveChapterNotes takes the raw bytes and converts them itself. The path has backslashes,
        // another letter case and no extension, yet must reach the same Genesis.dat that is
        // compared below.
        ReplaceChapterText(reference.dir.Path(QStringLiteral("notes\\oldtest\\GENESIS")), c.chapter,
                           NotesFileText(NewNotes));
        // The second argument is the testament: 0 leads to the OldTest folder, 1 to NewTest. The
        // book name is matched in any letter case, and the file keeps the name it has on disk.
        const NotesSaveResult result = SaveChapterNotes(saved.bible, 0, QStringLiteral("GENESIS"), c.chapter, NewNotes);
        EXPECT_TRUE(result.Saved) << S(result.Message);
        EXPECT_EQ(result.What, NotesSaveResult::Change::Replaced);
        EXPECT_TRUE(result.File.endsWith(QLatin1String("/notes/OldTest/Genesis.dat"))) << S(result.File);
        EXPECT_EQ(saved.dir.Read(QStringLiteral("notes/OldTest/Genesis.dat")),
                  reference.dir.Read(QStringLiteral("notes/OldTest/Genesis.dat")));
        EXPECT_EQ(saved.Snapshot().keys(), reference.Snapshot().keys()); // no stray files
    }

    // Spelled out once: heading and the other chapters byte for byte.
    NotesFolder notes;
    // Two equal results could still both be wrong, so this one is checked against literal bytes.
    ASSERT_TRUE(SaveChapterNotes(notes.bible, 0, QStringLiteral("genesis"), 2, NewNotes).Saved);
    EXPECT_EQ(notes.dir.Read(QStringLiteral("notes/OldTest/Genesis.dat")),
              QByteArray("Genesis - Notes\r\nCHAPTER 1\r\n{\\rtf1\\ansi one}\r\nCHAPTER 2\r\n"
                         "{\\rtf1\\ansi new\r\n\\par notes}\r\nCHAPTER 3\r\n{\\rtf1\\ansi three}\r\n"));
}

// A save writes the chapter's new notes (UTF-8, CR LF) and copies every other
// line as the bytes it was: the heading with a byte order mark, legacy
// Windows-1252 lines, LF line ends and a missing final line end.
TEST(NotesFile, KeepsEveryOtherLineByteForByte)
{
    struct Case {
        const char* name;
        const char* file; // Genesis.dat
        int chapter;
        const char* expected;
    };
    // The new notes bring their own CR LF whatever the file uses, so a saved LF file ends up
    // mixed. In the last case the marker has no line end; it must get a CR LF first, or the notes
    // would run on in the marker's line and the marker would be lost.
    const Case cases[] = {
        {"BOM and Windows-1252 heading, LF line ends, legacy lines in the other chapters",
         "\xEF\xBB\xBFG\xE9n\xE8se\nCHAPTER 1\n{\\rtf1 caf\xE9}\nCHAPTER 2\nold\r\nCHAPTER 3\n{\\rtf1 na\xEFve}\n", 2,
         "\xEF\xBB\xBFG\xE9n\xE8se\nCHAPTER 1\n{\\rtf1 caf\xE9}\nCHAPTER 2\n{\\rtf1\\ansi new\r\n\\par notes}\r\n"
         "CHAPTER 3\n{\\rtf1 na\xEFve}\n"},
        {"the last line keeps its missing line end", "Genesis\r\nCHAPTER 1\r\nCHAPTER 2\nx\r\nCHAPTER 3\n\xE9", 1,
         "Genesis\r\nCHAPTER 1\r\n{\\rtf1\\ansi new\r\n\\par notes}\r\nCHAPTER 2\nx\r\nCHAPTER 3\n\xE9"},
        {"the chapter's marker is the last line, without a line end", "Genesis\nCHAPTER 1\nCHAPTER 2\nCHAPTER 3", 3,
         "Genesis\nCHAPTER 1\nCHAPTER 2\nCHAPTER 3\r\n{\\rtf1\\ansi new\r\n\\par notes}\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder notes;
        notes.dir.Write(QStringLiteral("notes/OldTest/Genesis.dat"), c.file);
        const NotesSaveResult result = SaveChapterNotes(notes.bible, 0, QStringLiteral("GENESIS"), c.chapter, NewNotes);
        EXPECT_TRUE(result.Saved) << S(result.Message);
        // Replaced is expected for each case because both the chapter's own marker and the next
        // one, where the book has one, are already there.
        EXPECT_EQ(result.What, NotesSaveResult::Change::Replaced);
        EXPECT_EQ(notes.dir.Read(QStringLiteral("notes/OldTest/Genesis.dat")), QByteArray(c.expected));
    }
}

// The chapter's lines end at the next chapter's marker line as the decoded
// line reads: trimmed of spaces, tabs and CRs, in any letter case. A line
// that only begins like one (with "c", with "chapter", in Windows-1252, after
// a byte order mark) is a line of its chapter.
TEST(NotesFile, MarkerLinesAreTheLinesThatReadAsMarkers)
{
    struct Case {
        const char* name;
        const char* file; // Genesis.dat; chapter 2 is saved
        const char* expected;
    };
    // A line counts as a marker only if it matches as a whole after trimming. In the first case
    // "CHAPTER  3" with two spaces is old text of chapter 2 and goes, while "chapter 3 " ends the
    // chapter and stays. The string literals are split after \xBF because the C that follows is a
    // hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"lines beginning with c or chapter, and a marker with two spaces",
         "Genesis\r\nCHAPTER 1\r\ncompare\r\n  Chapter and verse\r\nCHAPTER 2\r\ncaf\r\nCHAPTER  3\r\nchapter 3 \r\n"
         "three\r\n",
         "Genesis\r\nCHAPTER 1\r\ncompare\r\n  Chapter and verse\r\nCHAPTER 2\r\n{\\rtf1\\ansi new\r\n\\par notes}\r\n"
         "chapter 3 \r\nthree\r\n"},
        {"a Windows-1252 line that begins with the next marker, LF line ends",
         "Genesis\nCHAPTER 1\nCHAPTER 2\nold\nCHAPTER 3\xE9\nCHAPTER 3\nthree\n",
         "Genesis\nCHAPTER 1\nCHAPTER 2\n{\\rtf1\\ansi new\r\n\\par notes}\r\nCHAPTER 3\nthree\n"},
        {"a byte order mark before a marker on a later line, and on the heading",
         "\xEF\xBB\xBFGenesis\r\nCHAPTER 1\r\n\xEF\xBB\xBF"
         "CHAPTER 2\r\nCHAPTER 2\r\nold\r\nCHAPTER 3\r\n",
         "\xEF\xBB\xBFGenesis\r\nCHAPTER 1\r\n\xEF\xBB\xBF"
         "CHAPTER 2\r\nCHAPTER 2\r\n{\\rtf1\\ansi new\r\n\\par notes}\r\n"
         "CHAPTER 3\r\n"},
        {"odd case, tabs, spaces and lone CRs around the markers; LF and CR LF mixed",
         "Genesis\n\tcHaPtEr 1 \r\none\n \rChApTeR 2\t\r\nold\ncHAPTER 3\r\r\nthree",
         "Genesis\n\tcHaPtEr 1 \r\none\n \rChApTeR 2\t\r\n{\\rtf1\\ansi new\r\n\\par notes}\r\ncHAPTER 3\r\r\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder notes;
        notes.dir.Write(QStringLiteral("notes/OldTest/Genesis.dat"), c.file);
        // Passing the text just read back into the save ties both to the same idea of where the
        // chapter ends. If they disagreed, the save would take the notes for changed elsewhere and
        // refuse.
        const StoredNotes before = ReadStoredNotes(notes.bible, 0, QStringLiteral("GENESIS"), 2);
        const NotesSaveResult result =
            SaveChapterNotes(notes.bible, 0, QStringLiteral("GENESIS"), 2, NewNotes, before.Text);
        EXPECT_TRUE(result.Saved) << S(result.Message);
        EXPECT_EQ(result.What, NotesSaveResult::Change::Replaced);
        EXPECT_EQ(notes.dir.Read(QStringLiteral("notes/OldTest/Genesis.dat")), QByteArray(c.expected));
        // Stored holds the notes in the form NotesFileText gives them, without the line end that
        // closes them in the file.
        EXPECT_EQ(S(result.Stored), S(NotesFileText(NewNotes)));
        EXPECT_EQ(S(ReadStoredNotes(notes.bible, 0, QStringLiteral("GENESIS"), 2).Text), S(result.Stored));
    }
}

TEST(NotesFile, AddsMissingMarkerLinesInAscendingOrder)
{
    struct Case {
        const char* name;
        const char* file; // John.dat; nullptr: the fixture's (markers 1, 2, 4)
        int chapter;
        const char* expected;
        NotesSaveResult::Change what;
    };
    // A save makes sure of two markers: the chapter's own and the next one, if the book has a next
    // chapter. Other gaps stay as they are: saving chapter 4 of John adds CHAPTER 5 but not the
    // missing CHAPTER 3, and the file with only a heading gets 1 and 2 but not 3 to 5. An added
    // marker goes before the first higher one, or at the end. In the two-space case the odd line
    // and "old" belong to chapter 1, so the new marker follows them.
    const Case cases[] = {
        {"own marker missing between two", nullptr, 3,
         "John - Notes\r\nCHAPTER 1\r\n{\\rtf1 j1}\r\nCHAPTER 2\r\n{\\rtf1 j2}\r\nCHAPTER 3\r\nNEW\r\n"
         "CHAPTER 4\r\n{\\rtf1 j4}\r\n",
         NotesSaveResult::Change::MarkersAdded},
        // without the marker of chapter 3, chapter 4 and its notes would be dropped
        {"next chapter's marker missing", nullptr, 2,
         "John - Notes\r\nCHAPTER 1\r\n{\\rtf1 j1}\r\nCHAPTER 2\r\nNEW\r\nCHAPTER 3\r\nCHAPTER 4\r\n{\\rtf1 j4}\r\n",
         NotesSaveResult::Change::MarkersAdded},
        {"next chapter's marker missing at the end", nullptr, 4,
         "John - Notes\r\nCHAPTER 1\r\n{\\rtf1 j1}\r\nCHAPTER 2\r\n{\\rtf1 j2}\r\nCHAPTER 4\r\nNEW\r\nCHAPTER 5\r\n",
         NotesSaveResult::Change::MarkersAdded},
        {"last chapter's marker missing", nullptr, 5,
         "John - Notes\r\nCHAPTER 1\r\n{\\rtf1 j1}\r\nCHAPTER 2\r\n{\\rtf1 j2}\r\nCHAPTER 4\r\n{\\rtf1 j4}\r\n"
         "CHAPTER 5\r\nNEW\r\n",
         NotesSaveResult::Change::MarkersAdded},
        {"heading only", "My John\r\n", 1, "My John\r\nCHAPTER 1\r\nNEW\r\nCHAPTER 2\r\n",
         NotesSaveResult::Change::MarkersAdded},
        // an empty file gets every marker line, as a file the save creates
        {"empty file", "", 2,
         "John - Notes\r\nCHAPTER 1\r\nCHAPTER 2\r\nNEW\r\nCHAPTER 3\r\nCHAPTER 4\r\nCHAPTER 5\r\n",
         NotesSaveResult::Change::MarkersAdded},
        {"a marker with two spaces is no marker of the chapter", "J\r\nCHAPTER 1\r\nCHAPTER  2\r\nold\r\n", 2,
         "J\r\nCHAPTER 1\r\nCHAPTER  2\r\nold\r\nCHAPTER 2\r\nNEW\r\nCHAPTER 3\r\n",
         NotesSaveResult::Change::MarkersAdded},
        {"markers present", "J\r\nCHAPTER 1\r\nold\r\nCHAPTER 2\r\n", 1, "J\r\nCHAPTER 1\r\nNEW\r\nCHAPTER 2\r\n",
         NotesSaveResult::Change::Replaced},
        // added marker lines end with CR LF; the lines around them keep their bytes
        {"markers added into an LF file", "J\xF6h\nCHAPTER 1\none\nCHAPTER 4\nf\xF6ur\n", 2,
         "J\xF6h\nCHAPTER 1\none\nCHAPTER 2\r\nNEW\r\nCHAPTER 3\r\nCHAPTER 4\nf\xF6ur\n",
         NotesSaveResult::Change::MarkersAdded},
        {"markers added after a last line without a line end", "J\nCHAPTER 1\n\xF6ld", 2,
         "J\nCHAPTER 1\n\xF6ld\r\nCHAPTER 2\r\nNEW\r\nCHAPTER 3\r\n", NotesSaveResult::Change::MarkersAdded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder notes;
        // An empty string is not nullptr, so the empty file case really writes a file of no bytes,
        // while nullptr keeps the fixture's John.
        if (c.file != nullptr)
            notes.dir.Write(QStringLiteral("notes/NewTest/JOHN.DAT"), c.file);
        const NotesSaveResult result = SaveChapterNotes(notes.bible, 1, QStringLiteral("JOHN"), c.chapter, "NEW");
        EXPECT_TRUE(result.Saved) << S(result.Message);
        EXPECT_EQ(result.What, c.what);
        EXPECT_EQ(notes.dir.Read(QStringLiteral("notes/NewTest/JOHN.DAT")), QByteArray(c.expected));
        // The engine returns the notes with the CR LF that ends their last line.
        EXPECT_EQ(S(notes.ReadBack(QStringLiteral("JOHN"), c.chapter)), "NEW\r\n");
    }
}

TEST(NotesFile, CreatesAMissingBookFileWithEveryMarker)
{
    // The new file gets a heading made from the book's name and a marker for each of Ruth's four
    // chapters, with the notes placed under the second.
    NotesFolder notes;
    const NotesSaveResult created = SaveChapterNotes(notes.bible, 0, QStringLiteral("RUTH"), 2, NewNotes);
    ASSERT_TRUE(created.Saved) << S(created.Message);
    EXPECT_EQ(created.What, NotesSaveResult::Change::FileCreated);
    EXPECT_TRUE(created.File.endsWith(QLatin1String("/notes/OldTest/Ruth.dat"))) << S(created.File);
    EXPECT_EQ(notes.dir.Read(QStringLiteral("notes/OldTest/Ruth.dat")),
              QByteArray("Ruth - Notes\r\nCHAPTER 1\r\nCHAPTER 2\r\n{\\rtf1\\ansi new\r\n\\par notes}\r\n"
                         "CHAPTER 3\r\nCHAPTER 4\r\n"));
    EXPECT_EQ(S(notes.ReadBack(QStringLiteral("RUTH"), 2)), "{\\rtf1\\ansi new\r\n\\par notes}\r\n");
    // A chapter with a marker but no lines reads as empty text, whereas reading a book without a
    // file throws.
    EXPECT_EQ(S(notes.ReadBack(QStringLiteral("RUTH"), 3)), "");

    // The next save finds the file (whatever its case) and replaces.
    const NotesSaveResult again = SaveChapterNotes(notes.bible, 0, QStringLiteral("Ruth"), 4, "four");
    EXPECT_TRUE(again.Saved) << S(again.Message);
    EXPECT_EQ(again.What, NotesSaveResult::Change::Replaced);
    EXPECT_EQ(S(notes.ReadBack(QStringLiteral("RUTH"), 4)), "four\r\n");
    // A second Ruth file under another letter case would raise this count.
    EXPECT_EQ(QDir(notes.dir.Path(QStringLiteral("notes/OldTest"))).entryList(QDir::Files).size(), 3);
}

// A save told what the chapter's notes were when they were read writes
// nothing when another window has saved other notes for that chapter since;
// a save of another chapter of the book meanwhile is no reason to stop, and
// is kept.
TEST(NotesFile, ASaveOverNotesSavedElsewhereSinceTheyWereReadWritesNothing)
{
    const struct {
        const char* name;
        const char* book;
        int otherChapter;      // saved meanwhile by the other window (0: nothing)
        const char* otherFile; // the book file as it is then, when not as that save leaves it
        // True only when chapter 2 itself holds other notes than those read. In the Ruth case with
        // chapter 3, the file did not exist at the read and has an empty chapter 2 at the save;
        // both count as no notes, so the save goes ahead. In the last case the line ends and one
        // extra empty line differ, which does not count as a change either.
        bool changed;
    } cases[] = {
        {"nothing saved meanwhile", "GENESIS", 0, nullptr, false},
        {"the same chapter", "GENESIS", 2, nullptr, true},
        {"another chapter", "GENESIS", 3, nullptr, false},
        {"another chapter, creating the file", "RUTH", 3, nullptr, false},
        {"the same chapter, creating the file", "RUTH", 2, nullptr, true},
        {"only line ends and empty lines", "GENESIS", 0,
         "Genesis - Notes\nCHAPTER 1\n{\\rtf1\\ansi one}\nCHAPTER 2\n{\\rtf1\\ansi two\n\\par second line}\n\nCHAPTER 3",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder notes;
        const QString book = QString::fromLatin1(c.book);
        const QString file = QStringLiteral("notes/OldTest/") + (book == "RUTH" ? "Ruth.dat" : "Genesis.dat");
        // Ruth has no book file at this point, yet the read must succeed: a missing file means no
        // notes, not an error.
        const StoredNotes loaded = ReadStoredNotes(notes.bible, 0, book, 2);
        ASSERT_TRUE(loaded.Read) << S(loaded.Message);
        if (c.otherChapter > 0) {
            // Without the last argument a save makes no comparison, so the other window's save
            // goes through whatever is there.
            ASSERT_TRUE(SaveChapterNotes(notes.bible, 0, book, c.otherChapter, "{\\rtf1 theirs}").Saved);
        }
        if (c.otherFile != nullptr)
            notes.dir.Write(file, c.otherFile);
        // Taken after the other window's writes, since it is their version that a refused save
        // must leave in place.
        const QByteArray before = notes.dir.Read(file);

        const NotesSaveResult result = SaveChapterNotes(notes.bible, 0, book, 2, NewNotes, loaded.Text);
        EXPECT_EQ(result.Saved, !c.changed) << S(result.Message);
        if (c.changed) {
            EXPECT_EQ(result.What, NotesSaveResult::Change::ChangedElsewhere);
            // A refused save hands back the notes now in the file, not those the caller offered.
            EXPECT_EQ(S(result.Stored), "{\\rtf1 theirs}");
            EXPECT_EQ(notes.dir.Read(file), before);
            continue;
        }
        EXPECT_EQ(S(result.Stored), S(NotesFileText(NewNotes)));
        EXPECT_EQ(S(ReadStoredNotes(notes.bible, 0, book, 2).Text), S(result.Stored));
        if (c.otherChapter > 0) {
            // The book file is read again at the save, so the chapter stored by the other window
            // meanwhile is carried over.
            EXPECT_EQ(S(notes.ReadBack(book, c.otherChapter)), "{\\rtf1 theirs}\r\n");
        }
    }
}

TEST(NotesFile, FailuresReportAndLeaveEveryFileAsItWas)
{
    // Builds a beforeLoad step that deletes one file, given by its path under the temporary
    // folder.
    const auto remove = [](const char* relative) {
        return [relative](TempFolder& dir) { QFile::remove(dir.Path(QString::fromLatin1(relative))); };
    };
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> beforeLoad;
        // Runs once the engine has been given the folder, so the file system no longer matches
        // what the engine was set up with.
        std::function<void(TempFolder&)> afterLoad;
        int testament;
        const char* book;
        int chapter;
        bool limitFileSize;
        const char* named; // the message names this
    };
    // The text in named shows which check stopped the save, so a case cannot pass by failing for
    // another reason. Chapter 4 is turned down with the book's limit of 3 chapters, and a missing
    // New Testament map stops even a save to Genesis in the Old Testament.
    const Case cases[] = {
        {"book not in the notes maps", {}, {}, 0, "EXODUS", 1, false, "EXODUS"},
        {"the engine found no book", {}, {}, 5, "GENESIS", 1, false, "GENESIS 1"},
        {"book in the other testament", {}, {}, 1, "GENESIS", 1, false, "Genesis"},
        {"chapter 0", {}, {}, 0, "GENESIS", 0, false, "GENESIS 0"},
        {"chapter past the book", {}, {}, 0, "GENESIS", 4, false, "Genesis 3 chapters"},
        {"notes map missing", remove("notes/NewTest/map.dat"), {}, 0, "GENESIS", 1, false, "newtest/map.dat is missing"},
        {"the book file replaced by a folder",
         {},
         [](TempFolder& dir) {
             // The file has to go first, because writing inside.txt needs a folder of the same
             // name. The text in it lets the snapshot show that the save did not clear that
             // folder.
             QFile::remove(dir.Path(QStringLiteral("notes/OldTest/Genesis.dat")));
             dir.Write(QStringLiteral("notes/OldTest/Genesis.dat/inside.txt"), "kept");
         },
         0,
         "GENESIS",
         2,
         false,
         "OldTest/Genesis.dat is a folder"},
        {"the testament folder replaced by a file",
         {},
         [](TempFolder& dir) {
             QDir(dir.Path(QStringLiteral("notes/OldTest"))).removeRecursively();
             dir.Write(QStringLiteral("notes/OldTest"), "not a folder\r\n");
         },
         0,
         "RUTH",
         1,
         false,
         "OldTest/Ruth.dat"},
        {"the book file cannot be read",
         {},
         [](TempFolder& dir) { ASSERT_TRUE(MakeUnreadable(dir.Path(QStringLiteral("notes/OldTest/Genesis.dat")))); },
         0,
         "GENESIS",
         2,
         false,
         "OldTest/Genesis.dat could not be read"},
        {"write fails while replacing", {}, {}, 0, "GENESIS", 2, true, "OldTest/Genesis.dat"},
        {"write fails while adding a marker", {}, {}, 1, "JOHN", 3, true, "NewTest/JOHN.DAT"},
        {"write fails while creating the file", {}, {}, 0, "RUTH", 2, true, "OldTest/Ruth.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder notes(c.beforeLoad);
        if (c.afterLoad)
            c.afterLoad(notes.dir);
        // Taken after afterLoad, so the damage done there is part of the state the save must leave
        // alone.
        const QMap<QString, QByteArray> before = notes.Snapshot();
        NotesSaveResult result;
        {
            // The limit lives only in this block and is gone before the checks below. Eight bytes
            // is less than the new notes alone, so each of the three writing cases breaks off part
            // way, whether it replaces, adds a marker or creates a file.
            std::optional<FileSizeLimit> limit;
            if (c.limitFileSize)
                limit.emplace(8);
            result = SaveChapterNotes(notes.bible, c.testament, QString::fromLatin1(c.book), c.chapter, NewNotes);
        }
        EXPECT_FALSE(result.Saved);
        // The result can also be tested as a bool, which must agree with Saved.
        EXPECT_FALSE(static_cast<bool>(result));
        EXPECT_EQ(result.What, NotesSaveResult::Change::None);
        EXPECT_TRUE(result.Message.startsWith(QLatin1String("Your notes for "))) << S(result.Message);
        EXPECT_TRUE(result.Message.contains(QLatin1String(c.named))) << S(result.Message);
        EXPECT_EQ(notes.Snapshot(), before);
    }
}

TEST(NotesFile, AReadErrorAfterTheChapterWritesNothing)
{
    // Chapter 1 and the marker of chapter 2 read; then the disk fails. A save
    // of chapter 1 must not write back the part it read (chapters 2 and 3
    // would be lost).
    NotesFolder notes;
    const QString path = notes.dir.Path(QStringLiteral("notes/OldTest/Genesis.dat"));
    const QByteArray whole = notes.dir.Read(QStringLiteral("notes/OldTest/Genesis.dat"));
    // "CHAPTER 2\r\n" is 9 characters and 2 line end bytes, so adding 11 keeps the whole marker
    // line in the readable part. Chapter 1 is thus complete, and only reading on to the end of the
    // file meets the error.
    const QByteArray head = whole.left(whole.indexOf("CHAPTER 2\r\n") + 11);
    // The real file makes way for the damaged one, which takes the same path.
    ASSERT_TRUE(QFile::remove(path));
    const UnreadableAfter damaged(path, head);
    // The damaged file depends on a FUSE mount, so the test is skipped where none can be made.
    if (!damaged.Made())
        GTEST_SKIP() << "no FUSE mount here";
    const NotesSaveResult result = SaveChapterNotes(notes.bible, 0, QStringLiteral("GENESIS"), 1, NewNotes);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.Message.contains(QLatin1String("OldTest/Genesis.dat could not be read"))) << S(result.Message);
    // The path is a symbolic link to the damaged file; a save that put a new file there would
    // leave a regular file instead.
    EXPECT_TRUE(QFileInfo(path).isSymLink()); // not replaced
}

TEST(NotesFile, SaveFromTheEngineStateAfterAFailedReadFails)
{
    // Reading a book without a notes file throws; the engine then still names
    // the book read before (same testament here) with chapter 0.
    NotesFolder notes;
    // Puts the engine on a chapter that exists, so there is an earlier book for the failed read to
    // leave behind.
    notes.bible.passage(QStringLiteral("JOHN"), 2, 0, 0, 0);
    EXPECT_THROW(notes.bible.passage(QStringLiteral("JUDE"), 1, 0, 0, 0), RuntimeError);
    const QMap<QString, QByteArray> before = notes.Snapshot();
    // This form of the save takes testament, book and chapter from the engine. Chapter 0 is what
    // stops it; if the engine still said chapter 2, notes meant for Jude would overwrite John's.
    const NotesSaveResult result = SaveChapterNotes(notes.bible, NewNotes);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.Message.contains(QLatin1String("JOHN 0"))) << S(result.Message);
    EXPECT_EQ(notes.Snapshot(), before);
}

TEST(NotesFileText, EscapesLineStartsThatReadAsMarkerLines)
{
    struct Case {
        const char* rtf;
        const char* stored;
    };
    // \'43 and \'63 are the RTF hex escapes for C and c, so the reader still sees the same word
    // but the line no longer begins like a marker. Any line that starts with "chapter" after
    // spaces or tabs is escaped, even "chapters", but not the word further along a line. Text
    // already escaped stays as it is. Line ends all become CR LF and those at the very end are
    // dropped, while leading ones stay. The last case shows that the encoding is judged line by
    // line.
    const Case cases[] = {
        {"{\\rtf1\r\nChapter 5 begins}", "{\\rtf1\r\n\\'43hapter 5 begins}"},
        {"x\nCHAPTER 2\rchapter\r\n  \tchapter 3", "x\r\n\\'43HAPTER 2\r\n\\'63hapter\r\n  \t\\'63hapter 3"},
        {"chapters and Chapel\r\nChapel", "\\'63hapters and Chapel\r\nChapel"},
        {"a chapter\r\nChapte\r\n\\'43hapter", "a chapter\r\nChapte\r\n\\'43hapter"},
        {"{\\rtf1 a}\r\n\r\n\n", "{\\rtf1 a}"},
        {"\r\n{\\rtf1 a}", "\r\n{\\rtf1 a}"},
        {"", ""},
        {"caf\xC3\xA9\r\ncaf\xE9", "caf\xC3\xA9\r\ncaf\xC3\xA9"}, // UTF-8 kept, Windows-1252 decoded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(S(NotesFileText(c.rtf)), c.stored);
    }
}

TEST(NotesFile, LinesBeginningWithChapterSurviveSaveAndReadBack)
{
    NotesFolder notes;
    // Both neighbours are read before the save, to be compared with what they hold after it.
    const QString chapter1 = notes.ReadBack(QStringLiteral("GENESIS"), 1);
    const QString chapter3 = notes.ReadBack(QStringLiteral("GENESIS"), 3);
    ASSERT_EQ(S(chapter3), "{\\rtf1\\ansi three}\r\n");

    // Raw RTF as another writer might produce it: lines that read as the
    // markers of chapters 5, 3 (the next one) and 2 (its own).
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\f0 Notes\\par\r\nChapter 5 of the letter\\par\r\n"
        "  Chapter 3 \r\n\\par\tchapter\nCHAPTER 2}";
    // This read also sets the book and chapter that the save below writes to.
    notes.bible.passage(QStringLiteral("GENESIS"), 2, 0, 0, 0); // the notes tab's read
    const NotesSaveResult result = SaveChapterNotes(notes.bible, rtf);
    ASSERT_TRUE(result.Saved) << S(result.Message);

    const QString stored = notes.ReadBack(QStringLiteral("GENESIS"), 2);
    EXPECT_EQ(stored, NotesFileText(rtf) + QStringLiteral("\r\n"));
    // Undoing the escapes must give the raw notes back, apart from the lone LF that became CR LF
    // and the line end added last. That shows the escape touched only the first letter of those
    // lines.
    QString unescaped = stored;
    unescaped.replace(QStringLiteral("\\'43"), QStringLiteral("C"))
        .replace(QStringLiteral("\\'63"), QStringLiteral("c"));
    EXPECT_EQ(S(unescaped),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\f0 Notes\\par\r\nChapter 5 of the letter\\par\r\n"
              "  Chapter 3 \r\n\\par\tchapter\r\nCHAPTER 2}\r\n");
    EXPECT_EQ(notes.ReadBack(QStringLiteral("GENESIS"), 1), chapter1);
    EXPECT_EQ(notes.ReadBack(QStringLiteral("GENESIS"), 3), chapter3);

    // Later saves of this and the neighbouring chapters do not take the
    // stored lines for markers.
    ASSERT_TRUE(SaveChapterNotes(notes.bible, 0, QStringLiteral("GENESIS"), 1, "{\\rtf1 one}").Saved);
    EXPECT_EQ(notes.ReadBack(QStringLiteral("GENESIS"), 2), stored);
    // Here the old text of chapter 2 must go as a whole. If its "Chapter 3" line were taken for
    // the marker, the rest of the old notes would stay behind and chapter 3 would read
    // differently.
    ASSERT_TRUE(SaveChapterNotes(notes.bible, 0, QStringLiteral("GENESIS"), 2, "{\\rtf1 two}").Saved);
    EXPECT_EQ(S(notes.ReadBack(QStringLiteral("GENESIS"), 2)), "{\\rtf1 two}\r\n");
    EXPECT_EQ(notes.ReadBack(QStringLiteral("GENESIS"), 3), chapter3);
    EXPECT_EQ(S(notes.ReadBack(QStringLiteral("GENESIS"), 1)), "{\\rtf1 one}\r\n");
}

} // namespace
