// The main window's history: every way of showing a passage makes a step,
// Back and Forward (menu, keys, the mouse's side buttons) and the list go to
// the steps without dropping any, the unsaved-notes question can keep the
// reader where they are, the file keeps the steps for the next run, and the
// compare window and the search marks follow.
#include "app/Program.h"
#include "compare/gui/frmCompare.h"
#include "history/ReadingHistory.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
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

namespace {

// Drives the main window as a reader would and compares what the history then holds, what its menu
// offers and what the window shows. Prepare sets up the program folder with one bookmark and one
// notes file. The tests then move with Type, Click and the menu's actions, and read the result
// through Steps, MenuItems and Title. Steps run from newest to oldest and the position counts the
// same way, so Back raises it and Forward lowers it. Within a test the window's state carries over
// from one action to the next, so the order of the cases is part of what they expect. The last
// test opens its own programs, because it needs a damaged and an unreadable history file.
class HistoryTest : public MainWindowTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        folder.Write("bookmarks.dat", "\"Light\",\"Genesis 1:3\"\r\n");
        // On a case-sensitive file system GENESIS.DAT and Genesis.dat are two files. Without the
        // removal the folder would hold two notes files for the same book.
        QFile::remove(folder.Path("notes/oldtest/GENESIS.DAT"));
        // The unsaved-notes test adds to the text "First." and later compares the file with these
        // exact bytes, so a change here must be made there too.
        folder.Write("notes/oldtest/Genesis.dat", "Genesis - Notes\r\nCHAPTER 1\r\n{\\rtf1 First.}\r\n");
    }
    ReadingHistory& History() { return Main().History(); }
    // The steps' references, newest first, one line each.
    QStringList Steps()
    {
        // A caption ends with the translation in brackets, so the same passage read in two
        // translations gives two different lines.
        QStringList steps;
        for (const HistoryStep& step : History().Steps())
            steps.append(step.Caption());
        return steps;
    }
    // The steps' items of the History menu, as it shows them when opened.
    QStringList MenuItems()
    {
        // No menu is popped up in the test, so the signal that comes before a menu opens is sent
        // by hand to bring the items up to date.
        emit Main().mnuHistory->aboutToShow();
        QStringList shown;
        for (const QAction* item : Main().mnuHistorySteps) {
            // Hidden items are skipped, so the result has one line for each step on offer. "* "
            // marks the checked item, which is the step the reader stands on.
            if (item->isVisible())
                shown.append((item->isChecked() ? QStringLiteral("* ") : QString()) + item->text());
        }
        return shown;
    }
    // Reads Genesis 2, John 1 and John 3 after the start's Genesis 1.
    void ReadFour()
    {
        for (const char* reference : {"Genesis 2", "John 1", "John 3"})
            Type(QString::fromLatin1(reference));
        // The tests that call this count on these four steps, with JOHN 3 at index 0 and GENESIS 1
        // at index 3.
        ASSERT_EQ(Steps(), QStringList({"JOHN 3 (MINI)", "JOHN 1 (MINI)", "GENESIS 2 (MINI)", "GENESIS 1 (MINI)"}));
    }
};

