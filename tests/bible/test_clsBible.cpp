/*
 * Checks clsBible from loading a translation to reading passages out of it. A version path or a
 * pair of map byte strings fills the book table, and passage() and Passagebystandard() then
 * resolve a book against that table, read its file and leave the details of the lookup behind in
 * getters such as Standard() and Testament(). Map problems are reported through a message sink and
 * MapLoaded(), while problems with a book file are thrown as RuntimeError during the lookup. The
 * later tests compare two ways of reaching the same text: memory against disk, and a cached book
 * against a streamed one. Tests that alter files work on a TempFolder copy, so the shared fixture
 * stays as it is.
 */
#include "bible/RuntimeError.h"
#include "bible/clsBible.h"
#include "search/QuickSearch.h"
#include "search/SearchScan.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Comparing as std::string makes a failed expectation print readable text.
std::string S(const QString& text)
{
    return text.toStdString();
}

// Loads the MINI fixture afresh for each test. The ASSERT in SetUp is fatal, so when the maps fail
// to load the test body is not run at all.
class MiniBible : public ::testing::Test {
protected:
    void SetUp() override
    {
        bible.SetVersionPath(FixturePath("home/MINI"));
        ASSERT_TRUE(bible.MapLoaded()) << S(bible.MapErrorMessage());
    }
    // Declared before bible, which is given its address: members are built in this order and
    // destroyed in reverse, so the sink outlives its user.
    RecordingSink sink;
    clsBible bible{&sink};
};

TEST_F(MiniBible, LoadsBothMapsInOrder)
{
    EXPECT_TRUE(sink.Messages.isEmpty());
    EXPECT_TRUE(bible.VersionPath().endsWith("\\"));
    EXPECT_EQ(bible.OldTestamentCount(), 3);
    EXPECT_EQ(bible.NewTestamentCount(), 5);
    EXPECT_EQ(bible.BooksCount(), 8);
    // Book numbers start at 1 and run through both maps, the old one first. With three Old
    // Testament books, John is number 4 and Jude number 8.
    const QStringList names{"Genesis", "Judges", "Song of Solomon", "John", "Philippians", "Philemon", "1John", "Jude"};
    const int chapters[] = {3, 1, 3, 5, 1, 1, 2, 1};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(bible.Book(i), names.at(i - 1));
        EXPECT_EQ(bible.Chapters(i), chapters[i - 1]);
    }
    // book numbers are clamped into 1..BooksCount
    EXPECT_EQ(bible.Book(0), "Genesis");
    EXPECT_EQ(bible.Book(-5), "Genesis");
    EXPECT_EQ(bible.Book(200), "Jude");
    EXPECT_EQ(bible.Chapters(0), 3);
    EXPECT_EQ(bible.Chapters(200), 1);
}

// An object that was given no version path reports the counts of a full Bible, 39 + 27 = 66, but
// has no names yet, so Book(1) is empty.
TEST(clsBibleState, InitialValues)
{
    clsBible bible;
    // 5 is also what a lookup leaves when it finds no book; a found book gives 0 for the Old
    // Testament and 1 for the New.
    EXPECT_EQ(bible.Testament(), 5);
    EXPECT_EQ(bible.OldTestamentCount(), 39);
    EXPECT_EQ(bible.NewTestamentCount(), 27);
    EXPECT_EQ(bible.BooksCount(), 66);
    EXPECT_EQ(bible.Separator(), "\r\n");
    EXPECT_TRUE(bible.InTextReference());
    EXPECT_EQ(bible.Book(1), "");
    // An empty book name, a space and chapter 0.
    EXPECT_EQ(S(bible.Standard()), " 0");
}

// One call of passage() with the text it must return and the normalised reference Standard() must
// give afterwards. A zero means not given: verse 0 starts at the chapter's beginning, chapterEnd 0
// stays in the first chapter, and verseEnd 0 means the single verse, or the end of the last
// chapter when an end chapter is given.
struct PassageCase {
    const char* name;
    const char* book;
    int chapter, verse, chapterEnd, verseEnd;
    const char* expected;
    const char* standard;
};

