// The main window over a small program folder: start-up, navigation,
// references, layout and splitters, session keys, and the menu commands.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/TextUtil.h"
#include "compare/gui/frmCompare.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"
#include "mainwindow/frmMain.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The text of the one selected entry of a list ("" when none is selected);
// the current entry is always the selected one.
QString Selected(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.size() != 1)
        return selected.isEmpty() ? QString() : QStringLiteral("(several)");
    if (list->currentItem() != selected.first())
        return QStringLiteral("(not current)");
    return selected.first()->text();
}

TEST_F(MainWindowTest, StartUpValues)
{
    frmMain& main = Main();
    EXPECT_EQ(main.windowTitle(), "Miniature Test Bible - Quorvane Bible " + VersionString());
    EXPECT_EQ(main.cmbTestaments->count(), 2);
    EXPECT_EQ(main.cmbTestaments->itemText(0), "Old Testament");
    EXPECT_EQ(main.cmbTestaments->itemText(1), "New Testament");
    EXPECT_EQ(main.lstBooks->count(), 3);
    EXPECT_EQ(main.lstChapters->count(), 3); // Genesis
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1");
    EXPECT_TRUE(Passage().startsWith("GENESIS 1\n1 In the beginning God created")) << Passage().toStdString();
    EXPECT_EQ(main.SSTab1Tabs->tabText(0), "MINI");
    EXPECT_FALSE(main.SSTab1Tabs->isTabEnabled(1));             // no commentary folder
    EXPECT_FALSE(main.mnuReferencesStrongLexicon->isEnabled()); // no lexicon
    EXPECT_FALSE(main.mnuReferencesDictionary->isVisible());    // no dictionary
    ASSERT_EQ(main.mnuToolsTranslations.size(), 2);
    EXPECT_TRUE(main.mnuToolsTranslations.at(0)->isChecked());
    EXPECT_FALSE(main.mnuToolsTranslations.at(1)->isChecked());
    EXPECT_EQ(main.mnuToolsTranslations.at(1)->text(), "Other Version");
    EXPECT_EQ(program->Translation().OldTestamentCount, 3);
    EXPECT_EQ(program->Translation().MaxSearchResults, 1000); // general.cfg missing: the defaults
    // and the two record files are made, empty, as their record access opens them
    for (const char* name : {"general.cfg", "display.cfg"}) {
        EXPECT_TRUE(QFileInfo(dir.Path(name)).isFile()) << name;
        EXPECT_EQ(dir.Read(name), "") << name;
    }
    const QStringList messages = program->Messages().TakeTexts();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(MainWindowTest, ListNavigation)
{
    frmMain& main = Main();
    main.cmbTestaments->setCurrentIndex(1);
    main.cmbTestaments_Click();
    EXPECT_EQ(main.lstBooks->count(), 5);
    EXPECT_EQ(main.lstBooks->item(0)->text(), "John");
    EXPECT_EQ(main.lstChapters->count(), 0);
    main.lstBooks->setCurrentRow(0);
    EXPECT_EQ(main.lstChapters->count(), 5);
    main.lstChapters->setCurrentRow(2);
    EXPECT_EQ(main.lblTitle->text(), "JOHN 3");
    EXPECT_TRUE(Passage().startsWith("JOHN 3\n1 There was a man"));

    // added words show in italics with the spacing of the text around them
    Type("1jn 1:2");
    EXPECT_TRUE(Passage().contains("and we have seen it.)")) << Passage().toStdString();
    Type("gen 1:2");
    EXPECT_TRUE(Passage().contains("and darkness was upon the face")) << Passage().toStdString();
}

// However an entry is selected (keys, typing its first letter, a click), the
// list's handler runs once: a book fills the chapter list, a chapter is shown.
TEST_F(MainWindowTest, EveryWayOfSelectingRunsTheListsHandler)
{
    frmMain& main = Main();
    struct Step {
        const char* Name;
        std::function<void()> Do;
        const char* Book;
        int Chapters;
        const char* Chapter;
        const char* Title;
        const char* Passage; // how it begins (Genesis 3 of the miniature is empty)
    };
    QListWidget* books = main.lstBooks;
    QListWidget* chapters = main.lstChapters;
    const QList<Step> steps = {
        {"chapter Down", [&] { Press(chapters, Qt::Key_Down); }, "Genesis", 3, "2", "GENESIS 2", "GENESIS 2\n1 Thus"},
        {"chapter End", [&] { Press(chapters, Qt::Key_End); }, "Genesis", 3, "3", "GENESIS 3", ""},
        {"chapter Home", [&] { Press(chapters, Qt::Key_Home); }, "Genesis", 3, "1", "GENESIS 1", "GENESIS 1\n1 In"},
        {"chapter typed", [&] { Press(chapters, Qt::Key_2, "2"); }, "Genesis", 3, "2", "GENESIS 2",
         "GENESIS 2\n1 Thus"},
        {"book Down", [&] { Press(books, Qt::Key_Down); }, "Judges", 1, "", "GENESIS 2", "GENESIS 2\n1 Thus"},
        {"book End", [&] { Press(books, Qt::Key_End); }, "Song of Solomon", 3, "", "GENESIS 2", "GENESIS 2\n1 Thus"},
        {"book Home", [&] { Press(books, Qt::Key_Home); }, "Genesis", 3, "", "GENESIS 2", "GENESIS 2\n1 Thus"},
        {"book typed", [&] { Press(books, Qt::Key_J, "j"); }, "Judges", 1, "", "GENESIS 2", "GENESIS 2\n1 Thus"},
        {"chapter Down, none selected", [&] { Press(chapters, Qt::Key_Down); }, "Judges", 1, "1", "JUDGES 1",
         "JUDGES 1\n"},
        {"book clicked", [&] { Click(books, 2); }, "Song of Solomon", 3, "", "JUDGES 1", "JUDGES 1\n"},
        {"chapter clicked", [&] { Click(chapters, 1); }, "Song of Solomon", 3, "2", "SONG OF SOLOMON 2",
         "SONG OF SOLOMON 2\n"},
        {"reference typed", [&] { Type("John 3:16"); }, "Song of Solomon", 3, "2", "JOHN 3:16", "JOHN 3"},
        // the entry already selected, clicked again or with Enter, is shown again
        {"chapter clicked again", [&] { Click(chapters, 1); }, "Song of Solomon", 3, "2", "SONG OF SOLOMON 2",
         "SONG OF SOLOMON 2\n"},
        {"reference typed again", [&] { Type("John 3:16"); }, "Song of Solomon", 3, "2", "JOHN 3:16", "JOHN 3"},
        {"chapter Enter", [&] { Press(chapters, Qt::Key_Return, "\r"); }, "Song of Solomon", 3, "2",
         "SONG OF SOLOMON 2", "SONG OF SOLOMON 2\n"},
        {"book clicked again", [&] { Click(books, 2); }, "Song of Solomon", 3, "", "SONG OF SOLOMON 2",
         "SONG OF SOLOMON 2\n"},
        // the focus entering a list makes its first entry current, not
        // selected: Down then selects that entry
        {"chapter Down after the focus came in",
         [&] {
             QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
             QCoreApplication::sendEvent(chapters, &in);
             Press(chapters, Qt::Key_Down);
         },
         "Song of Solomon", 3, "1", "SONG OF SOLOMON 1", "SONG OF SOLOMON 1\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        EXPECT_EQ(Selected(books).toStdString(), step.Book);
        EXPECT_EQ(chapters->count(), step.Chapters);
        EXPECT_EQ(Selected(chapters).toStdString(), step.Chapter);
        EXPECT_EQ(main.lblTitle->text().toStdString(), step.Title);
        EXPECT_TRUE(Passage().startsWith(step.Passage)) << Passage().toStdString();
        EXPECT_EQ(Passage().isEmpty(), *step.Passage == '\0') << Passage().toStdString();
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(MainWindowTest, ReferencesAndUpdateList)
{
    frmMain& main = Main();
    Type("jn 3:16");
    EXPECT_EQ(main.lblTitle->text(), "JOHN 3:16");
    EXPECT_TRUE(Passage().contains("16 For God so loved the world"));
    EXPECT_EQ(main.cmbTestaments->currentIndex(), 0); // lists untouched

    main.chkUpdateList->setChecked(true);
    Type("1 jn 2:3");
    EXPECT_EQ(main.cmbTestaments->currentIndex(), 1);
    EXPECT_EQ(main.lstBooks->currentItem()->text(), "1John");
    EXPECT_EQ(main.lstChapters->count(), 2);
    EXPECT_EQ(main.lstChapters->currentRow(), -1);

    // no such book: an empty passage, the lists stay, the title says why and
    // the reference is selected for typing it again
    Type("no such book 9:9");
    EXPECT_EQ(Passage(), "");
    EXPECT_EQ(main.lblTitle->text(), "no such book 9:9 - no such book");
    EXPECT_EQ(main.txtReference->selectedText(), "no such book 9:9");
    EXPECT_EQ(main.lstBooks->currentItem()->text(), "1John");
    // a verse past the end of its chapter: the title says how many it has
    Type("Gen 1:99");
    EXPECT_EQ(Passage(), "");
    EXPECT_EQ(main.lblTitle->text(), "Gen 1:99 - Genesis 1 has 3 verses");
    EXPECT_EQ(main.txtReference->selectedText(), "Gen 1:99");
    Type("Gen 1:3");
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1:3");
    // a book that exists, at a chapter beyond it: its last chapter, and the title says so
    Type("John 9");
    EXPECT_EQ(main.lblTitle->text(), "JOHN 5 - John has 5 chapters");
    EXPECT_TRUE(Passage().startsWith("JOHN 5")) << Passage().toStdString();
    // in a book of one chapter the number is a verse, here past its chapter's end
    Type("Jude 9");
    EXPECT_EQ(main.lblTitle->text(), "Jude 9 - Jude 1 has 3 verses");
    Type("John 3:16, 18"); // a verse list
    EXPECT_EQ(main.lblTitle->text(), "JOHN 3:16, JOHN 3:18");
    EXPECT_TRUE(Passage().contains("16 For God") && Passage().contains("18 He that")) << Passage().toStdString();
}

// A reference list is titled with every item, not only its last one.
TEST_F(MainWindowTest, ReferenceListTitleNamesEveryItem)
{
    frmMain& main = Main();
    Type("Gen 1:1, jn 3:16");
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1:1, JOHN 3:16");
    EXPECT_TRUE(Passage().contains("16 For God")) << Passage().toStdString();
    EXPECT_TRUE(Passage().contains("1 In the beginning")) << Passage().toStdString();
    // an item that gives no text is left out of the title
    Type("jn 3:16, nosuchbook 1");
    EXPECT_EQ(main.lblTitle->text(), "JOHN 3:16");
}

// The character format at a position of the passage box.
QTextCharFormat FormatAt(RichTextBox* box, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// Plain text shown after the units table (the quick search, the search
// window's Show Verse) looks as it does after a passage: nothing of the
// table's heading style stays; the title names the table while it shows.
TEST(MainWindowPassageBox, PlainTextAfterTheUnitsTableStartsFromThePassageStyle)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        folder.Write("Units.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
                                  "\\f0\\fs48\\b\\cf1 Weights and Measures\\par\\b0\\fs20\\cf0 cubit\\par}");
    });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    const auto quickSearch = [&] {
        main.txtQuery->setText("god");
        main.cmdSearch_Click();
        EXPECT_TRUE(main.rtfPassage->Text().startsWith("Genesis 1:1 In the beginning"))
            << main.rtfPassage->Text().toStdString();
        return FormatAt(main.rtfPassage, 1);
    };
    const QTextCharFormat plain = quickSearch();
    const auto showUnits = [&] {
        main.mnuReferencesUnits_Click();
        EXPECT_EQ(main.lblTitle->text(), "Units Table");
        EXPECT_TRUE(FormatAt(main.rtfPassage, 1).font().bold());
    };
    showUnits();
    EXPECT_EQ(quickSearch(), plain);
    main.rtfPassage->Select(0, 10);
    EXPECT_EQ(main.rtfPassage->SelBold(), RichTextBox::FormatState::Off);

    showUnits();
    main.mnuToolsSearch_Click();
    frmSearch* search = main.SearchWindow();
    ASSERT_NE(search, nullptr);
    search->lstResults->addItem("Genesis 1:3");
    search->lstResults->setCurrentRow(0);
    search->cmdShowVerse_Click();
    EXPECT_TRUE(main.rtfPassage->Text().contains("Let there be light")) << main.rtfPassage->Text().toStdString();
    EXPECT_EQ(FormatAt(main.rtfPassage, 1), plain);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

// How many connections a signal has (the menus' own included).
struct Connections : QObject {
    static int Of(const QObject* object, const char* signal) { return (object->*(&Connections::receivers))(signal); }
};

// Every window the main window owns stands in front of it: shown, it is
// "transient for" the main window and a dialog to the desktop (X11 window
// managers honour the hint for dialogs only), with its own minimize button.
TEST_F(MainWindowTest, OwnedWindowsStandInFrontOfTheMainWindow)
{
    frmMain& main = Main();
    main.show();
    const struct {
        const char* item;
        std::function<QWidget*()> window;
    } cases[] = {
        {"mnuToolsSearch", [&] { return program->SearchWindowIfOpen(); }},
        {"mnuToolsCompare", [&] { return program->CompareWindowIfOpen(); }},
        {"mnuToolsVerseofDay", [&] { return program->VerseOfDayWindowIfOpen(); }},
        {"mnuReferencesBibleTopics", [&] { return &program->TopicsWindow(); }},
        {"mnuReferencesNamesDictionary", [&] { return program->BibleNamesWindowIfOpen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        main.findChild<QAction*>(c.item)->trigger();
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_EQ(window->windowHandle()->type(), Qt::Dialog);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(window->isModal());
        window->close();
    }
}

// A screen reader can name every control of the main window and of the
// windows it opens: the lists, the boxes and the passage too.
TEST_F(MainWindowTest, EveryControlHasANameAScreenReaderReads)
{
    frmMain& main = Main();
    main.findChild<QAction*>("mnuToolsSearch")->trigger();
    for (QWidget* window : std::initializer_list<QWidget*>{&main, program->SearchWindowIfOpen()}) {
        ASSERT_NE(window, nullptr);
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            const bool named = qobject_cast<const QAbstractItemView*>(control) != nullptr
                               || qobject_cast<const QLineEdit*>(control) != nullptr
                               || qobject_cast<const QComboBox*>(control) != nullptr
                               || qobject_cast<const QTextEdit*>(control) != nullptr;
            if (!named || control->objectName().startsWith(QLatin1String("qt_")) || control->window() != window)
                continue;
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << window->objectName().toStdString() << ": " << control->objectName().toStdString() << " ("
                << control->metaObject()->className() << ")";
        }
    }
    EXPECT_EQ(main.lstBooks->accessibleName(), main.lstBooks->toolTip());
}

// No menu item is enabled without something behind it, whatever data files
// the folder holds (here the lexicon's and the dictionary's).
TEST(MainWindowMenus, NoItemIsEnabledWithoutAnAction)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        folder.Write("strong/hebrew.dat", "H1\r\nfather\r\n");
        folder.Write("strong/greek.dat", "G1\r\nAlpha\r\n");
        folder.Write("MINI/Dictionary.dat", "AARON\r\nA brother of Moses.\r\n");
    });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    // what a menu alone connects to an item
    QMenu probe;
    const int own = Connections::Of(probe.addAction("probe"), SIGNAL(triggered(bool)));

    QList<QMenu*> menus{main.mnuRightClick};
    for (QAction* top : main.menuBar()->actions())
        if (top->menu() != nullptr)
            menus.append(top->menu());
    int checked = 0;
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) {
                menus.append(action->menu());
                continue;
            }
            if (action->isSeparator() || !action->isEnabled())
                continue;
            ++checked;
            const int menusHolding = static_cast<int>(action->associatedObjects().size());
            EXPECT_GT(Connections::Of(action, SIGNAL(triggered(bool))), own * menusHolding)
                << menu->title().toStdString() << " > " << action->text().toStdString();
        }
    }
    EXPECT_GT(checked, 10); // the walk reached the menus
    // the items of the files written above were among those walked
    EXPECT_TRUE(main.mnuReferencesStrongLexicon->isEnabled());
    EXPECT_TRUE(main.mnuRightclickStrongLexicon->isEnabled());
    EXPECT_TRUE(main.mnuReferencesDictionary->isEnabled());
    EXPECT_TRUE(main.mnuRightclickDicionary->isEnabled());
}

