// The lexicon steps' reading of Strong's entries and their building of the
// names and dictionary lines, on small fixtures.
#include "ImportLexicon.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace LexiconImport;

namespace {

// GoogleTest accepts only letters, digits and underscores in the name of a parameter, so "a
// bracket left open" becomes "a_bracket_left_open". Names in one table must still differ after
// this. The cast is needed because std::isalnum is undefined for negative values, which bytes of
// UTF-8 can be where char is signed.
std::string Name(const char* text)
{
    std::string name;
    for (const char* p = text; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// ---- Strong's entries --------------------------------------------------------

TEST(UndoDoubleEncoding, RepairsOnlyTextThatWasEncodedTwice)
{
    // "אב" is D7 90 D7 91 in UTF-8; read as Windows-1252 these bytes give
    // "×", U+0090 (no character: stands for itself), "×" and "‘"
    EXPECT_EQ(UndoDoubleEncoding(QString::fromUtf8("<orth>\xC3\x97\xC2\x90\xC3\x97\xE2\x80\x98</orth>")),
              QString::fromUtf8("<orth>אב</orth>"));
    // These already hold the right characters. In "café au lait" the é fits in one Windows-1252
    // byte, but that byte followed by a space is not valid UTF-8, so the text cannot have been
    // encoded twice. The Greek letters and ē have no place in Windows-1252 at all.
    for (const char* unchanged : {"agápē", "plain ASCII", "café au lait", "θεός"})
        EXPECT_EQ(UndoDoubleEncoding(QString::fromUtf8(unchanged)), QString::fromUtf8(unchanged)) << unchanged;
}

// readable is what ParseEntry must return and used what it must set in the entry. An unused number
// is readable all the same; only a damaged entry is not.
struct EntryCase {
    const char* name;
    const char* raw;
    bool readable;
    bool used;
    const char* original;
    const char* transliteration;
    const char* pronunciation;
    const char* definition;
};

// Runs of spaces between two forms become ", ", and braces and Beta Code are dropped. The zeros go
// from the number as printed, not from the target: "H05689" gives H5689 although the target names
// the Greek lexicon. "|" becomes "/", since the dictionary lines are split at "|" and one inside a
// definition would add a field. A further form in the body puts its transliteration, and
// pronunciation if it has one, in brackets after the script.
const EntryCase EntryCases[] = {
    {"Hebrew with two forms and stray braces",
     "<entryFree n=\"1732\"> <orth>דּויד    דּוד</orth><lb/> <orth rend=\"bold\" type=\"trans\">dâvid  dâvîyd</orth> "
     "<pron rend=\"italic\">{daw-veed'} daw-veed'</pron><lb/> <def>From the same as <ref target=\"StrongsHebrew:1730\">"
     "H1730</ref>; <hi rend=\"italic\">loving</hi>;<lb/> <hi rend=\"italic\">{David}</hi> the youngest son of <hi "
     "rend=\"bold\">Jesse:</hi> - David.</def> </entryFree>",
     true, true, "דּויד, דּוד", "dâvid, dâvîyd", "daw-veed', daw-veed'",
     "From the same as H1730; loving; David the youngest son of Jesse: - David."},
    {"Greek: a further form keeps script and transliteration, Beta Code dropped, zeros dropped",
     "<entryFree n=\"00025\"> <orth>ἀγαπάω</orth> <orth type=\"writing\">A)GAPA/W</orth> <orth rend=\"bold\" "
     "type=\"trans\">agapáō</orth> <pron rend=\"italic\">ag-ap-ah'-o</pron><lb/> <lb/> perhaps from <orth>ἄγαν</orth> "
     "<orth type=\"writing\">A)/GAN</orth> <orth rend=\"bold\" type=\"trans\">ágan</orth> (much) [or compare <ref "
     "target=\"StrongsGreek:05689\">H05689</ref>];<lb/> <def>to love:--(be-)love(-ed). Job´ s | friend </def> </entryFree>",
     true, true, "ἀγαπάω", "agapáō", "ag-ap-ah'-o",
     "perhaps from ἄγαν (ágan) (much) [or compare H5689]; to love:--(be-)love(-ed). Job’s / friend"},
    {"a body that starts with the punctuation after the head",
     "<entryFree n=\"04572\"> <orth>σεαυτοῦ</orth> <orth rend=\"bold\" type=\"trans\">seautoû</orth> <pron>seh-ow-too'</pron>"
     "<lb/> ; <lb/> <def>genitive case from <ref>G4571</ref>, also dative <orth>σεαυτῷ</orth> <orth type=\"trans\">"
     "seautōi</orth> <pron>seh-ow-to'</pron><lb/> ,; of thyself</def></entryFree>",
     true, true, "σεαυτοῦ", "seautoû", "seh-ow-too'",
     "genitive case from G4571, also dative σεαυτῷ (seautōi, seh-ow-to'); of thyself"},
    {"an unused Greek number", "<entryFree n=\"02717\">   <def>Not Used </def> </entryFree>", true, false, "", "", "",
     "Not Used"},
    {"no head word is damage", "<entryFree n=\"00007\"> <def>a word</def> </entryFree>", false, false, "", "", "",
     "a word"},
};

class EntryTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTable, Parses)
{
    const EntryCase& c = GetParam();
    LexiconEntry entry;
    // The fields are compared even when the entry is refused: the case without a head word still
    // expects its definition, "a word".
    EXPECT_EQ(ParseEntry(QString::fromUtf8(c.raw), entry), c.readable);
    EXPECT_EQ(entry.Used, c.used);
    EXPECT_EQ(entry.Original.toStdString(), c.original);
    EXPECT_EQ(entry.Transliteration.toStdString(), c.transliteration);
    EXPECT_EQ(entry.Pronunciation.toStdString(), c.pronunciation);
    EXPECT_EQ(entry.Definition.toStdString(), c.definition);
}

INSTANTIATE_TEST_SUITE_P(Strongs, EntryTable, ::testing::ValuesIn(EntryCases),
                         [](const auto& test) { return Name(test.param.name); });

// A minimal entry for the steps after parsing. It must be marked as used; the original and the
// pronunciation stay unset.
LexiconEntry Entry(const char* transliteration, const char* definition)
{
    LexiconEntry entry;
    entry.Used = true;
    entry.Transliteration = QString::fromUtf8(transliteration);
    entry.Definition = QString::fromUtf8(definition);
    return entry;
}

// When isName is false, the renderings, meaning and description are not looked at.
struct NameCase {
    const char* name;
    bool greek;
    const char* definition;
    bool isName;
    const char* renderings; // joined by ","
    const char* meaning;
    const char* description;
};

// The renderings follow ": -" in Hebrew entries and ":--" in Greek ones, and a note such as
// "Compare H1." after them is dropped. What comes before is split at semicolons outside closed
// brackets: the origin, then perhaps a meaning, then the description that opens with the name. Of
// "Peter, rock" just the capitalised word is a name. The last two cases show that the capital in
// "God" does not make an entry a name.
const NameCase NameCases[] = {
    {"Hebrew name with a meaning", false,
     "Contracted from H1 and an unused root (probably meaning to be populous); father of a multitude; Abraham the later "
     "name of Abram: - Abraham.",
     true, "Abraham", "father of a multitude", "Abraham the later name of Abram"},
    {"a meaning that starts with a capital", false,
     "From H1431 and H3050; Jah has become great; Gedaljah the name of five Israelites: - Gedaliah.", true, "Gedaliah",
     "Jah has become great", "Gedaljah the name of five Israelites"},
    {"no meaning, and a closing note", false,
     "Of uncertain derivation; Aharon the brother of Moses: - Aaron. Compare H1.", true, "Aaron", "",
     "Aharon the brother of Moses"},
    {"a piece repeated with its own dash", false,
     "From a derivative of H6031 with prepositional prefix; in affliction: - Baanah the name of four Isr: - Baanah.",
     true, "Baanah", "in affliction", "Baanah the name of four Isr"},
    {"a bracket left open", false,
     "From H8553 and H2775; portion of (the sun; Timnath Cheres a place in Palestine: - Timnath-heres Timnath-serah.",
     true, "Timnath-heres,Timnath-serah", "portion of (the sun", "Timnath Cheres a place in Palestine"},
    {"Greek name given as a name", true,
     "apparently a primary word; a (piece of) rock (larger than G3037); as a name, Petrus, an apostle:--Peter, rock. "
     "Compare G2786.",
     true, "Peter", "a (piece of) rock (larger than G3037)", "as a name, Petrus, an apostle"},
    {"Greek meaning in brackets", true,
     "of Latin origin; (little; but remotely from a derivative of G3973, meaning the same); Paulus, the name of a Roman "
     "and of an apostle:--Paul, Paulus.",
     true, "Paul,Paulus", "little; but remotely from a derivative of G3973, meaning the same",
     "Paulus, the name of a Roman and of an apostle"},
    {"a word for God is no name", false,
     "Plural of H433; gods in the ordinary sense; but specifically used of the supreme God: - angels X exceeding God "
     "(gods) X mighty.",
     false, "", "", ""},
    {"a common Greek word", true,
     "of uncertain affinity; a deity, especially the supreme Divinity:--X exceeding, God, "
     "god(-ly, -ward).",
     false, "", "", ""},
};

class NameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTable, ReadsNameEntries)
{
    const NameCase& c = GetParam();
    const auto name = ReadNameEntry(Entry("x", c.definition), c.greek);
    // Must stop the test on a mismatch, because the lines below dereference name.
    ASSERT_EQ(name.has_value(), c.isName);
    if (!name)
        return;
    EXPECT_EQ(name->Renderings.join(QLatin1Char(',')).toStdString(), c.renderings);
    EXPECT_EQ(name->Meaning.toStdString(), c.meaning);
    EXPECT_EQ(name->Description.toStdString(), c.description);
}

INSTANTIATE_TEST_SUITE_P(Names, NameTable, ::testing::ValuesIn(NameCases),
                         [](const auto& test) { return Name(test.param.name); });

TEST(Gloss, SensesElseRenderingsShortened)
{
    // Without the language note and the reference to H1 no sense is left, so the rendering
    // "father" stands in. The next case has senses of its own, and its renderings "charity, love"
    // are not used.
    EXPECT_EQ(Gloss(Entry("x", "(Chaldee); corresponding to H1: - father."), false), "father");
    EXPECT_EQ(Gloss(Entry("x", "from G25; love, i.e. affection; specially a love-feast:--charity, love."), true),
              "love, i.e. affection; specially a love-feast");
    // Each of the 30 letters is replaced by "word ", which makes 150 characters, more than a gloss
    // may hold.
    const QByteArray longDefinition = "From H1; " + QByteArray(30, 'w').replace("w", "word ") + ": - x.";
    const QString gloss = Gloss(Entry("x", longDefinition.constData()), false);
    EXPECT_LE(gloss.size(), 123);
    // The cut falls at the end of a word, with no space before the dots; the limit of 123 counts
    // the dots as well.
    EXPECT_TRUE(gloss.endsWith("word...")) << gloss.toStdString();
}

// ---- names and dictionary from small lexicons --------------------------------

// A lexicon of `count` numbers, all unused but the given ones.
Lexicon MakeLexicon(const LexiconSource& source, int count, const std::vector<std::pair<int, LexiconEntry>>& entries)
{
    Lexicon lexicon;
    // The lexicon holds the address of the source, so the source has to outlive it.
    lexicon.Source = &source;
    lexicon.Entries.resize(static_cast<size_t>(count));
    // Numbers start at 1 and indexes at 0, so H1035 is stored at 1034. Each number must lie
    // between 1 and count, as the index is not checked.
    for (const auto& [number, entry] : entries)
        lexicon.Entries[static_cast<size_t>(number - 1)] = entry;
    return lexicon;
}

TEST(NameLines, KjvSpellingsMergedMeaningsSorted)
{
    const Lexicon hebrew = MakeLexicon(
        HebrewSource, 3100,
        {{1035, Entry("bêyth lechem",
                      "From H1004 and H3899; house of bread; Beth-Lechem a place in Palestine: - Beth-lehem.")},
         {3063, Entry("yehûdâh", "From H3034; celebrated; Jehudah the name of five Israelites: - Judah.")},
         {3068, Entry("yehôvâh", "From H1961; (the) self Existent or eternal; Jehovah Jewish national name of God: - "
                                 "Jehovah the Lord.")}});
    // "of Hebrew origin (H3063)" ties a Greek entry to a Hebrew one. G2455 states no meaning of
    // its own, so its names get "celebrated" from there.
    const Lexicon greek = MakeLexicon(
        GreekSource, 2500,
        {{965, Entry("Bēthleém",
                     "of Hebrew origin (H1035); Bethleem (i.e. Beth-lechem), a place in Palestine:--Bethlehem.")},
         {2455,
          Entry("Ioúdas", "of Hebrew origin (H3063); Judas (i.e. Jehudah), the name of ten Israelites:--Juda(-h, -s); "
                          "Jude.")}});
    // Counts how the King James text spells each number's capitalised words. These spellings are
    // the names listed: G2455 yields Judas and Jude, not the "Juda(-h, -s)" of its definition. For
    // H3068 "LORD" gives no name, and "JEHOVAH" is listed as "Jehovah".
    KjvIndex kjv;
    kjv.Capitalised[QStringLiteral("H1035")] = {{QStringLiteral("Beth-lehem"), 31}};
    kjv.Capitalised[QStringLiteral("G965")] = {{QStringLiteral("Bethlehem"), 8}};
    kjv.Capitalised[QStringLiteral("H3063")] = {{QStringLiteral("Judah"), 800}};
    kjv.Capitalised[QStringLiteral("G2455")] = {{QStringLiteral("Judas"), 40}, {QStringLiteral("Jude"), 1}};
    kjv.Capitalised[QStringLiteral("H3068")] = {{QStringLiteral("LORD"), 6000}, {QStringLiteral("JEHOVAH"), 4}};

    // Beth-lehem and Bethlehem differ only by the hyphen, so both lines carry the same text, with
    // the Hebrew and the Greek entry together.
    const QString bethlehem =
        QStringLiteral("house of bread (H1035: Beth-Lechem a place in Palestine; G965: Bethleem (i.e. "
                       "Beth-lechem), a place in Palestine)");
    const QStringList expected = {
        "Beth-lehem|" + bethlehem,
        "Bethlehem|" + bethlehem,
        "Jehovah|(the) self Existent or eternal (H3068: Jehovah Jewish national name of God)",
        "Judah|celebrated (H3063: Jehudah the name of five Israelites)",
        "Judas|celebrated (G2455: Judas (i.e. Jehudah), the name of ten Israelites)",
        "Jude|celebrated (G2455: Judas (i.e. Jehudah), the name of ten Israelites)",
    };
    // Joining the lines compares their number and order along with their text.
    EXPECT_EQ(NameLines(hebrew, greek, kjv).join("\n").toStdString(), expected.join("\n").toStdString());
}

TEST(Headword, KjvUsualSpelling)
{
    EXPECT_EQ(Headword("god", {{"God", 4000}, {"god", 57}}), "God");
    EXPECT_EQ(Headword("love", {{"Love", 3}, {"love", 300}}), "love");
    // A plain majority does not earn a capital: "Moreover" leads by 100 to 30 and the small letter
    // still wins, while "God", with 4000 against 57, keeps its capital.
    EXPECT_EQ(Headword("moreover", {{"Moreover", 100}, {"moreover", 30}}), "moreover");
    // The form in full capitals is not used as a headword, though it is the most frequent one
    // here.
    EXPECT_EQ(Headword("lord", {{"LORD", 6000}, {"Lord", 1000}, {"lord", 200}}), "Lord");
}

TEST(WordsOf, LettersHyphensNoPossessives)
{
    // The possessive ending goes with either kind of apostrophe, and so does the bare one after
    // "fathers". A hyphen counts inside a word but not alone, digits give no word, and "æ" is a
    // letter like any other.
    EXPECT_EQ(WordsOf(QString::fromUtf8("Abraham’s sheep's fathers’ Beth-el, Cæsar; 12 -")),
              (QStringList{"Abraham", "sheep", "fathers", "Beth-el", "Cæsar"}));
}

TEST(DictionaryLines, HeadwordsMeaningsAndReferences)
{
    const Lexicon hebrew = MakeLexicon(HebrewSource, 200,
                                       {{157, Entry("'âhab", "A primitive root; to have affection for: - love.")},
                                        {160, Entry("'ahăbâh", "Feminine of H158; love: - love.")},
                                        {161, Entry("'ôhad", "A primitive root; to be rare: - rare.")}});
    const Lexicon greek =
        MakeLexicon(GreekSource, 30, {{26, Entry("agápē", "from G25; love, i.e. affection:--love.")}});
    KjvIndex kjv;
    // The verses of a word are indexes into this list, counted from 0: index 4 is "Psalms 5:1".
    for (int i = 1; i <= 150; ++i)
        kjv.References.append(QStringLiteral("Psalms %1:1").arg(i));
    WordUse love;
    love.Forms = {{"Love", 2}, {"love", 140}};
    // The counts add up to 183, a fiftieth of which is 3.66, so the 3 uses of H161 are too few to
    // list. H160 and G26 tie at 40, and the Hebrew entry is expected first although it comes
    // second here.
    love.Tags = {{"H157", 100}, {"G26", 40}, {"H160", 40}, {"H161", 3}}; // H161: under one in fifty
    for (int i = 0; i < 150; ++i)
        love.Verses.push_back(i);
    kjv.Words.insert("love", love);
    WordUse rare;
    rare.Forms = {{"rare", 1}};
    // H161 is left out under "love" but listed here, because its share is measured within the word
    // it is used for.
    rare.Tags = {{"H161", 1}};
    rare.Verses = {4, 9};
    kjv.Words.insert("rare", rare);
    WordUse the; // a function word
    the.Forms = {{"the", 9}};
    // The tag leads to an entry with a meaning, so it is the word itself that keeps "the" out of
    // the dictionary.
    the.Tags = {{"H157", 9}};
    the.Verses = {1};
    kjv.Words.insert("the", the);
    WordUse untagged;
    // A word without tags has no entry to take a meaning from and gets no line.
    untagged.Forms = {{"zion", 1}};
    untagged.Verses = {2};
    kjv.Words.insert("zion", untagged);

    const QStringList lines = DictionaryLines(hebrew, greek, kjv);
    // The title, "love" and "rare" remain. The lines are read by index below, so a different count
    // must stop the test.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), "King James Dictionary");
    const QStringList loveFields = lines.at(1).split('|');
    ASSERT_EQ(loveFields.size(), 3);
    EXPECT_EQ(loveFields.at(0), "love");
    // The order is by number of uses, 100 before the two of 40. The origins, such as "A primitive
    // root;", are gone from the meanings.
    EXPECT_EQ(loveFields.at(1).toStdString(),
              "H157 'âhab: to have affection for; H160 'ahăbâh: love; G26 agápē: love, i.e. affection");
    const QStringList references = loveFields.at(2).split(';');
    // "love" has 150 verses, and the first 100 are kept in their order.
    ASSERT_EQ(references.size(), 100);
    EXPECT_EQ(references.front(), "Psalms 1:1");
    EXPECT_EQ(references.back(), "Psalms 100:1");
    // The indexes 4 and 9 of "rare" come out as Psalms 5:1 and 10:1.
    EXPECT_EQ(lines.at(2).toStdString(), "rare|H161 'ôhad: to be rare|Psalms 5:1;Psalms 10:1");
}

} // namespace
