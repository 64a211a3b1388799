// The importer as a whole process: what it does when a module is missing.
#include "TestSupport.h"
#include "bible/TextUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(ImportTool, MissingModuleInstallsNothing)
{
    TempFolder dir;
    dir.Write("sword/mods.d/.keep", ""); // a SWORD library with no modules
    dir.Write("home/window.ini", "[load]\r\nversion=KJV\r\n");
    dir.Write("home/KJV/bible.dat", "old\r\n"); // an earlier import stays as it was

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SWORD_PATH", dir.Path("sword"));
    environment.insert("HOME", dir.Path("sword"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVANE_IMPORT), {"--out", dir.Path("home"), "--only", "notes,kjv"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains("the SWORD module engKJV2006eb is not installed (Debian package sword-text-kjv)"))
        << err.toStdString();
    EXPECT_TRUE(err.contains("nothing was installed"));
    // the notes step ran before the failure, yet nothing of it was installed
    EXPECT_EQ(QDir(dir.Path("home")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"KJV", "window.ini"}));
    EXPECT_EQ(dir.Read("home/KJV/bible.dat"), "old\r\n");
}

} // namespace

namespace {

TEST(ImportTool, ExistingNotesAreNeverReplaced)
{
    TempFolder dir;
    const QByteArray mine = "Genesis - Notes\r\nCHAPTER 1\r\n{\\rtf1 my own notes}\r\nCHAPTER 2\r\n";
    dir.Write("home/Notes/OldTest/genesis.dat", mine); // the user's, in another letter case

    QProcess process;
    process.start(QStringLiteral(QUORVANE_IMPORT), {"--out", dir.Path("home"), "--only", "notes"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(dir.Read("home/Notes/OldTest/genesis.dat"), mine);
    const QByteArray exodus = dir.Read("home/Notes/OldTest/Exodus.dat");
    EXPECT_TRUE(exodus.startsWith("Exodus - Notes\r\nCHAPTER 1\r\nCHAPTER 2\r\n")) << exodus.left(60).toStdString();
    EXPECT_TRUE(exodus.endsWith("CHAPTER 40\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("home/notes"))); // no second notes folder beside the user's
    // only what was imported is left: no staging folder, no lock of the import's own
    EXPECT_EQ(QDir(dir.Path("home")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Notes"}));
}

} // namespace

namespace {

// A translation of the default library names the SWORD module it came from
// (module.dat), as every imported module does; --steps lists the steps.
TEST(ImportTool, DefaultTranslationsNameTheirModule)
{
    TempFolder dir;
    const ProcessRun run = RunProcess(QStringLiteral(QUORVANE_IMPORT), {"--out", dir.Path("home"), "--only", "rv1909"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(dir.Read("home/RV1909/module.dat"), "spaRV1909eb\r\n");

    const ProcessRun steps = RunProcess(QStringLiteral(QUORVANE_IMPORT), {"--steps"});
    EXPECT_EQ(steps.Code, 0);
    EXPECT_TRUE(steps.Out.contains("\nrv1909     Reina-Valera 1909\n")) << steps.Out.toStdString();
}

// --help (anywhere) prints the usage on stdout and --version the version;
// both exit 0 and import nothing. The usage after a mistake goes to stderr.
TEST(ImportTool, HelpAndVersion)
{
    const struct {
        QStringList Arguments;
        int Code;
        QByteArray Out; // the start of stdout
        QByteArray Err; // the start of stderr
    } cases[] = {
        {{"--help"}, 0, "usage: quorvane-import --out DIR", ""},
        {{"--module", "KJV", "--help"}, 0, "usage: quorvane-import --out DIR", ""},
        {{"--version"}, 0, "quorvane-import " + VersionString().toUtf8() + "\n", ""},
        {{"--version", "--steps"}, 2, "", "quorvane-import: unknown argument --version\nusage: "},
    };
    for (const auto& c : cases) {
        const std::string label = c.Arguments.join(' ').toStdString();
        const ProcessRun run = RunProcess(QStringLiteral(QUORVANE_IMPORT), c.Arguments);
        EXPECT_EQ(run.Code, c.Code) << label;
        EXPECT_TRUE(run.Out.startsWith(c.Out)) << label << ": " << run.Out.toStdString();
        EXPECT_TRUE(run.Err.startsWith(c.Err)) << label << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out.isEmpty(), c.Out.isEmpty()) << label;
        EXPECT_EQ(run.Err.isEmpty(), c.Err.isEmpty()) << label;
    }
}

} // namespace
