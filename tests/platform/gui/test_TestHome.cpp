// Each GUI test process has a home of its own: Qt's settings, the program's
// per-user data folder and every standard location lie in a temporary folder
// of that process, never in the real home, and it is gone when the process
// ends.
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct Location {
    const char* name;
    QString path;
};

QList<Location> Locations()
{
    return {
        {"home", QDir::homePath()},
        {"config", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
        {"data", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
        {"cache", QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
        {"runtime", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)},
        {"app data", QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
        {"Qt's settings", QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()},
        {"user data folder", UserDataFolder()},
    };
}

TEST(TestHome, EveryLocationLiesInTheProcessesTemporaryFolder)
{
    const QString root = TestHome::Root();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_TRUE(root.startsWith(QDir::tempPath() + '/')) << root.toStdString();
    EXPECT_TRUE(QFileInfo(root).isDir());
    for (const Location& location : Locations()) {
        EXPECT_TRUE(location.path.startsWith(root + '/')) << location.name << ": " << location.path.toStdString();
        // Read by the test of separate processes.
        std::printf("location %s=%s\n", location.name, qPrintable(location.path));
    }
    std::fflush(stdout);
}

TEST(TestHome, EachProcessHasItsOwnRemovedAtItsEnd)
{
    // The same test in a second process (which inherits this one's
    // environment, so it has to make its own home all the same).
    const ProcessRun run = RunProcess(QCoreApplication::applicationFilePath(),
                                      {"--gtest_filter=TestHome.EveryLocationLiesInTheProcessesTemporaryFolder"});
    ASSERT_EQ(run.Code, 0) << run.Out.toStdString() << run.Err.toStdString();
    QHash<QString, QString> other;
    for (const QByteArray& line : run.Out.split('\n')) {
        if (line.startsWith("location ")) {
            const QString entry = QString::fromLocal8Bit(line.mid(9));
            other.insert(entry.section('=', 0, 0), entry.section('=', 1));
        }
    }
    const QList<Location> mine = Locations();
    ASSERT_EQ(other.size(), mine.size()) << run.Out.toStdString();
    for (const Location& location : mine) {
        const QString theirs = other.value(location.name);
        EXPECT_NE(theirs, location.path) << location.name;
        EXPECT_FALSE(theirs.startsWith(TestHome::Root() + '/')) << location.name << ": " << theirs.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(other.value("home"))) << other.value("home").toStdString();
}

} // namespace
