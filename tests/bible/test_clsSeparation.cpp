#include "bible/RuntimeError.h"
#include "bible/clsSeparation.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(clsSeparation, SplitsIntoUntrimmedFields)
{
    struct Case {
        const char* separator;
        const char* phrase;
        QStringList items;
    };
    const Case cases[] = {
        {",", "a,bb,c", {"a", "bb", "c"}},
        {",", "a,b,,c", {"a", "b", "", "c"}},
        {",", "John 3:16, 18", {"John 3:16", " 18"}},
        {"-", "3:16-18", {"3:16", "18"}},
        {"-", "3", {"3"}},
        {",", ",", {"", ""}},
        {"--", "a--b----c", {"a", "b", "", "c"}},
        {" ", " x ", {"", "x", ""}},
        // the count ignores case, the fields do not: a letter separator of the
        // other case is no field boundary, and the missing fields are empty
        {"a", "xAyaz", {"xAy", "z", ""}},
        // the fields lie between the places of the separator in separator +
        // phrase + separator: one that runs on from the phrase into the frame
        // cuts the field there
        {"aba", "xab", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " / " + c.phrase);
        clsSeparation s;
        s.SetSeparator(c.separator);
        s.SetPhrase(c.phrase);
        ASSERT_EQ(s.MaxItems(), c.items.size());
        for (int n = 1; n <= s.MaxItems(); ++n)
            EXPECT_EQ(s.Item(n), c.items.at(n - 1)) << n;
        EXPECT_EQ(s.Items(), c.items);
    }
}

TEST(clsSeparation, DefaultsEmptyPhraseAndBounds)
{
    clsSeparation s;
    EXPECT_EQ(s.Separator(), " ");
    EXPECT_EQ(s.MaxItems(), 1);
    EXPECT_EQ(s.Item(1), "");
    EXPECT_EQ(s.Item(7), ""); // an empty phrase gives "" for any n

    s.SetPhrase("a b");
    s.SetSeparator(""); // refused: the separator must not be empty
    EXPECT_EQ(s.Separator(), " ");
    EXPECT_EQ(s.MaxItems(), 2);
    try {
        s.Item(3);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 9);
    }
    EXPECT_THROW(s.Item(0), RuntimeError);

    // setting either property recounts
    s.SetSeparator(",");
    EXPECT_EQ(s.MaxItems(), 1);
    EXPECT_EQ(s.Item(1), "a b");
}

} // namespace
