// CShell through the desktop's URL handlers (replaced here by a recorder),
// CSendMessage on real text boxes, and the twips helpers.
#include "platform/gui/CSendMessage.h"
#include "platform/gui/CShell.h"
#include "platform/gui/Twips.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class ShellTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the recorder is in place before the
    // body runs any Execute.
    UrlRecorder recorder;
};

TEST_F(ShellTest, ExecuteOpensDocumentsAddressesAndMailLinks)
{
    TempFolder dir;
    dir.Write("Help/Index.html", "<p>help</p>");
    CShell shell;
    shell.SetWindowState(1);
    EXPECT_GT(shell.Execute(dir.Path("help\\index.html")), 32);        // found whatever the case
    EXPECT_EQ(shell.WorkingDirectory(), dir.Path("help\\index.html")); // the Part's rule: set once
    EXPECT_GT(shell.Execute("https://example.org/bible"), 32);
    EXPECT_EQ(shell.WorkingDirectory(), dir.Path("help\\index.html")); // reused, not replaced
    // A temporary CShell keeps this call apart from the working directory that shell has already
    // fixed.
    EXPECT_GT(CShell().Execute("mailto:someone@example.org"), 32);
    EXPECT_EQ(CShell().Execute(dir.Path("missing.chm")), CShell::FileNotFound);
    // Four Execute calls give three records, because the missing file never reaches the URL
    // handler. ASSERT stops the test here, before at(2) could read past the end of a shorter list.
    ASSERT_EQ(recorder.Opened.size(), 3);
    // The opened URL carries the spelling found on disk, Help/Index.html, while WorkingDirectory
    // above is compared with the path as it was passed in.
    EXPECT_EQ(recorder.Opened.at(0), QUrl::fromLocalFile(dir.Path("Help/Index.html")));
    EXPECT_EQ(recorder.Opened.at(1), QUrl("https://example.org/bible"));
    EXPECT_EQ(recorder.Opened.at(2).scheme(), "mailto");

    // 0x10001 is 65537; dropping everything above the low 16 bits leaves 1.
    shell.SetWindowState(0x10001); // stored as 16 bits
    EXPECT_EQ(shell.WindowState(), 1);
}

TEST(CSendMessage, EditCommandsOnTextBoxes)
{
    CSendMessage send;
    QLineEdit line;
    line.setText("hello world");
    line.setSelection(0, 5);
    EXPECT_EQ(send.Copy(&line), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    // Cut takes the same selection again, so the clipboard still holds "hello" for the Paste
    // below. Undo brings back the text of the box and leaves the clipboard alone.
    EXPECT_EQ(send.Cut(&line), 1);
    EXPECT_EQ(line.text(), " world");
    EXPECT_EQ(send.Undo(&line), 1);
    EXPECT_EQ(line.text(), "hello world");
    // "hello world" has 11 characters, so 11 is its end. Setting the position also drops any
    // selection that Undo restored, which Paste would otherwise replace.
    line.setCursorPosition(11);
    EXPECT_EQ(send.Paste(&line), 1);
    EXPECT_EQ(line.text(), "hello worldhello");

    QTextEdit rich;
    rich.setHtml("<p>In the <b>beginning</b></p>");
    QApplication::clipboard()->setText("unchanged");
    EXPECT_EQ(send.Copy(&rich), 0); // no selection: the clipboard stays
    EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");
    // textCursor() returns a copy, so the new selection takes effect only through setTextCursor.
    // "In the " fills positions 0 to 6 and "beginning" 7 to 15; KeepAnchor holds the start at 7
    // while the end moves to 16.
    QTextCursor cursor = rich.textCursor();
    cursor.setPosition(7);
    cursor.setPosition(16, QTextCursor::KeepAnchor);
    rich.setTextCursor(cursor);
    EXPECT_EQ(send.Copy(&rich), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "beginning");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());

    // The selection is still there, so the 0 from Cut comes from the read-only state and not from
    // having nothing to cut.
    rich.setReadOnly(true);
    EXPECT_EQ(send.Cut(&rich), 0);
    QWidget notABox;
    EXPECT_EQ(send.Undo(&notABox), 0);
}

TEST(CSendMessage, EdgeCodes)
{
    struct Case {
        const char* code;
        std::optional<Qt::Edges> edges;
    };
    // Letters count in either case, and a corner is written with its top or bottom letter first.
    // "LR" names two opposite edges, which is no corner, so it gives nullopt like an unknown or
    // empty code.
    const Case cases[] = {
        {"L", Qt::LeftEdge},
        {"R", Qt::RightEdge},
        {"T", Qt::TopEdge},
        {"TL", Qt::TopEdge | Qt::LeftEdge},
        {"tr", Qt::TopEdge | Qt::RightEdge},
        {"B", Qt::BottomEdge},
        {"bl", Qt::BottomEdge | Qt::LeftEdge},
        {"br", Qt::BottomEdge | Qt::RightEdge},
        {"X", std::nullopt},
        {"", std::nullopt},
        {"LR", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSendMessage::EdgesOfCode(c.code), c.edges) << c.code;
    QWidget window;
    EXPECT_EQ(CSendMessage().SizeWindow(&window, "X"), 0);
}

TEST(Twips, ConversionsAndScreens)
{
    // An inch has 1440 twips, so pixels are twips * dpi / 1440: 15 * 96 / 1440 = 1.
    EXPECT_EQ(TwipsToPixelsAt(1440, 96), 96);
    EXPECT_EQ(TwipsToPixelsAt(15, 96), 1);
    EXPECT_EQ(TwipsToPixelsAt(1440, 144), 144);
    EXPECT_EQ(PixelsToTwipsAt(96, 96), 1440);
    // At 120 dpi a pixel is 12 twips, so 9000 becomes 750 pixels and returns without a rounding
    // loss.
    EXPECT_EQ(PixelsToTwipsAt(TwipsToPixelsAt(9000, 120), 120), 9000);

    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        QRect frame;
        QRect expected;
    };
    // The third frame keeps its size and moves just far enough: x = 1920 + 1280 - 400 = 2800 and y
    // = 1024 - 300 = 724.
    const Case cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},   // visible: unchanged
        {QRect(-32768, -32768, 800, 600), QRect(0, 0, 800, 600)}, // far off: onto the first screen
        {QRect(3000, 900, 400, 300), QRect(2800, 724, 400, 300)}, // hanging off the second screen
        {QRect(10, 10, 5000, 4000), QRect(0, 0, 1920, 1080)},     // too big: shrunk to the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveOntoAreas(c.frame, screens), c.expected);
}

} // namespace
