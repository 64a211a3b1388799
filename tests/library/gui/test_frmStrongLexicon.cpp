// The Strong's lexicon window over the fixture tests/fixtures/strong (see
// tests/library/test_StrongLexicon.cpp for what its entries show) with a
// recording main window, once with the real main window, and over the
// imported library: finds by number and word, Find All Occurrences, the
// incremental selection, the links in both definition boxes, the lazy lists,
// the window.ini keys and the missing files.
#include "app/Program.h"
#include "library/gui/frmStrongLexicon.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "settings/clsIni.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Checks the lexicon window by typing into its word boxes, pressing its buttons and
// double-clicking words in its definitions, then reading back the selected row, the definition,
// the word box and the messages. The two tabs have matching controls for Hebrew and Greek, so many
// tables carry a flag or tab number that picks the set. Rows count from 0 and entries from 1, so
// entry 5 is row 4. Find All hands a tag such as H5 to the host, which the recording host collects
// in QuickSearches. Most tests share a fixture that builds a new program and window at each Open;
// the last two set up their own.
const QString MissingText =
    QStringLiteral(" is missing.  Feature will be disabled.\r\nReinstall the program to restore it");

// Double-clicks the first occurrence of `word` in a definition box, as the
// user would: the box selects the word under the pointer.
void DoubleClickWord(LexiconDefinitionBox* box, const QString& word)
{
    // The first match is used, so a caller must pick a word whose first occurrence is the one
    // meant. The index serves as a cursor position too, because plain text and document count
    // characters alike.
    const qsizetype at = box->toPlainText().indexOf(word);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(at, 0) << word.toStdString();
    QTextCursor cursor(box->document());
    cursor.setPosition(static_cast<int>(at));
    // Cursor rectangles are in viewport coordinates, which is why the events below go to the
    // viewport and not to the box.
    const QRect before = box->cursorRect(cursor);
    cursor.setPosition(static_cast<int>(at + 1));
    const QRect after = box->cursorRect(cursor);
    // the middle of the word's first character
    const QPointF point((before.left() + after.left()) / 2.0, before.center().y());
    QWidget* viewport = box->viewport();
    const QPointF global = viewport->mapToGlobal(point);
    // The order in which Qt delivers a real double-click: the second press arrives as the
    // double-click event, and a release follows it.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // The last button argument is the state after the event, so a release reports no button
        // held.
        QMouseEvent event(type, point, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

// Types into a word box and presses Enter.
void Enter(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // Return runs the find of the tab in front, so the tests select the tab that holds the box
    // before they call this.
    Press(box, Qt::Key_Return);
}

class LexiconWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("strong/strong", "strong");
        // There is no strong section, so the window starts with its defaults: the Hebrew tab and
        // no highlighting.
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n");
    }
    void TearDown() override
    {
        delete window.data();
        // Finishes deletions requested with deleteLater, such as that of a window closed by its
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmStrongLexicon& Open()
    {
        // Destroys the Program of an earlier Open. No window is deleted here, so a test that opens
        // a second one must first delete the window built on the old Program.
        program = std::make_unique<Program>(dir.Path());
        program->Ini().Create(dir.Path("window.ini"));
        program->SetAutomaticDialogs(true);
        window = new frmStrongLexicon(program->Context(), host, program->Folder());
        return *window;
    }
    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    QPointer<frmStrongLexicon> window;
};

TEST_F(LexiconWindowTest, FindsByNumber)
{
    frmStrongLexicon& w = Open();
    struct Case {
        bool Greek;
        const char* Typed;
        // Counted from 0, so it is one less than the number at the start of the definition.
        int Row;
        const char* Start;
        // What the word box holds after the find: the number of the entry shown, not the text
        // typed.
        const char* Box;
    };
    // Leading zeros and blanks are skipped and text after the number is ignored. Numbers outside
    // the list go to its nearest end: 0.5 lies below the first entry and gives 1, while 99999
    // gives 12, the last of the fixture.
    const Case cases[] = {
        {false, "3", 2, "3 - 'êb (abe) : From the same as H24", "3"},
        {false, "0005", 4, "5 - 'ĕlôhîym (el-o-heem') : Plural of H6", "5"},
        {false, "0.5", 0, "1 - 'âb (awb) : ", "1"},
        {false, "99999", 11, "12 - yâhh (yaw) : ", "12"},
        {false, "  7 seven", 6, "7 - 'êl (ale) : ", "7"},
        {true, "5", 4, "5 - agápē (ag-ah'-pay) : from G4; love", "5"},
        {true, "430", 11, "12 - ōphélimos", "12"},
    };
    for (const Case& c : cases) {
        w.SSTab1->setCurrentIndex(c.Greek ? 1 : 0);
        Enter(c.Greek ? w.txtGreekWord : w.txtHebrewWord, QString::fromUtf8(c.Typed));
        QListWidget* list = c.Greek ? w.lstGreekWords : w.lstHebrewWords;
        LexiconDefinitionBox* definition = c.Greek ? w.txtGreekDefinition : w.txtHebrewDefinition;
        EXPECT_EQ(list->currentRow(), c.Row) << c.Typed;
        EXPECT_TRUE(definition->toPlainText().startsWith(QString::fromUtf8(c.Start)))
            << c.Typed << ": " << definition->toPlainText().toStdString();
        EXPECT_EQ((c.Greek ? w.txtGreekWord : w.txtHebrewWord)->text(), QString::fromUtf8(c.Box));
    }
    // A number outside the list is moved to its end silently, without a message.
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(LexiconWindowTest, FindsByWordAndNotFoundLeavesTheSelection)
{
    frmStrongLexicon& w = Open();
    struct Case {
        const char* Typed;
        int Row; // -1: not found
        const char* Box;
    };
    // A word matches by its beginning, whatever its case, and the box then takes the entry's full
    // spelling. Extra letters after a word find nothing. A leading blank counts here, although it
    // is skipped before a number, and an empty box finds nothing.
    const Case cases[] = {
        {"'ĔLÔ", 4, "'ĕlôhîym"},    {"elohiym", 4, "'ĕlôhîym"}, // without its diacritics and apostrophe
        {"'êb", 2, "'êb"},                                      // the first of two alike
        {"tishiym", 9, "tish‛îym"}, {"bârâ'x", -1, "bârâ'x"},   {" bârâ'", -1, " bârâ'"}, {"", -1, ""},
    };
    for (const Case& c : cases) {
        // Starts each case from row 0 with a definition on show, so that a failed find can be seen
        // to clear the definition but keep the row.
        Enter(w.txtHebrewWord, QStringLiteral("1")); // entry 1 shown and selected
        Enter(w.txtHebrewWord, QString::fromUtf8(c.Typed));
        EXPECT_EQ(w.lstHebrewWords->currentRow(), c.Row < 0 ? 0 : c.Row) << c.Typed;
        if (c.Row < 0)
            EXPECT_EQ(w.txtHebrewDefinition->toPlainText(), "") << c.Typed;
        else
            EXPECT_TRUE(w.txtHebrewDefinition->toPlainText().startsWith(QString::number(c.Row + 1) + " - "));
        EXPECT_EQ(w.txtHebrewWord->text(), QString::fromUtf8(c.Box));
    }
    w.SSTab1->setCurrentIndex(1);
    // The Greek find ignores accents in the same way, so plain letters reach agápē.
    Enter(w.txtGreekWord, QStringLiteral("agape"));
    EXPECT_EQ(w.lstGreekWords->currentRow(), 4);
    EXPECT_EQ(w.txtGreekWord->text(), QString::fromUtf8("agápē"));
}

TEST_F(LexiconWindowTest, FindAllOccurrencesHandsTheSelectedEntrysTag)
{
    frmStrongLexicon& w = Open();
    w.cmdFindAllHeb->click(); // nothing shown yet
    // With no entry shown yet, the button must not send a tag made from an empty choice.
    EXPECT_TRUE(host.QuickSearches.isEmpty());
    Enter(w.txtHebrewWord, QStringLiteral("5"));
    w.cmdFindAllHeb->click();
    EXPECT_EQ(host.QuickSearches, QStringList({"H5"}));
    // the number comes from the selection, not from the word box
    w.txtHebrewWord->setText(QStringLiteral("9"));
    // Row 10 is entry 11, so the next search must be H11 even though the word box says 9.
    Click(w.lstHebrewWords, 10);
    w.cmdFindAllHeb->click();
    // a find that finds nothing leaves nothing to search for
    Enter(w.txtHebrewWord, QStringLiteral("zz"));
    // Adds nothing: in the list checked at the end, G12 follows H11 directly.
    w.cmdFindAllHeb->click();
    w.SSTab1->setCurrentIndex(1);
    // The tag is built from the entry, not from the typed text, so the leading zeros do not appear
    // in G12.
    Enter(w.txtGreekWord, QStringLiteral("0012"));
    w.cmdFindAllGreek->click();
    EXPECT_EQ(host.QuickSearches, QStringList({"H5", "H11", "G12"}));
}

TEST_F(LexiconWindowTest, SelectionFollowsTypingOnlyWhenHighlighting)
{
    frmStrongLexicon& w = Open();
    ASSERT_FALSE(w.chkHighlightWord->isChecked());
    w.lstHebrewWords->setCurrentRow(1);
    w.txtHebrewWord->setText(QString::fromUtf8("bâ"));
    // Words beginning with these letters stand further down, at row 7 for instance, so an
    // unchanged row shows that typing alone does not select.
    EXPECT_EQ(w.lstHebrewWords->currentRow(), 1);
    w.chkHighlightWord->click();
    struct Case {
        const char* Typed;
        int Row;
    };
    // Each text selects the first word that begins with it, in either case. "zz" matches none and
    // keeps row 4 from the case before, so the order of the cases matters; an empty box goes back
    // to the first row.
    const Case cases[] = {{"bâr", 7}, {"BÂRA", 8}, {"'ĕl", 4}, {"zz", 4}, {"tish", 9}, {"", 0}};
    for (const Case& c : cases) {
        // Setting the text is enough to move the selection; no key is pressed, so no find runs.
        w.txtHebrewWord->setText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(w.lstHebrewWords->currentRow(), c.Row) << c.Typed;
        EXPECT_EQ(w.txtHebrewDefinition->toPlainText(), "") << "typing shows no entry";
    }
    // the word box of a shown entry does not move the selection to an
    // earlier entry of the same word: Find All searches the entry shown
    Enter(w.txtHebrewWord, QStringLiteral("4"));
    // Entries 3 and 4 share the word 'êb. Showing entry 4 writes that word into the box while
    // highlighting is on, and following it would select row 2, the first match, so that Find All
    // would send H3 instead of H4.
    w.lstHebrewWords_DblClick();
    EXPECT_EQ(w.txtHebrewWord->text(), QString::fromUtf8("'êb"));
    EXPECT_EQ(w.lstHebrewWords->currentRow(), 3);
    w.cmdFindAllHeb->click();
    EXPECT_EQ(host.QuickSearches, QStringList({"H4"}));
}

TEST_F(LexiconWindowTest, DefinitionNumbersAndTagsAreLinksInBothBoxes)
{
    frmStrongLexicon& w = Open();
    // The double-clicks are aimed at places in the laid-out text, so the window has to be on
    // screen.
    w.show();
    struct Case {
        bool Greek;        // the box clicked
        const char* Shown; // the entry shown first
        const char* Word;  // double-clicked in its definition
        // The tab expected after the double-click, which differs from the one clicked when the tag
        // belongs to the other language.
        int Tab;           // then shown
        int Row;
    };
    // A bare number stays in the language of its box, while a tag's letter chooses the tab.
    // Numbers past the end go to the last entry, as in a typed find: H175 clicked in Greek leads
    // to Hebrew row 11.
    const Case cases[] = {
        {false, "5", "H6", 0, 5},   // "Plural of H6"
        {false, "5", "8", 0, 7},    // "see also 8"
        {false, "3", "H24", 0, 11}, // past the last entry: the last
        {false, "5", "gods", 0, 4}, // no number: nothing
        {true, "12", "5", 1, 4},    // "compare 5"
        {true, "5", "G4", 1, 3},    // "from G4"
        {true, "2", "H175", 0, 11}, // another language's tag: its tab
        {true, "5", "love", 1, 4},
    };
    for (const Case& c : cases) {
        w.SSTab1->setCurrentIndex(c.Greek ? 1 : 0);
        Enter(c.Greek ? w.txtGreekWord : w.txtHebrewWord, QString::fromUtf8(c.Shown));
        DoubleClickWord(c.Greek ? w.txtGreekDefinition : w.txtHebrewDefinition, QString::fromUtf8(c.Word));
        EXPECT_EQ(w.SSTab1->currentIndex(), c.Tab) << c.Word;
        // Chosen by the tab expected, not by the box clicked, because the entry may now be shown
        // on the other side.
        QListWidget* list = c.Tab == 1 ? w.lstGreekWords : w.lstHebrewWords;
        LexiconDefinitionBox* definition = c.Tab == 1 ? w.txtGreekDefinition : w.txtHebrewDefinition;
        EXPECT_EQ(list->currentRow(), c.Row) << c.Word;
        // For a word that is no number this checks that the entry shown before is still there.
        EXPECT_TRUE(definition->toPlainText().startsWith(QString::number(c.Row + 1) + " - ")) << c.Word;
    }
}

TEST_F(LexiconWindowTest, SettingsReadAsTheyAreMeant)
{
    struct Case {
        const char* Ini;
        int Tab;
        bool Highlight;
    };
    // Only the exact value 1 selects the Greek tab or ticks the box. Other numbers and plain text
    // count as the default, so 2 and -1 do not mean true for highlightword.
    const Case cases[] = {
        {"", 0, false},
        {"tab=1\r\nhighlightword=1\r\n", 1, true},
        {"tab=0\r\nhighlightword=0\r\n", 0, false},
        {"tab=2\r\nhighlightword=2\r\n", 0, false},
        {"tab=-1\r\nhighlightword=-1\r\n", 0, false},
        {"tab=x\r\nhighlightword=yes\r\n", 0, false},
    };
    for (const Case& c : cases) {
        dir.Write("window.ini", QByteArray("[]\r\nrememberwindowsetting=1\r\n[strong]\r\n") + c.Ini);
        frmStrongLexicon& w = Open();
        EXPECT_EQ(w.SSTab1->currentIndex(), c.Tab) << c.Ini;
        EXPECT_EQ(w.chkHighlightWord->isChecked(), c.Highlight) << c.Ini;
        // the list of the tab shown is filled, the other waits for its tab
        EXPECT_EQ(w.lstHebrewWords->count(), c.Tab == 0 ? 12 : 0) << c.Ini;
        EXPECT_EQ(w.lstGreekWords->count(), c.Tab == 1 ? 12 : 0) << c.Ini;
        // Needed before the next Open, which replaces the Program that this window was built on.
        delete window.data();
    }
}

TEST_F(LexiconWindowTest, ClosingSavesTheSettings)
{
    dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[strong]\r\nleft=1500\r\ntop=900\r\n");
    frmStrongLexicon& w = Open();
    w.SSTab1->setCurrentIndex(1);
    w.chkHighlightWord->click();
    w.close();
    // Closing only requests the deletion, which is posted as an event. Without this call the
    // window would still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "closing unloads the window";
    // A second reader loads the file from disk, so the values checked are those saved and not
    // those held in the program's memory.
    clsIni ini;
    ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
    EXPECT_EQ(ini.Data("strong", "tab"), 1);
    EXPECT_EQ(ini.Data("strong", "highlightword"), 1);
    EXPECT_NE(ini.Data("strong", "left"), -1);
    EXPECT_NE(ini.Data("strong", "top"), -1);
}

TEST_F(LexiconWindowTest, ListsAreReadOnce)
{
    frmStrongLexicon& w = Open();
    ASSERT_EQ(w.lstHebrewWords->count(), 12);
    // The first switch is what reads the Greek list, so it must happen before the files are
    // removed.
    w.SSTab1->setCurrentIndex(1);
    ASSERT_EQ(w.lstGreekWords->count(), 12);
    // gone now: switching back and forth reads neither again
    ASSERT_TRUE(QFile::remove(dir.Path("strong/hebrew.idx")));
    ASSERT_TRUE(QFile::remove(dir.Path("strong/greek.idx")));
    for (int tab : {0, 1, 0, 1})
        w.SSTab1->setCurrentIndex(tab);
    EXPECT_EQ(w.lstHebrewWords->count(), 12);
    EXPECT_EQ(w.lstGreekWords->count(), 12);
    // A second read would have met a missing file and reported it, so silence confirms the
    // unchanged counts.
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(LexiconWindowTest, MissingFilesAreReportedOnceAndNeverReadAgain)
{
    // A different file is missing for each language: without the idx file there is no word list,
    // while without the dat file the list fills and only its definitions are missing.
    ASSERT_TRUE(QFile::remove(dir.Path("strong/hebrew.idx")));
    ASSERT_TRUE(QFile::remove(dir.Path("strong/greek.dat")));
    frmStrongLexicon& w = Open();
    const QString folder = dir.Path();
    ASSERT_FALSE(program->Messages().History().isEmpty());
    EXPECT_EQ(program->Messages().History().last().Symbol, MsgBox::Icon::Critical);
    // Taking the texts also empties them, so the comparison for Greek further down sees only what
    // was reported after this point.
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList({folder + "/strong/hebrew.idx" + MissingText}));
    Enter(w.txtHebrewWord, QStringLiteral("3"));
    Enter(w.txtHebrewWord, QStringLiteral("elohiym"));
    // Neither the finds nor this click may report the missing index again; the next check of the
    // messages expects the Greek file alone.
    w.cmdFindAllHeb->click();
    EXPECT_EQ(w.lstHebrewWords->count(), 0);
    EXPECT_EQ(w.txtHebrewDefinition->toPlainText(), "");
    EXPECT_TRUE(host.QuickSearches.isEmpty());

    // the Greek list is there, its entries are not
    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.lstGreekWords->count(), 12);
    Enter(w.txtGreekWord, QStringLiteral("5"));
    // Opening the tab needed only the index. The missing file is noticed when the first entry is
    // asked for, and is reported then.
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList({folder + "/strong/greek.dat" + MissingText}));
    EXPECT_EQ(w.txtGreekDefinition->toPlainText(), "");
    w.cmdFindAllGreek->click();
    // Entry 5 was found in the list but could not be shown, so there is nothing to search for.
    EXPECT_TRUE(host.QuickSearches.isEmpty());
    // put back, the files stay unread in this window's life
    dir.CopyFixture("strong/strong", "strong");
    // Another number than before, so an empty definition cannot come from the same request being
    // skipped.
    Enter(w.txtGreekWord, QStringLiteral("6"));
    w.SSTab1->setCurrentIndex(0);
    Enter(w.txtHebrewWord, QStringLiteral("3"));
    EXPECT_EQ(w.txtGreekDefinition->toPlainText(), "");
    EXPECT_EQ(w.lstHebrewWords->count(), 0);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // a new window reads them again
    delete window.data();
    // The failure was remembered by the window and not by the files, so a new window shows entry
    // 3.
    frmStrongLexicon& again = Open();
    Enter(again.txtHebrewWord, QStringLiteral("3"));
    EXPECT_TRUE(again.txtHebrewDefinition->toPlainText().startsWith("3 - "));
}

