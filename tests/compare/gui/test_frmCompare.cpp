// The compare window over two small translations (ONE, open in the main
// window, and TWO, which lacks Genesis 1:2 and John 3): it follows what the
// main window shows, and the tick boxes' choice outlives the program.
#include "../CompareLines.h"
#include "GuiTestSupport.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "compare/gui/CompareView.h"
#include "compare/gui/frmCompare.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmTopics.h"
#include "search/gui/frmSearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Drives the compare window inside a whole program, and its view alone. The CompareWindow tests
// open the window from the menu, let the main, search, topics or stories window show a passage,
// and read the compare window's Table() back as lines. The table's rows are ready at once but
// drawing waits for a posted event, so a test that looks at drawn cells has to deliver that event
// first. The CompareView tests need no program: they hand a table to the view and check its cells,
// formats and layout.
class CompareWindow : public MiniProgramTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        // These two folders make way so that ONE and TWO are the only translations left; the ticks
        // test counts exactly two boxes.
        QDir(folder.Path("MINI")).removeRecursively();
        QDir(folder.Path("OTHER")).removeRecursively();
        folder.CopyFixture("compare/ONE", "ONE");
        folder.CopyFixture("compare/TWO", "TWO");
        folder.CopyFixture("compare/ONE", "ORV"); // the commentary: no translation
        // The topic and the story name the same two places, one parted by a semicolon and the
        // other by a comma, so both must give the same rows.
        folder.Write("topics.dat", "Topics\r\nTwo places|Gen 1:3;John 3:16\r\n");
        folder.Write("stories.dat", "Stories\r\nA list|Gen 1:3, John 3:16\r\n");
        folder.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=ONE\r\n");
    }
    QListWidget* Chapters() { return &Find<QListWidget>(MainWindow(), "lstChapters"); }
    // Goes through the menu action and then asks only for a window already open, so a menu item
    // that opened nothing shows up as null.
    frmCompare& Open()
    {
        Find<QAction>(MainWindow(), "mnuToolsCompare").trigger();
        frmCompare* window = program->CompareWindowIfOpen();
        EXPECT_NE(window, nullptr);
        return *window;
    }
};

TEST_F(CompareWindow, FollowsEveryPassageTheMainWindowShows)
{
    frmCompare& window = Open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Table().Titles, QStringList({"First Test Bible", "Second Test Bible"}));
    // Verse 2 keeps its row although TWO lacks it; its second cell is empty, which leaves the line
    // ending in the separator.
    EXPECT_EQ(Lines(window.Table()), QStringList({"# GENESIS 1", "1 One Gen 1:1. | 1 Two Gen 1:1.", "2 One Gen 1:2. | ",
                                                  "3 One Gen 1:3. | 3 Two Gen 1:3."}));

    // The list counts from 0, so this is chapter 2.
    Click(Chapters(), 1);
    EXPECT_EQ(Lines(window.Table()).first(), "# GENESIS 2");

    Host().ShowReference(QStringLiteral("John 3:16, Gen 1:3"));
    EXPECT_EQ(Lines(window.Table()), QStringList({"# JOHN 3", "16 One John 3:16 [so] loved. | ", "# GENESIS 1",
                                                  "3 One Gen 1:3. | 3 Two Gen 1:3."}));
    // The rows are read at once; the table is drawn when the event loop next
    // turns, after the main window's own passage.
    EXPECT_TRUE(window.DrawPending());
    // Delivers just this window's draw event, without running the event loop and whatever else
    // waits in it.
    QCoreApplication::sendPostedEvents(&window, frmCompare::DrawTableEvent);
    EXPECT_FALSE(window.DrawPending());
    // the bracketed word in italics, without its brackets
    CompareView& view = *window.viewCompare;
    // The titles take row 0, so JOHN 3 is row 1, its verse 16 row 2, GENESIS 1 row 3 and its verse
    // 3 row 4.
    ASSERT_EQ(view.RowCount(), 5); // the titles and four rows
    const QTextDocument* cell = view.Cell(2, 0);
    ASSERT_NE(cell, nullptr);
    const QTextCursor so = cell->find(QStringLiteral("so loved"));
    ASSERT_FALSE(so.isNull()) << cell->toPlainText().toStdString();
    // A cursor takes only a non-const document, hence the cast; the cell is read and not changed.
    QTextCursor inside(const_cast<QTextDocument*>(cell));
    // charFormat describes the character before the cursor, so one step past the start reads the s
    // of "so".
    inside.setPosition(so.selectionStart() + 1);
    EXPECT_TRUE(inside.charFormat().fontItalic());
    EXPECT_FALSE(cell->toPlainText().contains(QLatin1Char('[')));
    // a heading is one cell across the columns
    EXPECT_EQ(view.Cell(3, 0)->toPlainText(), "GENESIS 1");
    EXPECT_EQ(view.Cell(3, 1), nullptr);
    // the copy: a line per row, a tab between columns
    view.Copy();
    // Section 2 is the third line, after the titles and JOHN 3. The copy keeps the brackets that
    // the drawn cell leaves out, and the tab at the end stands before TWO's empty cell.
    EXPECT_EQ(QApplication::clipboard()->text().section('\n', 2, 2), "16 One John 3:16 [so] loved.\t");

    // search results are no passage: the window stays
    Find<QLineEdit>(MainWindow(), "txtQuery").setText(QStringLiteral("Gen"));
    Find<QPushButton>(MainWindow(), "cmdSearch").click();
    EXPECT_EQ(window.References(), QStringList{"JOHN 3:16, GENESIS 1:3"});

    // a second opening is the same window
    EXPECT_EQ(&Open(), &window);
}

