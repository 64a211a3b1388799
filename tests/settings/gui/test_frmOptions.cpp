// The options dialog over the miniature program: opened from Tools >
// Options, its colour and font choices (answered through the choosers),
// Discard and closing throw changes away, Save writes the files and the main
// window shows the new settings at once, the search limit's refused values,
// the translations tab, Help, and a failed write.
#include "settings/gui/frmOptions.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmHelp.h"
#include "app/frmLoadVersion.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Reads the swatch or preview label's Window palette role as a number with red in the lowest byte,
// so the colour (255, 248, 220) comes back as 0x00DCF8FF. The tests compare this directly with the
// values they queue for the chooser.
qint32 Back(const QWidget* w)
{
    return BgrFromColor(w->palette().color(QPalette::Window));
}

// A display style record (48 bytes) as display.cfg holds it, written out
// here field by field.
QByteArray StyleRecord(quint32 back, quint32 fore, const QByteArray& name, int size, bool bold, bool italic)
{
    QByteArray record;
    // Appends the lowest byte first: 0x00C0FFFF in four bytes becomes FF FF C0 00. Shifting by
    // hand keeps the expected bytes independent of the machine's byte order.
    const auto put = [&record](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            record.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(back, 4);
    put(fore, 4);
    // Padding with spaces and cutting at 32 keeps the name field at a fixed width, so the size and
    // the two flags stay at offsets 40, 44 and 46 whatever the font is called.
    record.append(name.leftJustified(32, ' ', true));
    put(static_cast<quint32>(size), 4);
    // A set flag is two FF bytes rather than a 1. With these two fields the record comes to 4 + 4
    // + 32 + 4 + 2 + 2 = 48 bytes.
    put(bold ? 0xFFFF : 0, 2);
    put(italic ? 0xFFFF : 0, 2);
    return record;
}

// A QLabel has no click() as a button has, so a press and a release are sent to its centre.
// sendEvent delivers both before it returns, so the caller can check the result on the next line.
void ClickLabel(QWidget* label)
{
    const QPointF at(label->width() / 2.0, label->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The release names the left button as the one that changed but passes NoButton as the buttons
    // still held, which is how Qt reports the last button going up.
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
}

// Fixture for the dialog tests: Open() reaches the dialog through the menu as a user does, and
// Files() takes the contents of the three settings files so that a test can compare them before
// and after an action.
class OptionsTest : public MiniProgramTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        folder.Write("help/options.html", "<html><head><title>Options</title></head></html>");
    }
    RichTextBox& Passage() { return Find<RichTextBox>(MainWindow(), "rtfPassage"); }
    // The action returns while the dialog is still showing, so a test can go on working its
    // controls. The checks are EXPECT and not ASSERT because googletest's fatal assertions need a
    // function that returns void, and this one returns a reference.
    frmOptions& Open()
    {
        Find<QAction>(MainWindow(), "mnuToolsOptions").trigger();
        frmOptions* options = program->OptionsWindowIfOpen();
        EXPECT_NE(options, nullptr);
        EXPECT_TRUE(options->isVisible());
        EXPECT_EQ(options->parentWidget(), &MainWindow());
        EXPECT_EQ(options->windowModality(), Qt::ApplicationModal);
        return *options;
    }
    // The files the dialog writes, as they are now.
    QList<QByteArray> Files() { return {dir.Read("window.ini"), dir.Read("general.cfg"), dir.Read("display.cfg")}; }
};

