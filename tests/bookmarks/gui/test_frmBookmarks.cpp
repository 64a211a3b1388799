// The two bookmark windows over a miniature program folder, made over the
// main window's face (and over a recording stand-in for it): the add window's
// checks, the organize window's working copy applied on OK, its remembered
// position, their layout, and writes that fail without losing anything. What
// the main window does with them (its menu, its title) is tested beside the
// main window.
#include "app/Program.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"

#include "BookmarkTestSupport.h"
#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The fixture keeps the two windows in different ways because they end differently. The add window
// is owned here and only hides when it is done, so the same object is shown again; the organize
// window destroys itself after closing, so it is merely watched through a pointer that turns null.
class BookmarkWindowsTest : public MiniProgramTest {
protected:
    void Prepare(TempFolder& folder) override { folder.Write("bookmarks.dat", ThreeBookmarks); }
    void SetUp() override
    {
        MiniProgramTest::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function, so without this
        // check the next line would go on with a program that may not have started.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Host().BookmarkNames(), ThreeNames);
    }
    void TearDown() override
    {
        // Both windows were built over the program's context and folder, so they go before the
        // base class takes the program down. The pointer is null when the organize window has
        // already destroyed itself, and deleting null does nothing.
        delete organizeWindow.data();
        addWindow.reset();
        MiniProgramTest::TearDown();
    }

    QByteArray File() const { return dir.Read("bookmarks.dat"); }
    // The two windows over the main window, each made once and shown.
    frmAddBookmark& Add()
    {
        if (!addWindow)
            addWindow = std::make_unique<frmAddBookmark>(program->Context(), Host(), program->Folder());
        addWindow->show();
        return *addWindow;
    }
    frmOrganizeBookmarks& Organize()
    {
        // Null both before the first call and after a window has closed and been destroyed, so the
        // call after a close makes a new window that reads the bookmarks afresh.
        if (organizeWindow.isNull())
            organizeWindow =
                new frmOrganizeBookmarks(program->Context(), Host(), program->RefBible(), program->Folder());
        organizeWindow->show();
        return *organizeWindow;
    }

    std::unique_ptr<frmAddBookmark> addWindow;
    QPointer<frmOrganizeBookmarks> organizeWindow;
};

