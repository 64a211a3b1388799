// The quick search of the main window over the miniature translation: Enter
// in the box, the results and titles, the limit, the progress box, a second
// search during a search, closing during a search, and a missing book file.
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/PictureBox.h"
#include "search/gui/clsProgressBar.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The three Genesis matches for "God", in the form the passage box shows them: reference, verse
// text, then a blank line. Tests use this both as the start of a full result list and as the
// entire list when the limit is 3.
const QString GodLines = QStringLiteral("Genesis 1:1 In the beginning God created the heaven and the earth.\n\n"
                                        "Genesis 1:3 And God said, Let there be light: and there was light.\n\n"
                                        "Genesis 2:2 And on the seventh day God ended his work which he had made.\n\n");

class QuickSearchTest : public MainWindowTest {
protected:
    // Counts the blank lines that end each result, so it equals the number of matches only while
    // no result contains a blank line itself and the last one keeps its own.
    int ResultCount() { return static_cast<int>(Passage().count(QStringLiteral("\n\n"))); }
    // Sends the key straight to the query box, so focus does not matter. sendEvent returns only
    // after the box has handled the key, which lets a test check the results on the next line.
    void PressEnter()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(Main().txtQuery, &press);
    }
};

TEST_F(QuickSearchTest, EnterListsTheMatchingLinesAndSummarises)
{
    frmMain& main = Main();
    // Starts on another tab, so that the later check for index 0 shows that the search itself
    // switched tabs.
    main.SSTab1Tabs->setCurrentIndex(2);
    main.txtQuery->setText(QStringLiteral(" god "));
    PressEnter();
    EXPECT_EQ(main.txtQuery->text(), " god "); // no character typed
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 0);
    EXPECT_TRUE(Passage().startsWith(GodLines)) << Passage().toStdString();
    EXPECT_TRUE(Passage().contains("John 3:16 For God so loved the world"));
    EXPECT_EQ(ResultCount(), 9);
    EXPECT_EQ(main.lblTitle->text(), "Search results for \" god \" (9 matches)");
    EXPECT_EQ(main.rtfPassage->SelStart(), 0);
    EXPECT_FALSE(main.picProgress->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // Both words, in any order; whole words only when the box is ticked.
    main.txtQuery->setText(QStringLiteral("world GOD"));
    main.cmdSearch->click();
    EXPECT_EQ(main.lblTitle->text(), "Search results for \"world GOD\" (2 matches)");
    main.txtQuery->setText(QStringLiteral("the"));
    main.cmdSearch->click();
    EXPECT_EQ(main.lblTitle->text(), "Search results for \"the\" (33 matches)");
    // Ticking the box drops the lines where "the" occurs only inside a longer word, taking 33
    // matches down to 22. Genesis 1:3 is one of them: it has "there" twice but no separate "the".
    main.chkWordSearch->setChecked(true);
    main.cmdSearch->click();
    EXPECT_EQ(main.lblTitle->text(), "Search results for \"the\" (22 matches)");
}

// The result lines show added words as a passage does: in italics, without
// their brackets.
TEST_F(QuickSearchTest, AddedWordsShowInItalics)
{
    frmMain& main = Main();
    main.txtQuery->setText(QStringLiteral("darkness"));
    main.cmdSearch->click();
    // Finds the phrase only if the bracket before "was" is gone from the displayed text; a cursor
    // that found nothing is null.
    const QTextCursor found = main.rtfPassage->document()->find(QStringLiteral("darkness was upon"));
    ASSERT_FALSE(found.isNull()) << Passage().toStdString();
    QTextCursor inside(main.rtfPassage->document());
    // charFormat() describes the character before the cursor. "darkness w" is 10 characters long,
    // so the cursor stands just after the "w" of "was"; one position less would read the space
    // instead.
    inside.setPosition(found.selectionStart() + static_cast<int>(QStringLiteral("darkness w").size()));
    EXPECT_TRUE(inside.charFormat().fontItalic());
    EXPECT_FALSE(Passage().contains(QLatin1Char('[')));
}

