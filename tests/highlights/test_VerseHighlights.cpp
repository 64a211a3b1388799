/*
 * Checks verse highlights from the single text line up to the file on disk, and the splitting of
 * passage text into verses. The first tests work on plain values: one line, the colours, the bytes
 * of a whole file. The store tests share a fixture with a fresh temporary folder and compare the
 * exact bytes left in highlights.dat, reached through HighlightStore or through VerseHighlights,
 * which answers from memory until it is refreshed or changed. The last test needs no file and
 * finds which lines of a passage are verses, and of which chapter.
 */
#include "highlights/VerseHighlights.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A file that cannot be opened gives "(missing)", so a comparison fails with that word instead of
// mistaking it for an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// ASSERT_TRUE needs a function returning void, and a failure leaves this helper, not the test that
// called it. Without QIODevice::Text the bytes are written as given, so "\r\n" stays "\r\n" on
// every platform.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The colour matters when a highlight is compared. Where the result is handed to Change, the
// colour given to Change is the one stored: Verse("ROMANS", 8, 1) is Yellow here, yet is saved as
// Green below.
Highlight Verse(const char* book, int chapter, int verse, HighlightColour colour = HighlightColour::Yellow)
{
    return Highlight{QString::fromUtf8(book), chapter, verse, colour};
}

TEST(HighlightLines, ReadAndWritten)
{
    struct Case {
        const char* line;
        std::optional<Highlight> read;
    };
    // Quotes around the fields are optional, and the expected book is in capitals even where the
    // line has "Song of Solomon".
    const Case cases[] = {
        {R"("JOHN 3:16","Yellow")", Verse("JOHN", 3, 16)},
        {R"("1 JOHN 2:3","pink")", Verse("1 JOHN", 2, 3, HighlightColour::Pink)}, // any letter case
        {R"(Song of Solomon 2:1,Orange)", Verse("SONG OF SOLOMON", 2, 1, HighlightColour::Orange)},
        {R"("JOHN 3:16","Purple")", std::nullopt},   // no such colour
        {R"("JOHN 3","Blue")", std::nullopt},        // a chapter, not a verse
        {R"("JOHN 3:16-18","Blue")", std::nullopt},  // a range
        {R"("JOHN 3:16-4:2","Blue")", std::nullopt}, // across chapters
        {R"("JOHN 3:16")", std::nullopt},            // no colour
        {R"("JOHN 3:16","Blue","x")", std::nullopt}, // a third field
        {R"("JOHN 3:16,"Blue")", std::nullopt},      // no closing quote
        {R"("3:16","Blue")", std::nullopt},          // no book
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Highlight> read = ReadHighlightLine(QString::fromUtf8(c.line));
        EXPECT_EQ(read, c.read);
        if (read) { // written back, it reads as the same highlight
            EXPECT_EQ(ReadHighlightLine(HighlightLine(*read)), read);
        }
    }
    // The round trip above would accept whatever form the reader accepts, so this pins the written
    // one: both fields quoted, the colour name with a capital.
    EXPECT_EQ(HighlightLine(Verse("1 JOHN", 2, 3, HighlightColour::Green)), QStringLiteral(R"("1 JOHN 2:3","Green")"));
}

TEST(HighlightColours, NamesReadBackAndTintsLetBlackTextRead)
{
    const QList<HighlightColour> colours = HighlightColours();
    // None means "no highlight" in ColourOf and "remove" in Change, so it must not turn up among
    // the colours to choose from.
    ASSERT_FALSE(colours.contains(HighlightColour::None));
    for (const HighlightColour colour : colours) {
        const QString name = HighlightColourName(colour);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(HighlightColourNamed(name.toUpper()), colour);
        EXPECT_FALSE(HighlightColourCaption(colour).isEmpty());
        // The contrast of black on the tint, by the relative luminance of
        // sRGB: at least 7:1, the stricter of the usual two levels.
        const unsigned rgb = HighlightColourRgb(colour);
        // Undoes the sRGB curve for one channel: 0 gives 0.0 and 255 gives 1.0, with a straight
        // line for the darkest values and a power curve above them.
        const auto linear = [](unsigned channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double luminance =
            0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
        // Black has luminance 0, which leaves 0.05 below the line. A ratio of 7 therefore needs a
        // luminance of at least 0.30; white, at 1.0, would reach 21.
        EXPECT_GE((luminance + 0.05) / 0.05, 7.0);
    }
    EXPECT_FALSE(HighlightColourNamed(QString()).has_value());
}

TEST(HighlightFile, DamagedLinesAndRepeatedVerses)
{
    // The input mixes "\r\n" with "\n" and ends without a line break. The repeated verse keeps the
    // place of its first line and takes the colour of its last, so JOHN 3:16 stays ahead of
    // GENESIS 1:1 but turns Green.
    const HighlightList list = ReadHighlightBytes("\"JOHN 3:16\",\"Yellow\"\r\n"
                                                  "garbage\r\n"
                                                  "   \r\n"
                                                  "\"GENESIS 1:1\",\"Blue\"\n"
                                                  "\"John 3:16\",\"Green\""); // the same verse: the later wins
    EXPECT_EQ(list.Highlights, (QList<Highlight>{Verse("JOHN", 3, 16, HighlightColour::Green),
                                                 Verse("GENESIS", 1, 1, HighlightColour::Blue)}));
    // Lines count from 1. The line of spaces is passed over without being reported as skipped or
    // damaged.
    EXPECT_EQ(list.SkippedLines, QList<qint64>{2});
    EXPECT_EQ(list.DamagedLines, QList<QByteArray>{"garbage"});
}

class HighlightStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString Path() const { return folder.filePath(QStringLiteral("highlights.dat")); }
};

