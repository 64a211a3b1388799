// The progress bar drawn into a picture box: defaults, binding, the sunken
// frame and the bar in the box's picture, clearing on a decrease, the
// blanking of a longer bar left over, and the validation of Value.
#include "platform/gui/MsgBox.h"
#include "search/gui/PictureBox.h"
#include "search/gui/clsProgressBar.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor DarkBlue(0, 0, 128);
const QColor Grey(127, 127, 127);
const QColor White(255, 255, 255);

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages.SetAutomatic(true);
        owner = std::make_unique<QWidget>();
        owner->resize(300, 100);
        box = new PictureBox(owner.get());
        box->setGeometry(10, 10, Width, Height);
        bar = std::make_unique<clsProgressBar>(messages, owner.get());
    }
    // The colour of a pixel of the picture as the box shows it: the box's
    // back colour where nothing is drawn.
    QColor Pixel(int x, int y) const
    {
        const QImage& picture = box->Picture();
        if (!picture.rect().contains(x, y) || qAlpha(picture.pixel(x, y)) == 0)
            return box->BackColor();
        return QColor(picture.pixel(x, y));
    }
    // How many columns of the inner row y hold the colour.
    int Columns(const QColor& color, int y = Height / 2) const
    {
        int count = 0;
        for (int x = 1; x <= Width - 2; ++x)
            count += Pixel(x, y) == color ? 1 : 0;
        return count;
    }
    void ExpectFrame() const
    {
        EXPECT_EQ(Pixel(0, 0), Grey);
        EXPECT_EQ(Pixel(Width / 2, 0), Grey);
        EXPECT_EQ(Pixel(0, Height / 2), Grey);
        EXPECT_EQ(Pixel(Width - 1, Height / 2), White);
        EXPECT_EQ(Pixel(Width / 2, Height - 1), White);
        EXPECT_EQ(Pixel(Width - 1, 0), White);
        EXPECT_EQ(Pixel(0, Height - 1), White);
    }

    static constexpr int Width = 102;
    static constexpr int Height = 16;
    MsgBox messages;
    std::unique_ptr<QWidget> owner;
    PictureBox* box = nullptr;
    std::unique_ptr<clsProgressBar> bar;
};

TEST_F(ProgressBarTest, DefaultsAndBinding)
{
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->ProgressColor(), DarkBlue);
    EXPECT_EQ(bar->BackColor(), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(bar->Progresscontrol(), nullptr);

    // a sibling laid over the box; binding brings the box to the front,
    // takes its border away and draws the empty frame
    auto* sibling = new QWidget(owner.get());
    sibling->setGeometry(box->geometry());
    const QColor own(10, 200, 30);
    box->SetBackColor(own);
    EXPECT_EQ(box->BorderStyle(), 1);
    bar->SetProgresscontrol(box);
    EXPECT_EQ(bar->Progresscontrol(), box);
    EXPECT_EQ(box->BorderStyle(), 0);
    EXPECT_EQ(owner->children().last(), box);
    EXPECT_EQ(box->BackColor(), own); // the box keeps its own colour
    ExpectFrame();
    EXPECT_EQ(Columns(DarkBlue), 0);
    EXPECT_TRUE(messages.History().isEmpty());
}

TEST_F(ProgressBarTest, BarGrowsAndClearsOnDecrease)
{
    bar->SetProgresscontrol(box);
    bar->SetValue(100); // Max: the whole inner width
    ExpectFrame();
    for (int y = 1; y <= Height - 2; ++y)
        EXPECT_EQ(Columns(DarkBlue, y), Width - 2) << "row " << y;
    EXPECT_EQ(Pixel(Width - 1, 1), White);

    // going down: the surface is cleared, frame and shorter bar redrawn
    bar->SetValue(25);
    EXPECT_EQ(bar->Value(), 25);
    ExpectFrame();
    const int quarter = Columns(DarkBlue);
    EXPECT_NEAR(quarter, (Width - 2) / 4, 1);
    EXPECT_EQ(Pixel(1, 1), DarkBlue);
    EXPECT_EQ(Pixel(quarter + 2, Height / 2), box->BackColor());

    // going up again draws over without clearing
    bar->SetValue(50);
    EXPECT_NEAR(Columns(DarkBlue), (Width - 2) / 2, 1);
    bar->SetValue(0);
    EXPECT_EQ(Columns(DarkBlue), 0);
    ExpectFrame();
}

