// "Find within results" over a rich-text box.
#include "app/Program.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/RichTextBox.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class FindTest : public ::testing::Test {
protected:
    FindTest() : program(dir.Path()), find(program, [this] { return &box; }, nullptr)
    {
        program.SetAutomaticDialogs(true);
        box.SetText("THE LORD is my shepherd; than an AN the lord");
    }
    // Runs Find and returns the selection it left (start, length).
    std::pair<int, int> Next()
    {
        find.cmdFind_Click();
        return {box.SelStart(), box.SelLength()};
    }
    TempFolder dir;
    Program program;
    RichTextBox box;
    frmSearchResults find;
};

TEST_F(FindTest, SelectsEachOccurrenceThenStartsAgain)
{
    find.txtSearch->setText("lord");
    EXPECT_EQ(Next(), std::make_pair(4, 4));
    EXPECT_EQ(Next(), std::make_pair(40, 4));
    EXPECT_EQ(Next(), std::make_pair(0, 0));
    EXPECT_EQ(program.Messages().TakeTexts(), QStringList{"No (more) results were found"});
    EXPECT_EQ(Next(), std::make_pair(4, 4)); // from the top again
}

TEST_F(FindTest, WordSearchNeedsASpaceBefore)
{
    find.chkWordSearch->setChecked(true);
    find.txtSearch->setText("an");
    // " an" inside "than an": the one after "than", with its space selected
    EXPECT_EQ(Next(), std::make_pair(29, 3));
    EXPECT_EQ(Next(), std::make_pair(32, 3));
    find.txtSearch->setText("the");
    box.SetSelStart(0);
    EXPECT_EQ(Next(), std::make_pair(35, 4)); // the "THE" at the very start is not found in this mode
}

TEST_F(FindTest, CancelHidesAndKeepsTheText)
{
    find.display(nullptr);
    find.txtSearch->setText("shepherd");
    find.chkWordSearch->setChecked(true);
    find.cmdCancel_Click();
    EXPECT_FALSE(find.isVisible());
    find.display(nullptr);
    EXPECT_EQ(find.txtSearch->text(), "shepherd");
    EXPECT_TRUE(find.chkWordSearch->isChecked());
}

} // namespace
