// The prophecies window over the small prophecy fixture: the topics under
// the title, both boxes filled through the reference engine (an
// unresolvable reference, a line without its fulfilment), a missing file on
// every opening, where it opens and what it writes when it closes, and once
// against the real main window, whose passage stays as it was.
#include "library/gui/frmProphecies.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PropheciesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        dir.Write("prophecy.dat", FixtureBytes("prophecies/prophecy.dat"));
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=0\r\n");
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        program->Ini().Create(dir.Path("window.ini"));
        program->Settings.RememberWindowSetting = false;
        // only the reference engine knows the translation: the main one must
        // not be asked
        program->RefBible().SetVersionPath(dir.Path("MINI"));
        prophecyPath = dir.Path("prophecy.dat");
    }
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmProphecies& Open()
    {
        delete window.data();
        window = new frmProphecies(program->Context(), host, program->RefBible(), prophecyPath);
        return *window;
    }

    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    QString prophecyPath;
    QPointer<frmProphecies> window;
};

TEST_F(PropheciesTest, PickingAProphecyFillsBothBoxes)
{
    frmProphecies& w = Open();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Prophecies of the Test Bible");
    ASSERT_EQ(w.lstProphecies->count(), 12);
    EXPECT_EQ(w.lstProphecies->item(5)->text(), "Only a prophecy");

    const struct {
        int row;
        QString oldPart; // "" for an empty box
        QString newPart;
    } cases[] = {
        {0, "In the beginning God created", "In the beginning was the Word"},
        {4, "Grace be unto you", "Gracia a vosotros"},
        {6, "", "For God so loved the world"},                              // Isaiah is not in the translation
        {5, "death of Joshua", ""},                                         // a line without its fulfilment
        {2, "darkness was upon the face", "In the beginning was the Word"}, // italics, not brackets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Click(w.lstProphecies, c.row);
        for (const auto& [box, part] : {std::pair{w.rtfOld, c.oldPart}, std::pair{w.rtfNew, c.newPart}}) {
            if (part.isEmpty())
                EXPECT_EQ(box->Text().trimmed(), "");
            else
                EXPECT_TRUE(box->Text().contains(part)) << box->Text().toStdString();
            EXPECT_FALSE(box->Text().contains('[')) << box->Text().toStdString();
        }
    }
    // the italic word of Genesis 1:2 is in italics
    const int at = static_cast<int>(w.rtfOld->Text().indexOf("was upon"));
    w.rtfOld->Select(at, 3);
    EXPECT_EQ(w.rtfOld->SelItalic(), RichTextBox::FormatState::On);
    EXPECT_TRUE(host.TitledTexts.isEmpty());
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(PropheciesTest, ReadsTheFileItIsHanded)
{
    dir.Write("other/prophecy.dat", "Other Prophecies\r\nOne|Gen 1:1|John 1:1\r\n");
    prophecyPath = dir.Path("other/prophecy.dat");
    frmProphecies& w = Open();
    EXPECT_EQ(w.windowTitle(), "Other Prophecies");
    EXPECT_EQ(w.lstProphecies->count(), 1);
}

TEST_F(PropheciesTest, AMissingFileIsReportedOnEveryOpening)
{
    QFile::remove(dir.Path("prophecy.dat"));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        frmProphecies& w = Open();
        const QList<MsgBox::Shown> shown = program->Messages().History();
        ASSERT_EQ(shown.size(), opening + 1);
        EXPECT_EQ(shown.last().Text,
                  "'prophecy.dat' is missing.  Feature will be disabled.\r\nReinstall the program to restore it");
        EXPECT_EQ(shown.last().Symbol, MsgBox::Icon::Critical);
        EXPECT_EQ(w.windowTitle(), "Prophecy");
        EXPECT_EQ(w.lstProphecies->count(), 0);
        // closing writes the position even so
        w.move(TwipsToPixels(450 * (opening + 1), &w), TwipsToPixels(300, &w));
        w.close();
        EXPECT_EQ(program->Ini().Data("prophecy", "left"), 450 * (opening + 1));
        EXPECT_EQ(program->Ini().Data("prophecy", "top"), 300);
    }
}

TEST_F(PropheciesTest, OpensOverTheMainWindowUnlessRemembered)
{
    program->Ini().SetData("prophecy", "left", 1500);
    program->Ini().SetData("prophecy", "top", 750);
    const QRect owner = host.OwnerWidget()->frameGeometry();
    frmProphecies& w = Open();
    // remembering is off: over the middle (to a pixel's rounding)
    EXPECT_LE((w.geometry().center() - owner.center()).manhattanLength(), 2);

    program->Settings.RememberWindowSetting = true;
    frmProphecies& remembered = Open();
    EXPECT_EQ(remembered.pos(), QPoint(TwipsToPixels(1500, &remembered), TwipsToPixels(750, &remembered)));
}

TEST(PropheciesWindow, LeavesTheRealMainWindowAsItWas)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& d) { d.Write("prophecy.dat", FixtureBytes("prophecies/prophecy.dat")); });
    ASSERT_NE(program, nullptr);
    PassageHost& host = program->MainWindowHost();
    auto shownTexts = [&host] {
        QStringList texts;
        // the main window's own boxes and labels, not those of its windows
        QWidget* main = host.OwnerWidget();
        for (const RichTextBox* box : main->findChildren<RichTextBox*>()) {
            if (box->window() == main)
                texts.append(box->Text());
        }
        for (const QLabel* label : main->findChildren<QLabel*>()) {
            if (label->window() == main)
                texts.append(label->text());
        }
        return texts;
    };
    const QStringList before = shownTexts();
    const QString mainPlace = program->Bible().Standard();

    QPointer<frmProphecies> w = &program->PropheciesWindow();
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    EXPECT_TRUE(w->isWindow());
    w->show();
    Click(w->lstProphecies, 10);
    EXPECT_TRUE(w->rtfOld->Text().contains("on the seventh day God ended his work"));
    EXPECT_TRUE(w->rtfNew->Text().contains("lifted up the serpent"));
    EXPECT_EQ(shownTexts().join("|").toStdString(), before.join("|").toStdString());
    EXPECT_EQ(program->Bible().Standard(), mainPlace);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    delete w.data();
}

} // namespace

// A list of long topics is widened until its longest topic shows whole; the
// passages move over beside it, inside the window, which still opens over
// the middle of the main window.
TEST_F(PropheciesTest, TheListShowsItsLongestTopicWhole)
{
    dir.Write("prophecy.dat", "Prophecies\r\n"
                              "Short|Gen 1:1|John 1:1\r\n"
                              "Blessed is he that cometh in the name of the Lord, the King|Gen 1:1|John 1:1\r\n");
    frmProphecies& w = Open();
    w.show();
    EXPECT_GE(w.lstProphecies->viewport()->width(), w.lstProphecies->sizeHintForColumn(0));
    for (const QWidget* right : {static_cast<QWidget*>(w.rtfOld), static_cast<QWidget*>(w.rtfNew)}) {
        EXPECT_GT(right->geometry().left(), w.lstProphecies->geometry().right());
        EXPECT_LT(right->geometry().right(), w.width());
    }
    const QRect middle(host.OwnerWidget()->frameGeometry().center() - QPoint(w.width() / 2, w.height() / 2), w.size());
    EXPECT_EQ(w.pos(), MoveOntoScreen(middle).topLeft());
}
