// The main window's side of the bookmarks: the Bookmarks menu read from
// bookmarks.dat (damaged, unreadable, missing and very long files), its two
// commands opening the add and organize windows, the add window offering the
// passage the title names, and a bookmark chosen from the menu shown under
// its bookmark title.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include "BookmarkTestSupport.h"
#include "GuiTestSupport.h"
#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The tests drive the program's own windows on a temporary folder and compare the views of the
// same data: the bytes of bookmarks.dat, the parallel name and reference lists of the main window,
// and the visible menu entries. Tests on this fixture start from three known bookmarks, while the
// BookmarkMenu tests open a program themselves because they need another file at start-up. The add
// window writes to the file at once, but the organize window edits a working copy that reaches
// file and menu only through cmdSave_Click. A question is answered from a queue, so the answer has
// to be queued before the step that asks.
class MainWindowBookmarksTest : public MainWindowTest {
protected:
    // The file has to be in place before the program reads it at start-up; the check at the end of
    // SetUp depends on that.
    void Prepare(TempFolder& folder) override { folder.Write("bookmarks.dat", ThreeBookmarks); }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // next line would use a main window that may not exist.
        if (HasFatalFailure())
            return;
        // A fatal failure here keeps the test body from running, so the tests can take the three
        // bookmarks as given.
        ASSERT_EQ(Main().BookmarkNames(), ThreeNames);
    }

    QByteArray File() const { return dir.Read("bookmarks.dat"); }
    // The two windows as the Bookmarks menu opens them.
    frmAddBookmark& Add()
    {
        Main().mnuBookmarksAdd_Click();
        return *Main().AddBookmarkWindow();
    }
    // The reference is good only until the window is saved, cancelled or closed: it is then
    // deleted, and the next call opens another one. The add window, by contrast, is hidden and
    // used again.
    frmOrganizeBookmarks& Organize()
    {
        Main().mnuBookmarksOrganize_Click();
        return *Main().OrganizeBookmarksWindow();
    }
    // What the Bookmarks menu shows below its separator.
    QStringList MenuItems()
    {
        QStringList shown;
        const QList<QAction*> actions = Main().mnuBookmarks->actions();
        // With two commands above the separator its index is 2 and the scan starts at 3. Hidden
        // actions are left out, so the result is what a user would see.
        for (qsizetype i = actions.indexOf(Main().mnuBookmarksLine) + 1; i < actions.size(); ++i) {
            if (actions.at(i)->isVisible())
                shown.append(actions.at(i)->text());
        }
        return shown;
    }
};

TEST_F(MainWindowBookmarksTest, EnterAddsOneLineAtTheEndAndEscCancels)
{
    frmMain& main = Main();
    frmAddBookmark& w = Add();
    EXPECT_EQ(w.windowTitle(), "Add Bookmark");
    EXPECT_EQ(w.txtReference->text(), main.lblTitle->text());
    EXPECT_TRUE(w.txtName->text().isEmpty());

    // A comma and double quotes in the name are kept through the file.
    const QString name = QStringLiteral("Say \"yes\", & amen");
    TypeKeys(w.txtName, name);
    w.txtReference->setText("Jude 1");
    Press(w.txtName, Qt::Key_Return);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // In the file each field stands in double quotes and a quote inside it is doubled, so the
    // comma in the name does not end the field. The new line goes after the three old ones, which
    // keep their bytes.
    const QByteArray added = ThreeBookmarks + "\"Say \"\"yes\"\", & amen\",\"Jude 1\"\r\n";
    EXPECT_EQ(File().toStdString(), added.toStdString());
    EXPECT_EQ(main.BookmarkNames(), ThreeNames + QStringList{name});
    EXPECT_EQ(main.BookmarkReferences(), ThreeReferences + QStringList{"Jude 1"});
    EXPECT_EQ(MenuItems().size(), 4);
    // Qt takes a single & in a menu text as the mark of a shortcut letter, so the caption doubles
    // it, while the stored name keeps one.
    EXPECT_EQ(main.mnuBookmarksBookmarks.constLast()->text(), "Say \"yes\", && amen");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.txtName->text().isEmpty());
    EXPECT_TRUE(w.txtReference->text().isEmpty());

    // Esc: nothing is written and the next showing starts empty again.
    frmAddBookmark& again = Add();
    // The same window object comes back, so text left over from the last showing would reappear if
    // hiding it did not clear the boxes.
    EXPECT_EQ(&again, &w);
    EXPECT_EQ(w.txtReference->text(), main.lblTitle->text());
    TypeKeys(w.txtName, "Dropped");
    Press(w.txtReference, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.txtName->text().isEmpty());
    EXPECT_EQ(main.BookmarkNames().size(), 4);
    EXPECT_EQ(File().toStdString(), added.toStdString());

    // Enter with the focus on Cancel cancels.
    Add();
    // With a name filled in, a Return wrongly taken as OK would add a fifth bookmark and show up
    // in the count below.
    w.txtName->setText("Focus on cancel");
    w.Command2->setFocus();
    Press(w.Command2, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(main.BookmarkNames().size(), 4);
}

