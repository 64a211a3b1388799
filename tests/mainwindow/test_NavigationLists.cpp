// The navigation lists alone, over the miniature translation and a window
// that records the chapters the lists ask it to show.
#include "bible/clsBible.h"
#include "mainwindow/NavigationLists.h"
#include "platform/gui/TwipLayout.h"
#include "settings/TranslationCatalog.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class NavigationListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bible.SetVersionPath(FixturePath("home/MINI"));
        ASSERT_TRUE(bible.MapLoaded());
        translation = OpenTranslation::Of(bible, "MINI", 250);
        NavigationLists::Frame frame;
        frame.ShowPassageTab = [this] { return passageTab; };
        frame.ShowChapter = [this](const QString& book, int chapter) {
            asked.append(book + QLatin1Char(' ') + QString::number(chapter));
            return readable;
        };
        lists = std::make_unique<NavigationLists>(&client, layout, bible, translation, std::move(frame));
        lists->cmbTestaments->addItems({"Old Testament", "New Testament"});
    }

    clsBible bible{nullptr};
    OpenTranslation translation;
    QWidget client;
    TwipLayout layout{&client};
    std::unique_ptr<NavigationLists> lists;
    // What the window answers: whether the passage tab may come to the
    // front, and whether a chapter could be read.
    bool passageTab = true;
    bool readable = true;
    QStringList asked;
};

// The chapter list goes back to the chapter last shown when the window keeps
// the passage tab away (unsaved notes), and a chapter that could not be read
// is not the one it goes back to.
TEST_F(NavigationListsTest, ARefusedMoveGoesBackToTheChapterLastShown)
{
    QListWidget* chapters = lists->lstChapters;
    struct Step {
        const char* Name;
        bool PassageTab;
        bool Readable;
        Qt::Key Key;
        QStringList Asked; // what the window was asked to show by this step
        int Row;           // the chapter list's row afterwards
    };
    const Step steps[] = {
        {"moved", true, true, Qt::Key_Down, {"Genesis 2"}, 1},
        {"refused", false, true, Qt::Key_Down, {}, 1},
        {"unreadable", true, false, Qt::Key_Down, {"Genesis 3"}, 2},
        {"refused after the unreadable one", false, true, Qt::Key_Home, {}, 1},
    };
    lists->ShowFirstChapter();
    ASSERT_EQ(asked, QStringList{"Genesis 1"});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        asked.clear();
        passageTab = step.PassageTab;
        readable = step.Readable;
        Press(chapters, step.Key);
        QCoreApplication::processEvents(); // the way back is queued after the move
        EXPECT_EQ(asked, step.Asked);
        EXPECT_EQ(chapters->currentRow(), step.Row);
        EXPECT_EQ(chapters->selectedItems().size(), 1);
    }
}

// A book shown from elsewhere (the reference box with Update Books List):
// its testament and the book are chosen, its chapters listed, none chosen
// and nothing shown; a book outside the testament chooses none.
TEST_F(NavigationListsTest, ListBookChoosesTheBookWithoutShowingAChapter)
{
    lists->ListBook(0, 3);
    EXPECT_EQ(lists->cmbTestaments->currentIndex(), 0);
    ASSERT_NE(lists->lstBooks->currentItem(), nullptr);
    EXPECT_EQ(lists->lstBooks->currentItem()->text(), "Song of Solomon");
    EXPECT_EQ(lists->lstChapters->count(), 3);
    EXPECT_EQ(lists->lstChapters->currentRow(), -1);
    EXPECT_TRUE(asked.isEmpty());

    lists->ListBook(1, 2);
    EXPECT_EQ(lists->cmbTestaments->currentIndex(), 1);
    EXPECT_EQ(lists->lstBooks->currentRow(), -1);
    EXPECT_EQ(lists->lstChapters->count(), 0);
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
