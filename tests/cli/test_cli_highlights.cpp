// quorvane-cli highlights: the highlighted verses in Bible order with their
// text in the translation, the filter by colour, and its exit codes.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CliHighlights, PrintsTheVersesInBibleOrderWithTheirText)
{
    TempFolder dir;
    dir.CopyFixture("compare/ONE", "ONE");
    dir.CopyFixture("compare/TWO", "TWO");
    dir.Write("highlights.dat", "\"JOHN 3:17\",\"Pink\"\r\n"
                                "not a highlight\r\n"
                                "\"GENESIS 1:2\",\"Yellow\"\r\n"
                                "\"GENESIS 1:1\",\"pink\"\r\n");
    const auto run = [&dir](const QStringList& words) {
        return RunProcess(QStringLiteral(QUORVANE_CLI), QStringList({"--home", dir.Path(), "highlights"}) + words);
    };
    ProcessRun all = run({"--translation", "ONE"});
    EXPECT_EQ(all.Code, 0) << all.Err.toStdString();
    EXPECT_EQ(all.Out, "GENESIS 1:1\tPink\tOne Gen 1:1.\nGENESIS 1:2\tYellow\tOne Gen 1:2.\n"
                       "JOHN 3:17\tPink\tOne John 3:17.\n");
    // A translation that lacks a verse lists it without text.
    ProcessRun pink = run({"--translation", "TWO", "--colour", "PINK"});
    EXPECT_EQ(pink.Code, 0) << pink.Err.toStdString();
    EXPECT_EQ(pink.Out, "GENESIS 1:1\tPink\tTwo Gen 1:1.\nJOHN 3:17\tPink\t\n");

    const struct {
        QStringList Words;
        int Code;
    } failures[] = {
        {{"--translation", "ONE", "--colour", "Orange"}, 1}, // none of that colour
        {{"--translation", "ONE", "--colour", "Teal"}, 2},
        {{"--translation", "ONE", "John"}, 2},
        {{"--translation", "ONE", "--colour"}, 2},
    };
    for (const auto& c : failures) {
        const ProcessRun failed = run(c.Words);
        EXPECT_EQ(failed.Code, c.Code) << c.Words.join(' ').toStdString();
        EXPECT_TRUE(failed.Out.isEmpty()) << failed.Out.toStdString();
    }
    dir.Write("highlights.dat", "");
    EXPECT_EQ(run({"--translation", "ONE"}).Code, 1);
}

} // namespace