TEST_F(MainWindowBookmarksTest, ChoosingFromTheMenuShowsThePassageUnderItsBookmarkTitle)
{
    frmMain& main = Main();
    // The menu's action list counts bookmarks from 1: at(1) is the first bookmark and at(3) the
    // third. Slot 0 belongs to no bookmark.
    main.mnuBookmarksBookmarks.at(1)->trigger();
    EXPECT_EQ(main.lblTitle->text(), "Bookmark: JOHN 3:16 -- Morning");
    EXPECT_TRUE(main.rtfPassage->Text().contains("16 For God so loved the world")) << S(main.rtfPassage->Text());
    main.mnuBookmarksBookmarks.at(3)->trigger();
    EXPECT_EQ(main.lblTitle->text(), "Bookmark: JOHN 2:1 -- Wedding");
}

TEST_F(MainWindowBookmarksTest, ChoosingPreviewsThroughTheReferenceEngineOnly)
{
    frmMain& main = Main();
    // Title and position are noted before the organize window opens and compared after two
    // previews, since a preview must not move the main window.
    const QString title = main.lblTitle->text();
    const QString place = program->Bible().Standard();
    frmOrganizeBookmarks& w = Organize();
    EXPECT_EQ(w.windowTitle(), "Organize Bookmarks");
    EXPECT_EQ(Entries(w), ThreeNames);
    EXPECT_EQ(w.WorkingReferences(), ThreeReferences);
    EXPECT_FALSE(w.txtName->isEnabled());
    EXPECT_FALSE(w.txtReference->isEnabled());
    EXPECT_TRUE(w.txtPassage->isReadOnly());

    // Nothing chosen: Update and Remove do nothing and ask nothing.
    w.txtName->setText("Ignored");
    // setText works on a disabled box too, so Update has a text it could wrongly apply when no row
    // is chosen.
    w.cmdUpdate_Click();
    w.cmdRemove_Click();
    EXPECT_EQ(Entries(w), ThreeNames);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // Choose counts rows from 0, unlike the menu's actions: row 1 is "Creation", which is at(2) in
    // the menu.
    Choose(w, 1);
    EXPECT_TRUE(w.txtName->isEnabled());
    EXPECT_TRUE(w.txtReference->isEnabled());
    EXPECT_EQ(S(Boxes(w)), S(QStringList{"Creation", "Genesis 1:1-3",
                                         "GENESIS 1 \n1 In the beginning God created the heaven and the earth.\n"
                                         "2 And the earth was without form, and void; and darkness was upon the face "
                                         "of the deep.\n3 And God said, Let there be light: and there was light.\n"}));
    // (the added word in italics, as the passage shows it)
    const QTextCursor added = w.txtPassage->document()->find(QStringLiteral("darkness was"));
    ASSERT_FALSE(added.isNull());
    QTextCursor inside(w.txtPassage->document());
    // charFormat describes the character before the cursor. One step back from the end of
    // "darkness was" the cursor stands between the last two letters, so the format read is that of
    // the "a" in "was".
    inside.setPosition(added.selectionEnd() - 1);
    EXPECT_TRUE(inside.charFormat().fontItalic());
    Choose(w, 0);
    EXPECT_EQ(w.txtName->text(), "Morning");
    EXPECT_TRUE(w.txtPassage->toPlainText().contains("16 For God so loved the world"));
    EXPECT_EQ(main.lblTitle->text(), title);
    EXPECT_EQ(program->Bible().Standard(), place);

    // A book whose file is gone: the preview says so, nothing breaks.
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/newtest/Jude.dat")));
    // Row 0 is still chosen, so Update puts this reference in place of the first bookmark's in the
    // working list.
    w.txtReference->setText("Jude 1");
    w.cmdUpdate_Click();
    EXPECT_EQ(w.WorkingReferences().at(0), "Jude 1");
    EXPECT_TRUE(w.txtPassage->toPlainText().startsWith("Err #53 ocurred")) << S(w.txtPassage->toPlainText());
    // Update has changed only the window's working copy; the main window's list stays as it was
    // because OK is not pressed.
    EXPECT_EQ(main.BookmarkReferences(), ThreeReferences);
    w.cmdCancel_Click();
}

