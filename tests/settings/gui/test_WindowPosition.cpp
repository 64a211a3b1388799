// The remembered place of a window in window.ini: read back onto a visible
// screen, written in twips within the 16-bit range the file stores.
#include "platform/gui/Twips.h"
#include "settings/clsIni.h"
#include "settings/gui/WindowPosition.h"

#include "TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("window.ini", "[main]\r\nleft=0\r\n");
        ASSERT_TRUE(ini.Create(folder.Path("window.ini")));
        window.resize(200, 150);
    }

    TempFolder folder;
    clsIni ini;
    QWidget window;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
};

TEST_F(WindowPositionTest, RestoresOnlyWhenRemembered)
{
    const QPoint wanted = screen.topLeft() + QPoint(40, 30);
    ASSERT_TRUE(ini.SetData("dialog", "left", PixelsToTwips(wanted.x(), &window)));
    ASSERT_TRUE(ini.SetData("dialog", "top", PixelsToTwips(wanted.y(), &window)));
    const QPoint before = screen.topLeft() + QPoint(90, 70);

    window.move(before);
    EXPECT_FALSE(RestoreWindowPosition(window, ini, false, "dialog"));
    EXPECT_EQ(window.pos(), before);

    EXPECT_TRUE(RestoreWindowPosition(window, ini, true, "dialog"));
    EXPECT_EQ(window.pos(), wanted);
}

TEST_F(WindowPositionTest, PositionOffEveryScreenComesBackOntoTheScreen)
{
    // far right and below, far left and above, far right and above; then a
    // section never saved (its keys read -1)
    const struct {
        int left, top;
    } cases[] = {{30000, 30000}, {-30000, -30000}, {30000, -30000}};
    for (const auto& c : cases) {
        ini.SetData("dialog", "left", c.left);
        ini.SetData("dialog", "top", c.top);
        window.move(screen.center());
        EXPECT_TRUE(RestoreWindowPosition(window, ini, true, "dialog"));
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << c.left << "," << c.top << " -> " << window.x() << "," << window.y();
    }
    window.move(screen.center());
    // a section that holds no place leaves the window where it is (its
    // caller places it over its owner), not at the screen's corner
    window.move(screen.center());
    EXPECT_FALSE(RestoreWindowPosition(window, ini, true, "never"));
    EXPECT_EQ(window.pos(), screen.center());
}

TEST_F(WindowPositionTest, SavesTwipsClampedToTheStoredRange)
{
    const struct {
        QPoint pixels;
        int left, top;
    } cases[] = {
        {QPoint(100, 50), PixelsToTwips(100, &window), PixelsToTwips(50, &window)},
        {QPoint(40000, -40000), 32767, -32768},
        {QPoint(-40000, 40000), -32768, 32767},
    };
    for (const auto& c : cases) {
        window.move(c.pixels);
        SaveWindowPosition(window, ini, "dialog");
        EXPECT_EQ(ini.Text("dialog", "left"), QString::number(c.left)) << c.pixels.x();
        EXPECT_EQ(ini.Text("dialog", "top"), QString::number(c.top)) << c.pixels.y();
        EXPECT_EQ(StoredTwips(c.pixels.x(), &window), c.left);
    }
    // the other sections stay as they were
    EXPECT_EQ(ini.Data("main", "left"), 0);
}

} // namespace