TEST_F(LexiconWindowTest, AnUnreadableFileIsReportedWithItsReason)
{
    ASSERT_TRUE(QFile::remove(dir.Path("strong/hebrew.dat")));
    // The file is removed first so that its path is free for something that exists but cannot be
    // read, which must give a different message from a missing file.
    ASSERT_TRUE(MakeUnreadable(dir.Path("strong/hebrew.dat")));
    frmStrongLexicon& w = Open();
    // The index is intact, so opening the window reports nothing; the definitions are first read
    // by this find.
    Enter(w.txtHebrewWord, QStringLiteral("3"));
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1);
    // The reason in the brackets comes from the system, so only the text around it is compared.
    EXPECT_TRUE(messages.first().startsWith(dir.Path() + "/strong/hebrew.dat cannot be read ("))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().endsWith(").  Feature will be disabled.\r\nReinstall the program to restore it"));
    EXPECT_EQ(w.txtHebrewDefinition->toPlainText(), "");
}

TEST_F(LexiconWindowTest, OwnedByTheMainWindowWithItsCaptions)
{
    frmStrongLexicon& w = Open();
    EXPECT_EQ(w.parentWidget(), host.OwnerWidget());
    // It has a parent and is still a window of its own, not a control placed inside the main
    // window.
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.windowTitle(), "Strong's Lexicon");
    EXPECT_EQ(w.SSTab1->tabText(0), "Hebrew");
    EXPECT_EQ(w.SSTab1->tabText(1), "Greek");
    EXPECT_FALSE(w.isModal());
}

