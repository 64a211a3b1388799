// The stories list: its fields over the small fixture, and a story's
// references as the window lists them.
#include "library/StoryList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(StoryList, ReadsTheFixture)
{
    const StoryList list = StoryList::Read(FixturePath("stories/stories.dat"));
    ASSERT_EQ(list.Problem, std::nullopt);
    EXPECT_EQ(list.Title, "Famous Stories of the Test Bible");
    ASSERT_EQ(list.Stories.size(), 12);
    EXPECT_EQ(list.Stories.at(0), (Story{"The Creation", "Gen 1:1-3;Genesis 2:1-2"}));
    // a line without "|" stays listed, without references
    EXPECT_EQ(list.Stories.at(5), (Story{"A Story Without References", ""}));
    // a third field is ignored
    EXPECT_EQ(list.Stories.at(6), (Story{"The Rose of Sharon", "Song of Solomon 2:1"}));
    EXPECT_EQ(list.Names().at(11), "Grace and Peace");
    EXPECT_EQ(list.Search("david").value(), (QList<int>{8, 9}));

    const StoryList missing = StoryList::Read(FixturePath("stories/absent.dat"));
    EXPECT_EQ(ProblemKind(missing.Problem), FileProblem::Kind::Missing);
    EXPECT_TRUE(missing.Stories.isEmpty());
}

TEST(StoryList, ReferencesArePiecesBetweenSemicolons)
{
    struct Case {
        const char* field;
        QStringList references;
    };
    const Case cases[] = {
        {"", {}},
        {"Gen 1:1", {"Gen 1:1"}},
        {"Gen 6:9-22;Gen 7:1-24", {"Gen 6:9-22", "Gen 7:1-24"}},
        {" Gen 1:1 ; John 1:1", {" Gen 1:1 ", " John 1:1"}}, // untrimmed
        {"Gen 1:1;", {"Gen 1:1", ""}},                       // n separators, n + 1 pieces
        {"John 3:16,18;Jude 1", {"John 3:16,18", "Jude 1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryList::ReferencesOf(c.field), c.references) << c.field;
}

} // namespace
