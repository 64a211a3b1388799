// The topics reader: topics.dat read in one pass, the name search, the
// passage of a topic, and the real Nave's topics of the imported library.
#include "bible/TextFile.h"
#include "bible/clsBible.h"
#include "library/TopicList.h"

#include "TestSupport.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as text.
namespace {

// Checks the topics reader from the bytes of topics.dat up to the text of a passage. Search and
// Find answer with positions in the Topics list, so most tests read the same small fixture and
// compare positions, or the names behind them. The passage tests first give a clsBible its version
// path, because PassageOf takes the verse texts from it. The last test repeats these calls on the
// imported library, where the expected totals are tied to that data.
TopicList Fixture()
{
    return TopicList::Read(FixturePath("topics/topics.dat"));
}

// Keeps the order of the positions, so comparing the names also checks the order of the hits. Each
// position must lie inside Topics, as at() does not allow others.
QStringList NamesOf(const TopicList& topics, const QList<int>& positions)
{
    QStringList names;
    for (const int position : positions)
        names.append(topics.Topics.at(position).Name);
    return names;
}

TEST(TopicList, ReadsTitleAndTopicsInFileOrder)
{
    const TopicList topics = Fixture();
    ASSERT_EQ(topics.Problem, std::nullopt);
    EXPECT_EQ(topics.Title, "Topics of the Miniature Bible");
    ASSERT_EQ(topics.Topics.size(), 13);
    EXPECT_EQ(topics.Topics.first(), (Topic{"Creation", "Gen 1:1;John 1:1"}));
    // fields past the second are ignored
    EXPECT_EQ(topics.Topics.at(9), (Topic{"Grace", "Philemon 1:3;Philippians 1:2"}));
    // a line without "|" stays listed, without references
    EXPECT_EQ(topics.Topics.at(11), (Topic{"Topic without references", ""}));
    EXPECT_EQ(topics.Topics.last().Name, "Saints");
    EXPECT_EQ(topics.Names().size(), topics.Topics.size());
    EXPECT_EQ(topics.Names().at(4), "God, Love of");
}

TEST(TopicList, MissingAndUnreadableFilesGiveNoTopics)
{
    TempFolder dir;
    TopicList missing = TopicList::Read(dir.Path("topics.dat"));
    EXPECT_EQ(ProblemKind(missing.Problem), FileProblem::Kind::Missing);
    EXPECT_TRUE(missing.Topics.isEmpty());
    EXPECT_EQ(missing.Search("faith"), std::optional<QList<int>>(QList<int>()));

    // a read that fails part-way lists nothing: it is not the end of the file
    UnreadableAfter broken(dir.Path("cut.dat"), "Title\r\nFaith|Jude 1:3\r\nHope|Jude 1:2\r\n");
    if (!broken.Made())
        GTEST_SKIP() << "needs root for the FUSE mount";
    const TopicList cut = TopicList::Read(dir.Path("cut.dat"));
    ASSERT_EQ(ProblemKind(cut.Problem), FileProblem::Kind::Unreadable);
    EXPECT_FALSE(cut.Problem->Reason.isEmpty());
    EXPECT_TRUE(cut.Topics.isEmpty());
    EXPECT_TRUE(cut.Names().isEmpty());
    EXPECT_TRUE(cut.Title.isEmpty());
    // the command line's lookups too, a topic found before the failure included
    for (const char* name : {"faith", "hope", "charity"}) {
        SCOPED_TRACE(name);
        const TopicList::FileLookup search = TopicList::SearchFile(dir.Path("cut.dat"), name);
        EXPECT_EQ(ProblemKind(search.Problem), FileProblem::Kind::Unreadable);
        EXPECT_EQ(search.Found, std::nullopt);
        const TopicList::FileLookup find = TopicList::FindInFile(dir.Path("cut.dat"), name);
        EXPECT_EQ(ProblemKind(find.Problem), FileProblem::Kind::Unreadable);
        EXPECT_EQ(find.Found, std::nullopt);
    }
}

TEST(TopicList, FileNameAndLineEndsAsTheFormatsWriteThem)
{
    TempFolder dir;
    // any letter case of the name; lone LF line ends; a legacy byte
    dir.Write("TOPICS.DAT", "Nave\nCaf\xe9 talk|Gen 1:1\n\xabLast\xbb|Jude 1:2");
    const TopicList topics = TopicList::Read(dir.Path("topics.dat"));
    ASSERT_EQ(topics.Problem, std::nullopt);
    EXPECT_EQ(topics.Title, "Nave");
    EXPECT_EQ(topics.Names(),
              (QStringList{QString::fromUtf8("Caf\u00e9 talk"), QString::fromUtf8("\u00abLast\u00bb")}));
    // an empty file: no title, no topics, and still read
    dir.Write("empty/topics.dat", "");
    const TopicList empty = TopicList::Read(dir.Path("empty/topics.dat"));
    EXPECT_EQ(empty.Problem, std::nullopt);
    EXPECT_TRUE(empty.Topics.isEmpty());
}

TEST(TopicList, SearchFindsNamesHoldingEveryWord)
{
    const TopicList topics = Fixture();
    struct Case {
        const char* Query;
        // The expected names in the order of the hits. An empty list means that the search ran and
        // matched nothing.
        QStringList Found;
    };
    const Case cases[] = {
        // a substring, any case
        {"faith", {"FAITH", "Faithfulness"}},
        {"  Faith  ", {"FAITH", "Faithfulness"}},
        // every word, in any order
        {"love god", {"Love of God", "God, Love of"}},
        {"god love", {"Love of God", "God, Love of"}},
        {"of love rose", {}},
        // overlapping words: both occur in "Faithfulness"
        {"faith fulness", {"Faithfulness"}},
        // two spaces give an empty word, which every non-empty name holds
        {"of  god", {"Love of God", "God, Love of"}},
        // within a word, and across the comma
        {"d, l", {"God, Love of"}},
        {"reference", {"Lost reference", "Topic without references"}},
        {"references", {"Topic without references"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        const std::optional<QList<int>> found = topics.Search(QString::fromUtf8(c.Query));
        // Fatal, because the next line dereferences the optional, which is undefined without a
        // value.
        ASSERT_TRUE(found.has_value()) << c.Query;
        EXPECT_EQ(NamesOf(topics, *found), c.Found) << c.Query;
    }
    // a query of spaces is no search at all
    EXPECT_FALSE(topics.Search("").has_value());
    // Split at spaces, this query holds only empty words, which would match every named topic.
    // Giving no value keeps it apart from a search without hits.
    EXPECT_FALSE(topics.Search("   ").has_value());
}

TEST(TopicList, FindsATopicByNameWithoutRegardToCase)
{
    const TopicList topics = Fixture();
    EXPECT_EQ(topics.Find("Creation"), 0);
    EXPECT_EQ(topics.Find("god, LOVE of"), 4);
    EXPECT_EQ(topics.Find("faith"), 1);
    // Find compares whole names: "God" is only a part of "God, Love of", so it gives -1 where
    // Search would list that topic.
    EXPECT_EQ(topics.Find("God"), -1);
    EXPECT_EQ(topics.Find(""), -1);
}

// The command line reads topics.dat as bytes and decodes only the names it
// compares and the topics it gives: the same topics as reading the list.
TEST(TopicList, LookupsOverTheFileGiveWhatTheListGives)
{
    TempFolder dir;
    dir.Write("topics.dat", "\xEF\xBB\xBFTitle\r\n"
                            "Faith|Jude 1:3\r\n"
                            "Caf\xe9 faith|Gen 1:1\r\n"          // a Windows-1252 line
                            "Caf\xc3\xa9 Faith|Gen 1:2;\xe9\r\n" // UTF-8 name, legacy line
                            "I\xc5\x9f\xc4\xb1k|Gen 1:3\r\n"     // UTF-8, capitals partly ASCII
                            "\r\n"                               // an empty name
                            "Stra\xc3\x9f"
                            "e\n"              // no "|", lone LF
                            "faith|Jude 1:2"); // no last line end
    const TopicList list = TopicList::Read(dir.Path("topics.dat"));
    ASSERT_EQ(list.Problem, std::nullopt);
    ASSERT_EQ(list.Topics.size(), 7);
    EXPECT_EQ(list.Topics.at(2), (Topic{QString::fromUtf8("CafÃ© Faith"), QString::fromUtf8("Gen 1:2;é")}));

    const char* const queries[] = {"faith", "FAITH", "caf", "é", "É", "ık",      "isik", "I",
                                   "ss",    "ß",     "e f", "",  " ", "strasse", "|"};
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        const QString text = QString::fromUtf8(query);
        const TopicList::FileLookup search = TopicList::SearchFile(dir.Path("TOPICS.DAT"), text);
        EXPECT_EQ(search.Problem, std::nullopt);
        const std::optional<QList<int>> positions = list.Search(text);
        ASSERT_EQ(search.Found.has_value(), positions.has_value());
        if (positions) {
            QList<Topic> expected;
            for (const int position : *positions)
                expected.append(list.Topics.at(position));
            EXPECT_EQ(*search.Found, expected);
        }
        const TopicList::FileLookup find = TopicList::FindInFile(dir.Path("topics.dat"), text);
        const int at = list.Find(text);
        EXPECT_EQ(find.Found, std::optional<QList<Topic>>(at < 0 ? QList<Topic>() : QList<Topic>{list.Topics.at(at)}));
    }
    // the cases a plain ASCII comparison would get wrong
    EXPECT_EQ(list.Search(QString::fromUtf8("ık")), std::optional<QList<int>>(QList<int>{3}));
    EXPECT_EQ(list.Find("STRASSE"), 5);
    EXPECT_EQ(list.Find(""), 4);
    EXPECT_EQ(ProblemKind(TopicList::SearchFile(dir.Path("absent.dat"), "faith").Problem), FileProblem::Kind::Missing);
    EXPECT_EQ(ProblemKind(TopicList::FindInFile(dir.Path("absent.dat"), "faith").Problem), FileProblem::Kind::Missing);
}

// The topics are held as the file's lines and decoded when asked for: each
// case gives the same topics, and the same search and find, as the names
// decoded whole and compared as text (SearchNames, NameKey).
TEST(TopicList, LinesDecodeAsTheWholeLineAtTheirBoundaries)
{
    struct Case {
        const char* What;
        QByteArray Bytes;
        QString Title;
        QList<Topic> Topics;
    };
    const Case cases[] = {
        {"a UTF-8 name",
         "T\nCaf\xc3\xa9 Faith|Gen 1:1\nFaith|Jude 1:3\n",
         "T",
         {{QString::fromUtf8("Caf\u00e9 Faith"), "Gen 1:1"}, {"Faith", "Jude 1:3"}}},
        {"a Windows-1252 line",
         "T\n\xabHope\xbb|Gen 1:2;\xe9\nHope|Jude 1:2",
         "T",
         {{QString::fromUtf8("\u00abHope\u00bb"), QString::fromUtf8("Gen 1:2;\u00e9")}, {"Hope", "Jude 1:2"}}},
        {"an ASCII name, references beyond ASCII",
         "T\nLove|Gen \xc3\xa9\n",
         "T",
         {{"Love", QString::fromUtf8("Gen \u00e9")}}},
        {"a byte order mark", "\xEF\xBB\xBFNave\r\nFaith|Jude 1:3\r\n", "Nave", {{"Faith", "Jude 1:3"}}},
        {"CR LF, empty lines, no last line end",
         "T\r\n\r\nFaith\r\n|Gen 1:1\r\nLast|Rev 1:1",
         "T",
         {{"", ""}, {"Faith", ""}, {"", "Gen 1:1"}, {"Last", "Rev 1:1"}}},
        {"a lone CR kept in the name", "T\nA\rB|Gen 1:1\r\n\r", "T", {{"A\rB", "Gen 1:1"}, {"\r", ""}}},
        {"the title alone", "T\r\n", "T", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TopicList list = TopicList::FromBytes(c.Bytes);
        EXPECT_EQ(list.Title, c.Title);
        ASSERT_EQ(list.Topics.size(), c.Topics.size());
        QStringList names;
        for (qsizetype i = 0; i < c.Topics.size(); ++i) {
            EXPECT_EQ(list.Topics.at(i), c.Topics.at(i)) << i;
            EXPECT_EQ(list.Topics.NameAt(i), c.Topics.at(i).Name) << i;
            names.append(c.Topics.at(i).Name);
        }
        EXPECT_EQ(list.Names(), names);
        for (const char* query : {"faith", "HOPE", "caf\xc3\xa9", "\xc2\xab", "e", "", "gen", "a b"}) {
            SCOPED_TRACE(query);
            const QString text = QString::fromUtf8(query);
            EXPECT_EQ(list.Search(text), SearchNames(names, text));
            const NameKey key(text);
            const auto named =
                std::find_if(names.cbegin(), names.cend(), [&](const QString& name) { return key.Matches(name); });
            EXPECT_EQ(list.Find(text), named == names.cend() ? -1 : named - names.cbegin());
        }
    }
}

// Lines that no query below finds in their names ("Filler"), many bytes
// long, until `bytes` is `size` long, the last ended by CR LF (or, with
// `cut`, without a line end).
void FillTo(QByteArray& bytes, qsizetype size, bool cut = false)
{
    const QByteArray filler = "Filler|" + QByteArray(900, 'x') + ";Colossians 1:1;love\r\n";
    while (size - bytes.size() > filler.size() + 9)
        bytes += filler;
    const qsizetype rest = size - bytes.size() - (cut ? 0 : 2);
    bytes += "Filler|" + QByteArray(rest - 7, 'y') + (cut ? "" : "\r\n");
    ASSERT_EQ(bytes.size(), size);
}

TEST(TopicList, LookupsOverTheFileTakeWhatTheListTakesAcrossBlockEnds)
{
    constexpr qsizetype Block = 64 * 1024;                             // what the lookups read at a time
    QByteArray bytes = "\xEF\xBB\xBFNave's\r\nLove first|Gen 1:1\r\n"; // a topic at the file's start
    bytes += "Lot, love of|Gen 1:2\r\n";                               // the word after another place of its pair
    bytes += "Hope|Gen 1:3;Gen \xe9 love\r\n"; // the word and a byte beyond ASCII in the references only
    bytes += "Caf\xe9 LOVE|Gen 1:4\r\n";       // a Windows-1252 name
    bytes += "Lo\xc3\x9fve\n";                 // UTF-8, no "|"
    FillTo(bytes, Block);                      // the next line starts the next block
    bytes += "love at a block start|Gen 1:5\r\n";
    FillTo(bytes, 2 * Block - 3, true);
    bytes += "\r\nlovE across the end of a block|Gen 1:6\r\n"; // its CR LF split by the block's end
    FillTo(bytes, 3 * Block - 4, true);
    bytes += "\nLOVE split by the block's end|Gen 1:7\n";
    bytes += "Love, longer than a block|" + QByteArray(Block + 5, 'r') + "\n";
    FillTo(bytes, 5 * Block + 11);
    bytes += "Love first|Rev 1:1\r\nlove last|Rev 1:2"; // a second of a name, no last line end

    TempFolder dir;
    dir.Write("topics.dat", bytes);
    const TopicList list = TopicList::Read(dir.Path("topics.dat"));
    ASSERT_EQ(list.Problem, std::nullopt);
    for (const char* query : {"love", "LOVE OF", "lo", "ov", "ove love", "o", "block end", "love first", "love last",
                              "hope", "caf\xc3\xa9", "lo\xc3\x9fve", "loss", "gen", "filler", "colossians"}) {
        SCOPED_TRACE(query);
        const QString text = QString::fromUtf8(query);
        const std::optional<QList<int>> positions = list.Search(text);
        ASSERT_TRUE(positions.has_value());
        QList<Topic> expected;
        for (const int position : *positions)
            expected.append(list.Topics.at(position));
        const TopicList::FileLookup search = TopicList::SearchFile(dir.Path("topics.dat"), text);
        EXPECT_EQ(search.Problem, std::nullopt);
        EXPECT_EQ(search.Found, expected);
        const int at = list.Find(text);
        const TopicList::FileLookup find = TopicList::FindInFile(dir.Path("topics.dat"), text);
        EXPECT_EQ(find.Found, std::optional<QList<Topic>>(at < 0 ? QList<Topic>() : QList<Topic>{list.Topics.at(at)}));
    }
    // what a plain reading finds there, that the list itself is right
    EXPECT_EQ(list.Find("love last"), list.Topics.size() - 1);
    EXPECT_EQ(list.Find("LOVE FIRST"), 0);
    EXPECT_EQ(list.Search("love")->size(), 9);
    EXPECT_TRUE(list.Search("colossians")->isEmpty());
}

TEST(TopicList, TitleAndPieces)
{
    EXPECT_EQ(TopicList::TitleOf(Topic{"Creation", "Gen 1:1;John 1:1"}), "Creation - Gen 1:1;John 1:1");
    // The separator stays when the references are empty, so the title ends in a dash and a space.
    EXPECT_EQ(TopicList::TitleOf(Topic{"Topic without references", ""}), "Topic without references - ");
    struct Case {
        QString Field;
        QStringList Pieces;
    };
    // There is one piece more than there are semicolons: "a;;b;" has three and gives four pieces,
    // two of them empty. Spaces stay as written, and an empty field still gives one empty piece.
    const Case cases[] = {
        {"Gen 1:1", {"Gen 1:1"}},
        {"Gen 1:1;John 1:1", {"Gen 1:1", "John 1:1"}},
        {"Philippians 1:1; Jude 1:3", {"Philippians 1:1", " Jude 1:3"}},
        {"a;;b;", {"a", "", "b", ""}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopicList::PiecesOf(c.Field), c.Pieces) << c.Field.toStdString();
}

TEST(TopicList, PassageIsEveryReferenceInOrder)
{
    clsBible bible;
    bible.SetVersionPath(FixturePath("home/MINI"));
    ASSERT_TRUE(bible.MapLoaded());
    const TopicPassage creation = TopicList::PassageOf(bible, "Gen 1:1;John 1:1");
    EXPECT_FALSE(creation.Error);
    EXPECT_EQ(creation.Text, "GENESIS 1 \r\n1 In the beginning God created the heaven and the earth.\r\n"
                             "JOHN 1 \r\n1 In the beginning was the Word, and the Word was with God, and the Word "
                             "was God.\r\n");

    // a piece that names no book gives nothing; the rest still shows
    const TopicPassage lost = TopicList::PassageOf(bible, "Nothing 9:9;Judges 1:2");
    EXPECT_FALSE(lost.Error);
    EXPECT_EQ(lost.Text, bible.Passagebystandard("Judges 1:2"));
    EXPECT_TRUE(lost.Text.contains("Judah shall go up"));
    EXPECT_EQ(TopicList::PassageOf(bible, "").Text, "");
    EXPECT_EQ(TopicList::PassageOf(bible, "Gen 1:3;").Text, bible.Passagebystandard("Gen 1:3"));
}

TEST(TopicList, MissingBookFileIsReportedAndTheRestShows)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/newtest/Jude.dat")));
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    const TopicPassage passage = TopicList::PassageOf(bible, "Jude 1:2;Gen 1:3;Jude 1:3");
    EXPECT_EQ(passage.Text, bible.Passagebystandard("Gen 1:3"));
    ASSERT_TRUE(passage.Error);
    EXPECT_EQ(passage.Error->Number(), 53);
    EXPECT_TRUE(passage.Error->File().contains("Jude", Qt::CaseInsensitive)) << passage.Error->File().toStdString();
}

// ---- the imported library ------------------------------------------------------

class NavesTopics : public LibraryTest {};

TEST_F(NavesTopics, AllTopicsAndTheLargest)
{
    const TopicList topics = TopicList::Read(Library() + "/topics.dat");
    ASSERT_EQ(topics.Problem, std::nullopt);
    EXPECT_EQ(topics.Title, "Nave's Topical Bible");
    // every line after the title is a topic (the importer ends each with CR LF)
    QFile file(Library() + "/topics.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(topics.Topics.size(), file.readAll().count("\r\n") - 1);
    EXPECT_GT(topics.Topics.size(), 13000);
    qsizetype largest = 0;
    int at = -1;
    for (int i = 0; i < topics.Topics.size(); ++i) {
        const qsizetype pieces = TopicList::PiecesOf(topics.Topics.at(i).References).size();
        if (pieces > largest) {
            largest = pieces;
            at = i;
        }
    }
    EXPECT_EQ(largest, 561);
    ASSERT_GE(at, 0);
    const Topic& topic = topics.Topics.at(at);
    EXPECT_TRUE(topic.Name.startsWith("QUOTATIONS AND ALLUSIONS")) << topic.Name.toStdString();
    EXPECT_EQ(topics.Find(topic.Name.toLower()), at);

    clsBible bible;
    bible.SetVersionPath(Library() + "/KJV");
    const TopicPassage passage = TopicList::PassageOf(bible, topic.References);
    EXPECT_FALSE(passage.Error);
    // every reference gives text, and the topic shows it
    for (const QString& piece : TopicList::PiecesOf(topic.References)) {
        const QString text = bible.Passagebystandard(piece);
        EXPECT_FALSE(text.isEmpty()) << piece.toStdString();
        EXPECT_TRUE(passage.Text.contains(text)) << piece.toStdString();
    }

    const std::optional<QList<int>> faith = topics.Search("faith");
    ASSERT_TRUE(faith.has_value());
    EXPECT_FALSE(faith->isEmpty());
    for (const int position : *faith)
        EXPECT_TRUE(topics.Topics.at(position).Name.contains("FAITH", Qt::CaseInsensitive));
    const std::optional<QList<int>> both = topics.Search("love god");
    ASSERT_TRUE(both.has_value());
    EXPECT_FALSE(both->isEmpty());
    for (const int position : *both) {
        const QString name = topics.Topics.at(position).Name.toUpper();
        EXPECT_TRUE(name.contains("LOVE") && name.contains("GOD")) << name.toStdString();
    }
}

} // namespace
