#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Version.h"

namespace {

// Gives UTF-8 text as std::string, which gtest prints in readable form when a comparison fails.
std::string S(const QString& text)
{
    return text.toStdString();
}

TEST(PassageToRtf, ConvertsMarkupInOrderAndFrames)
{
    // Not const, because PassageToRtf takes the text by reference and converts it in place besides
    // returning the framed result.
    QString text = QStringLiteral("16 For [God] so {a} loved\r\n");
    const QString rtf = PassageToRtf(text, true);
    // The two spaces after \i0 belong there: the first ends the RTF control word and is swallowed
    // by a reader, the second is the passage's own space after the bracket. In the same way the
    // line end becomes \par with one space after it.
    EXPECT_EQ(S(rtf), "{\\rtf {\\colortbl ;\\red255\\green0\\blue0;}"
                      "16 For \\i God\\i0  so {\\super {\\fs0 '}a} loved\\par }");
    // the text itself is converted too, without the frame
    EXPECT_EQ(S(text), "16 For \\i God\\i0  so {\\super {\\fs0 '}a} loved\\par ");
    QString bare = QStringLiteral("a\r\nb");
    EXPECT_EQ(S(PassageToRtf(bare, false)), "a\\par b");
    // The header leaves its group open after the colour table and the footer is the one brace that
    // closes it, so the two must be used together.
    EXPECT_EQ(S(RtfHeader() + RtfFooter()), "{\\rtf {\\colortbl ;\\red255\\green0\\blue0;}}");
}

TEST(Occurrences, CountAndFind)
{
    struct Case {
        const char* text;
        const char* find;
        bool ignoreCase;
        int count;
        // The fields first, last and third are what occurrence numbers 1, -1 and 3 must give. In
        // "a,b,,c" the commas stand at 2, 4 and 5, so last and third are both 5; with two dashes
        // in "a-b-c" third is 0.
        int first;
        int last;
        int third;
    };
    const Case cases[] = {
        {"a,b,,c", ",", false, 3, 2, 5, 5},
        {"a-b-c", "-", false, 2, 2, 4, 0},
        {"aaa", "aa", false, 1, 1, 1, 0}, // no overlap
        {"The the THE", "the", false, 1, 5, 5, 0},
        {"The the THE", "the", true, 3, 1, 9, 9},
        {"Señor SEÑOR", "señor", true, 2, 1, 7, 0}, // beyond ASCII
        {"abc", "", false, 0, 0, 0, 0},             // empty find never loops
        {"", "x", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Decoded before the search, so positions count QChars and not bytes: in "Señor SEÑOR" the
        // second word begins at 7, although ñ takes two bytes in UTF-8.
        const QString text = QString::fromUtf8(c.text);
        const QString find = QString::fromUtf8(c.find);
        SCOPED_TRACE(std::string(c.text) + " / " + c.find);
        EXPECT_EQ(CountOccurrences(text, find, c.ignoreCase), c.count);
        EXPECT_EQ(FindOccurrence(1, text, find, c.ignoreCase), c.first);
        EXPECT_EQ(FindOccurrence(-1, text, find, c.ignoreCase), c.last);
        EXPECT_EQ(FindOccurrence(3, text, find, c.ignoreCase), c.third);
    }
    // Number 0 names no occurrence, and -2 asks for the second from the end where the text holds a
    // single dash.
    EXPECT_EQ(FindOccurrence(0, "a-b", "-"), 0);
    EXPECT_EQ(FindOccurrence(-2, "a-b", "-"), 0);
}

TEST(WholeWordPosition, ExaminesOnlyTheFirstOccurrence)
{
    struct Case {
        const char* text;
        const char* word;
        CompareMode mode;
        // Position of the word, or 0. A later whole word does not rescue a failed first
        // occurrence: in "THAN AN" the first AN is at 3, inside THAN, so the whole word at 6 is
        // not reported.
        int expected;
    };
    const Case cases[] = {
        {"THAN AN", "AN", CompareMode::Exact, 0}, // first occurrence is inside THAN
        {"LORD'S", "LORD", CompareMode::Exact, 1},
        {"LORDS", "LORD", CompareMode::Exact, 0},
        {"A1B", "1", CompareMode::Exact, 0},
        {"THE LORD", "LORD", CompareMode::Exact, 5},
        {"the lord", "LORD", CompareMode::IgnoreCase, 5},
        {"the lord", "LORD", CompareMode::Exact, 0},
        {"lords", "LORD", CompareMode::IgnoreCase, 0}, // lower-case letters are letters too
        {"SEÑORA", "SEÑOR", CompareMode::Exact, 0},    // accented letters are not boundaries
        {"ÉL AMA", "AMA", CompareMode::Exact, 4},
        // the word rule beyond ASCII: letters of every script, the marks of a
        // letter and digits belong to the word
        {"CÆSAR", "SAR", CompareMode::Exact, 0},
        {"CÆSAR’S", "CÆSAR", CompareMode::Exact, 1}, // the right quote is a boundary
        {"SEÑOREASE", "SE", CompareMode::Exact, 0},
        {"SEN\u0303OR", "SEN", CompareMode::Exact, 0}, // N and a combining tilde
        {"\u0301ETAT", "ETAT", CompareMode::Exact, 0}, // a mark before the word
        {"ΑΝΘΡΩΠΟΣ", "ΑΝΘΡΩΠΟ", CompareMode::Exact, 0},
        {"ΛΟΓΟΣ ΗΝ", "λογος", CompareMode::IgnoreCase, 1},
        {"12\u0663", "12", CompareMode::Exact, 0},     // an Arabic-Indic digit
        {"AB\U00010330", "AB", CompareMode::Exact, 0}, // a Gothic letter (a surrogate pair)
        {"\U00010330AB", "AB", CompareMode::Exact, 0},
        {"AB\U0001F600", "AB", CompareMode::Exact, 1}, // an emoji (a surrogate pair) is a boundary
        {"(GOD)", "GOD", CompareMode::Exact, 2},
        {"A-B", "B", CompareMode::Exact, 3},
        {"A\u00A0B", "B", CompareMode::Exact, 3}, // a no-break space
        {"GOD.", "GOD", CompareMode::Exact, 1},
        {"", "GOD", CompareMode::Exact, 0},
        {"GOD", "", CompareMode::Exact, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        EXPECT_EQ(WholeWordPosition(QString::fromUtf8(c.text), QString::fromUtf8(c.word), c.mode), c.expected);
    }
}

TEST(WordRule, WordCharacters)
{
    struct Case {
        // A full code point, so that a row can hold characters beyond 0xFFFF and also values that
        // are no character: a lone surrogate (0xD800) and the first number past the Unicode range
        // (0x110000). Both must give false.
        char32_t c;
        bool word;
    };
    const Case cases[] = {
        {U'A', true},       {U'z', true},          {U'7', true},       {U'\u00C6', true},  {U'\u00F1', true},
        {U'\u03A3', true},  {U'\u05D0', true},     {U'\u0663', true},  {U'\u0303', true},  {U'\u0301', true},
        {U'\u093E', true},  {U'\U00010330', true}, {U'\u02BC', true}, // a modifier letter apostrophe
        {U' ', false},      {U'\'', false},        {U'\u2019', false}, {U'-', false},      {U'_', false},
        {U'\u00A0', false}, {U'\u00B6', false},    {U'\u00B2', false}, {U'\u2160', false}, {U'\U0001F600', false},
        {0xD800, false},    {0x110000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWordCharacter(c.c), c.word) << std::hex << unsigned(c.c);
        // The QChar overload takes one UTF-16 unit. Without this guard the cast would cut U+1F600
        // down to 0xF600 and test another character.
        if (c.c <= 0xFFFF) {
            EXPECT_EQ(IsWordCharacter(QChar(char16_t(c.c))), c.word) << std::hex << unsigned(c.c);
        }
    }

    // before and at a position: a surrogate pair is one character
    const QString text = QString::fromUcs4(U"a\U00010330 ");
    // The text is four QChars: a at 0, the surrogate pair at 1 and 2, the space at 3. Before
    // offset 3 the two halves must be joined to be seen as a letter, and nothing precedes offset
    // 0. Offset 4 is the end of the text and must answer false.
    EXPECT_FALSE(IsWordCharacterBefore(text, 0));
    EXPECT_TRUE(IsWordCharacterBefore(text, 1));
    EXPECT_TRUE(IsWordCharacterBefore(text, 3));
    EXPECT_TRUE(IsWordCharacterAt(text, 1));
    EXPECT_FALSE(IsWordCharacterAt(text, 3));
    EXPECT_FALSE(IsWordCharacterAt(text, 4));
    // From 0, three units take in a and both halves of the pair and stop at the space, so they are
    // a whole word; one unit stops right before the Gothic letter, so it is not.
    EXPECT_TRUE(IsWholeWordAt(text, 0, 3));
    EXPECT_FALSE(IsWholeWordAt(text, 0, 1));
}

TEST(SmallRoutines, StartsWithDigitAndSplit)
{
    EXPECT_TRUE(StartsWithDigit(" 3 John"));
    EXPECT_TRUE(StartsWithDigit("0"));
    EXPECT_FALSE(StartsWithDigit(""));
    EXPECT_FALSE(StartsWithDigit("   "));
    EXPECT_FALSE(StartsWithDigit("John 3"));
    EXPECT_FALSE(StartsWithDigit(QString::fromUtf8("٣"))); // only 0-9 count

    EXPECT_EQ(SplitToList("a;b;;c", ";"), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(SplitToList("axbXc", "x"), (QStringList{"a", "b", "c"})); // delimiter case ignored
    EXPECT_EQ(SplitToList("abc", ";"), (QStringList{"abc"}));
    EXPECT_EQ(SplitToList("", ";"), (QStringList{""}));
}

TEST(SmallRoutines, LeadingNumberClampsToSixteenBits)
{
    EXPECT_EQ(LeadingNumber("  16 For God"), 16);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    // This number fits an int and is merely clamped; the thirty digits below do not fit 64 bits,
    // so the limit must hold while the digits are being read, not just afterwards.
    EXPECT_EQ(LeadingNumber("99999999"), 32767);
    EXPECT_EQ(LeadingNumber("123456789012345678901234567890"), 32767);
    EXPECT_EQ(ClampToInt16(-40000), -32768);
}

TEST(SmallRoutines, VersionStringComesFromTheBuild)
{
    const QString version = VersionString();
    // Only the shape, three numbers with dots, and the major number are fixed here, so a new minor
    // or patch number needs no change to the test.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << S(version);
    EXPECT_EQ(version.split('.').first().toInt(), QUORVANE_VERSION_MAJOR);
}

// A marker line is told on its bytes as its decoded text reads: trimmed of
// spaces, tabs and CRs and in capitals, "CHAPTER n" is the marker of n; one
// whose first seven characters are "CHAPTER" reads as a marker line, with the
// number after them.
TEST(ChapterMarkerLines, ReadAsTheDecodedLineReads)
{
    struct Case {
        QByteArray line;
        bool ofTwo;
        int number; // -1: not a marker line
    };
    const Case cases[] = {
        {"CHAPTER 2", true, 2},
        {"  chapter 2 \t", true, 2},
        {"\t\rChApTeR 2\r", true, 2},
        {"cHAPTER 3", false, 3},
        {"CHAPTER  2", false, 2},
        {"CHAPTER 02", false, 2},
        {"CHAPTER2", false, 2},
        {"CHAPTER 2 notes", false, 2},
        {"Chapter and verse", false, 0},
        {"CHAPTER", false, 0},
        {"CHAPTER 99999", false, 32767},
        {"CHAPTER 2\xE9", false, 2},         // Windows-1252
        {"CHAPTER 2 caf\xC3\xA9", false, 2}, // UTF-8
        {"\xEF\xBB\xBF"
         "CHAPTER 2",
         false, -1},                     // a byte order mark
        {"\xC3\xA7hapter 2", false, -1}, // c with cedilla
        {"C\xE1\xBA\x96"
         "APTER 2",
         false, -1}, // h with line below: its capital is H and a mark
        {"compare chapter 2", false, -1},
        {"chapte", false, -1},
        {"", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toPercentEncoding().toStdString());
        EXPECT_EQ(IsChapterMarkerOf(c.line, 2), c.ofTwo);
        EXPECT_EQ(ChapterMarkerNumber(c.line), c.number);
    }

    // In a file: the heading is never a marker line; CR LF and LF end lines.
    const QByteArray file = "CHAPTER 1\r\ncompare\nChapter 2\r\nCHAPTER 3";
    QList<int> starts;
    for (const ByteLine& line : MarkerLines(file))
        starts.append(static_cast<int>(line.Start));
    EXPECT_EQ(starts, (QList<int>{19, 30}));
}

// Gives each test a fresh book with a heading and three chapters, so a rewrite in one test cannot
// affect the next. Result returns raw bytes, which makes line ends and encoding part of the
// comparison.
class ReplaceChapterTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("notes/Book.dat", "Heading\r\nCHAPTER 1\r\none\r\nCHAPTER 2\r\ntwo a\r\ntwo b\r\n"
                                    "CHAPTER 3\r\nthree\r\n");
    }
    QByteArray Result() const { return dir.Read("notes/Book.dat"); }
    TempFolder dir;
};

TEST_F(ReplaceChapterTextTest, ReplacesOneChapterAndKeepsTheRest)
{
    // The path has another case, a backslash and no .dat, yet the existing Book.dat is rewritten;
    // a second file beside it would show in the folder listing at the end.
    ReplaceChapterText(dir.Path("NOTES\\book"), 2, "new two");
    EXPECT_EQ(Result(), "Heading\r\nCHAPTER 1\r\none\r\nCHAPTER 2\r\nnew two\r\nCHAPTER 3\r\nthree\r\n");
    ReplaceChapterText(dir.Path("notes/Book"), 3, "new three");
    EXPECT_EQ(Result(), "Heading\r\nCHAPTER 1\r\none\r\nCHAPTER 2\r\nnew two\r\nCHAPTER 3\r\nnew three\r\n");
    // The new text is followed by CR LF even when it is empty, so one blank line remains between
    // the two markers.
    ReplaceChapterText(dir.Path("notes/Book"), 1, "");
    EXPECT_EQ(Result(), "Heading\r\nCHAPTER 1\r\n\r\nCHAPTER 2\r\nnew two\r\nCHAPTER 3\r\nnew three\r\n");
    // no temporary file is left behind
    EXPECT_EQ(QDir(dir.Path("notes")).entryList(QDir::Files), QStringList{"Book.dat"});
}

TEST_F(ReplaceChapterTextTest, MarkersAreFoundTrimmedAndInAnyCase)
{
    // The indented "  Chapter 2 " must count as a marker, or the replacement of chapter 1 would
    // run on and take "old" with it. NEW gets CR LF although the other lines end in LF.
    dir.Write("notes/Book.dat", "Heading\nchapter 1\none\n  Chapter 2 \nold\n");
    ReplaceChapterText(dir.Path("notes/Book"), 1, "NEW");
    EXPECT_EQ(Result(), "Heading\nchapter 1\nNEW\r\n  Chapter 2 \nold\n");
}

// Only the chapter's own lines are written anew (UTF-8, CR LF); every other
// line keeps its bytes and its line end, a byte order mark and a missing
// final line end included.
TEST_F(ReplaceChapterTextTest, KeepsTheBytesOfEveryOtherLine)
{
    struct Case {
        const char* name;
        QByteArray file;
        int chapter;
        QByteArray expected;
    };
    const Case cases[] = {
        {"BOM, Windows-1252 heading and lines, LF line ends",
         "\xEF\xBB\xBFG\xE9n\xE8se\nCHAPTER 1\ncaf\xE9\r\nCHAPTER 2\nold\nCHAPTER 3\nna\xEFve\n", 2,
         "\xEF\xBB\xBFG\xE9n\xE8se\nCHAPTER 1\ncaf\xE9\r\nCHAPTER 2\nn\xC3\xA9w\r\nCHAPTER 3\nna\xEFve\n"},
        {"no final line end after another chapter", "H\r\nCHAPTER 1\r\nold\r\nCHAPTER 2\nlast \xE9", 1,
         "H\r\nCHAPTER 1\r\nn\xC3\xA9w\r\nCHAPTER 2\nlast \xE9"},
        {"the chapter's marker is the last line, without a line end", "H\nCHAPTER 1\none\nCHAPTER 2", 2,
         "H\nCHAPTER 1\none\nCHAPTER 2\r\nn\xC3\xA9w\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("notes/Book.dat", c.file);
        // The é of the new text must come out as the two bytes C3 A9, while the single byte E9 in
        // the other lines stays as it is; decoding and encoding the whole file would change those
        // too. In the last row the marker has no line end, so CR LF is put after it first.
        ReplaceChapterText(dir.Path("notes/Book"), c.chapter, QStringLiteral(u"n\u00e9w"));
        EXPECT_EQ(Result(), c.expected);
    }
}

TEST_F(ReplaceChapterTextTest, ChapterWithoutMarkerLeavesTheTextUnchanged)
{
    const QByteArray before = Result();
    // No marker for chapter 7 exists, so the new text is dropped without an error.
    ReplaceChapterText(dir.Path("notes/Book"), 7, "lost?");
    EXPECT_EQ(Result(), before);
}

TEST_F(ReplaceChapterTextTest, MissingFileIsAnErrorAndCreatesNothing)
{
    try {
        ReplaceChapterText(dir.Path("notes/Other"), 1, "x");
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 53);
        EXPECT_TRUE(error.File().endsWith("notes/Other.dat")) << S(error.File());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.Path("notes/Other.dat")));
}

// A read that fails (at once, or after the first chapters) is error 75 and
// nothing is written: a rewrite of what was read would lose every later
// chapter.
TEST_F(ReplaceChapterTextTest, ReadFailureIsAnErrorAndWritesNothing)
{
    // Asks for chapter 1 in both cases, and ADD_FAILURE records a lack of error without ending the
    // test.
    auto expectError75 = [](const QString& base) {
        try {
            ReplaceChapterText(base, 1, "new");
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 75);
            EXPECT_TRUE(error.File().endsWith(".dat")) << S(error.File());
        }
    };
    ASSERT_TRUE(MakeUnreadable(dir.Path("notes/John.dat")));
    expectError75(dir.Path("notes/JOHN"));
    // The link still being there shows that no new file was renamed over it.
    EXPECT_EQ(QFileInfo(dir.Path("notes/John.dat")).symLinkTarget(), "/proc/self/mem");

    QByteArray head = "John\r\nCHAPTER 1\r\nold one\r\n";
    // Chapter 1 ends well before the failing read, as the marker of chapter 2 follows the long
    // line. The replacement could thus be worked out, and the error must still win.
    head += QByteArray(70000, 'x') + "\r\nCHAPTER 2\r\ntwo";
    const UnreadableAfter cut(dir.Path("notes/Mark.dat"), head);
    if (!cut.Made())
        GTEST_SKIP() << "cannot mount a test file system here (not root?)";
    expectError75(dir.Path("notes/Mark"));
    EXPECT_EQ(cut.WriteAttempts(), 0);
}

} // namespace
