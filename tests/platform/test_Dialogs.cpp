// Message boxes and choosers: the automatic answers tests use, and the real
// dialogs driven from a timer on the offscreen platform.
#include "platform/ChooserAnswers.h"
#include "platform/Colors.h"
#include "platform/MsgBox.h"
#include "platform/clsCommonColorDialog.h"
#include "platform/clsCommonFontDialog.h"
#include "platform/clsCommonOpenDialog.h"

#include "TestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the modal dialog of type T once it is showing.
template <typename T>
void WhenShown(std::function<void(T*)> act)
{
    // Call this before the Show that blocks: the dialog's own event loop then fires the timer,
    // which looks every 10 ms until the dialog is up.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The timer and act are captured by value because this function returns long before the first
    // tick.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast gives null while no modal widget is active or when it is of another type, and
        // the timer simply tries again.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopping first keeps act from being run a second time if it lets events through. The
            // timer is inside its own signal here, so it is deleted later and not at once.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

TEST(MsgBox, AutomaticAnswersAndHistory)
{
    MsgBox box(QStringLiteral("Quorvane Bible"));
    box.SetAutomatic(true);
    // The first box takes No. The second offers only Ok, so it discards Yes and answers Ok, which
    // leaves the queue empty for the two boxes after it.
    box.QueueAnswer(MsgBox::Answer::No);
    box.QueueAnswer(MsgBox::Answer::Yes); // not offered by the next box: skipped
    EXPECT_EQ(box.Show(nullptr, "Save?", MsgBox::Icon::Exclamation, MsgBox::Buttons::YesNo), MsgBox::Answer::No);
    EXPECT_EQ(box.Show(nullptr, "Saved", MsgBox::Icon::None), MsgBox::Answer::Ok);
    // nothing queued: the default button
    EXPECT_EQ(box.Show(nullptr, "Quit?", MsgBox::Icon::Question, MsgBox::Buttons::YesNoCancel, MsgBox::Answer::Cancel),
              MsgBox::Answer::Cancel);
    // a default that is not offered falls back to the first button
    EXPECT_EQ(box.Show(nullptr, "x", MsgBox::Icon::None, MsgBox::Buttons::YesNo, MsgBox::Answer::Ok), MsgBox::Answer::Yes);
    ASSERT_EQ(box.History().size(), 4);
    EXPECT_EQ(box.History().at(0).Symbol, MsgBox::Icon::Exclamation);
    EXPECT_EQ(box.History().at(0).Choice, MsgBox::Buttons::YesNo);
    EXPECT_EQ(box.History().at(0).Title, "Quorvane Bible");
    EXPECT_EQ(box.History().at(2).Default, MsgBox::Answer::Cancel);
    // The history keeps the default that was really used: Ok was passed, but a YesNo box does not
    // offer it, so Yes is recorded.
    EXPECT_EQ(box.History().at(3).Default, MsgBox::Answer::Yes);
    // TakeTexts also empties the history, so it has to come after the checks on single entries.
    EXPECT_EQ(box.TakeTexts(), (QStringList{"Save?", "Saved", "Quit?", "x"}));
    EXPECT_TRUE(box.History().isEmpty());
}

TEST(MsgBox, RealBoxShowsTitleTextAndButtons)
{
    MsgBox box(QStringLiteral("Quorvane Bible"));
    QString title;
    QString text;
    int buttons = 0;
    // Capturing the locals by reference works because Show does not return until the click below
    // has closed the box, so they are still alive and filled in afterwards.
    WhenShown<QMessageBox>([&](QMessageBox* dialog) {
        title = dialog->windowTitle();
        text = dialog->text();
        buttons = static_cast<int>(dialog->buttons().size());
        dialog->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(box.Show(nullptr, "Would you like to save?", MsgBox::Icon::Exclamation, MsgBox::Buttons::YesNo),
              MsgBox::Answer::No);
    EXPECT_EQ(title, "Quorvane Bible");
    EXPECT_EQ(text, "Would you like to save?");
    EXPECT_EQ(buttons, 2);

    WhenShown<QMessageBox>([](QMessageBox* dialog) { dialog->reject(); }); // closed: Cancel
    EXPECT_EQ(box.Show(nullptr, "?", MsgBox::Icon::Question, MsgBox::Buttons::YesNoCancel), MsgBox::Answer::Cancel);
}

TEST(Colors, BgrValues)
{
    // The low byte is red, the middle one green and the high one blue: 0x0000FFFF has red FF,
    // green FF and blue 00. In the other direction 0x12, 0x34, 0x56 becomes 0x00563412.
    EXPECT_EQ(ColorFromBgr(0x0000FFFF), QColor(255, 255, 0)); // yellow
    EXPECT_EQ(ColorFromBgr(0x00800000), QColor(0, 0, 128));
    EXPECT_EQ(BgrFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412);
    // The value does not fit a positive qint32, hence the cast. Only validity is checked, since
    // the actual colour depends on the desktop's palette.
    EXPECT_TRUE(ColorFromBgr(static_cast<qint32>(0x80000005u)).isValid()); // a system colour
}

TEST(Choosers, AutomaticAnswers)
{
    // Declared before the choosers, which are given its address, so it is destroyed after them.
    ChooserAnswers answers;
    answers.SetAutomatic(true);

    clsCommonColorDialog color(&answers);
    color.SetColor(0x000000FF);
    EXPECT_EQ(color.Show(nullptr), 0); // nothing queued: cancelled
    // A cancelled chooser leaves the colour set before it unchanged.
    EXPECT_EQ(color.Color(), 0x000000FF);
    answers.QueueColor(0x00FF0000);
    EXPECT_NE(color.Show(nullptr), 0);
    EXPECT_EQ(color.Color(), 0x00FF0000);
    // Custom colours have the indexes 0 to 15. Index 16 is one past the end: setting it does
    // nothing and reading it gives 0.
    EXPECT_EQ(color.CustomColor(15), 0x00FFFFFF); // white at creation
    color.SetCustomColors(16, 0); // out of range: ignored
    EXPECT_EQ(color.CustomColor(16), 0);

    clsCommonFontDialog font(&answers);
    font.FontName = "DejaVu Serif";
    font.FontSize = 12;
    answers.QueueFont(ChooserAnswers::Font{"DejaVu Sans", 14, true, false});
    ASSERT_NE(font.Show(nullptr), 0);
    EXPECT_EQ(font.FontName, "DejaVu Sans");
    EXPECT_EQ(font.FontSize, 14);
    EXPECT_TRUE(font.FontBold);

    clsCommonOpenDialog save(&answers);
    save.Dialogtitle = "Save Passage";
    save.Filter = "Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf";
    save.FilterIndex = 2;
    // A filter index of 0 in the answer means no change, so FilterIndex is still 2 afterwards.
    answers.QueueFile(ChooserAnswers::File{"/tmp/x.rtf", 0});
    ASSERT_NE(save.ShowSave(), 0);
    EXPECT_EQ(save.filename, "/tmp/x.rtf");
    EXPECT_EQ(save.FilterIndex, 2);
    // A queued nullopt is an explicit cancel, with the same result as an empty queue.
    answers.QueueFile(std::nullopt);
    EXPECT_EQ(save.ShowSave(), 0);

    // Cancelled choosers are recorded too: two for colour, one for the font and two for saving.
    // Index 3 is therefore the first ShowSave.
    ASSERT_EQ(answers.Requests().size(), 5);
    EXPECT_EQ(answers.Requests().at(3).Title, "Save Passage");
    EXPECT_EQ(answers.Requests().at(3).Offered, (QStringList{"Text Files (*.txt)", "Rich Text Format (*.rtf)"}));
}

TEST(Choosers, FilterPairs)
{
    clsCommonOpenDialog save;
    struct Case {
        const char* filter;
        QStringList names;
    };
    // The patterns are added to a name that does not show them yet, with semicolons turned into
    // spaces. Parentheses alone do not count: "Documents (RTF)" still gets "(*.rtf)", while "Text
    // Files (*.txt)" stays as it is.
    const Case cases[] = {
        {"Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf", {"Text Files (*.txt)", "Rich Text (*.rtf)"}},
        {"Text|*.txt;*.text", {"Text (*.txt *.text)"}},
        {"Documents (RTF)|*.rtf", {"Documents (RTF) (*.rtf)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        save.Filter = c.filter;
        EXPECT_EQ(save.NameFilters(), c.names) << c.filter;
    }
}

TEST(Choosers, RealDialogs)
{
    // Without a ChooserAnswers object the chooser opens the real Qt dialog.
    clsCommonColorDialog color;
    color.SetColor(0x000000FF);
    QColor offered;
    WhenShown<QColorDialog>([&](QColorDialog* dialog) {
        // Read before the new colour is set, to show that the dialog opened with the chooser's own
        // colour: 0x000000FF is pure red.
        offered = dialog->currentColor();
        dialog->setCurrentColor(QColor(0, 128, 0));
        dialog->accept();
    });
    ASSERT_NE(color.Show(nullptr), 0);
    EXPECT_EQ(offered, QColor(255, 0, 0));
    // Green 128 is 0x80 in the middle byte, hence 0x00008000. The rejected dialog below must leave
    // this value in place.
    EXPECT_EQ(color.Color(), 0x00008000);

    WhenShown<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(color.Show(nullptr), 0);
    EXPECT_EQ(color.Color(), 0x00008000);

    TempFolder dir;
    clsCommonOpenDialog save;
    save.Filter = "Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf";
    // Filters count from 1, so 2 selects the Rich Text entry.
    save.FilterIndex = 2;
    QString selectedFilter;
    qputenv("QT_FILE_DIALOG_NO_NATIVE", "1");
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        selectedFilter = dialog->selectedNameFilter();
        dialog->setDirectory(dir.Path());
        dialog->selectFile(dir.Path("passage.rtf"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_NE(save.ShowSave(), 0);
    EXPECT_EQ(selectedFilter, "Rich Text (*.rtf)");
    EXPECT_EQ(save.filename, dir.Path("passage.rtf"));
    EXPECT_EQ(save.FilterIndex, 2);
}

} // namespace
