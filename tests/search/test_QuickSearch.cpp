// The quick search engine over the fixture translation: the result texts, the
// matching rules, the limit and the mended failures.
#include "search/QuickSearch.h"

#include "SearchFixture.h"

#include <QFile>

#include <utility>

namespace {

class QuickSearch : public ::testing::TestWithParam<ScanMethod> {
protected:
    QuickSearchEngine Engine(QList<SearchBook> books = FixtureBooks())
    {
        QuickSearchEngine engine(std::move(books));
        engine.SetMethod(GetParam());
        return engine;
    }
};

const QString LoveGod[] = {
    "Genesis 2:1 God is love.\r\n\r\n",
    "Psalms 2:9 Carried over: love and god.\r\n\r\n",
    "Psalms 1:1 Blessed is the man: god is love\r\n\r\n",
    "John 1:16 For God so loved the world, that he gave his only begotten Son.\r\n\r\n",
};

struct QuickCase {
    const char* Query;
    bool WholeWord;
    QStringList Expected;
};

TEST_P(QuickSearch, MatchingRulesAndResultTexts)
{
    const QStringList all(std::begin(LoveGod), std::end(LoveGod));
    const QuickCase cases[] = {
        // all words in any order, in any letter case
        {"love god", false, all},
        {"GOD Love", false, all},
        {"love god", true, all.mid(0, 3)},
        // trimmed; an empty word always occurs in plain mode and never in whole-word mode
        {"  god  love  ", false, all},
        {"  god  love  ", true, {}},
        // the label starts at 0 and is carried over books and a CHAPTER line on
        // the last line; the line after a CHAPTER line is tested as it is
        {"chapter",
         false,
         {"Genesis 0:0 Before the first chapter than an end\r\n\r\n", "Psalms 1:CHAPTER 3\r\n\r\n",
          "John 4:3 Carried from the empty chapter: god\r\n\r\n"}},
        // the first occurrence decides in whole-word mode (THAN before AN)
        {"an", true, {"Genesis 2:2 An end.\r\n\r\n"}},
        // lines are shown as read: UTF-8 and Windows-1252
        {"straße", false, {"Psalms 1:2 Straße\r\n\r\n"}},
        {"CAFÉ", false, {"Psalms 1:3 Café god\r\n\r\n"}},
        {"groß", true, {"Psalms 1:7 Groß\r\n\r\n"}},
    };
    QuickSearchEngine engine = Engine();
    for (const QuickCase& c : cases) {
        const QString query = QString::fromUtf8(c.Query);
        const QuickSearchResult result = engine.Search(query, 1000, WholeWord(c.WholeWord));
        EXPECT_EQ(result.Results, c.Expected) << c.Query << (c.WholeWord ? " (whole words)" : "");
        EXPECT_EQ(result.MatchCount, c.Expected.size());
        EXPECT_EQ(result.Title,
                  QStringLiteral("Search results for \"%1\" (%2 matches)").arg(query).arg(c.Expected.size()));
        EXPECT_TRUE(result.Message.isEmpty());
    }
    // nothing to search for: nothing happens
    const QuickSearchResult none = engine.Search("   ", 1000);
    EXPECT_FALSE(none.Searched);
    EXPECT_TRUE(none.Title.isEmpty());
}

TEST_P(QuickSearch, WordRuleBeyondAscii)
{
    // whole words by the word rule: a letter or a combining mark beyond ASCII
    // is part of the word; the lines are shown as read
    const QuickCase cases[] = {
        {"sen", true, {"Genesis 1:21 sen y sal\r\n\r\n"}},
        {"sar", true, {"Matthew 22:22 When they had heard these words, Sar marvelled.\r\n\r\n"}},
        {"fue se", true, {"Genesis 1:19 Se fue el señor.\r\n\r\n"}},
        {"CÆSAR",
         true,
         {"Matthew 22:20 And he saith unto them, Whose is this image? Cæsar.\r\n\r\n",
          "Matthew 22:21 They say unto him, Cæsar’s. Render therefore unto Cæsar\r\n\r\n"}},
    };
    QuickSearchEngine engine = Engine(WordRuleBooks());
    for (const QuickCase& c : cases) {
        const QuickSearchResult result = engine.Search(QString::fromUtf8(c.Query), 1000, WholeWord(c.WholeWord));
        EXPECT_EQ(result.Results, c.Expected) << c.Query;
    }
}

TEST_P(QuickSearch, TooManyResults)
{
    QuickSearchEngine engine = Engine();
    // exactly N: every result, the usual title
    QuickSearchResult result = engine.Search("love god", 4);
    EXPECT_FALSE(result.TooMany);
    EXPECT_EQ(result.Results.size(), 4);
    EXPECT_EQ(result.Title, "Search results for \"love god\" (4 matches)");

    // N + 1: the first N, the message, and the scan stops at once
    QList<int> books;
    SearchHooks hooks;
    hooks.Progress = [&books](int book, const QString&) {
        books << book;
        return true;
    };
    result = engine.Search("love god", 2, hooks);
    EXPECT_TRUE(result.TooMany);
    EXPECT_EQ(result.MatchCount, 3);
    EXPECT_EQ(result.Results, QStringList({LoveGod[0], LoveGod[1]}));
    EXPECT_EQ(books, QList<int>({1, 2}));
    EXPECT_EQ(result.Title, "First 2 results.");
    EXPECT_EQ(
        result.Message,
        "There were over a 2 results for your search,\r\nplease narrow it down or use the advanced search feature!");
}

TEST_P(QuickSearch, ProgressStopAndMissingBook)
{
    EXPECT_EQ(QuickSearchProgressTitle("Genesis"), "Searching: Genesis...");
    QuickSearchEngine engine = Engine();
    SearchHooks closing;
    closing.Progress = [](int book, const QString&) { return book < 3; };
    QuickSearchResult result = engine.Search("love god", 1000, closing);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Results.size(), 3); // Genesis and Psalms only
    EXPECT_TRUE(result.Title.isEmpty());

    TempFolder dir;
    dir.CopyFixture("search/SRCH", "SRCH");
    ASSERT_TRUE(QFile::remove(dir.Path("SRCH/oldtest/PSALMS.DAT")));
    QuickSearchEngine partial = Engine(BooksOf(dir.Path("SRCH")));
    int reports = 0;
    SearchHooks hooks;
    hooks.BookUnreadable = [&reports](const QString&, const QString&) { ++reports; };
    result = partial.Search("love god", 1000, hooks);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(result.UnreadableFiles, QStringList({dir.Path("SRCH") + "/OldTest/Psalms.dat"}));
    EXPECT_EQ(result.Results, QStringList({LoveGod[0], LoveGod[3]}));
    EXPECT_EQ(result.Title, "Search results for \"love god\" (2 matches)");
}

INSTANTIATE_TEST_SUITE_P(Scans, QuickSearch, ::testing::Values(ScanMethod::Fast, ScanMethod::LineByLine), MethodName);

} // namespace