// Two rules run through the rows. Numbers past the book are cut to the chapter count in the map,
// so John 99 reads chapter 5 and an end chapter 9 in 1 John becomes 2. The first heading carries a
// trailing space when verses are asked for ("JOHN 3 \r\n") but not for a whole chapter ("GENESIS
// 1\r\n"), and headings of later chapters in a range have none. Callers see these exact bytes, so
// a change in spacing fails here.
const PassageCase PassageCases[] = {
    {"whole chapter", "GEN", 1, 0, 0, 0,
     "GENESIS 1\r\n1 In the beginning God created the heaven and the earth.\r\n2 And the earth was without form, "
     "and void; and darkness [was] upon the face of the deep.\r\n3 And God said, Let there be light: and there was "
     "light.\r\n",
     "GENESIS 1"},
    {"one verse", "JOHN", 3, 16, 0, 0,
     "JOHN 3 \r\n16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
     "should not perish, but have everlasting life.\r\n",
     "JOHN 3:16"},
    {"across a chapter boundary", "john", 3, 17, 4, 2,
     "JOHN 3 \r\n17 For God sent not his Son into the world to condemn the world; but that the world through him might "
     "be saved.\r\n18 He that believeth on him is not condemned.\r\nJOHN 4\r\n1 When therefore the Lord knew how the "
     "Pharisees had heard that Jesus made and baptized more disciples than John,\r\n2 (Though Jesus himself baptized "
     "not, but his disciples,)\r\n",
     "JOHN 3:17-4:2"},
    {"through a middle chapter", "JOHN", 3, 18, 5, 1,
     "JOHN 3 \r\n18 He that believeth on him is not condemned.\r\nJOHN 4\r\n1 When therefore the Lord knew how the "
     "Pharisees had heard that Jesus made and baptized more disciples than John,\r\n2 (Though Jesus himself baptized "
     "not, but his disciples,)\r\n3 He left Judaea, and departed again into Galilee.\r\nJOHN 5\r\n1 After this there "
     "was a feast of the Jews; and Jesus went up to Jerusalem.\r\n",
     "JOHN 3:18-5:1"},
    {"only the end verse", "JOHN", 3, 0, 0, 2,
     "JOHN 3 \r\n1 There was a man of the Pharisees, named Nicodemus, a ruler of the Jews:\r\n2 The same came to Jesus "
     "by night.\r\n",
     "JOHN 3:1-2"},
    {"swapped chapters", "JOHN", 2, 0, 1, 0,
     "JOHN 1\r\n1 In the beginning was the Word, and the Word was with God, and the Word was God.\r\nJOHN 2\r\n1 And "
     "the third day there was a marriage in Cana of Galilee.\r\n",
     "JOHN 1-2"},
    {"chapter beyond the book", "JOHN", 99, 0, 0, 0,
     "JOHN 5\r\n1 After this there was a feast of the Jews; and Jesus went up to Jerusalem.\r\n2 Now there is at "
     "Jerusalem by the sheep [market] a pool.\r\n3 In these lay a great multitude of impotent folk.\r\n",
     "JOHN 5"},
    {"end chapter beyond the book", "1JOHN", 2, 3, 9, 0,
     "1JOHN 2 \r\n3 And hereby we do know that we know him, if we keep his commandments.\r\n", "1JOHN 2:3"},
    {"verse beyond the chapter", "JOHN", 4, 9, 0, 0, "", "JOHN 4"},
    {"chapter 0", "JOHN", 0, 0, 0, 0, "", "JOHN 0"},
    {"chapter the file lacks", "SONG", 3, 0, 0, 0, "SONG OF SOLOMON 3\r\n", "SONG OF SOLOMON 3"},
    {"marker with spaces around and in lower case", "SONG", 2, 1, 0, 0,
     "SONG OF SOLOMON 2 \r\n1 I [am] the rose of Sharon, [and] the lily of the valleys.\r\n", "SONG OF SOLOMON 2:1"},
    {"lower-case marker", "JUDG", 1, 2, 0, 0,
     "JUDGES 1 \r\n2 And the LORD said, Judah shall go up: behold, I have delivered the land into his hand.\r\n",
     "JUDGES 1:2"},
    // "CHAPTER  3" (two spaces) is a marker line but does not start chapter 3
    {"marker with two spaces does not start its chapter", "GEN", 3, 0, 0, 0, "", "GENESIS 3"},
    // nor does it end chapter 2: the chapter runs on to the next true marker or the end
    {"marker with two spaces does not end the chapter before it", "GEN", 2, 0, 0, 0,
     "GENESIS 2\r\n1 Thus the heavens and the earth were finished, and all the host of them.\r\n2 And on the seventh "
     "day God ended his work which he had made.\r\nGENESIS 3\r\n1 Now the serpent was more subtil than any beast "
     "of the field.\r\n",
     "GENESIS 2"},
    {"marker with two spaces is still shown inside a range", "GEN", 2, 2, 3, 0,
     "GENESIS 2 \r\n2 And on the seventh day God ended his work which he had made.\r\nGENESIS 3\r\n1 Now the serpent "
     "was more subtil than any beast of the field.\r\n",
     "GENESIS 2:2-3:0"}, // "GENESIS 2:2-3" would read back as verses 2 to 3 of chapter 2
    {"huge numbers are clamped", "JOHN", 99999999, 0, 99999999, 0,
     "JOHN 5\r\n1 After this there was a feast of the Jews; and Jesus went up to Jerusalem.\r\n2 Now there is at "
     "Jerusalem by the sheep [market] a pool.\r\n3 In these lay a great multitude of impotent folk.\r\n",
     "JOHN 5"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PassageCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const PassageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the loaded bible from MiniBible and GetParam() from the interface, so each row starts with
// a fresh object and no state from the row before.
class PassageTable : public MiniBible, public ::testing::WithParamInterface<PassageCase> {};

TEST_P(PassageTable, TextAndStandard)
{
    const PassageCase& c = GetParam();
    EXPECT_EQ(S(bible.passage(c.book, c.chapter, c.verse, c.chapterEnd, c.verseEnd)), c.expected);
    EXPECT_EQ(S(bible.Standard()), c.standard);
    // Holds for the rows with empty text too, such as John 4:9: the book was found, so an empty
    // result alone does not mean an unknown book. Testament 5 is what tells the two apart.
    EXPECT_NE(bible.Testament(), 5);
}

// Builds the test name from the row's name. GoogleTest accepts only letters, digits and
// underscores and needs unique names, so two rows that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Mini, PassageTable, ::testing::ValuesIn(PassageCases), [](const auto& test) {
    std::string name;
    // The cast on the next line matters because isalnum is undefined for negative char values.
    for (const char* p = test.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST_F(MiniBible, StateOfALookup)
{
    // With end chapter 0 the end verse belongs to the starting chapter, so this asks for John
    // 3:16-18.
    bible.passage("JOHN", 3, 16, 0, 18);
    EXPECT_EQ(bible.Testament(), 1);
    EXPECT_EQ(bible.BookNumber(), 4);
    EXPECT_EQ(bible.CurrentBook(), "JOHN");
    EXPECT_EQ(bible.CurrentChapter(), 3);
    EXPECT_EQ(bible.FirstVerse(), 16);
    EXPECT_EQ(bible.LastVerse(), 18);

    // a name that begins no book: empty, testament 5, nothing else changes
    EXPECT_EQ(bible.passage("XYZ", 1, 0, 0, 0), "");
    // The testament is the one value a failed lookup changes. A caller must check it before using
    // the other getters, which still describe John 3:16-18.
    EXPECT_EQ(bible.Testament(), 5);
    EXPECT_EQ(bible.CurrentBook(), "JOHN");
    EXPECT_EQ(bible.BookNumber(), 4);
    EXPECT_EQ(S(bible.Standard()), "JOHN 3:16-18");

    // an empty name names no book either (it would be a prefix of all of them)
    EXPECT_EQ(bible.passage("  ", 1, 0, 0, 0), "");
    EXPECT_EQ(bible.Testament(), 5);

    // A successful lookup after a failed one replaces the 5 again, here with 0 for the Old
    // Testament.
    bible.passage("GEN", 1, 1, 0, 0);
    EXPECT_EQ(bible.Testament(), 0);
    EXPECT_EQ(bible.BookNumber(), 1);
}

TEST_F(MiniBible, SeparatorAndHeadings)
{
    // The separator follows each line of text. The heading in front of a verse range keeps its own
    // CR LF whatever the separator is.
    bible.SetSeparator(" ");
    EXPECT_EQ(S(bible.passage("JOHN", 3, 17, 0, 18)),
              "JOHN 3 \r\n17 For God sent not his Son into the world to condemn the world; but that the world through "
              "him might be saved. 18 He that believeth on him is not condemned. ");
    // For a whole chapter the heading is treated like any other line, so it is followed by the
    // separator: "JOHN 2" and a space, then verse 1.
    EXPECT_EQ(S(bible.passage("JOHN", 2, 0, 0, 0)),
              "JOHN 2 1 And the third day there was a marriage in Cana of Galilee. ");

    bible.SetSeparator("\r\n");
    // Turning the headings off must drop the heading line as a whole, with its line end, so that
    // no blank line is left between chapters.
    bible.SetInTextReference(false);
    EXPECT_EQ(S(bible.passage("GEN", 1, 1, 0, 0)), "1 In the beginning God created the heaven and the earth.\r\n");
    // marker lines vanish entirely, also inside a range
    EXPECT_EQ(S(bible.passage("JOHN", 1, 0, 2, 0)),
              "1 In the beginning was the Word, and the Word was with God, and the Word was God.\r\n1 And the third day "
              "there was a marriage in Cana of Galilee.\r\n");
    EXPECT_EQ(S(bible.passage("JOHN", 3, 18, 4, 1)),
              "18 He that believeth on him is not condemned.\r\n1 When therefore the Lord knew how the Pharisees had "
              "heard that Jesus made and baptized more disciples than John,\r\n");
}

TEST_F(MiniBible, DecodesLegacyAndUnicodeBookFiles)
{
    // PHILE is as short as the name can get here: PHIL would also begin Philippians, which comes
    // earlier in the map.
    EXPECT_TRUE(bible.passage("PHILE", 1, 3, 0, 0).contains(QString::fromUtf8("Señor")));
    EXPECT_TRUE(bible.passage("JUDE", 1, 3, 0, 0).contains(QString::fromUtf8("Lord’s own")));
}

// Guards the cost of a lookup: reading has to stop as soon as the range is known to have ended,
// instead of running through the rest of the book.
TEST_F(MiniBible, ReadsOneFileUpToTheEndOfTheRange)
{
    bible.passage("JOHN", 3, 16, 0, 0);
    EXPECT_EQ(bible.LastFilesOpened(), 1);
    // heading, chapters 1 and 2 (2 lines each), chapter 3 (9 lines) and the marker of chapter 4
    EXPECT_EQ(bible.LastLinesRead(), 1 + 4 + 9 + 1);
    // The counters describe the latest lookup only. Here it is the heading, the marker of chapter
    // 1 with its three verses, and the marker of chapter 2, which has to be read to know that
    // chapter 1 is over: 6 lines, not 15 + 6.
    bible.passage("GEN", 1, 0, 0, 0);
    EXPECT_EQ(bible.LastLinesRead(), 1 + 4 + 1);
}

TEST_F(MiniBible, MissingBookFileIsAnError)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    // The map still lists Jude, so the version loads normally and the gap shows only when the book
    // is read.
    QFile::remove(dir.Path("MINI/newtest/Jude.dat"));
    clsBible copy;
    copy.SetVersionPath(dir.Path("MINI"));
    try {
        copy.passage("JUDE", 1, 0, 0, 0);
        // Reached only if nothing was thrown; without it a silent empty result would pass.
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        // 53 stands for a file that is not found; a file that is there but cannot be read gives
        // 75.
        EXPECT_EQ(error.Number(), 53);
        EXPECT_TRUE(error.File().endsWith("MINI/newtest/JUDE.dat")) << S(error.File());
    }
}

// A path found by one lookup must not be trusted blindly by the next. After the first rename only
// the letter case differs, so a fresh search has to find the file; after the second no spelling of
// the name matches and the lookup must throw.
TEST(clsBibleFiles, BookFileRenamedBetweenLookupsIsFoundAgain)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    ASSERT_FALSE(bible.passage("JUDE", 1, 1, 0, 0).isEmpty());
    ASSERT_TRUE(QFile::rename(dir.Path("MINI/newtest/Jude.dat"), dir.Path("MINI/newtest/JUDE.DAT")));
    EXPECT_TRUE(bible.passage("JUDE", 1, 1, 0, 0).contains("1 Jude, the servant"));
    ASSERT_TRUE(QFile::rename(dir.Path("MINI/newtest/JUDE.DAT"), dir.Path("MINI/newtest/gone.dat")));
    EXPECT_THROW(bible.passage("JUDE", 1, 1, 0, 0), RuntimeError);
}

// A read that fails is an error: never a short or an empty chapter.
TEST(clsBibleFiles, ReadErrorIsAnError)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    // The file is still found by name, but reading it fails, so this must be 75 and not the 53 of
    // a missing file.
    ASSERT_TRUE(MakeUnreadable(dir.Path("MINI/newtest/Jude.dat")));
    try {
        bible.passage("JUDE", 1, 0, 0, 0);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 75);
        EXPECT_EQ(S(error.File()), S(dir.Path("MINI/newtest/Jude.dat")));
    }

    // a read that fails part way, after chapters 1 and 2 of John
    const QString john = dir.Path("MINI/newtest/john.dat");
    QByteArray head = dir.Read("MINI/newtest/john.dat");
    // Keeps everything before the marker of chapter 3, so chapters 1 and 2 are complete in the
    // readable part and the failure comes right after them.
    head.truncate(head.indexOf("CHAPTER 3"));
    // The copied file has to go first, because the partly readable one is set up under the same
    // path.
    ASSERT_TRUE(QFile::remove(john));
    UnreadableAfter broken(john, head);
    // Not every machine can provide such a file. The checks above have already run by then, so
    // only the part-way case is skipped.
    if (!broken.Made())
        GTEST_SKIP() << "no file that fails part way can be made here";
    // Succeeds because verse 1 and what ends the range lie before the point of failure.
    EXPECT_TRUE(bible.passage("JOHN", 1, 1, 0, 0).startsWith("JOHN 1 \r\n1 In the beginning"));
    // All the text of chapter 2 can be read, but the marker that would close it cannot. Returning
    // what was read would pass off a possibly short chapter as a whole one.
    EXPECT_THROW(bible.passage("JOHN", 2, 0, 0, 0), RuntimeError); // its end is not known
    EXPECT_THROW(bible.passage("JOHN", 3, 16, 0, 0), RuntimeError);
}