TEST_F(QuickSearchTest, EmptyQueryChangesNothing)
{
    frmMain& main = Main();
    const QString before = Passage();
    const QString title = main.lblTitle->text();
    // A null string and one of spaces only must both count as no query, leaving the passage and
    // title as they were.
    for (const QString& query : {QString(), QStringLiteral("   ")}) {
        main.txtQuery->setText(query);
        PressEnter();
        EXPECT_EQ(Passage(), before);
        EXPECT_EQ(main.lblTitle->text(), title);
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(QuickSearchTest, PastTheLimitTheFirstResultsStay)
{
    frmMain& main = Main();
    // Lowers the limit below the 9 matches that "God" has in this translation, so that the search
    // runs into it.
    program->Translation().MaxSearchResults = 3;
    main.QuickSearch(QStringLiteral("God"));
    ASSERT_FALSE(program->Messages().History().isEmpty());
    EXPECT_EQ(program->Messages().History().last().Symbol, MsgBox::Icon::Critical);
    EXPECT_EQ(program->Messages().TakeTexts(),
              QStringList{"There were over a 3 results for your search,\r\n"
                          "please narrow it down or use the advanced search feature!"});
    EXPECT_EQ(main.lblTitle->text(), "First 3 results.");
    EXPECT_EQ(Passage(), GodLines);
    // A query passed in directly also lands in the box, and the click on cmdSearch below depends
    // on that to repeat the same search.
    EXPECT_EQ(main.txtQuery->text(), "God");

    // Exactly N: no message.
    program->Translation().MaxSearchResults = 9;
    main.cmdSearch->click();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_EQ(ResultCount(), 9);
}

TEST_F(QuickSearchTest, ProgressShowsEveryBookWhileTheSearchRuns)
{
    frmMain& main = Main();
    QStringList titles;
    QList<int> values;
    bool visible = true;
    // Observe the window at each yield of the search.
    std::function<void()> watch = [&] {
        // Ends the chain of timers once no search is running; otherwise the callback would queue
        // itself again without end.
        if (!main.QuickSearchRunning())
            return;
        titles.append(main.lblTitle->text());
        values.append(main.QuickSearchProgress()->Value());
        // Once false this stays false, so a single yield without the progress box or the wait
        // cursor fails the test.
        visible = visible && main.picProgress->isVisible() && QApplication::overrideCursor() != nullptr;
        QTimer::singleShot(0, &main, watch);
    };
    // Must be queued before the search starts, because QuickSearch returns only when it is done
    // and the callback can run only while the search lets events through.
    QTimer::singleShot(0, &main, watch);
    main.QuickSearch(QStringLiteral("light"));
    EXPECT_EQ(titles.first(), "Searching: Genesis...");
    EXPECT_EQ(titles.last(), "Searching: Jude...");
    // One value per yield and one yield per book: Genesis shows 1 and Jude 8. An additional yield
    // within a book would repeat a number here.
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(visible);
    EXPECT_EQ(main.QuickSearchProgress()->Max(), 8);
    EXPECT_FALSE(main.picProgress->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QuickSearchTest, ASecondSearchDuringASearchIsRefused)
{
    frmMain& main = Main();
    // Fires inside the first search's yield, so this call is nested in the one below. It must be
    // turned away with a message and leave the first search's results and title intact.
    QTimer::singleShot(0, &main, [&] { main.QuickSearch(QStringLiteral("serpent")); });
    main.QuickSearch(QStringLiteral("God"));
    EXPECT_EQ(program->Messages().TakeTexts(),
              QStringList{"A search is already running, please wait until it is finished"});
    EXPECT_EQ(ResultCount(), 9);
    EXPECT_EQ(main.lblTitle->text(), "Search results for \"God\" (9 matches)");
    EXPECT_FALSE(main.QuickSearchRunning());
}

TEST_F(QuickSearchTest, ClosingTheWindowEndsTheSearchAtItsYield)
{
    frmMain& main = Main();
    int yields = 0;
    QTimer::singleShot(0, &main, [&] {
        ++yields;
        main.close();
    });
    main.QuickSearch(QStringLiteral("God"));
    // Shows that the window was closed from within the running search, since nothing else in this
    // test runs the event loop explicitly.
    EXPECT_EQ(yields, 1);
    EXPECT_TRUE(program->Ended());
    EXPECT_EQ(Passage(), ""); // the search was abandoned before its results were listed
    EXPECT_FALSE(main.QuickSearchRunning());
    // An abandoned search must still take back its wait cursor; null means that no override is
    // left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QuickSearchTest, AMissingBookFileIsNamedAndTheOthersAreSearched)
{
    // The file is removed before this test first asks for the main window, so the book is already
    // gone when the search reads it.
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/OldTest/GENESIS.DAT")));
    frmMain& main = Main();
    main.QuickSearch(QStringLiteral("God"));
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("These book files are missing or cannot be read"))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains("Genesis")) << messages.first().toStdString();
    // The 9 matches less the three in Genesis, which is why the list now opens with John.
    EXPECT_EQ(ResultCount(), 6);
    EXPECT_TRUE(Passage().startsWith("John 1:1 In the beginning was the Word"));
}

TEST_F(QuickSearchTest, TheAdvancedSearchOpensOwnedAndWithoutBlocking)
{
    frmMain& main = Main();
    EXPECT_EQ(main.SearchWindow(), nullptr);
    main.Command1->click();
    frmSearch* window = main.SearchWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &main);
    EXPECT_FALSE(window->isModal());
    main.mnuToolsSearch->trigger();
    // The menu item and the button share one window: while it is open, either one leads back to
    // it.
    EXPECT_EQ(main.SearchWindow(), window); // the open window, not a second one
}

} // namespace