TEST_F(MainWindowTest, MissingBookFileIsReported)
{
    QFile::remove(dir.Path("MINI/newtest/Jude.dat"));
    Type("Jude 1");
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.first().startsWith("Err #53 ocurred(File not found)")) << messages.first().toStdString();
}

TEST_F(MainWindowTest, SplittersKeepTheirRules)
{
    frmMain& main = Main();
    main.resize(900, 600);
    main.Form_Resize();
    // a first drag sets the gap between the columns to the splitters' 40 twips
    main.imgSplitter_MouseDown(1, Qt::LeftButton, 0, 0);
    main.imgSplitter_MouseUp(1, Qt::LeftButton, 0, 0);
    const TwipRect chaptersBefore = main.Geometry(main.lstChapters);
    const TwipRect tabsBefore = main.Geometry(main.SSTab1);
    // splitter 1 dragged 600 twips to the right
    main.imgSplitter_MouseDown(1, Qt::LeftButton, 0, 0);
    main.imgSplitter_MouseMove(1, Qt::LeftButton, 600, 0);
    main.imgSplitter_MouseUp(1, Qt::LeftButton, 600, 0);
    const TwipRect chapters = main.Geometry(main.lstChapters);
    const TwipRect tabs = main.Geometry(main.SSTab1);
    EXPECT_EQ(chapters.Width + tabs.Width, chaptersBefore.Width + tabsBefore.Width);
    EXPECT_EQ(main.Geometry(main.lblTitle).Left, tabs.Left);
    EXPECT_EQ(main.Geometry(main.cmbTestaments).Width, chapters.Left + chapters.Width);
    EXPECT_FALSE(main.Dragging());

    // splitter 0 to the far left: the book list keeps 250 twips
    main.imgSplitter_MouseDown(0, Qt::LeftButton, 0, 0);
    main.imgSplitter_MouseMove(0, Qt::LeftButton, -5000, 0);
    main.imgSplitter_MouseUp(0, Qt::LeftButton, 0, 0);
    EXPECT_EQ(main.Geometry(main.lstBooks).Width, 250);
    // its right-hand neighbour keeps its right edge
    EXPECT_EQ(main.Geometry(main.lstChapters).Left + main.Geometry(main.lstChapters).Width,
              chapters.Left + chapters.Width);

    // the notes buttons stay 30 twips above the bottom of the tab control
    const TwipRect commands = main.Geometry(main.frmNotesCommands);
    EXPECT_EQ(commands.Top + commands.Height + 30, main.Geometry(main.SSTab1).Height);
    EXPECT_EQ(main.Geometry(main.rtfNotes).Top + main.Geometry(main.rtfNotes).Height, commands.Top);
}

