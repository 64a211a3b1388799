// The topics step turns one Nave entry into topics.dat lines. The markup of
// the cases is taken from the module, shortened.
#include "Import.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Checks NaveTopicLines against a table of short entries, each converted under the topic name "T".
// Every row of Cases becomes one test of TopicTable, and its name serves both as the label in
// failure messages and, with other characters replaced, as the test name. Converts first compares
// the resulting lines with the row, then checks the shape of each reference on its own, so a row
// whose expected text is itself malformed fails too.
struct Case {
    const char* name;
    // UTF-8 text, decoded as such before the call. The entryFree and def wrappers may be missing;
    // a bare run of lb headings is enough.
    const char* markup;
    const char* lines; // expected lines of topic "T", joined by "\n"
};

// Some results need the numbers. "Gen.1.31-Gen.2" ends in a whole chapter and becomes "Genesis
// 1:31-2:25", because "1:31-2" would read as a verse range. Genesis 1:32 is dropped since the
// chapter ends at verse 31, and Genesis 2:5-2:3 because it runs backwards. In "Micah 2" followed
// by "Ch 34:20" the 2 belongs to the next book: the heading keeps "Micah" and the reference
// becomes "2Chronicles 34:20".
const Case Cases[] = {
    {"a verse list after a comma is split into references",
     "<entryFree n=\"T\"> <def> <lb/>→ Lineage of <ref osisRef=\"Exod.6.16-Exod.6.20\">Ex 6:16-20</ref>; "
     "<ref osisRef=\"Josh.21.4\">Jos 21:4</ref>,<ref osisRef=\"Josh.21.10\">10</ref></def> </entryFree>",
     "T, Lineage of|Exodus 6:16-20;Joshua 21:4;Joshua 21:10"},
    {"book names, chapters and ranges in the forms the parser reads",
     "<lb/>→ Forms <ref osisRef=\"Song.2.1\">So 2:1</ref>; <ref osisRef=\"1John.4.8\">1Jo 4:8</ref>; "
     "<ref osisRef=\"Ps.23\">Ps 23</ref>; <ref osisRef=\"Gen.1.5-Gen.2.3\">Ge 1:5-2:3</ref>; "
     "<ref osisRef=\"Ruth.1-Ruth.2\">Ru 1-2</ref>; <ref osisRef=\"Gen.1.31-Gen.2\">Ge 1:31-2</ref>",
     "T, Forms|Song 2:1;1John 4:8;Psalms 23;Genesis 1:5-2:3;Ruth 1-2;Genesis 1:31-2:25"},
    {"references outside the canon or the KJV are dropped, and so is a subtopic left empty",
     "<lb/>→ Kept <ref osisRef=\"Wis.2\">Wisdom 2</ref>; <ref osisRef=\"Mark.18.42\">Mr 18:42</ref>; "
     "<ref osisRef=\"Gen.1.32\">Ge 1:32</ref>; <ref osisRef=\"Gen.1.1\">Ge 1:1</ref>"
     "<lb/>→ Gone <ref osisRef=\"Jude.2\">Jude 2</ref>; <ref osisRef=\"Gen.2.5-Gen.2.3\">Ge 2:5-3</ref>",
     "T, Kept|Genesis 1:1"},
    {"a verse of a one-chapter book after its tag, and the whole book",
     "<lb/>→ Enoch <ref osisRef=\"Jude.1.1\">Jude 1</ref>:14,15; <ref osisRef=\"Gen.5.24\">Ge 5:24</ref> "
     "<lb/>→ Epistles <ref osisRef=\"2John.1.1\">2Jo 1</ref>; <ref osisRef=\"Phlm.1.1\">Phm 1</ref>:8,9,16-21",
     "T, Enoch|Jude 1:14;Jude 1:15;Genesis 5:24\n"
     "T, Epistles|2John 1;Philemon 1:8;Philemon 1:9;Philemon 1:16-21"},
    {"a name taken for a book, with the book's letters after the tag",
     "<lb/>5. Son of <ref osisRef=\"Mic.2\">Micah 2</ref>Ch 34:20  Also called ACHBOR "
     "<ref osisRef=\"2Kgs.22.12\">2Ki 22:12</ref> <lb/>6. Son of <ref osisRef=\"Mic.1\">Micah 1</ref>Ch 8:35; 9:41,42",
     "T, 5. Son of Micah|2Chronicles 34:20;2Kings 22:12\n"
     "T, 6. Son of Micah|1Chronicles 8:35;1Chronicles 9:41;1Chronicles 9:42"},
    {"a name taken for a book, with the book's letters in the next tag",
     "<lb/>→ Visited <list> <item>By <ref osisRef=\"Titus.2\">Titus 2</ref><ref osisRef=\"Col.8.16\">Co 8:16</ref>,"
     "<ref osisRef=\"Col.8.17\">17</ref>; <ref osisRef=\"Col.12.18\">12:18</ref></item> "
     "<item>Paul <ref osisRef=\"Col.1.1\">Col 1:1</ref></item> "
     "<item>By <ref osisRef=\"Jer.2\">Jeremiah 2</ref> <ref osisRef=\"2Chr.36.12\">2 Ch 36:12</ref></item> </list>",
     "T, Visited|2Corinthians 8:16;2Corinthians 8:17;2Corinthians 12:18;Colossians 1:1;2Chronicles 36:12"},
    {"untagged lists that carry on a tagged reference",
     "<lb/>→ Led <list> <item>By Samson <ref osisRef=\"Judg.15.20\">Jud 15:20</ref>; with 13;  14</item> "
     "<item>Abraham <ref osisRef=\"Gen.20.1\">Ge 20:1</ref>; with 21:1,2</item> </list> "
     "<lb/>1. Of Adam <ref osisRef=\"Gen.4.1\">Ge 4:1</ref>; 2. Son of Seth",
     "T, Led|Judges 15:20;Judges 13;Judges 14;Genesis 20:1;Genesis 21:1;Genesis 21:2\n"
     "T, 1. Of Adam|Genesis 4:1"},
    {"references written out in the text", "<lb/>→ By Herod Agrippa II Ac 26:2,3 <lb/>→ Artaxerxes I Ezr 4:7-24",
     "T, By Herod Agrippa II|Acts 26:2;Acts 26:3\nT, Artaxerxes I|Ezra 4:7-24"},
    {"headings cleaned, repeated ones joined, continuation lines folded in, each reference once",
     "<lb/>→ Preserved, <ref osisRef=\"Num.17\">Nu 17</ref>; <ref osisRef=\"Heb.9.4\">Heb 9:4</ref> "
     "<lb/>→ For uses of &#8220;Almighty&#8221; by Abraham' s servant <ref osisRef=\"Gen.24.12\">Ge 24:12</ref> "
     "<lb/>In the house <ref osisRef=\"Gen.24.27\">Ge 24:27</ref>; <ref osisRef=\"Gen.24.12\">Ge 24:12</ref> "
     "<lb/>→ Preserved <ref osisRef=\"Heb.9.4\">Heb 9:4</ref>; <ref osisRef=\"Num.17.10\">Nu 17:10</ref> "
     "<lb/>→ See <ref target=\"Nave:PRIEST\">PRIEST</ref>, HIGH",
     "T, Preserved|Numbers 17;Hebrews 9:4;Numbers 17:10\n"
     "T, For uses of \"Almighty\" by Abraham's servant|Genesis 24:12;Genesis 24:27"},
    {"references before the first heading go to the topic's own line",
     "<entryFree n=\"T\"> <def> <lb/><ref osisRef=\"Gen.35.5\">Ge 35:5</ref>; <ref osisRef=\"Exod.18.21\">Ex 18:21</ref></def>",
     "T|Genesis 35:5;Exodus 18:21"},
};