TEST_F(BookmarkWindowsTest, AddChecksOnlyForEmptyBoxes)
{
    // The last row marks the limit of the check: boxes holding only spaces are not empty, so the
    // bookmark is added with its spaces kept.
    const struct Case {
        const char* Name;
        const char* Reference;
        const char* Message; // "" when the bookmark is added
    } cases[] = {
        {"", "", "Please enter a bookmark name"},
        {"", "John 1", "Please enter a bookmark name"},
        {"Evening", "", "Please enter a reference"},
        {"  ", " ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.Name + "', reference '" + c.Reference + "'");
        frmAddBookmark& w = Add();
        // Taken before the click, so a refused row can show the file unchanged and the added row
        // can show exactly one new line, here "  "," " and CRLF, after the old bytes.
        const QByteArray before = File();
        w.txtName->setText(c.Name);
        w.txtReference->setText(c.Reference);
        w.Command1_Click();
        if (*c.Message) {
            // One message is right on every refused row only because TakeTexts() below empties the
            // history; the details of the message have to be looked at before that call.
            ASSERT_EQ(program->Messages().History().size(), 1);
            const MsgBox::Shown shown = program->Messages().History().constLast();
            EXPECT_EQ(shown.Choice, MsgBox::Buttons::Ok);
            EXPECT_EQ(program->Messages().TakeTexts(), QStringList{c.Message});
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtName->text(), c.Name);
            EXPECT_EQ(w.txtReference->text(), c.Reference);
            EXPECT_EQ(File().toStdString(), before.toStdString());
            // A refused window stays open, so it is closed by hand here; the added row closes by
            // itself, and the check after the branch holds for both.
            w.Command2_Click();
        } else {
            EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
            EXPECT_EQ(File().toStdString(), (before + "\"" + c.Name + "\",\"" + c.Reference + "\"\r\n").toStdString());
            EXPECT_EQ(Host().BookmarkNames().constLast(), c.Name);
        }
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(BookmarkWindowsTest, UpdateThenOkRewritesOnlyThatLine)
{
    frmOrganizeBookmarks& w = Organize();
    Choose(w, 1);
    // The comma and the quotes test the file's quoting: in the written line each inner quote is
    // doubled, and the comma stays inside the quoted field.
    w.txtName->setText("Rest, \"seventh\" day");
    w.txtReference->setText("Genesis 2:2");
    w.cmdUpdate_Click();
    EXPECT_EQ(Entries(w), (QStringList{"Morning", "Rest, \"seventh\" day", "Wedding"}));
    EXPECT_EQ(w.WorkingReferences(), (QStringList{"John 3:16", "Genesis 2:2", "John 2:1"}));
    EXPECT_TRUE(w.txtPassage->toPlainText().contains("2 And on the seventh day God ended his work"));
    // The main window's bookmarks wait for OK.
    EXPECT_EQ(Host().BookmarkNames(), ThreeNames);
    EXPECT_EQ(File().toStdString(), ThreeBookmarks.toStdString());

    // The reference w is of no use once Flush() has let the pending deletion run, so a guarded
    // pointer is taken first to see that the window is gone.
    QPointer<frmOrganizeBookmarks> open(&w);
    w.cmdSave_Click();
    Flush();
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(File().toStdString(),
              (Line1 + "\"Rest, \"\"seventh\"\" day\",\"Genesis 2:2\"\r\n" + Line3).toStdString());
    EXPECT_EQ(Host().BookmarkNames(), (QStringList{"Morning", "Rest, \"seventh\" day", "Wedding"}));
    EXPECT_EQ(Host().BookmarkReferences(), (QStringList{"John 3:16", "Genesis 2:2", "John 2:1"}));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // The next opening starts from the bookmarks as now loaded.
    frmOrganizeBookmarks& again = Organize();
    EXPECT_EQ(Entries(again), Host().BookmarkNames());
    EXPECT_EQ(again.WorkingReferences(), Host().BookmarkReferences());
    again.close();
}

TEST_F(BookmarkWindowsTest, PositionIsSavedOnEveryCloseAndRestoredOnlyWhenRemembered)
{
    // The settings are kept in twips and window positions in pixels. At 96 dots per inch a pixel
    // is 15 twips, so 1500 and 1200 would come to 100 and 80.
    const QPoint saved(TwipsToPixels(1500), TwipsToPixels(1200));
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        program->Settings.RememberWindowSetting = remember;
        // Set again in each round, because closing the window in the round before has overwritten
        // both values.
        ASSERT_TRUE(program->Ini().SetData("organizebookmarks", "left", 1500));
        ASSERT_TRUE(program->Ini().SetData("organizebookmarks", "top", 1200));
        frmOrganizeBookmarks& w = Organize();
        if (remember)
            EXPECT_EQ(w.pos(), saved);
        else
            EXPECT_NE(w.pos(), saved);
        // A place other than the preset one, so the values read back below can only come from this
        // close. Cancel drops bookmark changes but still saves the position.
        w.move(TwipsToPixels(2400), TwipsToPixels(1800));
        w.cmdCancel_Click();
        Flush();
        // The expected value takes the same way through whole pixels as the window's position
        // does, so rounding at a scale where 2400 twips is no whole pixel does not matter.
        EXPECT_EQ(program->Ini().Data("organizebookmarks", "left"), PixelsToTwips(TwipsToPixels(2400)));
        EXPECT_EQ(program->Ini().Data("organizebookmarks", "top"), PixelsToTwips(TwipsToPixels(1800)));
    }
}

TEST_F(BookmarkWindowsTest, FailedWritesAreReportedAndKeepTheWindowsOpen)
{
    frmAddBookmark& add = Add();
    frmOrganizeBookmarks& organize = Organize();
    QPointer<frmOrganizeBookmarks> open(&organize);
    const QString longName = QStringLiteral("A bookmark with a name much too long to fit");
    add.txtName->setText(longName);
    add.txtReference->setText("Jude 1");
    Choose(organize, 2);
    organize.txtName->setText(longName);
    organize.cmdUpdate_Click();
    {
        // Both writes must outgrow the 8 spare bytes: the 43-character name in place of "Wedding"
        // adds 36, and the new line for Jude 1 adds 56. The limit is confined to this block so
        // that the later save can succeed.
        const FileSizeLimit limit(static_cast<rlim_t>(ThreeBookmarks.size() + 8));
        ASSERT_TRUE(limit.Set());
        add.Command1_Click();
        organize.cmdSave_Click();
    }
    Flush();
    ASSERT_EQ(program->Messages().History().size(), 2);
    for (const MsgBox::Shown& shown : program->Messages().History()) {
        EXPECT_EQ(shown.Symbol, MsgBox::Icon::Critical);
        EXPECT_TRUE(shown.Text.startsWith(QStringLiteral("Could not save the bookmarks to '"))) << S(shown.Text);
    }
    program->Messages().TakeTexts();
    // A write cut short must leave the old file whole, and the main window must not show bookmarks
    // that never reached the disk.
    EXPECT_EQ(File().toStdString(), ThreeBookmarks.toStdString());
    EXPECT_EQ(Host().BookmarkNames(), ThreeNames);
    EXPECT_TRUE(add.isVisible());
    EXPECT_EQ(add.txtName->text(), longName);
    EXPECT_EQ(add.txtReference->text(), "Jude 1");
    ASSERT_FALSE(open.isNull());
    EXPECT_EQ(Entries(organize), (QStringList{"Morning", "Creation", longName}));

    // Once the disk has room again the same OK saves the working copy.
    organize.cmdSave_Click();
    Flush();
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(File().toStdString(), (Line1 + Line2 + "\"" + longName.toUtf8() + "\",\"John 2:1\"\r\n").toStdString());
    EXPECT_EQ(Host().BookmarkNames(), (QStringList{"Morning", "Creation", longName}));
}

// Both windows laid out: every caption fits and no two controls overlap.
// QUORVANE_BOOKMARK_SCREENSHOTS names a folder for a PNG of each.
TEST_F(BookmarkWindowsTest, WindowsShowEveryControlWhole)
{
    frmAddBookmark& add = Add();
    add.txtName->setText("Morning");
    frmOrganizeBookmarks& organize = Organize();
    Choose(organize, 0);
    const QByteArray folder = qgetenv("QUORVANE_BOOKMARK_SCREENSHOTS");
    const QList<QPair<QWidget*, QString>> windows{{&add, "add-bookmark.png"}, {&organize, "organize-bookmarks.png"}};
    for (const auto& [window, file] : windows) {
        SCOPED_TRACE(S(window->windowTitle()));
        window->show();
        QCoreApplication::processEvents();
        // Only direct children are taken: their geometry is in the window's own coordinates, as
        // rect() is, and the inner parts of a text box, which lie on top of it, stay out of the
        // overlap check.
        const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Keeps the loop below from passing with nothing to look at.
        EXPECT_GE(controls.size(), 6);
        for (QWidget* control : controls) {
            const std::string name = control->metaObject()->className() + (" " + S(control->toolTip()));
            EXPECT_TRUE(window->rect().contains(control->geometry())) << name;
            // every field is named by a label whose access key reaches it
            if (qobject_cast<QAbstractScrollArea*>(control) != nullptr
                || qobject_cast<QLineEdit*>(control) != nullptr) {
                const bool labelled = std::any_of(controls.begin(), controls.end(), [control](QWidget* other) {
                    const auto* label = qobject_cast<QLabel*>(other);
                    return label != nullptr && label->buddy() == control && label->text().contains('&');
                });
                EXPECT_TRUE(labelled) << name;
            }
            if (qobject_cast<QPushButton*>(control) != nullptr || qobject_cast<QLabel*>(control) != nullptr) {
                EXPECT_GE(control->width(), control->sizeHint().width()) << name;
                EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
            }
            for (QWidget* other : controls) {
                if (other != control) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry())) << name;
                }
            }
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(file)));
        }
    }
    organize.close();
}

