// The commentary and notes tabs of the main window over a miniature program
// folder: reading the commentary once per chapter, the notes read and saved
// chapter by chapter, the unsaved-notes questions, the formatting tools, and
// the saves that must not lose notes.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "search/QuickSearch.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The notes file is built from these pieces so that a test can compare the chapters it did not
// touch byte for byte. A chapter runs from its marker line to the next marker, or to the end of
// the file.
const QByteArray NotesHeading = "Genesis - Notes\r\n";
const QByteArray Chapter1 = "CHAPTER 1\r\n{\\rtf1 First notes.}\r\n";
// The line break inside the RTF is not text: RTF readers skip raw line ends, so the box shows
// "Second notes." on one line. It also gives one chapter whose notes span several lines of the
// file.
const QByteArray Chapter2 = "CHAPTER 2\r\n{\\rtf1 Second\r\n notes.}\r\n";
const QByteArray Chapter3 = "CHAPTER 3\r\n{\\rtf1 Third notes.}\r\n";

// The full wording for a tab switch, compared exactly. Closing the window or moving to another
// passage asks in other words, which tests below check.
const QString Question = QStringLiteral(
    "You have not saved your notes changes, If you switch tabs now, you will lose any changes you have saved\r\n"
    "Would you like to save your changes so far?");

// Runs before the program opens. Genesis gets notes for three chapters, and the ORV folder gets
// the maps of the MINI translation, so that the commentary knows the same books and chapters as
// the Bible text.
void PrepareNotesAndCommentary(TempFolder& dir)
{
    // On a file system that tells case apart, the old file would stay beside the new Genesis.dat
    // and the program could read either one.
    QFile::remove(dir.Path("notes/oldtest/GENESIS.DAT"));
    dir.Write("notes/oldtest/Genesis.dat", NotesHeading + Chapter1 + Chapter2 + Chapter3);
    dir.Write("ORV/oldtest/map.dat", dir.Read("MINI/OldTest/MAP.dat"));
    dir.Write("ORV/newtest/map.dat", dir.Read("MINI/newtest/map.dat"));
    dir.Write(
        "ORV/oldtest/genesis.dat",
        "Commentary on Genesis\r\nCHAPTER 1\r\nThe creation.\r\nCHAPTER 2\r\nThe rest.\r\nCHAPTER 3\r\nThe fall.\r\n");
}

// Tab 0 is the passage, 1 the commentary and 2 the notes. Type() and Notes() work on the fixture's
// own window, while TypeInto() takes any main window, for the test that runs two programs. Moving
// to another chapter goes through tab 0 in these tests, so that the notes are left before the
// chapter changes.
class NotesTest : public MainWindowTest {
protected:
    void Prepare(TempFolder& folder) override { PrepareNotesAndCommentary(folder); }
    void Tab(int index) { Main().SSTab1Tabs->setCurrentIndex(index); }
    // Chapters count from 1 and list rows from 0.
    void Chapter(int chapter) { Main().lstChapters->setCurrentRow(chapter - 1); }
    void Type(const QString& text) { TypeInto(Main(), text); }
    static void TypeInto(frmMain& main, const QString& text)
    {
        RichTextBox* box = main.rtfNotes;
        // Moving to the end first makes the text an addition; otherwise it would go in at the
        // cursor or replace a selection.
        box->SetSelStart(box->TextLength());
        box->SetSelText(text);
    }
    QByteArray NotesFile() { return dir.Read("notes/oldtest/Genesis.dat"); }
    QString Notes() { return Main().rtfNotes->Text(); }
};