// The advanced search's Show Verse shows a passage too: the window follows.
TEST_F(CompareWindow, FollowsAVerseTheSearchWindowShows)
{
    frmCompare& window = Open();
    frmSearch& search = program->SearchWindow();
    search.processcheckedbooks(QStringLiteral("1111"));
    search.txtQuery->setText(QStringLiteral("One"));
    search.cmdSearch_Click();
    // Row 2 is chosen next, so there must be at least three results.
    ASSERT_GT(search.lstResults->count(), 2);
    search.lstResults->setCurrentRow(2);
    const QString reference = search.lstResults->currentItem()->text();
    search.cmdShowVerse_Click();
    EXPECT_EQ(window.References(), QStringList{reference});
    // One heading and one verse: the window shows the verse alone and not its chapter.
    EXPECT_EQ(Lines(window.Table()).size(), 2) << Lines(window.Table()).join(" / ").toStdString();
}

TEST_F(CompareWindow, ShowsEveryPieceOfATextAStudyWindowShows)
{
    frmCompare& window = Open();
    const QStringList both = {"# GENESIS 1", "3 One Gen 1:3. | 3 Two Gen 1:3.", "# JOHN 3",
                              "16 One John 3:16 [so] loved. | "};
    frmTopics& topics = program->TopicsWindow();
    Click(topics.lstTopics, 0); // Gen 1:3;John 3:16
    EXPECT_EQ(Lines(window.Table()), both);
    // Moving to another chapter replaces the topic's rows, so the check after the story cannot
    // pass on rows left over from before.
    Click(Chapters(), 1);
    frmStories& stories = program->StoriesWindow();
    Click(stories.lstStories, 0); // one reference: a list
    EXPECT_EQ(Lines(window.Table()), both);
}

