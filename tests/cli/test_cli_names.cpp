// quorvane-cli names: what the names window shows after Find, and the exit
// codes of a name found, a name not found and a names file that cannot be used.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

ProcessRun Names(const QString& home, const QStringList& words)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), QStringList({"--home", home, "names"}) + words);
}

TEST(CliNames, PrintsTheMeaningAndTellsFoundFromNotFound)
{
    const QString home = FixturePath("names");
    const struct {
        QStringList Words;
        int Code;
        QByteArray Out;
        QByteArray Err = "";
    } cases[] = {
        {{"abraham"}, 0, "ABRAHAM: father of a multitude\n"},
        {{"  DAN "}, 0, "DAN: a judge\n"},                                        // trimmed; the first of two
        {{QString::fromUtf8("zoë")}, 0, "ZO\xC3\x8B: written in Windows-1252\n"}, // printed as UTF-8
        {{"zed"}, 0, "ZED: \n"},                                                  // a line with no meaning
        {{"abra"}, 1, "", "quorvane-cli: no Bible name found for abra\n"},
        // the title is no name
        {{"Test", "Names", "Dictionary"}, 1, "", "quorvane-cli: no Bible name found for Test Names Dictionary\n"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = Names(home, c.Words);
        EXPECT_EQ(run.Code, c.Code) << c.Words.join(' ').toStdString() << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out) << c.Words.join(' ').toStdString();
        EXPECT_EQ(run.Err, c.Err) << c.Words.join(' ').toStdString();
    }
}

TEST(CliNames, AFileThatCannotBeUsedIsNamedOnOneLine)
{
    TempFolder dir;
    dir.Write("window.ini", "");
    ProcessRun run = Names(dir.Path(), {"dan"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_EQ(run.Err, "quorvane-cli: " + dir.Path("names.dat").toUtf8() + " is missing\n");

    ASSERT_TRUE(MakeUnreadable(dir.Path("names.dat")));
    run = Names(dir.Path(), {"dan"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: " + dir.Path("names.dat").toUtf8() + " cannot be read ("));
    EXPECT_EQ(run.Err.count('\n'), 1);

    // no name at all is a usage error
    run = Names(FixturePath("names"), {});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Out.isEmpty());
}

class CliNamesLibrary : public LibraryTest {};

TEST_F(CliNamesLibrary, FindsTheLastName)
{
    const ProcessRun run = Names(Library(), {"Zuzims"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "ZUZIMS: prominent (H2104: Zuzites an aboriginal tribe of Palestine)\n");
}

} // namespace