TEST_F(HistoryTest, EveryWayOfShowingAPassageIsAStepAndARepeatIsNone)
{
    frmMain& main = Main();
    struct Way {
        const char* Name;
        std::function<void()> Show;
        QString Step; // the newest step afterwards
    };
    // The cases run in this order on one window, and each must differ from the passage before it
    // to make a step. "the start" does nothing, since opening the program has already made its
    // step.
    const QList<Way> ways{
        {"the start", [] {}, "GENESIS 1 (MINI)"},
        {"the chapter list", [&] { Click(main.lstChapters, 1); }, "GENESIS 2 (MINI)"},
        {"the reference box", [&] { Type("John 3:16"); }, "JOHN 3:16 (MINI)"},
        {"a bookmark", [&] { main.mnuBookmarksBookmarks_Click(1); }, "GENESIS 1:3 (MINI)"},
        {"another window's reference", [&] { Host().ShowReference("Jude 1:2"); }, "JUDE 1:2 (MINI)"},
        {"a study window's pieces",
         [&] {
             // The step is named by the joined references, "Gen 1:1; John 1:1", and not by the
             // title "Two".
             Host().ShowTitledPassage("Two", program->Bible().Passagebystandard("Gen 1:1;John 1:1"),
                                      {"Gen 1:1", "John 1:1"});
         },
         "Gen 1:1; John 1:1 (MINI)"},
    };
    qsizetype steps = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        way.Show();
        ++steps;
        // This stops the test before first() is called on a list that might be empty.
        ASSERT_EQ(History().Steps().size(), steps);
        EXPECT_EQ(History().Steps().first().Caption(), way.Step);
        // the same passage again is the same step
        way.Show();
        // For "the start" the second call does nothing either. For the others it shows the passage
        // again, and the count must stay where it was.
        EXPECT_EQ(History().Steps().size(), steps);
    }
    // Search results and other text are no passage.
    main.txtQuery->setText("God");
    main.cmdSearch->click();
    ASSERT_TRUE(Host().ShowTitledText("Units", "text"));
    main.mnuReferencesUnits_Click();
    // Still the six steps of the six cases, after both a search and a text with a title of its
    // own.
    EXPECT_EQ(History().Steps().size(), steps);
    // A translation switch records the passage in the new translation, not
    // the start-up's first chapter on the way.
    Type("Jude 1");
    main.mnuToolsTranslations_Click(static_cast<int>(program->Catalog().IndexOf("OTHER")));
    // GENESIS 1 (OTHER) between the first two entries would mean that the switch had recorded the
    // first chapter on its way to JUDE 1.
    EXPECT_EQ(Steps().mid(0, 3), QStringList({"JUDE 1 (OTHER)", "JUDE 1 (MINI)", "Gen 1:1; John 1:1 (MINI)"}));
    program->Messages().TakeTexts();
}