TEST(CompareView, PassageMarksBecomeFormatsAndTheTextStaysAsItIs)
{
    CompareTable table;
    table.Folders = QStringList{"A", "B"};
    table.Titles = QStringList{"A & B", "<C>"};
    CompareRow row;
    // The cells mix passage marks with characters that HTML would read as markup, and a double
    // blank that HTML would fold into one.
    row.Cells = QStringList{"1 a [b] c", "2  x{y}z <&>"};
    table.Rows.append(row);
    CompareView view;
    view.resize(400, 300);
    view.SetTable(table, Qt::red);
    QString text;
    for (qsizetype r = 0; r < view.RowCount(); ++r) {
        for (qsizetype c = 0; c < 2; ++c)
            text += view.Cell(r, c)->toPlainText() + QLatin1Char('|');
    }
    // The square brackets vanish, the opening brace becomes an apostrophe and the closing one
    // vanishes, so x{y}z reads x'yz. Everything else, the & and <> included, comes through
    // unchanged.
    EXPECT_EQ(text, "A & B|<C>|1 a b c|2  x'yz <&>|");
    // Gives the format of the first character of the text looked for. In "1 a b c" the piece "b c"
    // starts at 4, and a cursor at 5 describes the b before it.
    const auto at = [&](qsizetype r, qsizetype c, const QString& find) {
        QTextCursor cursor(const_cast<QTextDocument*>(view.Cell(r, c)));
        cursor.setPosition(static_cast<int>(view.Cell(r, c)->toPlainText().indexOf(find)) + 1);
        return cursor.charFormat();
    };
    EXPECT_TRUE(at(1, 0, "b c").fontItalic());
    // The blank after b is no longer italic, so the format ends where the bracket closed.
    EXPECT_FALSE(at(1, 0, " c").fontItalic());
    EXPECT_EQ(at(1, 1, "yz").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(at(1, 1, "z <").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(at(0, 0, "A &").foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(at(0, 0, "A &").font().bold());
}

// Only the rows on screen are laid out; scrolling to the end lays out the
// last, and the scroll range ends at the true bottom of the table.
TEST(CompareView, LaysOutOnlyTheRowsOnScreen)
{
    CompareTable table;
    table.Folders = QStringList{"A", "B"};
    table.Titles = QStringList{"A", "B"};
    for (int i = 1; i <= 500; ++i) {
        CompareRow row;
        row.Cells = QStringList{QString::number(i) + " a verse", QString::number(i) + " [a] verse"};
        table.Rows.append(row);
    }
    CompareView view;
    view.resize(400, 300);
    view.SetTable(table, Qt::black);
    // Called directly, since this view is never shown and no event loop runs to lay it out.
    view.LayOutVisibleRows();
    EXPECT_GT(view.LaidOutRows(), 1);
    // The table has 501 rows with its titles, so a count under 100 shows that most were left
    // alone.
    EXPECT_LT(view.LaidOutRows(), 100);
    QScrollBar* bar = view.verticalScrollBar();
    // Laying out rows can change the scroll range, so one jump to the maximum may fall short of
    // the new end. The loop jumps again until both agree, and ten rounds at most keep a range that
    // never settles from hanging the test.
    for (int guard = 0; guard < 10 && bar->value() != bar->maximum(); ++guard) {
        bar->setValue(bar->maximum());
        view.LayOutVisibleRows();
    }
    bar->setValue(bar->maximum());
    view.LayOutVisibleRows();
    // The bound covers the rows laid out at the top and those met on the way to the end; the ones
    // between must still be untouched.
    EXPECT_LT(view.LaidOutRows(), 200);
    // With the titles in row 0, the view's row 500 is the 500th verse.
    EXPECT_EQ(view.Cell(500, 0)->toPlainText(), "500 a verse");
}

TEST_F(CompareWindow, TheTicksAreKeptForTheNextRun)
{
    frmCompare& window = Open();
    ASSERT_EQ(window.chkTranslations.size(), 2);
    EXPECT_TRUE(window.chkTranslations.at(0)->isChecked());
    EXPECT_TRUE(window.chkTranslations.at(1)->isChecked());
    // Taking the tick away rebuilds the table at once, without the window being opened again.
    window.chkTranslations.at(1)->setChecked(false); // TWO
    EXPECT_EQ(window.Table().Folders, QStringList({"ONE"}));
    EXPECT_EQ(Lines(window.Table()).at(2), "2 One Gen 1:2.");
    window.close();
    Flush();
    // The first program has to be gone before the second starts on the same folder, so the choice
    // can reach the new one only through what was saved.
    program.reset();

    Program next(dir.Path());
    next.SetAutomaticDialogs(true);
    next.ConnectWindows();
    ASSERT_TRUE(next.LoadVersionWindow().Form_Load());
    frmCompare& again = next.CompareWindow();
    ASSERT_EQ(again.chkTranslations.size(), 2);
    // A box carries the folder's name, while the column titles carry the translation's full one.
    EXPECT_EQ(again.chkTranslations.at(0)->text(), "ONE");
    EXPECT_TRUE(again.chkTranslations.at(0)->isChecked());
    EXPECT_FALSE(again.chkTranslations.at(1)->isChecked());
    EXPECT_EQ(again.Table().Folders, QStringList({"ONE"}));
    EXPECT_EQ(Lines(again.Table()).first(), "# GENESIS 1");
}

} // namespace