TEST_F(NotesTest, TheCommentaryIsReadOncePerChapterUnderItsTitle)
{
    frmMain& main = Main();
    ASSERT_TRUE(main.SSTab1Tabs->isTabEnabled(1));
    Tab(1);
    // No name is given for the ORV folder here, so the built-in heading is used. Its trailing
    // space is part of the expected text.
    EXPECT_EQ(main.rtfORV->Text(), "Orlavin's Commentary \nGENESIS 1\nThe creation.\n");
    EXPECT_EQ(main.lblTitle->text(), "Commentary For: GENESIS 1");
    EXPECT_TRUE(main.rtfORV->isVisible());
    Tab(0);
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");

    // Back on the same chapter the file is not read again.
    dir.Write("ORV/oldtest/genesis.dat", "Changed\r\nCHAPTER 1\r\nRewritten.\r\nCHAPTER 2\r\nRewritten two.\r\n");
    // The old text is still shown although the file has changed, which proves that returning to
    // the tab did not read it again.
    Tab(1);
    EXPECT_EQ(main.rtfORV->Text(), "Orlavin's Commentary \nGENESIS 1\nThe creation.\n");
    Tab(0);
    Chapter(2);
    Tab(1);
    // The rewritten text appears now: a change of chapter is what causes a new read, not a change
    // of tab.
    EXPECT_EQ(main.rtfORV->Text(), "Orlavin's Commentary \nGENESIS 2\nRewritten two.\n");
    EXPECT_EQ(main.lblTitle->text(), "Commentary For: GENESIS 2");

    // A book without a commentary file: the heading and a line that says so,
    // no message.
    Tab(0);
    main.txtReference->setText("Judges 1");
    main.cmdGet_Click();
    Tab(1);
    EXPECT_EQ(main.rtfORV->Text(), "Orlavin's Commentary \nOrlavin's Commentary has no entry on JUDGES 1.");
    EXPECT_EQ(main.lblTitle->text(), "Commentary For: JUDGES 1");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

// Tools > Commentary lists the installed commentaries, ORV first; the one
// chosen is shown on the tab at once and kept in window.ini; one that has no
// entry on the chapter, or not the book, says so.
TEST_F(NotesTest, TheCommentaryChosenInTheMenuIsShownAndKept)
{
    // These files are written while the program is already running, so the menu has to find the
    // folders when it opens, not when the program starts.
    dir.Write("ORV/bible.dat", "Matthew Henry's Concise Commentary\r\n");
    WriteCommentaryFolder(dir, "commentaries/Psalter", "Notes on the Psalms", "Psalms", 150,
                          "Psalms - Notes\r\nCHAPTER 1\r\nVerse 1\r\nBlessed.\r\n");
    WriteCommentaryFolder(dir, "commentaries/Genesis1", "Notes on Genesis 1", "Genesis", 50,
                          "Genesis - Notes\r\nCHAPTER 1\r\nVerse 3\r\nLight.\r\nCHAPTER 2\r\n");
    frmMain& main = Main();
    Tab(1);
    EXPECT_EQ(main.rtfORV->Text(), "Matthew Henry's Concise Commentary\nGENESIS 1\nThe creation.\n");
    // No menu is really opened in the test. Sending aboutToShow by hand makes the window bring its
    // list of commentaries up to date.
    emit main.mnuToolsCommentary->aboutToShow();
    QStringList items;
    for (const QAction* item : main.mnuToolsCommentaries)
        items.append(item->text() + (item->isChecked() ? " *" : ""));
    // Psalter was written before Genesis1, yet comes after it here: the order does not follow the
    // order in which the folders were made.
    EXPECT_EQ(items,
              (QStringList{"Matthew Henry's Concise Commentary *", "Notes on Genesis 1", "Notes on the Psalms"}));

    // The cases run in order on one window, each starting from the commentary the last one chose.
    // Genesis1 has a marker for chapter 2 with nothing under it, which counts as no entry, just as
    // a book the commentary lacks. The last case must stay on item 2, because the checks after the
    // loop expect Psalter to be kept and ticked.
    const struct {
        int Item;     // chosen in the menu
        int Chapter;  // of Genesis
        QString Text; // the commentary box
    } cases[] = {
        {1, 1, "Notes on Genesis 1\nGENESIS 1\nVerse 3\nLight.\n"},
        {1, 2, "Notes on Genesis 1\nNotes on Genesis 1 has no entry on GENESIS 2."},
        {2, 2, "Notes on the Psalms\nNotes on the Psalms has no entry on GENESIS 2."},
        {0, 2, "Matthew Henry's Concise Commentary\nGENESIS 2\nThe rest.\n"},
        {2, 1, "Notes on the Psalms\nNotes on the Psalms has no entry on GENESIS 1."},
    };
    for (const auto& c : cases) {
        Tab(0);
        Chapter(c.Chapter);
        // The tab is opened before the choice, so it first shows the earlier commentary and the
        // menu has to replace the text in place, on the same chapter.
        Tab(1);
        emit main.mnuToolsCommentary->aboutToShow();
        main.mnuToolsCommentaries.at(c.Item)->trigger();
        EXPECT_EQ(main.rtfORV->Text(), c.Text) << c.Item << " " << c.Chapter;
        EXPECT_EQ(main.lblTitle->text(), QStringLiteral("Commentary For: GENESIS %1").arg(c.Chapter));
    }
    // the choice is kept, and the title the tab came from is given back
    EXPECT_TRUE(dir.Read("window.ini").contains("commentary=Psalter")) << dir.Read("window.ini").toStdString();
    Tab(0);
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");
    emit main.mnuToolsCommentary->aboutToShow();
    EXPECT_TRUE(main.mnuToolsCommentaries.at(2)->isChecked());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(NotesTest, LeavingTheNotesAsksOnlyAfterTypingAndYesSavesNoDrops)
{
    frmMain& main = Main();
    Tab(2);
    EXPECT_EQ(Notes(), "First notes.");
    EXPECT_EQ(main.lblTitle->text(), "Notes For: GENESIS 1");
    EXPECT_TRUE(main.NotesSaved());
    EXPECT_TRUE(main.cmdSaveNotes->isVisible());
    // First round: nothing was typed, so the tab changes without a question.
    Tab(0);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");

    Tab(2);
    Type(" Kept.");
    EXPECT_FALSE(main.NotesSaved());
    // Answers are queued before the action that asks, since the question is answered during the
    // setCurrentIndex() call.
    program->Messages().QueueAnswer(MsgBox::Answer::No);
    Tab(0);
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{Question});
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");
    // No leaves the file exactly as it was. Coming back then shows the notes from the file, not
    // the dropped typing.
    EXPECT_EQ(NotesFile(), NotesHeading + Chapter1 + Chapter2 + Chapter3);
    Tab(2);
    EXPECT_EQ(Notes(), "First notes.");

    Type(" Kept.");
    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    Tab(0);
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{Question});
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");
    const QByteArray saved = NotesFile();
    // The box writes its own RTF for the saved chapter, so its exact bytes are not compared. The
    // heading and marker before it and the two chapters after it must match exactly.
    EXPECT_TRUE(saved.startsWith(NotesHeading + "CHAPTER 1\r\n{\\rtf1")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(Chapter2 + Chapter3)) << saved.toStdString();
    Tab(2);
    EXPECT_EQ(Notes(), "First notes. Kept.");
}