TEST_F(HistoryTest, BackAndForwardGoThroughTheMenuKeysAndMouse)
{
    frmMain& main = Main();
    ReadFour();
    // the keys are theirs alone, and no box takes them for itself
    struct Key {
        QAction* Item;
        Qt::Key Arrow;
    };
    for (const Key& key : {Key{main.mnuHistoryBack, Qt::Key_Left}, Key{main.mnuHistoryForward, Qt::Key_Right}}) {
        const QKeySequence sequence(Qt::ALT | key.Arrow);
        EXPECT_EQ(key.Item->shortcut(), sequence);
        // Qt triggers neither of two enabled actions that share a key sequence in the same window,
        // so a second owner would silence Back or Forward.
        for (QAction* action : main.findChildren<QAction*>()) {
            if (action != key.Item) {
                EXPECT_FALSE(action->shortcuts().contains(sequence)) << action->text().toStdString();
            }
        }
        for (QWidget* box : std::initializer_list<QWidget*>{main.rtfPassage, main.txtReference, main.txtQuery,
                                                            main.lstBooks, main.lstChapters}) {
            QKeyEvent override(QEvent::ShortcutOverride, key.Arrow, Qt::AltModifier);
            // An event starts out accepted. Without this, a box that leaves the key alone would
            // look as if it had claimed it, because a widget that accepts ShortcutOverride gets
            // the key in place of the shortcut.
            override.ignore();
            QCoreApplication::sendEvent(box, &override);
            EXPECT_FALSE(override.isAccepted()) << box->objectName().toStdString();
        }
    }

    // The events go to the viewport, where a scroll area receives its mouse input. As in a real
    // click, the button counts as held during the press and no longer at the release.
    const auto side = [&](Qt::MouseButton button) {
        const QPointF at(20, 20);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, main.rtfPassage->viewport()->mapToGlobal(at), button,
                              type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(main.rtfPassage->viewport(), &event);
        }
    };
    struct Move {
        const char* Name;
        std::function<void()> Go;
        QString Title;
        bool BackOn;
        bool ForwardOn;
    };
    // From JOHN 3 at position 0 the moves go to positions 1, 2, 3, 3, 2, 1 and 0. "Back at the
    // oldest" calls the handler itself, because triggering a disabled action does nothing and
    // would not test that the handler stays put.
    const QList<Move> moves{
        {"the menu's Back", [&] { main.mnuHistoryBack->trigger(); }, "JOHN 1", true, true},
        {"the mouse's back button", [&] { side(Qt::BackButton); }, "GENESIS 2", true, true},
        {"Back again", [&] { main.mnuHistoryBack->trigger(); }, "GENESIS 1", false, true},
        {"Back at the oldest", [&] { main.mnuHistoryBack_Click(); }, "GENESIS 1", false, true},
        {"the mouse's forward button", [&] { side(Qt::ForwardButton); }, "GENESIS 2", true, true},
        {"the menu's Forward", [&] { main.mnuHistoryForward->trigger(); }, "JOHN 1", true, true},
        {"Forward to the newest", [&] { main.mnuHistoryForward->trigger(); }, "JOHN 3", true, false},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.Name);
        move.Go();
        EXPECT_EQ(Title(), move.Title);
        EXPECT_EQ(program->ShownReferences, QStringList{move.Title});
        EXPECT_EQ(main.mnuHistoryBack->isEnabled(), move.BackOn);
        EXPECT_EQ(main.mnuHistoryForward->isEnabled(), move.ForwardOn);
    }
    // The targets are named in the items' captions.
    main.mnuHistoryBack->trigger();
    // After one Back from JOHN 3 the reader is on JOHN 1, with GENESIS 2 on the older side and
    // JOHN 3 on the newer.
    emit main.mnuHistory->aboutToShow();
    EXPECT_TRUE(main.mnuHistoryBack->text().contains("GENESIS 2 (MINI)")) << main.mnuHistoryBack->text().toStdString();
    EXPECT_TRUE(main.mnuHistoryForward->text().contains("JOHN 3 (MINI)"))
        << main.mnuHistoryForward->text().toStdString();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(HistoryTest, ChoosingFromTheListDropsNothingAndANewPassageKeepsTheWayBack)
{
    frmMain& main = Main();
    ReadFour();
    const QStringList all = Steps();
    EXPECT_EQ(MenuItems(), QStringList({"* JOHN 3 (MINI)", "JOHN 1 (MINI)", "GENESIS 2 (MINI)", "GENESIS 1 (MINI)"}));

    // The items are in the order of the steps, so index 3 is the oldest, GENESIS 1.
    main.mnuHistorySteps.at(3)->trigger();
    EXPECT_EQ(Title(), "GENESIS 1");
    EXPECT_EQ(MenuItems(), QStringList({"JOHN 3 (MINI)", "JOHN 1 (MINI)", "GENESIS 2 (MINI)", "* GENESIS 1 (MINI)"}));
    main.mnuHistorySteps.at(1)->trigger();
    EXPECT_EQ(Title(), "JOHN 1");
    // Choosing a step moves the position and leaves the list's order and length alone.
    EXPECT_EQ(Steps(), all);

    // Reading on from JOHN 1: Back returns there, and every step is kept.
    Type("Jude 1");
    // JOHN 1 stood below JOHN 3 and has moved up to lie directly under the new JUDE 1. Left in its
    // old place, it would have made Back lead to JOHN 3, which is not where the reader came from.
    // Four steps and one new one make five, so the move leaves no duplicate.
    EXPECT_EQ(Steps(),
              QStringList({"JUDE 1 (MINI)", "JOHN 1 (MINI)", "JOHN 3 (MINI)", "GENESIS 2 (MINI)", "GENESIS 1 (MINI)"}));
    main.mnuHistoryBack->trigger();
    EXPECT_EQ(Title(), "JOHN 1");

    // The list follows the lists' switch as the reference box does.
    main.chkUpdateList->setChecked(true);
    // Makes sure that there is an item at index 4 before it is triggered.
    ASSERT_EQ(MenuItems().size(), 5);
    main.mnuHistorySteps.at(4)->trigger();
    ASSERT_NE(main.lstBooks->currentItem(), nullptr);
    EXPECT_EQ(main.lstBooks->currentItem()->text().toUpper(), "GENESIS");
}

