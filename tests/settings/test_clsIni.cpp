/*
 * Exercises reading and writing of window.ini through clsIni, and the line-preserving IniDocument
 * on its own. Create ties the object to a path and tells whether a file is there; reads and writes
 * then go by section and key. A write alters one entry and leaves the other lines alone, so many
 * checks compare the whole file byte for byte. Failures reach the user through the reporter set
 * beforehand, once per object in these tests, however many calls fail.
 */
#include "settings/clsIni.h"

#include "TestSupport.h"

#include <QFileInfo>

#include "bible/TextFile.h"

#include <gtest/gtest.h>

namespace {

// Turns a QString into something a failed expectation can stream as readable text.
std::string S(const QString& text)
{
    return text.toStdString();
}

TEST(clsIni, ReadsWithProfileSemantics)
{
    TempFolder dir;
    // The sample holds one trap per rule: spaces around the equals sign, a quoted value, text
    // where a number is asked for, a number beyond 16 bits, an empty value, a 300-character value
    // and a second [main] whose left=7 must stay hidden.
    dir.Write("window.ini", "[]\r\nrememberwindowsetting=0\r\n"
                            "[Main]\r\nLeft = 1440\r\nTop=-15\r\nname = \"quoted value\"\r\nword=abc\r\n"
                            "big=99999\r\nempty=\r\nlong="
                                + QByteArray(300, 'x')
                                + "\r\n"
                                  "[main]\r\nleft=7\r\n"
                                  "[load]\r\nversion=KJV\r\n");
    clsIni ini;
    ASSERT_TRUE(ini.Create(dir.Path("WINDOW.INI")));
    // An empty section name means the section headed [], not the lines before the first header.
    EXPECT_EQ(ini.Data("", "rememberwindowsetting"), 0);
    EXPECT_EQ(ini.Data("MAIN", "left"), 1440); // case-blind; the first section wins
    EXPECT_EQ(ini.Data("main", "top"), -15);
    EXPECT_EQ(ini.Data("main", "word"), 0);    // no leading number
    EXPECT_EQ(ini.Data("main", "big"), 32767); // clamped to 16 bits
    EXPECT_EQ(ini.Data("main", "empty"), 0);
    // A missing key or section gives -1, while a key that is present without a number gives 0. A
    // stored -1 therefore looks the same as a missing key.
    EXPECT_EQ(ini.Data("main", "nothere"), -1);
    EXPECT_EQ(ini.Data("nosection", "left"), -1);
    EXPECT_EQ(ini.Text("main", "name"), "quoted value");
    EXPECT_EQ(ini.Text("main", "empty"), "");
    // Text gives an empty string for a missing key and for an empty value alike, so callers cannot
    // tell the two apart by the result.
    EXPECT_EQ(ini.Text("main", "nothere"), "");
    // The 300 characters are cut to 254 on reading.
    EXPECT_EQ(ini.Text("main", "long"), QString(254, 'x'));
    EXPECT_EQ(ini.Text("Load", "Version"), "KJV");
}

TEST(clsIni, WritesCreateFileSectionAndKey)
{
    TempFolder dir;
    RecordingSink reporter;
    clsIni ini;
    ini.SetReporter(&reporter);
    // False only says that no file is there yet; the path is kept, and the first write below
    // creates the file at it.
    EXPECT_FALSE(ini.Create(dir.Path("window.ini"))); // creates nothing
    EXPECT_FALSE(QFileInfo::exists(dir.Path("window.ini")));

    ASSERT_TRUE(ini.SetData("", "rememberwindowsetting", 1));
    ASSERT_TRUE(ini.SetText("load", "version", "KJV"));
    ASSERT_TRUE(ini.SetData("load", "autoload", 0));
    // The line is replaced where it stands, before autoload, and keeps its stored spelling
    // "version" although the call says "Version".
    ASSERT_TRUE(ini.SetData("Load", "Version", 40000)); // same key; value clamped
    EXPECT_EQ(dir.Read("window.ini"), "[]\r\nrememberwindowsetting=1\r\n[load]\r\nversion=32767\r\nautoload=0\r\n");

    // CR and LF each become a space, hence the two spaces read back. Written as they are, they
    // would end the line and turn the rest into a key "lines" of its own, which the check on that
    // key rules out.
    ASSERT_TRUE(ini.SetText("load", "version", "two\r\nlines=bad"));
    EXPECT_EQ(ini.Text("load", "version"), "two  lines=bad");
    EXPECT_EQ(ini.Data("load", "lines"), -1);
    EXPECT_EQ(reporter.Messages, QStringList()); // a missing file is no failure: the write makes it
}

// A window.ini that cannot be read is never written (a write would keep only
// the part read, or a single key), and the user hears of it once.
TEST(clsIni, ReadFailureIsReportedAndWritesNothing)
{
    TempFolder dir;
    RecordingSink reporter;
    clsIni ini;
    ini.SetReporter(&reporter);
    ASSERT_TRUE(MakeUnreadable(dir.Path("window.ini")));
    // Create succeeds because the file exists; that it cannot be read shows only at the first
    // access.
    ASSERT_TRUE(ini.Create(dir.Path("WINDOW.INI")));
    // The flag is what separates a failed read from a key that is simply missing, since both give
    // -1.
    bool ok = true;
    EXPECT_EQ(ini.Data("main", "left", &ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ini.Text("load", "version", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(ini.SetData("main", "left", 5));
    EXPECT_EQ(QFileInfo(dir.Path("window.ini")).symLinkTarget(), "/proc/self/mem"); // still the same file
    ASSERT_EQ(reporter.Messages.size(), 1);
    EXPECT_TRUE(reporter.Messages.first().contains(dir.Path("window.ini"))) << S(reporter.Messages.first());

    // The read fails after the first sections: nothing may be written back.
    QByteArray head = "[]\r\nrememberwindowsetting=0\r\n[main]\r\nleft=10\r\n";
    // The padding puts about 5000 bytes between the last key and the point where reading fails, so
    // both sections can arrive intact before the error.
    head += QByteArray(5000, ' ') + "\r\n";
    const UnreadableAfter cut(dir.Path("cut/window.ini"), head);
    // Everything above has already been checked by now; only the partial read needs a mounted file
    // system.
    if (!cut.Made())
        GTEST_SKIP() << "cannot mount a test file system here (not root?)";
    clsIni other;
    RecordingSink otherReporter;
    other.SetReporter(&otherReporter);
    ASSERT_TRUE(other.Create(dir.Path("cut/window.ini")));
    // left=10 stands in the part that can be read, yet the answer is -1: a partly read file counts
    // as not read at all.
    EXPECT_EQ(other.Data("main", "left", &ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(other.SetData("main", "top", 20));
    EXPECT_FALSE(other.SetText("load", "version", "KJV"));
    EXPECT_EQ(cut.WriteAttempts(), 0);
    EXPECT_EQ(otherReporter.Messages.size(), 1);
}

TEST(clsIni, WriteFailureIsReportedOnce)
{
    TempFolder dir;
    // The value alone exceeds the 1024-byte limit set below. A write stores the whole file again,
    // so adding even one short key must fail.
    dir.Write("window.ini", "[main]\r\nbig=" + QByteArray(4000, 'x') + "\r\n");
    RecordingSink reporter;
    clsIni ini;
    ini.SetReporter(&reporter);
    ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
    {
        // The limit lasts until the closing brace, so the same object can write again afterwards;
        // an earlier failure must not block later writes.
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Set());
        EXPECT_FALSE(ini.SetData("main", "left", 1));
        EXPECT_FALSE(ini.SetData("main", "top", 2));
    }
    ASSERT_EQ(reporter.Messages.size(), 1);
    EXPECT_TRUE(reporter.Messages.first().contains("cannot be written")) << S(reporter.Messages.first());
    EXPECT_EQ(ini.Data("main", "left"), -1); // the old file as it was
    EXPECT_TRUE(ini.SetData("main", "left", 1));
    EXPECT_EQ(ini.Data("main", "left"), 1);
}

TEST(IniDocument, ParseAndSerializeKeepEveryByte)
{
    // Pairs a file's bytes with the lines expected from them, line ends removed. Serialize must
    // give back the very same bytes, including a missing final line end.
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // Only LF, or the one CR directly before it, ends a line. In "a\rb\r\r\n" the other two CRs
    // therefore belong to the text, leaving "a\rb\r".
    const Case cases[] = {
        {"[a]\nx=1", {"[a]", "x=1"}},
        {"[a]\r\nx=1\r\n\r\n", {"[a]", "x=1", ""}},
        {"[a]\r\nv=Se\xF1or\r\n", {"[a]", QStringLiteral(u"v=Se\u00f1or")}}, // legacy bytes
        {"\xEF\xBB\xBF[a]\r\n", {"[a]"}},                                    // the file's mark
        {"\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\n", {QStringLiteral(u"\ufeff[a]")}}, // a second one is text
        {"a\rb\r\r\n", {"a\rb\r"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const IniDocument document = IniDocument::Parse(c.bytes);
        EXPECT_EQ(document.Serialize(), c.bytes) << c.bytes.toStdString();
        EXPECT_EQ(document.Lines(), c.lines) << c.bytes.toStdString();
    }
    // k=0 stands before any header and is left out of the entries. The value "1" loses its quotes
    // and the spaces around it, the section name keeps the header's spelling "A", and z is dropped
    // with the repeated [a].
    const IniDocument document = IniDocument::Parse("k=0\r\n[A]\r\nx = \"1\"\r\n[b]\r\ny=2\r\n[a]\r\nz=3\r\n");
    const QList<IniDocument::Entry> expected = {{"A", "x", "1"}, {"b", "y", "2"}}; // the first [a] only
    EXPECT_EQ(document.Entries(), expected);
}

// A write rewrites only the line of its key, or adds the key or the section
// (in UTF-8 with CR LF); every other byte of window.ini stays: the byte order
// mark, legacy Windows-1252 values, LF line ends and a missing final line end
// (a line added after it gets one first).
TEST(clsIni, WriteKeepsEveryOtherLineByteForByte)
{
    // Mixes a byte order mark, single-byte accented letters, both kinds of line end and a last
    // line without one, so that any normalising of the file would show.
    const QByteArray file = "\xEF\xBB\xBF[main]\nname=Se\xF1or\nleft=1\n\n[load]\r\nversion=caf\xE9";
    struct Case {
        const char* section;
        const char* key;
        QString value;
        QByteArray expected;
    };
    // A rewritten line ends in CR LF even where it ended in LF before, as left=5 shows, while its
    // neighbours keep LF. In the second case the new value is stored as C3 A9 beside the old F1,
    // so one file can hold both encodings.
    const Case cases[] = {
        {"Main", "Left", "5", "\xEF\xBB\xBF[main]\nname=Se\xF1or\nleft=5\r\n\n[load]\r\nversion=caf\xE9"},
        {"main", "top", QStringLiteral(u"\u00e9"),
         "\xEF\xBB\xBF[main]\nname=Se\xF1or\nleft=1\ntop=\xC3\xA9\r\n\n[load]\r\nversion=caf\xE9"},
        {"load", "autoload", "1",
         "\xEF\xBB\xBF[main]\nname=Se\xF1or\nleft=1\n\n[load]\r\nversion=caf\xE9\r\nautoload=1\r\n"},
        {"search", "books", "x",
         "\xEF\xBB\xBF[main]\nname=Se\xF1or\nleft=1\n\n[load]\r\nversion=caf\xE9\r\n[search]\r\nbooks=x\r\n"},
        {"load", "version", "KJV", "\xEF\xBB\xBF[main]\nname=Se\xF1or\nleft=1\n\n[load]\r\nversion=KJV\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        TempFolder dir;
        dir.Write("window.ini", file);
        clsIni ini;
        ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
        ASSERT_TRUE(ini.SetText(c.section, c.key, c.value));
        EXPECT_EQ(dir.Read("window.ini"), c.expected);
        EXPECT_EQ(ini.Text(c.section, c.key), c.value);
        // The lone F1 must still read as the accented letter after a UTF-8 line has been added, so
        // the encoding has to be told line by line, not once for the whole file.
        EXPECT_EQ(ini.Text("main", "name"), QStringLiteral(u"Se\u00f1or"));
    }
}

TEST(clsIni, NewKeyGoesIntoItsSectionBeforeBlankLines)
{
    TempFolder dir;
    // The blank line separates the sections. The new key has to go above it, directly after x=1;
    // added below it, z would stand right against the [b] header.
    dir.Write("window.ini", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    clsIni ini;
    ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
    ASSERT_TRUE(ini.SetData("a", "z", 3));
    EXPECT_EQ(dir.Read("window.ini"), "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
    EXPECT_EQ(ini.Data("b", "y"), 2);
}

} // namespace
