#include "bible/TextFile.h"
#include "platform/ProgramFolder.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TextLineReader, LineEndsAndLastLine)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},             // lone LF, last line without an end
        {"a\r\n\r\nb\n", {"a", "", "b"}}, // empty line kept
        {"a\rb\r\n", {"a\rb"}},           // a lone CR is part of the line
        {"", {}},
        {"\xEF\xBB\xBFhead\r\nx\r\n", {"head", "x"}}, // byte order mark skipped
    };
    TempFolder dir;
    for (const Case& c : cases) {
        dir.Write("f.txt", c.bytes);
        bool ok = false;
        EXPECT_EQ(ReadTextLines(dir.Path("f.txt"), &ok), c.lines) << c.bytes.toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes.toStdString(); // the same from memory
        // and as views of the reader's buffer
        TextLineReader reader;
        ASSERT_TRUE(reader.Open(dir.Path("f.txt")));
        EXPECT_EQ(reader.Size(), c.bytes.size());
        QStringList viewed;
        QByteArrayView line;
        while (reader.ReadLineBytes(line))
            viewed.append(QString::fromUtf8(line));
        EXPECT_EQ(viewed, c.lines) << c.bytes.toStdString();
    }
}

TEST(TextLineReader, BytesAreReadLikeAFile)
{
    TextLineReader reader;
    reader.OpenBytes("\xEF\xBB\xBFSe\xF1or\r\nSe\xC3\xB1or");
    ASSERT_TRUE(reader.IsOpen());
    QString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, QString::fromUtf8("Señor"));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, QString::fromUtf8("Señor"));
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.LinesRead(), 2);
}

// A read error is not the end of the file: the reader says it failed and
// ReadTextLines gives no lines, at the first read and in the middle alike.
TEST(TextLineReader, ReadErrorIsAnErrorNotTheEnd)
{
    TempFolder dir;
    ASSERT_TRUE(MakeUnreadable(dir.Path("Sub/First.txt")));
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(dir.Path("sub/FIRST.TXT"))); // the link is found whatever the case
    QString line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(reader.Failed());
    EXPECT_NE(reader.ErrorString(), "");
    EXPECT_FALSE(reader.Missing());
    bool ok = true;
    QString reason;
    EXPECT_TRUE(ReadTextLines(dir.Path("sub/first.txt"), &ok, &reason).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_NE(reason, "");

    QByteArray head;
    for (int i = 0; i < 3000; ++i)
        head += "line " + QByteArray::number(i) + "\r\n";
    head += "cut in the midd"; // the read fails inside this line
    const UnreadableAfter middle(dir.Path("middle.txt"), head);
    if (!middle.Made())
        GTEST_SKIP() << "cannot mount a test file system here (not root?)";
    ASSERT_TRUE(reader.Open(dir.Path("middle.txt")));
    int lines = 0;
    while (reader.ReadLine(line)) {
        EXPECT_EQ(line, "line " + QString::number(lines));
        ++lines;
    }
    EXPECT_EQ(lines, 3000); // every whole line before the failure, not the cut one
    EXPECT_TRUE(reader.Failed());
    ok = true;
    EXPECT_TRUE(ReadTextLines(dir.Path("middle.txt"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(middle.WriteAttempts(), 0);
    EXPECT_FALSE(SaveFileWhole(dir.Path("middle.txt"), "x")); // a save lands in the test file system
    EXPECT_GT(middle.WriteAttempts(), 0);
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

    // The views of the buffer hold each line whole across the blocks too.
    ASSERT_TRUE(reader.Open(dir.Path("big.txt")));
    QByteArrayView bytesOfLine;
    n = 0;
    while (reader.ReadLineBytes(bytesOfLine)) {
        ASSERT_LT(n, expected.size());
        ASSERT_EQ(QString::fromLatin1(bytesOfLine), expected.at(n));
        ++n;
    }
    EXPECT_EQ(n, expected.size());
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

// A write beyond the file-size limit fails and the save says so, as on a full
// disk; it does not kill the program (SIGXFSZ). Shown in a child process,
// since the limit's signal is the fault.
TEST(SaveFileWhole, FileSizeLimitFailsTheSaveNotTheProgram)
{
    TempFolder dir;
    dir.Write("notes.dat", "old\r\n");
    const QString path = dir.Path("notes.dat");
    constexpr int SaveFailed = 10;
    constexpr int SaveClaimedSuccess = 11;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        IgnoreFileSizeSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        QString reason;
        const bool saved = SaveFileWhole(path, QByteArray(64 * 1024, 'x'), &reason);
        _exit(saved || reason.isEmpty() ? SaveClaimedSuccess : SaveFailed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SaveFailed);
    EXPECT_EQ(dir.Read("notes.dat"), "old\r\n");
}

} // namespace