TEST_F(HighlightStoreTest, ChangesAreMadeOverWhatTheFileHoldsNow)
{
    ASSERT_TRUE(folder.isValid());
    // Two programs on one folder: each read the file before the other's change.
    VerseHighlights first = VerseHighlights::InProgramFolder(folder.path());
    VerseHighlights second = VerseHighlights::InProgramFolder(folder.path());
    ASSERT_TRUE(first.Change({Verse("JOHN", 3, 16), Verse("JOHN", 3, 17)}, HighlightColour::Yellow));
    // An empty string from Refresh means there is nothing to tell. From here the second holds both
    // JOHN verses but not yet the Psalm.
    EXPECT_EQ(second.Refresh(), QString());
    ASSERT_TRUE(first.Change({Verse("PSALMS", 23, 1)}, HighlightColour::Blue)); // added in one ...
    // The second has never seen PSALMS 23:1. If it wrote back its own memory instead of reading
    // the file again first, the other program's verse would be lost.
    ASSERT_TRUE(second.Change({Verse("JOHN", 3, 16)}, HighlightColour::None));  // ... removed in the other
    EXPECT_EQ(FileBytes(Path()), QByteArray("\"JOHN 3:17\",\"Yellow\"\r\n\"PSALMS 23:1\",\"Blue\"\r\n"));
    EXPECT_EQ(second.All(), (QList<Highlight>{Verse("JOHN", 3, 17), Verse("PSALMS", 23, 1, HighlightColour::Blue)}));

    // The first sees the other's removal once the file changed.
    EXPECT_EQ(first.ColourOf({QStringLiteral("JOHN"), 3, 16}), HighlightColour::Yellow);
    EXPECT_EQ(first.Refresh(), QString());
    EXPECT_EQ(first.ColourOf({QStringLiteral("JOHN"), 3, 16}), HighlightColour::None);
    EXPECT_EQ(first.ColourOf({QStringLiteral("PSALMS"), 23, 1}), HighlightColour::Blue);

    // A new colour keeps the verse's place; the last colour is remembered.
    ASSERT_TRUE(first.Change({Verse("JOHN", 3, 17), Verse("JOHN", 3, 18)}, HighlightColour::Pink));
    EXPECT_EQ(FileBytes(Path()), QByteArray("\"JOHN 3:17\",\"Pink\"\r\n\"PSALMS 23:1\",\"Blue\"\r\n"
                                            "\"JOHN 3:18\",\"Pink\"\r\n"));
    EXPECT_EQ(first.LastColour(), HighlightColour::Pink);
    // Removing is no choice of colour, so Pink stays the last one.
    ASSERT_TRUE(first.Change({Verse("JOHN", 3, 17)}, HighlightColour::None));
    EXPECT_EQ(first.LastColour(), HighlightColour::Pink);
}

