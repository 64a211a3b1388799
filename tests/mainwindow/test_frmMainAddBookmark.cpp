#include "app/Program.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "mainwindow/frmMain.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Add Bookmark offers the passage the title names: a reference list whole,
// a chapter past a book's end without what the title says of it, and for a
// bookmark shown from the menu its passage without the
// "Bookmark: ... -- name" around it, so that adding it again opens the same
// passage.
TEST(MainWindowAddBookmark, TakesThePassageTheTitleNames)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        folder.Write("bookmarks.dat", "\"Two places\",\"John 3:16, Gen 1:1-2\"\r\n");
    });
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();

    main.txtReference->setText("Gen 1:1, John 3:16");
    main.cmdGet_Click();
    main.mnuBookmarksAdd_Click();
    ASSERT_NE(main.AddBookmarkWindow(), nullptr);
    EXPECT_EQ(main.AddBookmarkWindow()->txtReference->text(), main.lblTitle->text());
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1:1, JOHN 3:16");
    main.AddBookmarkWindow()->Command2_Click();

    main.mnuBookmarksBookmarks_Click(1);
    ASSERT_TRUE(main.lblTitle->text().startsWith("Bookmark: ")) << main.lblTitle->text().toStdString();
    main.mnuBookmarksAdd_Click();
    EXPECT_EQ(main.AddBookmarkWindow()->txtReference->text(), "JOHN 3:16, GENESIS 1:1-2");
    main.AddBookmarkWindow()->txtName->setText("Again");
    main.AddBookmarkWindow()->Command1_Click();
    ASSERT_EQ(main.BookmarkNames().size(), 2);
    const QString first = main.lblTitle->text();
    main.mnuBookmarksBookmarks_Click(2);
    EXPECT_EQ(main.lblTitle->text(), QString(first).replace("Two places", "Again"));

    // A chapter past a book's end shows its last chapter, and the title says
    // so; a bookmark of it names the passage shown.
    main.txtReference->setText("John 9");
    main.cmdGet_Click();
    EXPECT_EQ(main.lblTitle->text(), "JOHN 5 - John has 5 chapters");
    main.mnuBookmarksAdd_Click();
    EXPECT_EQ(main.AddBookmarkWindow()->txtReference->text(), "JOHN 5");
    main.AddBookmarkWindow()->Command2_Click();

    // Another title (a search) is taken as it stands.
    main.ShowTitledText("Units Table", "text");
    main.mnuBookmarksAdd_Click();
    EXPECT_EQ(main.AddBookmarkWindow()->txtReference->text(), "Units Table");
    main.AddBookmarkWindow()->Command2_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
