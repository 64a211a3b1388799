// quorvane-cli lexicon over the lexicon fixture (tests/fixtures/strong, no
// translation: the lexicon needs none) and over the imported library.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Queries the lexicon by number, tag and word in a child process, and checks the printed entry or
// the error. The first test runs one table over the shared fixture. The second builds three
// temporary homes, each broken in its own way, and expects exit code 2 with a single line of
// error. The last one repeats a few lookups on the imported library, matching mostly the start of
// the output.
ProcessRun Lexicon(const QString& home, const QStringList& arguments)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), QStringList({"--home", home, "lexicon"}) + arguments);
}

TEST(CliLexicon, PrintsTheEntryAsTheWindowShowsIt)
{
    struct Case {
        QStringList Arguments;
        int Code;
        QByteArray Out;
        QByteArray Err = "";
    };
    // Several spellings of a query must all lead to this one entry, so its text is kept once.
    const QByteArray elohiym = "5 - 'ĕlôhîym (el-o-heem') : Plural of H6; gods; see also 8: - God.\n";
    // Hebrew is searched unless --greek or a G tag says otherwise, so agape alone finds nothing.
    // Words match without their accents and from their beginning: 'ĔLÔH is enough for entry 5.
    // Numbers outside the entries still give one, 0.5 the entry 1 and 99999 the entry 12. A tag
    // needs its capital, so h5 is looked up as a word, and after -- even --greek is a word.
    const Case cases[] = {
        {{"H5"}, 0, elohiym},
        {{"5"}, 0, elohiym},
        {{"0005"}, 0, elohiym},
        {{"elohiym"}, 0, elohiym},
        {{"'ĔLÔH"}, 0, elohiym},
        {{"0.5"}, 0, "1 - 'âb (awb) : A primitive word; father. Compare H2.\n"},
        {{"99999"}, 0, "12 - yâhh (yaw) : Contracted for H3068: - Jah, the Lord.\n"},
        {{"7"}, 0, "7 - 'êl (ale) : \n"},
        {{"G5"}, 0, "5 - agápē (ag-ah'-pay) : from G4; love, i.e. affection or benevolence:--charity, love.\n"},
        {{"--greek", "agape"},
         0,
         "5 - agápē (ag-ah'-pay) : from G4; love, i.e. affection or benevolence:--charity, love.\n"},
        {{"agape", "--greek"},
         0,
         "5 - agápē (ag-ah'-pay) : from G4; love, i.e. affection or benevolence:--charity, love.\n"},
        {{"--greek", "5"},
         0,
         "5 - agápē (ag-ah'-pay) : from G4; love, i.e. affection or benevolence:--charity, love.\n"},
        // a tag names its language
        {{"--greek", "H5"}, 0, elohiym},
        // not found
        {{"agape"}, 1, "", "quorvane-cli: no lexicon entry found for agape\n"},
        {{"bârâ'x"}, 1, "", "quorvane-cli: no lexicon entry found for bârâ'x\n"},
        {{"h5"}, 1, "", "quorvane-cli: no lexicon entry found for h5\n"},
        {{"--", "--greek"}, 1, "", "quorvane-cli: no lexicon entry found for --greek\n"},
    };
    const QString home = FixturePath("strong");
    for (const Case& c : cases) {
        const ProcessRun run = Lexicon(home, c.Arguments);
        const std::string label = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Code, c.Code) << label << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out) << label;
        EXPECT_EQ(run.Err, c.Err) << label;
    }
}

TEST(CliLexicon, MissingFilesAndUsageErrorsExitWithTwo)
{
    TempFolder dir;
    dir.CopyFixture("strong/strong", "strong");
    // Replaces any copied Greek index before it is made unreadable; the Hebrew files stay as they
    // were.
    dir.Write("strong/greek.idx", "");
    ASSERT_TRUE(MakeUnreadable(dir.Path("strong/greek.idx")));
    TempFolder noData;
    // An index without its data file. With --greek neither file exists, and the message names the
    // index, which shows that it is checked first.
    noData.Write("strong/hebrew.idx", "one\r\n");
    TempFolder cut; // data shorter than its index
    cut.Write("strong/hebrew.idx", "one\r\ntwo\r\n");
    // The index lists two entries and the data has one line, so H2 passes the index and fails only
    // when its line is fetched.
    cut.Write("strong/hebrew.dat", "one|o|o|first\r\n");
    struct Case {
        QString Home;
        QStringList Arguments;
        // Only a beginning, since some messages go on with details that the test does not fix.
        QByteArray ErrStart;
    };
    // The last two cases are usage errors. They use the home with the unreadable Greek index, yet
    // must complain about the arguments and not about that file.
    const Case cases[] = {
        {dir.Path(), {"G5"}, "quorvane-cli: " + dir.Path().toUtf8() + "/strong/greek.idx cannot be read"},
        {noData.Path(), {"1"}, "quorvane-cli: " + noData.Path().toUtf8() + "/strong/hebrew.dat is missing\n"},
        {noData.Path(), {"--greek", "1"}, "quorvane-cli: " + noData.Path().toUtf8() + "/strong/greek.idx is missing\n"},
        {cut.Path(),
         {"H2"},
         "quorvane-cli: " + cut.Path().toUtf8() + "/strong/hebrew.dat is damaged (it has no line for entry 2"},
        {dir.Path(), {}, "quorvane-cli: lexicon needs a number, a tag or a word\n"},
        {dir.Path(), {"--hebrew", "5"}, "quorvane-cli: unknown lexicon option --hebrew\n"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Lexicon(c.Home, c.Arguments);
        const std::string label = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Code, 2) << label;
        EXPECT_EQ(run.Out, "") << label;
        EXPECT_TRUE(run.Err.startsWith(c.ErrStart)) << label << ": " << run.Err.toStdString();
        // Exactly one newline means that usage errors, too, print no further help text here.
        EXPECT_EQ(run.Err.count('\n'), 1) << label << ": one line";
    }
}

TEST_F(LibraryTest, CliLexiconOfTheLibrary)
{
    const ProcessRun hebrew = Lexicon(Library(), {"H430"});
    EXPECT_EQ(hebrew.Code, 0);
    EXPECT_TRUE(hebrew.Out.startsWith("430 - 'ĕlôhîym (el-o-heem') : Plural of H433;")) << hebrew.Out.toStdString();
    const ProcessRun greek = Lexicon(Library(), {"G2316"});
    EXPECT_EQ(greek.Code, 0);
    EXPECT_TRUE(greek.Out.startsWith("2316 - theós (theh'-os) : ")) << greek.Out.toStdString();
    // left counts bytes, not characters: á takes two in UTF-8, so these ten bytes are the nine
    // characters of the expected text.
    EXPECT_EQ(Lexicon(Library(), {"--greek", "agape"}).Out.left(10), "26 - agáp");
}

} // namespace