TEST_F(NotesTest, SavingAChapterLeavesTheOthersByteForByte)
{
    frmMain& main = Main();
    // The middle chapter has neighbours on both sides, so the save has to keep what stands before
    // its marker and what stands after its notes.
    Chapter(2);
    Tab(2);
    EXPECT_EQ(Notes(), "Second notes.");
    Type(" More.");
    main.cmdSaveNotes->click();
    EXPECT_TRUE(main.NotesSaved());
    QByteArray saved = NotesFile();
    EXPECT_TRUE(saved.startsWith(NotesHeading + Chapter1 + "CHAPTER 2\r\n{\\rtf1")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(Chapter3)) << saved.toStdString();

    // The last chapter: everything after its marker is the new notes.
    Tab(0);
    Chapter(3);
    Tab(2);
    // SetText replaces the whole box, unlike Type(), which adds to it. None of the old notes may
    // then be left in the file.
    Main().rtfNotes->SetText("Last.");
    main.cmdSaveNotes->click();
    saved = NotesFile();
    const qsizetype marker = saved.indexOf("CHAPTER 3\r\n");
    // The heading and two chapters come first, so the marker cannot be at 0; -1 would mean that
    // the save lost it.
    ASSERT_GT(marker, 0);
    EXPECT_FALSE(saved.mid(marker).contains("Third notes")) << saved.toStdString();
    Tab(0);
    Tab(2);
    EXPECT_EQ(Notes(), "Last.");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(NotesTest, FormattedNotesSurviveASaveAndAReload)
{
    frmMain& main = Main();
    Tab(2);
    RichTextBox* box = main.rtfNotes;
    box->SetText(QString());
    // The offsets below count into this text: bold 0-3, italic 5-10, under 12-16, strike 18-23,
    // red 25-27, blue 29-32, with the Greek word from 34. The second line is made to look like a
    // chapter marker. The loop at the end lets lines of up to 11 characters pass, such as the 9 of
    // "CHAPTER 1", but would catch this one with its 22.
    const QString text = QStringLiteral("bold italic under strike red blue Ἀρχή שָׁלוֹם\nChapter 5 begins here.");
    box->SetSelText(text);
    // Each button works on the current selection, so the range is selected just before the handler
    // is called.
    auto format = [&](int start, int length, void (frmMain::*button)()) {
        box->Select(start, length);
        (main.*button)();
    };
    format(0, 4, &frmMain::cmdBold_Click);
    format(5, 6, &frmMain::cmdItalic_Click);
    format(12, 5, &frmMain::cmdUnderline_Click);
    format(18, 6, &frmMain::cmdStrikeThru_Click);
    // The chooser takes its colour from the queue, so each colour is queued right before the click
    // that uses it.
    program->Choosers().QueueColor(0x000000FF); // red, as 0x00BBGGRR
    format(25, 3, &frmMain::cmdColor_Click);
    program->Choosers().QueueColor(0x00FF0000); // blue
    format(29, 4, &frmMain::cmdColor_Click);
    main.cmdSaveNotes->click();
    // Leaving the notes and coming back makes the box show what was saved, so the checks below
    // read formats that went through the file.
    Tab(0);
    Tab(2);

    EXPECT_EQ(box->Text(), text);
    auto state = [&](int start, int length, RichTextBox::FormatState (RichTextBox::*read)() const) {
        box->Select(start, length);
        return (box->*read)();
    };
    EXPECT_EQ(state(0, 4, &RichTextBox::SelBold), RichTextBox::FormatState::On);
    // One character more takes in the plain space after "bold", so the selection is partly bold
    // and the state is Mixed.
    EXPECT_EQ(state(0, 5, &RichTextBox::SelBold), RichTextBox::FormatState::Mixed);
    EXPECT_EQ(state(5, 6, &RichTextBox::SelItalic), RichTextBox::FormatState::On);
    EXPECT_EQ(state(12, 5, &RichTextBox::SelUnderline), RichTextBox::FormatState::On);
    EXPECT_EQ(state(18, 6, &RichTextBox::SelStrikeThru), RichTextBox::FormatState::On);
    box->Select(25, 3);
    EXPECT_EQ(box->SelColor(), QColor(255, 0, 0));
    box->Select(29, 4);
    EXPECT_EQ(box->SelColor(), QColor(0, 0, 255));
    // The Greek word had no button applied to it; bold here would mean that a format ran on past
    // its range.
    box->Select(34, 4);
    EXPECT_EQ(box->SelBold(), RichTextBox::FormatState::Off);
    // the styles applied again (a save of the options) keep the notes' own
    // colours, and the notes stay saved
    main.ApplySettings();
    box->Select(25, 3);
    EXPECT_EQ(box->SelColor(), QColor(255, 0, 0));
    box->Select(29, 4);
    EXPECT_EQ(box->SelColor(), QColor(0, 0, 255));
    EXPECT_TRUE(main.NotesSaved());

    // No line of the saved notes reads as a chapter marker.
    for (const QByteArray& line : NotesFile().split('\n'))
        EXPECT_FALSE(line.trimmed().toUpper().startsWith("CHAPTER") && line.trimmed().size() > 11)
            << line.toStdString();
}

TEST_F(NotesTest, FormatButtonsMakeAPartlyFormattedSelectionWhole)
{
    frmMain& main = Main();
    Tab(2);
    RichTextBox* box = main.rtfNotes;
    // The first 5 of the 12 characters of "First notes." become bold, so selecting all 12 gives a
    // mixed state.
    box->Select(0, 5);
    main.cmdBold_Click();
    box->Select(0, 12);
    ASSERT_EQ(box->SelBold(), RichTextBox::FormatState::Mixed);
    // A mixed selection turns wholly bold, and only a wholly bold one turns plain. The selection
    // is not set again between the clicks, so each handler must also leave it in place.
    main.cmdBold_Click();
    EXPECT_EQ(box->SelBold(), RichTextBox::FormatState::On);
    main.cmdBold_Click();
    EXPECT_EQ(box->SelBold(), RichTextBox::FormatState::Off);
}

// In the notes box Ctrl+B, Ctrl+I and Ctrl+U format the selection as the
// buttons do; no shortcut of the window takes those keys first.
TEST_F(NotesTest, FormatKeysInTheNotesBox)
{
    frmMain& main = Main();
    Tab(2);
    RichTextBox* box = main.rtfNotes;
    struct Key {
        Qt::Key Letter;
        const char* Text;
        std::function<RichTextBox::FormatState()> State;
    };
    const QList<Key> keys = {
        {Qt::Key_B, "\x02", [box] { return box->SelBold(); }},
        {Qt::Key_I, "\x09", [box] { return box->SelItalic(); }},
        {Qt::Key_U, "\x15", [box] { return box->SelUnderline(); }},
    };
    for (const Key& key : keys) {
        // Adding 0x40 turns the control character back into its letter for the trace: 0x02 becomes
        // 0x42, "B".
        SCOPED_TRACE(std::string(1, static_cast<char>(key.Text[0] + 0x40)));
        const QKeySequence sequence(Qt::CTRL | key.Letter);
        for (QAction* action : main.findChildren<QAction*>())
            EXPECT_FALSE(action->shortcuts().contains(sequence)) << action->text().toStdString();
        // Qt sends a ShortcutOverride before it looks for a matching shortcut; a widget that
        // accepts it gets the key as an ordinary key press. The event is set to ignored first, so
        // that the acceptance can only come from the box.
        QKeyEvent override(QEvent::ShortcutOverride, key.Letter, Qt::ControlModifier, key.Text);
        override.ignore();
        QCoreApplication::sendEvent(box, &override);
        EXPECT_TRUE(override.isAccepted());
        const QString before = box->Text();
        box->Select(0, 5);
        ASSERT_EQ(key.State(), RichTextBox::FormatState::Off);
        // The same key pressed twice switches the format on and off again, which also needs the
        // selection to outlive the first press.
        Press(box, key.Letter, key.Text, Qt::ControlModifier);
        EXPECT_EQ(key.State(), RichTextBox::FormatState::On);
        Press(box, key.Letter, key.Text, Qt::ControlModifier);
        EXPECT_EQ(key.State(), RichTextBox::FormatState::Off);
        EXPECT_EQ(box->Text(), before); // no character typed
    }
    // Copy Book Name keeps a key of its own
    EXPECT_FALSE(main.mnuEditCopyBookName->shortcut().isEmpty());
}

// A commentary folder that names itself in its bible.dat is headed with that
// name, so the text is attributed to its author.
TEST_F(NotesTest, TheCommentaryIsHeadedWithItsOwnName)
{
    // Written before the commentary tab is first opened, because the name is taken when the
    // commentary is read.
    dir.Write("ORV/bible.dat", "Matthew Henry's Concise Commentary\r\n");
    Tab(1);
    EXPECT_EQ(Main().rtfORV->Text(), "Matthew Henry's Concise Commentary\nGENESIS 1\nThe creation.\n");
    // an empty name line: the usual heading
    Tab(0);
    dir.Write("ORV/bible.dat", "  \r\n");
    // The same chapter would not be read again, so another one is chosen to make the changed name
    // line count.
    Chapter(2);
    Tab(1);
    EXPECT_EQ(Main().rtfORV->Text(), "Orlavin's Commentary \nGENESIS 2\nThe rest.\n");
}

TEST_F(NotesTest, TheColourChooserOpensOnTheSelectionsColourOrBlack)
{
    frmMain& main = Main();
    Tab(2);
    RichTextBox* box = main.rtfNotes;
    // "First" turns green while the rest keeps the box's own colour, which gives one selection of
    // a single colour and later a mixed one.
    box->Select(0, 5);
    box->SetSelColor(QColor(0, 128, 0));
    box->Select(0, 5);
    // An empty optional stands for a cancelled chooser; the selection must keep its green.
    program->Choosers().QueueColor(std::nullopt); // cancelled
    main.cmdColor_Click();
    EXPECT_EQ(box->SelColor(), QColor(0, 128, 0));
    // The chooser notes the colour it opened on as a hexadecimal number in 0x00BBGGRR order. Green
    // 128 is 0x008000, so the text is "8000".
    EXPECT_EQ(program->Choosers().Requests().last().Offered, QStringList{QString::number(0x008000, 16)});

    box->Select(0, 12); // green and the box's own colour
    program->Choosers().QueueColor(0x00FF0000);
    main.cmdColor_Click();
    // A selection of several colours has no single one to offer, so the chooser opens on 0, black.
    // The colour picked then covers all 12 characters.
    EXPECT_EQ(program->Choosers().Requests().last().Offered, QStringList{"0"});
    EXPECT_EQ(box->SelColor(), QColor(0, 0, 255));
}

TEST_F(NotesTest, ClosingWithUnsavedNotesAsks)
{
    frmMain& main = Main();
    Tab(2);
    Type(" Typed.");
    // Cancel stops the close: close() returns false and the program goes on, with the typing still
    // in the box for the second attempt below.
    program->Messages().QueueAnswer(MsgBox::Answer::Cancel);
    EXPECT_FALSE(main.close());
    EXPECT_FALSE(program->Ended());
    const QList<MsgBox::Shown>& shown = program->Messages().History();
    ASSERT_FALSE(shown.isEmpty());
    // it says what closing does, not what a tab switch does
    EXPECT_TRUE(shown.last().Text.contains("before closing?")) << shown.last().Text.toStdString();
    EXPECT_FALSE(shown.last().Text.contains("switch tabs")) << shown.last().Text.toStdString();
    EXPECT_EQ(shown.last().Choice, MsgBox::Buttons::YesNoCancel);

    // The same notes are still unsaved, so leaving through the menu asks again, and Yes must write
    // them before the program ends.
    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    main.mnuFileExit->trigger();
    EXPECT_TRUE(program->Ended());
    EXPECT_TRUE(NotesFile().contains("Typed.")) << NotesFile().toStdString();
}

TEST_F(NotesTest, ClosingAndDroppingTheNotes)
{
    frmMain& main = Main();
    Tab(2);
    Type(" Dropped.");
    program->Messages().QueueAnswer(MsgBox::Answer::No);
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(program->Ended());
    // The whole file is compared, so closing with No may not even rewrite it in another form.
    EXPECT_EQ(NotesFile(), NotesHeading + Chapter1 + Chapter2 + Chapter3);
}

TEST_F(NotesTest, AMissingNotesFileIsCreatedWithItsMarkers)
{
    // The file is removed while the program runs but before the notes tab is opened, so the gap is
    // met on the first read.
    ASSERT_TRUE(QFile::remove(dir.Path("notes/oldtest/Genesis.dat")));
    frmMain& main = Main();
    Chapter(2);
    Tab(2);
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(main.lblTitle->text(), "Notes For: GENESIS 2");
    EXPECT_FALSE(main.rtfNotes->IsReadOnly());
    // A file that is not there counts as empty notes and not as a failure: no message, and the box
    // takes typing.
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    Type("New notes.");
    main.cmdSaveNotes->click();
    EXPECT_TRUE(main.NotesSaved());
    const QByteArray created = NotesFile();
    // The new file gets its heading and a marker for each of the three chapters, the empty ones
    // too. That gives a later save of another chapter its place. The notes stand right under the
    // marker of chapter 2.
    EXPECT_TRUE(created.startsWith("Genesis - Notes\r\nCHAPTER 1\r\nCHAPTER 2\r\n{\\rtf1")) << created.toStdString();
    EXPECT_TRUE(created.endsWith("CHAPTER 3\r\n")) << created.toStdString();
    Tab(0);
    Tab(2);
    EXPECT_EQ(Notes(), "New notes.");
}

TEST_F(NotesTest, ASaveThatFailsSaysSoAndKeepsTheNotes)
{
    // A notes folder whose map does not know the book.
    program.reset();
    TempFolder other;
    program = OpenMiniProgram(other, [](TempFolder& folder) {
        PrepareNotesAndCommentary(folder);
        // This map lists Genesis alone, while the Bible's own map still has Judges. The passage
        // therefore opens, and the trouble first shows when its notes are to be saved.
        folder.Write("notes/oldtest/MAP.dat", "\"Genesis\",3\r\n");
    });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    // Clears anything said while opening, so that the counts below cover the saves alone.
    program->Messages().TakeTexts();
    main.txtReference->setText("Judges 1");
    main.cmdGet_Click();
    main.SSTab1Tabs->setCurrentIndex(2);
    main.rtfNotes->SetSelText("Judges notes.");
    main.cmdSaveNotes->click();
    QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("Judges", Qt::CaseInsensitive)) << messages.first().toStdString();
    EXPECT_FALSE(main.NotesSaved());

    // Leaving the tab and saving: the save fails again and the notes stay.
    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    main.SSTab1Tabs->setCurrentIndex(0);
    messages = program->Messages().TakeTexts();
    // The question comes first, then the message of the failed save. The tab must go back to the
    // notes, since leaving would lose them.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.first(), Question);
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 2);
    EXPECT_EQ(main.rtfNotes->Text(), "Judges notes.");
    EXPECT_TRUE(main.rtfNotes->isVisible());
    EXPECT_FALSE(main.NotesSaved());
    EXPECT_TRUE(main.lblTitle->text().startsWith("Notes For: ")) << main.lblTitle->text().toStdString();
}

