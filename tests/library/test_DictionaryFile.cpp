// The dictionary reader: the headword list, the whole-headword find, the
// incremental selection, short and encoded lines, missing and unreadable
// files, and the dictionaries of the imported library.
#include "library/DictionaryFile.h"

#include "bible/TextUtil.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString Fixture()
{
    return FixturePath("dictionary/Dictionary.dat");
}

QByteArray FixtureBytes()
{
    QFile file(Fixture());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(DictionaryFile, ListsEveryHeadwordAsWrittenInFileOrder)
{
    const DictionaryWords words = ReadDictionaryWords(Fixture());
    ASSERT_EQ(words.Problem, std::nullopt);
    EXPECT_TRUE(words.HasTitle);
    EXPECT_EQ(words.Title, "Fixture Dictionary");
    // the duplicate stays listed; the short line ("Jot") is listed too
    const QStringList expected = {"Aaron",
                                  "Aaronites",
                                  "Abaddon",
                                  "abase",
                                  "Abba",
                                  "Abel",
                                  "Abel",
                                  "Abel-beth-maachah",
                                  QString::fromUtf8("Cæsar"),
                                  "grave",
                                  "Jot",
                                  "Zoar",
                                  "Zuzims"};
    EXPECT_EQ(words.Keys, expected);
    EXPECT_EQ(ParseDictionaryWords(FixtureBytes()).Keys, expected);
}

struct FindCase {
    const char* Typed;
    bool Found;
    const char* Definition; // the definition box
    QStringList References;
};

class DictionaryFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(DictionaryFind, FindsTheFirstWholeHeadwordInAnyCase)
{
    const FindCase& c = GetParam();
    const DictionaryLookup lookup = FindDictionaryWord(Fixture(), QString::fromUtf8(c.Typed));
    ASSERT_EQ(lookup.Problem, std::nullopt);
    EXPECT_EQ(lookup.Found, c.Found);
    if (c.Found) {
        EXPECT_EQ(lookup.Entry.DefinitionText(), QString::fromUtf8(c.Definition));
        EXPECT_EQ(lookup.Entry.ReferenceList(), c.References);
    }
    // the bytes of the file give the same answer
    const DictionaryLookup fromBytes = FindDictionaryWordInBytes(FixtureBytes(), QString::fromUtf8(c.Typed));
    EXPECT_EQ(fromBytes.Found, lookup.Found);
    EXPECT_EQ(fromBytes.Entry, lookup.Entry);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, DictionaryFind,
    ::testing::Values(FindCase{"aaron", true, "AARON: the brother of Moses", {"Exodus 4:14", "Exodus 4:27"}},
                      FindCase{"AARON", true, "AARON: the brother of Moses", {"Exodus 4:14", "Exodus 4:27"}},
                      FindCase{"  Aaron  ", true, "AARON: the brother of Moses", {"Exodus 4:14", "Exodus 4:27"}},
                      FindCase{"ABASE", true, "ABASE: to humble", {"Job 40:11", "Isaiah 31:4"}},
                      // the typed word a prefix of a headword, a headword a prefix of it
                      FindCase{"Aaro", false, "", {}}, FindCase{"Abbas", false, "", {}},
                      FindCase{"Abel-beth", false, "", {}},
                      // two entries "Abel": only the first is ever shown
                      FindCase{"abel", true, "ABEL: a meadow; the son of Adam", {"Genesis 4:2", "Genesis 4:4"}},
                      // the title line is never searched
                      FindCase{"Fixture Dictionary", false, "", {}},
                      // an empty references field, and a line without one, list one empty line
                      FindCase{"grave", true, "GRAVE: a burial place", {""}},
                      FindCase{"jot", true, "JOT: the least letter", {""}},
                      // fields past the third are ignored
                      FindCase{"zoar", true, "ZOAR: smallness", {"Genesis 13:10"}},
                      FindCase{"cæsar", true, "CÆSAR: the emperor", {"Matthew 22:17", "Luke 2:1"}},
                      FindCase{"Zuzims", true, "ZUZIMS: a tribe", {"Genesis 14:5"}}, FindCase{"", false, "", {}},
                      FindCase{"   ", false, "", {}}));

// A line's encoding is decided by all its bytes: the headword list and the
// find must read a headword alike, also when the line is not UTF-8 as a
// whole and only its other fields show it.
TEST(DictionaryFile, ReadsAHeadwordAsItsWholeLineDecodes)
{
    struct Case {
        const char* Line;
        QString Headword; // as listed and as found
    };
    const Case cases[] = {
        {"C\xE6sar|the emperor|Luke 2:1", QString::fromUtf8("Cæsar")},     // Windows-1252
        {"C\xC3\xA6sar|caf\xE9|Luke 2:1", QString::fromUtf8("CÃ¦sar")},    // UTF-8 bytes, but not the line
        {"C\xC3\xA6sar|caf\xC3\xA9|Luke 2:1", QString::fromUtf8("Cæsar")}, // UTF-8 throughout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const QByteArray bytes = QByteArray("Title\r\n") + c.Line + "\r\n";
        const DictionaryWords words = ParseDictionaryWords(bytes);
        EXPECT_EQ(words.Keys, QStringList{c.Headword});
        const DictionaryLookup lookup = FindDictionaryWordInBytes(bytes, c.Headword.toLower());
        EXPECT_TRUE(lookup.Found);
        EXPECT_EQ(lookup.Entry.Headword, c.Headword);
        EXPECT_EQ(lookup.Entry.ReferenceList(), QStringList{"Luke 2:1"});
    }
}

TEST(DictionaryFile, ReadsShortFilesAndLineEnds)
{
    // no line at all, a title only, lone LF line ends and no last line end
    EXPECT_FALSE(ParseDictionaryWords("").HasTitle);
    EXPECT_TRUE(ParseDictionaryWords("").Keys.isEmpty());
    const DictionaryWords title = ParseDictionaryWords("Only a title");
    EXPECT_EQ(title.Title, "Only a title");
    EXPECT_TRUE(title.Keys.isEmpty());
    EXPECT_FALSE(FindDictionaryWordInBytes("Only a title", "only a title").Found);
    const QByteArray lf = "T\nOne|first|Gen 1:1\nTwo|second";
    EXPECT_EQ(ParseDictionaryWords(lf).Keys, (QStringList{"One", "Two"}));
    EXPECT_EQ(FindDictionaryWordInBytes(lf, "two").Entry.DefinitionText(), "TWO: second");
    // a headword is compared untrimmed: one written with a space is never found
    EXPECT_FALSE(FindDictionaryWordInBytes("T\r\n Abel |x|y\r\n", "abel").Found);
    EXPECT_EQ(ParseDictionaryWords("T\r\n Abel |x|y\r\n").Keys, QStringList{" Abel "});
}

// A file larger than the blocks it is read in: lines cut by a block's end,
// a CR LF split between two blocks, a line longer than a block, a byte order
// mark. The headwords and the find agree with the lines the program's line
// reader reads.
TEST(DictionaryFile, ReadsALargeFileAsTheLineReaderDoes)
{
    QByteArray bytes = "\xEF\xBB\xBFLarge\r\n";
    QStringList expected;
    int n = 0;
    auto add = [&](const QByteArray& tail, const char* end) {
        const QByteArray headword = "Word" + QByteArray::number(n++);
        expected.append(QString::fromLatin1(headword));
        bytes += headword + "|" + tail + "|Gen 1:1" + end;
    };
    // the CR of a CR LF as the last byte of the first block (256 KiB) ...
    while (bytes.size() < 200 * 1024)
        add(QByteArray(997, 'x'), "\r\n");
    const int split = n;
    const qsizetype lead = ("Word" + QByteArray::number(n) + "|").size();
    add(QByteArray(256 * 1024 - 1 - bytes.size() - lead - QByteArray("|Gen 1:1").size(), 'y'), "\r\n");
    ASSERT_EQ(bytes.at(256 * 1024 - 1), '\r');
    // ... then a line longer than a block, lone LF ends, and no last line end
    add(QByteArray(600 * 1024, 'z'), "\n");
    for (int i = 0; i < 300; ++i)
        add(QByteArray(1000 + i, 'w'), i % 2 == 0 ? "\n" : "\r\n");
    add("last", "");

    TempFolder dir;
    dir.Write("Dictionary.dat", bytes);
    const QString path = dir.Path("Dictionary.dat");
    bool ok = false;
    const QStringList lines = ReadTextLines(path, &ok);
    ASSERT_TRUE(ok);
    QStringList byLineReader;
    for (qsizetype i = 1; i < lines.size(); ++i)
        byLineReader.append(lines.at(i).section('|', 0, 0));
    ASSERT_EQ(byLineReader, expected);

    const DictionaryWords words = ReadDictionaryWords(path);
    EXPECT_EQ(words.Title, "Large");
    EXPECT_EQ(words.Keys, expected);
    for (const QString& word : {expected.at(split - 1), expected.at(split), expected.at(split + 1), expected.last()}) {
        const DictionaryLookup lookup = FindDictionaryWord(path, word.toLower());
        ASSERT_TRUE(lookup.Found) << word.toStdString();
        EXPECT_EQ(lookup.Entry.Headword, word);
        EXPECT_EQ(lookup.Entry.ReferenceList(), QStringList{"Gen 1:1"}) << word.toStdString();
    }
}

struct SelectCase {
    const char* Typed;
    int Position;
};

TEST(DictionaryFile, IncrementalSelectionFindsTheFirstHeadwordBeginningSo)
{
    const QStringList headwords = ReadDictionaryWords(Fixture()).Keys;
    const SelectCase cases[] = {
        {"", 0},      {"a", 0},  {"ab", 2}, {"AB", 2},      {"aba", 2}, {"abas", 3},     {"abb", 4}, {"abel", 5},
        {"ABEL-", 7}, {"cæ", 8}, {"g", 9},  {"Aaron ", -1}, {"q", -1},  {"Zuzimss", -1}, {" a", -1},
    };
    for (const SelectCase& c : cases)
        EXPECT_EQ(IncrementalWordMatch(headwords, QString::fromUtf8(c.Typed)), c.Position) << c.Typed;
    EXPECT_EQ(IncrementalWordMatch({}, ""), -1);
}

TEST(DictionaryFile, ResolvesThePathWithoutRegardToCase)
{
    TempFolder dir;
    dir.Write("KJV/dictionary.DAT", FixtureBytes());
    const QString path = dir.Path() + "/kjv\\Dictionary.dat";
    EXPECT_EQ(ReadDictionaryWords(path).Keys.size(), 13);
    EXPECT_TRUE(FindDictionaryWord(path, "Abba").Found);
}

TEST(DictionaryFile, ReportsAMissingFile)
{
    TempFolder dir;
    const QString path = dir.Path("Dictionary.dat");
    const DictionaryWords words = ReadDictionaryWords(path);
    // the path as it was given, for the message that names it
    EXPECT_EQ(words.Problem, FileProblem::Missing(path));
    EXPECT_TRUE(words.Keys.isEmpty());
    const DictionaryLookup lookup = FindDictionaryWord(path, "Aaron");
    EXPECT_EQ(ProblemKind(lookup.Problem), FileProblem::Kind::Missing);
    EXPECT_FALSE(lookup.Found);
    // a folder of that name is no file either
    dir.Write("Folder/Dictionary.dat/x", "x");
    EXPECT_EQ(ProblemKind(ReadDictionaryWords(dir.Path("Folder/Dictionary.dat")).Problem), FileProblem::Kind::Missing);
}

TEST(DictionaryFile, AReadErrorIsNeverTheEndOfTheFile)
{
    TempFolder dir;
    const QString path = dir.Path("Dictionary.dat");
    ASSERT_TRUE(MakeUnreadable(path));
    const DictionaryWords unreadable = ReadDictionaryWords(path);
    ASSERT_EQ(ProblemKind(unreadable.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(unreadable.Problem->Reason.isEmpty());
    EXPECT_EQ(ProblemKind(FindDictionaryWord(path, "Aaron").Problem), FileProblem::Kind::Unreadable);

    // failing part-way: the lines before the failure are not a short file
    const QString damaged = dir.Path("Damaged.dat");
    const UnreadableAfter file(damaged, "Title\r\nAaron|brother of Moses|Exodus 4:14\r\n");
    if (!file.Made())
        GTEST_SKIP() << "no FUSE mount here";
    const DictionaryWords words = ReadDictionaryWords(damaged);
    EXPECT_EQ(ProblemKind(words.Problem), FileProblem::Kind::Unreadable);
    EXPECT_TRUE(words.Keys.isEmpty());
    const DictionaryLookup missing = FindDictionaryWord(damaged, "Zuzims");
    EXPECT_EQ(ProblemKind(missing.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(missing.Found);
    // a word found before the failure is found
    EXPECT_TRUE(FindDictionaryWord(damaged, "aaron").Found);
}

// ---- the imported library ------------------------------------------------------------

class DictionaryOfTheLibrary : public LibraryTest {};

TEST_F(DictionaryOfTheLibrary, KjvListsAndFindsItsHeadwords)
{
    for (const char* translation : {"KJV", "KJVS"}) {
        SCOPED_TRACE(translation);
        const QString path = Library() + "/" + translation + "/Dictionary.dat";
        const DictionaryWords words = ReadDictionaryWords(path);
        ASSERT_EQ(words.Problem, std::nullopt);
        EXPECT_EQ(words.Title, "King James Dictionary");
        ASSERT_EQ(words.Keys.size(), 12163);
        EXPECT_EQ(words.Keys.first(), "Aaron");
        EXPECT_EQ(words.Keys.last(), "Zuzims");
        EXPECT_EQ(IncrementalWordMatch(words.Keys, "lor"), words.Keys.indexOf("Lord"));

        const DictionaryLookup lord = FindDictionaryWord(path, " lord ");
        ASSERT_TRUE(lord.Found);
        EXPECT_TRUE(lord.Entry.DefinitionText().startsWith("LORD: H3068")) << lord.Entry.DefinitionText().toStdString();
        EXPECT_TRUE(lord.Entry.ReferenceList().contains("Genesis 2:4"));
        const DictionaryLookup last = FindDictionaryWord(path, "ZUZIMS");
        ASSERT_TRUE(last.Found);
        EXPECT_EQ(last.Entry.ReferenceList(), QStringList{"Genesis 14:5"});
        EXPECT_FALSE(FindDictionaryWord(path, "King James Dictionary").Found);
        EXPECT_FALSE(FindDictionaryWord(path, "Zuzim").Found);
    }
}

TEST_F(DictionaryOfTheLibrary, WebAndRv1909HaveNone)
{
    for (const char* translation : {"WEB", "RV1909"})
        EXPECT_EQ(ProblemKind(ReadDictionaryWords(Library() + "/" + translation + "/Dictionary.dat").Problem),
                  FileProblem::Kind::Missing)
            << translation;
}

} // namespace