// The engine writes a book file's name in its own letter case
// ("oldtest\GENESIS.dat"); its errors name the file as it is on disk when it
// is there, and as the engine looked for it when it is not.
TEST(clsBibleFiles, ErrorsNameTheBookFileAsItIsOnDisk)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    ASSERT_TRUE(MakeUnreadable(dir.Path("MINI/OldTest/GENESIS.DAT")));
    ASSERT_TRUE(MakeUnreadable(dir.Path("MINI/newtest/john.dat")));
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/newtest/Jude.dat")));
    // Error number and path expected for each reference. In the list both files are unreadable;
    // Genesis comes first, so its error is the one reported and John's never shows.
    const struct {
        const char* Reference;
        int Number;
        const char* File;
    } cases[] = {
        {"Gen 1", 75, "MINI/OldTest/GENESIS.DAT"},
        {"John 3:16", 75, "MINI/newtest/john.dat"},
        {"Gen 1:1, John 3:16", 75, "MINI/OldTest/GENESIS.DAT"}, // a list reads through the book cache
        {"Jude 1", 53, "MINI/newtest/JUDE.dat"},
    };
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reference);
        try {
            bible.Passagebystandard(c.Reference);
            // ADD_FAILURE records the failure without leaving the function, so the remaining
            // references are still tried.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), c.Number);
            EXPECT_EQ(S(error.File()), S(dir.Path(c.File)));
        }
    }
}

