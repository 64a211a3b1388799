// The windowed program's command line: how it is read, and what the start-up
// opens and shows for it.
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/TextUtil.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsTheFolderTheTranslationAndTheReference)
{
    const struct {
        QStringList Arguments;
        Action Do;
        QString Home;
        QString Version;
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
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(c.Arguments);
        EXPECT_EQ(line.Do, c.Do);
        EXPECT_EQ(line.Home, c.Home);
        EXPECT_EQ(line.Version, c.Version);
        EXPECT_EQ(line.Reference, c.Reference);
        switch (c.Do) {
        case Action::Run: EXPECT_EQ(line.Text, ""); break;
        case Action::ShowHelp:
            EXPECT_TRUE(line.Text.startsWith("Usage: quorvane [options] [TRANSLATION] [REFERENCE...]\n"))
                << line.Text.toStdString();
            EXPECT_TRUE(line.Text.contains("--home <DIR>")) << line.Text.toStdString();
            break;
        case Action::ShowVersion: EXPECT_EQ(line.Text, "quorvane " + VersionString() + "\n"); break;
        case Action::Problem:
            EXPECT_TRUE(line.Text.startsWith("quorvane: ")) << line.Text.toStdString();
            EXPECT_TRUE(line.Text.contains("\nUsage: quorvane [options]")) << line.Text.toStdString();
            break;
        }
    }
}

// The start-up over a folder whose saved translation (OTHER) opens by
// itself: a translation named on the command line opens instead, and the
// reference after it is shown as the reference box shows it. Words that name
// no translation but read as a reference (a book, then numbers) are the
// reference, over the saved translation, even when it finds nothing; words
// that are neither are said to be no translation.
TEST(CommandLine, TheStartUpOpensTheTranslationAndShowsTheReference)
{
    const struct {
        const char* Version;
        const char* Reference;
        const char* Opened;
        const char* Title;
        bool InvalidTranslation;
    } cases[] = {
        {"MINI", "John 3:16", "MINI", "JOHN 3:16", false},
        {"MINI", "jn 3", "MINI", "JOHN 3", false},
        {"MINI", "Nothing 1:1", "MINI", "Nothing 1:1 - no such book", false},
        {"John 3:16", "", "OTHER", "JOHN 3:16", false},
        {"John", "3:16", "OTHER", "JOHN 3:16", false},
        {"Nope", "John 3:16", "OTHER", "Nope John 3:16 - no such book", false},
        {"Nope", "", "OTHER", "GENESIS 1", true},
        {"John", "", "OTHER", "GENESIS 1", true}, // a book alone may be a mistyped translation
        {"1 John", "", "OTHER", "GENESIS 1", true},
        {"1", "John", "OTHER", "JOHN 1", true}, // the words after a wrong translation still show
        {"1", "John 1:1", "OTHER", "1JOHN 1:1", false},
        {"", "", "OTHER", "GENESIS 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " | " + c.Reference);
        TempFolder dir;
        dir.CopyFixture("home/MINI", "MINI");
        dir.CopyFixture("home/MINI", "OTHER");
        dir.Write("OTHER/BIBLE.DAT", "Other Version\r\nFirst\r\nSecond\r\n");
        dir.Write("window.ini", "[load]\r\nautoload=1\r\nversion=OTHER\r\n[verseofday]\r\nshow=0\r\n");
        dir.Write("bookmarks.dat", "");
        Program program(dir.Path());
        program.CommandLineVersion = c.Version;
        program.CommandLineReference = c.Reference;
        program.SetAutomaticDialogs(true);
        program.ConnectWindows();
        ASSERT_TRUE(program.StartUp());

        EXPECT_EQ(program.Catalog().OpenFolder(), c.Opened);
        ASSERT_NE(program.MainWindowIfOpen(), nullptr);
        QWidget* main = program.MainWindowHost().OwnerWidget();
        EXPECT_EQ(Find<QLabel>(*main, "lblTitle").text(), c.Title);
        const QStringList messages = program.Messages().TakeTexts();
        EXPECT_EQ(!messages.filter("invalid version path was supplied at the command line").isEmpty(),
                  c.InvalidTranslation)
            << messages.join(" | ").toStdString();
        main->close();
    }
}

} // namespace