// A bookmark added while a reference list is shown opens the whole list.
TEST_F(MainWindowBookmarksTest, BookmarkOfAReferenceListOpensTheWholeList)
{
    frmMain& main = Main();
    main.txtReference->setText("Gen 1:1, jn 3:16");
    emit main.txtReference->returnPressed();
    const QString both = main.rtfPassage->Text();
    ASSERT_TRUE(both.contains("16 For God")) << both.toStdString();
    frmAddBookmark& add = Add();
    add.txtName->setText("Two");
    add.Command1_Click();
    // Going to another passage first makes sure that the text compared below comes from opening
    // the bookmark and is not left over from the first lookup.
    main.txtReference->setText("Jude 1");
    emit main.txtReference->returnPressed();
    // Three bookmarks were there already, so the added one has index 4.
    main.mnuBookmarksBookmarks_Click(4);
    EXPECT_EQ(main.rtfPassage->Text(), both);
    EXPECT_EQ(main.lblTitle->text(), "Bookmark: GENESIS 1:1, JOHN 3:16 -- Two");
}

TEST_F(MainWindowBookmarksTest, RemoveAsksAndCancelOrClosingDropsEverything)
{
    frmMain& main = Main();
    // The second pass also shows that the first one left nothing behind, as it opens a new window
    // and expects the full list again.
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "close button");
        frmOrganizeBookmarks& w = Organize();
        EXPECT_EQ(Entries(w), ThreeNames);
        Choose(w, 0);
        program->Messages().QueueAnswer(MsgBox::Answer::No);
        w.cmdRemove_Click();
        // A question that names the bookmark it removes, No by default.
        ASSERT_EQ(program->Messages().History().size(), 1);
        // The history has to be looked at before TakeTexts, which empties it; that is why the
        // second pass finds one entry again and not four.
        EXPECT_EQ(program->Messages().History().at(0).Symbol, MsgBox::Icon::Question);
        EXPECT_EQ(program->Messages().History().at(0).Choice, MsgBox::Buttons::YesNo);
        EXPECT_EQ(program->Messages().History().at(0).Default, MsgBox::Answer::No);
        EXPECT_EQ(program->Messages().TakeTexts(), QStringList{"Remove the bookmark \"Morning\"?"});
        EXPECT_EQ(Entries(w), ThreeNames);
        EXPECT_EQ(w.WorkingReferences(), ThreeReferences);

        // Yes on the middle one: the first entry is chosen next.
        Choose(w, 1);
        program->Messages().QueueAnswer(MsgBox::Answer::Yes);
        w.cmdRemove_Click();
        EXPECT_EQ(program->Messages().TakeTexts(), QStringList{"Remove the bookmark \"Creation\"?"});
        EXPECT_EQ(Entries(w), (QStringList{"Morning", "Wedding"}));
        // Names and references are two lists matched by position, so a removal has to take the
        // same index out of both.
        EXPECT_EQ(w.WorkingReferences(), (QStringList{"John 3:16", "John 2:1"}));
        EXPECT_EQ(w.lstBookmarks->currentRow(), 0);
        EXPECT_EQ(w.txtName->text(), "Morning");
        EXPECT_EQ(w.txtReference->text(), "John 3:16");

        // A QPointer turns null when its object is deleted, which tells a destroyed window from
        // one that is only hidden.
        QPointer<frmOrganizeBookmarks> open(&w);
        if (byCancel)
            w.cmdCancel_Click();
        else
            w.close();
        // The deletion is deferred, so the pointer clears only once the pending events have run.
        // From here on w must not be used.
        Flush();
        EXPECT_TRUE(open.isNull());
        EXPECT_EQ(File().toStdString(), ThreeBookmarks.toStdString());
        EXPECT_EQ(main.BookmarkNames(), ThreeNames);
        EXPECT_EQ(main.BookmarkReferences(), ThreeReferences);
        EXPECT_EQ(MenuItems(), ThreeNames);
    }
}

