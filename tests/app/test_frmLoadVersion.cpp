// The translation chooser's start-up orders over small program folders.
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "platform/ProgramFolder.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A program folder with the given translations (copies of the fixture) and
// window.ini content (none when null).
class ChooserTest : public ::testing::Test {
protected:
    void Make(const QStringList& translations, const char* windowIni)
    {
        for (const QString& folder : translations) {
            dir.CopyFixture("home/MINI", folder);
            dir.Write(folder + "/BIBLE.DAT", (folder + " Bible\r\nOld\r\nNew\r\n").toUtf8());
        }
        if (windowIni != nullptr)
            dir.Write("window.ini", windowIni);
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        program->OnTranslationOpened = [this](const QString& folder) { loaded.append(folder); };
    }
    frmLoadVersion& Chooser() { return program->LoadVersionWindow(); }
    QStringList Messages() { return program->Messages().TakeTexts(); }

    TempFolder dir;
    std::unique_ptr<Program> program;
    QStringList loaded;
};

TEST_F(ChooserTest, MissingWindowIniEndsTheProgram)
{
    Make({"KJV"}, nullptr);
    EXPECT_FALSE(Chooser().Form_Load());
    EXPECT_TRUE(program->Ended());
    EXPECT_EQ(Messages(),
              QStringList{"Unable to launch because 'window.ini' is missing from the program's directory!\r\n"
                          "Reinstall the program to repair the problem"});
    EXPECT_EQ(program->Messages().History().size(), 0);
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_F(ChooserTest, SingleTranslationOpensByItself)
{
    Make({"KJV"}, "[load]\r\n");
    ASSERT_TRUE(Chooser().Form_Load());
    EXPECT_EQ(loaded, QStringList{"KJV"});
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(program->Bible().VersionInitial(), "KJV");
    EXPECT_EQ(program->RefBible().BooksCount(), 8);
    EXPECT_EQ(program->Ini().Text("load", "version"), "KJV");
    EXPECT_EQ(program->Ini().Data("load", "autoload"), 0);
    EXPECT_TRUE(program->Settings.RememberWindowSetting); // missing key: remember
}

TEST_F(ChooserTest, CommandLineThenAutoloadThenWait)
{
    Make({"KJV", "WEB"}, "[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=1\r\nversion=WEB\r\n");
    program->CommandLineVersion = "KJV";
    ASSERT_TRUE(Chooser().Form_Load());
    // the command line wins, and a later step does not open a second one
    EXPECT_EQ(loaded, QStringList{"KJV"});
    EXPECT_FALSE(program->Settings.RememberWindowSetting);
    // for this run only: the saved choice stays, and the box shows it
    EXPECT_EQ(program->Ini().Data("load", "autoload"), 1);
    EXPECT_EQ(program->Ini().Text("load", "version"), "WEB");
    EXPECT_TRUE(Chooser().chkAutoLoad->isChecked());
    QStringList folders;
    for (const TranslationInfo& info : program->Catalog().Translations())
        folders.append(info.Folder);
    EXPECT_EQ(folders, (QStringList{"KJV", "WEB"}));
    EXPECT_EQ(Chooser().lstVersions->item(1)->text(), "WEB Bible");
}

TEST_F(ChooserTest, BadCommandLineAndBadSavedVersion)
{
    Make({"KJV", "WEB"}, "[load]\r\nautoload=1\r\nversion=Gone\r\n");
    program->CommandLineVersion = "\"KJV\""; // the quotes are part of the name
    ASSERT_TRUE(Chooser().Form_Load());
    EXPECT_EQ(Messages(),
              (QStringList{"An invalid version path was supplied at the command line, ignoring it and resuming",
                           "An invalid version path was saved in the settings, ignoring and resuming"}));
    EXPECT_TRUE(loaded.isEmpty()); // two installed: the chooser waits

    // nothing selected, then a double click on WEB
    Chooser().cmdLoad_Click();
    EXPECT_EQ(Messages(), QStringList{"Please select a translation first"});
    Chooser().lstVersions->setCurrentRow(1);
    Chooser().lstVersions_DblClick();
    EXPECT_EQ(loaded, QStringList{"WEB"});
    EXPECT_EQ(program->Ini().Text("load", "version"), "WEB");
    EXPECT_EQ(program->Ini().Data("load", "autoload"), 1);
}

// Enter loads the selected translation wherever the focus is in the chooser
// (it is no dialog, so its default button does not take Enter by itself),
// once, as the load button does.
TEST_F(ChooserTest, EnterLoadsTheSelectedTranslation)
{
    Make({"KJV", "WEB"}, "[load]\r\n");
    ASSERT_TRUE(Chooser().Form_Load());
    frmLoadVersion& chooser = Chooser();
    chooser.show();
    struct Case {
        const char* Where;
        QWidget* Focus;
        int Row; // -1: nothing selected
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QStringList Loaded;
        QStringList Messages;
    };
    const Case cases[] = {
        {"list", chooser.lstVersions, -1, Qt::Key_Return, Qt::NoModifier, {}, {"Please select a translation first"}},
        {"list", chooser.lstVersions, 1, Qt::Key_Return, Qt::NoModifier, {"WEB"}, {}},
        {"list, keypad", chooser.lstVersions, 0, Qt::Key_Enter, Qt::KeypadModifier, {"KJV"}, {}},
        {"autoload box", chooser.chkAutoLoad, 1, Qt::Key_Return, Qt::NoModifier, {"WEB"}, {}},
        {"load button", chooser.cmdLoad, 0, Qt::Key_Return, Qt::NoModifier, {"KJV"}, {}},
        {"list, Ctrl", chooser.lstVersions, 1, Qt::Key_Return, Qt::ControlModifier, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, row %2").arg(c.Where).arg(c.Row).toStdString());
        chooser.show();
        chooser.lstVersions->setCurrentRow(c.Row);
        c.Focus->setFocus();
        loaded.clear();
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(c.Focus, &press);
        EXPECT_EQ(loaded, c.Loaded);
        EXPECT_EQ(Messages(), c.Messages);
        EXPECT_EQ(chooser.isVisible(), c.Loaded.isEmpty());
    }
}

TEST_F(ChooserTest, NoTranslationsAndClosingEnds)
{
    Make({}, "[load]\r\n");
    ASSERT_TRUE(Chooser().Form_Load());
    EXPECT_EQ(Chooser().lstVersions->count(), 0);
    Chooser().cmdLoad_Click();
    EXPECT_EQ(Messages(), QStringList{"There are no available translations installed!"});
    Chooser().show();
    Chooser().move(300, 200);
    Chooser().close();
    EXPECT_TRUE(program->Ended());
    EXPECT_GE(program->Ini().Data("load", "left"), 0); // written on close, whatever the setting
}

// A program folder with the translations MINI and OTHER, notes folders, an
// empty bookmarks.dat and this window.ini.
void MakeTwoTranslations(TempFolder& dir, const QByteArray& ini)
{
    dir.CopyFixture("home/MINI", "MINI");
    dir.CopyFixture("home/MINI", "OTHER");
    dir.CopyFixture("home/MINI/OldTest", "notes/oldtest");
    dir.CopyFixture("home/MINI/newtest", "notes/newtest");
    dir.Write("OTHER/BIBLE.DAT", "Other Version\r\nFirst\r\nSecond\r\n");
    dir.Write("window.ini", ini);
    dir.Write("bookmarks.dat", "");
}

// The windowed program's own start-up, as `quorvane --home DIR MINI` runs it,
// with the main window: the translation named on the command line opens
// once, and window.ini is left byte for byte as it was.
TEST(StartUpWithCommandLine, OpensOnceAndLeavesTheSavedChoice)
{
    struct Case {
        const char* Name;
        QByteArray Ini;
        bool AutoLoadBox;
    };
    const Case cases[] = {
        {"autoload of another translation", "[load]\r\nautoload=1\r\nversion=OTHER\r\n", true},
        {"autoload of a deleted one", "[load]\r\nautoload=1\r\nversion=Gone\r\n", true},
        {"no autoload saved", "[]\r\nrememberwindowsetting=1\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        // (The verse of the day, which would tick its box in window.ini at a
        // first start, was turned off.)
        const QByteArray ini = c.Ini + QByteArray("[verseofday]\r\nshow=0\r\n");
        MakeTwoTranslations(dir, ini);

        const CommandLine line = ParseCommandLine({"--home", dir.Path(), "MINI"});
        EXPECT_EQ(line.Version, "MINI");
        Program program(FindProgramFolder(line.Home, dir.Path("nowhere")));
        program.CommandLineVersion = line.Version;
        program.SetAutomaticDialogs(true);
        program.ConnectWindows();
        QStringList loaded;
        const auto open = program.OnTranslationOpened;
        program.OnTranslationOpened = [&](const QString& folder) {
            loaded.append(folder);
            open(folder);
        };
        ASSERT_TRUE(program.StartUp());

        EXPECT_EQ(loaded, QStringList{"MINI"});
        ASSERT_NE(program.MainWindowIfOpen(), nullptr);
        // the passage tab is named after the translation
        const auto* tabs = program.MainWindowHost().OwnerWidget()->findChild<QTabBar*>("SSTab1Tabs");
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), "MINI");
        // The chooser is made only to be shown; made now, it shows the catalog.
        EXPECT_EQ(program.LoadVersionWindowIfMade(), nullptr);
        EXPECT_FALSE(program.LoadVersionWindow().isVisible());
        const QStringList messages = program.Messages().TakeTexts();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_EQ(program.LoadVersionWindow().chkAutoLoad->isChecked(), c.AutoLoadBox);
        EXPECT_EQ(dir.Read("window.ini"), ini);
    }
}

// The start-up over a folder whose saved translation (OTHER) opens by
// itself: a translation named on the command line opens instead, and the
// reference after it is shown as the reference box shows it. Words that name
// no translation but read as a reference (a book, then numbers) are the
// reference, over the saved translation, even when it finds nothing; words
// that are neither are said to be no translation.
TEST(StartUpWithCommandLine, OpensTheTranslationAndShowsTheReference)
{
    const struct {
        const char* Version;
        const char* Reference;
        const char* Opened;
        const char* Title;
        bool InvalidTranslation;
    } cases[] = {
        {"MINI", "John 3:16", "MINI", "JOHN 3:16", false},
        {"MINI", "jn 3", "MINI", "JOHN 3", false},
        {"MINI", "Nothing 1:1", "MINI", "Nothing 1:1 - no such book", false},
        {"John 3:16", "", "OTHER", "JOHN 3:16", false},
        {"John", "3:16", "OTHER", "JOHN 3:16", false},
        {"Nope", "John 3:16", "OTHER", "Nope John 3:16 - no such book", false},
        {"Nope", "", "OTHER", "GENESIS 1", true},
        {"John", "", "OTHER", "GENESIS 1", true}, // a book alone may be a mistyped translation
        {"1 John", "", "OTHER", "GENESIS 1", true},
        {"1", "John", "OTHER", "JOHN 1", true}, // the words after a wrong translation still show
        {"1", "John 1:1", "OTHER", "1JOHN 1:1", false},
        {"", "", "OTHER", "GENESIS 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " | " + c.Reference);
        TempFolder dir;
        MakeTwoTranslations(dir, "[load]\r\nautoload=1\r\nversion=OTHER\r\n[verseofday]\r\nshow=0\r\n");
        Program program(dir.Path());
        program.CommandLineVersion = c.Version;
        program.CommandLineReference = c.Reference;
        program.SetAutomaticDialogs(true);
        program.ConnectWindows();
        ASSERT_TRUE(program.StartUp());

        EXPECT_EQ(program.Catalog().OpenFolder(), c.Opened);
        ASSERT_NE(program.MainWindowIfOpen(), nullptr);
        QWidget* main = program.MainWindowHost().OwnerWidget();
        EXPECT_EQ(Find<QLabel>(*main, "lblTitle").text(), c.Title);
        const QStringList messages = program.Messages().TakeTexts();
        EXPECT_EQ(!messages.filter("invalid version path was supplied at the command line").isEmpty(),
                  c.InvalidTranslation)
            << messages.join(" | ").toStdString();
        main->close();
    }
}

// A window.ini that exists but cannot be read: the start-up goes on with the
// defaults, the user hears of it once (naming the file), and nothing is
// written over the file.
TEST(ProgramSettings, AnUnreadableWindowIniIsReportedOnceAndNeverWritten)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    dir.Write("bookmarks.dat", "");
    const UnreadableAfter ini(dir.Path("window.ini"), "[load]\r\nautoload=1\r\n");
    if (!ini.Made())
        GTEST_SKIP() << "no FUSE mount here";
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    program.CommandLineVersion = "MINI";
    program.ConnectWindows();
    ASSERT_TRUE(program.StartUp());
    ASSERT_NE(program.MainWindowIfOpen(), nullptr);
    program.MainWindowHost().OwnerWidget()->close();

    // (The fixture has no notes folder: that is said too.)
    const QStringList messages = program.Messages().TakeTexts();
    EXPECT_EQ(messages.filter("window.ini").size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(ini.WriteAttempts(), 0);
}

// The chooser used while the main window is open: the translation it opens
// is the one the windows count with (its books in the advanced search).
TEST(ChooserOverTheMainWindow, OpensATranslationWithItsOwnBookCounts)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        folder.CopyFixture("home/MINI", "SHORT");
        folder.Write("SHORT/bible.dat", "Short Version\r\nOld\r\nNew\r\n");
        folder.Write("SHORT/newtest/map.dat", "John,5\r\n");
    });
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->Translation().BooksCount, 8);
    program->Messages().TakeTexts();

    program->LoadVersionWindow().LoadVersion("SHORT");
    EXPECT_EQ(program->Bible().VersionInitial(), "SHORT");
    EXPECT_EQ(program->Translation().Folder, "SHORT");
    EXPECT_EQ(program->Translation().OldTestamentCount, 3);
    EXPECT_EQ(program->Translation().BooksCount, 4);
    frmSearch& search = program->SearchWindow();
    EXPECT_EQ(search.lstBooks->count(), 4);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

} // namespace