// Map files: what loads, and what is reported when it does not.
struct MapCase {
    const char* name;
    QByteArray oldMap;
    QByteArray newMap;
    const char* message; // "" when the load succeeds
    // Compared only for rows that load; the rows with a message leave it at 0.
    int books;
};

// Gives n valid entries, one per line, so entry number and line number agree: ManyBooks(2) is
// "Book1,1" and "Book2,1", each with CR LF.
QByteArray ManyBooks(int n)
{
    QByteArray map;
    for (int i = 1; i <= n; ++i)
        map += "Book" + QByteArray::number(i) + ",1\r\n";
    return map;
}

TEST(LoadMap, FormatsAndFailures)
{
    const MapCase cases[] = {
        {"quoted names may hold commas and spaces", "\"Book, one\",2\r\n  Two , 3\r\n", "\"  Three\",4", "", 3},
        {"a final line break is optional", "A,1\r\nB,2\r\n", "C,255\n", "", 3},
        {"an entry may run over a line break", "A\r\n1\r\nB,2\r\n", "C,3", "", 3},
        {"count above 255", "A,1\r\nB,256\r\n", "C,1", "Err #6 ocurred(Overflow in T/oldtest/map.dat, line 2)", 0},
        {"negative count", "A,1\r\n", "C,-1", "Err #6 ocurred(Overflow in T/newtest/map.dat, line 1)", 0},
        {"count that is no number", "A,1\r\nB,2\r\nC,many\r\n", "C,1",
         "Err #13 ocurred(Type mismatch in T/oldtest/map.dat, line 3)", 0},
        {"count on the next line", "A\r\nmany\r\n", "C,1",
         "Err #13 ocurred(Type mismatch in T/oldtest/map.dat, line 2)", 0},
        {"entry without count", "A,1\r\nB\r\n", "C,1",
         "Err #62 ocurred(Input past end of file in T/oldtest/map.dat, line 2)", 0},
        {"more than 100 books", ManyBooks(60), ManyBooks(41),
         "Err #9 ocurred(Subscript out of range in T/newtest/map.dat, line 41)", 0},
        {"exactly 100 books", ManyBooks(60), ManyBooks(40), "", 100},
    };
    {
        // Kept apart from the table because a row holds the bytes of a map and cannot express a
        // map that fails to be read.
        TempFolder dir;
        dir.Write("T/newtest/map.dat", "C,1\r\n");
        ASSERT_TRUE(MakeUnreadable(dir.Path("T/oldtest/map.dat")));
        RecordingSink sink;
        clsBible bible(&sink);
        bible.SetVersionPath(dir.Path("T"));
        EXPECT_EQ(sink.Messages, QStringList{"Err #75 ocurred(Path/File access error in T/oldtest/map.dat, line 1)"});
        EXPECT_EQ(bible.BooksCount(), 0);
    }
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so no map of an earlier row can be picked up.
        TempFolder dir;
        dir.Write("T/oldtest/map.dat", c.oldMap);
        dir.Write("T/newtest/map.dat", c.newMap);
        RecordingSink sink;
        clsBible bible(&sink);
        bible.SetVersionPath(dir.Path("T"));
        if (QByteArray(c.message).isEmpty()) {
            EXPECT_TRUE(bible.MapLoaded());
            EXPECT_TRUE(sink.Messages.isEmpty());
            EXPECT_EQ(bible.BooksCount(), c.books);
        } else {
            EXPECT_FALSE(bible.MapLoaded());
            // Exactly one message: loading gives up at the first problem. The message names the
            // file from the version folder's name on, while MapErrorFile() gives its path on disk.
            EXPECT_EQ(sink.Messages, QStringList{c.message});
            EXPECT_TRUE(bible.MapErrorFile().endsWith("map.dat"));
        }
        // the same bytes held in memory load alike
        RecordingSink memorySink;
        clsBible memory(&memorySink);
        // Only the maps are passed, which is enough because no passage is looked up.
        memory.SetVersionBytes(c.oldMap, c.newMap);
        EXPECT_EQ(memory.MapLoaded(), bible.MapLoaded());
        EXPECT_EQ(memory.BooksCount(), bible.BooksCount());
        // There is no folder in memory, so "in T/oldtest/map.dat" becomes "in oldtest/map.dat".
        // The list is copied first because replaceInStrings changes the list it is called on.
        EXPECT_EQ(memorySink.Messages, QStringList(sink.Messages).replaceInStrings(" T/", " "));
    }
}