TEST_F(MainWindowBookmarksTest, RemovingTheLastBookmarkEmptiesTheBoxesAndOkEmptiesFileAndMenu)
{
    frmMain& main = Main();
    frmOrganizeBookmarks& w = Organize();
    Choose(w, 2);
    // Choosing once is enough, because each removal chooses a remaining entry by itself. The count
    // goes 2, 1, 0.
    for (int left = 2; left >= 0; --left) {
        program->Messages().QueueAnswer(MsgBox::Answer::Yes);
        w.cmdRemove_Click();
        EXPECT_EQ(w.lstBookmarks->count(), left);
        EXPECT_EQ(w.WorkingReferences().size(), left);
    }
    EXPECT_EQ(Boxes(w), (QStringList{"", "", ""}));
    // Nothing is chosen any more.
    w.txtName->setText("Nothing");
    w.cmdUpdate_Click();
    EXPECT_EQ(w.lstBookmarks->count(), 0);

    w.cmdSave_Click();
    Flush();
    EXPECT_EQ(main.OrganizeBookmarksWindow(), nullptr);
    // The file stays in place with no bytes in it. Were it deleted, the next start would report it
    // as missing.
    EXPECT_TRUE(QFileInfo(dir.Path("bookmarks.dat")).isFile());
    EXPECT_EQ(File().size(), 0);
    EXPECT_TRUE(main.BookmarkNames().isEmpty());
    EXPECT_TRUE(main.BookmarkReferences().isEmpty());
    EXPECT_TRUE(MenuItems().isEmpty());
    // With no bookmarks left the list still holds its slot 0, which keeps the indices of later
    // bookmarks starting at 1.
    EXPECT_EQ(main.mnuBookmarksBookmarks.size(), 1);
    // the separator under the two commands is still drawn, with room below
    // its line before the menu's frame (where a line would merge with it)
    EXPECT_TRUE(main.mnuBookmarksLine->isVisible());
    main.mnuBookmarks->show();
    const QRect line = main.mnuBookmarks->actionGeometry(main.mnuBookmarksLine);
    const QImage menu = main.mnuBookmarks->grab().toImage();
    main.mnuBookmarks->hide();
    ASSERT_FALSE(line.isEmpty());
    const int x = line.center().x();
    // The top pixel of the separator's area serves as the background colour, so the search works
    // with whatever colours the style uses.
    const QRgb background = menu.pixel(x, line.top());
    int drawn = line.top();
    // Walks down the middle column to the first pixel of another colour. With the area starting at
    // 50 and the line drawn at 53, drawn ends at 53 and the rows 54 and 55 are checked below.
    while (drawn <= line.bottom() && menu.pixel(x, drawn) == background)
        ++drawn;
    // Keeps the two pixel reads below inside the picture. If no pixel differs, the loop ends one
    // row under the separator's area.
    ASSERT_LT(drawn + 2, menu.height()) << "a line is drawn";
    EXPECT_EQ(menu.pixel(x, drawn + 1), background) << "with room below it";
    EXPECT_EQ(menu.pixel(x, drawn + 2), background) << "with room below it";
}