// Each way of leaving runs the same round: change a colour, leave, compare the files, then open
// again and look for the old colour. Leaving this way must unload the dialog, whereas Save only
// hides it.
TEST_F(OptionsTest, DiscardOrClosingThrowsChangesAwayAndReloadsNextTime)
{
    const std::function<void(frmOptions&)> leave[] = {
        [](frmOptions& o) { o.cmdDiscard->click(); },
        [](frmOptions& o) { o.close(); },
        [](frmOptions& o) { Press(&o, Qt::Key_Escape); },
    };
    for (const auto& how : leave) {
        frmOptions& options = Open();
        const qint32 old = Back(options.lblPassBack);
        program->Choosers().QueueColor(0x00C0FFFF);
        options.lblPassBack_Click();
        // Fatal on purpose: if the swatch never took the new colour, finding the old one after
        // reopening would prove nothing.
        ASSERT_EQ(Back(options.lblPassBack), 0x00C0FFFF);
        EXPECT_EQ(Back(options.lblPassage), 0x00C0FFFF) << "the preview follows the swatch";
        const QList<QByteArray> before = Files();
        how(options);
        Flush();
        EXPECT_EQ(program->OptionsWindowIfOpen(), nullptr);
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(Back(Open().lblPassBack), old);
        // The dialog reopened for the check is closed too, so that the next round starts without
        // one and reads the settings afresh.
        program->OptionsWindowIfOpen()->cmdDiscard->click();
        Flush();
    }
    // A cancelled chooser changes nothing.
    frmOptions& options = Open();
    const qint32 old = Back(options.lblTitFont);
    // The colour queued in each round above has been used by then, so this chooser has no answer
    // waiting and counts as cancelled.
    options.lblTitFont_Click();
    EXPECT_EQ(Back(options.lblTitFont), old);
}

// The chooser's custom colours start from the dialog's defaults once; what
// the user defines in the chooser stays for the run, through a discard and a
// reopening.
TEST_F(OptionsTest, CustomColoursAreKeptForTheRun)
{
    EXPECT_FALSE(program->Settings.CustomColorsSet);
    Open().cmdDiscard->click();
    Flush();
    // The first opening fills the sixteen colours and sets this flag. A second opening must see
    // the flag and leave the array alone, or the colour put in slot 5 below would be lost.
    ASSERT_TRUE(program->Settings.CustomColorsSet);
    const std::array<qint32, 16> defaults = program->Settings.CustomColors;
    // Two differing slots show that the array was really filled and not left at one uniform value.
    EXPECT_NE(defaults[0], defaults[15]);
    program->Settings.CustomColors[5] = 0x00302010; // as a colour defined in the chooser leaves it
    Open().cmdDiscard->click();
    Flush();
    EXPECT_EQ(program->Settings.CustomColors[5], 0x00302010);
    EXPECT_EQ(program->Settings.CustomColors[0], defaults[0]);
}

