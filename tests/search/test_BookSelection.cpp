// The saved "books" value of the search window and the command line's book lists.
#include "search/BookSelection.h"

#include "SearchFixture.h"

namespace {

TEST(BookSelection, BooksSetting)
{
    struct Case {
        const char* Value;
        QList<bool> Before;
        QList<bool> After;
    };
    const Case cases[] = {
        {"101", {false, false, false}, {true, false, true}},
        {"01", {true, true, true}, {false, true, false}},     // short: the missing book is unticked
        {"", {true, true, true}, {false, false, false}},      // absent
        {"1x0", {false, true, true}, {true, true, false}},    // another character: the tick stays
        {"11111", {false, false, false}, {true, true, true}}, // longer: the rest is ignored
    };
    for (const Case& c : cases) {
        QList<bool> ticks = c.Before;
        ApplyBooksSetting(QString::fromLatin1(c.Value), ticks);
        EXPECT_EQ(ticks, c.After) << c.Value;
    }
    EXPECT_EQ(BooksSettingFromTicks({true, false, false, true}), "1001");
}

TEST(BookSelection, BookLists)
{
    TempFolder dir;
    dir.CopyFixture("search/SRCH", "SRCH");
    dir.Write("SRCH/oldtest/map.dat", "Genesis,1\r\nExodus,1\r\nPsalms,1\r\n1John,1\r\n");
    clsBible bible;
    bible.SetVersionPath(dir.Path("SRCH"));
    ASSERT_EQ(bible.BooksCount(), 5);

    struct Case {
        const char* List;
        QList<bool> Ticks; // empty: refused
    };
    const Case cases[] = {
        {"Gen", {true, false, false, false, false}},
        {"gen-ps,jn", {true, true, true, false, true}}, // a range and an abbreviation
        {"1 John", {false, false, false, true, false}}, // a number and a space, as in references
        {"Exodus-Exodus, John", {false, true, false, false, true}},
        {"Ps-Gen", {}},   // backwards
        {"Gen,Acts", {}}, // no such book
        {"Gen-Ex-Ps", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        QList<bool> ticks;
        QString problem;
        const bool ok = ParseBookList(bible, QString::fromLatin1(c.List), ticks, problem);
        EXPECT_EQ(ok, !c.Ticks.isEmpty()) << c.List;
        if (ok)
            EXPECT_EQ(ticks, c.Ticks) << c.List;
        else
            EXPECT_FALSE(problem.isEmpty()) << c.List;
    }
}

} // namespace
