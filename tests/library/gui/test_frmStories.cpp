// The famous Bible stories window over the small stories fixture: the list
// and its title, the tab it opens on, picking a story and its references
// (one that cannot be resolved, a story without any), the search and its
// results, a missing or unreadable file, where it opens and what it writes
// when it closes, the resize rule, and once against the real main window.
#include "library/gui/frmStories.h"

#include "app/Program.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// Checks the stories window by driving its controls and reading back its lists, its tab and the
// texts it hands to a recording main window. SetUp fills a folder with a translation, a stories
// file and window.ini; Open then builds a program and a window from whatever that folder holds.
// Files must therefore be changed before Open, because the window takes its stories and settings
// when it is made. The window is given the program's context and translation, so it has to be
// deleted before that program is replaced or destroyed. The test over the real main window uses
// neither this fixture nor the recording host.
class StoriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        dir.Write("stories.dat", FixtureBytes("stories/stories.dat"));
        WriteIni("");
    }
    void TearDown() override
    {
        // The pointer does not own the window, so it must be deleted by hand while program and
        // host still exist. If the window has already gone the pointer is null and the delete does
        // nothing.
        delete window.data();
        // Carries out deletions that were only requested with deleteLater, so that none is left
        // waiting after this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void WriteIni(const QByteArray& more, bool remember = false)
    {
        // The first literal is made a QByteArray so that + joins text instead of working on plain
        // char pointers. The nameless section comes first, so the extra text may open a section of
        // its own: with "[stories]\r\ntab=1\r\n" the tab key belongs to stories.
        dir.Write("window.ini", QByteArray("[]\r\nrememberwindowsetting=") + (remember ? "1" : "0") + "\r\n" + more);
    }
    // A fresh program over the folder and the window made over the fake main
    // window, shown.
    frmStories& Open(bool show = true)
    {
        // The old window goes first, because the assignment to program below destroys the Program
        // it was built on. A reference returned by an earlier Open is dead from here on.
        delete window.data();
        window.clear();
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        program->Ini().Create(dir.Path("window.ini"));
        // Takes the flag that WriteIni put into the file. It has to be set before the window is
        // made, since the constructor already chooses the place: tests that pass show = false
        // check the position of a window never shown.
        program->Settings.RememberWindowSetting = program->Ini().Data("", "rememberwindowsetting") != 0;
        program->Bible().SetVersionPath(dir.Path("MINI"));
        window = new frmStories(program->Context(), host, program->Bible(), dir.Path("stories.dat"));
        if (show)
            window->show();
        return *window;
    }

    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    QPointer<frmStories> window;
};

TEST_F(StoriesTest, ListsTheStoriesUnderTheTitle)
{
    frmStories& w = Open();
    EXPECT_EQ(w.windowTitle(), "Famous Stories of the Test Bible");
    const QStringList names = ListTexts(w.lstStories);
    // Stops the test on a wrong count, since at(5) below would index past the end of a shorter
    // list.
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.first(), "The Creation");
    EXPECT_EQ(names.at(5), "A Story Without References"); // a line without "|" stays
    EXPECT_EQ(names.last(), "Grace and Peace");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_TRUE(host.TitledTexts.isEmpty()); // nothing shown until a pick
}