// Saved splitter places that no drag could give (hand-edited or from a
// larger screen) are brought back into the splitters' range: no column is
// squeezed below what a drag leaves it.
TEST(MainWindowSession, SplitterPlacesOutOfRangeAreClamped)
{
    struct Case {
        const char* Width;
        const char* Split0;
        const char* Split1;
    };
    const QList<Case> cases = {
        {"9195", "-99999", "-99999"},
        {"9195", "99999", "99999"},
        {"9195", "-99999", "99999"},
        {"9195", "99999", "-99999"},
        {"9195", "0", "0"},
        {"9195", "32767", "-2"},
        {"9195", "1", "40000"},
        {"4080", "99999", "99999"},
        {"4080", "2000", "3900"},
        {"99999", "99999", "99999"},
        {"99999", "-99999", "-99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("width=") + c.Width + " split0=" + c.Split0 + " split1=" + c.Split1);
        TempFolder dir;
        std::unique_ptr<Program> program = OpenMiniProgram(dir, [&](TempFolder& folder) {
            folder.Write("window.ini",
                         QByteArray("[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n")
                             + "[main]\r\nwindowstate=0\r\nleft=0\r\ntop=0\r\nwidth=" + c.Width + "\r\nheight=6900\r\n"
                             + "split0=" + c.Split0 + "\r\nsplit1=" + c.Split1 + "\r\n");
        });
        ASSERT_NE(program, nullptr);
        frmMain& main = *program->MainWindowIfOpen();
        const TwipRect books = main.Geometry(main.lstBooks);
        const TwipRect chapters = main.Geometry(main.lstChapters);
        const TwipRect tabs = main.Geometry(main.SSTab1);
        EXPECT_GE(books.Width, 250);
        EXPECT_GE(chapters.Width, 210);
        EXPECT_GE(tabs.Width, 250);
        // the columns stay in order, inside the window
        EXPECT_GE(books.Left, 0);
        EXPECT_LT(books.Left + books.Width, chapters.Left);
        EXPECT_LT(chapters.Left + chapters.Width, tabs.Left);
        EXPECT_LE(tabs.Left + tabs.Width, PixelsToTwips(main.width(), &main));
    }
}

TEST_F(MainWindowTest, SessionKeys)
{
    frmMain& main = Main();
    main.imgSplitter_MouseDown(1, Qt::LeftButton, 0, 0);
    main.imgSplitter_MouseMove(1, Qt::LeftButton, 300, 0);
    main.imgSplitter_MouseUp(1, Qt::LeftButton, 300, 0);
    const int split1 = main.Geometry(main.imgSplitter[1]).Left;
    main.close(); // saves the layout and ends the program
    EXPECT_TRUE(program->Ended());
    clsIni& ini = program->Ini();
    EXPECT_EQ(ini.Data("main", "windowstate"), 0);
    EXPECT_EQ(ini.Data("main", "split1"), split1);
    EXPECT_GT(ini.Data("main", "width"), 0);

    // a new run restores the splitter
    Program again(dir.Path());
    again.SetAutomaticDialogs(true);
    again.ConnectWindows();
    ASSERT_TRUE(again.LoadVersionWindow().Form_Load());
    EXPECT_EQ(again.MainWindowIfOpen()->Geometry(again.MainWindowIfOpen()->imgSplitter[1]).Left, split1);
}

TEST_F(MainWindowTest, FileAndEditCommands)
{
    frmMain& main = Main();
    Type("John 3:16-17");
    main.mnuEditCopyPassage_Click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("JOHN 3 \r\n16 For God"));
    EXPECT_FALSE(copied.endsWith("\r\n")); // without the final line break

    main.mnuEditSelectAll_Click();
    EXPECT_EQ(main.rtfPassage->SelLength(), main.rtfPassage->TextLength());
    main.rtfPassage->Select(0, 0);
    QApplication::clipboard()->setText("kept");
    main.mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    // Ctrl+C in a box is Copy Selection: plain text only, with CR LF
    const auto ctrlC = [&](RichTextBox* box, const char* expected) {
        QApplication::clipboard()->setText("old");
        Press(box, Qt::Key_C, "\x03", Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        EXPECT_EQ(QApplication::clipboard()->text(), expected);
    };
    main.rtfPassage->Select(0, 9);
    ctrlC(main.rtfPassage, "JOHN 3 \r\n1");
    main.rtfPassage->Select(0, 0);
    ctrlC(main.rtfPassage, "old");

    main.mnuEditCopyBookName_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "Genesis");
    // only a selected entry: a current row that is not selected copies nothing
    main.lstBooks->clearSelection();
    ASSERT_NE(main.lstBooks->currentItem(), nullptr);
    QApplication::clipboard()->setText("kept");
    main.mnuEditCopyBookName_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");

    // Save: the extension always follows the filter
    program->Choosers().QueueFile(ChooserAnswers::File{dir.Path("psalm"), 2});
    main.mnuFileSave_Click();
    EXPECT_TRUE(dir.Read("psalm.rtf").startsWith("{\\rtf"));
    program->Choosers().QueueFile(ChooserAnswers::File{dir.Path("psalm.txt"), 3});
    main.mnuFileSave_Click();
    EXPECT_TRUE(dir.Read("psalm.txt.txt").startsWith("JOHN 3 \r\n16 For God"));
    main.mnuFileSave_Click(); // cancelled: nothing written, no message
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    main.mnuReferencesUnits_Click();
    EXPECT_TRUE(Passage().startsWith("Units cubit"));
    QFile::remove(dir.Path("Units.rtf"));
    main.mnuReferencesUnits_Click();
    EXPECT_EQ(program->Messages().TakeTexts(),
              QStringList{JoinPath(dir.Path(), "Units.rtf")
                          + " is missing.  Feature will be disabled.\r\nReinstall the program to restore it"});

    // the current box follows the tab: Ctrl+C on the notes tab copies the notes
    main.SSTab1Tabs->setCurrentIndex(2);
    main.rtfNotes->SetText("my note here");
    main.rtfNotes->Select(3, 4);
    main.mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "note");
    EXPECT_TRUE(main.rtfNotes->isVisible() || !main.isVisible());
    main.rtfNotes->SetTextRTF("{\\rtf1 my {\\b bold}\\par note}");
    main.rtfNotes->Select(3, 7);
    ctrlC(main.rtfNotes, "bold\r\nno");
    main.SSTab1Tabs->setCurrentIndex(0);

    // Export: export.txt in the program folder, opened with the default handler
    {
        UrlRecorder recorder;
        main.mnuFileExportNotepad_Click();
        EXPECT_TRUE(dir.Read("export.txt").startsWith("Units cubit"));
        EXPECT_TRUE(dir.Read("export.txt").endsWith("\r\n"));
        ASSERT_EQ(recorder.Opened.size(), 1);
        EXPECT_EQ(recorder.Opened.first(), QUrl::fromLocalFile(dir.Path("export.txt")));
    }

    // the window does not shrink below 4080 x 3000 twips
    main.resize(10, 10);
    EXPECT_GE(main.width(), main.minimumWidth());
    EXPECT_GT(main.minimumWidth(), 200);

    // Exit ends at once and writes nothing
    main.mnuFileExit_Click();
    EXPECT_TRUE(program->Ended());
    EXPECT_EQ(program->Ini().Data("main", "windowstate"), -1);
}

