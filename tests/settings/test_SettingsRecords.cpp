/*
 * Checks the two fixed-size settings records, 4 bytes for the general one and 148 for the display
 * one, first as bytes in memory, then through files in a temporary folder, and last for values out
 * of range. The expected bytes are written out by hand, so a layout that changes in encoder and
 * decoder together still fails here. Reading gives usable settings even when the file is missing,
 * short or unreadable; what went wrong comes back through the error text or the list of replaced
 * values. Every test that touches files makes its own folder, so the tests need no order among
 * themselves.
 */
#include "settings/SettingsRecords.h"

#include "TestSupport.h"
#include "bible/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(SettingsRecords, ExactLayouts)
{
    GeneralSettings general;
    general.LineBreaks = true;
    general.SearchResults = 1000;
    // Numbers are stored low byte first: 1000 is 0x03E8 and becomes E8 03. True fills its two
    // bytes with ones (FF FF), and false is 00 00.
    EXPECT_EQ(EncodeGeneralSettings(general), QByteArray("\xFF\xFF\xE8\x03", 4));
    general.LineBreaks = false;
    general.SearchResults = -2;
    // The encoder does not check the range: -2 goes out as it is, 0xFFFE in two's complement, so
    // FE FF. Range checks belong to the reading side.
    EXPECT_EQ(EncodeGeneralSettings(general), QByteArray("\x00\x00\xFE\xFF", 4));

    DisplaySettings display;
    display.Navigation = {0x00112233, 0x00445566, QStringLiteral("Sans"), 10, true, false};
    display.Passage = {0, 0, QString(40, 'x'), 12, false, true};
    display.Title = {0, 0, QString(), -1, false, false};
    display.RightClickColor = 0x0000FFFF;
    const QByteArray record = EncodeDisplaySettings(display);
    ASSERT_EQ(record.size(), 148);
    // Each of the three styles takes 48 bytes, so they start at 0, 48 and 96, and the right-click
    // colour follows at 144. Within a style the two colours stand at 0 and 4, the font name at 8
    // to 39, the size at 40, bold at 44 and italic at 46.
    EXPECT_EQ(record.mid(0, 8), QByteArray("\x33\x22\x11\x00\x66\x55\x44\x00", 8));
    EXPECT_EQ(record.mid(8, 32), QByteArray("Sans") + QByteArray(28, ' '));
    EXPECT_EQ(record.mid(40, 8), QByteArray("\x0A\x00\x00\x00\xFF\xFF\x00\x00", 8));
    EXPECT_EQ(record.mid(48 + 8, 32), QByteArray(32, 'x')); // cut to 32
    EXPECT_EQ(record.mid(48 + 44, 4), QByteArray("\x00\x00\xFF\xFF", 4));
    // The size is a signed 32-bit number, so -1 is four FF bytes; it must come back as -1 below,
    // not as 65535 or another positive value.
    EXPECT_EQ(record.mid(96 + 40, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(record.mid(144, 4), QByteArray("\xFF\xFF\x00\x00", 4));

    DisplaySettings back;
    ASSERT_TRUE(DecodeDisplaySettings(record, back));
    EXPECT_EQ(back.Navigation.FontName, "Sans"); // padding removed
    EXPECT_EQ(back.Passage.FontName, QString(32, 'x'));
    EXPECT_EQ(back.Navigation.BackColor, 0x00112233);
    EXPECT_TRUE(back.Navigation.FontBold);
    EXPECT_TRUE(back.Passage.FontItalic);
    EXPECT_EQ(back.Title.FontSize, -1);
    EXPECT_EQ(back.RightClickColor, 0x0000FFFF);
}

// Font names are Windows-1252 both ways: a save of what was read gives the
// same bytes, for every byte from 0x20 on (the five undefined ones too).
TEST(SettingsRecords, FontNamesAreWindows1252BothWays)
{
    DisplaySettings display = DefaultDisplaySettings();
    display.Passage.FontName = QString::fromUtf8("Arial™ “Pro” €");
    // The emoji is two UTF-16 units in a QString but must become a single question mark, which
    // leaves 11 bytes of name and 21 of padding.
    display.Title.FontName = QString::fromUtf8("Noto 😀 Sans"); // beyond Windows-1252
    QByteArray record = EncodeDisplaySettings(display);
    EXPECT_EQ(record.mid(48 + 8, 32), QByteArray("Arial\x99 \x93Pro\x94 \x80") + QByteArray(18, ' '));
    EXPECT_EQ(record.mid(96 + 8, 32), QByteArray("Noto ? Sans") + QByteArray(21, ' '));
    DisplaySettings back;
    ASSERT_TRUE(DecodeDisplaySettings(record, back));
    EXPECT_EQ(back.Passage.FontName, display.Passage.FontName);
    // Compared as bytes, since the title cannot return to its first text: its emoji is already a
    // question mark in the record, and that question mark has to survive the second save.
    EXPECT_EQ(EncodeDisplaySettings(back), record);

    QByteArray all;
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        all.append(static_cast<char>(byte));
    // The 224 bytes from 0x20 to 0xFF go through in pieces of 30, because the two marks take the
    // other 2 of the field's 32 bytes: seven full pieces and a last one of 14, which is padded
    // with 16 spaces.
    for (qsizetype start = 0; start < all.size(); start += 30) {
        // Between two marks, so that no padding stands at an end of the field.
        const QByteArray field = ("[" + all.mid(start, 30) + "]").leftJustified(32, ' ');
        record.replace(8, 32, field);
        ASSERT_TRUE(DecodeDisplaySettings(record, back));
        EXPECT_EQ(back.Navigation.FontName.size(), field.trimmed().size()); // one character per byte
        EXPECT_EQ(EncodeDisplaySettings(back).mid(8, 32), field) << field.toHex().toStdString();
    }
    // A byte that Windows-1252 leaves undefined must still decode to the same character here as in
    // the text files, or a font name and a text line holding it would differ.
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) // as the text files read them
        EXPECT_EQ(DecodeWindows1252(QByteArray(1, undefined)), DecodeTextLine(QByteArray(1, undefined)));
}

TEST(SettingsRecords, UnreadableFileGivesDefaultsAndSaysWhy)
{
    TempFolder dir;
    ASSERT_TRUE(MakeUnreadable(dir.Path("display.cfg")));
    ASSERT_TRUE(MakeUnreadable(dir.Path("general.cfg")));
    QString error;
    // Asked for in capitals while the file on disk is in small letters. A lookup that minded the
    // case would find nothing and report no error, so the error checked next also proves that the
    // unreadable file was found.
    EXPECT_EQ(ReadDisplaySettings(dir.Path("DISPLAY.CFG"), &error).Passage.FontName, "DejaVu Serif");
    EXPECT_NE(error, "");
    // Emptied so that the next check cannot pass on the message left by the display file.
    error.clear();
    EXPECT_EQ(ReadGeneralSettings(dir.Path("general.cfg"), &error).SearchResults, 1000);
    EXPECT_NE(error, "");
    // The error still holds the message of the read before, so finding it empty afterwards shows
    // that the read clears it.
    ReadGeneralSettings(dir.Path("none.cfg"), &error); // missing: no error, the defaults
    EXPECT_EQ(error, "");
}

// Opening a record file creates it empty only where nothing stands.
TEST(SettingsRecords, OpeningCreatesOnlyAMissingFile)
{
    TempFolder dir;
    QString error = "old";
    ASSERT_TRUE(CreateMissingRecordFile(dir.Path("general.cfg"), &error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(QFileInfo(dir.Path("general.cfg")).isFile());
    EXPECT_EQ(dir.Read("general.cfg"), "");
    // A file just created has no bytes, which counts as no settings yet: the defaults, without an
    // error.
    EXPECT_EQ(ReadGeneralSettings(dir.Path("general.cfg"), &error).SearchResults, 1000);
    EXPECT_EQ(error, "");

    dir.Write("Display.CFG", "kept");
    EXPECT_TRUE(CreateMissingRecordFile(dir.Path("display.cfg"), &error)); // found whatever the case
    EXPECT_EQ(dir.Read("Display.CFG"), "kept");
    EXPECT_FALSE(QFileInfo::exists(dir.Path("display.cfg")));

    ASSERT_TRUE(MakeUnreadable(dir.Path("unreadable.cfg")));
    EXPECT_TRUE(CreateMissingRecordFile(dir.Path("unreadable.cfg"), &error)); // there: not replaced
    // Still a link, so the entry was not swapped for a new empty file.
    EXPECT_TRUE(QFileInfo(dir.Path("unreadable.cfg")).isSymLink());
    // The link's target lies in a folder that does not exist, so nothing can be created through
    // it; the call has to fail and leave the link standing.
    ASSERT_TRUE(QFile::link(dir.Path("nowhere/x"), dir.Path("dangling.cfg")));
    EXPECT_FALSE(CreateMissingRecordFile(dir.Path("dangling.cfg"), &error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(QFileInfo(dir.Path("dangling.cfg")).isSymLink());
    EXPECT_FALSE(CreateMissingRecordFile(dir.Path("no folder/general.cfg"), &error));
    EXPECT_NE(error, "");
}

TEST(SettingsRecords, FilesMissingOrShortGiveDefaults)
{
    TempFolder dir;
    EXPECT_EQ(ReadGeneralSettings(dir.Path("general.cfg")).SearchResults, 1000);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("general.cfg"))); // reading creates nothing
    // 100 bytes are fewer than the 148 of a record. The first two styles would fit, but a short
    // file is not read in part: all of it gives way to the defaults.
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

// A value out of its range is replaced by its default and named; the file
// is left as it is. Colours: 0x00BBGGRR or a system colour 0 to 24.
TEST(SettingsRecords, ValuesOutOfRangeAreNamedAndReplaced)
{
    const struct {
        qint16 Limit;
        bool Replaced;
    } limits[] = {{-32768, true}, {0, true}, {-1, true}, {1, false}, {32767, false}};
    for (const auto& c : limits) {
        TempFolder dir;
        QByteArray record("\xFF\xFF", 2);
        // Builds the limit low byte first, as the encoder does: 32767 becomes FF 7F and -32768
        // becomes 00 80.
        record.append(static_cast<char>(c.Limit & 0xFF)).append(static_cast<char>((c.Limit >> 8) & 0xFF));
        dir.Write("general.cfg", record);
        // Starts with an old entry, so the comparison below also shows that the read empties the
        // list.
        QStringList outOfRange{"old"};
        const GeneralSettings read = ReadGeneralSettings(dir.Path("general.cfg"), nullptr, &outOfRange);
        EXPECT_EQ(read.SearchResults, c.Replaced ? 1000 : c.Limit) << c.Limit;
        EXPECT_EQ(outOfRange,
                  c.Replaced ? QStringList{QStringLiteral("the search limit %1").arg(c.Limit)} : QStringList())
            << c.Limit;
        EXPECT_EQ(dir.Read("general.cfg"), record);
    }

    // The system colours end at 24, which is 0x18, so 0x80000019 is the first one refused.
    // 0x80000105 is refused although its low byte is 5: the bytes between must be zero too.
    const struct {
        qint32 Color;
        bool Stored;
    } colors[] = {{0x00000000, true},
                  {0x00FFFFFF, true},
                  {static_cast<qint32>(0x80000000), true},
                  {static_cast<qint32>(0x80000018), true},
                  {static_cast<qint32>(0x80000019), false},
                  {static_cast<qint32>(0x80000105), false},
                  {0x01000000, false},
                  {-1, false}};
    for (const auto& c : colors) {
        EXPECT_EQ(IsStoredColor(c.Color), c.Stored) << std::hex << c.Color;
        DisplaySettings display = DefaultDisplaySettings();
        display.Passage.ForeColor = c.Color;
        display.Passage.BackColor = 0x00123456;
        display.RightClickColor = c.Color;
        const QStringList replaced = RepairDisplaySettings(display);
        // Two entries for a bad colour: the passage's text colour and the right-click colour. The
        // valid background that is reset along with the text colour is not named.
        EXPECT_EQ(replaced.size(), c.Stored ? 0 : 2) << replaced.join(", ").toStdString();
        // the style's colours both go back to the default, so the text never
        // takes the background's colour
        EXPECT_EQ(display.Passage.ForeColor, c.Stored ? c.Color : DefaultDisplaySettings().Passage.ForeColor);
        EXPECT_EQ(display.Passage.BackColor, c.Stored ? 0x00123456 : DefaultDisplaySettings().Passage.BackColor);
        EXPECT_EQ(display.Navigation.ForeColor, DefaultDisplaySettings().Navigation.ForeColor);
    }
}

} // namespace
