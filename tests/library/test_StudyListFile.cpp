// The shared reader of the study lists (title line, then "|"-separated
// records), the files it cannot read, and the name search of the study
// windows.
#include "library/StudyListFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// Checks the study list reader on bytes in memory and on files in a temporary folder, then the
// name search on plain lists of strings. Most tests run a table of cases, and SCOPED_TRACE names
// the case at hand in a failure. The reader returns title, records and problem in one value, so a
// failed read is judged by its problem and by what it leaves empty. The search returns positions
// in the list it was given, or nullopt when the query holds no words.
struct ParseCase {
    const char* name;
    QByteArray bytes;
    QString title;
    QList<QStringList> records;
};

TEST(StudyListFile, ParsesTitleAndRecords)
{
    // Only the CR directly before an LF belongs to the line end: in "n|a\rb\r\r\n" the last CR
    // goes with the LF and the field keeps "a\rb\r". A line that is not valid UTF-8 as a whole is
    // read one byte per character, so the bytes C3 A9 give two characters there and a single "é"
    // on a valid line.
    const ParseCase cases[] = {
        {"empty file", "", "", {}},
        {"title only", "Title\r\n", "Title", {}},
        {"fields as written", "T\r\n a | b |c\r\n", "T", {{" a ", " b ", "c"}}},
        {"short lines padded", "T\r\nname\r\nname|x\r\n", "T", {{"name", "", ""}, {"name", "x", ""}}},
        {"extra fields kept", "T\r\nn|a|b|c|d\r\n", "T", {{"n", "a", "b", "c", "d"}}},
        {"empty line is an empty item", "T\r\n\r\nn|a|b\r\n", "T", {{"", "", ""}, {"n", "a", "b"}}},
        {"lone LF and no last line end", "T\nn|a|b\nm|c|d", "T", {{"n", "a", "b"}, {"m", "c", "d"}}},
        {"legacy bytes",
         "Caf\xe9\r\nNa\xefve|x|y\r\n",
         QString::fromUtf8("Café"),
         {{QString::fromUtf8("Naïve"), "x", "y"}}},
        // the whole line decides its decoding, not each field
        {"UTF-8 line", "T\r\nCaf\xc3\xa9|\xc2\xbb\r\n", "T", {{QString::fromUtf8("Café"), QString::fromUtf8("»"), ""}}},
        {"UTF-8 field on a legacy line",
         "T\r\nCaf\xc3\xa9|\xe9\r\n",
         "T",
         {{QString::fromUtf8("CafÃ©"), QString::fromUtf8("é"), ""}}},
        {"byte order mark", "\xEF\xBB\xBFT\r\nn|a|b\r\n", "T", {{"n", "a", "b"}}},
        {"byte order mark alone", "\xEF\xBB\xBF", "", {}},
        {"lone CR stays in the line", "T\r\nn|a\rb\r\r\n", "T", {{"n", "a\rb\r", ""}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 3 is the least number of fields in a record, not a limit: "name" is padded to three
        // fields, while "n|a|b|c|d" keeps its five.
        const StudyListFile list = ParseStudyListBytes(c.bytes, 3);
        // Holds for the empty file too: having no content is not a problem, it just gives no title
        // and no records.
        EXPECT_EQ(list.Problem, std::nullopt);
        EXPECT_EQ(list.Title, c.title);
        EXPECT_EQ(list.Records, c.records);
    }
}

TEST(StudyListFile, ReadsAFileAndTellsMissingFromUnreadable)
{
    TempFolder dir;
    // Written in one letter case and read below in another, with a backslash, so the read succeeds
    // only if both differences are bridged.
    dir.Write("Lists/Stories.DAT", "T\r\nn|refs\r\n");
    const StudyListFile read = ReadStudyListFile(dir.Path("lists\\stories.dat"), 2);
    EXPECT_EQ(read.Problem, std::nullopt);
    EXPECT_EQ(read.Records, (QList<QStringList>{{"n", "refs"}}));

    EXPECT_EQ(ProblemKind(ReadStudyListFile(dir.Path("absent.dat"), 2).Problem), FileProblem::Kind::Missing);
    // A folder of that name exists, yet it counts as a missing file and not as an unreadable one.
    EXPECT_EQ(ProblemKind(ReadStudyListFile(dir.Path("Lists"), 2).Problem), FileProblem::Kind::Missing);

    // The skip leaves the test at once, so the checks that need no unreadable file stand before
    // it.
    if (!MakeUnreadable(dir.Path("broken.dat")))
        GTEST_SKIP() << "cannot make an unreadable file here";
    const StudyListFile broken = ReadStudyListFile(dir.Path("broken.dat"), 2);
    // Has to be an ASSERT: the next line dereferences Problem, which must not be empty then.
    ASSERT_EQ(ProblemKind(broken.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(broken.Problem->Reason.isEmpty());
}

// A path is opened as written when it can be, else resolved without regard
// to case; either way the same file, or the same problem, as resolving first.
TEST(StudyListFile, OpensAPathAsWrittenOrResolved)
{
    TempFolder dir;
    dir.Write("Lists/Stories.DAT", "T\r\n");
    const struct {
        QString Path;
        std::optional<FileProblem::Kind> Problem;
    } cases[] = {
        {dir.Path("Lists/Stories.DAT"), std::nullopt},
        {dir.Path("lists/stories.dat"), std::nullopt},
        {dir.Path("Lists/./Stories.DAT"), std::nullopt},
        {dir.Path("Lists\\Stories.DAT"), std::nullopt},
        {dir.Path("Lists/../Lists/Stories.DAT"), FileProblem::Kind::Missing}, // ".." is never resolved
        {dir.Path("Lists"), FileProblem::Kind::Missing},                      // a folder
        {dir.Path("Lists/Stories.DAT/"), std::nullopt},                       // a last "/" left out
        {dir.Path("Lists/absent.dat"), FileProblem::Kind::Missing},
        {QString(), FileProblem::Kind::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // A new QFile for each case, so that no open state or path carries over from the case
        // before.
        QFile file;
        const std::optional<FileProblem> problem = OpenStudyFile(file, c.Path, QIODevice::ReadOnly);
        EXPECT_EQ(ProblemKind(problem), c.Problem);
        // A refused path must also leave the file closed; an empty c.Problem means that it must be
        // open.
        EXPECT_EQ(file.isOpen(), !c.Problem);
        if (!c.Problem) {
            // The whole content must still be there to read: opening may not leave the position
            // past the start.
            EXPECT_EQ(file.readAll(), "T\r\n");
        }
    }
}

TEST(StudyListFile, AReadErrorPartWayIsNoEndOfFile)
{
    TempFolder dir;
    // Both records are complete lines, so a reader that took the error for the end of the file
    // would return them as a good list.
    UnreadableAfter file(dir.Path("stories.dat"), "Title\r\nfirst|Gen 1:1\r\nsecond|Gen 1:2\r\n");
    if (!file.Made())
        GTEST_SKIP() << "needs a FUSE mount";
    const StudyListFile list = ReadStudyListFile(dir.Path("stories.dat"), 2);
    EXPECT_EQ(ProblemKind(list.Problem), FileProblem::Kind::Unreadable);
    // What was read before the error is dropped, title included, so a caller never shows a
    // shortened list as the full one.
    EXPECT_TRUE(list.Records.isEmpty());
    EXPECT_TRUE(list.Title.isEmpty());
}

TEST(StudyListFile, SearchNeedsEveryWordAsASubstring)
{
    // The empty name at position 3 is in no expected result, but it still takes up a position:
    // "The Davidic Line" is 4, not 3.
    const QStringList names = {"David and Goliath", "King DAVID Dances", "Goliath", "", "The Davidic Line", "Cain"};
    struct Case {
        const char* query;
        QList<int> found;
    };
    const Case cases[] = {
        {"david", {0, 1, 4}},
        {"  DaViD  ", {0, 1, 4}}, // trimmed first
        {"goliath david", {0}},   // any order
        {"avi dav", {0, 1, 4}},   // overlapping words
        {"david  goliath", {0}},  // the empty word between two spaces occurs everywhere
        {"dances king", {1}},
        {"moses", {}},
        {"ain", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::optional<QList<int>> found = SearchNames(names, c.query);
        // "moses" must pass here: a search that finds nothing gives an empty list, which is not
        // the same as no search.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.found);
    }
    // no words at all: no search
    for (const char* empty : {"", "   ", "\t"})
        EXPECT_FALSE(SearchNames(names, empty).has_value()) << empty;
}

// ASCII names are compared without an upper-cased copy; the others, and
// queries whose capitals are not ASCII, must still give what upper-casing
// both sides gives.
TEST(StudyListFile, SearchBeyondAsciiAsUpperCasingGives)
{
    // Upper-casing can change length and letters: "Straße" becomes "STRASSE", so "SS" finds
    // positions 0 and 1, and the dotless "ı" becomes a plain "I", so it also finds "ISIK" and
    // "Kain".
    const QStringList names = {QString::fromUtf8("Straße"), "STRASSE", QString::fromUtf8("Işık"), "ISIK", "Kain",
                               QString::fromUtf8("Éden"),   "Eden",    "caesar|augustus",         ""};
    const char* const queries[] = {"stra", "SS", "ß", "isik", "ı", "ık", "é", "e", "den", "k", "|au", "s a"};
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        // Upper-cased before the split, as the names are below. No query here begins or ends with
        // a space, so the trimming that SearchNames does needs no counterpart.
        const QStringList words = QString::fromUtf8(query).toUpper().split(QLatin1Char(' '));
        QList<int> expected;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString upper = names.at(i).toUpper();
            if (!upper.isEmpty()
                && std::all_of(words.cbegin(), words.cend(), [&](const QString& w) { return upper.contains(w); }))
                expected.append(static_cast<int>(i));
        }
        EXPECT_EQ(SearchNames(names, QString::fromUtf8(query)), std::optional<QList<int>>(expected));
    }
    // the cases a plain ASCII comparison would get wrong
    EXPECT_EQ(SearchNames(names, QString::fromUtf8("ı")), std::optional<QList<int>>(QList<int>{2, 3, 4}));
    // "É" is not reduced to "E": "Eden" at position 6 stays out.
    EXPECT_EQ(SearchNames(names, QString::fromUtf8("é")), std::optional<QList<int>>(QList<int>{5}));
}

} // namespace