TEST_F(MainWindowTest, SaveAsksAboutTheFileItWillWrite)
{
    frmMain& main = Main();
    Type("John 3:16");
    dir.Write("psalm.txt", "old psalm");
    // "psalm" is typed; psalm.txt is what would be replaced
    program->Choosers().QueueFile(ChooserAnswers::File{dir.Path("psalm"), 1});
    program->Messages().QueueAnswer(MsgBox::Answer::No);
    main.mnuFileSave_Click();
    ASSERT_EQ(program->Messages().History().size(), 1);
    const MsgBox::Shown asked = program->Messages().History().first();
    EXPECT_TRUE(asked.Text.startsWith(dir.Path("psalm.txt") + " already exists.")) << asked.Text.toStdString();
    EXPECT_EQ(asked.Choice, MsgBox::Buttons::YesNo);
    EXPECT_EQ(asked.Default, MsgBox::Answer::No);
    program->Messages().TakeTexts();
    EXPECT_EQ(dir.Read("psalm.txt"), "old psalm");

    program->Choosers().QueueFile(ChooserAnswers::File{dir.Path("psalm"), 3});
    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    main.mnuFileSave_Click();
    EXPECT_EQ(program->Messages().TakeTexts().size(), 1);
    EXPECT_TRUE(dir.Read("psalm.txt").startsWith("JOHN 3 \r\n16 For God"));

    // a file of the typed name alone is not the one written: nothing to ask
    dir.Write("hymn", "kept");
    program->Choosers().QueueFile(ChooserAnswers::File{dir.Path("hymn"), 2});
    main.mnuFileSave_Click();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_TRUE(dir.Read("hymn.rtf").startsWith("{\\rtf"));
    EXPECT_EQ(dir.Read("hymn"), "kept");
}

