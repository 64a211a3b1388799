// The parables and miracles lists: the small fixture (a short line, a sixth
// field, an item no gospel tells), the title's lead word, the references
// looked up, files that cannot be read, and the shipped lists.
#include "library/GospelList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

// The tests feed a list through GospelList::Read or FromBytes and compare Problem, Title and Items
// with literal values. An item is a name and four places in the order Matthew, Mark, Luke, John,
// the same order in which ReferenceOf numbers the gospels from 0 to 3. The fixture pins exact
// rows, a temporary folder supplies the failures, and the shipped files are held to lower bounds.
// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace with
// GospelItem and makes a failed comparison print the fields.
static void PrintTo(const GospelItem& item, std::ostream* out)
{
    *out << '{' << item.Name.toStdString();
    for (const QString& place : item.Places)
        *out << " | " << place.toStdString();
    *out << '}';
}

namespace {

TEST(GospelList, ReadsTheFixtureInFileOrder)
{
    const GospelList list = GospelList::Read(FixturePath("parables/parables.dat"));
    ASSERT_EQ(list.Problem, std::nullopt);
    EXPECT_EQ(list.Title, "Parables of the Test Gospels");
    // An assertion that ends the test, because at(c.row) below goes up to row 11 and QList::at
    // must not be called past the end.
    ASSERT_EQ(list.Items.size(), 12);
    const struct {
        int row;
        GospelItem item;
    } cases[] = {
        {0, {"The Sower", {"1:1-2", "1:1", "1:1-2", ""}}},
        {2, {"The Vine and the Branches", {"", "", "", "1:1"}}},
        // a line with three fields stays an item; Luke and John are empty
        {4, {"A Short Line", {"1:1", "2:1", "", ""}}},
        {6, {"Nothing Told", {"", "", "", ""}}},
        {7, {"The Two Sons", {"1:1,2:2", "", "", ""}}},
        // a sixth field is ignored
        {8, {"An Ignored Sixth Field", {"", "", "", "2:2"}}},
        {11, {"The Lost Sheep", {"2:1", "", "", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.Items.at(c.row), c.item) << c.row;
    // Names() follows the order of Items, so index 3 is the fourth item, a row the table above
    // leaves out.
    EXPECT_EQ(list.Names().at(3), "The Leaven");

    // a line without any "|" is an item told by no gospel; an empty file has
    // neither title nor items
    EXPECT_EQ(GospelList::FromBytes("T\r\nonly a name\r\n").Items, (QList<GospelItem>{{"only a name", {}}}));
    const GospelList empty = GospelList::FromBytes("");
    EXPECT_EQ(empty.Problem, std::nullopt);
    EXPECT_EQ(empty.Title, "");
    EXPECT_TRUE(empty.Items.isEmpty());
}

TEST(GospelList, TitleLeadAndReferences)
{
    // The lead runs up to and including the first space: "Two  spaces" gives "Two " with one of
    // its two spaces. A title without a space has an empty lead, not the whole title.
    const struct {
        const char* title;
        const char* lead;
    } titles[] = {
        {"Parables of Jesus Christ", "Parables "},
        {"Miracles", ""},
        {"", ""},
        {" leading space", " "},
        {"Two  spaces", "Two "},
    };
    for (const auto& c : titles)
        EXPECT_EQ(GospelList::TitleLead(c.title), c.lead) << c.title;

    // The place is put after the gospel's name unchanged, commas included. An empty place gives an
    // empty reference rather than a bare "Luke ".
    const struct {
        int gospel;
        const char* place;
        const char* reference;
    } references[] = {
        {0, "13:1-23", "Matthew 13:1-23"},
        {1, "4:1-20", "Mark 4:1-20"},
        {2, "8:4-15", "Luke 8:4-15"},
        {3, "2:1-11", "John 2:1-11"},
        {0, "13:24-30,13:36-43", "Matthew 13:24-30,13:36-43"},
        {2, "", ""},
    };
    for (const auto& c : references)
        EXPECT_EQ(GospelList::ReferenceOf(c.gospel, c.place), c.reference) << c.gospel << " " << c.place;
}

TEST(GospelList, AFileThatCannotBeReadListsNothing)
{
    TempFolder dir;
    // Nothing has been written to the folder yet, so this path does not exist.
    EXPECT_EQ(ProblemKind(GospelList::Read(dir.Path("parables.dat")).Problem), FileProblem::Kind::Missing);
    ASSERT_TRUE(MakeUnreadable(dir.Path("miracles.dat")));
    const GospelList unreadable = GospelList::Read(dir.Path("miracles.dat"));
    // Must end the test on failure, since the next line dereferences the optional Problem.
    ASSERT_EQ(ProblemKind(unreadable.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(unreadable.Problem->Reason.isEmpty());
    EXPECT_TRUE(unreadable.Items.isEmpty());
    EXPECT_EQ(unreadable.Title, "");
}

// TEST_F names its suite after the fixture class, and GoogleTest does not let TEST and TEST_F
// share a suite, so these checks cannot be part of GospelList.
class ShippedGospelList : public LibraryTest {};

TEST_F(ShippedGospelList, EveryItemIsToldByAGospel)
{
    const struct {
        const char* file;
        const char* title;
        // A lower bound, so the shipped lists may grow without a change here.
        qsizetype atLeast;
    } files[] = {
        {"parables.dat", "Parables of Jesus Christ", 50},
        {"miracles.dat", "Miracles of Jesus Christ", 35},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.file);
        const GospelList list = GospelList::Read(Library() + "/" + c.file);
        ASSERT_EQ(list.Problem, std::nullopt);
        EXPECT_EQ(list.Title, c.title);
        EXPECT_GE(list.Items.size(), c.atLeast);
        for (const GospelItem& item : list.Items) {
            EXPECT_FALSE(item.Name.isEmpty());
            // The reader accepts an item with four empty places, so this rule for the shipped data
            // has to be checked here: one non-empty place is enough.
            bool told = false;
            for (const QString& place : item.Places)
                told = told || !place.isEmpty();
            EXPECT_TRUE(told) << item.Name.toStdString();
        }
    }
}

} // namespace
