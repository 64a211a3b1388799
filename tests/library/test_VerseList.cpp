// The verse list of the verse of the day (every line an entry, files that
// cannot be read) and its draw: the index a number from [0, 1) picks, at the
// ends of the interval too, and the seeded generator (reproducible, every
// index reached, none outside the list).
#include "library/VerseList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

TEST(VerseList, EveryLineIsAnEntry)
{
    const VerseList fixture = VerseList::Read(FixturePath("verses/verses.dat"));
    ASSERT_EQ(fixture.Problem, std::nullopt);
    EXPECT_EQ(fixture.Verses, (QStringList{"John 3:16", "Genesis 1:1", "Jude 1:2"}));

    const struct {
        const char* name;
        QByteArray bytes;
        QStringList verses;
    } cases[] = {
        {"empty lines count", "John 3:16\r\n\r\nJude 1:2\r\n", {"John 3:16", "", "Jude 1:2"}},
        {"last line without an end", "John 3:16\r\nJude 1:2", {"John 3:16", "Jude 1:2"}},
        {"lone LF", "John 3:16\nJude 1:2\n", {"John 3:16", "Jude 1:2"}},
        {"kept as written", "  john 3:16 |x\r\n", {"  john 3:16 |x"}},
        {"one empty line", "\r\n", {""}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        const VerseList list = VerseList::FromBytes(c.bytes);
        EXPECT_EQ(list.Problem, std::nullopt) << c.name;
        EXPECT_EQ(list.Verses, c.verses) << c.name;
    }
}

TEST(VerseList, AFileThatCannotBeReadListsNothing)
{
    TempFolder dir;
    const VerseList missing = VerseList::Read(dir.Path("verses.dat"));
    EXPECT_EQ(ProblemKind(missing.Problem), FileProblem::Kind::Missing);
    EXPECT_TRUE(missing.Verses.isEmpty());
    ASSERT_TRUE(MakeUnreadable(dir.Path("verses.dat")));
    const VerseList unreadable = VerseList::Read(dir.Path("verses.dat"));
    ASSERT_EQ(ProblemKind(unreadable.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(unreadable.Problem->Reason.isEmpty());
    EXPECT_TRUE(unreadable.Verses.isEmpty());
}

TEST(VerseDraw, IndexOfADraw)
{
    const double belowOne = std::nextafter(1.0, 0.0);
    const struct {
        double r;
        int count;
        int index;
    } cases[] = {
        {0.0, 3, 1},
        {0.3333, 3, 1},
        {1.0 / 3.0, 3, 2},
        {0.5, 3, 2},
        {0.9999, 3, 3},
        {belowOne, 3, 3},
        {belowOne, 429, 429}, // the largest draw: the last entry
        {belowOne, 0x7fffffff, 0x7fffffff},
        {0.7, 1, 1},
        {0.7, 0, 1}, // an empty list
        // numbers outside [0, 1) stay inside the list
        {1.0, 3, 3},
        {2.5, 3, 3},
        {-0.1, 3, 1},
        {std::numeric_limits<double>::quiet_NaN(), 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerseIndexForDraw(c.r, c.count), c.index) << c.r << " of " << c.count;
}

TEST(VerseDraw, SeededDrawsReachEveryIndexAndNoOther)
{
    VerseDraw a(42);
    VerseDraw b(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Uniform(), b.Uniform());

    for (int count : {1, 2, 3, 7}) {
        SCOPED_TRACE(count);
        VerseDraw draw(7);
        std::set<int> seen;
        bool repeated = false;
        int previous = 0;
        for (int i = 0; i < 1000; ++i) {
            const int index = draw.Index(count);
            ASSERT_GE(index, 1);
            ASSERT_LE(index, count);
            repeated = repeated || index == previous;
            previous = index;
            seen.insert(index);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), count);
        EXPECT_TRUE(repeated); // the same entry twice in a row happens
    }
    VerseDraw draw(1);
    for (int i = 0; i < 100000; ++i) {
        const double r = draw.Uniform();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