TEST_F(HistoryTest, AStepOfAnotherTranslationShowsInTheOpenOne)
{
    frmMain& main = Main();
    const int other = static_cast<int>(program->Catalog().IndexOf("OTHER"));
    const int mini = static_cast<int>(program->Catalog().IndexOf("MINI"));
    main.mnuToolsTranslations_Click(other);
    Type("John 1:1");
    main.mnuToolsTranslations_Click(mini);
    ASSERT_EQ(Steps(), QStringList({"JOHN 1:1 (MINI)", "JOHN 1:1 (OTHER)", "GENESIS 1 (OTHER)", "GENESIS 1 (MINI)"}));
    // Goes from JOHN 1:1 (MINI) to JOHN 1:1 (OTHER). The title is the same for both, so the checks
    // below also look at the open translation, the tab and the text.
    main.mnuHistoryBack->trigger();
    EXPECT_EQ(program->Bible().VersionInitial(), "MINI");
    EXPECT_EQ(main.SSTab1Tabs->tabText(0), "MINI");
    EXPECT_EQ(Title(), "JOHN 1:1");
    EXPECT_TRUE(Passage().contains("In the beginning was the Word")) << Passage().toStdString();
    EXPECT_EQ(History().Position(), 1);
    // The step keeps the translation it was read in, although the passage is shown in MINI.
    EXPECT_EQ(MenuItems().at(1), "* JOHN 1:1 (OTHER)");
    program->Messages().TakeTexts();
}

TEST_F(HistoryTest, UnsavedNotesAreAskedAboutAndCancelStays)
{
    frmMain& main = Main();
    Type("John 1");
    // Genesis 1 is read last so that the notes tab holds the prepared notes, with JOHN 1 as the
    // step that Back leads to.
    Type("Genesis 1");
    main.SSTab1Tabs->setCurrentIndex(2);
    main.rtfNotes->SetSelStart(main.rtfNotes->TextLength());
    main.rtfNotes->SetSelText(" More.");
    // Without a pending change there would be nothing to ask about, and the two answers below
    // would prove nothing.
    ASSERT_FALSE(main.NotesSaved());
    const qsizetype position = History().Position();
    const QString title = Title();

    // The answer is queued first because the question comes up while the trigger is still running.
    program->Messages().QueueAnswer(MsgBox::Answer::Cancel);
    main.mnuHistoryBack->trigger();
    EXPECT_EQ(program->Messages().TakeTexts().size(), 1);
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 2);
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(main.rtfNotes->Text(), "First. More.");
    EXPECT_EQ(History().Position(), position);

    program->Messages().QueueAnswer(MsgBox::Answer::No);
    main.mnuHistoryBack->trigger();
    EXPECT_EQ(program->Messages().TakeTexts().size(), 1);
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 0);
    EXPECT_EQ(Title(), "JOHN 1");
    // One step older is one position higher. The earlier Cancel did not count as a move.
    EXPECT_EQ(History().Position(), position + 1);
    // Answering No drops " More.", so the file is as Prepare wrote it.
    EXPECT_EQ(dir.Read("notes/oldtest/Genesis.dat"), "Genesis - Notes\r\nCHAPTER 1\r\n{\\rtf1 First.}\r\n");
}

TEST_F(HistoryTest, TheCompareWindowAndTheSearchMarksFollowAStep)
{
    frmMain& main = Main();
    Type("John 1:1");
    frmCompare& compare = program->CompareWindow();
    compare.show();
    main.chkWordSearch->setChecked(true);
    main.txtQuery->setText("God");
    main.cmdSearch->click();
    program->Messages().TakeTexts();
    // There must be marks now, or finding none after Back would say nothing. The search itself
    // made no step, so Back leads from JOHN 1:1 to GENESIS 1.
    ASSERT_FALSE(main.rtfPassage->extraSelections().isEmpty());

    main.mnuHistoryBack->trigger();
    EXPECT_EQ(Title(), "GENESIS 1");
    EXPECT_TRUE(main.rtfPassage->extraSelections().isEmpty());
    EXPECT_EQ(compare.References(), QStringList{"GENESIS 1"});
    main.mnuHistoryForward->trigger();
    EXPECT_EQ(compare.References(), QStringList{"JOHN 1:1"});
    EXPECT_EQ(program->ShownReferences, QStringList{"JOHN 1:1"});
}

