// The main window over a copy of the imported library: both searches find
// what the text holds, the commentary of John 3, and notes written on it that
// are there again after the program is closed and started anew.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// The shown top-level window of type T (null when none is).
template <class T>
T* Shown()
{
    // Qt lists hidden windows and windows of other classes too, so a match needs both the cast and
    // isVisible(). The first match wins and the order of the list is not fixed, so this suits a
    // class with one visible window at a time.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(window); typed != nullptr && typed->isVisible())
            return typed;
    }
    return nullptr;
}

// The tests write into `dir`, so notes saved by one test reach neither the library nor another
// test. The program is not opened in SetUp, which lets a test add files to the folder first or
// open it a second time.
class MainWindowLibraryTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function. Without this check
        // the copying below would still run, even where there is no library to copy from.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* folder : {"KJV", "ORV", "notes"})
            dir.CopyFolder(Library() + "/" + folder, folder);
        dir.Write("bookmarks.dat", "");
        // With autoload set and KJV named, Form_Load in Open() can go on to the main window
        // without a translation being picked by hand.
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n");
    }
    // Brings up a whole program over the folder. Automatic dialogs are set before Form_Load, so a
    // message raised while loading is covered as well. The load is checked with EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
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
        // The passage tab comes first, so the reference is opened from the same tab whichever one
        // was in front before.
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
    // setChecked() emits toggled but not clicked, so the click handler is called by hand after the
    // box is ticked.
    search->chkNewTestament_Click();
    search->cmdSearch_Click();
    // All three words must stand in one verse, which leaves a single verse in the New Testament.
    ASSERT_EQ(search->lstResults->count(), 1);
    EXPECT_EQ(search->lstResults->item(0)->text(), "1Corinthians 13:13");
    EXPECT_EQ(search->lbltitle->text(), "1 Matches");
    // The words and the testament stay as they were. Changing from all words to any word alone
    // takes the count from 1 to 287.
    search->optAnyWord->setChecked(true);
    search->cmdSearch_Click();
    EXPECT_EQ(search->lbltitle->text(), "287 Matches"); // whole words, the window's default
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(MainWindowLibraryTest, NotesOnTheCommentaryOfJohn3SurviveARestart)
{
    {
        // The inner block destroys the first program before the second one opens, so whatever the
        // second shows must have come from the notes file.
        std::unique_ptr<Program> program = Open();
        frmMain& main = *program->MainWindowIfOpen();
        Show(main, QStringLiteral("John 3"));
        ASSERT_TRUE(main.SSTab1Tabs->isTabEnabled(1));
        main.SSTab1Tabs->setCurrentIndex(1);
        // headed with the commentary's own name
        EXPECT_TRUE(main.rtfORV->Text().startsWith("Matthew Henry's Concise Commentary\nJOHN 3\n"))
            << main.rtfORV->Text().left(80).toStdString();
        EXPECT_TRUE(main.rtfORV->Text().contains("Nicodemus"));
        EXPECT_EQ(main.lblTitle->text(), "Commentary For: JOHN 3");

        main.SSTab1Tabs->setCurrentIndex(2);
        EXPECT_EQ(main.rtfNotes->Text(), "");
        // The Greek letters check that characters outside ASCII come through the saving and
        // loading of the notes.
        main.rtfNotes->SetSelText(QStringLiteral("Born again: from above (ἄνωθεν)."));
        // Ten characters are exactly "Born again"; the colon at index 10 stays plain.
        main.rtfNotes->Select(0, 10);
        main.cmdBold_Click();
        // The answer is queued before close() because the question is asked and answered inside
        // that call.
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
    // Five characters from index 11 are " from", just past the bold words and the colon, so bold
    // that spread beyond its range would show here.
    main.rtfNotes->Select(11, 5);
    EXPECT_EQ(main.rtfNotes->SelBold(), RichTextBox::FormatState::Off);
    // The other chapters of the book are as installed.
    EXPECT_EQ(dir.Read("notes/newtest/John.dat").count("CHAPTER "), 21);
}

} // namespace