TEST_F(MainWindowTest, SwitchingTranslationKeepsThePassage)
{
    frmMain& main = Main();
    Type("John 3:16");
    main.mnuToolsTranslations_Click(1);
    EXPECT_EQ(program->Bible().VersionInitial(), "OTHER");
    EXPECT_EQ(main.SSTab1Tabs->tabText(0), "OTHER");
    EXPECT_EQ(main.windowTitle(), "Other Version - Quorvane Bible " + VersionString());
    EXPECT_EQ(main.cmbTestaments->itemText(0), "First");
    EXPECT_TRUE(main.mnuToolsTranslations.at(1)->isChecked());
    EXPECT_FALSE(main.mnuToolsTranslations.at(0)->isChecked());
    EXPECT_TRUE(Passage().contains("16 For God so loved")) << Passage().toStdString();
    EXPECT_EQ(program->Ini().Text("load", "version"), "OTHER");

    program->Messages().QueueAnswer(MsgBox::Answer::No);
    main.mnuHelpMailingList_Click();
    ASSERT_EQ(program->Messages().History().size(), 1);
    EXPECT_EQ(program->Messages().History().first().Title, "Mailing List");
    EXPECT_EQ(program->Messages().Title(), "Quorvane Bible");
}

} // namespace

namespace {

// A record file that is there but cannot be read is said and left alone;
// the defaults are used.
TEST(MainWindowBadFolders, UnreadableSettingsFileIsSaidAndKept)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& folder) { ASSERT_TRUE(MakeUnreadable(folder.Path("general.cfg"))); });
    ASSERT_NE(program, nullptr);
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.first().startsWith(program->Path("general.cfg") + " cannot be read ("))
        << messages.first().toStdString();
    EXPECT_TRUE(QFileInfo(dir.Path("general.cfg")).isSymLink());
    EXPECT_EQ(program->Translation().MaxSearchResults, 1000);
    EXPECT_EQ(dir.Read("display.cfg"), "");
}

