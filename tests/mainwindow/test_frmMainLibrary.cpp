// The main window over a copy of the imported library: both searches find
// what the text holds, the commentary of John 3, and notes written on it that
// are there again after the program is closed and started anew.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

class MainWindowLibraryTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* folder : {"KJV", "ORV", "notes"})
            dir.CopyFolder(Library() + "/" + folder, folder);
        dir.Write("bookmarks.dat", "");
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n");
    }
    std::unique_ptr<Program> Open()
    {
        auto program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        program->ConnectWindows();
        EXPECT_TRUE(program->LoadVersionWindow().Form_Load());
        return program;
    }
    static void Show(frmMain& main, const QString& reference)
    {
        main.SSTab1Tabs->setCurrentIndex(0);
        main.txtReference->setText(reference);
        main.cmdGet_Click();
    }

    TempFolder dir;
};

TEST_F(MainWindowLibraryTest, BothSearchesFindTheVersesOfTheKjv)
{
    std::unique_ptr<Program> program = Open();
    frmMain& main = *program->MainWindowIfOpen();
    main.QuickSearch(QStringLiteral("only begotten"));
    EXPECT_EQ(main.lblTitle->text(), "Search results for \"only begotten\" (6 matches)");
    EXPECT_TRUE(main.rtfPassage->Text().startsWith("John 1:14 ")) << main.rtfPassage->Text().left(80).toStdString();

    main.mnuToolsSearch_Click();
    frmSearch* search = main.SearchWindow();
    ASSERT_NE(search, nullptr);
    search->txtQuery->setText(QStringLiteral("faith hope charity"));
    search->optAllWords->setChecked(true);
    search->chkNewTestament->setChecked(true);
    search->chkNewTestament_Click();
    search->cmdSearch_Click();
    ASSERT_EQ(search->lstResults->count(), 1);
    EXPECT_EQ(search->lstResults->item(0)->text(), "1Corinthians 13:13");
    EXPECT_EQ(search->lbltitle->text(), "1 Matches");
    search->optAnyWord->setChecked(true);
    search->cmdSearch_Click();
    EXPECT_EQ(search->lbltitle->text(), "287 Matches"); // whole words, the window's default
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(MainWindowLibraryTest, NotesOnTheCommentaryOfJohn3SurviveARestart)
{
    {
        std::unique_ptr<Program> program = Open();
        frmMain& main = *program->MainWindowIfOpen();
        Show(main, QStringLiteral("John 3"));
        ASSERT_TRUE(main.SSTab1Tabs->isTabEnabled(1));
        main.SSTab1Tabs->setCurrentIndex(1);
        EXPECT_TRUE(main.rtfORV->Text().startsWith("Orlavin's Commentary \nJOHN 3\n")) << main.rtfORV->Text().left(80).toStdString();
        EXPECT_TRUE(main.rtfORV->Text().contains("Nicodemus"));
        EXPECT_EQ(main.lblTitle->text(), "Commentary For: JOHN 3");

        main.SSTab1Tabs->setCurrentIndex(2);
        EXPECT_EQ(main.rtfNotes->Text(), "");
        main.rtfNotes->SetSelText(QStringLiteral("Born again: from above (ἄνωθεν)."));
        main.rtfNotes->Select(0, 10);
        main.cmdBold_Click();
        program->Messages().QueueAnswer(MsgBox::Answer::Yes); // save the notes before closing
        EXPECT_TRUE(main.close());
        EXPECT_TRUE(program->Ended());
    }
    std::unique_ptr<Program> program = Open();
    frmMain& main = *program->MainWindowIfOpen();
    Show(main, QStringLiteral("John 3"));
    main.SSTab1Tabs->setCurrentIndex(2);
    EXPECT_EQ(main.rtfNotes->Text(), "Born again: from above (ἄνωθεν).");
    main.rtfNotes->Select(0, 10);
    EXPECT_EQ(main.rtfNotes->SelBold(), RichTextBox::FormatState::On);
    main.rtfNotes->Select(11, 5);
    EXPECT_EQ(main.rtfNotes->SelBold(), RichTextBox::FormatState::Off);
    // The other chapters of the book are as installed.
    EXPECT_EQ(dir.Read("notes/newtest/John.dat").count("CHAPTER "), 21);
}

} // namespace
