// The value for a file that cannot be used: what it says of a line reader
// that failed, and the words the study windows and the command line use.
#include "bible/FileProblem.h"
#include "bible/TextFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString Disabled = QStringLiteral(".  Feature will be disabled.\r\nReinstall the program to restore it");

TEST(FileProblem, TheMessagesNameTheFileAndTheReason)
{
    struct Case {
        FileProblem Problem;
        QString ShownName;
        QString Text; // the command line's line, and the start of the window's message
    };
    const Case cases[] = {
        // the path as the user knows it: "/" for every "\"
        {FileProblem::Missing("/home/KJV\\Dictionary.dat"), "", "/home/KJV/Dictionary.dat is missing"},
        {FileProblem::Unreadable("/d.dat", "Input/output error"), "", "/d.dat cannot be read (Input/output error)"},
        // a window that names its file in its own way
        {FileProblem::Missing("/home/u/stories.dat"), "'stories.dat'", "'stories.dat' is missing"},
        {FileProblem::Unreadable("/home/u/prophecy.dat", "Input/output error"), "'prophecy.dat'",
         "'prophecy.dat' cannot be read (Input/output error)"},
        // no reason given
        {FileProblem::Unreadable("strong\\greek.idx", ""), "", "strong/greek.idx cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(FileProblemText(c.Problem, c.ShownName), c.Text);
        EXPECT_EQ(FeatureDisabledMessage(c.Problem, c.ShownName), c.Text + Disabled);
    }
}

// A file that is there under another letter case is named as it is on disk,
// in a window's own name for it too; a missing one as it was looked for.
TEST(FileProblem, TheMessagesNameTheFileAsItIsOnDisk)
{
    TempFolder dir;
    ASSERT_TRUE(MakeUnreadable(dir.Path("Lists/Stories.dat")));
    const FileProblem unreadable = FileProblem::Unreadable(dir.Path("lists\\stories.dat"), "Input/output error");
    const FileProblem missing = FileProblem::Missing(dir.Path("lists\\gone.dat"));
    const struct {
        FileProblem Problem;
        QString ShownName;
        QString Text;
    } cases[] = {
        {unreadable, "", dir.Path("Lists/Stories.dat") + " cannot be read (Input/output error)"},
        {unreadable, "'stories.dat'", "'Stories.dat' cannot be read (Input/output error)"},
        {missing, "", dir.Path("lists/gone.dat") + " is missing"},
        {missing, "'GONE.dat'", "'GONE.dat' is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(FileProblemText(c.Problem, c.ShownName), c.Text);
        EXPECT_EQ(FeatureDisabledMessage(c.Problem, c.ShownName), c.Text + Disabled);
    }
}

TEST(FileProblem, OfALineReaderThatFailedOrNot)
{
    TempFolder dir;
    dir.Write("Lists/read.dat", "one\r\ntwo\r\n");
    const QString read = dir.Path("lists/READ.dat");
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(read));
    EXPECT_EQ(ProblemOf(reader, read), std::nullopt);
    QString line;
    while (reader.ReadLine(line)) {
    }
    EXPECT_EQ(ProblemOf(reader, read), std::nullopt);

    // the path as it was given, missing file and folder alike
    for (const QString& missing : {dir.Path("absent.dat"), dir.Path("Lists")}) {
        EXPECT_FALSE(reader.Open(missing));
        EXPECT_EQ(ProblemOf(reader, missing), FileProblem::Missing(missing));
    }

    const QString unreadable = dir.Path("broken.dat");
    ASSERT_TRUE(MakeUnreadable(unreadable));
    ASSERT_TRUE(reader.Open(unreadable));
    EXPECT_FALSE(reader.ReadLine(line));
    const std::optional<FileProblem> problem = ProblemOf(reader, unreadable);
    ASSERT_EQ(ProblemKind(problem), FileProblem::Kind::Unreadable);
    EXPECT_EQ(problem->Path, unreadable);
    EXPECT_EQ(problem->Reason, reader.ErrorString());
    EXPECT_FALSE(problem->Reason.isEmpty());
}

} // namespace
