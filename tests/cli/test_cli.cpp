/*
 * Runs the command-line program as a separate process and compares its exit code, standard output
 * and standard error with the exact text expected. Fixture folders are used in place for plain
 * lookups and copied to a temporary folder where a test has to damage or change them. Within a
 * test the runs build on each other: files changed for one run stay changed for the next, so their
 * order matters.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

ProcessRun Cli(const QStringList& arguments)
{
    // QUORVANE_CLI has to be defined as a string literal, because QStringLiteral accepts nothing
    // else.
    return RunProcess(QStringLiteral(QUORVANE_CLI), arguments);
}

const QByteArray John316 =
    "16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
    "perish, but have everlasting life.\r\n";

TEST(Cli, PrintsStandardThenThePassage)
{
    const QString home = FixturePath("home");
    ProcessRun run = Cli({"--home", home, "passage", "jn", "3:16"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // The line with the reference ends in a bare LF, while the heading and the verse carry CRLF.
    // The words jn and 3:16 arrive as two arguments and are read as one reference.
    EXPECT_EQ(run.Out, "JOHN 3:16\nJOHN 3 \r\n" + John316);
    EXPECT_TRUE(run.Err.isEmpty());

    // Without breaks the verses run on, each followed by a space, and no line end closes the
    // output. The heading keeps its CRLF.
    run = Cli({"--home", home, "--translation", "MINI", "--no-breaks", "passage", "John 3:17-18"});
    EXPECT_EQ(run.Out, "JOHN 3:17-18\nJOHN 3 \r\n17 For God sent not his Son into the world to condemn the world; but "
                       "that the world through him might be saved. 18 He that believeth on him is not condemned. ");

    // Only the chapter heading goes; the reference line stays.
    run = Cli({"--home", home, "--no-headings", "passage", "jn 3:16"});
    EXPECT_EQ(run.Out, "JOHN 3:16\n" + John316);

    // a reference that means nothing is still a lookup: exit 0, empty passage
    run = Cli({"--home", home, "passage", "Nothing", "1:1"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, " 0\n");

    // a book name with spaces, typed in full as several words
    run = Cli({"--home", home, "--no-headings", "passage", "Song", "of", "Solomon", "2:1"});
    EXPECT_EQ(run.Out, "SONG OF SOLOMON 2:1\n1 I [am] the rose of Sharon, [and] the lily of the valleys.\r\n");
}

TEST(Cli, ChoosesTheTranslation)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    // A second translation made from the same files; the line written next gives it its own
    // bible.dat.
    dir.CopyFixture("home/MINI", "Other");
    dir.Write("Other/bible.dat", "Other\r\n");
    dir.Write("window.ini", "[load]\r\nversion=MINI\r\n");
    // the saved translation
    ProcessRun run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("GENESIS 1\nGENESIS 1\r\n1 In the beginning"));

    // a saved name that is no translation, and two installed: the installed are listed
    dir.Write("window.ini", "[load]\r\nversion=Gone\r\n");
    run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: choose a translation with --translation; installed: MINI, Other\n");

    // the only translation installed
    QDir(dir.Path("Other")).removeRecursively();
    // window.ini still names Gone, so this run succeeds only because a single installed
    // translation is used without asking.
    run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();

    // A name given outright is not replaced by the single installed one. A path that leads out of
    // the folder is not accepted as a translation name.
    run = Cli({"--home", dir.Path(), "--translation", "../MINI", "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: no translation ../MINI in ")) << run.Err.toStdString();
}

TEST(Cli, FailuresNameTheFileAndExit2)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    // The request is for Genesis, yet a bad map in newtest stops it, so both maps are read before
    // the passage is looked up. The message is compared to the letter, "ocurred" included.
    dir.Write("MINI/newtest/map.dat", "John,300\r\n");
    ProcessRun run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: " + dir.Path("MINI").toUtf8()
                           + "/newtest/map.dat: Err #6 ocurred(Overflow in MINI/newtest/map.dat, line 1)\n");
    EXPECT_TRUE(run.Out.isEmpty());

    // The newtest map is still bad, but the missing oldtest one is reported in its place. The
    // message uses the program's own lower-case spelling, not the one on disk.
    QFile::remove(dir.Path("MINI/OldTest/MAP.dat"));
    run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: " + dir.Path("MINI").toUtf8() + "/oldtest/map.dat is missing or is corrupt\n");

    run = Cli({"--home", dir.Path("nowhere"), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: program folder not found: " + dir.Path("nowhere").toUtf8() + "\n");

    // A fresh copy is needed because MINI no longer loads. Here both maps are intact and only the
    // text of the book is gone.
    dir.CopyFixture("home/MINI", "B");
    QFile::remove(dir.Path("B/newtest/john.dat"));
    run = Cli({"--home", dir.Path(), "--translation", "B", "passage", "John 3:16"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("B/newtest/JOHN.dat")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("File not found"));

    // No translation is chosen and MINI is still damaged, yet the unknown command is what gets
    // reported.
    run = Cli({"--home", dir.Path(), "concordance", "x"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: unknown command concordance\nusage:")) << run.Err.toStdString();
}

} // namespace