// Each case queues its answers, works the dialog, saves, and is then checked twice: in the main
// window and in display.cfg. The cases build on each other, since a save stays in force for the
// ones after it.
TEST_F(OptionsTest, SavedStylesShowAtOnceAndAreWrittenInTheirRecords)
{
    using Font = ChooserAnswers::Font;
    const struct {
        const char* Name;
        std::function<void(frmOptions&)> Choose;
        int Record; // 0 navigation, 1 passage, 2 title
        std::function<void(QWidget& main)> Check;
    } cases[] = {
        {"navigation font bold 12 pt",
         [this](frmOptions& o) {
             program->Choosers().QueueFont(Font{"DejaVu Serif", 12, true, false});
             o.cmdNavFont->click();
         },
         0,
         [](QWidget& m) {
             for (const char* name : {"cmbTestaments", "lstBooks", "lstChapters"}) {
                 const QFont font = Find<QWidget>(m, name).font();
                 EXPECT_EQ(font.family(), "DejaVu Serif") << name;
                 EXPECT_EQ(font.pointSize(), 12) << name;
                 EXPECT_TRUE(font.bold()) << name;
             }
         }},
        {"passage font italic 14 pt and its back colour",
         [this](frmOptions& o) {
             // Answers are queued before the click that asks for them, because the chooser takes
             // its answer during the click. The font and the colour are asked for one after the
             // other here.
             program->Choosers().QueueFont(Font{"DejaVu Sans", 14, false, true});
             o.cmdPassFont->click();
             program->Choosers().QueueColor(0x00DCF5F5);
             o.lblPassBack_Click();
         },
         1,
         [](QWidget& m) {
             const RichTextBox& passage = Find<RichTextBox>(m, "rtfPassage");
             EXPECT_EQ(passage.font().pointSize(), 14);
             EXPECT_TRUE(passage.font().italic());
             EXPECT_EQ(BgrFromColor(passage.palette().color(QPalette::Base)), 0x00DCF5F5);
         }},
        {"title font colour",
         [this](frmOptions& o) {
             program->Choosers().QueueColor(0x000000C0);
             o.lblTitFont_Click();
         },
         2,
         [](QWidget& m) {
             EXPECT_EQ(BgrFromColor(Find<QLabel>(m, "lblTitle").palette().color(QPalette::WindowText)), 0x000000C0);
         }},
        {"right-click colour",
         [this](frmOptions& o) {
             program->Choosers().QueueColor(0x0080FF80);
             o.lblRightClickColor_Click();
         },
         -1, [this](QWidget&) { EXPECT_EQ(program->Settings.Display.RightClickColor, 0x0080FF80); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        frmOptions& options = Open();
        c.Choose(options);
        options.cmdSaveSettings->click();
        EXPECT_FALSE(options.isVisible());
        // Save keeps the dialog object alive. A later opening can therefore show it with its
        // controls as they were left, which the line break and search limit test relies on.
        EXPECT_EQ(program->OptionsWindowIfOpen(), &options) << "hidden, not unloaded";
        c.Check(MainWindow());
        const QByteArray display = dir.Read("display.cfg");
        // Three style records of 48 bytes and one four-byte right-click colour: 3 * 48 + 4 = 148.
        ASSERT_EQ(display.size(), 148);
        const DisplayStyle* styles[] = {&program->Settings.Display.Navigation, &program->Settings.Display.Passage,
                                        &program->Settings.Display.Title};
        // A Record of -1 marks the case that belongs to none of the three styles; its colour is
        // looked for behind them. For the others the file is compared with the settings in memory,
        // while Check has already compared the window with the chosen values.
        if (c.Record >= 0) {
            const DisplayStyle& s = *styles[c.Record];
            EXPECT_EQ(display.mid(48 * c.Record, 48),
                      StyleRecord(static_cast<quint32>(s.BackColor), static_cast<quint32>(s.ForeColor),
                                  s.FontName.toLatin1(), s.FontSize, s.FontBold, s.FontItalic));
        } else {
            // The colour 0x0080FF80 starts at offset 144, lowest byte first. The length 4 is given
            // because the last byte is zero and would otherwise end the literal early.
            EXPECT_EQ(display.mid(144), QByteArray("\x80\xff\x80\x00", 4));
        }
    }
    // The navigation record byte for byte, as chosen.
    EXPECT_EQ(dir.Read("display.cfg").left(48).mid(8), StyleRecord(0, 0, "DejaVu Serif", 12, true, false).mid(8));
}

TEST_F(OptionsTest, LineBreaksAndSearchLimitReachTheMainWindow)
{
    EXPECT_TRUE(Passage().Text().contains('\n'));
    Host().QuickSearch("the");
    const qsizetype many = Passage().Text().split('\n', Qt::SkipEmptyParts).size();
    // The limit is lowered to 1 further down, so the search has to find more than one line first
    // or the later count would show nothing.
    ASSERT_GT(many, 1);
    // (search results stay as they were found: a passage shows the change)
    Host().ShowReference("Genesis 1");

    frmOptions& options = Open();
    options.chkLineBreaks->setChecked(false);
    options.txtSearchResults->setText("1");
    options.cmdSaveSettings->click();
    // Two 16-bit values, low byte first: line breaks off as 00 00, then the limit 1 as 01 00.
    EXPECT_EQ(dir.Read("general.cfg"), QByteArray("\x00\x00\x01\x00", 4));
    // Trimmed first, so that a line end closing the passage does not count as a break within it.
    EXPECT_FALSE(Passage().Text().trimmed().contains('\n')) << Passage().Text().toStdString();
    Host().QuickSearch("the");
    EXPECT_EQ(Passage().Text().split('\n', Qt::SkipEmptyParts).size(), 1);

    // Shown again as saved, without reading the settings again.
    program->Settings.General.SearchResults = 77;
    // The 77 put into the settings in memory must not appear: the dialog was only hidden by Save
    // and still holds the "1" typed earlier.
    EXPECT_EQ(Open().txtSearchResults->text(), "1");
}

// 0 and -5 lie below the accepted range, 40000 lies above 32767, and "abc" and the empty text are
// no numbers at all. All five must give the same message.
TEST_F(OptionsTest, RefusedSearchLimitsSaveNothing)
{
    for (const QString text : {"0", "-5", "40000", "abc", ""}) {
        SCOPED_TRACE(text.toStdString());
        frmOptions& options = Open();
        // A valid change made beside the refused one. It must not slip through on its own, which
        // the check of LineBreaks in memory and the comparison of the files confirm.
        options.chkLineBreaks->setChecked(false);
        options.txtSearchResults->setText(text);
        const QList<QByteArray> before = Files();
        options.cmdSaveSettings->click();
        EXPECT_EQ(program->Messages().TakeTexts(),
                  QStringList{"The maximum number of search results must be a whole number from 1 to 32767. Nothing "
                              "was saved."});
        EXPECT_TRUE(options.isVisible());
        EXPECT_EQ(Files(), before);
        EXPECT_TRUE(program->Settings.General.LineBreaks);
        // Discarding unloads the dialog with its refused text, so the next value starts from a
        // fresh one.
        options.cmdDiscard->click();
        Flush();
    }
}

TEST_F(OptionsTest, VersionIsWrittenFromTheListSelection)
{
    frmOptions& options = Open();
    EXPECT_EQ(ListTexts(options.lstVersions).size(), 2);
    EXPECT_TRUE(options.chkAutoLoad->isEnabled());
    ASSERT_EQ(options.lstVersions->currentRow(), 0) << "the open translation";
    options.lstVersions->setCurrentRow(1);
    options.chkAutoLoad->setChecked(false);
    options.cmdSaveSettings->click();
    EXPECT_EQ(program->Ini().Text("load", "version"), "OTHER");
    EXPECT_EQ(program->Ini().Data("load", "autoload"), 0);
    // The version window has an autoload box of its own, which must follow the saved value and not
    // keep the old tick.
    EXPECT_FALSE(program->LoadVersionWindow().chkAutoLoad->isChecked());

    // Nothing selected: "version" stays.
    frmOptions& again = Open();
    // In Qt this removes the selection but leaves the current row as it is, so having a current
    // row is not the same as having chosen a version. "version" still holds OTHER from the save
    // above.
    again.lstVersions->clearSelection();
    again.chkAutoLoad->setChecked(true);
    again.cmdSaveSettings->click();
    EXPECT_EQ(program->Ini().Text("load", "version"), "OTHER");
    EXPECT_EQ(program->Ini().Data("load", "autoload"), 1);
}

TEST_F(OptionsTest, LoadSelectedVersionNow)
{
    frmOptions& options = Open();
    options.lstVersions->clearSelection();
    const QList<QByteArray> before = Files();
    options.cmdLoadVersion->click();
    // The first entry of the testaments list tells the translations apart: "Old Testament" in the
    // one open at the start, "First" in the one at row 1.
    EXPECT_EQ(Find<QComboBox>(MainWindow(), "cmbTestaments").itemText(0), "Old Testament")
        << "still the open translation";
    EXPECT_EQ(Files(), before);

    options.lstVersions->setCurrentRow(1);
    options.cmdLoadVersion->click();
    EXPECT_EQ(Find<QComboBox>(MainWindow(), "cmbTestaments").itemText(0), "First");
    EXPECT_TRUE(options.isVisible());
}

// The three navigation previews share one swatch, while the passage and the title each have their
// own. A click on a preview must recolour both the swatch and the preview.
TEST_F(OptionsTest, PreviewLabelsPickTheirGroupsBackColour)
{
    frmOptions& options = Open();
    const struct {
        QLabel* Preview;
        QLabel* Swatch;
    } cases[] = {
        {options.lblTestament, options.lblNavBack}, {options.lblBooks, options.lblNavBack},
        {options.lblChapters, options.lblNavBack},  {options.lblPassage, options.lblPassBack},
        {options.lblTitle, options.lblTitBack},
    };
    qint32 colour = 0x00102030;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Preview->objectName().toStdString());
        const qint32 old = Back(c.Swatch);
        // Counting up gives every case its own colour, 0x00102031 to 0x00102035, so a match cannot
        // be left over from the case before.
        program->Choosers().QueueColor(++colour);
        ClickLabel(c.Preview);
        ASSERT_FALSE(program->Choosers().Requests().isEmpty());
        const ChooserAnswers::Request& asked = program->Choosers().Requests().last();
        EXPECT_EQ(asked.Kind, "color");
        // The chooser must open on the swatch's present colour, recorded in hexadecimal without
        // leading zeros. The second case shares its swatch with the first and so is offered
        // "102031".
        EXPECT_EQ(asked.Offered, QStringList{QString::number(old, 16)});
        EXPECT_EQ(Back(c.Swatch), colour);
        EXPECT_EQ(Back(c.Preview), colour);
    }
}