TEST_F(NotesTest, AnUnreadableNotesFileIsSaidAndStaysReadOnly)
{
    const QString file = dir.Path("notes/oldtest/Genesis.dat");
    ASSERT_TRUE(MakeUnreadable(file));
    frmMain& main = Main();
    Tab(2);
    // A copy and not a reference, so the checks do not depend on what TakeTexts() does to the
    // history.
    const QList<MsgBox::Shown> shown = program->Messages().History();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().Text.contains("notes/oldtest/Genesis.dat", Qt::CaseInsensitive))
        << shown.first().Text.toStdString();
    EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
    program->Messages().TakeTexts();
    EXPECT_EQ(main.lblTitle->text(), "Notes For: GENESIS 1");
    EXPECT_TRUE(main.NotesUnreadable());
    EXPECT_TRUE(main.rtfNotes->IsReadOnly());
    EXPECT_FALSE(main.cmdSaveNotes->isEnabled());
    // Nothing is written over the file, whatever is asked.
    main.SaveNotes();
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    Tab(0);
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");

    // Another book, whose notes file reads: the box takes typing again.
    main.txtReference->setText("Judges 1");
    main.cmdGet_Click();
    // Drops whatever opening the passage may have said, so that the next check is about the notes
    // tab alone.
    program->Messages().TakeTexts();
    Tab(2);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // The read-only state belongs to the notes now shown and not to the window, so it has to be
    // lifted once another file reads well.
    EXPECT_FALSE(main.NotesUnreadable());
    EXPECT_FALSE(main.rtfNotes->IsReadOnly());
    EXPECT_TRUE(main.cmdSaveNotes->isEnabled());
}