// ---- the real main window -------------------------------------------------------------

TEST(LexiconWithMainWindow, FindAllRunsTheMainWindowsQuickSearch)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        folder.CopyFixture("strong/strong", "strong");
        // Only the second verse carries the tag as text. The search for entry 5 has to list that
        // verse.
        folder.Write("MINI/OldTest/judges.dat", "THE BOOK OF JUDGES\r\nchapter 1\r\n"
                                                "1 Now after the death of Joshua.\r\n"
                                                "2 And the LORD H5 said, Judah shall go up.\r\n");
    });
    ASSERT_NE(program, nullptr);
    PassageHost& host = program->MainWindowHost();
    // Declared after the program, so it is destroyed first and leaves its parent before the main
    // window goes, which would otherwise delete an object on the stack.
    frmStrongLexicon w(program->Context(), host, program->Folder());
    EXPECT_EQ(w.parentWidget(), host.OwnerWidget());
    Enter(w.txtHebrewWord, QStringLiteral("elohiym"));
    // The word found is entry 5, so the main window is asked for H5.
    w.cmdFindAllHeb->click();
    bool listed = false;
    for (const RichTextBox* box : host.OwnerWidget()->findChildren<RichTextBox*>())
        listed = listed || box->toPlainText().contains("And the LORD H5 said");
    EXPECT_TRUE(listed) << "the quick search lists the verse that carries H5";
}