TEST_F(HighlightStoreTest, DamagedLinesAreKeptAsideAndToldOnce)
{
    ASSERT_TRUE(folder.isValid());
    WriteFile(Path(), "\"JOHN 3:16\",\"Yellow\"\r\nbroken one\r\n\"ROMANS 8:28\",\"Teal\"\r\n");
    // This text has no line end, so one must be added before the new lines; otherwise the first of
    // them would run on as "olderbroken one".
    WriteFile(Path() + QStringLiteral(".damaged"), "older"); // kept, and the new lines after it
    const HighlightStore store(Path());
    // The result converts to true on success. Message explains a failure, while Notice tells of
    // something that happened along with a successful change.
    const HighlightWriteResult changed = store.Change({Verse("ROMANS", 8, 1)}, HighlightColour::Green);
    ASSERT_TRUE(changed) << changed.Message.toStdString();
    EXPECT_TRUE(changed.Notice.contains(QStringLiteral("2 lines"))) << changed.Notice.toStdString();
    EXPECT_EQ(FileBytes(store.DamagedPath()), QByteArray("older\r\nbroken one\r\n\"ROMANS 8:28\",\"Teal\"\r\n"));
    EXPECT_EQ(FileBytes(Path()), QByteArray("\"JOHN 3:16\",\"Yellow\"\r\n\"ROMANS 8:1\",\"Green\"\r\n"));
    // Gone from the file, so the next change has nothing to tell.
    const HighlightWriteResult again = store.Change({Verse("ROMANS", 8, 1)}, HighlightColour::None);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.Notice, QString());
}

TEST_F(HighlightStoreTest, AFileThatCannotBeReadIsNeverWrittenAndToldOnce)
{
    ASSERT_TRUE(folder.isValid());
    // A folder makes the open fail even for a user whom file permissions would not stop.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("highlights.dat"))); // a folder in its place
    VerseHighlights highlights = VerseHighlights::InProgramFolder(folder.path());
    const QString told = highlights.Refresh();
    EXPECT_TRUE(told.contains(QStringLiteral("it is a folder"))) << told.toStdString();
    EXPECT_EQ(highlights.Refresh(), QString());
    // Refresh has gone quiet after telling once, but a change must still fail with its own
    // message, because the user's work would be lost unnoticed.
    const HighlightWriteResult changed = highlights.Change({Verse("JOHN", 1, 1)}, HighlightColour::Blue);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(changed.Message.contains(QStringLiteral("were not saved"))) << changed.Message.toStdString();
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    // The failed change is not kept in memory either, so what is shown does not differ from what
    // is stored.
    EXPECT_TRUE(highlights.IsEmpty());
}

TEST(PassageVerses, HeadingsNameTheVersesAfterThem)
{
    // Books are given as keys, in capitals without spaces. The heading "1 JOHN 2" is matched as
    // 1JOHN, and although it begins with a digit like a verse line, it starts a new chapter.
    const QSet<QString> books{QStringLiteral("GENESIS"), QStringLiteral("1JOHN"), QStringLiteral("JOHN")};
    const QString text = QStringLiteral("GENESIS 1 \n"
                                        "1 In the beginning\n"
                                        "2 And the earth 3\n" // digits at its end make no heading
                                        "1 JOHN 2 \r\n"
                                        "3 And hereby\n"
                                        "\n"
                                        "2 Kings 4 \n" // no book of the translation: a verse line
                                        "JOHN 3:16\n"  // a verse reference: no heading
                                        "x");
    const QList<PassageVerse> verses = PassageVerses(text, books);
    struct Expected {
        const char* start;
        const char* book;
        int chapter;
        int verse;
    };
    const Expected expected[] = {{"1 In", "GENESIS", 1, 1},
                                 {"2 And", "GENESIS", 1, 2},
                                 {"3 And", "1 JOHN", 2, 3},
                                 {"2 Kings", "1 JOHN", 2, 2}};
    // The loop indexes expected by the position in verses, so differing sizes must stop the test
    // here.
    ASSERT_EQ(verses.size(), std::size(expected));
    for (qsizetype i = 0; i < verses.size(); ++i) {
        SCOPED_TRACE(i);
        const PassageVerse& verse = verses.at(i);
        // Start and Length cover the line from its verse number up to, but not including, the line
        // end.
        EXPECT_EQ(text.mid(verse.Start, verse.Length),
                  text.mid(verse.Start).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')));
        EXPECT_TRUE(text.mid(verse.Start).startsWith(QLatin1String(expected[i].start)));
        EXPECT_EQ(verse.Book, QLatin1String(expected[i].book));
        EXPECT_EQ(verse.Chapter, expected[i].chapter);
        EXPECT_EQ(verse.Verse, expected[i].verse);
    }
    EXPECT_EQ(verses.at(2).Key(), (VerseKey{QStringLiteral("1JOHN"), 2, 3}));

    // Without headings the verses are the given chapter's; none without one.
    EXPECT_EQ(PassageVerses(QStringLiteral("16 For God\n17 For"), books, QStringLiteral("John"), 3).at(1).Key(),
              (VerseKey{QStringLiteral("JOHN"), 3, 17}));
    EXPECT_TRUE(PassageVerses(QStringLiteral("16 For God"), books).isEmpty());
}

} // namespace
