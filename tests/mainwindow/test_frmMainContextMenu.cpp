// The passage context menu: the word picked under a right click, its colour,
// the menu's first line, its commands and the word-study windows they reach,
// and the menu items that follow the data files of the open translation.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmStrongLexicon.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A title line, then one entry per CRLF line in three fields split by "|": word, definition,
// references parted by ";". The LORD entry is what the dictionary command must reach, so its
// definition holds "Jehovah", which the tests look for.
const QByteArray Dictionary = "Test Dictionary\r\n"
                              "AARON|The brother of Moses.|Exodus 4:14;Numbers 20:28\r\n"
                              "LORD|Jehovah, the name of God.|Genesis 2:4\r\n";

// A point on the left part of character `index` (its nearest caret position
// is right before it), from the box's own layout.
QPoint PointOn(RichTextBox& box, int index)
{
    // The rectangles of the caret before and after the character bound it, and the point lies a
    // quarter of the way from the first. With lefts of 100 and 112, x is (300 + 112) / 4 = 103. In
    // right-to-left text the second left is the smaller one, say 88, and x becomes 97, still
    // nearest to the caret before the character.
    QTextCursor cursor(box.document());
    cursor.setPosition(index);
    const QRect before = box.cursorRect(cursor);
    cursor.setPosition(index + 1);
    const QRect after = box.cursorRect(cursor);
    // At the end of a wrapped line the second caret sits on the next line, and its left edge would
    // say nothing about this character.
    EXPECT_EQ(before.top(), after.top()) << "character " << index << " ends its line";
    return QPoint((3 * before.left() + after.left()) / 4, before.center().y());
}

// Below the last line of the text, at the right.
QPoint BlankAfterText(RichTextBox& box)
{
    // After a final line break the end is on the empty last line, so the point then lies below
    // that line and not below the visible words.
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    const QRect end = box.cursorRect(cursor);
    const QPoint point(box.viewport()->width() - 5, end.bottom() + 20);
    // The point has to be inside the viewport to count as a click on the blank area; a longer text
    // or a smaller window would push it out.
    EXPECT_LT(point.y(), box.viewport()->height());
    return point;
}

// A press and a release of `button` as the window system sends them.
void ClickAt(RichTextBox& box, const QPoint& point, Qt::MouseButton button)
{
    // A text box takes its mouse events through its viewport, so both events go there, with the
    // point in viewport coordinates. sendEvent returns after the event is handled, so callers can
    // check the result at once.
    QWidget* viewport = box.viewport();
    const QPointF global = viewport->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    // On a release the button that caused it is still named, but the set of buttons held down is
    // already empty.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
}