// A second program over the same folder, as a second instance runs: a save
// in one window never drops what the other saved since it read the notes.
TEST_F(NotesTest, TwoProgramsKeepEachOthersSavedNotes)
{
    // `a` is the fixture's window, which Tab(), Type() and Notes() act on; `b` is driven directly.
    // `asked` holds what the second program says, apart from the messages of the first.
    frmMain& a = Main();
    std::unique_ptr<Program> second = OpenProgram(dir.Path());
    ASSERT_NE(second, nullptr);
    frmMain& b = *second->MainWindowIfOpen();
    MsgBox& asked = second->Messages();
    asked.TakeTexts();
    Tab(2);
    b.SSTab1Tabs->setCurrentIndex(2);
    // Both windows have now read the same text. A later save compares the file with what its own
    // window read, so this shared start is what makes B out of date once A saves.
    ASSERT_EQ(b.rtfNotes->Text(), "First notes.");

    // A saves, then B: B is asked, and by default keeps both, A's first.
    Type(" From A.");
    a.cmdSaveNotes->click();
    TypeInto(b, " From B.");
    // No answer is queued for B, so the default answer, Yes, decides.
    b.cmdSaveNotes->click();
    ASSERT_EQ(asked.History().size(), 1);
    EXPECT_EQ(asked.History().first().Choice, MsgBox::Buttons::YesNoCancel);
    EXPECT_EQ(asked.History().first().Default, MsgBox::Answer::Yes);
    EXPECT_TRUE(asked.History().first().Text.contains("GENESIS 1")) << asked.History().first().Text.toStdString();
    asked.TakeTexts();
    EXPECT_TRUE(b.NotesSaved());
    // Three lines that are not empty: A's notes, one line between them, and B's notes. "First
    // notes." stands in both versions and so appears twice, as whole texts are joined and not
    // merged line by line.
    const QStringList both = b.rtfNotes->Text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(both.size(), 3) << b.rtfNotes->Text().toStdString();
    EXPECT_EQ(both.first(), "First notes. From A.");
    EXPECT_EQ(both.last(), "First notes. From B.");
    QByteArray saved = NotesFile();
    EXPECT_LT(saved.indexOf("From A."), saved.indexOf("From B.")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(Chapter2 + Chapter3)) << saved.toStdString();

    // A saves chapter 2; B's next save of chapter 1 asks nothing and keeps it.
    Tab(0);
    Chapter(2);
    Tab(2);
    Type(" Second from A.");
    a.cmdSaveNotes->click();
    // B still has chapter 1 open. Only chapter 2 has changed in the file, so there is nothing to
    // ask. B must still take chapter 2 from the file as it is now, or A's new text would be lost.
    TypeInto(b, " Again.");
    b.cmdSaveNotes->click();
    EXPECT_TRUE(asked.TakeTexts().isEmpty());
    saved = NotesFile();
    EXPECT_TRUE(saved.contains("Again.")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Second from A.")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(Chapter3)) << saved.toStdString();

    // Now A is behind on chapter 1. Cancel saves nothing and keeps the
    // typing; No shows B's notes and drops it.
    Tab(0);
    Chapter(1);
    // Coming back to chapter 1 gives A the text as it stands now; B's next save then puts A behind
    // again.
    Tab(2);
    TypeInto(b, " Later.");
    b.cmdSaveNotes->click();
    const QByteArray fromB = NotesFile();
    Type(" Typed in A.");
    const QString typed = Notes();
    program->Messages().QueueAnswer(MsgBox::Answer::Cancel);
    // SaveNotes() returns false when the notes are still unsaved, as after Cancel.
    EXPECT_FALSE(a.SaveNotes());
    EXPECT_EQ(NotesFile(), fromB);
    EXPECT_EQ(Notes(), typed);
    EXPECT_FALSE(a.NotesSaved());
    program->Messages().QueueAnswer(MsgBox::Answer::No);
    // True although nothing is written: the typing was given up for B's text, so the box matches
    // the file and a caller may move on.
    EXPECT_TRUE(a.SaveNotes());
    // One question for each of the two attempts.
    EXPECT_EQ(program->Messages().TakeTexts().size(), 2);
    EXPECT_EQ(NotesFile(), fromB);
    EXPECT_EQ(Notes(), b.rtfNotes->Text());
    EXPECT_TRUE(a.NotesSaved());

    // With nothing typed in A, a save there shows B's newer notes and writes
    // nothing over them.
    TypeInto(b, " Newest.");
    b.cmdSaveNotes->click();
    const QByteArray newest = NotesFile();
    a.cmdSaveNotes->click();
    EXPECT_EQ(program->Messages().TakeTexts().size(), 1);
    EXPECT_EQ(NotesFile(), newest);
    EXPECT_EQ(Notes(), b.rtfNotes->Text());
    EXPECT_TRUE(asked.TakeTexts().isEmpty());
}

} // namespace