// The two bookmark windows against a stand-in for the main window: they read
// the bookmarks from it and tell it once, after a write, that they changed.
TEST_F(BookmarkWindowsTest, WindowsTellTheirHostWhenTheBookmarksChanged)
{
    RecordingPassageHost host;
    {
        frmAddBookmark add(program->Context(), host, program->Folder());
        add.txtName->setText("Evening");
        add.Command1_Click(); // refused: no reference
        EXPECT_EQ(program->Messages().TakeTexts(), QStringList{"Please enter a reference"});
        EXPECT_EQ(host.BookmarksChangedCount, 0);
        add.txtReference->setText("Ps 4");
        add.Command1_Click();
        EXPECT_EQ(host.BookmarksChangedCount, 1);
        // The reference is stored as typed: Ps 4 is not turned into a standard form.
        EXPECT_EQ(S(File()), S(ThreeBookmarks + "\"Evening\",\"Ps 4\"\r\n"));
    }

    // The organize window lists what the host serves (here only two of the
    // file's bookmarks) and applies its changes to the file.
    host.Names = QStringList{"Morning", "Creation"};
    host.References = QStringList{"John 3:16", "Genesis 1:1-3"};
    QPointer<frmOrganizeBookmarks> organize =
        new frmOrganizeBookmarks(program->Context(), host, program->RefBible(), program->Folder());
    EXPECT_EQ(Entries(*organize), host.Names);
    Choose(*organize, 1);
    organize->txtName->setText("Beginning");
    organize->cmdUpdate_Click();
    organize->cmdCancel_Click();
    Flush();
    EXPECT_TRUE(organize.isNull());
    // Still 1 from the add window: a change that Cancel throws away is not reported.
    EXPECT_EQ(host.BookmarksChangedCount, 1);

    organize = new frmOrganizeBookmarks(program->Context(), host, program->RefBible(), program->Folder());
    Choose(*organize, 1);
    organize->txtName->setText("Beginning");
    organize->cmdUpdate_Click();
    organize->cmdSave_Click();
    Flush();
    EXPECT_TRUE(organize.isNull());
    EXPECT_EQ(host.BookmarksChangedCount, 2);
    // Only the Creation line is replaced. Wedding and Evening, which the host did not list, stay
    // in the file, so the window applies its change to the lines on disk and does not write its
    // own list over them.
    EXPECT_EQ(S(File()), S(Line1 + "\"Beginning\",\"Genesis 1:1-3\"\r\n" + Line3 + "\"Evening\",\"Ps 4\"\r\n"));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

} // namespace
