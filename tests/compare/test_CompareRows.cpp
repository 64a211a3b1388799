// The rows of the side-by-side view over two small translations: TWO lacks
// Genesis 1:2, numbers Genesis 2 from verse 2 (after a line without a
// number) and has no John 3.
#include "TestSupport.h"

#include "CompareLines.h"
#include "compare/CompareRows.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(CompareRows, VersesStandOnTheirNumberWithEmptyCellsForWhatIsMissing)
{
    const struct {
        QStringList Folders;
        QString Reference;
        QStringList Rows;
    } cases[] = {
        {{"ONE", "TWO"},
         "Genesis 1",
         {"# GENESIS 1", "1 One Gen 1:1. | 1 Two Gen 1:1.", "2 One Gen 1:2. | ", "3 One Gen 1:3. | 3 Two Gen 1:3."}},
        // numbered otherwise: no row moves; the line before verse 1 stands first
        {{"ONE", "TWO"},
         "Gen 2",
         {"# GENESIS 2", " | A title.", "1 One Gen 2:1. | ", "2 One Gen 2:2. | 2 Two Gen 2:2.", " | 3 Two Gen 2:3."}},
        // a list: each piece in order, chapters of the book named before, a range over two chapters
        {{"ONE", "TWO"},
         "Gen 1:3-2:1,2:3, John 3:16",
         {"# GENESIS 1", "3 One Gen 1:3. | 3 Two Gen 1:3.", "# GENESIS 2", " | A title.", "1 One Gen 2:1. | ",
          "# GENESIS 2", " | 3 Two Gen 2:3.", "# JOHN 3", "16 One John 3:16 [so] loved. | "}},
        // a chapter one translation lacks: empty there, not its last chapter instead
        {{"TWO", "ONE"}, "John 3:16-17", {"# JOHN 3", " | 16 One John 3:16 [so] loved.", " | 17 One John 3:17."}},
        // beyond every translation's chapters: the last chapter, as the passage shows it
        {{"TWO"}, "John 9", {"# JOHN 2", "1 Two John 2:1."}},
        {{"ONE", "TWO"}, "Exodus 1", {}},
        {{"ONE", "TWO"}, "John 3:5", {}},
    };
    CompareReader reader(FixturePath("compare"));
    for (const auto& c : cases) {
        const CompareTable table = reader.Rows(c.Folders, c.Reference);
        EXPECT_EQ(Lines(table), c.Rows) << c.Reference.toStdString();
        EXPECT_TRUE(table.Errors.isEmpty()) << table.Errors.join('\n').toStdString();
        EXPECT_EQ(table.HasVerses(), !c.Rows.isEmpty()) << c.Reference.toStdString();
    }
    // one engine per translation, kept from call to call
    EXPECT_EQ(reader.EngineCount(), 2);
    EXPECT_EQ(reader.Rows({"ONE", "TWO"}, "Gen 1").Titles, QStringList({"First Test Bible", "Second Test Bible"}));
}

// In a book of one chapter the numbers without a verse are its verses, as
// the passage reads them.
TEST(CompareRows, ABookOfOneChapterHasVerses)
{
    TempFolder folder;
    folder.CopyFixture("compare/ONE", "ONE");
    folder.Write("ONE/newtest/map.dat", "\"John\",3\r\n\"Jude\",1\r\n");
    folder.Write("ONE/newtest/Jude.dat", "Jude\r\nCHAPTER 1\r\n1 One Jude 1.\r\n2 One Jude 2.\r\n3 One Jude 3.\r\n");
    CompareReader reader(folder.Path());
    const std::pair<const char*, QStringList> cases[] = {
        {"Jude 3", {"# JUDE 1", "3 One Jude 3."}},
        {"Jude 2-3", {"# JUDE 1", "2 One Jude 2.", "3 One Jude 3."}},
        {"Jude 1", {"# JUDE 1", "1 One Jude 1.", "2 One Jude 2.", "3 One Jude 3."}},
    };
    for (const auto& [reference, rows] : cases) {
        const CompareTable table = reader.Rows({"ONE"}, reference);
        EXPECT_EQ(Lines(table), rows) << reference;
        EXPECT_TRUE(table.Errors.isEmpty()) << table.Errors.join('\n').toStdString();
    }
}

TEST(CompareRows, TabSeparatedText)
{
    CompareReader reader(FixturePath("compare"));
    EXPECT_EQ(CompareTableText(reader.Rows({"ONE", "TWO"}, "John 3:16")),
              "First Test Bible\tSecond Test Bible\nJOHN 3\t\n16 One John 3:16 [so] loved.\t\n");
}

// A book file its book table lists that cannot be read, or is missing, is
// an error naming the file, said once, never an empty column.
TEST(CompareRows, ABookFileThatCannotBeReadIsAnErrorNotAnEmptyColumn)
{
    for (const bool missing : {false, true}) {
        TempFolder dir;
        dir.CopyFixture("compare/ONE", "ONE");
        dir.CopyFixture("compare/TWO", "TWO");
        const QString damaged = dir.Path("TWO/oldtest/Genesis.dat");
        ASSERT_TRUE(missing ? QFile::remove(damaged) : MakeUnreadable(damaged));
        CompareReader reader(dir.Path());
        const CompareTable table = reader.Rows({"ONE", "TWO"}, "Gen 1:1, Gen 1:2");
        EXPECT_EQ(Lines(table), QStringList({"# GENESIS 1", "1 One Gen 1:1. | ", "# GENESIS 1", "2 One Gen 1:2. | "}));
        ASSERT_EQ(table.Errors.size(), 1) << missing;
        EXPECT_TRUE(table.Errors.first().startsWith("Second Test Bible: ")) << table.Errors.first().toStdString();
        EXPECT_TRUE(table.Errors.first().contains("Genesis.dat", Qt::CaseInsensitive))
            << table.Errors.first().toStdString();
    }
}

} // namespace
