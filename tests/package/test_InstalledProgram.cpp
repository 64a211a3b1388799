// The installed program: `cmake --install` of this build into a temporary
// prefix (with a small library), then the installed executables started as a
// user with a temporary home.
#include "bible/NotesFile.h"
#include "bible/clsBible.h"

#include "TestSupport.h"
#include "Version.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// Each test gets a fresh temporary folder, and the fixture installs the build into its prefix
// before the test body runs. The tests then look at the installed tree directly or start its
// executables through RunProgram, with an environment whose HOME lies in the same temporary
// folder, so the real user's files play no part. Users such as alice and bob differ only in that
// HOME. The test that forbids writing takes the write bits off the prefix and compares snapshots
// from before and after the runs. TearDown gives the bits back whatever the outcome.
const QString AppId = QStringLiteral("org.example.quorvane");

// The defaults describe a program that never started: not finished, code -1 and no output. Code
// means something only when Finished is true, so callers test Finished first.
struct ChildRun {
    bool Finished = false;
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

// Blocks until the child ends, at most 30 seconds for the start and 60 for the run.
ChildRun RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ChildRun run;
    if (!process.waitForStarted(30000))
        return run;
    run.Finished = process.waitForFinished(60000);
    // A child that hangs is killed and waited for, so that no process outlives the test. Its
    // output is still collected below, for the failure message.
    if (!run.Finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.Code = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// Every file of a tree with its size and time of change, to see that nothing
// in it was written.
QStringList Snapshot(const QString& folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        lines.append(info.filePath() + " " + QString::number(info.size()) + " "
                     + QString::number(info.lastModified().toMSecsSinceEpoch()));
    }
    // QDirIterator promises no order, so two walks of the same tree compare equal only once
    // sorted.
    lines.sort();
    return lines;
}

// Takes away the write bits of owner, group and others, or gives back the owner's alone: 0755
// becomes 0555 and then 0755 again, but 0664 becomes 0444 and then 0644.
void SetTreeWritable(const QString& folder, bool writable)
{
    // Links are left out because chmod follows them and would change the target, which may lie
    // outside the tree.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    // The iterator yields only what lies below the folder, so the folder itself is put in first.
    // All paths are gathered before any mode changes.
    QStringList paths{folder};
    while (it.hasNext())
        paths.append(it.next());
    for (const QString& path : paths) {
        struct stat st {};
        // A path that does not exist is passed over, so TearDown can call this even when the
        // installation never made the prefix.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        const mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
        ::chmod(QFile::encodeName(path).constData(), mode);
    }
}

// The build installed once per test into dir/prefix, with a library of the
// miniature Bible as KJV (the translation data/window.ini loads).
class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "library/KJV");
        dir.CopyFixture("home/MINI/OldTest", "library/notes/oldtest");
        dir.CopyFixture("home/MINI/newtest", "library/notes/newtest");
        // The text differs from any real settings file, so that the first test can tell whether
        // this copy was installed in place of the default one.
        dir.Write("library/window.ini", "a developer's window.ini, not installed");
        dir.Write("library/.imported", "");
        prefix = dir.Path("prefix");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORVANE_INSTALL_LIBRARY", dir.Path("library"));
        // With DESTDIR set, cmake would put that folder in front of the prefix and the files would
        // land elsewhere.
        environment.remove("DESTDIR");
        const ChildRun install =
            RunProgram(QStringLiteral(QUORVANE_CMAKE),
                       {"--install", QStringLiteral(QUORVANE_BUILD_DIR), "--prefix", prefix}, environment);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(install.Finished && install.Code == 0) << install.Out.constData() << install.Err.constData();
        share = prefix + "/share/quorvane";
    }

    // Entries can be deleted only from writable folders, so the temporary folder could not be
    // cleared away after a test that locked the prefix.
    void TearDown() override { SetTreeWritable(prefix, true); }

    // The environment of a user whose home is dir/NAME.
    QProcessEnvironment UserEnvironment(const QString& name) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Any of these, inherited from whoever runs the tests, could lead the program away from
        // the temporary home. Without XDG_DATA_HOME the data folder falls back to .local/share
        // under HOME.
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QUORVANE_HOME"})
            environment.remove(variable);
        environment.insert("HOME", dir.Path(name));
        // Qt's offscreen platform needs no display, so the window can paint on a build machine
        // too.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUORVANE_STARTUP_REPORT", "1");
        QDir().mkpath(dir.Path(name));
        return environment;
    }

    // Starts the installed quorvane until its main window first paints.
    void StartProgram(const QString& user)
    {
        const ChildRun run = RunProgram(prefix + "/bin/quorvane", {}, UserEnvironment(user));
        // In a helper, ASSERT leaves only the helper; the calling test goes on with its next line.
        ASSERT_TRUE(run.Finished) << "the program did not end: " << run.Err.constData();
        EXPECT_EQ(run.Code, 0) << run.Err.constData();
        EXPECT_TRUE(run.Out.contains("first-paint-ms")) << run.Out.constData() << run.Err.constData();
    }

    TempFolder dir;
    QString prefix;
    QString share;
};

} // namespace

