// The work done after the first painting: it waits for the painting (of a
// widget, or of any widget of a window), runs once, and not at all when its
// widget goes first.
#include "app/AfterFirstPaint.h"

#include "GuiTestSupport.h"

#include <QCoreApplication>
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

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPaintingAndNeverForAWidgetGone)
{
    Painted window;
    window.resize(120, 80);
    std::vector<int> paintingsSeen; // by each run of the work
    AfterFirstPaint::Watch(&window, [&] { paintingsSeen.push_back(window.Paintings); });
    YieldToEventLoop();
    EXPECT_TRUE(paintingsSeen.empty()) << "not shown, not painted";
    window.show();
    YieldToEventLoop();
    ASSERT_GE(window.Paintings, 1);
    EXPECT_EQ(paintingsSeen, std::vector<int>{1}) << "once the first painting was done";
    window.update();
    YieldToEventLoop();
    EXPECT_EQ(paintingsSeen.size(), 1U) << "a later painting";

    // a window's: the painting of any of its widgets
    QWidget frame;
    frame.resize(120, 80);
    auto* pane = new Painted;
    pane->setParent(&frame);
    pane->resize(60, 40);
    int paneSeen = -1;
    AfterFirstPaint::WatchWindow(&frame, [&] { paneSeen = pane->Paintings; });
    window.update();
    YieldToEventLoop();
    EXPECT_EQ(paneSeen, -1) << "another window's painting";
    frame.show();
    YieldToEventLoop();
    EXPECT_GE(paneSeen, 1);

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

} // namespace
