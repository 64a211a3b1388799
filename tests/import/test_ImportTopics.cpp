// The topics step turns one Nave entry into topics.dat lines. The markup of
// the cases is taken from the module, shortened; the last test reads the
// installed module itself.
#include "Import.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <swmgr.h>
#include <swmodule.h>

#include <cctype>
#include <string>

namespace {

// Runs Nave markup through NaveTopicLines and checks the lines that come back. A table pairs
// markup with the exact output wanted, and a parameterized test takes one row at a time, always
// under the fixed topic "T", checking the shape of the references as well. A second test steps
// through the installed dictionary and passes every entry with its own key; it has no expected
// text, so it checks only that lines come out and how they begin.
struct Case {
    // Serves twice: PrintTo shows it when a case fails, and the suite's name generator turns it
    // into the test's name. GoogleTest refuses duplicate test names, so two cases must still
    // differ once everything but letters and digits has become "_".
    const char* name;
    // Read as UTF-8, since the arrows stand in it literally. It need not be a whole entry: many
    // cases start at an <lb/> without the entryFree and def around it.
    const char* markup;
    // The comparison covers the whole text, so the order of lines and of references counts. A line
    // is a heading, one "|" and references joined by ";"; a cross-reference such as "T, See JOB|"
    // has nothing after the bar.
    const char* lines; // expected lines of topic "T", joined by "\n"
};

// The osisRef counts for more than the visible text: in the first case the link shown as "10"
// carries Josh.21.10 and comes out as "Joshua 21:10". A range that ends in a whole chapter gets
// that chapter's last verse, so Gen.1.31-Gen.2 becomes "Genesis 1:31-2:25". Where a name was
// tagged as a book, its number goes to the letters that follow: "Titus 2" before "Co 8:16" leaves
// "Titus" in the label and gives "2Corinthians 8:16".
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
    {"a name taken for a book, with the book's letters in the next tag; the name belongs to the item's label",
     "<lb/>→ Visited <list> <item>By <ref osisRef=\"Titus.2\">Titus 2</ref><ref osisRef=\"Col.8.16\">Co 8:16</ref>,"
     "<ref osisRef=\"Col.8.17\">17</ref>; <ref osisRef=\"Col.12.18\">12:18</ref></item> "
     "<item>Paul <ref osisRef=\"Col.1.1\">Col 1:1</ref></item> "
     "<item>By <ref osisRef=\"Jer.2\">Jeremiah 2</ref> <ref osisRef=\"2Chr.36.12\">2 Ch 36:12</ref></item> "
     "<item><ref osisRef=\"Obad.1\">Obadiah 1</ref>Ki 18:12</item> </list>",
     "T, Visited|2Corinthians 8:16;2Corinthians 8:17;2Corinthians 12:18;Colossians 1:1;2Chronicles 36:12;1Kings 18:12\n"
     "T, Visited: By Titus|2Corinthians 8:16;2Corinthians 8:17;2Corinthians 12:18\n"
     "T, Visited: Paul|Colossians 1:1\n"
     "T, Visited: By Jeremiah|2Chronicles 36:12\n"
     "T, Visited: Obadiah|1Kings 18:12"},
    {"untagged lists that carry on a tagged reference",
     "<lb/>→ Led <list> <item>By Samson <ref osisRef=\"Judg.15.20\">Jud 15:20</ref>; with 13;  14</item> "
     "<item>Abraham <ref osisRef=\"Gen.20.1\">Ge 20:1</ref>; with 21:1,2</item> </list> "
     "<lb/>1. Of Adam <ref osisRef=\"Gen.4.1\">Ge 4:1</ref>; 2. Son of Seth",
     "T, Led|Judges 15:20;Judges 13;Judges 14;Genesis 20:1;Genesis 21:1;Genesis 21:2\n"
     "T, Led: By Samson|Judges 15:20;Judges 13;Judges 14\n"
     "T, Led: Abraham|Genesis 20:1;Genesis 21:1;Genesis 21:2\n"
     "T, 1. Of Adam|Genesis 4:1"},
    {"references written out in the text", "<lb/>→ By Herod Agrippa II Ac 26:2,3 <lb/>→ Artaxerxes I Ezr 4:7-24",
     "T, By Herod Agrippa II|Acts 26:2;Acts 26:3\nT, Artaxerxes I|Ezra 4:7-24"},
    {"headings cleaned, one repeated at once carried on, lines that carry a subtopic on folded in, each reference "
     "once",
     "<lb/>→ Preserved, <ref osisRef=\"Num.17\">Nu 17</ref>; <ref osisRef=\"Heb.9.4\">Heb 9:4</ref> "
     "<lb/>→ Preserved <ref osisRef=\"Heb.9.4\">Heb 9:4</ref>; <ref osisRef=\"Num.17.10\">Nu 17:10</ref> "
     "<lb/>→ For uses of &#8220;Almighty&#8221; by Abraham' s servant <ref osisRef=\"Gen.24.12\">Ge 24:12</ref> "
     "<lb/>In the house <ref osisRef=\"Gen.24.27\">Ge 24:27</ref>; <ref osisRef=\"Gen.24.12\">Ge 24:12</ref> "
     "<lb/><ref osisRef=\"Gen.24.13\">Ge 24:13</ref> <lb/>1.Translated as &#8220;tumult&#8221; in "
     "<ref osisRef=\"Num.24.17\">Nu 24:17</ref> <lb/>→ SOLOMON' S <ref osisRef=\"1Kgs.6.1\">1Ki 6:1</ref>",
     "T, Preserved|Numbers 17;Hebrews 9:4;Numbers 17:10\n"
     "T, For uses of \"Almighty\" by Abraham's servant|Genesis 24:12;Genesis 24:27;Genesis 24:13\n"
     "T, For uses of \"Almighty\" by Abraham's servant: In the house|Genesis 24:27;Genesis 24:12\n"
     "T, 1. Translated as \"tumult\" in|Numbers 24:17\n"
     "T, SOLOMON'S|1Kings 6:1"},
    {"the items' labels, each on a line of its own with its verses, after the subtopic's line",
     "<lb/>→ INSTANCES OF LOVE FOR JESUS <list> <item>Mary <ref osisRef=\"Matt.26.6-Matt.26.13\">Mt 26:6-13</ref>; "
     "<ref osisRef=\"John.12.3-John.12.8\">Joh 12:3-8</ref></item> <item>Peter <ref osisRef=\"Matt.17.4\">Mt "
     "17:4</ref>; <ref osisRef=\"John.12.3\">Joh 12:3</ref></item> <item>Thomas <ref osisRef=\"John.11.16\">Joh "
     "11:16</ref></item> </list>",
     "T, INSTANCES OF LOVE FOR JESUS|Matthew 26:6-13;John 12:3-8;Matthew 17:4;John 12:3;John 11:16\n"
     "T, INSTANCES OF LOVE FOR JESUS: Mary|Matthew 26:6-13;John 12:3-8\n"
     "T, INSTANCES OF LOVE FOR JESUS: Peter|Matthew 17:4;John 12:3\n"
     "T, INSTANCES OF LOVE FOR JESUS: Thomas|John 11:16"},
    {"cross-references kept as topics without references, a subtopic of them alone said by them",
     "<entryFree n=\"T\"> <def> <lb/>→ See <ref target=\"Nave:WATCHMAN\">WATCHMAN</ref> "
     "<lb/>See <ref target=\"Nave:JESUS\">JESUS</ref>, SECOND COMING OF "
     "<lb/>→ OF <ref target=\"Nave:GOD\">GOD</ref>, LOVE OF "
     "<lb/>→ OF CHILDREN FOR PARENTS <list> <item>See <ref target=\"Nave:CHILDREN\">CHILDREN</ref></item> </list> "
     "<lb/>→ OF MONEY <list> <item>The root of evil <ref osisRef=\"1Tim.6.10\">1Ti 6:10</ref></item> "
     "<item>See <ref target=\"Nave:RICHES\">RICHES</ref></item> </list> "
     "<lb/>2. SHETH <list> <item>See <ref target=\"Nave:SETH\">SETH</ref></item> </list> </def> </entryFree>",
     "T, See WATCHMAN|\n"
     "T, See JESUS, SECOND COMING OF|\n"
     "T, OF GOD, LOVE OF|\n"
     "T, OF CHILDREN FOR PARENTS: See CHILDREN|\n"
     "T, OF MONEY|1Timothy 6:10\n"
     "T, OF MONEY: The root of evil|1Timothy 6:10\n"
     "T, OF MONEY: See RICHES|\n"
     "T, 2. SHETH: See SETH|"},
    {"a heading that stands again further on heads another subtopic, named after the heading above it",
     "<lb/>→ PROVIDENCE OF <ref osisRef=\"Gen.1.29\">Ge 1:29</ref> <lb/>→ INSTANCES OF <list> <item>Saving Noah "
     "<ref osisRef=\"Gen.7.1\">Ge 7:1</ref></item> </list> <lb/>→ PROVIDENCE OF, MYSTERIOUS <ref "
     "osisRef=\"Job.10.15\">Job 10:15</ref> <lb/>→ See <ref target=\"Nave:JOB\">JOB</ref> <lb/>→ INSTANCES OF "
     "<list> <item>Elijah's trials <ref osisRef=\"1Kgs.19\">1Ki 19</ref></item> </list>",
     "T, PROVIDENCE OF|Genesis 1:29\n"
     "T, PROVIDENCE OF, INSTANCES OF|Genesis 7:1\n"
     "T, PROVIDENCE OF, INSTANCES OF: Saving Noah|Genesis 7:1\n"
     "T, PROVIDENCE OF, MYSTERIOUS|Job 10:15\n"
     "T, See JOB|\n"
     "T, PROVIDENCE OF, MYSTERIOUS, INSTANCES OF|1Kings 19\n"
     "T, PROVIDENCE OF, MYSTERIOUS, INSTANCES OF: Elijah's trials|1Kings 19"},
    {"labels of items and lines in the order of the entry, those without verses kept, those whose verses were all "
     "dropped left out",
     "<lb/>→ INSTANCES OF <list> <item>By Melchizedek. upon Abraham <ref osisRef=\"Gen.14.19\">Ge 14:19</ref></item> "
     "<item>By Isaac</item> </list> <lb/>Upon Jacob <ref osisRef=\"Gen.27.23-Gen.27.29\">Ge 27:23-29</ref> "
     "<lb/>Upon Tobias <ref osisRef=\"Tob.1.1\">Tob 1:1</ref> <lb/>Upon Esau <ref osisRef=\"Gen.27.39\">Ge "
     "27:39</ref>",
     "T, INSTANCES OF|Genesis 14:19;Genesis 27:23-29;Genesis 27:39\n"
     "T, INSTANCES OF: By Melchizedek. upon Abraham|Genesis 14:19\n"
     "T, INSTANCES OF: By Isaac|\n"
     "T, INSTANCES OF: Upon Jacob|Genesis 27:23-29\n"
     "T, INSTANCES OF: Upon Esau|Genesis 27:39"},
    {"references before the first heading go to the topic's own line, also when the name is glued to the first",
     "<entryFree n=\"T\"> <def> <lb/>TGe 35:5; <ref osisRef=\"Exod.18.21\">Ex 18:21</ref></def>",
     "T|Genesis 35:5;Exodus 18:21"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the raw bytes of the struct, which are three pointers.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no members: the parameter is all the state a case has. Copies of a Case stay valid because
// its pointers refer to string literals, which live as long as the process.
class TopicTable : public ::testing::TestWithParam<Case> {};

// Compares the complete output first, then takes the same lines apart to check each reference by
// itself. The second part does not depend on the expected text, so it also catches a malformed
// reference that was copied into the table.
TEST_P(TopicTable, Converts)
{
    const Case& c = GetParam();
    const QStringList lines = NaveTopicLines(QStringLiteral("T"), QString::fromUtf8(c.markup));
    // Not fatal, so the checks of form below still run after a mismatch. The left side is a
    // std::string, which makes this a comparison of contents and not of pointers.
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), c.lines);