namespace {

// The shipped study lists from the menus: each opens over the KJV, and the
// first item picked shows its passages (in the main window for the topics
// and stories, in the window's own boxes for the prophecies, parables and
// miracles). The verse of the day greets the first start with a verse.
TEST_F(MainWindowLibraryTest, EveryStudyListOpensFromTheMenuAndShowsItsPassages)
{
    // SetUp does not copy these lists, so they are put in place before the program opens.
    for (const char* file : {"topics.dat", "stories.dat", "prophecy.dat", "parables.dat", "miracles.dat", "verses.dat"})
        ASSERT_TRUE(QFile::copy(Library() + "/" + file, dir.Path(file))) << file;
    std::unique_ptr<Program> program = Open();
    frmMain& main = *program->MainWindowIfOpen();
    YieldToEventLoop(); // the main window paints; then the verse of the day
    const auto* verse = Shown<frmVerseofDay>();
    ASSERT_NE(verse, nullptr);
    EXPECT_FALSE(verse->txtVerse->toPlainText().trimmed().isEmpty());

    // Setting the current row emits no itemClicked, so the signal is sent by hand. The row is set
    // first, for a handler that reads the current row instead of the item passed.
    const auto pick = [](QListWidget* list) {
        ASSERT_GT(list->count(), 0);
        list->setCurrentRow(0);
        emit list->itemClicked(list->item(0));
    };
    main.mnuReferencesBibleTopics->trigger();
    auto* topics = Shown<frmTopics>();
    ASSERT_NE(topics, nullptr);
    pick(topics->lstTopics);
    EXPECT_TRUE(main.lblTitle->text().startsWith(topics->lstTopics->item(0)->text()))
        << main.lblTitle->text().toStdString();
    EXPECT_GT(main.rtfPassage->TextLength(), 100);

    main.mnuReferencesStories->trigger();
    auto* stories = Shown<frmStories>();
    ASSERT_NE(stories, nullptr);
    pick(stories->lstStories);
    // A story takes two picks: the story itself, then one of its references.
    pick(stories->lstReferences);
    EXPECT_TRUE(main.lblTitle->text().startsWith(stories->lstStories->item(0)->text()))
        << main.lblTitle->text().toStdString();
    EXPECT_GT(main.rtfPassage->TextLength(), 100);

    main.mnuReferencesProphecies->trigger();
    auto* prophecies = Shown<frmProphecies>();
    ASSERT_NE(prophecies, nullptr);
    pick(prophecies->lstProphecies);
    EXPECT_GT(prophecies->rtfOld->TextLength(), 20);
    EXPECT_GT(prophecies->rtfNew->TextLength(), 20);

    // Both menu items open a frmParables, and the parables window may still be visible when the
    // miracles are opened. Shown() could return either, so the tag decides: the two comparisons
    // must agree, both true for the parables and both false for the miracles.
    for (QAction* item : {main.mnuReferencesParables, main.mnuReferencesMiracles}) {
        SCOPED_TRACE(item->text().toStdString());
        item->trigger();
        frmParables* window = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (auto* parables = qobject_cast<frmParables*>(shown);
                parables != nullptr && parables->isVisible()
                && (item == main.mnuReferencesParables) == (parables->Tag() == "PARABLES"))
                window = parables;
        }
        ASSERT_NE(window, nullptr);
        pick(window->lstParables);
        // A parable or miracle need not be told in every Gospel, so one box with more than 20
        // characters is enough.
        int shown = 0;
        for (RichTextBox* box : window->rtfGospel)
            shown += box->TextLength() > 20 ? 1 : 0;
        EXPECT_GE(shown, 1);
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // Windows waiting for a deferred delete are destroyed here, while the program and its main
    // window still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
