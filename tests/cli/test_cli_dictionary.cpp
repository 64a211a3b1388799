// quorvane-cli dictionary over a program folder whose one translation (MINI)
// holds the dictionary fixture, and over the imported library.
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Looks words up through the command line, first in a small temporary home, then in the imported
// library, and checks the output and exit codes. The fixture class puts a dictionary file into the
// only translation of its home, so cases that name no translation still reach it. The failure test
// then damages that file step by step, in an order that matters. Here the arguments include the
// command name, which lets a case put --translation in front of it.
ProcessRun Dictionary(const QString& home, const QStringList& arguments)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), QStringList({"--home", home}) + arguments);
}

QByteArray FixtureBytes()
{
    QFile file(FixturePath("dictionary/Dictionary.dat"));
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. If the open fails, the test is marked failed and the bytes come back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class CliDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        dir.Write("MINI/Dictionary.dat", FixtureBytes());
    }
    // GoogleTest builds a new fixture object for each test, so removing the dictionary in one test
    // leaves the other untouched.
    TempFolder dir;
};

TEST_F(CliDictionary, PrintsTheDefinitionThenTheReferences)
{
    struct Case {
        QStringList Arguments;
        int Code;
        QByteArray Out;
        QByteArray Err;
    };
    // Matching ignores case, also for æ, and drops outer blanks, but needs the whole word: Aaro
    // does not find AARON. Each reference follows the definition on its own line.
    const Case cases[] = {
        {{"dictionary", "abel"}, 0, "ABEL: a meadow; the son of Adam\nGenesis 4:2\nGenesis 4:4\n", ""},
        {{"dictionary", "  AARON  "}, 0, "AARON: the brother of Moses\nExodus 4:14\nExodus 4:27\n", ""},
        {{"dictionary", "cæsar"}, 0, "CÆSAR: the emperor\nMatthew 22:17\nLuke 2:1\n", ""},
        // no references: the one empty line the window lists
        {{"dictionary", "Jot"}, 0, "JOT: the least letter\n\n", ""},
        // the words are joined by single spaces: the title is never found
        {{"dictionary", "Fixture", "Dictionary"},
         1,
         "",
         "quorvane-cli: no dictionary entry found for Fixture Dictionary\n"},
        {{"dictionary", "Aaro"}, 1, "", "quorvane-cli: no dictionary entry found for Aaro\n"},
        {{"--translation", "MINI", "dictionary", "Zuzims"}, 0, "ZUZIMS: a tribe\nGenesis 14:5\n", ""},
    };
    for (const Case& c : cases) {
        const std::string label = c.Arguments.join(' ').toStdString();
        const ProcessRun run = Dictionary(dir.Path(), c.Arguments);
        EXPECT_EQ(run.Code, c.Code) << label << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out) << label;
        EXPECT_EQ(run.Err, c.Err) << label;
    }
}

TEST_F(CliDictionary, AMissingOrUnreadableFileIsExitCodeTwo)
{
    // A blank word counts as no word, which is a usage error (2) and not a failed lookup (1).
    const ProcessRun noWord = Dictionary(dir.Path(), {"dictionary", " "});
    EXPECT_EQ(noWord.Code, 2);
    EXPECT_TRUE(noWord.Err.startsWith("quorvane-cli: dictionary needs a WORD\n")) << noWord.Err.toStdString();

    // The missing file has to be tested before MakeUnreadable acts on the same path, as the two
    // states give different messages.
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/Dictionary.dat")));
    const ProcessRun missing = Dictionary(dir.Path(), {"dictionary", "abel"});
    EXPECT_EQ(missing.Code, 2);
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Err, "quorvane-cli: " + dir.Path("MINI").toUtf8() + "/Dictionary.dat is missing\n");

    ASSERT_TRUE(MakeUnreadable(dir.Path("MINI/Dictionary.dat")));
    const ProcessRun unreadable = Dictionary(dir.Path(), {"dictionary", "abel"});
    EXPECT_EQ(unreadable.Code, 2);
    // Only the start is compared, because the reason in the brackets comes from the system. The
    // newline count below still holds the message to one line.
    EXPECT_TRUE(
        unreadable.Err.startsWith("quorvane-cli: " + dir.Path("MINI").toUtf8() + "/Dictionary.dat cannot be read ("))
        << unreadable.Err.toStdString();
    EXPECT_EQ(unreadable.Err.count('\n'), 1);
}

class CliDictionaryOfTheLibrary : public LibraryTest {};

TEST_F(CliDictionaryOfTheLibrary, LooksUpTheKjvAndFindsNoneInTheWeb)
{
    const ProcessRun lord = Dictionary(Library(), {"--translation", "KJV", "dictionary", "lord"});
    EXPECT_EQ(lord.Code, 0) << lord.Err.toStdString();
    EXPECT_TRUE(lord.Out.startsWith("LORD: H3068")) << lord.Out.left(80).toStdString();
    EXPECT_TRUE(lord.Out.contains("\nGenesis 2:4\n"));
    // The KJV lookup just found this word in the same home, so the failure shows that a
    // translation without a dictionary does not borrow another's.
    const ProcessRun web = Dictionary(Library(), {"--translation", "WEB", "dictionary", "lord"});
    EXPECT_EQ(web.Code, 2);
    EXPECT_TRUE(web.Err.endsWith("/WEB/Dictionary.dat is missing\n")) << web.Err.toStdString();
}

} // namespace
