// The About box: its texts, the logo, and the two links.
#include "app/Program.h"
#include "bible/TextUtil.h"
#include "mainwindow/frmAbout.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <QDesktopServices>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(frmAbout, TextsLogoAndLinks)
{
    TempFolder dir;
    Program program(dir.Path());
    frmAbout about(program.Messages());
    EXPECT_EQ(about.windowTitle(), "About Quorvane Bible");
    EXPECT_EQ(about.lblTitle->text(), "Quorvane Bible");
    EXPECT_EQ(about.lblVersion->text(), VersionString());
    EXPECT_EQ(about.lblDisclaimer->text(), "If you have any comments, and/or suggestions, feel free to contact us");
    EXPECT_EQ(about.Label4->toolTip(), "Click here to visit my website");
    EXPECT_EQ(about.Label3->toolTip(), "Click here to email me");

    // the logo is drawn: not a blank picture; so is each picture of the
    // window icon, at its own size
    const QImage logo = ProgramLogo(64).toImage();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(64, 64));
    EXPECT_NE(logo.pixelColor(32, 32), logo.pixelColor(0, 0));
    const QIcon icon = ProgramWindowIcon();
    for (const int size : {16, 32, 64, 128}) {
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size)) << size;
        EXPECT_NE(picture.pixelColor(size / 2, size / 2), picture.pixelColor(0, 0)) << size;
    }

    UrlRecorder recorder;
    about.Label4_Click();
    about.Label3_Click();
    ASSERT_EQ(recorder.Opened.size(), 2);
    EXPECT_EQ(recorder.Opened.at(0).toString(), about.Label4->text());
    EXPECT_EQ(recorder.Opened.at(1).toString(), "mailto:" + about.Label3->text());
}

// A link that nothing on the desktop opens is said, naming the address.
TEST(frmAbout, ALinkNothingOpensIsSaid)
{
    TempFolder dir;
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    frmAbout about(program.Messages());
    const RefusingDesktop desktop;
    about.Label4_Click();
    about.Label3_Click();
    const QStringList said = program.Messages().TakeTexts();
    ASSERT_EQ(said.size(), 2) << said.join(" | ").toStdString();
    EXPECT_TRUE(said.at(0).contains(about.Label4->text())) << said.at(0).toStdString();
    EXPECT_TRUE(said.at(1).contains(about.Label3->text())) << said.at(1).toStdString();
}

} // namespace
