// quorvane-cli topics QUERY and topic NAME over the miniature translation
// and a small topics.dat, and over Nave's topics of the imported library.
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the topics and topic commands as separate processes and checks what they print and how they
// end: 0 when something is found, 1 when nothing matches, 2 when the command is incomplete or a
// file fails. The CliTopics tests go through Run, which points the program at a temporary home
// with one translation and a small topics.dat, so they may delete or replace its files. The
// CliNavesTopics test calls Cli directly with the imported library as home.
ProcessRun Cli(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), arguments);
}

// GoogleTest builds a new object for each test, so each one starts with a complete folder and the
// files FailuresExit2 removes are missing nowhere else.
class CliTopics : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        QFile fixture(FixturePath("topics/topics.dat"));
        // A fatal failure in SetUp keeps the test body from running, so no test starts without its
        // topics.
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        dir.Write("topics.dat", fixture.readAll());
    }
    // The home option comes before the command, which leaves room for another leading option such
    // as --no-headings.
    ProcessRun Run(const QStringList& arguments) { return Cli(QStringList{"--home", dir.Path()} + arguments); }
    TempFolder dir;
};

TEST_F(CliTopics, TopicsListsTheNamesHoldingEveryWord)
{
    struct Case {
        QStringList Query;
        int Code;
        QByteArray Out;
        // The cases that find something leave this out and so expect an empty error stream.
        QByteArray Err = "";
    };
    // A query word matches in any case, in any order and as part of a longer word: faith also
    // finds Faithfulness. Words may come as one argument or several, and extra blanks between them
    // do not count.
    const Case cases[] = {
        {{"faith"}, 0, "FAITH\nFaithfulness\n"},
        {{"LOVE", "god"}, 0, "Love of God\nGod, Love of\n"},
        {{"love god"}, 0, "Love of God\nGod, Love of\n"},
        {{"of  god"}, 0, "Love of God\nGod, Love of\n"},
        {{"reference"}, 0, "Lost reference\nTopic without references\n"},
        // nothing matches: exit 1, nothing printed but the line that says so
        {{"locust"}, 1, "", "quorvane-cli: no topic found for locust\n"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Run(QStringList{"topics"} + c.Query);
        EXPECT_EQ(run.Code, c.Code) << c.Query.join(' ').toStdString() << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out) << c.Query.join(' ').toStdString();
        EXPECT_EQ(run.Err, c.Err) << c.Query.join(' ').toStdString();
    }
}

TEST_F(CliTopics, TopicPrintsTheReferencesThenEveryPassage)
{
    ProcessRun run = Run({"topic", "creation"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // The reference line ends with a bare line feed, the passage lines with CR LF.
    EXPECT_EQ(run.Out,
              "Gen 1:1;John 1:1\n"
              "GENESIS 1 \r\n1 In the beginning God created the heaven and the earth.\r\n"
              "JOHN 1 \r\n1 In the beginning was the Word, and the Word was with God, and the Word was God.\r\n");

    // a name of several words, as several arguments; an unresolvable piece
    // gives nothing, the rest shows
    run = Run({"--no-headings", "topic", "Lost", "REFERENCE"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // The first line repeats the reference field as stored, with the piece that leads nowhere.
    // Without headings, no JUDGES 1 line comes before the verse.
    EXPECT_EQ(run.Out, "Nothing 9:9;Judges 1:2\n"
                       "2 And the LORD said, Judah shall go up: behold, I have delivered the land into his hand.\r\n");

    run = Run({"topic", "God, Love of"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, "Jude 1:2\nJUDE 1 \r\n2 Mercy unto you, and peace, and love, be multiplied.\r\n");

    // a topic without references: its empty field and no text
    run = Run({"topic", "Topic without references"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, "\n");

    // God is a word in two topic names, but topic wants the whole name, so this finds nothing
    // where topics would list both.
    run = Run({"topic", "God"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_EQ(run.Err, "quorvane-cli: no topic named God\n");
}

TEST_F(CliTopics, FailuresExit2)
{
    struct Case {
        QStringList Arguments;
        QByteArray ErrStart;
    };
    const Case cases[] = {
        {{"topics"}, "quorvane-cli: topics needs a query\n"},
        {{"topics", "  "}, "quorvane-cli: topics needs a query\n"},
        {{"topic"}, "quorvane-cli: topic needs a topic name\n"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Run(c.Arguments);
        EXPECT_EQ(run.Code, 2) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Err, c.ErrStart);
        EXPECT_TRUE(run.Out.isEmpty());
    }

    // a book file that is missing: the rest of the text, the error, exit 2
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/newtest/john.dat")));
    // John is the second reference of this topic, so the Genesis passage is already found when the
    // failure comes and must still be printed.
    ProcessRun run = Run({"topic", "Creation"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Out, "Gen 1:1;John 1:1\nGENESIS 1 \r\n1 In the beginning God created the heaven and the earth.\r\n");
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: Err #53 ocurred(File not found): ")) << run.Err.toStdString();
    // Lower-casing the message keeps the check independent of how the program spells the path.
    EXPECT_TRUE(run.Err.toLower().contains("newtest/john.dat")) << run.Err.toStdString();

    ASSERT_TRUE(QFile::remove(dir.Path("topics.dat")));
    // The query would match if the file were there, so the failure can only come from the missing
    // file.
    for (const char* command : {"topics", "topic"}) {
        run = Run({command, "faith"});
        EXPECT_EQ(run.Code, 2);
        EXPECT_TRUE(run.Err.startsWith("quorvane-cli: ")) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.endsWith("topics.dat is missing\n")) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }

    UnreadableAfter broken(dir.Path("topics.dat"), "Topics\r\nFaith|Jude 1:3\r\n");
    // Skipping leaves the test at once, so this part stands last, after the checks that need no
    // mount.
    if (!broken.Made())
        GTEST_SKIP() << "needs root for the FUSE mount";
    run = Run({"topics", "faith"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("topics.dat cannot be read (")) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty()); // not the topics read before the failure
}

class CliNavesTopics : public LibraryTest {};

TEST_F(CliNavesTopics, SearchesAndShowsTheLargestTopic)
{
    ProcessRun run = Cli({"--home", Library(), "--translation", "KJV", "topics", "quotations", "allusions"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // Other topics may hold both words too, so the name is looked for among the lines instead of
    // being compared with the whole output.
    EXPECT_TRUE(run.Out.contains("QUOTATIONS AND ALLUSIONS, IN THE NEW TESTAMENT FROM, AND TO, THE OLD TESTAMENT\n"))
        << run.Out.toStdString();

    run = Cli({"--home", Library(), "--translation", "KJV", "topic",
               "quotations and allusions, in the new testament from, and to, the old testament"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    const qsizetype firstLine = run.Out.indexOf('\n');
    // This rules out both -1, no line end at all, and 0, an empty reference line; the counts below
    // rely on it.
    ASSERT_GT(firstLine, 0);
    // 560 semicolons part the field into 561 pieces.
    EXPECT_EQ(run.Out.left(firstLine).count(';'), 560);
    EXPECT_GT(run.Out.size() - firstLine, 50000);
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
}

} // namespace
