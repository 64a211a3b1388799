// The help window over the program's own help pages: F1 in a window opens the
// page that describes it, links between pages stay inside, the Help menu's
// items, and the messages for a missing page and an address nothing opens.
#include "app/frmHelp.h"

#include "Version.h"
#include "app/Program.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "compare/gui/frmCompare.h"
#include "search/gui/frmSearch.h"
#include "settings/gui/frmOptions.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

class HelpTest : public MiniProgramTest {
protected:
    void Prepare(TempFolder& folder) override { folder.CopyFolder(QStringLiteral(QUORVANE_HELP), "help"); }
    frmHelp& Help()
    {
        frmHelp* help = program->HelpWindowIfOpen();
        if (help == nullptr)
            throw std::runtime_error("no help window");
        return *help;
    }
    void Contents() { Find<QAction>(MainWindow(), "mnuHelpContents").trigger(); }
};

TEST_F(HelpTest, F1OpensThePageOfTheWindowWithTheFocus)
{
    struct Case {
        const char* window;
        std::function<QWidget*()> control; // what has the focus
        QString page;
    };
    QDialog plain(&MainWindow()); // a window with no page of its own: its owner's
    const Case cases[] = {
        {"main window", [&] { return &Find<QLineEdit>(MainWindow(), "txtReference"); }, "reading.html"},
        {"search", [&] { return program->SearchWindow().findChild<QLineEdit*>(); }, "searching.html#advanced"},
        {"organize bookmarks", [&] { return &program->OrganizeBookmarksWindow(); }, "bookmarks.html#organize"},
        {"compare", [&] { return &program->CompareWindow(); }, "menus.html#compare"},
        {"owned dialog", [&] { return &plain; }, "reading.html"},
        {"help", [&] { return Help().txtHelp; }, "index.html"},
    };
    for (const Case& c : cases) {
        QWidget* control = c.control();
        ASSERT_NE(control, nullptr) << c.window;
        Press(control, Qt::Key_F1);
        EXPECT_TRUE(program->Messages().TakeTexts().isEmpty()) << c.window;
        ASSERT_NE(program->HelpWindowIfOpen(), nullptr) << c.window;
        EXPECT_EQ(Help().Page(), c.page) << c.window;
        EXPECT_TRUE(Help().isVisible()) << c.window;
        // the page, and the section the window is described in, are shipped
        const QStringList parts = c.page.split('#');
        const QString html = QString::fromUtf8(dir.Read("help/" + parts.first()));
        if (parts.size() > 1) {
            EXPECT_TRUE(html.contains("id=\"" + parts.last() + "\"")) << c.page.toStdString();
        }
        EXPECT_TRUE(html.contains("<title>" + Help().windowTitle() + "</title>")) << c.window;
    }

    // with Ctrl, Shift or Alt held F1 is not the help key
    Help().close();
    Flush();
    Press(&Find<QLineEdit>(MainWindow(), "txtReference"), Qt::Key_F1, {}, Qt::ShiftModifier);
    EXPECT_EQ(program->HelpWindowIfOpen(), nullptr);
}

TEST_F(HelpTest, TheOptionsHelpIsUsableBesideTheModalDialog)
{
    Find<QAction>(MainWindow(), "mnuToolsOptions").trigger();
    frmOptions* options = program->OptionsWindowIfOpen();
    ASSERT_NE(options, nullptr);
    for (const std::function<void()>& ask :
         std::initializer_list<std::function<void()>>{[&] { options->cmdHelp->click(); },
                                                      [&] { Press(options->chkLineBreaks, Qt::Key_F1); }}) {
        ask();
        EXPECT_EQ(Help().Page(), "options.html");
        EXPECT_EQ(Help().parentWidget(), options); // above the modal dialog, so not blocked by it
    }
}

TEST_F(HelpTest, ContentsLinksBackAndForward)
{
    Contents();
    EXPECT_EQ(Help().Page(), "index.html");
    EXPECT_EQ(Help().windowTitle(), "Quorvane Bible Help");
    EXPECT_FALSE(Help().cmdBack->isEnabled());

    struct Link {
        const char* link;
        QString page; // shown afterwards
    };
    const Link links[] = {
        {"searching.html#find", "searching.html#find"},
        {"#quick", "searching.html#quick"},                   // a section of the page shown
        {"STUDY-TOOLS.html#verse", "study-tools.html#verse"}, // found without regard to case
    };
    for (const Link& l : links) {
        emit Help().txtHelp->anchorClicked(QUrl(l.link));
        EXPECT_EQ(Help().Page(), l.page) << l.link;
    }
    EXPECT_EQ(Help().windowTitle(), "Study tools - Quorvane Bible Help");
    Help().cmdBack->click();
    EXPECT_EQ(Help().Page(), "searching.html#quick");
    EXPECT_TRUE(Help().cmdForward->isEnabled());
    Help().cmdForward->click();
    EXPECT_EQ(Help().Page(), "study-tools.html#verse");
    Help().cmdContents->click();
    EXPECT_EQ(Help().Page(), "index.html");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // web addresses go to the desktop, and do not change the page
    UrlRecorder recorder;
    emit Help().txtHelp->anchorClicked(QUrl("https://example.org/bible"));
    EXPECT_EQ(recorder.Opened, QList<QUrl>{QUrl("https://example.org/bible")});
    EXPECT_EQ(Help().Page(), "index.html");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(HelpTest, AMissingPageOrAnAddressNothingOpensIsSaid)
{
    RefusingDesktop desktop;
    Contents();
    struct Case {
        const char* link;
        QString named; // the line of the message that names it
    };
    const Case cases[] = {
        {"nothere.html#x", dir.Path("help/nothere.html")},
        {"https://example.org/bible", "https://example.org/bible"},
        {"mailto:someone@example.org", "someone@example.org"},
    };
    for (const Case& c : cases) {
        emit Help().txtHelp->anchorClicked(QUrl(c.link));
        const QStringList shown = program->Messages().TakeTexts();
        ASSERT_EQ(shown.size(), 1) << c.link;
        EXPECT_TRUE(shown.first().split("\r\n").contains(c.named)) << shown.first().toStdString();
        EXPECT_EQ(Help().Page(), "index.html") << c.link;
    }
    EXPECT_EQ(desktop.Refused.size(), 2);

    // the Help menu's web site, also through the mailing list's Yes
    Find<QAction>(MainWindow(), "mnuHelpWebSite").trigger();
    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    Find<QAction>(MainWindow(), "mnuHelpMailingList").trigger();
    const QStringList shown = program->Messages().TakeTexts();
    ASSERT_EQ(shown.size(), 3);
    for (const int i : {0, 2})
        EXPECT_TRUE(shown.at(i).split("\r\n").contains(QUORVANE_WEBSITE)) << shown.at(i).toStdString();

    // no contents page: said, and no empty window
    Help().close();
    Flush();
    ASSERT_TRUE(QFile::remove(dir.Path("help/index.html")));
    Contents();
    const QStringList missing = program->Messages().TakeTexts();
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.first().split("\r\n").contains(dir.Path("help/index.html"))) << missing.first().toStdString();
    EXPECT_EQ(program->HelpWindowIfOpen(), nullptr);
}

} // namespace
