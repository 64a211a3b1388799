// How the windowed program reads its command line (what its start-up does
// with it: test_frmLoadVersion).
#include "app/Program.h"
#include "bible/TextUtil.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Each row of the table is parsed on its own and compared field by field; the text to print is
// then checked according to the row's expected action.
TEST(CommandLine, ReadsTheFolderTheTranslationAndTheReference)
{
    const struct {
        QStringList Arguments;
        Action Do;
        QString Home;
        // Empty in the help, version and problem rows even where a translation was given: KJV
        // followed by -h must leave no translation behind.
        QString Version;
        // The words after the translation, joined by single spaces, so John and 3:16 as two
        // arguments equal "John 3:16" as one. A --home and its folder are left out wherever they
        // stand.
        QString Reference;
    } cases[] = {
        {{}, Action::Run, "", "", ""},
        {{"KJV"}, Action::Run, "", "KJV", ""},
        {{"KJV", "John 3:16"}, Action::Run, "", "KJV", "John 3:16"},
        {{"KJV", "John", "3:16"}, Action::Run, "", "KJV", "John 3:16"},
        {{"--home", "/tmp/h", "KJV", "Song", "of", "Solomon", "2:1"},
         Action::Run,
         "/tmp/h",
         "KJV",
         "Song of Solomon 2:1"},
        {{"KJV", "--home", "/tmp/h", "1 jn"}, Action::Run, "/tmp/h", "KJV", "1 jn"},
        {{"--home=/tmp/h"}, Action::Run, "/tmp/h", "", ""},
        {{"--", "--odd", "Gen"}, Action::Run, "", "--odd", "Gen"},
        {{"--help"}, Action::ShowHelp, "", "", ""},
        {{"KJV", "-h"}, Action::ShowHelp, "", "", ""},
        {{"--version"}, Action::ShowVersion, "", "", ""},
        {{"-v", "KJV"}, Action::ShowVersion, "", "", ""},
        {{"--bogus", "KJV"}, Action::Problem, "", "", ""},
        {{"KJV", "--home"}, Action::Problem, "", "", ""},
    };
    for (const auto& c : cases) {
        // Rows two and three of the KJV cases join to the same trace text, since argument
        // boundaries are lost.
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(c.Arguments);
        EXPECT_EQ(line.Do, c.Do);
        EXPECT_EQ(line.Home, c.Home);
        EXPECT_EQ(line.Version, c.Version);
        EXPECT_EQ(line.Reference, c.Reference);
        // Chosen by the expected action, so a wrongly parsed one still has its text checked.
        switch (c.Do) {
        case Action::Run: EXPECT_EQ(line.Text, ""); break;
        case Action::ShowHelp:
            EXPECT_TRUE(line.Text.startsWith("Usage: quorvane [options] [TRANSLATION] [REFERENCE...]\n"))
                << line.Text.toStdString();
            EXPECT_TRUE(line.Text.contains("--home <DIR>")) << line.Text.toStdString();
            break;
        case Action::ShowVersion: EXPECT_EQ(line.Text, "quorvane " + VersionString() + "\n"); break;
        case Action::Problem:
            // The wording of the complaint is left open; only the program's name before it and the
            // usage starting on a new line are fixed.
            EXPECT_TRUE(line.Text.startsWith("quorvane: ")) << line.Text.toStdString();
            EXPECT_TRUE(line.Text.contains("\nUsage: quorvane [options]")) << line.Text.toStdString();
            break;
        }
    }
}

} // namespace
