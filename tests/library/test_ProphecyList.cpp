// The prophecies list over the small fixture.
#include "library/ProphecyList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ProphecyList, ReadsTheFixture)
{
    const ProphecyList list = ProphecyList::Read(FixturePath("prophecies/prophecy.dat"));
    ASSERT_EQ(list.Problem, std::nullopt);
    EXPECT_EQ(list.Title, "Prophecies of the Test Bible");
    ASSERT_EQ(list.Prophecies.size(), 12);
    EXPECT_EQ(list.Prophecies.at(0), (Prophecy{"In the beginning", "Genesis 1:1", "John 1:1"}));
    // a line with two fields stays listed; its fulfilment is empty
    EXPECT_EQ(list.Prophecies.at(5), (Prophecy{"Only a prophecy", "Judges 1:1", ""}));
    // a fourth field is ignored
    EXPECT_EQ(list.Prophecies.at(8), (Prophecy{"The pool", "Judges 1:2", "John 5:2"}));

    EXPECT_EQ(ProphecyList::FromBytes("T\r\nonly a topic\r\n").Prophecies, (QList<Prophecy>{{"only a topic", "", ""}}));
    EXPECT_EQ(ProblemKind(ProphecyList::Read(FixturePath("prophecies/absent.dat")).Problem),
              FileProblem::Kind::Missing);
}

} // namespace