// The checks that need outside tools come last, so a machine without them still runs all the
// others.
TEST_F(InstalledProgram, InstallsTheProgramTheLibraryAndTheDesktopFiles)
{
    for (const QString& file : {QString("bin/quorvane"), QString("bin/quorvane-cli")})
        EXPECT_TRUE(QFileInfo(prefix + "/" + file).isExecutable()) << file.toStdString();
#ifdef QUORVANE_INSTALLS_IMPORTER
    // beside the program, which runs it to import SWORD Bibles
    EXPECT_TRUE(QFileInfo(prefix + "/bin/quorvane-import").isExecutable());
#endif
    // where the program loads it from on the first print
    EXPECT_TRUE(QFileInfo(prefix + "/" QUORVANE_MODULE_DIR "/libquorvane-printing.so").isFile());
    for (const char* name : {"window.ini", "bookmarks.dat", "general.cfg", "display.cfg", "Units.rtf",
                             "help/index.html", "verses.dat", "KJV/BIBLE.DAT", "notes/oldtest/GENESIS.DAT"})
        EXPECT_TRUE(QFileInfo(share + "/" + name).isFile()) << name;
    // The library's own copies of the user's files and of the executables are no defaults.
    EXPECT_NE(dir.Read("prefix/share/quorvane/window.ini"), dir.Read("library/window.ini"));
    EXPECT_FALSE(QFileInfo::exists(share + "/.imported"));
    EXPECT_FALSE(QFileInfo::exists(share + "/quorvane"));

    const QString desktop = prefix + "/share/applications/" + AppId + ".desktop";
    const QString metainfo = prefix + "/share/metainfo/" + AppId + ".metainfo.xml";
    const QString svg = prefix + "/share/icons/hicolor/scalable/apps/" + AppId + ".svg";
    const QString png = prefix + "/share/icons/hicolor/256x256/apps/" + AppId + ".png";
    const QByteArray entry = dir.Read("prefix/share/applications/" + AppId + ".desktop");
    // The line breaks on both sides make each a whole-line match: "GenericName=Bible Study" cannot
    // pass for the Name line, nor a longer value for a shorter one.
    for (const char* line : {"\nName=Quorvane Bible\n", "\nGenericName=Bible Study\n", "\nExec=quorvane\n",
                             "\nIcon=org.example.quorvane\n", "\nCategories=Education;Literature;\n"})
        EXPECT_TRUE(entry.contains(line)) << line;
    EXPECT_TRUE(QFileInfo(svg).isFile());
    // A PNG of 256 x 256 pixels (the width and height of its IHDR chunk).
    const QByteArray picture = dir.Read("prefix/share/icons/hicolor/256x256/apps/" + AppId + ".png");
    ASSERT_GT(picture.size(), 24);
    EXPECT_TRUE(picture.startsWith("\x89PNG\r\n\x1a\n"));
    // After the 8 bytes of signature and 4 of chunk length, the chunk's name starts at byte 12,
    // the width at 16 and the height at 20. Each is big-endian, so 0 0 1 0 is 1 * 256 = 256. The
    // length 12 is given because the literal holds zero bytes, at which a plain string would end.
    EXPECT_EQ(picture.mid(12, 12), QByteArray("IHDR\0\0\1\0\0\0\1\0", 12));
    // Every manual page of packaging/, and each package's changelog beside its
    // copyright, compressed as Debian wants them (gzip without a time stamp).
    QStringList compressed{"share/doc/quorvane/changelog.gz", "share/doc/quorvane-data/changelog.gz"};
    for (const QString& page : QDir(QStringLiteral(QUORVANE_PACKAGING)).entryList({"*.1"}, QDir::Files))
        compressed.append("share/man/man1/" + page + ".gz");
    // The two changelogs are in the list already, so more than 2 means at least one manual page
    // was found.
    ASSERT_GT(compressed.size(), 2) << "no manual page in packaging/";
    for (const QString& file : compressed) {
        const QByteArray bytes = dir.Read("prefix/" + file);
        ASSERT_GT(bytes.size(), 8) << file.toStdString();
        EXPECT_TRUE(bytes.startsWith("\x1f\x8b")) << file.toStdString();
        // Bytes 4 to 7 of a gzip header hold the time of change, and zero means none, so the same
        // source gives the same file at every build.
        EXPECT_EQ(bytes.mid(4, 4), QByteArray(4, '\0')) << file.toStdString() << ": a time stamp";
        // Only the last suffix goes: "name.1.gz" is compared with "name.1", and both packages'
        // changelog.gz with the one changelog.
        const QString source = QStringLiteral(QUORVANE_PACKAGING) + "/" + QFileInfo(file).completeBaseName();
        const ChildRun unpacked =
            RunProgram(QStringLiteral("gzip"), {"-dc", prefix + "/" + file}, QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(unpacked.Finished && unpacked.Code == 0) << file.toStdString() << unpacked.Err.constData();
        QFile original(source);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << source.toStdString();
        EXPECT_EQ(unpacked.Out, original.readAll()) << file.toStdString();
    }
    // The changelog names this version, as the package's version is.
    const QByteArray version = QByteArray::number(QUORVANE_VERSION_MAJOR) + "."
                               + QByteArray::number(QUORVANE_VERSION_MINOR) + "."
                               + QByteArray::number(QUORVANE_VERSION_PATCH);
    QFile changelog(QStringLiteral(QUORVANE_PACKAGING) + "/changelog");
    ASSERT_TRUE(changelog.open(QIODevice::ReadOnly));
    // The closing bracket ends the number, so 1.2.3 does not match a changelog that begins with
    // 1.2.30.
    EXPECT_TRUE(changelog.readLine().startsWith("quorvane (" + version + ") ")) << version.constData();
    for (const char* package : {"quorvane", "quorvane-data"}) {
        const QByteArray copyright = dir.Read(QStringLiteral("prefix/share/doc/%1/copyright").arg(package));
        EXPECT_TRUE(copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
            << package;
    }

    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString validateDesktop = QStandardPaths::findExecutable("desktop-file-validate");
    const QString appstream = QStandardPaths::findExecutable("appstreamcli");
    // The skip ends the test here, but failures already recorded above still count.
    if (validateDesktop.isEmpty() || appstream.isEmpty())
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed (desktop-file-utils, appstream)";
    const ChildRun desktopCheck = RunProgram(validateDesktop, {desktop}, environment);
    EXPECT_TRUE(desktopCheck.Finished && desktopCheck.Code == 0)
        << desktopCheck.Out.constData() << desktopCheck.Err.constData();
    // Without the network, the result does not hang on whether the addresses in the file can be
    // reached.
    const ChildRun metainfoCheck = RunProgram(appstream, {"validate", "--no-net", metainfo}, environment);
    EXPECT_TRUE(metainfoCheck.Finished && metainfoCheck.Code == 0)
        << metainfoCheck.Out.constData() << metainfoCheck.Err.constData();
}

TEST_F(InstalledProgram, KeepsEachUsersFilesInTheirHomeAndNeverWritesThePrefix)
{
    // The write bits go before the first start, so the program must manage with a prefix it cannot
    // write. The snapshot also notices changes when the tests run as root, whom the bits do not
    // stop.
    SetTreeWritable(prefix, false);
    const QStringList installed = Snapshot(prefix);

    StartProgram("alice");
    const QString user = dir.Path("alice/.local/share/Quorvane Bible");
    for (const char* name : {"window.ini", "bookmarks.dat", "general.cfg", "display.cfg", "notes/newtest/john.dat"}) {
        const QFileInfo info(user + "/" + name);
        // isFile() follows links and would accept one into the prefix. The user's own files must
        // be real copies, since they are written to, while the translation below is only linked.
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << name;
    }
    EXPECT_TRUE(QFileInfo(user + "/KJV").isSymLink());

    // A note saved in the user's program folder, as the main window saves it.
    {
        clsBible notes;
        notes.SetVersionPath(user + "/notes");
        ASSERT_TRUE(SaveChapterNotes(notes, 0, QStringLiteral("GENESIS"), 1, "{\\rtf1 Alice's note}").Saved);
    }
    const QByteArray saved = dir.Read("alice/.local/share/Quorvane Bible/notes/oldtest/GENESIS.DAT");
    ASSERT_TRUE(saved.contains("Alice's note"));

    StartProgram("alice");
    // A second start must find the folder in place and not lay the library's notes over the
    // user's.
    EXPECT_EQ(dir.Read("alice/.local/share/Quorvane Bible/notes/oldtest/GENESIS.DAT"), saved);

    // The command-line companion reads the same folder.
    const ChildRun passage = RunProgram(prefix + "/bin/quorvane-cli", {"passage", "gen 1:1"}, UserEnvironment("alice"));
    EXPECT_TRUE(passage.Finished && passage.Code == 0) << passage.Err.constData();
    EXPECT_TRUE(passage.Out.startsWith("GENESIS 1:1")) << passage.Out.constData();

    // Another user starts afresh from the installed library.
    StartProgram("bob");
    EXPECT_FALSE(dir.Read("bob/.local/share/Quorvane Bible/notes/oldtest/GENESIS.DAT").contains("Alice's note"));

    // Compared last, after both users' starts and the command line have run.
    EXPECT_EQ(Snapshot(prefix), installed);
}

TEST_F(InstalledProgram, AnUnusableHomeIsReportedByTheCommandLine)
{
    // No folder can be made beneath a plain file, so creating the data folder fails for root as
    // well.
    dir.Write("carol", "a file where the home folder should be");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Either variable could name a usable folder and the failure would not come about.
    environment.remove("XDG_DATA_HOME");
    environment.remove("QUORVANE_HOME");
    environment.insert("HOME", dir.Path("carol"));
    const ChildRun run = RunProgram(prefix + "/bin/quorvane-cli", {"passage", "gen 1:1"}, environment);
    ASSERT_TRUE(run.Finished);
    // The code is tested exactly, so a crash or some other failure does not pass for the reported
    // one. The message must also name the folder concerned.
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains(dir.Path("carol/.local/share/Quorvane Bible").toUtf8())) << run.Err.constData();
    EXPECT_TRUE(run.Err.contains("cannot be created")) << run.Err.constData();
}