namespace {

// Every way of leaving a chapter while the notes tab holds unsaved notes, with
// every answer to the question and a save that fails: the tab, the title and
// the box always show one chapter, and the notes are dropped only on No.
TEST(NotesLeavingAChapter, TabTitleAndBoxStayTogether)
{
    // Chapters 3 and 4 both have notes, so a save that lands in the wrong chapter, or wipes the
    // next one, can be seen. The empty chapters keep their bare markers.
    const QByteArray johnNotes = "John - Notes\r\nCHAPTER 1\r\nCHAPTER 2\r\nCHAPTER 3\r\n{\\rtf1 Old three.}\r\n"
                                 "CHAPTER 4\r\n{\\rtf1 Old four.}\r\nCHAPTER 5\r\n";
    struct Path {
        const char* Name;
        std::function<void(frmMain&)> Leave;
        // After a move: the title, and how the passage box begins (empty: the program ended).
        QString Title;
        QString Passage;
        // What the question says will happen.
        QString Says;
    };
    const QString another = "before showing another passage?";
    // Each of these ten ways is tried with each of the four replies, 40 runs in all. The chapter
    // list leads to GENESIS 2 although John 3 is open, because a typed reference leaves the lists
    // on Genesis. Close and exit have a null title, which marks the ways that end the program.
    const QList<Path> paths = {
        {"reference box",
         [](frmMain& m) {
             m.txtReference->setText("John 4");
             emit m.txtReference->returnPressed();
         },
         "JOHN 4", "JOHN 4", another},
        {"chapter list key", [](frmMain& m) { Press(m.lstChapters, Qt::Key_Down); }, "GENESIS 2", "GENESIS 2", another},
        {"chapter list click", [](frmMain& m) { Click(m.lstChapters, 1); }, "GENESIS 2", "GENESIS 2", another},
        {"bookmark", [](frmMain& m) { m.mnuBookmarksBookmarks_Click(1); }, "Bookmark: JOHN 4 -- Four", "JOHN 4",
         another},
        {"tab switch", [](frmMain& m) { m.SSTab1Tabs->setCurrentIndex(0); }, "JOHN 3", "JOHN 3",
         "If you switch tabs now"},
        {"quick search", [](frmMain& m) { m.QuickSearch("so loved the world"); },
         QuickSearchResultsTitle("so loved the world", 1), "John 3:16", another},
        {"units table", [](frmMain& m) { m.mnuReferencesUnits_Click(); }, "Units Table", "Units cubit", another},
        {"translation switch", [](frmMain& m) { m.mnuToolsTranslations.at(1)->trigger(); }, "JOHN 3", "JOHN 3",
         another},
        {"close", [](frmMain& m) { m.close(); }, QString(), QString(), "before closing?"},
        {"exit", [](frmMain& m) { m.mnuFileExit->trigger(); }, QString(), QString(), "before closing?"},
    };
    // The second reply also answers Yes to the question, but the disk then refuses the write.
    enum class Reply { Yes, YesButTheSaveFails, No, Cancel };
    const QList<std::pair<Reply, const char*>> replies = {{Reply::Yes, "Yes"},
                                                          {Reply::YesButTheSaveFails, "Yes, the save fails"},
                                                          {Reply::No, "No"},
                                                          {Reply::Cancel, "Cancel"}};

    for (const Path& path : paths) {
        for (const auto& [reply, replyName] : replies) {
            SCOPED_TRACE(std::string(path.Name) + ", " + replyName);
            TempFolder dir;
            // Each run gets its own folder and program, so no saved notes carry over from one
            // reply to the next. The bookmark is there for the one way that needs it.
            std::unique_ptr<Program> program = OpenMiniProgram(dir, [&](TempFolder& folder) {
                QFile::remove(folder.Path("notes/newtest/john.dat"));
                folder.Write("notes/newtest/john.dat", johnNotes);
                folder.Write("bookmarks.dat", "\"Four\",\"John 4\"\r\n");
            });
            ASSERT_NE(program, nullptr);
            frmMain& main = *program->MainWindowIfOpen();
            main.txtReference->setText("John 3");
            main.cmdGet_Click();
            main.SSTab1Tabs->setCurrentIndex(2);
            ASSERT_EQ(main.rtfNotes->Text(), "Old three.");
            main.rtfNotes->SetSelStart(main.rtfNotes->TextLength());
            main.rtfNotes->SetSelText(" Typed.");
            program->Messages().TakeTexts();
            // The items themselves are kept, so the comparison after a refused move would also
            // fail if the list had been filled anew.
            const QList<QListWidgetItem*> chapterBefore = main.lstChapters->selectedItems();

            program->Messages().QueueAnswer(reply == Reply::No       ? MsgBox::Answer::No
                                            : reply == Reply::Cancel ? MsgBox::Answer::Cancel
                                                                     : MsgBox::Answer::Yes);
            {
                // The limit is lifted at the end of this block, so that the later attempt to leave
                // can save. Sixteen bytes are far fewer than the notes file needs, so the write is
                // bound to fail. Waiting events are handled inside the block too, so that work
                // they start meets the same limit.
                std::unique_ptr<FileSizeLimit> full;
                if (reply == Reply::YesButTheSaveFails) {
                    full = std::make_unique<FileSizeLimit>(16);
                    ASSERT_TRUE(full->Set());
                }
                path.Leave(main);
                QCoreApplication::processEvents();
            }
            // The Translations menu ticks the translation open, whatever the answer.
            if (!program->Ended()) {
                // Menu and catalogue are compared index by index, so both must keep the same
                // order. A checkable action changes its own tick when triggered, so a refused
                // switch has to set the ticks back to the open translation.
                const QList<TranslationInfo>& translations = program->Catalog().Translations();
                for (int i = 0; i < main.mnuToolsTranslations.size(); ++i)
                    EXPECT_EQ(main.mnuToolsTranslations.at(i)->isChecked(),
                              translations.at(i).Folder == program->Bible().VersionInitial())
                        << i;
            }
            const QStringList messages = program->Messages().TakeTexts();
            ASSERT_GE(messages.size(), 1);
            EXPECT_TRUE(messages.first().contains(path.Says)) << messages.first().toStdString();
            // Both sides are true or both false: the tab switch uses the exact question, and every
            // other way must use words of its own.
            EXPECT_EQ(messages.first() == Question, path.Says == "If you switch tabs now")
                << messages.first().toStdString();
            const QByteArray file = dir.Read("notes/newtest/john.dat");
            const bool saved = file.contains("Typed.");
            EXPECT_EQ(saved, reply == Reply::Yes) << file.toStdString();
            // When nothing was saved, the file must be unchanged to the byte, so a failed write
            // may not leave it cut short.
            EXPECT_TRUE(saved || file == johnNotes) << file.toStdString();

            const bool stays = reply == Reply::Cancel || reply == Reply::YesButTheSaveFails;
            if (stays) {
                // Cancel gives the question alone; a failed save adds its own message.
                EXPECT_EQ(messages.size(), reply == Reply::Cancel ? 1 : 2) << messages.join(" | ").toStdString();
                EXPECT_FALSE(program->Ended());
                EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 2);
                EXPECT_TRUE(main.rtfNotes->isVisible());
                EXPECT_FALSE(main.rtfPassage->isVisible());
                EXPECT_EQ(main.lblTitle->text(), "Notes For: JOHN 3");
                EXPECT_EQ(main.rtfNotes->Text(), "Old three. Typed.");
                EXPECT_FALSE(main.NotesSaved());
                // the chapter list shows the chapter it showed before
                EXPECT_EQ(main.lstChapters->selectedItems(), chapterBefore);
                // value(0) gives null for an empty selection, so the check also holds when no
                // chapter was selected before.
                EXPECT_EQ(main.lstChapters->currentItem(), chapterBefore.value(0));
                // Leaving now, with a save that works: John 3's notes go to
                // John 3, and John 3 is what the passage tab shows.
                program->Messages().QueueAnswer(MsgBox::Answer::Yes);
                main.SSTab1Tabs->setCurrentIndex(0);
                EXPECT_EQ(program->Messages().TakeTexts(), QStringList{Question});
                EXPECT_EQ(main.lblTitle->text(), "JOHN 3");
                EXPECT_TRUE(main.rtfPassage->Text().startsWith("JOHN 3")) << main.rtfPassage->Text().toStdString();
                const QByteArray after = dir.Read("notes/newtest/john.dat");
                const qsizetype typed = after.indexOf("Typed.");
                // The typing must lie between the markers of chapters 3 and 4, which proves that
                // it went to the chapter it was typed for and not to the one that was asked for.
                EXPECT_TRUE(typed > after.indexOf("CHAPTER 3") && typed < after.indexOf("CHAPTER 4"))
                    << after.toStdString();
                EXPECT_TRUE(after.contains("CHAPTER 4\r\n{\\rtf1 Old four.}\r\n")) << after.toStdString();
                continue;
            }
            // From here on the reply was Yes with a working save, or No. Both settle the notes
            // with the one question, and both leave them marked as saved.
            EXPECT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(main.NotesSaved());
            // isNull() is true for the QString() of close and exit; there is no window state left
            // to check after those.
            if (path.Title.isNull()) {
                EXPECT_TRUE(program->Ended());
                continue;
            }
            // Every other way ends on the passage tab, even those started from the notes tab
            // without touching the tabs.
            EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 0);
            EXPECT_TRUE(main.rtfPassage->isVisible());
            EXPECT_FALSE(main.rtfNotes->isVisible());
            EXPECT_EQ(main.lblTitle->text(), path.Title);
            EXPECT_TRUE(main.rtfPassage->Text().startsWith(path.Passage)) << main.rtfPassage->Text().toStdString();
        }
    }
}

} // namespace
