// Where the importer finds the words of a verse that a module has no text
// for: the verse whose Strong's tags carry those the KJV gives the verse.
#include "MissingVerses.h"

#include <gtest/gtest.h>

namespace {

QSet<QString> Tags(const QString& list)
{
    const QStringList tags = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(tags.begin(), tags.end());
}

TEST(MissingVerses, TagsOfAVerse)
{
    EXPECT_EQ(VerseStrongsTags("In the beginning <w lemma=\"strong:H0430\">God</w> <w lemma=\"strong:H3068 "
                               "strong:H0430\">LORD</w> <w lemma=\"lemma.TR:theos\">x</w>"),
              Tags("H430 H3068"));
    EXPECT_TRUE(VerseStrongsTags("no tags").isEmpty());
}

TEST(MissingVerses, TheVerseThatCarriesTheTags)
{
    struct Case {
        const char* Name;
        const char* Wanted;
        std::vector<const char*> Candidates; // verse n of chapter 1 is the n-th
        int Found;                           // its verse, 0 for none
    };
    const Case cases[] = {
        {"all of them", "H1 H2 H3 H4", {"H1 H2", "H1 H2 H3 H4 H9", "H4"}, 2},
        {"three quarters", "H1 H2 H3 H4", {"H1 H9", "H1 H2 H4"}, 2},
        {"fewer than three quarters", "H1 H2 H3 H4", {"H1 H2", "H3 H9"}, 0},
        {"as many, with fewer others", "H1 H2 H3 H4", {"H1 H2 H3 H4 H5 H6", "H1 H2 H3 H4 H5", "H1 H2 H3"}, 2},
        {"two alike in both", "H1 H2 H3 H4", {"H1 H2 H3 H4 H5", "H1 H2", "H1 H2 H3 H4 H6"}, 0},
        {"a later one better", "H1 H2 H3 H4", {"H1 H2 H3", "H1 H2 H3", "H1 H2 H3 H4"}, 3},
        {"fewer than four tags wanted", "H1 H2 H3", {"H1 H2 H3"}, 0},
        {"no candidates", "H1 H2 H3 H4", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TaggedVerse> candidates;
        for (const char* tags : c.Candidates)
            candidates.push_back({1, static_cast<int>(candidates.size()) + 1, Tags(tags)});
        const std::optional<TaggedVerse> found = VerseHoldingTags(Tags(c.Wanted), candidates);
        EXPECT_EQ(found ? found->Verse : 0, c.Found);
    }
}

} // namespace