    // Whatever the entry, each reference is one the text engine reads as a
    // single item: no comma, at most one "-"; a field without references is
    // empty.
    static const QRegularExpression form(QStringLiteral("\\A[1-3]?[A-Za-z]+ \\d+(:\\d+)?(-\\d+(:\\d+)?)?\\z"));
    // For example "1John 4:8", "Psalms 23" and "Genesis 1:5-2:3" match the pattern, while "Joshua
    // 21:4,10" does not, because the anchors leave no room for the comma.
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        // Fatal because the next lines read field 1, which a line without "|" would not have. A
        // second "|" inside a heading would give three fields and stop here too.
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        // Splitting an empty string yields one empty item, not none, and that item would fail the
        // pattern; cross-reference lines must therefore be skipped.
        if (fields.at(1).isEmpty())
            continue;
        for (const QString& reference : fields.at(1).split(QLatin1Char(';')))
            EXPECT_TRUE(form.match(reference).hasMatch()) << reference.toStdString();
    }
}

// The generator replaces the default numbering, so a failing case can be found and filtered by its
// description.
INSTANTIATE_TEST_SUITE_P(Nave, TopicTable, ::testing::ValuesIn(Cases), [](const auto& test) {
    std::string name;
    // GoogleTest takes only letters, digits and "_" in a parameter's name, so "a verse list after
    // a comma" becomes "a_verse_list_after_a_comma". The cast matters because std::isalnum is
    // undefined for negative values, which a plain char may hold.
    for (const char* p = test.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Every entry of the module (sword-dict-naves) gives topics, each named by
// its key, those that only point elsewhere ("GUARD: See WATCHMAN") too.
TEST(NaveModule, EveryEntryGivesTopicsNamedByItsKey)
{
    // Owns the modules it hands out, so it must outlive every use of the pointer below.
    sword::SWMgr manager;
    sword::SWModule* module = manager.getModule("Nave");
    // Stops the test here, before the loop would go through a null pointer.
    ASSERT_NE(module, nullptr) << "the SWORD module Nave is not installed (Debian package sword-dict-naves)";
    int entries = 0;
    QStringList without;
    // Stepping past the last entry sets the module's error, and popError returns and clears it,
    // which ends the loop. An error on going to the top means no round at all.
    for (module->setPosition(sword::TOP); module->popError() == 0; module->increment()) {
        ++entries;
        // Trimmed and with runs of white space reduced to one blank. The same cleaned key goes
        // into the conversion and into the prefix check, so the two agree.
        const QString key = QString::fromUtf8(module->getKeyText()).simplified();
        // The raw entry keeps the tags; rendered text would have lost the osisRef attributes that
        // the references are read from.
        const QStringList lines = NaveTopicLines(key, QString::fromUtf8(module->getRawEntry()));
        // Collected and not checked on the spot, so one run tells how many entries fail and not
        // just the first.
        if (lines.isEmpty())
            without.append(key);
        for (const QString& line : lines) {
            // The separator is part of each prefix, so a line "ABEL|" does not pass for a key
            // "AB". The three forms are the topic's own line, a subtopic, and a label directly
            // under the topic, as in "GUARD: See WATCHMAN".
            EXPECT_TRUE(line.startsWith(key + QLatin1Char('|')) || line.startsWith(key + QStringLiteral(", "))
                        || line.startsWith(key + QStringLiteral(": ")))
                << line.toStdString();
        }
    }
    // Keeps the test from passing on nothing: with no entries read, the list of failures would be
    // empty as well.
    EXPECT_GT(entries, 5000);
    EXPECT_TRUE(without.isEmpty()) << without.size() << " entries give no topic, such as "
                                   << without.value(0).toStdString();
}

} // namespace
