#include "bible/TextFile.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(TextLineReader, LineEndsAndLastLine)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},               // lone LF, last line without an end
        {"a\r\n\r\nb\n", {"a", "", "b"}},   // empty line kept
        {"a\rb\r\n", {"a\rb"}},             // a lone CR is part of the line
        {"", {}},
        {"\xEF\xBB\xBFhead\r\nx\r\n", {"head", "x"}}, // byte order mark skipped
    };
    TempFolder dir;
    for (const Case& c : cases) {
        dir.Write("f.txt", c.bytes);
        bool ok = false;
        EXPECT_EQ(ReadTextLines(dir.Path("f.txt"), &ok), c.lines) << c.bytes.toStdString();
        EXPECT_TRUE(ok);
    }
}

TEST(TextLineReader, LongFileAcrossBlocks)
{
    QByteArray bytes;
    QStringList expected;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + QByteArray(i % 50, 'x');
        bytes += line + (i % 3 == 0 ? "\n" : "\r\n");
        expected.append(QString::fromLatin1(line));
    }
    TempFolder dir;
    dir.Write("big.txt", bytes);
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(dir.Path("BIG.TXT")));
    QString line;
    int n = 0;
    while (reader.ReadLine(line)) {
        ASSERT_LT(n, expected.size());
        ASSERT_EQ(line, expected.at(n));
        ++n;
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(reader.LinesRead(), expected.size());
}

TEST(TextLineReader, DecodesUtf8ElseWindows1252PerLine)
{
    EXPECT_EQ(DecodeTextLine(QByteArray("Se\xC3\xB1or")), QString::fromUtf8("Señor"));
    EXPECT_EQ(DecodeTextLine(QByteArray("Se\xF1or")), QString::fromUtf8("Señor"));
    EXPECT_EQ(DecodeTextLine(QByteArray("Lord\x92s \x93x\x94 \x80")), QString::fromUtf8("Lord’s “x” €"));
    EXPECT_EQ(DecodeTextLine(QByteArray("plain")), QString("plain"));
}

TEST(TextLineReader, MissingFolderAndUnreadable)
{
    TempFolder dir;
    dir.Write("sub/f.txt", "x");
    TextLineReader reader;
    EXPECT_FALSE(reader.Open(dir.Path("none.txt")));
    EXPECT_TRUE(reader.Missing());
    EXPECT_FALSE(reader.Open(dir.Path("sub")));
    EXPECT_TRUE(reader.Missing());
    EXPECT_TRUE(reader.Open(dir.Path("SUB\\F.TXT")));
    bool ok = true;
    EXPECT_TRUE(ReadTextLines(dir.Path("none"), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(SaveFileWhole, ReplacesTheFileOrLeavesItAsItWas)
{
    TempFolder dir;
    dir.Write("notes.dat", "old content\r\n");
    QString reason;
    EXPECT_TRUE(SaveFileWhole(dir.Path("notes.dat"), "new\r\n", &reason));
    EXPECT_EQ(reason, "");
    EXPECT_EQ(dir.Read("notes.dat"), "new\r\n");

    // A write cut short (as on a full disk) renames nothing over the old file.
    const QByteArray large(64 * 1024, 'x');
    {
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Set());
        EXPECT_FALSE(SaveFileWhole(dir.Path("notes.dat"), large, &reason));
    }
    EXPECT_NE(reason, "");
    EXPECT_EQ(dir.Read("notes.dat"), "new\r\n");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.dat"}); // no temporary left

    // A folder that is not there, and a folder in place of the file.
    EXPECT_FALSE(SaveFileWhole(dir.Path("none/notes.dat"), "x", &reason));
    EXPECT_NE(reason, "");
    dir.Write("sub/inner.txt", "x");
    EXPECT_FALSE(SaveFileWhole(dir.Path("sub"), "x"));
    EXPECT_EQ(dir.Read("sub/inner.txt"), "x");
}

} // namespace