TEST_F(HistoryTest, TheStepsAreKeptForTheNextRun)
{
    ReadFour();
    frmMain& first = Main();
    first.mnuHistoryBack->trigger(); // where the reader stands is not kept
    // written at the latest when the window closes
    const QByteArray kept = HistoryBytes(first.History().Steps());
    first.close();
    EXPECT_EQ(dir.Read("history.dat"), kept);
    // and when it goes without closing (File > Exit)
    Type("Jude 1");
    // Destroying the program has to write the step made after the close, and it must happen before
    // the same folder is opened again.
    program.reset();
    // One line for each step: the four read first and JUDE 1.
    EXPECT_EQ(dir.Read("history.dat").count('\n'), 5);

    const std::unique_ptr<Program> next = OpenProgram(dir.Path());
    ASSERT_NE(next, nullptr);
    // The start shows GENESIS 1, a step on top of those of the last run.
    frmMain& main = *next->MainWindowIfOpen();
    QStringList read;
    for (const HistoryStep& step : main.History().Steps())
        read.append(step.Caption());
    // (JUDE 1 was read after going back to JOHN 1, which came up with it)
    EXPECT_EQ(read, QStringList({"GENESIS 1 (MINI)", "JUDE 1 (MINI)", "JOHN 1 (MINI)", "JOHN 3 (MINI)",
                                 "GENESIS 2 (MINI)", "GENESIS 1 (MINI)"}));
    EXPECT_TRUE(next->Messages().TakeTexts().isEmpty());
}

// A damaged line costs itself only and is said once; a file that cannot be
// read is said and never written over.
TEST(HistoryFileInTheWindow, DamagedLinesAreSaidOnceAndAnUnreadableFileIsKept)
{
    // Declared before the program, so the folder is destroyed after it and is still there for
    // whatever the program writes on its way out.
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        // The second of the three lines has an opening quote and no closing one. The lines around
        // it are whole and must survive.
        folder.Write("history.dat", "\"MINI\",\"JOHN 1\"\r\n\"MINI\r\n\"MINI\",\"JUDE 1\"\r\n");
    });
    ASSERT_NE(program, nullptr);
    const QStringList said = program->Messages().TakeTexts();
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_TRUE(said.first().contains("history.dat")) << said.first().toStdString();
    EXPECT_TRUE(said.first().contains("line 2 ")) << said.first().toStdString();
    frmMain& main = *program->MainWindowIfOpen();
    main.txtReference->setText("John 3");
    main.cmdGet_Click();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // JOHN 1 and JUDE 1 from the file, GENESIS 1 from the start and JOHN 3 just read.
    EXPECT_EQ(main.History().Steps().size(), 4);
    program.reset(); // the damaged line is gone with the next write
    // The file runs from newest to oldest like the list, so the two old lines keep their order
    // below the new ones.
    EXPECT_EQ(dir.Read("history.dat"), "\"MINI\",\"JOHN 3\"\r\n\"MINI\",\"GENESIS 1\"\r\n\"MINI\",\"JOHN 1\"\r\n"
                                       "\"MINI\",\"JUDE 1\"\r\n");

    TempFolder other;
    std::unique_ptr<Program> blocked =
        OpenMiniProgram(other, [](TempFolder& folder) { ASSERT_TRUE(MakeUnreadable(folder.Path("history.dat"))); });
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->Messages().TakeTexts().size(), 1);
    frmMain& second = *blocked->MainWindowIfOpen();
    second.txtReference->setText("John 3");
    second.cmdGet_Click();
    EXPECT_TRUE(blocked->Messages().TakeTexts().isEmpty());
    // The history still works in memory: the start's GENESIS 1 and JOHN 3, with Back leading from
    // one to the other.
    EXPECT_EQ(second.History().Steps().size(), 2);
    second.mnuHistoryBack->trigger();
    EXPECT_EQ(second.lblTitle->text(), "GENESIS 1");
    second.close();
    blocked.reset();
    // Both the close and the end of the program were occasions to save. A save that replaced the
    // entry would have left an ordinary file in place of the link.
    EXPECT_TRUE(QFileInfo(other.Path("history.dat")).isSymLink());
}

} // namespace
