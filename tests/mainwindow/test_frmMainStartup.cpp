// The main window at start: the passage box's scroll bar is there from the
// start, so that the first chapter is laid out once, and gives way after the
// first painting where the text fits.
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QScrollBar>

#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(PassageScrollBar, ShowsFromTheStartAndGivesWayAfterTheFirstPaintingWhereTheTextFits)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    dir.Write("window.ini", "[]\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n");
    const std::unique_ptr<Program> program = OpenProgramBeforePainting(dir.Path());
    ASSERT_NE(program, nullptr);
    RichTextBox& passage = *program->MainWindowIfOpen()->rtfPassage;
    EXPECT_EQ(passage.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    YieldToEventLoop();
    EXPECT_EQ(passage.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // the fixture's chapter fits the box
    EXPECT_FALSE(passage.verticalScrollBar()->isVisible());
}

} // namespace