TEST_F(OptionsTest, HelpOpensTheOptionsPage)
{
    UrlRecorder recorder;
    Open().cmdHelp->click();
    EXPECT_TRUE(recorder.Opened.isEmpty()); // shown inside the program
    ASSERT_NE(program->HelpWindowIfOpen(), nullptr);
    EXPECT_EQ(program->HelpWindowIfOpen()->Page(), "options.html");
    EXPECT_TRUE(program->HelpWindowIfOpen()->isVisible());
}

// Both general.cfg and display.cfg have something to save, but only the second is too large for
// the limit. The save must work as a whole: neither file changes, and the settings in memory and
// the passage on screen stay as they were.
TEST_F(OptionsTest, AFailedWriteIsShownAndNothingIsSaved)
{
    frmOptions& options = Open();
    options.chkLineBreaks->setChecked(false);
    program->Choosers().QueueColor(0x00DCF5F5);
    options.lblPassBack_Click();
    const QList<QByteArray> before = Files();
    {
        // display.cfg (148 bytes) is the one file that cannot be written.
        FileSizeLimit limit(120);
        ASSERT_TRUE(limit.Set());
        options.cmdSaveSettings->click();
    }
    // Read once the limit's block has ended. One message is expected for the whole failed save,
    // and it has to name the file by its native path.
    const QStringList shown = program->Messages().TakeTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).contains(QDir::toNativeSeparators(dir.Path("display.cfg")))) << shown.at(0).toStdString();
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(options.isVisible());
    EXPECT_TRUE(program->Settings.General.LineBreaks);
    EXPECT_NE(program->Settings.Display.Passage.BackColor, 0x00DCF5F5);
    EXPECT_TRUE(Passage().Text().contains('\n'));
}

