// quorvane-cli commentary: what the commentary tab shows for the chapter of a
// reference, in the commentary --name names or the one window.ini keeps, and
// the exit codes of a chapter without an entry, an unknown commentary and a
// reference that names nothing.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the commentary command in a child process over a temporary home holding two small
// commentaries, and compares exit code, standard output and standard error. SetUp builds that home
// afresh for each test, and Commentary puts the home and the command name before a case's own
// arguments. The table test covers lookups with and without a name, while the second test rewrites
// window.ini between runs to see which commentary is chosen.
class CliCommentary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The commentaries are added on top of the copied home. The fixture must bring none of its
        // own, because the last test expects a plain copy to have none installed.
        dir.CopyFixture("home", "home");
        WriteCommentaryFolder(dir, "home/ORV", "Matthew Henry's Concise Commentary", "Genesis", 3,
                              "Genesis\r\nCHAPTER 1\r\nThe creation.\r\nCHAPTER 2\r\nThe rest.\r\n");
        // ORV sits directly in the home and Psalter under commentaries, so both places are
        // covered. The folder name differs from the title on purpose: --name takes the folder,
        // messages about a chapter print the title.
        WriteCommentaryFolder(dir, "home/commentaries/Psalter", "Notes on Song", "Song of Solomon", 8,
                              "Song - Notes\r\nCHAPTER 1\r\nVerse 2\r\nA kiss.\r\n");
    }

    ProcessRun Commentary(const QStringList& arguments) const
    {
        return RunProcess(QStringLiteral(QUORVANE_CLI),
                          QStringList{"--home", dir.Path("home"), "commentary"} + arguments);
    }

    TempFolder dir;
};

TEST_F(CliCommentary, PrintsWhatTheTabShows)
{
    // Code 1 means the lookup found nothing, code 2 that the command could not start one. The
    // CHAPTER 1 line of the file comes out as GENESIS 1, and 1:3 still prints the whole chapter.
    const struct {
        QStringList Arguments;
        int Code;
        QByteArray Out;
        // Cases that succeed leave this out and so require an empty standard error.
        QByteArray Err = "";
    } cases[] = {
        {{"gen", "1:3"}, 0, "GENESIS 1\nMatthew Henry's Concise Commentary\r\nGENESIS 1\r\nThe creation.\r\n"},
        {{"--name", "psalter", "song", "1"},
         0,
         "SONG OF SOLOMON 1\nNotes on Song\r\nSONG OF SOLOMON 1\r\nVerse 2\r\nA kiss.\r\n"},
        {{"judges", "1"}, 1, "", "quorvane-cli: Matthew Henry's Concise Commentary has no entry on JUDGES 1.\n"},
        {{"--name", "Psalter", "gen", "1"}, 1, "", "quorvane-cli: Notes on Song has no entry on GENESIS 1.\n"},
        {{"--name", "Nope", "gen", "1"},
         2,
         "",
         "quorvane-cli: no commentary Nope in " + dir.Path("home").toUtf8() + "; installed: ORV, Psalter\n"},
        {{"Nothing", "1"}, 1, "", "quorvane-cli: no passage found for Nothing 1\n"},
        {{}, 2, "", "quorvane-cli: commentary needs a REFERENCE\n"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = Commentary(c.Arguments);
        EXPECT_EQ(run.Code, c.Code) << c.Arguments.join(' ').toStdString() << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Err, c.Err) << c.Arguments.join(' ').toStdString();
    }
}

TEST_F(CliCommentary, WithoutANameTheOneWindowIniKeepsElseTheFirst)
{
    dir.Write("home/window.ini", "[load]\r\nversion=MINI\r\n[main]\r\ncommentary=Psalter\r\n");
    // Only Psalter has Song of Solomon, so falling back to ORV here would print no text and fail
    // the check.
    EXPECT_TRUE(Commentary({"song", "1"}).Out.endsWith("Verse 2\r\nA kiss.\r\n"));
    // a commentary window.ini names that is gone: ORV
    dir.Write("home/window.ini", "[load]\r\nversion=MINI\r\n[main]\r\ncommentary=Gone\r\n");
    EXPECT_TRUE(Commentary({"gen", "2"}).Out.endsWith("GENESIS 2\r\nThe rest.\r\n"));
    // none installed
    TempFolder empty;
    // The same fixture without the two folders SetUp adds.
    empty.CopyFixture("home", "home");
    const ProcessRun none =
        RunProcess(QStringLiteral(QUORVANE_CLI), {"--home", empty.Path("home"), "commentary", "gen", "1"});
    EXPECT_EQ(none.Code, 2);
    EXPECT_EQ(none.Err, "quorvane-cli: no commentary is installed in " + empty.Path("home").toUtf8() + "\n");
}

} // namespace
