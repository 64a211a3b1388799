/*
 * Checks which folders below a program folder are listed as translations and what is taken from
 * the first three lines of their bible.dat. Each test builds a small tree in a temporary folder,
 * lists it, and compares folder names, order and titles. A folder needs no valid content to be
 * listed, and lines that are absent give empty names.
 */
#include "bible/Translations.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Translations, ListsFoldersWithABibleDat)
{
    TempFolder dir;
    dir.Write("WEB/bible.dat", "World English Bible\r\nOld Testament\r\nNew Testament\r\n");
    dir.Write("kjv/BIBLE.DAT", "King James Version\r\nOT\r\n");
    dir.Write("notes/oldtest/map.dat", "Genesis,50\r\n");       // no bible.dat: not a translation
    dir.Write("Notes/bible.dat", "Notes\r\n");                  // the notes and the commentary,
    dir.Write("orv/bible.dat", "A Commentary\r\nOT\r\nNT\r\n"); // named or not, are not translations
    dir.Write("bible.dat.txt", "a file");                       // files are skipped
    dir.Write("Empty/bible.dat", "");
    dir.Write(".import-Ab12Cd/bible.dat", "Half imported\r\n"); // the importer's staging folder and
    dir.Write(".hidden/bible.dat", "Hidden\r\n");               // other hidden folders are not translations

    const QList<TranslationInfo> found = ListTranslations(dir.Path());
    QStringList folders;
    for (const TranslationInfo& info : found)
        folders.append(info.Folder);
    // The order ignores case; by character code WEB would come before kjv. The indexes used below
    // rely on it.
    EXPECT_EQ(folders, (QStringList{"Empty", "kjv", "WEB"}));
    EXPECT_EQ(found.at(1).Name, "King James Version");
    EXPECT_EQ(found.at(1).OldTestamentName, "OT");
    EXPECT_EQ(found.at(1).NewTestamentName, "");
    EXPECT_EQ(found.at(2).NewTestamentName, "New Testament");
    EXPECT_EQ(found.at(0).Name, "");
}

TEST(Translations, ProgramFolderItselfAndMissingFolder)
{
    TempFolder dir;
    dir.Write("home/bible.dat", "Here\r\n");
    const QList<TranslationInfo> found = ListTranslations(dir.Path("home"));
    ASSERT_EQ(found.size(), 1);
    // The folder passed in holds a bible.dat itself, so it is listed under the relative name ".".
    EXPECT_EQ(found.first().Folder, ".");
    EXPECT_TRUE(ListTranslations(dir.Path("none")).isEmpty());

    TranslationInfo info;
    EXPECT_FALSE(ReadTranslationInfo(dir.Path("home"), "missing", info));
    EXPECT_FALSE(ReadTranslationInfo(dir.Path("home"), "..", info)); // never outside the folder
}

} // namespace