// Two programs over one folder, as two instances run: each saves only what
// its dialog changed, so neither undoes the other's save.
TEST_F(OptionsTest, TwoProgramsKeepEachOthersSavedOptions)
{
    dir.Write("general.cfg", QByteArray("\xff\xff\xe8\x03", 4)); // line breaks on, 1000 results
    // The second program starts before the first one saves, so it holds line breaks on and a limit
    // of 1000 in memory. That makes its later save a real chance to overwrite newer values.
    std::unique_ptr<Program> second = OpenProgram(dir.Path());
    ASSERT_NE(second, nullptr);
    // Drops the messages from starting up, so that the empty list expected after B's save speaks
    // for that save alone.
    second->Messages().TakeTexts();

    frmOptions& a = Open();
    a.chkLineBreaks->setChecked(false);
    program->Choosers().QueueColor(0x00C0FFFF);
    a.lblPassBack_Click();
    a.cmdSaveSettings->click();
    ASSERT_FALSE(a.isVisible());

    Find<QAction>(*second->MainWindowHost().OwnerWidget(), "mnuToolsOptions").trigger();
    frmOptions* b = second->OptionsWindowIfOpen();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->chkLineBreaks->isChecked()) << "as it started";
    b->txtSearchResults->setText("500");
    second->Choosers().QueueColor(0x000000C0);
    b->lblTitFont_Click();
    b->cmdSaveSettings->click();
    ASSERT_FALSE(b->isVisible());
    EXPECT_TRUE(second->Messages().TakeTexts().isEmpty());

    // Line breaks off comes from A and the limit 500 (0x01F4, stored as F4 01) from B. B's box was
    // still ticked when it saved, but it had not been changed there, so A's value stands.
    EXPECT_EQ(dir.Read("general.cfg"), QByteArray("\x00\x00\xf4\x01", 4));
    const QByteArray display = dir.Read("display.cfg");
    ASSERT_EQ(display.size(), 148);
    EXPECT_EQ(display.mid(48, 4), QByteArray("\xff\xff\xc0\x00", 4)) << "A's passage background";
    // The title record starts at 2 * 48 = 96, and the 4 skips its back colour to reach the fore
    // colour.
    EXPECT_EQ(display.mid(96 + 4, 4), QByteArray("\xc0\x00\x00\x00", 4)) << "B's title colour";
    // B runs with A's change too, and shows it when opened again.
    EXPECT_FALSE(second->Settings.General.LineBreaks);
    EXPECT_EQ(second->Settings.Display.Passage.BackColor, 0x00C0FFFF);
    EXPECT_FALSE(b->chkLineBreaks->isChecked());
}

