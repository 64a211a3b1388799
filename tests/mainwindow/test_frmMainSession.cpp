// The main window's session and layout as the user meets them: how it comes
// back after a minimized or maximized close, what a switch of translation and
// a save of the options leave as it was, and the room the passage keeps at the
// window's smallest.
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"
#include "settings/gui/frmOptions.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// The miniature program, remembering the window's layout, with `main` as
// the [main] section of window.ini.
std::unique_ptr<Program> OpenWithLayout(TempFolder& dir, const QByteArray& main)
{
    return OpenMiniProgram(dir, [&](TempFolder& folder) {
        folder.Write("window.ini",
                     "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n[main]\r\n" + main);
    });
}

// Where a control stands now, in twips of its parent, read from the widget
// itself (what the user sees), not from the layout's records.
TwipRect Shown(const frmMain& main, const QWidget* control)
{
    const QRect r = control->geometry();
    return TwipRect{PixelsToTwips(r.x(), &main), PixelsToTwips(r.y(), &main), PixelsToTwips(r.width(), &main),
                    PixelsToTwips(r.height(), &main)};
}

// The bottom strip stands on the client's bottom edge and reaches as far
// right as the tab control, which ends 150 twips (10 pixels at 96 dpi) short
// of the client's right edge: the layout fits the window's present size.
void ExpectFitted(frmMain& main)
{
    const QWidget* client = main.centralWidget();
    EXPECT_EQ(main.Frame1->geometry().bottom(), client->height() - 1);
    EXPECT_EQ(main.SSTab1->geometry().right() + 1 + TwipsToPixels(150, &main), client->width());
}

// A chapter list widened by a drag of splitter 1 `twips` to the right.
void DragSplitter(frmMain& main, int index, int twips)
{
    main.imgSplitter_MouseDown(index, Qt::LeftButton, 0, 0);
    main.imgSplitter_MouseMove(index, Qt::LeftButton, twips, 0);
    main.imgSplitter_MouseUp(index, Qt::LeftButton, twips, 0);
}

// Whatever state the window was closed in, the next start shows it (normal,
// or maximized when it was closed maximized) with the saved splitters on
// screen, and the layout fits it.
TEST(MainWindowSession, TheWindowStartsVisibleWithItsSavedSplitters)
{
    struct Case {
        const char* Name;
        const char* State;
        bool Maximized;
    };
    const Case cases[] = {
        {"closed normal", "0", false},
        {"closed minimized", "1", false},
        {"closed maximized", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        std::unique_ptr<Program> program = OpenWithLayout(
            dir, QByteArray("windowstate=") + c.State
                     + "\r\nleft=300\r\ntop=300\r\nwidth=10500\r\nheight=7500\r\nsplit0=2400\r\nsplit1=3900\r\n");
        ASSERT_NE(program, nullptr);
        frmMain& main = *program->MainWindowIfOpen();
        QApplication::processEvents();
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(main.isMinimized());
        EXPECT_EQ(main.isMaximized(), c.Maximized);
        if (!c.Maximized) {
            EXPECT_EQ(main.size(), QSize(TwipsToPixels(10500, &main), TwipsToPixels(7500, &main)));
        }
        EXPECT_EQ(Shown(main, main.imgSplitter[0]).Left, 2400);
        EXPECT_EQ(Shown(main, main.imgSplitter[1]).Left, 3900);
        EXPECT_EQ(Shown(main, main.lstBooks).Width, 2400);
        ExpectFitted(main);
    }
}

// A window resized while it was minimized (its frame changed meanwhile) is
// laid out when it comes back, though no resize follows the restore.
TEST_F(MainWindowTest, RestoringAMinimizedWindowLaysItOut)
{
    frmMain& main = Main();
    main.show();
    main.resize(900, 600);
    QApplication::processEvents();
    main.showMinimized();
    QApplication::processEvents();
    main.resize(1100, 750);
    QApplication::processEvents();
    main.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(main.size(), QSize(1100, 750));
    ExpectFitted(main);
}

// A switch of translation leaves the window as the user has it: its state,
// its size and the splitters where they were dragged, whatever the last
// close saved.
TEST(MainWindowSession, SwitchingTranslationKeepsTheWindowAsItIs)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenWithLayout(
        dir, "windowstate=2\r\nleft=0\r\ntop=0\r\nwidth=9195\r\nheight=6900\r\nsplit0=2000\r\nsplit1=3000\r\n");
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    QApplication::processEvents();
    ASSERT_TRUE(main.isMaximized());
    main.showNormal();
    main.resize(950, 640);
    QApplication::processEvents();
    DragSplitter(main, 1, 450);
    DragSplitter(main, 0, -300);
    const QSize size = main.size();
    const TwipRect books = Shown(main, main.lstBooks);
    const TwipRect chapters = Shown(main, main.lstChapters);
    const TwipRect tabs = Shown(main, main.SSTab1);

    main.mnuToolsTranslations_Click(1);
    QApplication::processEvents();
    ASSERT_EQ(program->Bible().VersionInitial(), "OTHER");
    EXPECT_FALSE(main.isMaximized());
    EXPECT_EQ(main.size(), size);
    EXPECT_EQ(Shown(main, main.lstBooks), books);
    EXPECT_EQ(Shown(main, main.lstChapters), chapters);
    EXPECT_EQ(Shown(main, main.SSTab1), tabs);
    ExpectFitted(main);
}

