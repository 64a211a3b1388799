// quorvane-cli search over the search fixture (tests/fixtures/search, whose
// only translation is SRCH).
#include "TestSupport.h"
#include "settings/SettingsRecords.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Runs the command-line program as a separate process and checks the exit code, output and error
// text of its search command. Search puts the home folder and the command name before a case's
// arguments, so the tables hold only what follows the word search. The first and third tests read
// the shared fixture; the second deletes a book and rewrites the settings, so it works on a
// temporary copy. A search that runs ends with code 0 even when it has to report a limit or a
// missing book, and a usage error ends with 2.
ProcessRun Search(const QString& home, const QStringList& arguments)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), QStringList({"--home", home, "search"}) + arguments);
}

// The notice belongs on the error stream, so the output holds nothing but result lines and can be
// piped on.
const QByteArray TooMany3 = "quorvane-cli: There were over a 3 results for your search,\n"
                            "please narrow it down or use the advanced search feature!\n";

TEST(CliSearch, PrintsResultsOnePerLine)
{
    // Err is compared whole, so an empty one means the run may print no notice at all.
    struct Case {
        QStringList Arguments;
        QByteArray Out;
        QByteArray Err;
    };
    // The results are compared byte for byte, order included: Psalms 2:9 stands before Psalms 1:1,
    // and sorting them by chapter would fail here.
    const Case cases[] = {
        // quick (the default): the result lines
        {{"love", "god"},
         "Genesis 2:1 God is love.\nPsalms 2:9 Carried over: love and god.\nPsalms 1:1 Blessed is the man: god is love\n"
         "John 1:16 For God so loved the world, that he gave his only begotten Son.\n",
         ""},
        {{"--word", "--books", "Gen-Ps", "LOVE", "god"},
         "Genesis 2:1 God is love.\nPsalms 2:9 Carried over: love and god.\nPsalms 1:1 Blessed is the man: god is love\n",
         ""},
        // the advanced routines: references
        {{"--mode", "all", "--word", "love", "god"}, "Genesis 2:1\nPsalms 2:9\nPsalms 1:1\n", ""},
        {{"--mode", "exact", "is love"}, "Genesis 2:1\nPsalms 1:1\n", ""},
        {{"--mode", "any", "--books", "jn", "only", "Word"}, "John 1:1\nJohn 1:16\nJohn 1:18\n", ""},
        // past the limit: one word runs the exact phrase and keeps the first N ...
        {{"--mode", "any", "--limit", "3", "love"}, "Genesis 1:5\nGenesis 1:6\nGenesis 2:1\n", TooMany3},
        // ... the word routines list nothing
        {{"--mode", "all", "--limit", "3", "is", "love"},
         "",
         "quorvane-cli: There were over a 3 results for your "
         "search,\nplease narrow it down or use the advanced "
         "search feature!\n"},
        {{"--limit", "3", "love"},
         "Genesis 1:5 Beloved, love one another.\nGenesis 1:6 Love2 is no word, nor is 2love.\n"
         "Genesis 2:1 God is love.\n",
         TooMany3},
    };
    const QString home = FixturePath("search");
    // The joined arguments name the failing case, and the EXPECT checks let the remaining cases
    // run after a failure.
    for (const Case& c : cases) {
        const ProcessRun run = Search(home, c.Arguments);
        const std::string label = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Code, 0) << label << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out) << label;
        EXPECT_EQ(run.Err, c.Err) << label;
    }
}

TEST(CliSearch, LimitFromGeneralSettingsAndMissingBook)
{
    TempFolder dir;
    dir.CopyFixture("search/SRCH", "SRCH");
    GeneralSettings settings;
    // This stored limit counts only when the command line gives no --limit, as in the first run
    // below.
    settings.SearchResults = 1;
    ASSERT_TRUE(WriteGeneralSettings(dir.Path("general.cfg"), settings));
    // The name on disk is PSALMS.DAT in oldtest, while the message expected further down spells it
    // OldTest/Psalms.dat.
    ASSERT_TRUE(QFile::remove(dir.Path("SRCH/oldtest/PSALMS.DAT")));
    const ProcessRun run = Search(dir.Path(), {"--mode", "exact", "god"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, "Genesis 1:1\n");
    // The missing Psalms file is not mentioned here. Genesis alone holds two matches, 1:1 and 2:1,
    // which is already more than the limit of 1.
    EXPECT_EQ(run.Err, "quorvane-cli: There were over a 1 results for your search,\n"
                       "please narrow it down or use the advanced search feature!\n");

    // The option overrides the stored limit of 1. With room for all six matches the search passes
    // the gap at Psalms, goes on into John and still ends with code 0.
    const ProcessRun all = Search(dir.Path(), {"--limit", "100", "--mode", "exact", "god"});
    EXPECT_EQ(all.Code, 0);
    EXPECT_EQ(all.Out, "Genesis 1:1\nGenesis 2:1\nJohn 2:3\nJohn 1:1\nJohn 1:16\nJohn 1:18\n");
    EXPECT_EQ(all.Err, "quorvane-cli: " + dir.Path("SRCH").toUtf8()
                           + "/OldTest/Psalms.dat is missing or cannot be read; its book was not searched\n");

    // a stored limit out of its range is said, and the default is used
    dir.Write("general.cfg", QByteArray("\xFF\xFF\x00\x80", 4));
    // Six matches fit under the default of 1000 as they did under 100, so the output must equal
    // that of the run before.
    const ProcessRun damaged = Search(dir.Path(), {"--mode", "exact", "god"});
    EXPECT_EQ(damaged.Code, 0);
    EXPECT_EQ(damaged.Out, all.Out);
    // Only the start is compared, because Psalms is still missing and the error text may go on
    // after this line.
    EXPECT_TRUE(damaged.Err.startsWith("quorvane-cli: " + dir.Path("general.cfg").toUtf8()
                                       + " is damaged: the search limit -32768 cannot be right; 1000 is used\n"))
        << damaged.Err.toStdString();
}

TEST(CliSearch, UsageErrorsExit2)
{
    struct Case {
        QStringList Arguments;
        QByteArray Err; // the first line
    };
    // A query of blanks counts as no query, and a range must follow the order of the books:
    // John-Gen is refused because Genesis comes before John.
    const Case cases[] = {
        {{}, "quorvane-cli: search needs a query"},
        {{"--word", "  "}, "quorvane-cli: search needs a query"},
        {{"--mode", "fuzzy", "x"}, "quorvane-cli: --mode is quick, exact, all or any, not fuzzy"},
        {{"--limit", "-1", "x"}, "quorvane-cli: --limit is a number from 0 to 32767, not -1"},
        {{"--limit"}, "quorvane-cli: --limit needs a value"},
        {{"--fast", "x"}, "quorvane-cli: unknown search option --fast"},
        {{"--books", "Gen,Acts", "x"}, "quorvane-cli: --books: no book Acts"},
        {{"--books", "John-Gen", "x"}, "quorvane-cli: --books: the range John-Gen runs backwards"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Search(FixturePath("search"), c.Arguments);
        EXPECT_EQ(run.Code, 2) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Err.left(run.Err.indexOf('\n')), c.Err) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    // A home folder that does not exist ends with 2 as well. Only the start is compared, as more
    // text follows the colon.
    const ProcessRun run = Search(FixturePath("search/nowhere"), {"x"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: program folder not found: "));
}

} // namespace