// ---- the imported library -----------------------------------------------------------

TEST_F(LibraryTest, LexiconWindowOverTheLibrary)
{
    TempFolder dir;
    // Works on a copy, so the imported library itself is left alone.
    dir.CopyFolder(Library() + "/strong", "strong");
    dir.Write("window.ini", "[]\r\n");
    Program program(dir.Path());
    program.Ini().Create(dir.Path("window.ini"));
    program.SetAutomaticDialogs(true);
    // Declared before the window, which holds on to it and is destroyed first.
    RecordingPassageHost host;
    frmStrongLexicon w(program.Context(), host, program.Folder());
    w.show();
    // The full Hebrew list, which makes 8673 the last row, where 99999 ends up below.
    EXPECT_EQ(w.lstHebrewWords->count(), 8674);
    struct Case {
        const char* Typed;
        int Row;
    };
    for (const Case& c : {Case{"430", 429}, Case{"0430", 429}, Case{"elohiym", 429}, Case{"99999", 8673}}) {
        w.txtHebrewWord->setText(QString::fromUtf8(c.Typed));
        // Calls the handler directly, so these finds do not depend on keys or on the default
        // button.
        w.cmdFind_Click();
        EXPECT_EQ(w.lstHebrewWords->currentRow(), c.Row) << c.Typed;
    }
    w.txtHebrewWord->setText("430");
    w.cmdFind_Click();
    EXPECT_TRUE(w.txtHebrewDefinition->toPlainText().startsWith(QString::fromUtf8("430 - 'ĕlôhîym (el-o-heem') : ")));
    EXPECT_EQ(w.txtHebrewWord->text(), "430");
    w.cmdFindAllHeb->click();
    EXPECT_EQ(host.QuickSearches, QStringList({"H430"}));
    DoubleClickWord(w.txtHebrewDefinition, "H433");
    // A tag followed within the same language: H433 is row 432.
    EXPECT_EQ(w.lstHebrewWords->currentRow(), 432);

    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.lstGreekWords->count(), 5624);
    w.txtGreekWord->setText("agape");
    w.cmdFindGreek_Click();
    // Entry 26, found without its accents; the link to G25 in its definition then leads one row
    // up.
    EXPECT_EQ(w.lstGreekWords->currentRow(), 25);
    DoubleClickWord(w.txtGreekDefinition, "G25");
    EXPECT_EQ(w.lstGreekWords->currentRow(), 24);
    EXPECT_TRUE(program.Messages().TakeTexts().isEmpty());
}

} // namespace
