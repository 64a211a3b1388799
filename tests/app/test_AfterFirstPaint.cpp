// The work done after the first painting: it waits for the painting, runs
// once, and not at all when its widget goes first; the passage box's scroll
// bar, there from the start, gives way then where the text fits.
#include "app/AfterFirstPaint.h"
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Counts its paintings.
class Painted : public QWidget {
public:
    int Paintings = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paintings; }
};

// Yields to the event loop: the window system's exposures and the paintings
// they ask for, then the work posted meanwhile.
void Yield()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPaintingAndNeverForAWidgetGone)
{
    Painted window;
    window.resize(120, 80);
    std::vector<int> paintingsSeen; // by each run of the work
    AfterFirstPaint::Watch(&window, [&] { paintingsSeen.push_back(window.Paintings); });
    Yield();
    EXPECT_TRUE(paintingsSeen.empty()) << "not shown, not painted";
    window.show();
    Yield();
    ASSERT_GE(window.Paintings, 1);
    EXPECT_EQ(paintingsSeen, std::vector<int>{1}) << "once the first painting was done";
    window.update();
    Yield();
    EXPECT_EQ(paintingsSeen.size(), 1U) << "a later painting";

    auto gone = std::make_unique<QWidget>();
    gone->resize(120, 80);
    bool ran = false;
    AfterFirstPaint::Watch(gone.get(), [&ran] { ran = true; });
    gone->show();
    QCoreApplication::processEvents(); // painted; the work is posted
    gone.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

class PassageScrollBarTest : public MiniProgramTest {};

TEST_F(PassageScrollBarTest, ShowsFromTheStartAndGivesWayAfterTheFirstPaintingWhereTheTextFits)
{
    RichTextBox& passage = *program->MainWindowIfOpen()->rtfPassage;
    EXPECT_EQ(passage.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    Yield();
    EXPECT_EQ(passage.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // the fixture's chapter fits the box
    EXPECT_FALSE(passage.verticalScrollBar()->isVisible());
}

} // namespace
