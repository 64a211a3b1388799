// The names.dat reader: the list, the lookup, the incremental selection and
// the files that cannot be read, over the small fixture and the real file.
#include "library/BibleNames.h"

#include "bible/TextFile.h"

#include "TestSupport.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString Fixture()
{
    return FixturePath("names/names.dat");
}

const QStringList FixtureNames = {
    "Aaron",
    "Abram",
    "Abraham",
    "Abrahamite",
    "Dan",
    "Dan",
    "Zed",
    "Mary",
    " Spaced",
    QString::fromUtf8("Élan"),
    QString::fromUtf8("Zoë"),
    "Zuzims",
};

TEST(BibleNames, ListsTheNamesAsWrittenInFileOrder)
{
    const BibleNamesList list = ReadBibleNames(Fixture());
    EXPECT_EQ(list.Problem, std::nullopt);
    EXPECT_TRUE(list.HasTitle);
    EXPECT_EQ(list.Title, "Test Names Dictionary");
    // the line without a "|" is listed; the UTF-8 and the Windows-1252 lines
    // both decode; the name with a leading space keeps it
    EXPECT_EQ(list.Keys, FixtureNames);

    // line ends: a lone LF, no line end at the end; a byte order mark
    EXPECT_EQ(ParseBibleNames("\xEF\xBB\xBFT\nA|x\r\nB").Keys, QStringList({"A", "B"}));
    EXPECT_EQ(ParseBibleNames("\xEF\xBB\xBFT\nA|x\r\nB").Title, "T");
    // only a title, and nothing at all
    EXPECT_TRUE(ParseBibleNames("Title only\r\n").Keys.isEmpty());
    EXPECT_FALSE(ParseBibleNames("").HasTitle);
    // a byte order mark alone is a first line, empty, as the line reader
    // splits it: an empty title
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\r\n")}) {
        EXPECT_TRUE(ParseBibleNames(bytes).HasTitle);
        EXPECT_EQ(ParseBibleNames(bytes).Title, "");
        EXPECT_EQ(SplitTextLines(bytes), QStringList({""}));
    }
    // an empty line is a name too (empty), and stays listed
    EXPECT_EQ(ParseBibleNames("T\r\n\r\nA|a\r\n").Keys, QStringList({"", "A"}));
}

struct FindCase {
    const char* Typed;
    bool Found;
    const char* Definition; // UTF-8
};

TEST(BibleNames, FindsWholeNamesInAnyCaseAndWithSpaces)
{
    const FindCase cases[] = {
        {"abraham", true, "ABRAHAM: father of a multitude"},
        {"ABRAHAM", true, "ABRAHAM: father of a multitude"},
        {"  Abraham  ", true, "ABRAHAM: father of a multitude"},
        {"Abrahamite", true, "ABRAHAMITE: one of the house of Abraham"},
        // a prefix of a name, and a name that is a prefix of the text
        {"abra", false, ""},
        {"abrahamx", false, ""},
        {"Abra ham", false, ""},
        // duplicates: the first line only
        {"dan", true, "DAN: a judge"},
        // a line with too few fields: an empty meaning; fields past the
        // second are ignored
        {"zed", true, "ZED: "},
        {"mary", true, "MARY: bitter"},
        // the title line is never compared
        {"Test Names Dictionary", false, ""},
        // names are compared untrimmed: the typed text is trimmed, the name not
        {"spaced", false, ""},
        {" spaced", false, ""},
        // letters beyond ASCII, in either encoding of the file
        {"élan", true, "ÉLAN: written in UTF-8"},
        {"ZOË", true, "ZOË: written in Windows-1252"},
        {"zoe", false, ""},
        {"zuzims", true, "ZUZIMS: prominent"},
        {"", false, ""},
    };
    for (const FindCase& c : cases) {
        const QString typed = QString::fromUtf8(c.Typed);
        const BibleNameLookup lookup = FindBibleName(Fixture(), typed);
        EXPECT_EQ(lookup.Problem, std::nullopt) << c.Typed;
        EXPECT_EQ(lookup.Found, c.Found) << c.Typed;
        EXPECT_EQ(lookup.Definition(), QString::fromUtf8(c.Definition)) << c.Typed;
    }
    // the name found is given as written
    EXPECT_EQ(FindBibleName(Fixture(), "DAN").Name, "Dan");
    // an empty line is an empty name, which only an empty text finds
    EXPECT_EQ(FindBibleNameInBytes("T\r\n\r\n", "  ").Definition(), ": ");
    // a title that looks like a name is still never found
    EXPECT_FALSE(FindBibleNameInBytes("Abel|title\r\nCain|x\r\n", "abel").Found);
}

TEST(BibleNames, IncrementalSelectionTakesTheFirstNameThatBeginsWithTheText)
{
    const struct {
        const char* Typed;
        int Row;
    } cases[] = {
        {"", 0},      {"a", 0},        {"abra", 1}, // Abram comes first in the file, though Abraham sorts first
        {"ABRAH", 2}, {"abrahami", 3}, {"dan", 4},  {"abraham ", -1}, // not trimmed
        {" s", 8},    {"é", 9},        {"zo", 10},  {"q", -1},        {"zuzimsx", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncrementalNameMatch(FixtureNames, QString::fromUtf8(c.Typed)), c.Row) << c.Typed;
    EXPECT_EQ(IncrementalNameMatch({}, ""), -1);
}

TEST(BibleNames, AFileThatCannotBeReadIsNeverTakenForAnEmptyOne)
{
    TempFolder dir;
    const QString missing = dir.Path("names.dat");
    EXPECT_EQ(ProblemKind(ReadBibleNames(missing).Problem), FileProblem::Kind::Missing);
    EXPECT_EQ(ProblemKind(FindBibleName(missing, "dan").Problem), FileProblem::Kind::Missing);
    EXPECT_FALSE(FindBibleName(missing, "dan").Found);
    // a folder of that name is missing too
    dir.Write("folder/names.dat/x", "");
    EXPECT_EQ(ProblemKind(ReadBibleNames(dir.Path("folder/names.dat")).Problem), FileProblem::Kind::Missing);

    // found without regard to case
    dir.Write("Names.DAT", "T\r\nDan|a judge\r\n");
    EXPECT_EQ(ReadBibleNames(missing).Keys, QStringList({"Dan"}));

    const QString unreadable = dir.Path("bad/names.dat");
    dir.Write("bad/x", "");
    ASSERT_TRUE(MakeUnreadable(unreadable));
    const BibleNamesList list = ReadBibleNames(unreadable);
    ASSERT_EQ(ProblemKind(list.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(list.Problem->Reason.isEmpty());
    EXPECT_EQ(ProblemKind(FindBibleName(unreadable, "dan").Problem), FileProblem::Kind::Unreadable);
}

TEST(BibleNames, AReadErrorInTheMiddleIsNoEndOfFile)
{
    TempFolder dir;
    const QString path = dir.Path("names.dat");
    UnreadableAfter file(path, "T\r\nAaron|a\r\nDan|a judge\r\n");
    if (!file.Made())
        GTEST_SKIP() << "needs root and FUSE for a file that fails in the middle";
    const BibleNamesList list = ReadBibleNames(path);
    EXPECT_EQ(ProblemKind(list.Problem), FileProblem::Kind::Unreadable);
    EXPECT_TRUE(list.Keys.isEmpty());
    // a name after the failing read is no "Not Found"
    const BibleNameLookup lookup = FindBibleName(path, "zuzims");
    EXPECT_EQ(ProblemKind(lookup.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(lookup.Found);
    // a name before it is found
    EXPECT_TRUE(FindBibleName(path, "dan").Found);
}

class BibleNamesLibrary : public LibraryTest {};

TEST_F(BibleNamesLibrary, EveryListedNameIsFoundAtItsFirstLine)
{
    const QString path = Library() + "/names.dat";
    const BibleNamesList list = ReadBibleNames(path);
    ASSERT_EQ(list.Problem, std::nullopt);
    EXPECT_EQ(list.Title, "Bible Names Dictionary");
    ASSERT_GT(list.Keys.size(), 2000);
    EXPECT_EQ(list.Keys.first(), "Aaron");
    EXPECT_EQ(list.Keys.last(), "Zuzims");

    // the meanings of the first line of each name, as a plain split reads them
    bool ok = false;
    const QStringList lines = ReadTextLines(path, &ok);
    ASSERT_TRUE(ok);
    QHash<QString, QString> first;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split('|');
        const QString key = fields.at(0).toUpper();
        if (!first.contains(key))
            first.insert(key, key + ": " + (fields.size() > 1 ? fields.at(1) : QString()));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    int wrong = 0;
    for (const QString& name : list.Keys) {
        const BibleNameLookup lookup = FindBibleNameInBytes(bytes, name.toLower());
        if (!lookup.Found || lookup.Definition() != first.value(name.toUpper())) {
            ADD_FAILURE() << name.toStdString() << " gives " << lookup.Definition().toStdString();
            if (++wrong > 5)
                break;
        }
    }
    EXPECT_EQ(FindBibleName(path, "zuzims").Definition(),
              "ZUZIMS: prominent (H2104: Zuzites an aboriginal tribe of Palestine)");
    EXPECT_FALSE(FindBibleName(path, "Bible Names Dictionary").Found);
}

} // namespace
