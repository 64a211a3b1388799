// What the program reads of quorvane-import: its listing, its progress
// lines, its error message; the arguments it is given; the folder names it
// takes; and which modules the program folder holds already (module.dat).
#include "library/SwordImport.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks how the importer's text output becomes values, how its argument list is built, and how
// the program folder is searched for modules imported earlier. All but the last test work on text
// alone; the last one builds a small program folder and reads it back as a map from module name to
// folder names. ImportedFolders then answers from that map, so its result is only as recent as the
// scan behind it.
TEST(SwordImport, ListingLines)
{
    // Only the first four tabs separate fields, so the Vulgate's description keeps its own tab.
    // Lines with a blank module name are dropped, while "Short" is kept with its missing fields
    // empty.
    const QByteArray output = "KJV\tBible\ten\tKJV\tKing James Version (1769)\n"
                              "Vulgate\tBible\tla\tVulg\tLatin\tVulgate\r\n"
                              "\n"
                              "  \tBible\tgrc\tKJV\tno name\n"
                              "Short\tBible\tde\n"
                              "Scofield\tCommentary\ten\tKJV\tScofield Reference Notes\n"
                              "RusSynodal\tBible\tru\tSynodal\tСинодальный перевод\n";
    const QList<SwordModule> expected{
        {"KJV", "Bible", "en", "KJV", "King James Version (1769)"},
        {"Vulgate", "Bible", "la", "Vulg", "Latin\tVulgate"},
        {"Short", "Bible", "de", "", ""},
        {"Scofield", "Commentary", "en", "KJV", "Scofield Reference Notes"},
        {"RusSynodal", "Bible", "ru", "Synodal", QStringLiteral("Синодальный перевод")},
    };
    EXPECT_EQ(ParseModuleListing(output), expected);
    EXPECT_TRUE(ParseModuleListing("").isEmpty());
    // Taken in listing order; only Scofield, whose second field is "Commentary", gives true.
    std::vector<bool> commentary;
    for (const SwordModule& module : ParseModuleListing(output))
        commentary.push_back(module.Commentary());
    EXPECT_EQ(commentary, (std::vector<bool>{false, false, false, true, false}));
}

TEST(SwordImport, ProgressLines)
{
    using Kind = ImportProgressLine::Kind;
    // An empty expected value stands for a line that is not understood. The number ends at the
    // first space after it, so "book 12 2 Kings" is book 12 named "2 Kings". Keywords are matched
    // with their letter case, and book 0 and a negative count are refused.
    const struct {
        QString line;
        ImportProgressLine parsed;
    } cases[] = {
        {"books 66", {Kind::Books, 66, ""}},
        {"book 1 Genesis", {Kind::Book, 1, "Genesis"}},
        {"book 12 2 Kings\r\n", {Kind::Book, 12, "2 Kings"}},
        {"skipped Tobit", {Kind::Skipped, 0, "Tobit"}},
        {"imported Luther-1912", {Kind::Imported, 0, "Luther-1912"}},
        {"book x Genesis", {}},
        {"book 0 Genesis", {}},
        {"books -1", {}},
        {"books", {}},
        {"Books 3", {}},
        {"warning something", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseProgressLine(c.line), c.parsed) << c.line.toStdString();
}

TEST(SwordImport, FolderNames)
{
    for (const QString name : {"KJV", "Luther-1912", "my_bible2", "a"})
        EXPECT_TRUE(ValidImportFolderName(name)) << name.toStdString();
    // "Commentaries" has only plain letters but is refused all the same: apart from letter case it
    // is the folder that holds the imported commentaries.
    for (const QString name : {"", "two words", "../KJV", "a/b", "a\\b", ".", "Grüße", "kjv.", "λόγος", "Commentaries"})
        EXPECT_FALSE(ValidImportFolderName(name)) << name.toStdString();
}

TEST(SwordImport, ArgumentsAndMessages)
{
    EXPECT_EQ(ImportArguments("Luther", "Luther", false, false, "/home/u/q"),
              (QStringList{"--module", "Luther", "--folder", "Luther", "--progress", "/home/u/q"}));
    // The folder may differ from the module, here KJV into KJV2. The options come before
    // "--progress", and the path stays last in both calls.
    EXPECT_EQ(ImportArguments("KJV", "KJV2", true, true, "/p"),
              (QStringList{"--module", "KJV", "--folder", "KJV2", "--strongs", "--replace", "--progress", "/p"}));

    // The line with the importer's own prefix is picked out of the noise around it, and the prefix
    // is cut off.
    EXPECT_EQ(ImporterMessage("libsword: noise\nquorvane-import: no module Luther\nmore noise\n"), "no module Luther");
    // Without a prefixed line the text itself is the message, less its line ends.
    EXPECT_EQ(ImporterMessage("something went wrong\n\n"), "something went wrong");
    EXPECT_EQ(ImporterMessage(""), "");
}

TEST(SwordImport, ModulesImportedAlready)
{
    TempFolder dir;
    dir.Write("Luther/bible.dat", "Luther 1912\r\nAT\r\nNT\r\n");
    dir.Write("Luther/module.dat", "GerLut1912\r\n");
    // An upper-case file name must still mark the folder as a translation.
    dir.Write("Second/BIBLE.DAT", "Luther again\r\nAT\r\nNT\r\n");
    dir.Write("Second/Module.dat", "GERLUT1912\n");               // the same module: both folders count
    dir.Write("Old/bible.dat", "No module file\r\nOT\r\nNT\r\n"); // module unknown
    dir.Write("Empty/bible.dat", "Empty module file\r\nOT\r\nNT\r\n");
    dir.Write("Empty/module.dat", "");
    dir.Write("NotATranslation/module.dat", "KJV\r\n"); // no bible.dat
    // an imported commentary, by its folder's name under commentaries/
    dir.Write("commentaries/Notes1917/bible.dat", "Scofield Reference Notes\r\nOT\r\nNT\r\n");
    dir.Write("commentaries/Notes1917/module.dat", "Scofield\r\n");
    const QMap<QString, QStringList> imported = ImportedModules(dir.Path());
    // The two spellings share one key, spelled as in Luther/module.dat. Old and Empty name no
    // module and so leave no entry.
    EXPECT_EQ(imported,
              (QMap<QString, QStringList>{{"GerLut1912", {"Luther", "Second"}}, {"Scofield", {"Notes1917"}}}));
    // the library's ORV, which holds MHCC without a module.dat
    dir.Write("ORV/bible.dat", "Matthew Henry's Concise Commentary\r\n");
    // Scans again, since the map made above does not know the ORV folder written after it.
    EXPECT_EQ(ImportedFolders(ImportedModules(dir.Path()), "MHCC"), QStringList{"ORV"});
    // QMap compares its keys exactly, so a direct look-up of "gerlut1912" would miss the key
    // "GerLut1912".
    EXPECT_EQ(ImportedFolders(imported, "gerlut1912"), (QStringList{"Luther", "Second"}));
    // KJV is named only in NotATranslation, which does not count, and an unknown module gives an
    // empty list.
    EXPECT_EQ(ImportedFolders(imported, "KJV"), QStringList());
}

} // namespace
