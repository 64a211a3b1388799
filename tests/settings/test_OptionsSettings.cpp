// The options' search limit and their save: the files written in their
// layouts, "version" kept when no translation is chosen, and a failed write
// of any of the three files leaving all of them as they were.
#include "settings/OptionsSettings.h"

#include "settings/clsIni.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(OptionsSettings, SearchLimitAcceptsOnlyWholeNumbersFrom1To32767)
{
    const struct {
        QString Text;
        std::optional<qint16> Expected;
    } cases[] = {
        {"1", 1},
        {"32767", 32767},
        {" 250 ", 250},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"40000", std::nullopt},
        {"32768", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"0000001", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSearchLimit(c.Text), c.Expected) << c.Text.toStdString();
}

const QByteArray OldIni = "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n";
const QByteArray OldGeneral("\xff\xff\xe8\x03", 4);
const QByteArray OldDisplay(148, '\x07');

// A program folder with old settings files and a choice that differs from
// them, and from what the dialog loaded, in every file.
struct SaveOptionsFolder {
    SaveOptionsFolder()
    {
        dir.Write("window.ini", OldIni);
        dir.Write("general.cfg", OldGeneral);
        dir.Write("display.cfg", OldDisplay);
        ini.Create(dir.Path("window.ini"));
        choice.RememberWindowSetting = false;
        choice.General = {false, 25};
        choice.AutoLoad = false;
        choice.Version = QStringLiteral("OTHER");
        choice.Display = DefaultDisplaySettings();
        choice.Display.Navigation = {0x00112233, 0x00445566, QStringLiteral("Serif"), 12, true, false};
        loaded.AutoLoad = true;
        loaded.Version = QStringLiteral("MINI");
        loaded.Display = DefaultDisplaySettings();
        loaded.Display.Navigation = {0, 0, QStringLiteral("Sans"), 10, false, true};
    }
    bool Save(QString* error)
    {
        return SaveOptions(ini, dir.Path("general.cfg"), dir.Path("display.cfg"), loaded, choice, nullptr, error);
    }

    TempFolder dir;
    clsIni ini;
    OptionsChoice loaded;
    OptionsChoice choice;
};