QByteArray ReadFixture(const QString& name)
{
    // An ASSERT can't be used in a function that returns a value, so a file that won't open is
    // reported here and the test goes on with empty data.
    QFile file(FixturePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

class ContextMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback adds the files behind the three study commands: the translation's own
        // dictionary, the Bible names, and the Strong's folder.
        program = OpenMiniProgram(dir, [](TempFolder& folder) {
            folder.Write("MINI/Dictionary.dat", Dictionary);
            folder.Write("names.dat", ReadFixture("names/names.dat"));
            folder.CopyFixture("strong/strong", "strong");
        });
        // A fatal failure in SetUp keeps the test body from running; without it Main() would
        // dereference a null program.
        ASSERT_NE(program, nullptr);
        frmMain& main = Main();
        // The click points come from the box's layout, so the window gets a fixed size and
        // Form_Resize is called directly instead of waiting for a resize event.
        main.resize(900, 600);
        main.Form_Resize();
        // The menu "shows": its first line is recorded and the chosen item,
        // if any, is triggered, as a click on it would.
        main.PopupMenu = [this](QMenu& menu, const QPoint&) {
            // Choose is read when the menu pops up, not when this function is installed, so a test
            // can change it before each click.
            EXPECT_EQ(&menu, Main().mnuRightClick);
            Captions.append(Main().mnuRightclickWord->text());
            if (Choose != nullptr)
                Choose->trigger();
        };
    }
    // Dereferences without a check, so it may be used only while the main window is open.
    frmMain& Main() { return *program->MainWindowIfOpen(); }
    RichTextBox& Box() { return *Main().rtfPassage; }

    void ShowText(const QString& text)
    {
        ASSERT_TRUE(Main().ShowTitledText(QStringLiteral("Test"), text));
        Box().verticalScrollBar()->setValue(0);
    }
    QPoint PointOn(int index) { return ::PointOn(Box(), index); }
    QPoint BlankAfterText() { return ::BlankAfterText(Box()); }
    void ClickAt(const QPoint& point, Qt::MouseButton button) { ::ClickAt(Box(), point, button); }
    void RightClickOn(const QString& text, const QString& word, int offset = 1)
    {
        const int at = static_cast<int>(text.indexOf(word));
        ASSERT_GE(at, 0) << word.toStdString();
        ClickAt(PointOn(at + offset), Qt::RightButton);
    }
    // The colour of the characters [start, start + length) (empty when
    // they differ); the selection is left as it was.
    std::optional<QColor> ColorOf(int start, int length)
    {
        const int caret = Box().SelStart();
        const int selected = Box().SelLength();
        Box().Select(start, length);
        const std::optional<QColor> color = Box().SelColor();
        Box().Select(caret, selected);
        return color;
    }
    QColor Highlight() const { return ColorFromBgr(program->Settings.Display.RightClickColor); }
    // The word the pick marks (the range of the mark drawn over the box in
    // the right-click colour as background; {-1, 0} when none).
    std::pair<int, int> PickMark()
    {
        for (const QTextEdit::ExtraSelection& mark : Box().extraSelections()) {
            if (mark.format.background().color() == Highlight())
                return {mark.cursor.selectionStart(), mark.cursor.selectionEnd() - mark.cursor.selectionStart()};
        }
        return {-1, 0};
    }
    QColor PassageColor() const { return ColorFromBgr(program->Settings.Display.Passage.ForeColor); }

    // Declared before the program, so it is destroyed after it and the folder is still there while
    // the program closes.
    TempFolder dir;
    std::unique_ptr<Program> program;
    // Gets one entry per popup, so comparing it with a one-item list also proves that the menu
    // came up exactly once.
    QStringList Captions;
    QAction* Choose = nullptr;
};

// One right click and its expected pick. The strings are UTF-8 and are converted before use, so
// the offset counts characters of the converted word, not bytes.
struct PickCase {
    const char* text;
    const char* word;   // the word clicked ("" = the blank area after the text)
    int offset;         // the character of it under the pointer
    const char* picked; // what the pick takes
};

// The word rule of the program: letters and digits of every script; an
// apostrophe, a hyphen, a space, punctuation and a line break end a word; so
// does the end of the text.
TEST_F(ContextMenuTest, RightClickPicksTheWholeWordUnderThePointer)
{
    const PickCase cases[] = {
        {"In the beginning God created", "beginning", 4, "beginning"},
        {"In the beginning God created", "beginning", 0, "beginning"},
        {"and the LORD'S house", "LORD'S", 2, "LORD"},
        {"created H1254 the heaven", "H1254", 3, "H1254"},
        {"God H430 said", "H430", 0, "H430"},
        {"the well-watered garden", "watered", 2, "watered"},
        {"unto CÆSAR the things", "CÆSAR", 3, "CÆSAR"},
        {"ἐν ἀρχῇ ἦν ὁ λόγος", "λόγος", 3, "λόγος"},
        {"בְּרֵאשִׁית בָּרָא אֱלֹהִים", "בָּרָא", 2, "בָּרָא"},
        {"first line\nsecond", "second", 2, "second"},
        {"and the earth", "earth", 4, "earth"},
        {"and the earth", "", 0, "earth"},
        {"and the earth.\n", "", 0, ""},
    };
    for (const PickCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString word = QString::fromUtf8(c.word);
        const QString picked = QString::fromUtf8(c.picked);
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        ShowText(text);
        Captions.clear();
        if (word.isEmpty())
            ClickAt(BlankAfterText(), Qt::RightButton);
        else
            RightClickOn(text, word, c.offset);
        EXPECT_EQ(Main().PickedText(), picked);
        EXPECT_EQ(Captions, QStringList{"<" + picked + ">"});
        if (picked.isEmpty())
            continue;
        // the word, and only the word, marked in the right-click colour (the
        // text keeps its colour); the caret at its start with nothing selected
        const int start = static_cast<int>(Box().Text().indexOf(picked));
        EXPECT_EQ(PickMark(), std::make_pair(start, static_cast<int>(picked.size())));
        EXPECT_EQ(ColorOf(start, static_cast<int>(picked.size())), PassageColor());
        EXPECT_EQ(Box().SelStart(), start);
        EXPECT_EQ(Box().SelLength(), 0);
    }
}

