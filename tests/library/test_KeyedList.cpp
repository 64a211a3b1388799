// The keyed-list reader under the dictionary and the Bible names (whose own
// tests cover the format): the lookup that passes over lines by their first
// byte takes exactly the line the plain rule takes, where lines meet the
// ends of the blocks the file is read in and where a key beyond ASCII
// upper-cases to ASCII.
#include "library/KeyedList.h"

#include "bible/TextFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype Block = 256 * 1024; // what the reader reads at a time

// Appends lines that no key beginning with "T" can match ("x...|filler")
// until `bytes` is `size` long, the last one ended by "\n" (or, with `cut`,
// without a line end).
void FillTo(QByteArray& bytes, qsizetype size, bool cut = false)
{
    const QByteArray filler = QByteArray(900, 'x') + "|filler\n";
    while (size - bytes.size() > filler.size() + 1)
        bytes += filler;
    bytes += QByteArray(size - bytes.size() - (cut ? 0 : 1), 'x') + (cut ? "" : "\n");
    ASSERT_EQ(bytes.size(), size);
}

TEST(KeyedList, TheLookupTakesTheFirstEqualKeyAcrossBlockEnds)
{
    // "Tx" lines begin like every key looked for, but never match
    QByteArray bytes = "\xEF\xBB\xBFTitle\r\nTx|near\r\n";
    FillTo(bytes, Block); // the last byte of a block ends a line: the next starts the next block
    bytes += "Ta|first\r\n";
    FillTo(bytes, 2 * Block - 1); // a line that begins as the last byte of a block
    bytes += "Tb|second\n";
    FillTo(bytes, 3 * Block, true); // a block that ends inside a line
    bytes += "\nTc|third\r\n";
    FillTo(bytes, 4 * Block - 1 - 9);
    bytes += "Td|fourth\r\n";                           // its CR LF split by the end of a block
    bytes += "Te|" + QByteArray(Block + 7, 'e') + "\n"; // longer than a block
    FillTo(bytes, 6 * Block, true);
    bytes += "Th|inside the line before\n"; // the rest of a line, no line of its own
    FillTo(bytes, 7 * Block - 4);
    bytes += "Tx|\nTg|after a candidate that ends a block\n";
    FillTo(bytes, 7 * Block + 100);
    bytes += "te|again\nTf|last"; // no last line end

    TempFolder dir;
    dir.Write("list.dat", bytes);
    const QString path = dir.Path("list.dat");
    const QStringList lines = SplitTextLines(bytes);
    ASSERT_EQ(lines.first(), "Title");
    QStringList keys;
    for (qsizetype i = 1; i < lines.size(); ++i)
        keys.append(lines.at(i).section('|', 0, 0));
    const KeyedList list = ReadKeyedList(path);
    EXPECT_EQ(list.Problem, std::nullopt);
    EXPECT_EQ(list.Title, "Title");
    EXPECT_EQ(list.Keys, keys);
    for (const char* typed : {"ta", "TB", "tc", "td", "te", "tf", "tg", "th", "tx", "t", "x", "title"}) {
        SCOPED_TRACE(typed);
        const QString key = QString::fromLatin1(typed).toUpper();
        qsizetype first = -1;
        for (qsizetype i = 0; i < keys.size() && first < 0; ++i) {
            if (keys.at(i).toUpper() == key)
                first = i + 1;
        }
        const KeyedEntry entry = FindKeyedEntry(path, typed);
        EXPECT_EQ(entry.Problem, std::nullopt);
        EXPECT_EQ(entry.Key, key);
        EXPECT_EQ(entry.Found, first >= 0);
        EXPECT_EQ(entry.Line, first >= 0 ? lines.at(first) : QString());
    }
    EXPECT_EQ(FindKeyedEntry(path, "td").Line, "Td|fourth");
}

TEST(KeyedList, AKeyBeyondAsciiCanUpperCaseToTheKeyLookedFor)
{
    // "ſ" (long s) upper-cases to "S"; Windows-1252 and UTF-8 lines alike
    // begin with a byte beyond ASCII
    const QByteArray bytes = "T\r\nSa|plain\r\n\xC5\xBF"
                             "aul|long s\r\nC\xE6sar|emperor\r\n";
    const KeyedEntry saul = FindKeyedEntryInBytes(bytes, "saul");
    EXPECT_TRUE(saul.Found);
    EXPECT_EQ(saul.Line, QString::fromUtf8("ſaul|long s"));
    EXPECT_EQ(FindKeyedEntryInBytes(bytes, QString::fromUtf8("cæsar")).Line, QString::fromUtf8("Cæsar|emperor"));
    EXPECT_EQ(ParseKeyedList(bytes).Keys, (QStringList{"Sa", QString::fromUtf8("ſaul"), QString::fromUtf8("Cæsar")}));
}

} // namespace