// Saving the options (even unchanged) shows again what the passage box showed,
// in the new settings; on the notes tab the notes stay as typed, unsaved and
// unasked about.
class OptionsSaveTest : public MainWindowTest {
protected:
    // Tools > Options, then Save Settings after `change`.
    void SaveOptions(const std::function<void(frmOptions&)>& change = {})
    {
        Main().mnuToolsOptions_Click();
        frmOptions* options = program->OptionsWindowIfOpen();
        ASSERT_NE(options, nullptr);
        if (change)
            change(*options);
        options->cmdSaveSettings->click();
        ASSERT_FALSE(options->isVisible());
    }
};

TEST_F(OptionsSaveTest, ThePassageShownStaysInTheNewSettings)
{
    frmMain& main = Main();
    Click(main.lstChapters, 1);
    ASSERT_EQ(Title(), "GENESIS 2");
    ASSERT_TRUE(Passage().trimmed().contains('\n'));
    SaveOptions();
    EXPECT_EQ(Title(), "GENESIS 2");
    EXPECT_TRUE(Passage().startsWith("GENESIS 2")) << Passage().toStdString();
    EXPECT_EQ(main.lstChapters->currentRow(), 1);

    // the verses of the chapter follow one another once the line breaks are off
    const QString lines = Passage();
    SaveOptions([](frmOptions& options) { options.chkLineBreaks->setChecked(false); });
    EXPECT_EQ(Title(), "GENESIS 2");
    EXPECT_FALSE(Passage().trimmed().contains('\n')) << Passage().toStdString();
    EXPECT_EQ(Passage().simplified(), QString(lines).simplified());

    // a reference typed, kept as typed
    Type("John 3:16");
    const QString john = Passage();
    SaveOptions();
    EXPECT_EQ(Title(), "JOHN 3:16");
    EXPECT_EQ(Passage(), john);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(OptionsSaveTest, SearchResultsShownStay)
{
    Host().QuickSearch("the");
    const QString results = Passage();
    const QString title = Title();
    ASSERT_TRUE(results.contains("Genesis 2:1")) << results.toStdString();
    SaveOptions();
    EXPECT_EQ(Passage(), results);
    EXPECT_EQ(Title(), title);
}

TEST_F(OptionsSaveTest, UnsavedNotesAreNeitherAskedAboutNorDropped)
{
    frmMain& main = Main();
    Click(main.lstChapters, 2);
    const QString chapter = Passage();
    main.SSTab1Tabs->setCurrentIndex(2);
    const QByteArray file = dir.Read("notes/oldtest/GENESIS.DAT");
    main.rtfNotes->SetSelStart(main.rtfNotes->TextLength());
    main.rtfNotes->SetSelText("Typed, not saved.");
    const QString notes = main.rtfNotes->Text();
    ASSERT_FALSE(main.NotesSaved());

    SaveOptions([](frmOptions& options) { options.chkLineBreaks->setChecked(false); });
    EXPECT_TRUE(program->Messages().History().isEmpty());
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 2);
    EXPECT_TRUE(main.rtfNotes->isVisible());
    EXPECT_EQ(main.rtfNotes->Text(), notes);
    EXPECT_FALSE(main.NotesSaved());
    EXPECT_EQ(dir.Read("notes/oldtest/GENESIS.DAT"), file);
    EXPECT_TRUE(Title().startsWith("Notes For: GENESIS 3")) << Title().toStdString();
    // the chapter behind them, in the new settings
    EXPECT_EQ(Passage().simplified(), QString(chapter).simplified());
    EXPECT_FALSE(Passage().trimmed().contains('\n'));
}

// At the window's smallest, and with the chapter list dragged as wide as it
// goes, the passage box keeps room for about 25 characters of its font beside
// its scroll bar, the tabs show whole, and no control of the bottom strip is
// cut; the smallest size follows the passage font.
TEST_F(MainWindowTest, ThePassageKeepsAReadableWidth)
{
    struct Case {
        const char* Name;
        int FontSize; // of the passage, 0: as the defaults have it
        std::function<void(frmMain&)> Arrange;
    };
    const auto smallest = [](frmMain& m) { m.resize(m.minimumSize()); };
    const Case cases[] = {
        {"smallest", 0, smallest},
        {"chapter list dragged wide, then smallest", 0,
         [&](frmMain& m) {
             m.resize(1000, 700);
             DragSplitter(m, 1, 20000);
             smallest(m);
         }},
        {"smallest, then the chapter list dragged wide", 0,
         [&](frmMain& m) {
             smallest(m);
             DragSplitter(m, 1, 20000);
         }},
        {"a large passage font, smallest", 28, smallest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        std::unique_ptr<Program> opened = OpenMiniProgram(folder);
        ASSERT_NE(opened, nullptr);
        frmMain& main = *opened->MainWindowIfOpen();
        if (c.FontSize > 0) {
            opened->Settings.Display.Passage.FontSize = c.FontSize;
            main.ApplySettings();
        }
        main.show();
        c.Arrange(main);
        QApplication::processEvents();
        ASSERT_EQ(main.size(), main.minimumSize());
        const RichTextBox* passage = main.rtfPassage;
        const int room = passage->viewport()->width();
        EXPECT_GE(room, 25 * QFontMetrics(passage->font()).averageCharWidth()) << "passage " << room << " px";
        EXPECT_GE(main.SSTab1->width(), main.SSTab1Tabs->sizeHint().width());
        const QRect strip = main.Frame1->rect();
        for (const QWidget* control : main.Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisibleTo(main.Frame1)) {
                EXPECT_TRUE(strip.contains(control->geometry())) << control->objectName().toStdString();
            }
        }
        EXPECT_TRUE(main.centralWidget()->rect().contains(main.Frame1->geometry()));
        ExpectFitted(main);
    }
}

} // namespace