// A value out of its range is said once, naming the file; the default is
// used and the file is kept until the options are saved.
TEST(MainWindowBadFolders, AValueOutOfRangeIsSaidAndTheDefaultUsed)
{
    TempFolder dir;
    const QByteArray damaged("\xFF\xFF\x00\x80", 4);
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [&damaged](TempFolder& folder) { folder.Write("general.cfg", damaged); });
    ASSERT_NE(program, nullptr);
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.first().startsWith(program->Path("general.cfg") + " is damaged: the search limit -32768"))
        << messages.first().toStdString();
    EXPECT_EQ(program->Translation().MaxSearchResults, 1000);
    EXPECT_EQ(dir.Read("general.cfg"), damaged);
}

// A dictionary that is there but cannot be read is said, and not offered;
// a translation without one says nothing.
TEST(MainWindowBadFolders, AnUnreadableDictionaryIsSaid)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        ASSERT_TRUE(MakeUnreadable(folder.Path("MINI/Dictionary.dat")));
    });
    ASSERT_NE(program, nullptr);
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.first().contains("Dictionary.dat cannot be read")) << messages.first().toStdString();
    EXPECT_FALSE(program->MainWindowIfOpen()->mnuReferencesDictionary->isVisible());
}

TEST(MainWindowBadFolders, TranslationWithoutMapsStillOpens)
{
    TempFolder dir;
    dir.Write("window.ini", "[load]\r\n");
    dir.Write("BROKEN/bible.dat", "Broken Bible\r\nOld\r\nNew\r\n");
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    program.ConnectWindows();
    ASSERT_TRUE(program.LoadVersionWindow().Form_Load());
    frmMain* main = program.MainWindowIfOpen();
    ASSERT_NE(main, nullptr);
    const QStringList messages = program.Messages().TakeTexts();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().endsWith("BROKEN/oldtest/map.dat is missing or is corrupt"))
        << messages.first().toStdString();
    EXPECT_EQ(messages.count(messages.first()), 1) << "said once: " << messages.join(" | ").toStdString();
    EXPECT_EQ(main->windowTitle(), "Broken Bible - Quorvane Bible " + VersionString());
    // whatever the user does now, nothing breaks
    main->txtReference->setText("John 3:16");
    main->cmdGet_Click();
    main->cmbTestaments->setCurrentIndex(1);
    main->cmbTestaments_Click();
    main->mnuEditCopyPassage_Click();
    main->mnuEditSelectAll_Click();
    EXPECT_EQ(main->rtfPassage->Text(), "");
}

// A bible.dat shorter than its three lines: the read past its end is said,
// and the start-up goes on with what it read.
TEST(MainWindowBadFolders, AShortDescriptionIsReported)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& folder) { folder.Write("MINI/BIBLE.DAT", "Mini Bible\r\n"); });
    ASSERT_NE(program, nullptr);
    const QStringList messages = program->Messages().TakeTexts();
    EXPECT_EQ(messages, QStringList{"62,Input past end of file"});
    frmMain& main = *program->MainWindowIfOpen();
    EXPECT_EQ(main.windowTitle(), "Mini Bible - Quorvane Bible " + VersionString());
    EXPECT_EQ(main.cmbTestaments->count(), 2);
    EXPECT_GT(main.lstBooks->count(), 0);
}

} // namespace
