// The fast scan against the plain line-by-line scan over the imported library
// (build/quorvane/): the same results for a table of queries in every mode.
// Skipped when the library is absent, except under CI, which always builds it.
#include "search/AdvancedSearch.h"
#include "search/QuickSearch.h"

#include "SearchFixture.h"
#include "TestSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

class SearchLibrary : public LibraryTest {
protected:
    // Runs every query in the quick search and in the three routines, plain
    // and whole-word, with both scans, and expects the same outcome. The
    // queries are shared among a few threads, each with its own engines.
    static void ExpectSameResults(const QString& translation, const QStringList& queries)
    {
        const QList<SearchBook> books = BooksOf(Library() + "/" + translation);
        ASSERT_EQ(books.size(), 66);
        const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (qsizetype q = t; q < queries.size(); q += threads)
                    CompareScans(translation, books, queries.at(q));
            });
        }
        for (std::thread& worker : workers)
            worker.join();
    }

    static void CompareScans(const QString& translation, const QList<SearchBook>& books, const QString& query)
    {
        QuickSearchEngine quickFast(books);
        QuickSearchEngine quickPlain(books);
        quickPlain.SetMethod(ScanMethod::LineByLine);
        AdvancedSearchEngine fast(books);
        AdvancedSearchEngine plain(books);
        plain.SetMethod(ScanMethod::LineByLine);
        const int limit = 32767;
        for (const bool whole : {false, true}) {
            SearchHooks hooks;
            hooks.WholeWord = [whole] { return whole; };
            const std::string label = (translation + ": " + query + (whole ? " (whole words)" : "")).toStdString();
            const QuickSearchResult a = quickFast.Search(query, limit, hooks);
            const QuickSearchResult b = quickPlain.Search(query, limit, hooks);
            EXPECT_EQ(a.Results, b.Results) << "quick " << label;
            EXPECT_EQ(a.MatchCount, b.MatchCount) << "quick " << label;
            for (const SearchMode mode : {SearchMode::ExactPhrase, SearchMode::AllWords, SearchMode::AnyWord}) {
                const AdvancedSearchResult x = fast.Search(query, mode, limit, hooks);
                const AdvancedSearchResult y = plain.Search(query, mode, limit, hooks);
                EXPECT_EQ(x.References, y.References) << int(mode) << " " << label;
                EXPECT_EQ(x.MatchCount, y.MatchCount) << int(mode) << " " << label;
            }
        }
    }
};

TEST_F(SearchLibrary, FastScanEqualsLineByLineScan)
{
    ExpectSameResults("KJV", {"love god",
                              "only begotten",
                              "faith hope charity",
                              "an",
                              "lord's",
                              "chapter",
                              "god  love",
                              "\u00C6non",
                              "\u00B6 the",
                              "k",
                              "sin",
                              "fire",
                              "strasse",
                              "Jesus wept",
                              "the the",
                              "[was]",
                              "begat",
                              "1",
                              "sar",
                              "c\u00E6sar",
                              "caesar",
                              "alpha omega moses aaron chapter"});
    ExpectSameResults("RV1909", {"dios amor", "jehov\u00C1", "se\u00F1or", "ni\u00F1o", "a", "coraz\u00F3n",
                                 "el unig\u00E9nito", "ss", "CAP\u00CDTULO", "se", "se\u00F1orease"});
    if (QFileInfo::exists(Library() + "/WEB/bible.dat"))
        ExpectSameResults("WEB", {"love god", "only born", "yahweh", "\u2019s"});
}

TEST_F(SearchLibrary, KnownCounts)
{
    AdvancedSearchEngine engine(BooksOf(Library() + "/KJV"));
    SearchHooks whole;
    whole.WholeWord = [] { return true; };
    const AdvancedSearchResult begotten = engine.Search("only begotten", SearchMode::ExactPhrase, 1000, whole);
    EXPECT_EQ(begotten.References,
              QStringList({"John 1:14", "John 1:18", "John 3:16", "John 3:18", "Hebrews 11:17", "1John 4:9"}));
    const AdvancedSearchResult wept = engine.Search("jesus wept", SearchMode::ExactPhrase, 1000, whole);
    EXPECT_EQ(wept.References, QStringList({"John 11:35"}));

    // the default limit: far more than 1000 lines hold THE
    QuickSearchEngine quick(BooksOf(Library() + "/KJV"));
    const QuickSearchResult the = quick.Search("the", 1000);
    EXPECT_TRUE(the.TooMany);
    EXPECT_EQ(the.Results.size(), 1000);
    EXPECT_TRUE(the.Results.first().startsWith("Genesis 1:1 In the beginning God created"));
}

// The word rule on the real texts: a letter beyond ASCII is part of a word,
// so SAR is no word in the KJV's "Cæsar" nor SE in the RV1909's "señorease".
TEST_F(SearchLibrary, WordRuleBeyondAscii)
{
    SearchHooks whole;
    whole.WholeWord = [] { return true; };
    AdvancedSearchEngine kjv(BooksOf(Library() + "/KJV"));
    auto references = [&whole](AdvancedSearchEngine& engine, const char* word) {
        return engine.Search(QString::fromUtf8(word), SearchMode::ExactPhrase, 32767, whole).References;
    };
    // Matthew 22:17 has "Caesar", 22:21 "Cæsar’s ... Cæsar ... Cæsar’s"
    const QStringList caesar = references(kjv, "cæsar");
    EXPECT_TRUE(caesar.contains("Matthew 22:21")) << caesar.join(", ").toStdString();
    EXPECT_FALSE(caesar.contains("Matthew 22:17"));
    EXPECT_TRUE(references(kjv, "caesar").contains("Matthew 22:17"));
    EXPECT_EQ(references(kjv, "sar"), QStringList());

    AdvancedSearchEngine rv(BooksOf(Library() + "/RV1909"));
    // Genesis 1:16: "... para que señorease en el día, y ... para que señorease en la noche"
    const QStringList se = references(rv, "se");
    EXPECT_GT(se.size(), 100);
    EXPECT_FALSE(se.contains("Genesis 1:16"));
    EXPECT_TRUE(references(rv, "señorease").contains("Genesis 1:16"));
    QuickSearchEngine quick(BooksOf(Library() + "/RV1909"));
    const QuickSearchResult lines = quick.Search("se", 32767, whole);
    for (const QString& line : lines.Results)
        EXPECT_FALSE(line.startsWith("Genesis 1:16 ")) << line.toStdString();
    EXPECT_EQ(lines.Results.size(), se.size());
}

} // namespace