// GoogleTest finds this through the namespace of Case, so it has to stay beside the struct;
// without it a failure would print the raw bytes of the row.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class TopicTable : public ::testing::TestWithParam<Case> {};

TEST_P(TopicTable, Converts)
{
    const Case& c = GetParam();
    const QStringList lines = NaveTopicLines(QStringLiteral("T"), QString::fromUtf8(c.markup));
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), c.lines);

    // Whatever the entry, each reference is one the text engine reads as a
    // single item: no comma, at most one "-".
    static const QRegularExpression form(QStringLiteral("\\A[1-3]?[A-Za-z]+ \\d+(:\\d+)?(-\\d+(:\\d+)?)?\\z"));
    // The pattern accepts "1John 4:8", "Ruth 1-2" and "Genesis 1:5-2:3" but not "Exodus 6:16,20".
    // It is anchored at both ends, so stray text around a reference fails as well.
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        // Exactly one "|" is allowed, between heading and references. The check is fatal because
        // the next line reads the second field.
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        // Empty parts are kept, so a doubled or trailing semicolon gives an empty reference, which
        // does not match.
        for (const QString& reference : fields.at(1).split(QLatin1Char(';')))
            EXPECT_TRUE(form.match(reference).hasMatch()) << reference.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Nave, TopicTable, ::testing::ValuesIn(Cases), [](const auto& test) {
    std::string name;
    // Test names may hold only letters, digits and underscores, and must differ within the suite,
    // so two row names must not become equal here. The cast is needed because isalnum is undefined
    // for negative char values.
    for (const char* p = test.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace
