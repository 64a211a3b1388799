// quorvane-cli compare: the rows of the compare window as tab-separated text,
// and its exit codes.
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

ProcessRun Compare(const QStringList& words)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), QStringList({"--home", FixturePath("compare"), "compare"}) + words);
}

TEST(CliCompare, PrintsTheAlignedRowsAndTellsNothingFromUsage)
{
    ProcessRun run = Compare({"Gen", "1:1-2"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // One column per translation, with the title row first. Second has no Genesis 1:2, so its cell
    // is empty but the tab remains.
    EXPECT_EQ(run.Out, "First Test Bible\tSecond Test Bible\nGENESIS 1\t\n1 One Gen 1:1.\t1 Two Gen 1:1.\n"
                       "2 One Gen 1:2.\t\n");
    EXPECT_TRUE(run.Err.isEmpty());

    // The order given sets the columns, and case is ignored. Rows follow the references as typed,
    // John before Genesis.
    run = Compare({"--translations", "two,ONE", "John 3:17, Gen 2:3"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "Second Test Bible\tFirst Test Bible\nJOHN 3\t\n\t17 One John 3:17.\nGENESIS 2\t\n"
                       "3 Two Gen 2:3.\t\n");

    // Code 1 means the request was understood but nothing was found; 2 means it could not be
    // carried out as given.
    const struct {
        QStringList Words;
        int Code;
    } failures[] = {
        {{"Exodus", "1"}, 1}, // no translation has it
        {{"--translations", "TWO", "John 3:16"}, 1},
        {{}, 2}, // no reference
        {{"--translations"}, 2},
        {{"--translations", "NONE", "Gen 1"}, 2},
    };
    for (const auto& c : failures) {
        run = Compare(c.Words);
        EXPECT_EQ(run.Code, c.Code) << c.Words.join(' ').toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    }
}

// A book file that a translation lists but that is missing is named, and
// the command fails as for a file that cannot be read.
TEST(CliCompare, AMissingBookFileIsNamedAndFails)
{
    TempFolder dir;
    dir.CopyFixture("compare/ONE", "ONE");
    dir.CopyFixture("compare/TWO", "TWO");
    ASSERT_TRUE(QFile::remove(dir.Path("TWO/oldtest/Genesis.dat")));
    const ProcessRun run = RunProcess(QStringLiteral(QUORVANE_CLI),
                                      {"--home", dir.Path(), "compare", "--translations", "ONE,TWO", "Gen 1:1"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: Second Test Bible: ") && run.Err.toLower().contains("genesis.dat"))
        << run.Err.toStdString();
}

} // namespace