// A translation that failed to load has no books: nothing to list, look up
// or search.
TEST(LoadMap, FailedLoadLeavesNoBooks)
{
    TempFolder dir;
    // The first entry is valid and the second is not, so a loader that kept what it had read so
    // far would still list A.
    dir.Write("T/oldtest/map.dat", "A,1\r\nB,x\r\n");
    dir.Write("T/newtest/map.dat", "C,1\r\n");
    // The book file is there and readable, so the empty results below come from the failed map and
    // not from a missing file.
    dir.Write("T/oldtest/A.dat", "A\r\nCHAPTER 1\r\n1 a\r\n");
    clsBible bible;
    bible.SetVersionPath(dir.Path("T"));
    EXPECT_FALSE(bible.MapLoaded());
    EXPECT_EQ(bible.BooksCount(), 0);
    EXPECT_EQ(bible.OldTestamentCount(), 0);
    EXPECT_EQ(bible.NewTestamentCount(), 0);
    EXPECT_EQ(bible.Book(1), "");
    EXPECT_EQ(bible.Chapters(1), 0);
    // With no table the name matches no book, so the lookup returns empty text with testament 5
    // instead of throwing.
    EXPECT_EQ(bible.Passagebystandard("A 1"), "");
    EXPECT_EQ(bible.Testament(), 5);
    EXPECT_TRUE(SearchBooks(bible).isEmpty());
    const QuickSearchResult found = QuickSearchEngine(SearchBooks(bible)).Search("a", 100);
    EXPECT_TRUE(found.Results.isEmpty());
    // A version without books is not the same as books that could not be read, so nothing may be
    // listed as unreadable.
    EXPECT_TRUE(found.UnreadableFiles.isEmpty());
}

