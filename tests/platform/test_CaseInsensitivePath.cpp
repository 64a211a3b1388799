/*
 * Checks path lookup that ignores letter case and accepts backslashes as well as slashes, on a
 * file system that tells case apart. Tests that need real files build them in a temporary folder,
 * pass in paths spelt differently, and compare the result with the names on disk. Plain text
 * operations, such as joining two parts or turning separators round for display, are checked on
 * literal strings without files.
 */
#include "platform/CaseInsensitivePath.h"

#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(CaseInsensitivePath, ResolvesEachComponentWhateverTheCase)
{
    TempFolder dir;
    dir.Write("KJV/OldTest/Genesis.dat", "g");
    // Differs from the file above only in case, so both exist side by side only where the file
    // system is case-sensitive.
    dir.Write("KJV/OldTest/genesis.DAT", "exact");
    dir.Write("KJV/NewTest/John.dat", "j");

    struct Case {
        const char* written;
        const char* resolved; // relative to the folder; "" when unresolvable
    };
    const Case cases[] = {
        {"kjv\\oldtest\\GENESIS.dat", nullptr},                 // either of the two matching files
        {"KJV/OldTest/genesis.DAT", "KJV/OldTest/genesis.DAT"}, // an exact name wins
        {"kjv\\NEWTEST\\john.DAT", "KJV/NewTest/John.dat"},
        {"KJV\\\\NewTest\\.\\John.dat", "KJV/NewTest/John.dat"}, // empty and "." components
        {"kjv/missing/John.dat", "KJV/missing/John.dat"},        // the rest as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const QString resolved = CaseInsensitivePath(dir.Path() + "\\" + c.written);
        // With two files matching equally well, either may be returned, so only the folder and the
        // file's existence are checked.
        if (c.resolved == nullptr) {
            EXPECT_TRUE(QFileInfo::exists(resolved)) << resolved.toStdString();
            EXPECT_TRUE(resolved.startsWith(dir.Path() + "/KJV/OldTest/"));
        } else {
            EXPECT_EQ(resolved.toStdString(), (dir.Path() + "/" + c.resolved).toStdString());
        }
    }
}

TEST(CaseInsensitivePath, NeverLeavesTheFolder)
{
    TempFolder dir;
    dir.Write("home/KJV/bible.dat", "x");
    // This file exists, so the empty results below come from the ".." and not from a missing name,
    // which would come back as written.
    dir.Write("secret.txt", "x");
    EXPECT_EQ(CaseInsensitivePath(dir.Path("home") + "\\..\\secret.txt"), "");
    // One step down and two up: the path ends beside "home" although it first enters it.
    EXPECT_EQ(CaseInsensitivePath(dir.Path("home") + "/KJV/../../secret.txt"), "");
    // a name that starts with a separator stays inside the folder it is joined to
    EXPECT_EQ(CaseInsensitivePath(dir.Path("home") + "\\\\secret.txt"), dir.Path("home") + "/secret.txt");
}

TEST(CaseInsensitivePath, DisplayPathUsesSlashes)
{
    EXPECT_EQ(DisplayPath("/p/KJV\\newtest\\map.dat"), "/p/KJV/newtest/map.dat");
    EXPECT_EQ(CaseInsensitivePath(""), "");
}

TEST(CaseInsensitivePath, DisplayPathOnDiskNamesWhatIsThereAsItIsThere)
{
    TempFolder dir;
    dir.Write("KJV/OldTest/Exodus.dat", "x");
    const struct {
        const char* Written;
        const char* Shown; // relative to the folder
    } cases[] = {
        {"kjv\\oldtest\\EXODUS.dat", "KJV/OldTest/Exodus.dat"},
        {"KJV/oldtest/", "KJV/OldTest"},                                            // a folder
        {"kjv\\oldtest\\GENESIS.dat", "kjv/oldtest/GENESIS.dat"},                   // not there: as written
        {"KJV/OldTest/../OldTest/Exodus.dat", "KJV/OldTest/../OldTest/Exodus.dat"}, // never resolved
    };
    // Unlike CaseInsensitivePath, which corrects "kjv" to "KJV" before a missing part, a path not
    // found keeps its whole spelling here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        EXPECT_EQ(DisplayPathOnDisk(dir.Path() + "\\" + c.Written), dir.Path() + "/" + c.Shown);
    }
}

TEST(JoinPath, OneSeparatorBetween)
{
    EXPECT_EQ(JoinPath("C:\\", "x"), "C:\\x");
    EXPECT_EQ(JoinPath("C:\\a", "x"), "C:\\a\\x");
    EXPECT_EQ(JoinPath("/home/u/", "x", "/"), "/home/u/x");
    EXPECT_EQ(JoinPath("/home/u", "x", "/"), "/home/u/x");
    // The final "A" counts as the separator "a", so none is added; an exact comparison would give
    // "dirAax".
    EXPECT_EQ(JoinPath("dirA", "x", "a"), "dirAx"); // compared in capitals
}

TEST(FileExists, OpensFilesOnlyWhateverTheCase)
{
    TempFolder dir;
    dir.Write("Sub/File.TXT", "x");
    EXPECT_TRUE(FileExists(dir.Path("Sub/File.TXT")));
    EXPECT_TRUE(FileExists(dir.Path("sub\\file.txt")));
    EXPECT_FALSE(FileExists(dir.Path("Sub"))); // a folder is no file
    EXPECT_FALSE(FileExists(dir.Path("Sub/none")));
    EXPECT_FALSE(FileExists(""));
}

} // namespace