// OK has to merge, not overwrite. The window opened with Morning, Creation and Wedding; its copy
// renames Creation and drops Morning, while the file gains Evening. Writing the copy alone would
// lose Evening, and keeping the file's list would bring Morning back.
TEST_F(MainWindowBookmarksTest, OkKeepsABookmarkAddedWhileTheOrganizeWindowWasOpen)
{
    frmMain& main = Main();
    frmOrganizeBookmarks& organize = Organize();
    Choose(organize, 1);
    organize.txtName->setText("Creation, renamed");
    organize.txtReference->setText("Genesis 2:2");
    organize.cmdUpdate_Click();
    Choose(organize, 0);
    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    organize.cmdRemove_Click();
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{"Remove the bookmark \"Morning\"?"});

    frmAddBookmark& add = Add();
    add.txtName->setText("Evening");
    add.txtReference->setText("Jude 1");
    add.Command1_Click();
    // The add window extends the saved list, so the rename and the removal still waiting in the
    // organize window do not show yet.
    ASSERT_EQ(main.BookmarkNames(), ThreeNames + QStringList{"Evening"});

    QPointer<frmOrganizeBookmarks> open(&organize);
    organize.cmdSave_Click();
    Flush();
    EXPECT_TRUE(open.isNull());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_EQ(File().toStdString(),
              ("\"Creation, renamed\",\"Genesis 2:2\"\r\n" + Line3 + "\"Evening\",\"Jude 1\"\r\n").toStdString());
    const QStringList names{"Creation, renamed", "Wedding", "Evening"};
    EXPECT_EQ(MenuItems(), names);
    EXPECT_EQ(main.BookmarkNames(), names);
    EXPECT_EQ(main.BookmarkReferences(), (QStringList{"Genesis 2:2", "John 2:1", "Jude 1"}));
}

TEST(BookmarkMenu, DamagedLinesAreKeptBesideTheFileAndReportedOnce)
{
    TempFolder dir;
    // The opening quote is never closed. The line stands between two good ones, so the test also
    // shows that reading goes on after it.
    const QByteArray damaged = "\"Broken, John 3:16";
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [&](TempFolder& folder) {
        folder.Write("bookmarks.dat", Line1 + damaged + "\r\n" + Line2);
    });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    EXPECT_EQ(main.BookmarkNames(), (QStringList{"Morning", "Creation"}));
    // Clears whatever start-up reported, so that the history below counts only the messages of the
    // OK.
    program->Messages().TakeTexts();

    // The first OK moves the bad line out of the file. The second finds nothing damaged, so it
    // must neither report again nor add the line to the side file a second time.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first OK" : "second OK");
        main.mnuBookmarksOrganize_Click();
        main.OrganizeBookmarksWindow()->cmdSave_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main.OrganizeBookmarksWindow(), nullptr);
        if (first) {
            ASSERT_EQ(program->Messages().History().size(), 1);
            const QString text = program->Messages().History().at(0).Text;
            // The closing quote mark after the path matters: without it the longer name ending in
            // ".damaged" would satisfy this check as well.
            EXPECT_TRUE(text.contains(dir.Path("bookmarks.dat") + "'")) << S(text);
            EXPECT_TRUE(text.contains(dir.Path("bookmarks.dat.damaged"))) << S(text);
            program->Messages().TakeTexts();
        } else {
            EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
        }
        EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(), (Line1 + Line2).toStdString());
        EXPECT_EQ(dir.Read("bookmarks.dat.damaged").toStdString(), (damaged + "\r\n").toStdString());
        EXPECT_EQ(main.BookmarkNames(), (QStringList{"Morning", "Creation"}));
    }
}