TEST(LoadMap, ErrorsNameTheMapFileAsFoundOnDisk)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    // Spelled as in the fixture so that it overwrites that map; on a case-sensitive file system
    // another spelling would add a second file beside it.
    dir.Write("MINI/OldTest/MAP.dat", "Genesis,3\r\nJudges,one\r\n");
    RecordingSink sink;
    clsBible bible(&sink);
    bible.SetVersionPath(dir.Path("MINI"));
    EXPECT_EQ(sink.Messages, QStringList{"Err #13 ocurred(Type mismatch in MINI/OldTest/MAP.dat, line 2)"});
    EXPECT_EQ(S(bible.MapErrorFile()), S(dir.Path("MINI/OldTest/MAP.dat")));
}

TEST(LoadMap, NamesAreCutToThirtyCharacters)
{
    TempFolder dir;
    dir.Write("T/oldtest/map.dat", "\"Book, one\",2\r\n  Two , 3\r\n");
    // 26 capitals and 5 small letters make 31 characters, one over the limit, so the final "e" is
    // lost.
    dir.Write("T/newtest/map.dat", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde,1\r\n");
    clsBible bible;
    bible.SetVersionPath(dir.Path("T"));
    EXPECT_EQ(bible.Book(1), "Book, one");
    EXPECT_EQ(bible.Book(2), "Two");
    EXPECT_EQ(bible.Chapters(2), 3);
    EXPECT_EQ(bible.Book(3), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    // the cut name is also the file name
    dir.Write("T/newtest/ABCDEFGHIJKLMNOPQRSTUVWXYZabcd.dat", "H\r\nCHAPTER 1\r\n1 Cut.\r\n");
    // The book file was written after the map was loaded, which works because it is looked for at
    // the time of the lookup. The heading shows the cut name in capitals.
    EXPECT_EQ(S(bible.passage("ABC", 1, 1, 0, 0)), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD 1 \r\n1 Cut.\r\n");
}

TEST(LoadMap, FailedReloadKeepsTheTableOnlyOfTheSameFolder)
{
    TempFolder dir;
    dir.Write("T/bible.dat", "T\r\n");
    dir.Write("T/oldtest/map.dat", "A,1\r\n");
    RecordingSink sink;
    clsBible bible(&sink);
    bible.SetVersionPath(dir.Path("T"));
    // A missing map has its own wording, with the full path and no error number, unlike the "Err
    // #" messages for a map that is there but bad.
    const QString expected = dir.Path("T") + "/newtest/map.dat is missing or is corrupt";
    EXPECT_EQ(sink.Messages, QStringList{expected});
    EXPECT_FALSE(bible.MapLoaded());
    EXPECT_EQ(bible.BooksCount(), 0);

    // another folder whose map fails: the table of MINI does not describe it
    bible.SetVersionPath(FixturePath("home/MINI"));
    ASSERT_TRUE(bible.MapLoaded());
    dir.Write("T/newtest/map.dat", "B,999\r\n");
    bible.SetVersionPath(dir.Path("T"));
    EXPECT_FALSE(bible.MapLoaded());
    EXPECT_EQ(bible.BooksCount(), 0);
    // Book 4 was John in MINI, so an old table left in place would show up here.
    EXPECT_EQ(bible.Book(4), "");

    // the same folder read again after its map went bad: its table stays
    dir.Write("T/newtest/map.dat", "B,2\r\n");
    bible.SetVersionPath(dir.Path("T"));
    ASSERT_TRUE(bible.MapLoaded());
    dir.Write("T/newtest/map.dat", "B,999\r\n");
    // The added slash makes the path a different string for the same folder, so the comparison
    // must not depend on the spelling.
    bible.SetVersionPath(dir.Path("T") + "/");
    EXPECT_FALSE(bible.MapLoaded());
    // One book from each map of the last good load. MapLoaded() is false all the same, so a filled
    // table does not prove that the latest load succeeded.
    EXPECT_EQ(bible.BooksCount(), 2);
    EXPECT_EQ(bible.OldTestamentCount(), 1);
    EXPECT_EQ(bible.Book(2), "B");
}

// A translation held in memory reads as the same files in a folder do.
TEST(clsBibleMemory, PassagesFromBytes)
{
    const QString folder = FixturePath("home/MINI");
    // Uses EXPECT because ASSERT returns without a value and so cannot be used in a lambda that
    // returns the bytes.
    auto file = [&folder](const char* relative) {
        QFile f(folder + "/" + relative);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
        return f.readAll();
    };
    clsBible disk;
    disk.SetVersionPath(folder);
    clsBible memory;
    // The maps name all eight books but only two book files are supplied. The key "song of
    // solomon" differs in letter case from the map's name and must still match.
    memory.SetVersionBytes(file("OldTest/MAP.dat"), file("newtest/map.dat"),
                           {{"John", file("newtest/john.dat")},
                            {"song of solomon", file("OldTest/Song Of Solomon.dat")}});
    ASSERT_TRUE(memory.MapLoaded());
    EXPECT_TRUE(memory.InMemory());
    for (const char* reference : {"John 3:16-4:2", "Song of Solomon 2:1", "jn 5", "SS 3"}) {
        EXPECT_EQ(S(memory.Passagebystandard(reference)), S(disk.Passagebystandard(reference))) << reference;
        EXPECT_EQ(S(memory.Standard()), S(disk.Standard()));
    }
    try {
        // Genesis is in the map but its bytes were not supplied. That counts as a missing file,
        // and the error path is relative because there is no folder to put before it.
        memory.Passagebystandard("Gen 1");
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 53);
        EXPECT_EQ(S(error.File()), "oldtest/GENESIS.dat");
    }
    // pointed at a folder again, it reads the folder
    memory.SetVersionPath(folder);
    EXPECT_FALSE(memory.InMemory());
    // The reference that just failed now has to come from the folder, which shows that the bytes
    // in memory are no longer consulted.
    EXPECT_FALSE(memory.Passagebystandard("Gen 1").isEmpty());
}

} // namespace

namespace {

// A reference list of several items reads each book file once, from its
// chapter markers on; what it gives is what the items give one by one (each
// read on its own, streaming), whatever the file's line ends, byte order
// mark, marker spelling or repeated markers.
TEST(clsBibleLists, AListGivesWhatItsItemsGiveOneByOne)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    // Mixes what could make the two ways of reading differ: a byte order mark right before the
    // first marker, both line ends, markers with spaces, a tab or small letters, a second chapter
    // 3, and a last line without a line end.
    dir.Write("MINI/newtest/john.dat", "\xEF\xBB\xBF"
                                       "CHAPTER 1\r\n1 Word.\r\n2 With God.\n"
                                       "  chapter 2\r\n1 Cana.\r\n"
                                       "Chapter 3 \n1 Nicodemus.\r\n16 For God so loved.\r\n17 Not to condemn.\r\n"
                                       "CHAPTER 3\r\n1 A second chapter three.\r\n"
                                       "\tCHAPTER 4\r\n1 Samaria.\r\nCHAPTER 5\r\n1 Bethesda.");
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    ASSERT_TRUE(bible.MapLoaded());
    // The lists go back and forth between books, repeat an item, and name John 9, which is past
    // the five chapters in the map.
    const QStringList lists[] = {
        {"John 3:16", "Gen 1:1", "John 1", "John 2:1-3:1", "John 5:1"},
        {"John 1:1", "John 1:1"},
        {"John 4", "John 9", "John 3:17"},
        {"John 1-5", "Jude 1:1"},
        {"Gen 1:1-2", "Gen 2", "Gen 3:1"},
    };
    for (const QStringList& items : lists) {
        SCOPED_TRACE(S(items.join(", ")));
        QString oneByOne;
        for (const QString& item : items)
            oneByOne += bible.Passagebystandard(item);
        // Saved now because the list lookup on the next line overwrites it. After a list,
        // Standard() must describe the last item.
        const QString lastStandard = bible.Standard();
        EXPECT_EQ(S(bible.Passagebystandard(items.join(", "))), S(oneByOne));
        EXPECT_EQ(S(bible.Standard()), S(lastStandard));
    }
    // A file changed after a list is read anew by the next list.
    dir.Write("MINI/newtest/john.dat", "CHAPTER 1\r\n1 Changed.\r\n");
    // The item is given twice to make it a list, so the book goes through the cache; text kept
    // from the earlier lists would show here.
    EXPECT_TRUE(bible.Passagebystandard("John 1:1, John 1:1").startsWith("JOHN 1 \r\n1 Changed.")) << "";
}

// A passage read while a book cache lives (the book held whole, only the
// lines named decoded) is the passage read streaming, with the same state,
// whatever the book file's name on disk, line ends, encoding or markers.
TEST(clsBibleLists, CachedBookGivesTheStreamingPassage)
{
    struct Case {
        const char* What;
        const char* FileName; // under oldtest/, the map names "Ruth"
        QByteArray Bytes;
        QString Expected; // the passage of Ruth 2:2 with headings, "\r\n" after each line
    };
    // Each row aims at one way the cached book could be cut up differently. A lone CR is not a
    // line end and stays inside verse 2. Encoding is settled line by line: \xF1, \x93 and \x94 are
    // read as Windows-1252 although an earlier line is UTF-8. Where the marker of chapter 2 is
    // repeated, verse 2 stands after the second one and must still be found.
    const Case cases[] = {
        {"the name in another letter case", "rUTH.DAT", "CHAPTER 1\r\n1 One.\r\nCHAPTER 2\r\n1 Glean.\r\n2 Go.\r\n",
         "RUTH 2 \r\n2 Go.\r\n"},
        {"LF and CR LF, a lone CR", "Ruth.dat", "CHAPTER 1\n1 One.\r\nCHAPTER 2\n1 Glean.\n2 Go\ron.\n3 Boaz.",
         "RUTH 2 \r\n2 Go\ron.\r\n"},
        {"a Windows-1252 line among UTF-8 ones", "ruth.dat",
         "CHAPTER 1\r\n1 \xC3\xA9t\xC3\xA9.\r\nCHAPTER 2\r\n1 Glean.\r\n2 Se\xF1or \x93go\x94.\r\n",
         QString::fromUtf8("RUTH 2 \r\n2 Señor “go”.\r\n")},
        {"a byte order mark before the first marker", "Ruth.dat",
         "\xEF\xBB\xBF"
         "CHAPTER 2\r\n2 Go.\r\nCHAPTER 1\r\n1 One.\r\n",
         "RUTH 2 \r\n2 Go.\r\n"},
        {"markers spelled and placed loosely, one repeated", "Ruth.dat",
         "  chapter 1\r\n1 One.\r\n\tChapter 2 \r\n1 Glean.\r\nCHAPTER 2\r\n2 Go.\r\nchapters 3\r\n3 Boaz.\r\n",
         "RUTH 2 \r\n2 Go.\r\n"},
        {"no line end at the end", "Ruth.dat", "CHAPTER 1\r\n1 One.\r\nCHAPTER 2\r\n1 Glean.\r\n2 Go.",
         "RUTH 2 \r\n2 Go.\r\n"},
        {"no marker of the chapter", "Ruth.dat", "CHAPTER 1\r\n1 One.\r\n2 Go.\r\n", ""},
    };
    // whole chapters, verses, ranges in and across chapters, a verse past
    // the chapter's end, a chapter past the book's end, verse 0
    const QStringList references{"Ruth 2",     "Ruth 2:2",   "Ruth 1:1-2", "Ruth 1:1-2:1", "Ruth 1-2",  "Ruth 2:9",
                                 "Ruth 2:1-9", "Ruth 1:9-2", "Ruth 7",     "Ruth 2:0",     "Ruth 1:2-1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder dir;
        // The map promises four chapters, more than any of the files holds, so Ruth 7 is cut to a
        // chapter that has no marker.
        dir.Write("T/oldtest/map.dat", "Ruth,4\r\n");
        dir.Write("T/newtest/map.dat", "");
        dir.Write(QStringLiteral("T/oldtest/") + c.FileName, c.Bytes);
        for (const bool headings : {true, false}) {
            clsBible streaming;
            clsBible cached;
            for (clsBible* bible : {&streaming, &cached}) {
                bible->SetVersionPath(dir.Path("T"));
                ASSERT_TRUE(bible->MapLoaded());
                bible->SetInTextReference(headings);
                // The separator changes along with the headings, so two passes cover both
                // settings.
                bible->SetSeparator(headings ? "\r\n" : " | ");
            }
            // The cache works for as long as this object lives, so it needs a name: an unnamed
            // temporary would be gone before the first lookup.
            const clsBible::BookCache cache(cached);
            for (const QString& reference : references) {
                SCOPED_TRACE(S(reference) + (headings ? "" : ", no headings"));
                EXPECT_EQ(S(cached.Passagebystandard(reference)), S(streaming.Passagebystandard(reference)));
                EXPECT_EQ(S(cached.Standard()), S(streaming.Standard()));
                EXPECT_EQ(cached.FirstVerse(), streaming.FirstVerse());
                EXPECT_EQ(cached.LastVerse(), streaming.LastVerse());
            }
            // Expected is written with headings and CR LF, so it fits only this pass. It also
            // catches the case where both readings agree on the same wrong text.
            if (headings) {
                EXPECT_EQ(S(cached.Passagebystandard("Ruth 2:2")), S(c.Expected));
            }
        }
    }
}

// A book file that is missing, or a folder, or named past its folder, is
// the error it is read streaming.
TEST(clsBibleLists, CachedBookErrorsAreTheStreamingOnes)
{
    TempFolder dir;
    // The third name leads out of oldtest. T/JOB.dat does exist, so its error comes from the name
    // leaving the folder and not from a missing file.
    dir.Write("T/oldtest/map.dat", "Ruth,4\r\nEsther,10\r\n..\\Job,42\r\n");
    dir.Write("T/newtest/map.dat", "");
    // A folder carrying a book file's name: a check that the path merely exists would take it for
    // the book.
    QDir().mkpath(dir.Path("T/oldtest/Esther.dat"));
    dir.Write("T/JOB.dat", "CHAPTER 1\r\n1 Uz.\r\n");
    for (const char* book : {"RUTH", "ESTHER", "..\\JOB"}) {
        SCOPED_TRACE(book);
        // Zero means nothing was thrown, so a lookup that wrongly succeeds fails the comparison
        // with 53.
        int numbers[2] = {0, 0};
        for (const bool withCache : {false, true}) {
            clsBible bible;
            bible.SetVersionPath(dir.Path("T"));
            ASSERT_TRUE(bible.MapLoaded());
            // Lets the cache exist in one pass only. It is declared after bible and so is
            // destroyed before the object it refers to.
            std::optional<clsBible::BookCache> cache;
            if (withCache)
                cache.emplace(bible);
            try {
                bible.passage(book, 1, 1, 0, 0);
            } catch (const RuntimeError& error) {
                numbers[withCache ? 1 : 0] = error.Number();
            }
        }
        EXPECT_EQ(numbers[0], 53);
        EXPECT_EQ(numbers[1], numbers[0]);
    }
}

// A book file that cannot be read stops the list with the error the single
// reference gives.
TEST(clsBibleLists, AnUnreadableBookStopsTheList)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    ASSERT_TRUE(MakeUnreadable(dir.Path("MINI/newtest/john.dat")));
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    // In the list Genesis 1:1 can be read before John fails. The error must still come through,
    // rather than the text gathered so far or a list with John left out.
    for (const QString& refs : {QString("John 3:16"), QString("Gen 1:1, John 3:16, Gen 2")}) {
        SCOPED_TRACE(S(refs));
        try {
            bible.Passagebystandard(refs);
            FAIL() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 75);
            EXPECT_EQ(S(error.File()), S(dir.Path("MINI/newtest/john.dat")));
        }
    }
}

} // namespace
