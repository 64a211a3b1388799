#include "settings/SettingsRecords.h"

#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(SettingsRecords, ExactLayouts)
{
    GeneralSettings general;
    general.LineBreaks = true;
    general.SearchResults = 1000;
    EXPECT_EQ(EncodeGeneralSettings(general), QByteArray("\xFF\xFF\xE8\x03", 4));
    general.LineBreaks = false;
    general.SearchResults = -2;
    EXPECT_EQ(EncodeGeneralSettings(general), QByteArray("\x00\x00\xFE\xFF", 4));

    DisplaySettings display;
    display.Navigation = {0x00112233, 0x00445566, QStringLiteral("Sans"), 10, true, false};
    display.Passage = {0, 0, QString(40, 'x'), 12, false, true};
    display.Title = {0, 0, QString(), -1, false, false};
    display.RightClickColor = 0x0000FFFF;
    const QByteArray record = EncodeDisplaySettings(display);
    ASSERT_EQ(record.size(), 148);
    EXPECT_EQ(record.mid(0, 8), QByteArray("\x33\x22\x11\x00\x66\x55\x44\x00", 8));
    EXPECT_EQ(record.mid(8, 32), QByteArray("Sans") + QByteArray(28, ' '));
    EXPECT_EQ(record.mid(40, 8), QByteArray("\x0A\x00\x00\x00\xFF\xFF\x00\x00", 8));
    EXPECT_EQ(record.mid(48 + 8, 32), QByteArray(32, 'x'));      // cut to 32
    EXPECT_EQ(record.mid(48 + 44, 4), QByteArray("\x00\x00\xFF\xFF", 4));
    EXPECT_EQ(record.mid(96 + 40, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(record.mid(144, 4), QByteArray("\xFF\xFF\x00\x00", 4));

    DisplaySettings back;
    ASSERT_TRUE(DecodeDisplaySettings(record, back));
    EXPECT_EQ(back.Navigation.FontName, "Sans");  // padding removed
    EXPECT_EQ(back.Passage.FontName, QString(32, 'x'));
    EXPECT_EQ(back.Navigation.BackColor, 0x00112233);
    EXPECT_TRUE(back.Navigation.FontBold);
    EXPECT_TRUE(back.Passage.FontItalic);
    EXPECT_EQ(back.Title.FontSize, -1);
    EXPECT_EQ(back.RightClickColor, 0x0000FFFF);
}

TEST(SettingsRecords, FilesMissingOrShortGiveDefaults)
{
    TempFolder dir;
    EXPECT_EQ(ReadGeneralSettings(dir.Path("general.cfg")).SearchResults, 1000);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("general.cfg"))); // reading creates nothing
    dir.Write("display.cfg", QByteArray(100, '\0'));
    EXPECT_EQ(ReadDisplaySettings(dir.Path("display.cfg")).Passage.FontName, "DejaVu Serif");

    GeneralSettings general;
    general.SearchResults = 50;
    ASSERT_TRUE(WriteGeneralSettings(dir.Path("GENERAL.CFG"), general));
    ASSERT_TRUE(WriteDisplaySettings(dir.Path("display.cfg"), DefaultDisplaySettings()));
    EXPECT_EQ(dir.Read("GENERAL.CFG").size(), 4);
    EXPECT_EQ(dir.Read("display.cfg").size(), 148);
    EXPECT_EQ(ReadGeneralSettings(dir.Path("general.cfg")).SearchResults, 50); // found whatever the case
    EXPECT_EQ(ReadDisplaySettings(dir.Path("display.cfg")).RightClickColor, 0x0000FFFF);
}

} // namespace