TEST_F(ProgressBarTest, EmptyRangeAndLeftOverBar)
{
    bar->SetProgresscontrol(box);
    bar->SetMin(5);
    bar->SetMax(5);
    bar->SetValue(5); // the range is taken as 1: an empty bar
    EXPECT_EQ(bar->Value(), 5);
    EXPECT_EQ(Columns(DarkBlue), 0);
    EXPECT_TRUE(messages.History().isEmpty());

    // a longer bar left from an earlier range is blanked whole
    bar->SetMin(0);
    bar->SetMax(10);
    bar->SetValue(8);
    EXPECT_NEAR(Columns(DarkBlue), (Width - 2) * 8 / 10, 1);
    bar->SetMax(40);
    bar->SetValue(8); // no decrease, so nothing is cleared first
    EXPECT_EQ(Columns(DarkBlue), 0);
    EXPECT_EQ(Columns(box->BackColor()), Width - 2);
    ExpectFrame();
}

TEST_F(ProgressBarTest, InvalidValuesShowTheMessageAndAreClamped)
{
    struct Case {
        int Min, Max, Set, Stored;
        bool Message;
    };
    const Case cases[] = {
        {0, 100, 101, 100, true},  // above Max
        {0, 100, -1, 0, true},     // below Min
        {10, 100, 5, 10, true},    // below Min, positive
        {-10, 100, -5, -10, true}, // within the range but negative: Min
        {0, 100, 100, 100, false}, {0, 100, 0, 0, false},
    };
    bar->SetProgresscontrol(box);
    for (const Case& c : cases) {
        bar->SetMin(c.Min);
        bar->SetMax(c.Max);
        bar->SetValue(c.Set);
        EXPECT_EQ(bar->Value(), c.Stored) << c.Set;
        const QList<MsgBox::Shown> shown = messages.History();
        messages.TakeTexts();
        ASSERT_EQ(shown.size(), c.Message ? 1 : 0) << c.Set;
        if (c.Message) {
            EXPECT_EQ(shown.first().Text, "Invalid Property Value");
            EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
            EXPECT_EQ(shown.first().Choice, MsgBox::Buttons::Ok);
        }
    }
    // Max + 1 draws the full bar
    bar->SetMin(0);
    bar->SetMax(10);
    bar->SetValue(11);
    EXPECT_EQ(Columns(DarkBlue), Width - 2);
}

TEST_F(ProgressBarTest, ColoursShowFromTheNextValue)
{
    bar->SetProgresscontrol(box);
    bar->SetValue(100);
    const QImage before = box->Picture().copy();
    const QColor red(200, 0, 0);
    const QColor green(0, 160, 0);
    bar->SetProgressColor(red);
    bar->SetBackColor(green);
    EXPECT_EQ(bar->ProgressColor(), red);
    EXPECT_EQ(bar->BackColor(), green);
    EXPECT_EQ(box->BackColor(), green); // the box's own colour at once
    EXPECT_EQ(box->Picture(), before);  // but nothing is redrawn
    bar->SetValue(100);
    EXPECT_EQ(Columns(red), Width - 2);
    bar->SetValue(30); // cleared to the new back colour
    EXPECT_EQ(Pixel(Width - 3, Height / 2), green);
    EXPECT_NEAR(Columns(red), (Width - 2) * 3 / 10, 1);
}

} // namespace
