// The Strong's lexicon reader over the fixture tests/fixtures/strong (twelve
// Hebrew and twelve Greek entries; Hebrew 7 and Greek 7 have too few fields,
// Hebrew 3 and 4 share their word, Hebrew 10 has an ayin, several cite other
// entries) and over the imported library.
#include "library/StrongLexicon.h"

#include "bible/TextFile.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// Follows a lookup from typed text to shown entry. LeadingValue and LexiconNumberFor turn text
// into an entry number, DefinitionLink turns a selected word into a language and a value, and
// FindWord and FindBeginning turn a word into a row of Words(). Rows count from 0 and entry
// numbers from 1, so row 4 is entry 5. LoadIndex must come before Words(), Count() or a search,
// while ReadEntry reads the data file itself and can succeed even after LoadIndex has failed.
// Exact texts come from the fixture, file faults from temporary folders, and totals from the
// imported library.
TEST(StrongLexicon, LeadingValueReadsAsFarAsTheNumberGoes)
{
    // Leading white space is skipped, then a sign, digits and one decimal point are taken until a
    // character no longer fits: "1.2.3" stops at 1.2. Text that does not start with a number gives
    // 0, which LexiconNumberFor maps to no entry.
    const std::pair<const char*, double> cases[] = {
        {"430", 430}, {"0430", 430}, {"0.5", 0.5}, {"  42abc", 42}, {"\t7", 7},
        {"-3", -3},   {"+7", 7},     {".5", 0.5},  {"1.2.3", 1.2},  {"99999", 99999},
        {"abc", 0},   {"", 0},       {"H430", 0},  {"-", 0},        {"12 34", 12},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(LeadingValue(QString::fromUtf8(text)), value) << text;
}

TEST(StrongLexicon, NumberForClampsToTheEntries)
{
    struct Case {
        double Value;
        int Count;
        int Number;
    };
    // A positive value loses its fraction and is then held between 1 and Count: 3.9 gives 3, 0.5
    // gives 1 and 13 of 12 gives 12. Zero, a negative value or an empty lexicon gives 0. 1e12 does
    // not fit an int, so the cap has to apply before the conversion.
    const Case cases[] = {
        {430, 8674, 430},    {0.5, 12, 1},   {3.9, 12, 3}, {12, 12, 12}, {13, 12, 12},
        {99999, 8674, 8674}, {1e12, 12, 12}, {0, 12, 0},   {-3, 12, 0},  {5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LexiconNumberFor(c.Value, c.Count), c.Number) << c.Value << " of " << c.Count;
}

TEST(StrongLexicon, DefinitionLinksAreNumbersAndTags)
{
    using L = LexiconLanguage;
    struct Case {
        const char* Selected;
        L Current;
        bool Link;
        L Language;
        double Value;
    };
    // A bare number stays in the current language, while a leading H or G in either case chooses
    // the language itself. What follows the letter must be a number above 0, so "God" is no link
    // although it begins with G.
    const Case cases[] = {
        {"559", L::Hebrew, true, L::Hebrew, 559},  {"5", L::Greek, true, L::Greek, 5},
        {"H433", L::Greek, true, L::Hebrew, 433},  {"g260", L::Hebrew, true, L::Greek, 260},
        {"G5368", L::Greek, true, L::Greek, 5368}, {"God", L::Hebrew, false, L::Hebrew, 0},
        {"H", L::Hebrew, false, L::Hebrew, 0},     {"H0", L::Hebrew, false, L::Hebrew, 0},
        {"", L::Greek, false, L::Greek, 0},        {"X12", L::Hebrew, false, L::Hebrew, 0},
    };
    for (const Case& c : cases) {
        const std::optional<LexiconLink> link = DefinitionLink(QString::fromUtf8(c.Selected), c.Current);
        // Ends the test on a mismatch; the values are compared only where a link exists.
        ASSERT_EQ(link.has_value(), c.Link) << c.Selected;
        if (link) {
            EXPECT_EQ(link->Language, c.Language) << c.Selected;
            EXPECT_DOUBLE_EQ(link->Value, c.Value) << c.Selected;
        }
    }
    // The tag has the form DefinitionLink accepts, so a tag made here can be followed as a link.
    EXPECT_EQ(LexiconTag(L::Hebrew, 430), "H430");
    EXPECT_EQ(LexiconTag(L::Greek, 2316), "G2316");
}

TEST(StrongLexicon, FoldingDropsDiacriticsAndApostrophes)
{
    // The result is upper case without accents. Three different apostrophe characters occur in
    // these words and all are dropped, wherever they stand in the word.
    const std::pair<const char*, const char*> cases[] = {
        {"'ĕlôhîym", "ELOHIYM"}, {"agápē", "AGAPE"}, {"tish‛îym", "TISHIYM"}, {"ōphélimos", "OPHELIMOS"},
        {"bârâ'", "BARA"},       {"Aarṓn", "AARON"}, {"’ab", "AB"},           {"plain", "PLAIN"},
    };
    for (const auto& [word, folded] : cases)
        EXPECT_EQ(FoldedLexiconWord(QString::fromUtf8(word)), QString::fromUtf8(folded)) << word;
}

class FixtureLexicon : public ::testing::Test {
protected:
    static StrongLexicon Loaded(LexiconLanguage language)
    {
        StrongLexicon lexicon(FixturePath("strong"), language);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(lexicon.LoadIndex(), std::nullopt);
        return lexicon;
    }
};

TEST_F(FixtureLexicon, EntriesShowNumberWordsAndDefinition)
{
    struct Case {
        LexiconLanguage Language;
        int Number;
        const char* Text;
    };
    // The separators stay when the parts are empty, which is why entry 13 shows two spaces before
    // its brackets. Number 13 also lies beyond the index of 12, so it gives a blank entry without
    // a problem; a number the index has but the data file lacks is reported as damage instead.
    const Case cases[] = {
        {LexiconLanguage::Hebrew, 1, "1 - 'âb (awb) : A primitive word; father. Compare H2."},
        // fields after the fourth are ignored
        {LexiconLanguage::Hebrew, 6, "6 - 'ĕlôahh (el-o'-ah) : Probably prolonged from H7; a deity."},
        // too few fields: the missing ones are empty
        {LexiconLanguage::Hebrew, 7, "7 - 'êl (ale) : "},
        {LexiconLanguage::Hebrew, 12, "12 - yâhh (yaw) : Contracted for H3068: - Jah, the Lord."},
        // beyond the end of the data file
        {LexiconLanguage::Hebrew, 13, "13 -  () : "},
        {LexiconLanguage::Greek, 7, "7 - ággelos () : "},
        {LexiconLanguage::Greek, 12, "12 - ōphélimos (o-fel'-ee-mos) : helpful or serviceable; compare 5."},
    };
    for (const Case& c : cases) {
        const StrongLexicon lexicon = Loaded(c.Language);
        LexiconEntry entry;
        ASSERT_EQ(lexicon.ReadEntry(c.Number, entry), std::nullopt) << c.Number;
        EXPECT_EQ(entry.Number, c.Number);
        EXPECT_EQ(entry.Text(), QString::fromUtf8(c.Text));
    }
    const StrongLexicon hebrew = Loaded(LexiconLanguage::Hebrew);
    EXPECT_EQ(hebrew.Count(), 12);
    EXPECT_EQ(hebrew.Words().at(4), QString::fromUtf8("'ĕlôhîym"));
    EXPECT_EQ(Loaded(LexiconLanguage::Greek).Count(), 12);
}

TEST_F(FixtureLexicon, WordsFoundByTheirBeginning)
{
    // Both searches give a row from 0, or -1 for no match, and differ only for empty text. A plain
    // comparison that ignores case is tried over all words first, and the folded forms only if it
    // finds nothing. "el" matches no word plainly because the words begin with an apostrophe;
    // folded, the first to begin with EL is row 4.
    struct Case {
        LexiconLanguage Language;
        const char* Text;
        int Find;      // FindWord
        int Beginning; // FindBeginning
    };
    const Case cases[] = {
        {LexiconLanguage::Hebrew, "'ĕlô", 4, 4},
        {LexiconLanguage::Hebrew, "'ĔLÔHÎYM", 4, 4}, // any case
        {LexiconLanguage::Hebrew, "'êb", 2, 2},      // the first of two alike
        {LexiconLanguage::Hebrew, "BÂRÂ'", 7, 7},
        // the plain comparison first: 'ĕlôahh begins with 'ĕlôa, folded or not
        {LexiconLanguage::Hebrew, "'ĕlôa", 5, 5},
        // nothing begins so: without diacritics and apostrophes
        {LexiconLanguage::Hebrew, "elohiym", 4, 4},
        {LexiconLanguage::Hebrew, "el", 4, 4},
        {LexiconLanguage::Hebrew, "tishiym", 9, 9},
        {LexiconLanguage::Hebrew, "barak", 8, 8},
        {LexiconLanguage::Greek, "agape", 4, 4},
        {LexiconLanguage::Greek, "AGAPA", 3, 3},
        {LexiconLanguage::Greek, "hagios", 10, 10},
        // longer than every entry that begins with it
        {LexiconLanguage::Hebrew, "bârâ'x", -1, -1},
        {LexiconLanguage::Greek, "agapetoss", -1, -1},
        // untrimmed
        {LexiconLanguage::Hebrew, " bârâ'", -1, -1},
        {LexiconLanguage::Hebrew, "'", 0, 0},
        {LexiconLanguage::Hebrew, "zz", -1, -1},
        // nothing typed: no find, the first entry for the typing
        {LexiconLanguage::Hebrew, "", -1, 0},
    };
    for (const Case& c : cases) {
        const StrongLexicon lexicon = Loaded(c.Language);
        EXPECT_EQ(lexicon.FindWord(QString::fromUtf8(c.Text)), c.Find) << c.Text;
        EXPECT_EQ(lexicon.FindBeginning(QString::fromUtf8(c.Text)), c.Beginning) << c.Text;
    }
}

TEST(StrongLexiconFiles, MissingAndUnreadableFilesAreReported)
{
    TempFolder dir;
    StrongLexicon missing(dir.Path(), LexiconLanguage::Hebrew);
    // The problem carries the path, so this checks which file is named as well as the kind.
    EXPECT_EQ(missing.LoadIndex(), FileProblem::Missing(missing.IndexPath()));
    EXPECT_EQ(missing.Count(), 0);
    LexiconEntry entry;
    // A marker value: a read that fails must leave the caller's entry as it was.
    entry.Definition = "kept";
    EXPECT_EQ(missing.ReadEntry(1, entry), FileProblem::Missing(missing.DataPath()));
    EXPECT_EQ(entry.Definition, "kept");
    // Searching without a loaded index finds nothing rather than failing.
    EXPECT_EQ(missing.FindWord("a"), -1);

    dir.Write("strong/greek.idx", "");
    ASSERT_TRUE(MakeUnreadable(dir.Path("strong/greek.idx")));
    ASSERT_TRUE(MakeUnreadable(dir.Path("strong/greek.dat")));
    StrongLexicon unreadable(dir.Path(), LexiconLanguage::Greek);
    EXPECT_EQ(ProblemKind(unreadable.LoadIndex()), FileProblem::Kind::Unreadable);
    EXPECT_EQ(ProblemKind(unreadable.ReadEntry(1, entry)), FileProblem::Kind::Unreadable);
    EXPECT_EQ(entry.Definition, "kept");

    // the names are found without regard to case
    TempFolder other;
    other.Write("Strong/HEBREW.IDX", "one\r\ntwo\r\n");
    StrongLexicon cased(other.Path(), LexiconLanguage::Hebrew);
    EXPECT_EQ(cased.LoadIndex(), std::nullopt);
    EXPECT_EQ(cased.Words(), QStringList({"one", "two"}));
}

// A data file shorter than its index (empty, not text, cut) is damage for
// the entries it lacks, named with the file; the entries it has still read.
TEST(StrongLexiconFiles, ADataFileShorterThanItsIndexIsDamage)
{
    // Number is the entry asked for and Damaged says whether the data lacks it. Lines are counted
    // by their line feeds, and a last line without one still counts: "one\r\ntwo\r\n" has two
    // entries, so 3 is missing, while in the last case the second line feed closes an empty second
    // entry.
    const struct {
        QByteArray Data;
        int Number;
        bool Damaged;
    } cases[] = {
        {"", 1, true},
        {QByteArray::fromHex("89504e470d1a00000000ff00"), 2, true}, // binary bytes, no line feed
        {"a|t|p|one\r\nb|t|p|two\r\n", 2, false},
        {"a|t|p|one\r\nb|t|p|two\r\n", 3, true},
        {"a|t|p|one\r\nb|t|p|two", 2, false}, // the last line needs no line end
        {"a|t|p|one\r\n\r\n", 2, false},      // an empty line is an entry with no fields
    };
    for (const auto& c : cases) {
        TempFolder dir;
        // The index has three entries in every case, so each number asked for is within it and
        // only the data file can be at fault.
        dir.Write("strong/hebrew.idx", "a\r\nb\r\nc\r\n");
        dir.Write("strong/hebrew.dat", c.Data);
        StrongLexicon lexicon(dir.Path(), LexiconLanguage::Hebrew);
        ASSERT_EQ(lexicon.LoadIndex(), std::nullopt);
        LexiconEntry entry;
        const std::optional<FileProblem> problem = lexicon.ReadEntry(c.Number, entry);
        EXPECT_EQ(ProblemKind(problem), c.Damaged ? std::optional(FileProblem::Kind::Damaged) : std::nullopt)
            << c.Data.toHex().toStdString() << " " << c.Number;
        // Entries that read have no problem to dereference.
        if (problem) {
            EXPECT_TRUE(FileProblemText(*problem).contains("hebrew.dat is damaged"))
                << FileProblemText(*problem).toStdString();
        }
    }
}

// The entry's line is found by counting line feeds a block of bytes at a
// time: lines that meet the ends of the blocks the data file is read in
// (256 KB) read as a plain reading of the lines gives them.
TEST(StrongLexiconFiles, EntriesAcrossTheEndsOfTheBlocksReadWhole)
{
    // Must equal the reader's block size. With another value the lines below would no longer meet
    // the block ends, and the test would pass without checking them.
    constexpr qsizetype Block = 256 * 1024;
    QByteArray data = "\xEF\xBB\xBFw1|t|p|the first, after its byte order mark\r\n";
    // Brings data to exactly size bytes with numbered lines. When the next whole line would not
    // fit, the remaining bytes are padded with "d" and get no line end.
    const auto fillTo = [&data](qsizetype size) {
        for (int i = 0; data.size() < size; ++i) {
            const QByteArray line = "w|t|p|" + QByteArray::number(i) + "\r\n";
            data += data.size() + line.size() <= size ? line : QByteArray(size - data.size(), 'd');
        }
    };
    fillTo(Block - 1);
    // The line feed lands at offset Block - 1, the last byte of the first block, so the "w" after
    // it is the first byte of the second.
    data += "\nw|t|p|a line that begins a block\r\n";
    fillTo(2 * Block - 1);
    data += "\rw|t|p|its CR ends the block before\r\n";     // (the "\r" ends the filler's line)
    data += "w|t|p|" + QByteArray(Block + 3, 'l') + "\r\n"; // longer than a block
    fillTo(4 * Block + 17);
    data += "w|t|p|the last, no line end";
    // The expected lines come from splitting all the bytes at once, with no blocks involved.
    const QStringList lines = SplitTextLines(data);

    TempFolder dir;
    // Only the number of index lines matters here: it has to match the data so that every number
    // asked for lies within the index.
    QByteArray index;
    for (qsizetype i = 0; i < lines.size(); ++i)
        index += "w\r\n";
    dir.Write("strong/greek.idx", index);
    dir.Write("strong/greek.dat", data);
    StrongLexicon lexicon(dir.Path(), LexiconLanguage::Greek);
    ASSERT_EQ(lexicon.LoadIndex(), std::nullopt);
    ASSERT_EQ(lexicon.Count(), lines.size());
    QList<int> numbers;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // A numbered filler line has a digit at position 6, right after "w|t|p|"; a line that is
        // shorter or has something else there was made specially or is padding. Row i is entry i +
        // 1, so i, i + 1 and i + 2 are the entry before, the line itself and the one after.
        // Clamping keeps the ends in range: row 0 gives 1, 1 and 2.
        if (line.size() < 7 || !line.at(6).isDigit()) { // each line made above, and those around it
            for (const qsizetype n : {i, i + 1, i + 2})
                numbers.append(static_cast<int>(std::clamp<qsizetype>(n, 1, lines.size())));
        }
    }
    // Guards the selection itself: 15 numbers mean at least five lines were picked, so the loop
    // below cannot pass by checking next to nothing.
    ASSERT_GE(numbers.size(), 15);
    for (const int number : numbers) {
        LexiconEntry entry;
        ASSERT_EQ(lexicon.ReadEntry(number, entry), std::nullopt) << number;
        const LexiconEntry plain = ParseLexiconLine(number, lines.at(number - 1));
        EXPECT_EQ(entry.Word, plain.Word) << number;
        EXPECT_EQ(entry.Text(), plain.Text()) << number;
    }
    EXPECT_EQ(ParseLexiconLine(1, lines.first()).Definition, "the first, after its byte order mark");
}

TEST(StrongLexiconFiles, AReadErrorInTheMiddleIsNoEndOfFile)
{
    TempFolder dir;
    // 200 short lines make about 5 KB, far less than one 256 KB block, so the read error falls
    // within the first block the reader asks for.
    QByteArray head;
    for (int i = 1; i <= 200; ++i)
        head += "w" + QByteArray::number(i) + "|t|p|definition " + QByteArray::number(i) + "\r\n";
    dir.Write("strong/hebrew.idx", "");
    UnreadableAfter index(dir.Path("strong/hebrew.idx"), head);
    // Without the mount the error cannot be produced, so the test is skipped. Once the first one
    // has worked, the second is asserted.
    if (!index.Made())
        GTEST_SKIP() << "needs a FUSE mount (root)";
    StrongLexicon lexicon(dir.Path(), LexiconLanguage::Hebrew);
    EXPECT_EQ(ProblemKind(lexicon.LoadIndex()), FileProblem::Kind::Unreadable);
    // The 200 lines read before the error are discarded, since a partial index would look like a
    // complete, shorter one.
    EXPECT_EQ(lexicon.Count(), 0); // no part of the list
    dir.Write("strong/hebrew.dat", "");
    UnreadableAfter data(dir.Path("strong/hebrew.dat"), head);
    ASSERT_TRUE(data.Made());
    LexiconEntry entry;
    // The index did not load, yet the entry is found: its line is complete before the error, so
    // the failure after it does not matter.
    EXPECT_EQ(lexicon.ReadEntry(150, entry), std::nullopt); // within the part that reads
    EXPECT_EQ(entry.Definition, "definition 150");
    // Entry 5000 lies beyond the 200 readable lines, so the search runs into the error. Taking
    // that for the end of the file would give a blank or damaged entry instead of an unreadable
    // one.
    EXPECT_EQ(ProblemKind(lexicon.ReadEntry(5000, entry)), FileProblem::Kind::Unreadable);
    EXPECT_EQ(entry.Definition, "definition 150");
}

// ---- the imported library ---------------------------------------------------------------

TEST_F(LibraryTest, StrongLexiconOfTheLibrary)
{
    StrongLexicon hebrew(Library(), LexiconLanguage::Hebrew);
    StrongLexicon greek(Library(), LexiconLanguage::Greek);
    ASSERT_EQ(hebrew.LoadIndex(), std::nullopt);
    ASSERT_EQ(greek.LoadIndex(), std::nullopt);
    EXPECT_EQ(hebrew.Count(), 8674);
    EXPECT_EQ(greek.Count(), 5624);

    // Points at the two lexicons above without owning them; they outlive the table.
    struct Case {
        const StrongLexicon* Lexicon;
        int Number;
        const char* Start;
    };
    // Only the beginning of each text is compared. 8674 and 5624 are the last entries, so reaching
    // them means counting through the whole data file.
    const Case cases[] = {
        {&hebrew, 430, "430 - 'ĕlôhîym (el-o-heem') : Plural of H433; gods"},
        {&hebrew, 8674, "8674 - tattenay (tat-ten-ah'ee) : Of foreign derivation"},
        {&greek, 2316, "2316 - theós (theh'-os) : of uncertain affinity; a deity"},
        {&greek, 5624, "5624 - ōphélimos"},
    };
    for (const Case& c : cases) {
        LexiconEntry entry;
        ASSERT_EQ(c.Lexicon->ReadEntry(c.Number, entry), std::nullopt) << c.Number;
        EXPECT_TRUE(entry.Text().startsWith(QString::fromUtf8(c.Start))) << entry.Text().toStdString();
        EXPECT_FALSE(entry.Definition.isEmpty()) << c.Number;
    }
    // the words as typed without diacritics
    EXPECT_EQ(hebrew.FindWord("elohiym"), 429);
    // The result is a row, one less than the entry number: entry 430 is row 429, and Greek entry
    // 2316 is row 2315.
    EXPECT_EQ(hebrew.FindWord(QString::fromUtf8("'ĕlôhîym")), 429);
    EXPECT_EQ(greek.FindWord("agape"), 25);
    EXPECT_EQ(greek.FindWord(QString::fromUtf8("THEÓS")), 2315);
}

} // namespace
