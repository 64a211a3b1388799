#include "settings/clsIni.h"

#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(clsIni, ReadsWithProfileSemantics)
{
    TempFolder dir;
    dir.Write("window.ini", "[]\r\nrememberwindowsetting=0\r\n"
                            "[Main]\r\nLeft = 1440\r\nTop=-15\r\nname = \"quoted value\"\r\nword=abc\r\n"
                            "big=99999\r\nempty=\r\nlong=" + QByteArray(300, 'x') + "\r\n"
                            "[main]\r\nleft=7\r\n"
                            "[load]\r\nversion=KJV\r\n");
    clsIni ini;
    ASSERT_TRUE(ini.Create(dir.Path("WINDOW.INI")));
    EXPECT_EQ(ini.Data("", "rememberwindowsetting"), 0);
    EXPECT_EQ(ini.Data("MAIN", "left"), 1440);      // case-blind; the first section wins
    EXPECT_EQ(ini.Data("main", "top"), -15);
    EXPECT_EQ(ini.Data("main", "word"), 0);         // no leading number
    EXPECT_EQ(ini.Data("main", "big"), 32767);      // clamped to 16 bits
    EXPECT_EQ(ini.Data("main", "empty"), 0);
    EXPECT_EQ(ini.Data("main", "nothere"), -1);
    EXPECT_EQ(ini.Data("nosection", "left"), -1);
    EXPECT_EQ(ini.Text("main", "name"), "quoted value");
    EXPECT_EQ(ini.Text("main", "empty"), "");
    EXPECT_EQ(ini.Text("main", "nothere"), "");
    EXPECT_EQ(ini.Text("main", "long"), QString(254, 'x'));
    EXPECT_EQ(ini.Text("Load", "Version"), "KJV");
}

TEST(clsIni, WritesCreateFileSectionAndKey)
{
    TempFolder dir;
    clsIni ini;
    EXPECT_FALSE(ini.Create(dir.Path("window.ini"))); // creates nothing
    EXPECT_FALSE(QFileInfo::exists(dir.Path("window.ini")));

    ASSERT_TRUE(ini.SetData("", "rememberwindowsetting", 1));
    ASSERT_TRUE(ini.SetText("load", "version", "KJV"));
    ASSERT_TRUE(ini.SetData("load", "autoload", 0));
    ASSERT_TRUE(ini.SetData("Load", "Version", 40000)); // same key; value clamped
    EXPECT_EQ(dir.Read("window.ini"), "[]\r\nrememberwindowsetting=1\r\n[load]\r\nversion=32767\r\nautoload=0\r\n");

    ASSERT_TRUE(ini.SetText("load", "version", "two\r\nlines=bad"));
    EXPECT_EQ(ini.Text("load", "version"), "two  lines=bad");
    EXPECT_EQ(ini.Data("load", "lines"), -1);
}

TEST(clsIni, NewKeyGoesIntoItsSectionBeforeBlankLines)
{
    TempFolder dir;
    dir.Write("window.ini", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    clsIni ini;
    ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
    ASSERT_TRUE(ini.SetData("a", "z", 3));
    EXPECT_EQ(dir.Read("window.ini"), "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
    EXPECT_EQ(ini.Data("b", "y"), 2);
}

} // namespace
