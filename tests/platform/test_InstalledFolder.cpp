// The per-user program folder of an installed program, made and kept up to
// date from the installed library.
#include "bible/Translations.h"
#include "platform/InstalledFolder.h"
#include "platform/ProgramFolder.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An installed tree PREFIX/bin + PREFIX/share/quorvane with a small library.
void MakeInstalledTree(const TempFolder& dir)
{
    // KJV and notes/oldtest are filled from the same fixture, so notes/oldtest holds book files
    // such as GENESIS.DAT too; the tests then rely on KJV being linked and listed as a translation
    // while notes is copied and not listed.
    dir.CopyFixture("home/MINI", "usr/share/quorvane/KJV");
    dir.CopyFixture("home/MINI/OldTest", "usr/share/quorvane/notes/oldtest");
    dir.Write("usr/share/quorvane/window.ini", "[load]\r\nautoload=1\r\nversion=KJV\r\n");
    dir.Write("usr/share/quorvane/bookmarks.dat", "");
    dir.Write("usr/share/quorvane/general.cfg", "1\r\n");
    dir.Write("usr/share/quorvane/display.cfg", "display\r\n");
    dir.Write("usr/share/quorvane/topics.dat", "topics\r\n");
    dir.Write("usr/share/quorvane/help/index.html", "<p>help</p>");
    // The folder stays empty: the last test passes its path as the executable's folder, from which
    // share/quorvane is found beside bin.
    QDir().mkpath(dir.Path("usr/bin"));
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Both the presence and the old value are read in the initializer list, before the body
    // changes the variable. A null value unsets the variable, while an empty but non-null one sets
    // it to an empty string.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Two objects for one name must end in reverse order of creation, as scopes ensure: the last
    // test's `blocked` puts back the path set by `data`, then `data` puts back what the process
    // started with.
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* m_name;
    // Keeps a variable that was set but empty apart from one that was not set.
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(InstalledFolder, FirstStartCopiesTheWritableFilesAndLinksTheLibrary)
{
    TempFolder dir;
    MakeInstalledTree(dir);
    const QString installed = dir.Path("usr/share/quorvane");
    const QString user = dir.Path("home/.local/share/Quorvane Bible");
    ASSERT_EQ(PrepareUserFolder(user, installed), QString());

    // exists() follows links, so isSymLink() is needed as well. It looks at the last part of a
    // path only, which is why "notes" is listed itself: a linked notes folder would still let
    // notes/oldtest/GENESIS.DAT pass.
    for (const char* name :
         {"window.ini", "bookmarks.dat", "general.cfg", "display.cfg", "notes", "notes/oldtest/GENESIS.DAT"}) {
        const QFileInfo info(user + "/" + name);
        EXPECT_TRUE(info.exists() && !info.isSymLink()) << name;
    }
    EXPECT_EQ(dir.Read("home/.local/share/Quorvane Bible/window.ini"), dir.Read("usr/share/quorvane/window.ini"));
    for (const char* name : {"KJV", "topics.dat", "help"}) {
        const QFileInfo info(user + "/" + name);
        EXPECT_TRUE(info.isSymLink()) << name;
        // Both sides are resolved, so a link in the path of the temporary folder itself does not
        // matter. A dangling link resolves to an empty string and fails here.
        EXPECT_EQ(info.canonicalFilePath(), QFileInfo(installed + "/" + name).canonicalFilePath()) << name;
    }
    // Reached through the link with the usual letter-case-blind names, and
    // listed as a translation of the folder.
    EXPECT_TRUE(QFileInfo::exists(user + "/KJV/OldTest/GENESIS.DAT"));
    const QList<TranslationInfo> translations = ListTranslations(user);
    // Stops the test before first(), which must not be called on an empty list.
    ASSERT_EQ(translations.size(), 1);
    EXPECT_EQ(translations.first().Folder, QString("KJV"));
    // The copies are the user's: writing one leaves the installed file alone.
    dir.Write("home/.local/share/Quorvane Bible/notes/oldtest/GENESIS.DAT", "mine");
    EXPECT_NE(dir.Read("usr/share/quorvane/notes/oldtest/GENESIS.DAT"), QByteArray("mine"));
}

TEST(InstalledFolder, LaterStartsKeepUserFilesAndFollowTheInstalledLibrary)
{
    TempFolder dir;
    MakeInstalledTree(dir);
    const QString installed = dir.Path("usr/share/quorvane");
    const QString user = dir.Path("home/Quorvane Bible");
    ASSERT_EQ(PrepareUserFolder(user, installed), QString());

    dir.Write("home/Quorvane Bible/window.ini", "[load]\r\nversion=WEB\r\n");
    dir.Write("home/Quorvane Bible/notes/oldtest/GENESIS.DAT", "my notes");
    QFile::remove(user + "/notes/oldtest/judges.dat"); // a file the user removed comes back
    // The link has to go before the write below, which would otherwise follow it and change the
    // installed topics.dat.
    QFile::remove(user + "/topics.dat");               // the user's own file in place of a link
    dir.Write("home/Quorvane Bible/topics.dat", "my topics");
    // The upgraded package: a new translation, a file replaced, a folder dropped.
    dir.CopyFixture("home/MINI", "usr/share/quorvane/WEB");
    // Differs from the user's version=WEB, so a second start that copied over window.ini would
    // show NEW.
    dir.Write("usr/share/quorvane/window.ini", "[load]\r\nversion=NEW\r\n");
    dir.Write("usr/share/quorvane/KJV/BIBLE.DAT", "Upgraded\r\n");
    // Leaves the user's help link without a target until the next call.
    ASSERT_TRUE(QDir(installed + "/help").removeRecursively());

    ASSERT_EQ(PrepareUserFolder(user, installed), QString());
    EXPECT_EQ(dir.Read("home/Quorvane Bible/window.ini"), QByteArray("[load]\r\nversion=WEB\r\n"));
    EXPECT_EQ(dir.Read("home/Quorvane Bible/notes/oldtest/GENESIS.DAT"), QByteArray("my notes"));
    EXPECT_EQ(dir.Read("home/Quorvane Bible/notes/oldtest/judges.dat"),
              dir.Read("usr/share/quorvane/notes/oldtest/judges.dat"));
    EXPECT_EQ(dir.Read("home/Quorvane Bible/topics.dat"), QByteArray("my topics"));
    EXPECT_EQ(dir.Read("home/Quorvane Bible/KJV/BIBLE.DAT"), QByteArray("Upgraded\r\n"));
    EXPECT_TRUE(QFileInfo(user + "/WEB").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(user + "/WEB/newtest/john.dat"));
    const QFileInfo help(user + "/help");
    // exists() is already false for a dangling link, so isSymLink() is what proves that the link
    // itself was removed.
    EXPECT_FALSE(help.exists() || help.isSymLink());
}

TEST(InstalledFolder, AnUnusableFolderGivesAMessageThatNamesIt)
{
    TempFolder dir;
    MakeInstalledTree(dir);
    // A regular file cannot have subfolders, so creating the user folder fails whatever rights the
    // test runs with.
    dir.Write("home", "a file where the home folder should be");
    const QString user = dir.Path("home/.local/share/Quorvane Bible");
    const QString message = PrepareUserFolder(user, dir.Path("usr/share/quorvane"));
    EXPECT_TRUE(message.contains(user)) << message.toStdString();
    EXPECT_TRUE(message.contains("cannot be created")) << message.toStdString();
    EXPECT_TRUE(message.contains("--home")) << message.toStdString();
}

TEST(InstalledFolder, OnlyAnInstalledProgramWithoutAChosenFolderPreparesTheUserFolder)
{
    TempFolder dir;
    MakeInstalledTree(dir);
    // Moves the user data folder into the temporary tree, so the real one of whoever runs the test
    // is not touched.
    const ScopedEnvironment data("XDG_DATA_HOME", dir.Path("data").toUtf8());
    // The null value unsets the variable, since a value inherited from the shell would choose the
    // folder in the calls below.
    const ScopedEnvironment home("QUORVANE_HOME", QByteArray());
    const QString user = dir.Path("data/Quorvane Bible");
    ASSERT_EQ(UserDataFolder(), user);
    EXPECT_EQ(InstalledLibraryFolder(dir.Path("usr/bin")), dir.Path("usr/share/quorvane"));
    // The library folder is not its own program folder: nothing lies at usr/share/share/quorvane.
    EXPECT_EQ(InstalledLibraryFolder(dir.Path("usr/share/quorvane")), QString());

    QString error;
    // A build folder (bin/ with no share/quorvane beside it): nothing is made.
    EXPECT_EQ(StartProgramFolder(QString(), dir.Path("build/bin"), error), user);
    EXPECT_FALSE(QFileInfo::exists(user));
    // --home and QUORVANE_HOME name the folder, which is used as it is.
    EXPECT_EQ(StartProgramFolder(dir.Path("mine"), dir.Path("usr/bin"), error), dir.Path("mine"));
    {
        // Lives for this block only, so the calls after it see QUORVANE_HOME unset again.
        const ScopedEnvironment named("QUORVANE_HOME", dir.Path("env").toUtf8());
        EXPECT_EQ(StartProgramFolder(QString(), dir.Path("usr/bin"), error), dir.Path("env"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.Path("mine")) || QFileInfo::exists(dir.Path("env")));
    EXPECT_FALSE(QFileInfo::exists(user));
    // The folder of an executable that holds window.ini (build/quorvane).
    dir.Write("portable/window.ini", "");
    // An empty window.ini is enough, as its presence decides and not its content.
    EXPECT_EQ(StartProgramFolder(QString(), dir.Path("portable"), error), dir.Path("portable"));

    // Comes after the checks that the user folder does not exist, because this call creates it.
    EXPECT_EQ(StartProgramFolder(QString(), dir.Path("usr/bin"), error), user);
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(QFileInfo(user + "/KJV").isSymLink());
    EXPECT_TRUE(QFileInfo(user + "/window.ini").isFile());

    // The data folder now lies below a regular file, so it cannot be made. The path is still
    // returned, and only `error` tells the caller of the failure.
    const ScopedEnvironment blocked("XDG_DATA_HOME", dir.Path("usr/share/quorvane/window.ini").toUtf8());
    EXPECT_EQ(StartProgramFolder(QString(), dir.Path("usr/bin"), error),
              dir.Path("usr/share/quorvane/window.ini/Quorvane Bible"));
    EXPECT_TRUE(error.contains("cannot be created")) << error.toStdString();
}
