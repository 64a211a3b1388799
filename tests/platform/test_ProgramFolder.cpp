// The leftovers of a save or an import that crashed, removed at the next start
// or import; nothing else.
#include "platform/ProgramFolder.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Makes `path` look written an hour ago.
void Age(const QString& path)
{
    std::filesystem::last_write_time(path.toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(Leftovers, OnlyTheProgramsOwnOldLeftoversAreRemoved)
{
    TempFolder dir;
    const struct {
        const char* Name;
        bool Old;
        bool Removed;
    } files[] = {
        {"general.cfg.Ykduez", true, true},
        {"DISPLAY.CFG.a1B2c3", true, true},
        {"window.ini.zzzzzz", true, true},
        {"bookmarks.dat.000000", true, true},
        {"History.dat.h1st0r", true, true},
        {"notes/oldtest/Genesis.dat.nABsvC", true, true},
        {"notes/newtest/1John.dat.Qq9Qq9", true, true},
        {"general.cfg.Ykduez2", true, false}, // not the safe save's six letters
        {"general.cfg.Ykdue", true, false},
        {"general.cfg", true, false},
        {"mine.txt.abcdef", true, false},                // a name the program never writes
        {"KJV/oldtest/Genesis.dat.abcdef", true, false}, // the translations are not the program's to clean
        {"notes/oldtest/Genesis.dat", true, false},
        {"window.ini.Ykduez", false, false}, // a save may be under way
    };
    for (const auto& f : files) {
        dir.Write(f.Name, "x");
        if (f.Old)
            Age(dir.Path(f.Name));
    }
    // a link named like a leftover is not followed, nor removed
    ASSERT_TRUE(QFile::link(dir.Path("general.cfg"), dir.Path("display.cfg.linked")));
    Age(dir.Path("display.cfg.linked"));

    const QStringList removed = RemoveLeftovers(dir.Path());
    for (const auto& f : files) {
        EXPECT_EQ(QFile::exists(dir.Path(f.Name)), !f.Removed) << f.Name;
        EXPECT_EQ(removed.contains(f.Name, Qt::CaseInsensitive), f.Removed) << f.Name;
    }
    EXPECT_TRUE(QFileInfo(dir.Path("display.cfg.linked")).isSymLink());
}

TEST(Leftovers, AnImportsStagingFolderGoesOnlyWhenItsImporterIsGone)
{
    TempFolder dir;
    // held by a live importer (this process)
    dir.Write(".import-Live01/KJV/bible.dat", "x");
    QLockFile held(dir.Path(".import-Live01/.lock"));
    held.setStaleLockTime(0);
    ASSERT_TRUE(held.tryLock(0));
    Age(dir.Path(".import-Live01"));
    // the lock of a process that is no more
    dir.Write(".import-Dead01/KJV/bible.dat", "x");
    dir.Write(".import-Dead01/.lock", "999999999\nquorvane-import\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // no lock: by its age
    dir.Write(".import-Old001/KJV/bible.dat", "x");
    Age(dir.Path(".import-Old001"));
    dir.Write(".import-New001/KJV/bible.dat", "x");
    // not a staging folder
    dir.Write(".import-mine/keep.txt", "x");
    Age(dir.Path(".import-mine"));

    const QStringList removed = RemoveLeftovers(dir.Path());
    EXPECT_EQ(removed, QStringList({".import-Dead01", ".import-Old001"}));
    for (const char* kept : {".import-Live01/KJV/bible.dat", ".import-New001/KJV/bible.dat", ".import-mine/keep.txt"})
        EXPECT_TRUE(QFile::exists(dir.Path(kept))) << kept;
}

// An earlier importer left its lock in the program folder itself: removed
// once its holder is gone, kept while it lives.
TEST(Leftovers, AStagingLockInTheProgramFolderGoesWhenItsHolderIsGone)
{
    TempFolder dead;
    dead.Write(".lock", "999999999\nquorvane-import\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    EXPECT_EQ(RemoveLeftovers(dead.Path()), QStringList{".lock"});
    EXPECT_FALSE(QFile::exists(dead.Path(".lock")));

    TempFolder live;
    QLockFile held(live.Path(".lock"));
    held.setStaleLockTime(0);
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_TRUE(RemoveLeftovers(live.Path()).isEmpty());
    EXPECT_TRUE(QFile::exists(live.Path(".lock")));
}

} // namespace
