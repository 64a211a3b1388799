// "Find within results" over a rich-text box.
#include "app/Program.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/gui/RichTextBox.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class FindTest : public ::testing::Test {
protected:
    FindTest()
        : program(dir.Path()), find(
                                   program.Messages(), [this] { return &box; }, nullptr)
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

TEST_F(FindTest, WordSearchFollowsTheWordRule)
{
    // Whole words as the searches count them: no letter, mark or digit of any
    // script right before or after; the word alone is selected.
    find.chkWordSearch->setChecked(true);
    find.txtSearch->setText("an");
    EXPECT_EQ(Next(), std::make_pair(30, 2)); // not the AN inside "than"
    EXPECT_EQ(Next(), std::make_pair(33, 2));
    EXPECT_EQ(Next(), std::make_pair(0, 0));
    program.Messages().TakeTexts();
    find.txtSearch->setText("the");
    EXPECT_EQ(Next(), std::make_pair(0, 3)); // at the very start of the text too
    find.txtSearch->setText("lord");
    EXPECT_EQ(Next(), std::make_pair(4, 4));

    struct Case {
        const char* Text;
        const char* Word;
        int Start; // -1: not found
    };
    const Case cases[] = {
        {"el señor se fue", "se", 9},
        {"Render unto Cæsar; Sar", "sar", 19},
        {"Cæsar’s image", "CÆSAR", 0},
        {"sen\u0303or, sen", "sen", 8}, // N and a combining tilde belong together
        {"shepherd1 shepherd", "shepherd", 10},
        {"señorease", "se", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        box.SetText(QString::fromUtf8(c.Text));
        find.txtSearch->setText(QString::fromUtf8(c.Word));
        const auto found = Next();
        if (c.Start < 0) {
            EXPECT_EQ(found, std::make_pair(0, 0));
            EXPECT_EQ(program.Messages().TakeTexts(), QStringList{"No (more) results were found"});
        } else {
            EXPECT_EQ(found, std::make_pair(c.Start, int(find.txtSearch->text().size())));
            EXPECT_TRUE(program.Messages().TakeTexts().isEmpty());
        }
    }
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