TEST(SaveOptions, WritesTheThreeFiles)
{
    SaveOptionsFolder folder;
    TempFolder& dir = folder.dir;
    QString error = "stale";
    ASSERT_TRUE(folder.Save(&error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(dir.Read("window.ini"), "[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=0\r\nversion=OTHER\r\n");
    EXPECT_EQ(dir.Read("general.cfg"), QByteArray("\x00\x00\x19\x00", 4));
    const QByteArray display = dir.Read("display.cfg");
    ASSERT_EQ(display.size(), 148);
    EXPECT_EQ(display.left(48), QByteArray("\x33\x22\x11\x00\x66\x55\x44\x00", 8) + "Serif" + QByteArray(27, ' ')
                                    + QByteArray("\x0c\x00\x00\x00\xff\xff\x00\x00", 8));

    // No translation chosen: the stored one stays.
    folder.choice.Version.reset();
    dir.Write("window.ini", OldIni);
    ASSERT_TRUE(folder.Save(&error));
    EXPECT_EQ(dir.Read("window.ini"), "[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=0\r\nversion=MINI\r\n");
}

// Each value the dialog left as it loaded it is taken from the files as they
// are now, so what another window saved meanwhile stays; a file with no
// value changed is not written at all.
TEST(SaveOptions, WritesOnlyWhatTheDialogChangedOverTheFilesAsTheyAreNow)
{
    TempFolder dir;
    clsIni ini;
    ini.Create(dir.Path("window.ini"));
    OptionsChoice loaded;
    loaded.General = {true, 1000};
    loaded.AutoLoad = true;
    loaded.Version = QStringLiteral("MINI");
    loaded.Display = DefaultDisplaySettings();
    // What another window saved after this dialog loaded.
    DisplaySettings theirs = loaded.Display;
    theirs.Title.FontName = QStringLiteral("Theirs");
    dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=0\r\nversion=OTHER\r\n");
    dir.Write("general.cfg", EncodeGeneralSettings({true, 500}));
    dir.Write("display.cfg", EncodeDisplaySettings(theirs));

    OptionsChoice chosen = loaded;
    chosen.RememberWindowSetting = false;
    chosen.General.LineBreaks = false;
    chosen.Display.Passage.BackColor = 0x00C0FFFF;
    OptionsChoice saved;
    QString error;
    ASSERT_TRUE(SaveOptions(ini, dir.Path("general.cfg"), dir.Path("display.cfg"), loaded, chosen, &saved, &error))
        << error.toStdString();
    EXPECT_EQ(dir.Read("window.ini"), "[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=0\r\nversion=OTHER\r\n");
    EXPECT_EQ(dir.Read("general.cfg"), QByteArray("\x00\x00\xf4\x01", 4));
    DisplaySettings both = theirs;
    both.Passage.BackColor = 0x00C0FFFF;
    EXPECT_EQ(dir.Read("display.cfg"), EncodeDisplaySettings(both));
    EXPECT_FALSE(saved.RememberWindowSetting);
    EXPECT_FALSE(saved.AutoLoad);
    EXPECT_EQ(saved.General.SearchResults, 500);
    EXPECT_EQ(saved.Display.Title.FontName, "Theirs");

    // Nothing changed: every file stays as the other window left it.
    const QByteArray otherGeneral = EncodeGeneralSettings({true, 77});
    dir.Write("general.cfg", otherGeneral);
    dir.Write("display.cfg", EncodeDisplaySettings(theirs));
    ASSERT_TRUE(SaveOptions(ini, dir.Path("general.cfg"), dir.Path("display.cfg"), chosen, chosen, &saved, &error));
    EXPECT_EQ(dir.Read("general.cfg"), otherGeneral);
    EXPECT_EQ(dir.Read("display.cfg"), EncodeDisplaySettings(theirs));
    EXPECT_EQ(saved.General.SearchResults, 77);
}

TEST(SaveOptions, AFailedWriteLeavesEveryFileAsItWas)
{
    // Each case makes one of the files fail to be written; the size limit
    // lets the files smaller than it be written (and put back).
    const struct {
        const char* File;
        std::function<void(TempFolder&)> Break;
        rlim_t SizeLimit; // 0: none
    } cases[] = {
        {"window.ini", {}, 20},
        {"general.cfg",
         [](TempFolder& folder) {
             QFile::remove(folder.Path("general.cfg"));
             QDir().mkpath(folder.Path("general.cfg/held"));
         },
         0},
        // named as it is on disk
        {"GENERAL.CFG",
         [](TempFolder& folder) {
             QFile::remove(folder.Path("general.cfg"));
             QDir().mkpath(folder.Path("GENERAL.CFG/held"));
         },
         0},
        {"display.cfg", {}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        SaveOptionsFolder folder;
        TempFolder& dir = folder.dir;
        if (c.Break)
            c.Break(dir);
        QString error;
        bool saved = true;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (c.SizeLimit > 0) {
                limit = std::make_unique<FileSizeLimit>(c.SizeLimit);
                ASSERT_TRUE(limit->Set());
            }
            saved = folder.Save(&error);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(dir.Path(c.File)))) << error.toStdString();
        EXPECT_TRUE(error.contains("Nothing was changed")) << error.toStdString();
        EXPECT_EQ(dir.Read("window.ini"), OldIni);
        const bool generalBroken = QString(c.File).compare("general.cfg", Qt::CaseInsensitive) == 0;
        if (!generalBroken) {
            EXPECT_EQ(dir.Read("general.cfg"), OldGeneral);
        }
        EXPECT_EQ(dir.Read("display.cfg"), OldDisplay);
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).size(), generalBroken ? 2 : 3) << "no temporary file left";
    }
}

} // namespace