TEST_F(ContextMenuTest, TheNextPressGivesThePickedWordThePassageColourAgain)
{
    const QString text = QStringLiteral("In the beginning God created the heaven");
    ShowText(text);
    const int word = static_cast<int>(text.indexOf("beginning"));
    for (Qt::MouseButton press : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(press == Qt::LeftButton ? "left" : "right");
        RightClickOn(text, QStringLiteral("beginning"), 5);
        ASSERT_EQ(PickMark(), std::make_pair(word, 9));
        // the press lands far from the word (the caret moves there)
        ClickAt(PointOn(static_cast<int>(text.indexOf("heaven")) + 2), press);
        // (a right press picks the word it lands on: the mark goes there)
        EXPECT_NE(PickMark(), std::make_pair(word, 9));
        if (press == Qt::LeftButton) {
            EXPECT_EQ(PickMark(), std::make_pair(-1, 0));
        }
        EXPECT_EQ(ColorOf(word, 9), PassageColor());
    }
    // a passage shown after the pick keeps its own colours at the next press
    RightClickOn(text, QStringLiteral("God"));
    Box().SetTextRTF("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 Another text, red all through\\par}");
    ClickAt(PointOn(3), Qt::LeftButton);
    EXPECT_EQ(ColorOf(0, 30), QColor(Qt::red));
}

// A caption of up to 40 characters is shown whole; a longer one becomes its first 20, "..." and
// its last 20. At 41 only the "u" at index 20 drops out, which makes the caption longer than the
// selection, and at 50 the ten characters from "u" to "3" go. The picked text itself is not cut.
TEST_F(ContextMenuTest, ASelectionIsTakenWholeAndItsCaptionCutPastFortyCharacters)
{
    struct Case {
        int length;
        const char* caption;
    };
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const Case cases[] = {
        {40, "<abcdefghijklmnopqrstuvwxyz0123456789ABCD>"},
        {41, "<abcdefghijklmnopqrst...vwxyz0123456789ABCDE>"},
        {50, "<abcdefghijklmnopqrst...456789ABCDEFGHIJKLMN>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ShowText(text);
        Captions.clear();
        Box().Select(0, c.length);
        // The press must land inside the selection to test that it is kept and taken instead of
        // the single word under the pointer.
        ClickAt(PointOn(5), Qt::RightButton); // on the selection
        EXPECT_EQ(Captions, QStringList{QString::fromLatin1(c.caption)});
        EXPECT_EQ(Main().PickedText(), text.left(c.length));
        EXPECT_EQ(Box().SelLength(), c.length); // the selection stays
    }
    // spaces around a selection are off the caption, not off the picked text
    ShowText(QStringLiteral("  two words  and more"));
    Captions.clear();
    // Thirteen characters: two spaces, the nine of "two words" and two spaces.
    Box().Select(0, 13);
    ClickAt(PointOn(4), Qt::RightButton);
    EXPECT_EQ(Captions, QStringList{"<two words>"});
    EXPECT_EQ(Main().PickedText(), "  two words  ");
    // a left release with a selection updates the picked text, shows no menu
    Captions.clear();
    Box().Select(2, 3);
    // Only the release is sent, not ClickAt, because a left press would act on the selection
    // before the release could read it.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(PointOn(3)), Box().viewport()->mapToGlobal(QPointF(PointOn(3))),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Box().viewport(), &up);
    EXPECT_EQ(Main().PickedText(), "two");
    EXPECT_TRUE(Captions.isEmpty());
}

// The same command has two outcomes: a selection goes to the clipboard with its rich formats,
// while a word picked without one goes as text/plain alone.
TEST_F(ContextMenuTest, CopyKeepsTheFormatsOfASelectionAndPutsAPickedWordAsPlainText)
{
    const QString text = QStringLiteral("In the beginning God created");
    ShowText(text);
    Box().Select(7, 9);
    // Bold gives the rich formats something to show; the "font-weight" check on the HTML below
    // depends on it.
    Box().SetSelBold(true);
    Choose = Main().mnuRightclickCopy;
    ClickAt(PointOn(9), Qt::RightButton);
    // The clipboard owns this object and replaces it at the next copy, so the pointer is fetched
    // again after the second click.
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "beginning");
    EXPECT_TRUE(copied->hasFormat("text/rtf")) << copied->formats().join(" ").toStdString();
    EXPECT_TRUE(copied->html().contains("font-weight")) << copied->html().toStdString();

    // Drops the selection; otherwise the next right click could take it instead of picking "God".
    Box().SetSelStart(0);
    RightClickOn(text, QStringLiteral("God"));
    copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->formats(), QStringList{"text/plain"});
    EXPECT_EQ(copied->text(), "God");
}