// This Prepare replaces the one in OptionsTest without calling it, so these tests have no
// options.html in their folder. Removing OTHER leaves a single translation.
class OneTranslationTest : public OptionsTest {
protected:
    void Prepare(TempFolder& folder) override { QDir(folder.Path("OTHER")).removeRecursively(); }
};

TEST_F(OneTranslationTest, AutoloadBoxIsDisabledButShowsTheChoosersSetting)
{
    for (const bool ticked : {true, false}) {
        // The tick is set in the version window's own box and not in window.ini, so the dialog has
        // to take it from there even while its own box is disabled.
        program->LoadVersionWindow().chkAutoLoad->setChecked(ticked);
        frmOptions& options = Open();
        EXPECT_EQ(ListTexts(options.lstVersions).size(), 1);
        EXPECT_FALSE(options.chkAutoLoad->isEnabled());
        EXPECT_EQ(options.chkAutoLoad->isChecked(), ticked);
        options.cmdDiscard->click();
        Flush();
    }
}

} // namespace

namespace {

// On the imported library: KJV's passage made 14 pt on a cream background,
// saved, redrawn at once, and there again when the program starts anew.
class OptionsLibraryTest : public LibraryTest {};

// Starts a program the way these tests need it: dialogs answered automatically, the windows
// connected, and only then the version window loaded, which may go on to open the main window.
std::unique_ptr<Program> StartProgram(const QString& folder)
{
    auto program = std::make_unique<Program>(folder);
    program->SetAutomaticDialogs(true);
    program->ConnectWindows();
    EXPECT_TRUE(program->LoadVersionWindow().Form_Load());
    return program;
}

TEST_F(OptionsLibraryTest, PassageStyleIsSavedShownAndKept)
{
    TempFolder dir;
    dir.CopyFolder(Library() + "/KJV", "KJV");
    for (const QString file : {"general.cfg", "display.cfg"}) {
        QFile shipped(Library() + "/" + file);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        dir.Write(file, shipped.readAll());
    }
    // With autoload on and KJV named, loading the version window goes straight on to the main
    // window, which the test expects to find open right after starting.
    dir.Write("window.ini",
              "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n[verseofday]\r\nshow=0\r\n");
    const qint32 cream = 0x00DCF8FF; // (255, 248, 220)
    {
        std::unique_ptr<Program> program = StartProgram(dir.Path());
        ASSERT_NE(program->MainWindowIfOpen(), nullptr);
        QWidget& main = *program->MainWindowHost().OwnerWidget();
        program->Messages().TakeTexts(); // (the start-up's, over this partial copy)
        Find<QAction>(main, "mnuToolsOptions").trigger();
        frmOptions& options = program->OptionsWindow();
        ASSERT_TRUE(options.isVisible());
        // Takes the family the preview already shows, so the choice changes the size and does not
        // depend on which fonts are installed.
        const QString family = options.lblPassage->font().family();
        program->Choosers().QueueFont(ChooserAnswers::Font{family, 14, false, false});
        options.cmdPassFont->click();
        program->Choosers().QueueColor(cream);
        options.lblPassBack_Click();
        options.cmdSaveSettings->click();
        EXPECT_FALSE(options.isVisible());
        const RichTextBox& passage = Find<RichTextBox>(main, "rtfPassage");
        EXPECT_EQ(passage.font().pointSize(), 14);
        EXPECT_EQ(BgrFromColor(passage.palette().color(QPalette::Base)), cream);
        EXPECT_TRUE(passage.Text().contains("In the beginning God created"));
        EXPECT_EQ(program->Messages().TakeTexts(), QStringList());
    }
    // The first program has been destroyed at the end of its block, so the size and colour found
    // here can only have come from the files it saved.
    std::unique_ptr<Program> again = StartProgram(dir.Path());
    ASSERT_NE(again->MainWindowIfOpen(), nullptr);
    EXPECT_EQ(again->Settings.Display.Passage.FontSize, 14);
    EXPECT_EQ(again->Settings.Display.Passage.BackColor, cream);
    const RichTextBox& passage = Find<RichTextBox>(*again->MainWindowHost().OwnerWidget(), "rtfPassage");
    EXPECT_EQ(passage.font().pointSize(), 14);
    EXPECT_EQ(BgrFromColor(passage.palette().color(QPalette::Base)), cream);
}

} // namespace
