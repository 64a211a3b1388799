/*
 * Runs small OSIS fragments through OsisToVerseText and compares both results, the verse text and
 * the psalm title kept apart from it. The fragments stand in a table, and one parameterized test
 * is run for each row, so a new rule needs only a new row. StrongsTags, which turns a lemma
 * attribute into tags such as "H430", is tested directly at the end.
 */
#include "OsisText.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// One row of the table. An empty title means that none may be found, since the title is compared
// in each row.
struct Case {
    const char* name;
    const char* osis;
    bool strongs;
    const char* text;
    const char* title;
};

const Case Cases[] = {
    {"added words in brackets", "darkness <transChange type=\"added\">was</transChange> upon", false,
     "darkness [was] upon", ""},
    {"other changes leave no brackets", "he <transChange type=\"tenseChange\">went</transChange> out", false,
     "he went out", ""},
    {"a dropped note keeps words apart",
     "his only born</q><note placement=\"foot\">The phrase <q>x</q></note><q marker=\"\">Son,", false,
     "his only born Son,", ""},
    {"a note before punctuation adds no space", "God<note>n</note>, and", false, "God, and", ""},
    {"tags follow their words", "<w lemma=\"strong:H0430\">God</w> <w lemma=\"strong:H0853 strong:H1254\">created</w>",
     true, "God H430 created H853 H1254", ""},
    {"no tags without the option", "<w lemma=\"strong:H0430\">God</w>", false, "God", ""},
    {"the divine name in capitals",
     "the <divineName>Lord</divineName>’s <divineName><w lemma=\"strong:H3050\">Jah</w></divineName>", false,
     "the LORD’s JAH", ""},
    {"a psalm title apart, other headings dropped",
     "<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"p\"/><title canonical=\"true\" type=\"psalm\">A Psalm of "
     "David.</title><title>ALEPH.</title><div type=\"x-milestone\" subType=\"x-preverse\" eID=\"p\"/>LORD, how",
     false, "LORD, how", "A Psalm of David."},
    {"a subscription after the verse is text",
     "Amen. <chapter eID=\"Phlm.1\"/> <title>Written from Rome to Philemon.</title>", false,
     "Amen. Written from Rome to Philemon.", ""},
    {"markup characters of the source are neutralised", "a {b} c\\1 [e]", false, "a (b) c/1 (e)", ""},
    {"brackets inside an added span are dropped", "<transChange type=\"added\">[but] he</transChange> hath", false,
     "[but he] hath", ""},
    {"stray USFM markers removed", "the \\nd LORD\\nd* said", false, "the LORD said", ""},
    {"entities and whitespace", "A&amp;B \n\t C &#x2019;s", false, "A&B C ’s", ""},
    {"added words set against their neighbours get spaces",
     "y<transChange type=\"added\">la</transChange>declaró, "
     "enviándo<transChange type=\"added\">la</transChange>por",
     false, "y [la] declaró, enviándo[la] por", ""},
    {"a damaged tag ends the text", "text <w lemma=", false, "text", ""},
};

// GoogleTest finds this through the namespace of Case, so it has to stay beside the type. Failures
// then show the row's name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class OsisTable : public ::testing::TestWithParam<Case> {};

TEST_P(OsisTable, Converts)
{
    const Case& c = GetParam();
    // The table holds UTF-8, such as ’ and ó, so the bytes are decoded explicitly.
    const OsisVerse verse = OsisToVerseText(QString::fromUtf8(c.osis), c.strongs);
    EXPECT_EQ(verse.Text.toStdString(), c.text);
    EXPECT_EQ(verse.Title.toStdString(), c.title);
}

INSTANTIATE_TEST_SUITE_P(Osis, OsisTable, ::testing::ValuesIn(Cases), [](const auto& test) {
    std::string name;
    // Test names may hold only letters, digits and underscores and must be unique, so two rows may
    // not differ in punctuation alone.
    for (const char* p = test.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(StrongsTags, NumbersWithoutLeadingZeros)
{
    EXPECT_EQ(StrongsTags("strong:H0853 strong:H0430"), "H853 H430");
    // A number without the "strong:" prefix counts too.
    EXPECT_EQ(StrongsTags("strong:G2424 G5547"), "G2424 G5547");
    EXPECT_EQ(StrongsTags("lemma.TR:theos strong:G2316"), "G2316");
    // Nothing is left once the zeros are gone, so no tag results.
    EXPECT_EQ(StrongsTags("strong:H0"), "");
    EXPECT_EQ(StrongsTags(""), "");
}

} // namespace