TEST(BookmarkMenu, AFileThatCannotBeReadIsReportedAndNeverRewritten)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& folder) { ASSERT_TRUE(MakeUnreadable(folder.Path("bookmarks.dat"))); });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    const QString prefix = QStringLiteral("Could not read the bookmarks from '") + dir.Path("bookmarks.dat");
    const QStringList atStart = program->Messages().TakeTexts();
    ASSERT_EQ(atStart.size(), 1) << S(atStart);
    EXPECT_TRUE(atStart.at(0).startsWith(prefix)) << S(atStart);
    EXPECT_TRUE(main.BookmarkNames().isEmpty());

    main.mnuBookmarksOrganize_Click();
    QPointer<frmOrganizeBookmarks> organize(main.OrganizeBookmarksWindow());
    ASSERT_FALSE(organize.isNull());
    // The window opens with an empty list because nothing could be read. Writing that list out
    // would wipe the bookmarks, so OK has to read the file first and give up when that fails.
    EXPECT_EQ(organize->lstBookmarks->count(), 0);
    organize->cmdSave_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(program->Messages().History().size(), 1);
    EXPECT_EQ(program->Messages().History().at(0).Symbol, MsgBox::Icon::Critical);
    const QString text = program->Messages().History().at(0).Text;
    EXPECT_TRUE(text.startsWith(prefix)) << S(text);
    EXPECT_TRUE(text.endsWith("The bookmarks were not saved; the file was left as it was.")) << S(text);
    program->Messages().TakeTexts();
    // The unreadable file is a link. Its unchanged target shows that no new file was put in its
    // place.
    EXPECT_EQ(QFileInfo(dir.Path("bookmarks.dat")).symLinkTarget(), "/proc/self/mem");
    ASSERT_FALSE(organize.isNull()); // open, to try again

    // Readable again: the same OK keeps what the file holds.
    ASSERT_TRUE(QFile::remove(dir.Path("bookmarks.dat")));
    dir.Write("bookmarks.dat", ThreeBookmarks);
    // The working list is still empty, yet the three bookmarks must survive: they were not there
    // when the window opened, so they count as added meanwhile, like a bookmark from the add
    // window.
    organize->cmdSave_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(organize.isNull());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(), ThreeBookmarks.toStdString());
    EXPECT_EQ(main.BookmarkNames(), ThreeNames);
}

TEST(BookmarkMenu, ShowsTheFirst500AndOpensTheOrganizeWindowForTheRest)
{
    TempFolder dir;
    // Three more than the menu shows, so that removing three below lands exactly on the limit.
    const int count = 503;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [&](TempFolder& folder) {
        // The chapter is i % 5 + 1, which stays within John's five chapters here: bookmark 500
        // gets John 1 and bookmark 503 gets John 4, as checked below.
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += "\"Mark " + QByteArray::number(i) + "\",\"John " + QByteArray::number(i % 5 + 1) + "\"\r\n";
        folder.Write("bookmarks.dat", bytes);
    });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    const auto shown = [&main] {
        QStringList captions;
        const QList<QAction*> actions = main.mnuBookmarks->actions();
        for (qsizetype i = actions.indexOf(main.mnuBookmarksLine) + 1; i < actions.size(); ++i) {
            if (actions.at(i)->isVisible())
                captions.append(actions.at(i)->text());
        }
        return captions;
    };
    const QStringList items = shown();
    // 500 bookmarks and the extra item that leads to the rest. The lists in the main window are
    // not cut and hold all 503.
    ASSERT_EQ(items.size(), 501);
    EXPECT_EQ(items.at(0), "Mark 1");
    EXPECT_EQ(items.at(499), "Mark 500");
    EXPECT_EQ(items.at(500), "&More Bookmarks...");
    EXPECT_EQ(main.BookmarkNames().size(), count);
    EXPECT_EQ(main.BookmarkNames().constLast(), "Mark 503");
    EXPECT_EQ(main.BookmarkReferences().constLast(), "John 4");
    main.mnuBookmarksBookmarks.at(500)->trigger();
    EXPECT_TRUE(main.lblTitle->text().startsWith("Bookmark: JOHN 1")) << S(main.lblTitle->text());
    EXPECT_TRUE(main.lblTitle->text().endsWith(" -- Mark 500")) << S(main.lblTitle->text());

    // The last item opens the organize window with every bookmark.
    ASSERT_EQ(main.OrganizeBookmarksWindow(), nullptr);
    main.mnuBookmarks->actions().constLast()->trigger();
    frmOrganizeBookmarks* organize = main.OrganizeBookmarksWindow();
    ASSERT_NE(organize, nullptr);
    ASSERT_EQ(organize->lstBookmarks->count(), count);
    // Row 502 is "Mark 503", a bookmark that the menu itself cannot show.
    organize->lstBookmarks->setCurrentRow(count - 1, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(organize->txtName->text(), "Mark 503");
    EXPECT_EQ(organize->txtReference->text(), "John 4");

    // Three fewer: the menu holds them all and the last item goes.
    for (int i = 0; i < 3; ++i) {
        // Every Remove asks its own question, so each pass queues one answer.
        program->Messages().QueueAnswer(MsgBox::Answer::Yes);
        organize->cmdRemove_Click();
    }
    organize->cmdSave_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.BookmarkNames().size(), 500);
    const QStringList after = shown();
    ASSERT_EQ(after.size(), 500);
    // The first removal takes Mark 503, and the first entry is chosen after it, so the next two
    // take Mark 1 and Mark 2. Mark 3 to Mark 502 remain, which makes 500.
    EXPECT_EQ(after.constLast(), "Mark 502");
}