TEST_F(ContextMenuTest, TheLexiconCommandChoosesTheTabByACapitalH)
{
    struct Case {
        const char* text;
        const char* word;
        int tab;
        const char* inWordBox;
        const char* definitionHas;
    };
    const Case cases[] = {
        {"created H1 the", "H1", 0, "1", "father"},
        {"created G2 the", "G2", 1, "2", "Aar"},
        {"created h1 the", "h1", 1, "1", "A"},
        // a word before its tag: the tag's entry
        {"created H1 the", "created", 0, "1", "father"},
        {"Jesus G2 wept", "Jesus", 1, "2", "Aar"},
        // a word with no tag beside it: looked up as a word in the tab shown
        {"and God said", "God", 1, "God", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ShowText(QString::fromUtf8(c.text));
        Choose = Main().mnuRightclickStrongLexicon;
        RightClickOn(QString::fromUtf8(c.text), QString::fromUtf8(c.word));
        frmStrongLexicon* lexicon = program->StrongLexiconWindowIfOpen();
        ASSERT_NE(lexicon, nullptr);
        EXPECT_TRUE(lexicon->isVisible());
        EXPECT_EQ(lexicon->SSTab1->currentIndex(), c.tab);
        QLineEdit* box = c.tab == 0 ? lexicon->txtHebrewWord : lexicon->txtGreekWord;
        EXPECT_EQ(box->text(), c.inWordBox);
        const QString definition =
            (c.tab == 0 ? lexicon->txtHebrewDefinition : lexicon->txtGreekDefinition)->toPlainText();
        EXPECT_TRUE(definition.contains(QString::fromUtf8(c.definitionHas))) << definition.toStdString();
    }
    // one window throughout
    EXPECT_EQ(program->StrongLexiconWindowIfOpen(), &program->StrongLexiconWindow());
}

// Follows four commands from the click to their result: two open a window of their own with the
// word filled in, and two act on boxes of the main window and replace the passage.
TEST_F(ContextMenuTest, EachCommandReachesItsWindowOrBox)
{
    frmMain& main = Main();
    const QString text = QStringLiteral("And Aaron spake unto the LORD in Genesis 2:1.");
    ShowText(text);

    Choose = main.mnuRightclickDicionary;
    RightClickOn(text, QStringLiteral("LORD"));
    frmDictionary* dictionary = program->DictionaryWindowIfOpen();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->isVisible());
    // The study windows belong to the main window, which as their parent also deletes them with
    // itself.
    EXPECT_EQ(dictionary->parentWidget(), &main);
    EXPECT_EQ(dictionary->txtWord->text(), "LORD");
    EXPECT_TRUE(dictionary->txtDefinition->toPlainText().contains("Jehovah"))
        << dictionary->txtDefinition->toPlainText().toStdString();

    Choose = main.mnuRichtclickBiblenames;
    RightClickOn(text, QStringLiteral("Aaron"));
    frmBibleNames* names = program->BibleNamesWindowIfOpen();
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(names->parentWidget(), &main);
    EXPECT_EQ(names->txtWord->text(), "Aaron");
    EXPECT_TRUE(names->txtDefinition->toPlainText().contains("uncertain"))
        << names->txtDefinition->toPlainText().toStdString();

    // a selection with spaces: trimmed for the searches
    ShowText(text);
    Choose = main.mnuRightclickSearch;
    // Takes " Aaron " with a space on each side, from position 3 to 9; the query box must get the
    // bare word.
    Box().Select(3, 7);
    ClickAt(PointOn(6), Qt::RightButton);
    EXPECT_EQ(main.txtQuery->text(), "Aaron");
    EXPECT_TRUE(main.lblTitle->text().startsWith("Search results for \"Aaron\""))
        << main.lblTitle->text().toStdString();

    // The search has put its results in the passage box, so the text must be shown again before
    // its positions can be used.
    ShowText(text);
    Choose = main.mnuRightClickLookupReference;
    const int reference = static_cast<int>(text.indexOf("Genesis"));
    // Eleven characters, "Genesis 2:1", leaving out the full stop after it.
    Box().Select(reference, 11);
    ClickAt(PointOn(reference + 2), Qt::RightButton);
    EXPECT_EQ(main.txtReference->text(), "Genesis 2:1");
    EXPECT_TRUE(main.lblTitle->text().startsWith("GENESIS 2")) << main.lblTitle->text().toStdString();
    EXPECT_TRUE(Box().Text().contains("Thus the heavens")) << Box().Text().toStdString();

    // Taken once at the end, so it covers all four commands: none of them may have left a message.
    const QStringList messages = program->Messages().TakeTexts();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The two kinds of item react differently to a missing file: the dictionary items disappear, while
// the lexicon items stay and are greyed out.
TEST_F(ContextMenuTest, StudyItemsFollowTheFilesOfTheOpenTranslation)
{
    frmMain& main = Main();
    // The first two values are visibility and the last two the enabled state, each for the
    // References menu and then the context menu.
    auto shown = [&] {
        return std::array<bool, 4>{main.mnuReferencesDictionary->isVisible(), main.mnuRightclickDicionary->isVisible(),
                                   main.mnuReferencesStrongLexicon->isEnabled(),
                                   main.mnuRightclickStrongLexicon->isEnabled()};
    };
    EXPECT_EQ(shown(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(main.mnuReferencesDictionary->isEnabled());
    EXPECT_TRUE(main.mnuReferencesNamesDictionary->isEnabled());

    // OTHER has no dictionary; the lexicon goes meanwhile
    ASSERT_TRUE(QFile::remove(dir.Path("strong/hebrew.dat")));
    // Index 1 is the OTHER translation and index 0 is MINI. The items are compared after each
    // switch, by which time they must match the files on disk.
    main.mnuToolsTranslations_Click(1);
    // Makes sure that the switch took place before the items are judged by it.
    ASSERT_TRUE(main.windowTitle().startsWith("Other Version"));
    EXPECT_EQ(shown(), (std::array<bool, 4>{false, false, false, false}));

    // Any content will do, as only the file being there matters for the items. The rest of the
    // strong folder was left alone, so the missing Hebrew file by itself had disabled the lexicon.
    dir.Write("strong/hebrew.dat", "x\r\n");
    main.mnuToolsTranslations_Click(0);
    EXPECT_EQ(shown(), (std::array<bool, 4>{true, true, true, true}));
    program->Messages().TakeTexts();
}

TEST_F(ContextMenuTest, TheReferencesItemsOpenOneWindowEach)
{
    frmMain& main = Main();
    main.mnuReferencesDictionary->trigger();
    frmDictionary* dictionary = program->DictionaryWindowIfOpen();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->isVisible());
    main.mnuReferencesDictionary->trigger();
    EXPECT_EQ(program->DictionaryWindowIfOpen(), dictionary);

    main.mnuReferencesNamesDictionary->trigger();
    ASSERT_NE(program->BibleNamesWindowIfOpen(), nullptr);
    EXPECT_TRUE(program->BibleNamesWindowIfOpen()->isVisible());

    main.mnuReferencesStrongLexicon->trigger();
    frmStrongLexicon* lexicon = program->StrongLexiconWindowIfOpen();
    ASSERT_NE(lexicon, nullptr);
    EXPECT_TRUE(lexicon->isVisible());

    // a closed window (it goes away) is replaced by a fresh one at once
    lexicon->close();
    EXPECT_EQ(program->StrongLexiconWindowIfOpen(), nullptr);
    main.mnuReferencesStrongLexicon->trigger();
    ASSERT_NE(program->StrongLexiconWindowIfOpen(), nullptr);
    EXPECT_NE(program->StrongLexiconWindowIfOpen(), lexicon);
    EXPECT_TRUE(program->StrongLexiconWindowIfOpen()->isVisible());

    // the dictionary of another translation is another window
    main.mnuToolsTranslations_Click(1);
    dir.Write("OTHER/Dictionary.dat", "Other\r\nZION|A hill.|\r\n");
    frmDictionary& other = program->DictionaryWindow();
    EXPECT_NE(&other, dictionary);
    EXPECT_EQ(other.FilePath(), program->Translation().DictionaryPath);
    program->Messages().TakeTexts();
}

// Over the imported library: the dictionary behind a word of the KJV, the
// lexicon entry behind a Strong's tag of the KJVS, and the verses that carry it.
class ContextMenuLibraryTest : public LibraryTest {
protected:
    std::unique_ptr<Program> Open(const char* version)
    {
        // Works on copies in the test's own folder, so nothing a test writes reaches the library.
        for (const char* folder : {"KJV", "KJVS", "strong", "notes"})
            dir.CopyFolder(Library() + "/" + folder, folder);
        QFile::copy(Library() + "/names.dat", dir.Path("names.dat"));
        dir.Write("bookmarks.dat", "");
        // The settings name the version to load at start, so Form_Load goes straight to it without
        // a choice in the window. The QByteArray makes "+" join the pieces, which plain character
        // pointers can't do.
        dir.Write("window.ini",
                  QByteArray("[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=") + version + "\r\n");
        auto program = std::make_unique<Program>(dir.Path());
        // Set before any window is connected or loaded, so it already applies to dialogs raised
        // while loading.
        program->SetAutomaticDialogs(true);
        program->ConnectWindows();
        EXPECT_TRUE(program->LoadVersionWindow().Form_Load());
        frmMain* main = program->MainWindowIfOpen();
        EXPECT_NE(main, nullptr);
        // The EXPECT above doesn't stop the function, so the pointer is checked again; the tests
        // assert on the window themselves before using it.
        if (main != nullptr) {
            main->resize(1000, 700);
            main->Form_Resize();
            main->PopupMenu = [this](QMenu&, const QPoint&) {
                if (Choose != nullptr)
                    Choose->trigger();
            };
        }
        return program;
    }
    // Shows a verse and right-clicks the first `word` standing after `after`.
    static void RightClickIn(frmMain& main, const QString& reference, const QString& after, const QString& word)
    {
        main.txtReference->setText(reference);
        main.cmdGet_Click();
        const QString text = main.rtfPassage->Text();
        // If `after` is missing, its index of -1 makes the second search start at the last
        // character. No word of several letters can be found from there, so the next check fails
        // and prints the text.
        const int at = static_cast<int>(text.indexOf(word, text.indexOf(after)));
        ASSERT_GE(at, 0) << text.toStdString();
        main.rtfPassage->verticalScrollBar()->setValue(0);
        QTextCursor cursor(main.rtfPassage->document());
        // The caret is put on the word so that ensureCursorVisible scrolls to it. PointOn gives
        // viewport coordinates, and a word outside the view couldn't be clicked.
        cursor.setPosition(at);
        main.rtfPassage->setTextCursor(cursor);
        main.rtfPassage->ensureCursorVisible();
        ClickAt(*main.rtfPassage, PointOn(*main.rtfPassage, at + 1), Qt::RightButton);
        // Confirms the pick itself, so a later failure points to the command and not to the click.
        EXPECT_EQ(main.PickedText(), word);
    }

    // The program is a local of each test and is destroyed before this folder, which belongs to
    // the fixture.
    TempFolder dir;
    QAction* Choose = nullptr;
};

TEST_F(ContextMenuLibraryTest, LordInGenesis2Verse4HasADictionaryEntry)
{
    std::unique_ptr<Program> program = Open("KJV");
    ASSERT_NE(program->MainWindowIfOpen(), nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    // A hidden item would mean that the dictionary file was not found, and triggering it would say
    // nothing about the entry.
    ASSERT_TRUE(main.mnuRightclickDicionary->isVisible());
    Choose = main.mnuRightclickDicionary;
    RightClickIn(main, QStringLiteral("Genesis 2:4"), QStringLiteral("These"), QStringLiteral("LORD"));
    frmDictionary* dictionary = program->DictionaryWindowIfOpen();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->isVisible());
    EXPECT_TRUE(dictionary->txtDefinition->toPlainText().contains("Jehovah"))
        << dictionary->txtDefinition->toPlainText().toStdString();
    // The entry must bring its list of references along, not just the definition.
    EXPECT_GT(dictionary->lstReferences->count(), 0);
    const QStringList messages = program->Messages().TakeTexts();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(ContextMenuLibraryTest, AStrongsTagLandsOnItsLexiconEntryAndItsVerses)
{
    std::unique_ptr<Program> program = Open("KJVS");
    ASSERT_NE(program->MainWindowIfOpen(), nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    ASSERT_TRUE(main.mnuRightclickStrongLexicon->isEnabled());
    Choose = main.mnuRightclickStrongLexicon;
    RightClickIn(main, QStringLiteral("Genesis 1:1"), QStringLiteral("God"), QStringLiteral("H430"));
    frmStrongLexicon* lexicon = program->StrongLexiconWindowIfOpen();
    ASSERT_NE(lexicon, nullptr);
    EXPECT_TRUE(lexicon->isVisible());
    EXPECT_EQ(lexicon->SSTab1->currentIndex(), 0);
    EXPECT_EQ(lexicon->txtHebrewWord->text(), "430");
    EXPECT_TRUE(lexicon->txtHebrewDefinition->toPlainText().contains(QString::fromUtf8("ĕlôhîym")))
        << lexicon->txtHebrewDefinition->toPlainText().toStdString();

    // the word before a tag: its tag's entry
    RightClickIn(main, QStringLiteral("Genesis 1:1"), QStringLiteral("God"), QStringLiteral("created"));
    EXPECT_EQ(lexicon->SSTab1->currentIndex(), 0);
    EXPECT_EQ(lexicon->txtHebrewWord->text(), "1254");
    EXPECT_TRUE(lexicon->txtHebrewDefinition->toPlainText().contains("to create"))
        << lexicon->txtHebrewDefinition->toPlainText().toStdString();
    RightClickIn(main, QStringLiteral("Genesis 1:1"), QStringLiteral("God"), QStringLiteral("H430"));

    program->Translation().MaxSearchResults = 10000; // every verse of the tag (about 2,600)
    lexicon->cmdFindAllHeb_Click();
    EXPECT_EQ(main.txtQuery->text(), "H430");
    EXPECT_TRUE(main.lblTitle->text().startsWith("Search results for \"H430\"")) << main.lblTitle->text().toStdString();
    EXPECT_TRUE(main.rtfPassage->Text().startsWith("Genesis 1:1 ")) << main.rtfPassage->Text().left(80).toStdString();
    const QStringList messages = program->Messages().TakeTexts();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

} // namespace
