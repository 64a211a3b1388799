// The compare window over two small translations (ONE, open in the main
// window, and TWO, which lacks Genesis 1:2 and John 3): it follows what the
// main window shows, and the tick boxes' choice outlives the program.
#include "../CompareLines.h"
#include "GuiTestSupport.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "compare/gui/frmCompare.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmTopics.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/frmSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

class CompareWindow : public MiniProgramTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        QDir(folder.Path("MINI")).removeRecursively();
        QDir(folder.Path("OTHER")).removeRecursively();
        folder.CopyFixture("compare/ONE", "ONE");
        folder.CopyFixture("compare/TWO", "TWO");
        folder.CopyFixture("compare/ONE", "ORV"); // the commentary: no translation
        folder.Write("topics.dat", "Topics\r\nTwo places|Gen 1:3;John 3:16\r\n");
        folder.Write("stories.dat", "Stories\r\nA list|Gen 1:3, John 3:16\r\n");
        folder.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=ONE\r\n");
    }
    QListWidget* Chapters() { return &Find<QListWidget>(MainWindow(), "lstChapters"); }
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
    EXPECT_EQ(Lines(window.Table()), QStringList({"# GENESIS 1", "1 One Gen 1:1. | 1 Two Gen 1:1.", "2 One Gen 1:2. | ",
                                                  "3 One Gen 1:3. | 3 Two Gen 1:3."}));

    Click(Chapters(), 1);
    EXPECT_EQ(Lines(window.Table()).first(), "# GENESIS 2");

    Host().ShowReference(QStringLiteral("John 3:16, Gen 1:3"));
    EXPECT_EQ(Lines(window.Table()), QStringList({"# JOHN 3", "16 One John 3:16 [so] loved. | ", "# GENESIS 1",
                                                  "3 One Gen 1:3. | 3 Two Gen 1:3."}));
    // The rows are read at once; the table is drawn when the event loop next
    // turns, after the main window's own passage.
    EXPECT_TRUE(window.DrawPending());
    QCoreApplication::sendPostedEvents(&window, frmCompare::DrawTableEvent);
    EXPECT_FALSE(window.DrawPending());
    // the bracketed word in italics, without its brackets
    QTextDocument* document = window.rtfCompare->document();
    const QTextCursor so = document->find(QStringLiteral("so loved"));
    ASSERT_FALSE(so.isNull()) << document->toPlainText().toStdString();
    QTextCursor inside(document);
    inside.setPosition(so.selectionStart() + 1);
    EXPECT_TRUE(inside.charFormat().fontItalic());
    EXPECT_FALSE(document->toPlainText().contains(QLatin1Char('[')));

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
    ASSERT_GT(search.lstResults->count(), 2);
    search.lstResults->setCurrentRow(2);
    const QString reference = search.lstResults->currentItem()->text();
    search.cmdShowVerse_Click();
    EXPECT_EQ(window.References(), QStringList{reference});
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
    Click(Chapters(), 1);
    frmStories& stories = program->StoriesWindow();
    Click(stories.lstStories, 0); // one reference: a list
    EXPECT_EQ(Lines(window.Table()), both);
}

TEST(CompareTableHtml, PassageMarksBecomeFormatsAndTheTextStaysAsItIs)
{
    CompareTable table;
    table.Folders = QStringList{"A", "B"};
    table.Titles = QStringList{"A & B", "<C>"};
    CompareRow row;
    row.Cells = QStringList{"1 a [b] c", "2  x{y}z <&>"};
    table.Rows.append(row);
    QTextDocument document;
    document.setHtml(CompareTableHtml(table, Qt::red));
    const QString text = document.toPlainText();
    for (const char* shown : {"A & B", "<C>", "1 a b c", "2  x'yz <&>"})
        EXPECT_TRUE(text.contains(shown)) << text.toStdString();
    const auto at = [&](const QString& find) {
        QTextCursor cursor(&document);
        cursor.setPosition(static_cast<int>(text.indexOf(find)) + 1);
        return cursor.charFormat();
    };
    EXPECT_TRUE(at("b c").fontItalic());
    EXPECT_FALSE(at(" c").fontItalic());
    EXPECT_EQ(at("yz").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(at("z <").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(at("A &").foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(at("A &").font().bold());
}

TEST_F(CompareWindow, TheTicksAreKeptForTheNextRun)
{
    frmCompare& window = Open();
    ASSERT_EQ(window.chkTranslations.size(), 2);
    EXPECT_TRUE(window.chkTranslations.at(0)->isChecked());
    EXPECT_TRUE(window.chkTranslations.at(1)->isChecked());
    window.chkTranslations.at(1)->setChecked(false); // TWO
    EXPECT_EQ(window.Table().Folders, QStringList({"ONE"}));
    EXPECT_EQ(Lines(window.Table()).at(2), "2 One Gen 1:2.");
    window.close();
    Flush();
    program.reset();

    Program next(dir.Path());
    next.SetAutomaticDialogs(true);
    next.ConnectWindows();
    ASSERT_TRUE(next.LoadVersionWindow().Form_Load());
    frmCompare& again = next.CompareWindow();
    ASSERT_EQ(again.chkTranslations.size(), 2);
    EXPECT_EQ(again.chkTranslations.at(0)->text(), "ONE");
    EXPECT_TRUE(again.chkTranslations.at(0)->isChecked());
    EXPECT_FALSE(again.chkTranslations.at(1)->isChecked());
    EXPECT_EQ(again.Table().Folders, QStringList({"ONE"}));
    EXPECT_EQ(Lines(again.Table()).first(), "# GENESIS 1");
}

} // namespace