TEST_F(StoriesTest, OpensOnTheRememberedTabOrTheFirst)
{
    // Only 0 and 1 name a page. A number on either side of that range, or a text that is no
    // number, opens the first page just as a missing key does.
    const struct {
        const char* ini;
        int tab;
    } cases[] = {
        {"", 0},
        {"[stories]\r\ntab=0\r\n", 0},
        {"[stories]\r\ntab=1\r\n", 1},
        {"[stories]\r\ntab=2\r\n", 0},
        {"[stories]\r\ntab=-1\r\n", 0},
        {"[stories]\r\ntab=Search\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        // The file is rewritten before each Open, which reads it into a new Program; nothing
        // carries over from the case before.
        WriteIni(c.ini);
        EXPECT_EQ(Open().SSTab1->currentIndex(), c.tab);
    }
}

TEST_F(StoriesTest, PickingAStoryListsItsReferencesAndShowsTheFirst)
{
    const struct {
        int row;
        QStringList references;
        QString title;   // "" when nothing is shown
        QString passage; // a part of what is shown; "" for an empty passage
    } cases[] = {
        {0, {"Gen 1:1-3", "Genesis 2:1-2"}, "The Creation - Gen 1:1-3", "In the beginning God created"},
        {6, {"Song of Solomon 2:1"}, "The Rose of Sharon - Song of Solomon 2:1", "rose of Sharon"},
        // a reference that names no book of the translation: an empty passage
        {8, {"1 Samuel 17:4-51", "Judges 1:1"}, "David and Goliath - 1 Samuel 17:4-51", ""},
        {5, {}, "", ""},
    };
    frmStories& w = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The host keeps its last title and passage, so these alone cannot show that a pick did
        // nothing. Row 5 comes last for that reason: the title of row 8 is still there, and only
        // an unchanged count proves that nothing was shown.
        const qsizetype shown = host.TitledTexts.size();
        Click(w.lstStories, c.row);
        EXPECT_EQ(ListTexts(w.lstReferences), c.references);
        if (c.title.isEmpty()) {
            EXPECT_EQ(host.TitledTexts.size(), shown);
            continue;
        }
        // Filling the reference list and selecting its first row must together show the passage
        // once, not once for each step.
        ASSERT_EQ(host.TitledTexts.size(), shown + 1);
        EXPECT_EQ(w.lstReferences->currentRow(), 0);
        EXPECT_EQ(host.Title, c.title);
        // An empty expectation is compared exactly, because contains("") is true for whatever text
        // was shown.
        if (c.passage.isEmpty())
            EXPECT_EQ(host.Passage, "");
        else
            EXPECT_TRUE(host.Passage.contains(c.passage)) << host.Passage.toStdString();
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(StoriesTest, PickingAnotherReferenceShowsItAndAgainShowsItAgain)
{
    frmStories& w = Open();
    Click(w.lstStories, 8);
    Click(w.lstReferences, 1); // the rest of a story whose first reference is not found
    EXPECT_EQ(host.Title, "David and Goliath - Judges 1:1");
    EXPECT_TRUE(host.Passage.contains("death of Joshua"));
    EXPECT_EQ(w.lstStories->currentRow(), 8);
    // the main window shows something else meanwhile; the same reference again
    host.ShowTitledText("elsewhere", "other text");
    // The row is already the current one, so the list reports no change of row; the passage has to
    // come back because of the click itself.
    Click(w.lstReferences, 1);
    EXPECT_EQ(host.Title, "David and Goliath - Judges 1:1");
    EXPECT_TRUE(host.Passage.contains("death of Joshua"));
    // Four texts: the pick of story 8, the click on its second reference, the direct call on the
    // host, and the repeated click.
    EXPECT_EQ(host.TitledTexts.size(), 4);
}

TEST_F(StoriesTest, SearchFindsStoriesWithEveryWord)
{
    // Case does not matter and neither does the order of the words: "night comes" finds "Nicodemus
    // Comes by Night". Results keep the order of the story list.
    const struct {
        const char* query;
        QStringList found;
    } cases[] = {
        {"david", {"David and Goliath", "King DAVID Dances"}},
        {"OF THE", {"The Pool of Bethesda", "The Rose of Sharon", "The Death of Joshua"}},
        {"night comes", {"Nicodemus Comes by Night"}},
        {"moses", {}},
    };
    frmStories& w = Open();
    // The query box is on the second page, which has to be in front before keys are sent to it.
    w.SSTab1->setCurrentIndex(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        w.txtQuery->setText(c.query);
        Press(w.txtQuery, Qt::Key_Return); // the default button
        EXPECT_EQ(ListTexts(w.lstResults), c.found);
    }
    // spaces only: no search, the results stay
    w.txtQuery->setText("david");
    // The last query of the table found nothing. This one fills the list again, since on an empty
    // list keeping the results and clearing them would look the same.
    w.cmdSearch->click();
    w.txtQuery->setText("   ");
    w.cmdSearch->click();
    EXPECT_EQ(ListTexts(w.lstResults), (QStringList{"David and Goliath", "King DAVID Dances"}));

    // a result shows its story; the window stays on the search tab
    Click(w.lstResults, 1);
    // Row 1 of the results is row 9 of the story list, so the window has to translate one into the
    // other instead of reusing the row number.
    EXPECT_EQ(w.lstStories->currentRow(), 9);
    EXPECT_EQ(ListTexts(w.lstReferences), QStringList{"2 Samuel 6:14"});
    EXPECT_EQ(host.Title, "King DAVID Dances - 2 Samuel 6:14");
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    // the result of the story already selected shows it again
    Click(w.lstResults, 1);
    // One text for each of the two clicks on the result; the searches before them showed no
    // passage.
    EXPECT_EQ(host.TitledTexts.size(), 2);
}

TEST_F(StoriesTest, AFileThatCannotBeReadLeavesTheWindowEmpty)
{
    const struct {
        const char* name;
        // Damages the file just written and returns false if that failed, so that a case cannot go
        // on with a readable file.
        std::function<bool(TempFolder&)> spoil;
        // Only the start of the message: the unreadable case goes on with a reason in brackets
        // that differs between systems, so its fixed end is checked separately.
        QString message;
    } cases[] = {
        {"missing", [](TempFolder& d) { return QFile::remove(d.Path("stories.dat")); },
         "'stories.dat' is missing.  Feature will be disabled.\r\nReinstall the program to restore it"},
        {"unreadable",
         [](TempFolder& d) { return QFile::remove(d.Path("stories.dat")) && MakeUnreadable(d.Path("stories.dat")); },
         "'stories.dat' cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("stories.dat", FixtureBytes("stories/stories.dat"));
        // The second tab is remembered, yet the window has to open on the first one when it has no
        // stories.
        WriteIni("[stories]\r\ntab=1\r\n");
        ASSERT_TRUE(c.spoil(dir));
        frmStories& w = Open();
        const QList<MsgBox::Shown> shown = program->Messages().History();
        // Open made a new Program, so the history holds nothing from the case before, and one
        // message means one report.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().Text.startsWith(c.message)) << shown.first().Text.toStdString();
        EXPECT_TRUE(shown.first().Text.endsWith("  Feature will be disabled.\r\nReinstall the program to restore it"));
        EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
        EXPECT_EQ(w.windowTitle(), "Famous Bible Stories");
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        EXPECT_EQ(w.lstStories->count(), 0);
        // the file comes back: this window does not read it again
        QFile::remove(dir.Path("stories.dat"));
        // The path is cleared first, because in the second case something unreadable still
        // occupies it.
        dir.Write("stories.dat", FixtureBytes("stories/stories.dat"));
        w.txtQuery->setText("the");
        // Called directly, so the search runs even if the button would not take a click. The
        // restored file has names with "the", such as "The Creation", so no results means that it
        // was not read again.
        w.cmdSearch_Click();
        EXPECT_EQ(w.lstResults->count(), 0);
        EXPECT_EQ(program->Messages().History().size(), 1);
    }
}

TEST_F(StoriesTest, OpensOverTheMainWindowUnlessRememberedAndSavesOnClose)
{
    QWidget* owner = host.OwnerWidget();
    WriteIni("[stories]\r\nleft=1500\r\ntop=0\r\n");
    frmStories& w = Open(false); // remembering is off
    // The saved left of 1500 is ignored while remembering is off.
    EXPECT_EQ(w.pos(), owner->pos());
    EXPECT_EQ(w.height(), owner->height());

    WriteIni("[stories]\r\nleft=1500\r\ntop=0\r\n", true);
    frmStories& remembered = Open(false);
    // At 96 dots per inch a pixel is 15 twips, so 1500 twips are 100 pixels. The top of 0 counts
    // as a saved place, not as a missing one.
    EXPECT_EQ(remembered.pos(), QPoint(TwipsToPixels(1500, &remembered), 0));
    EXPECT_EQ(remembered.height(), owner->height());

    remembered.SSTab1->setCurrentIndex(1);
    // At that resolution 900 and 600 twips are 60 and 40 whole pixels, so the values read back
    // after closing are not changed by rounding.
    remembered.move(TwipsToPixels(900, &remembered), TwipsToPixels(600, &remembered));
    remembered.close();
    clsIni& ini = program->Ini();
    EXPECT_EQ(ini.Data("stories", "tab"), 1);
    EXPECT_EQ(ini.Data("stories", "left"), 900);
    EXPECT_EQ(ini.Data("stories", "top"), 600);
}

TEST_F(StoriesTest, ResizingKeepsTheReferencesAtTheBottom)
{
    frmStories& w = Open();
    // Taken before any resizing: this height must stay, while the tab control takes up the
    // difference.
    const int referencesHeight = w.Geometry(w.lstReferences).Height;
    // The second height is smaller than the first, so the rule is checked for shrinking as well.
    for (int pixels : {700, 450}) {
        SCOPED_TRACE(pixels);
        w.resize(w.width(), pixels);
        QCoreApplication::processEvents();
        const TwipRect references = w.Geometry(w.lstReferences);
        const TwipRect tabs = w.Geometry(w.SSTab1);
        EXPECT_EQ(references.Height, referencesHeight);
        EXPECT_EQ(references.Top + references.Height, PixelsToTwips(pixels, &w));
        EXPECT_EQ(tabs.Top + tabs.Height, references.Top - 10);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the + 1 here and below.
        EXPECT_EQ(w.lstReferences->geometry().bottom() + 1, pixels);
        // the lists of both pages end 20 twips above the tab control's page
        for (QListWidget* list : {w.lstStories, w.lstResults}) {
            // Each list is measured with its own page in front and the events run, so that the
            // page has its new height by then.
            w.SSTab1->setCurrentWidget(list->parentWidget());
            QCoreApplication::processEvents();
            const TwipRect place = w.Geometry(list);
            EXPECT_EQ(place.Top + place.Height, PixelsToTwips(list->parentWidget()->height(), &w) - 20);
            EXPECT_EQ(list->geometry().bottom() + 1, TwipsToPixels(place.Top + place.Height, &w));
        }
        w.SSTab1->setCurrentIndex(0);
    }
    const TwipRect before = w.Geometry(w.SSTab1);
    w.showMaximized();
    QCoreApplication::processEvents();
    // Maximizing leaves the controls where they were, unlike the resizing above.
    EXPECT_EQ(w.Geometry(w.SSTab1), before);
}

TEST(StoriesWindow, ShowsThePassageInTheRealMainWindow)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& d) { d.Write("stories.dat", FixtureBytes("stories/stories.dat")); });
    ASSERT_NE(program, nullptr);
    PassageHost& host = program->MainWindowHost();
    QPointer<frmStories> w = &program->StoriesWindow();
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    EXPECT_TRUE(w->isWindow());
    w->show();
    Click(w->lstStories, 3);
    Click(w->lstReferences, 1);

    bool passage = false;
    // Searches all the boxes under the main window, so the test does not depend on which of them
    // shows the passage.
    for (const RichTextBox* box : host.OwnerWidget()->findChildren<RichTextBox*>())
        passage = passage || box->Text().contains("For God so loved the world");
    EXPECT_TRUE(passage);
    bool title = false;
    for (const QLabel* label : host.OwnerWidget()->findChildren<QLabel*>())
        title = title || label->text() == "Nicodemus Comes by Night - John 3:16";
    EXPECT_TRUE(title);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // Deleted while the program and its main window still exist; both go when the test returns.
    delete w.data();
}

} // namespace

// A list of long names is widened until its longest name shows whole; the
// other controls widen with it and stay inside the window.
TEST_F(StoriesTest, TheListShowsItsLongestNameWhole)
{
    // Replaces the fixture's file before Open. The first line is the window title, so the list
    // gets two names.
    dir.Write("stories.dat", "Stories\r\n"
                             "Short|Gen 1:1\r\n"
                             "Jesus Drives the Money Changers and the Merchants from the Temple|Gen 1:1\r\n");
    frmStories& w = Open();
    // The size hint is the width of the widest name, and the viewport is what remains inside the
    // frame and beside a scroll bar, so the name fits without scrolling.
    EXPECT_GE(w.lstStories->viewport()->width(), w.lstStories->sizeHintForColumn(0));
    EXPECT_EQ(w.lstResults->width(), w.lstStories->width());
    EXPECT_GT(w.cmdSearch->geometry().left(), w.txtQuery->geometry().right());
    EXPECT_LE(w.cmdSearch->geometry().right(), w.lstResults->geometry().right());
    EXPECT_EQ(w.lstReferences->width(), w.SSTab1->width());
    // The right edge is counted from the window's left side, so it must be below the window's
    // width.
    EXPECT_LT(w.SSTab1->geometry().right(), w.width());
}