TEST(BookmarkMenu, AMissingFileIsRepairedOnceAtStartUp)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& folder) { QFile::remove(folder.Path("bookmarks.dat")); });
    ASSERT_NE(program, nullptr);
    ASSERT_FALSE(program->Messages().History().isEmpty());
    EXPECT_EQ(program->Messages().History().last().Symbol, MsgBox::Icon::Critical);
    // Comparing the whole list proves that the missing file leads to one message and no second one
    // about reading it.
    EXPECT_EQ(program->Messages().TakeTexts(),
              QStringList{"'bookmarks.dat' is missing from the program's directory!\r\n"
                          "Problem was repaired, click ok to proceed"});
    EXPECT_TRUE(QFileInfo(dir.Path("bookmarks.dat")).isFile());
    EXPECT_EQ(dir.Read("bookmarks.dat"), "");
    EXPECT_TRUE(program->MainWindowIfOpen()->BookmarkNames().isEmpty());
}

TEST(BookmarkMenu, AddedRenamedAndChosenAfterARestart)
{
    // The folder outlives the inner block, which destroys the first program. What the second one
    // knows of the bookmark can therefore come only from the file.
    TempFolder dir;
    {
        std::unique_ptr<Program> program = OpenMiniProgram(dir);
        ASSERT_NE(program, nullptr);
        frmMain& main = *program->MainWindowIfOpen();
        main.txtReference->setText("John 3:16");
        main.cmdGet_Click();
        main.mnuBookmarksAdd_Click();
        frmAddBookmark& add = *main.AddBookmarkWindow();
        EXPECT_EQ(add.txtReference->text(), "JOHN 3:16");
        add.txtName->setText("Morning");
        add.Command1_Click();
        EXPECT_EQ(main.BookmarkNames(), QStringList{"Morning"});

        main.mnuBookmarksOrganize_Click();
        frmOrganizeBookmarks& organize = *main.OrganizeBookmarksWindow();
        organize.lstBookmarks->setCurrentRow(0);
        // setCurrentRow only moves the selection here; the click handler is called directly, in
        // place of a mouse click, before the boxes are edited.
        organize.lstBookmarks_Click();
        organize.txtName->setText("Morning \"verse\", John");
        organize.cmdUpdate_Click();
        organize.cmdSave_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main.close());
    }
    // Starts directly on the folder the first program left. The windows are connected before
    // Form_Load runs, and the main window is used only after that has returned true.
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    program.ConnectWindows();
    ASSERT_TRUE(program.LoadVersionWindow().Form_Load());
    frmMain& main = *program.MainWindowIfOpen();
    // The comma and the quotes in the new name have now been through one write and one read by a
    // fresh program.
    ASSERT_EQ(main.BookmarkNames(), QStringList{"Morning \"verse\", John"});
    main.mnuBookmarksBookmarks.at(1)->trigger();
    EXPECT_EQ(main.lblTitle->text(), "Bookmark: JOHN 3:16 -- Morning \"verse\", John");
    EXPECT_TRUE(main.rtfPassage->Text().contains("For God so loved the world")) << S(main.rtfPassage->Text());
    EXPECT_TRUE(program.Messages().TakeTexts().isEmpty());
}

} // namespace
