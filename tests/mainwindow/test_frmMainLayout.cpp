#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/ElidedLabel.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Whether every entry of the list fits beside its vertical scroll bar, so
// that no horizontal scroll bar is needed.
bool EveryEntryFits(QListWidget* list)
{
    const int room = list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
    return list->sizeHintForColumn(0) <= room;
}

// At the default size the book list shows its longest names whole in both
// testaments ("Song Of Solomon" in the fixture) unless the user placed the
// splitters; the chapter list keeps its width.
TEST(MainWindowLayout, TheBookListFitsItsLongestNameUnlessTheUserPlacedTheSplitters)
{
    struct Case {
        const char* Name;
        QByteArray Main; // the [main] section of window.ini
        bool Fitted;
    };
    const Case cases[] = {
        {"nothing saved", "", true},
        {"only the size saved", "[main]\r\nwindowstate=0\r\nleft=0\r\ntop=0\r\nwidth=9195\r\nheight=6900\r\n", true},
        {"a narrow book list saved", "[main]\r\nsplit0=900\r\nsplit1=1900\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        std::unique_ptr<Program> program = OpenMiniProgram(dir, [&](TempFolder& folder) {
            folder.Write("window.ini",
                         "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n" + c.Main);
        });
        ASSERT_NE(program, nullptr);
        frmMain& main = *program->MainWindowIfOpen();
        for (int testament : {0, 1}) {
            main.cmbTestaments->setCurrentIndex(testament);
            main.cmbTestaments_Click();
            EXPECT_EQ(EveryEntryFits(main.lstBooks), c.Fitted) << "testament " << testament;
        }
        if (c.Fitted) {
            EXPECT_GE(main.Geometry(main.lstChapters).Width, 945); // not narrower than designed
        } else {
            EXPECT_EQ(main.Geometry(main.imgSplitter[0]).Left, 900);
        }
    }
}

} // namespace

namespace {

// A title of thousands of characters (a topic with all its references) is
// cut to the title label, shown whole on hovering, and leaves the window and
// the label as wide as they were.
TEST(MainWindowLayout, ALongTitleKeepsTheLayout)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir);
    ASSERT_NE(program, nullptr);
    frmMain& main = *program->MainWindowIfOpen();
    main.show();
    const QSize window = main.size();
    const QRect title = main.lblTitle->geometry();
    const QString text = "Faith - " + QString("Romans 1:17, Hebrews 11:1, ").repeated(200);
    ASSERT_TRUE(main.ShowTitledText(text, "text"));
    QCoreApplication::processEvents();
    EXPECT_EQ(main.lblTitle->text(), text);
    auto* label = dynamic_cast<ElidedLabel*>(main.lblTitle);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->ShownText().contains(QChar(0x2026)));
    EXPECT_EQ(label->HoverText(), text);
    // a search title too long for the label keeps its count of matches
    const QString search = QStringLiteral("Search results for \"") + QString("only begotten ").repeated(8)
                           + QStringLiteral("\" (6 matches)");
    ASSERT_TRUE(main.ShowTitledText(search, "text"));
    EXPECT_TRUE(label->ShownText().contains(QChar(0x2026)));
    EXPECT_TRUE(label->ShownText().endsWith("(6 matches)")) << label->ShownText().toStdString();
    EXPECT_EQ(main.size(), window);
    EXPECT_EQ(main.lblTitle->geometry(), title);
}

} // namespace
