// The advanced search engine over the fixture translation: the matching rules
// of the three routines, the limit, the live hooks and the mended failures.
#include "search/AdvancedSearch.h"
#include "search/QuickSearch.h"

#include "SearchFixture.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

class AdvancedSearch : public ::testing::TestWithParam<ScanMethod> {
protected:
    AdvancedSearchEngine Engine(QList<SearchBook> books = FixtureBooks())
    {
        AdvancedSearchEngine engine(std::move(books));
        engine.SetMethod(GetParam());
        return engine;
    }
};

struct MatchCase {
    const char* Query;
    SearchMode Mode;
    bool WholeWord;
    QStringList Expected;
};

TEST_P(AdvancedSearch, MatchingRules)
{
    const MatchCase cases[] = {
        // both words anywhere, in any order; whole words: LOVED is not LOVE
        {"love god", SearchMode::AllWords, false, {"Genesis 2:1", "Psalms 2:9", "Psalms 1:1", "John 1:16"}},
        {"GOD love", SearchMode::AllWords, true, {"Genesis 2:1", "Psalms 2:9", "Psalms 1:1"}},
        // an empty word occurs in every non-empty line
        {"god  love", SearchMode::AllWords, false, {"Genesis 2:1", "Psalms 2:9", "Psalms 1:1", "John 1:16"}},
        {"god  love", SearchMode::AllWords, true, {}},
        // the phrase as one piece of text; the words may overlap (IS in HIS)
        {"is love", SearchMode::ExactPhrase, false, {"Genesis 2:1", "Psalms 1:1"}},
        {"is love", SearchMode::ExactPhrase, true, {"Genesis 2:1", "Psalms 1:1"}},
        {"is love", SearchMode::AllWords, false, {"Genesis 1:6", "Genesis 2:1", "Psalms 1:1", "John 1:16"}},
        // capitals of non-ASCII lines: UTF-8 sharp s, Windows-1252 e acute and sharp s
        {"straße café groß", SearchMode::AnyWord, false, {"Psalms 1:2", "Psalms 1:3", "Psalms 1:7"}},
        {"fire", SearchMode::ExactPhrase, true, {"Psalms 1:4"}}, // the fi ligature
        {"god",
         SearchMode::ExactPhrase,
         false,
         {"Genesis 1:1", "Genesis 2:1", "Psalms 2:9", "Psalms 1:1", "Psalms 1:3", "Psalms 1:4", "John 4:3", "John 1:1",
          "John 1:16", "John 1:18"}},
        // one word runs the exact phrase routine whatever is selected; AN in THAN,
        // LAND, BLANK; the label before the first CHAPTER line is empty; a line
        // without a blank gives an empty verse
        {"an",
         SearchMode::AnyWord,
         false,
         {"Genesis :0", "Genesis 1:1", "Genesis 1:2", "Genesis 1:4", "Genesis 1:5", "Genesis 2:2",
          "Genesis 2:", "Psalms 2:9", "Psalms 1:1", "John 1:1", "John 1:18"}},
        // only the first occurrence counts (THAN AN, MAN ... ANY)
        {"an", SearchMode::AllWords, true, {"Genesis 2:2"}},
        // the apostrophe is a boundary, a letter or a digit is not
        {"lord", SearchMode::ExactPhrase, true, {"Genesis 1:3"}},
        {"lord", SearchMode::ExactPhrase, false, {"Genesis 1:3", "Genesis 1:4"}},
        {"love", SearchMode::ExactPhrase, true, {"Genesis 2:1", "Psalms 2:9", "Psalms 1:1"}},
        {"love",
         SearchMode::ExactPhrase,
         false,
         {"Genesis 1:5", "Genesis 1:6", "Genesis 2:1", "Psalms 2:9", "Psalms 1:1", "John 1:16"}},
        // the line after a CHAPTER line is tested even when it is one; the
        // label of a CHAPTER line on the last line of a book reaches the next
        {"chapter", SearchMode::ExactPhrase, false, {"Genesis :0", "Psalms 1:CHAPTER", "John 4:3"}},
        // one case rule in both modes: the capitals compared as they are, so
        // the Kelvin sign (its own capital) is no k, in whole words neither
        {"k", SearchMode::ExactPhrase, false, {"Genesis 1:2", "Genesis 2:", "Psalms 1:6"}},
        {"k", SearchMode::ExactPhrase, true, {"Psalms 1:6"}},
        {"\u212A", SearchMode::ExactPhrase, false, {"Psalms 1:5"}},
        {"\u212A", SearchMode::ExactPhrase, true, {"Psalms 1:5"}},
        {"zzz qqq", SearchMode::AnyWord, false, {}},
    };
    AdvancedSearchEngine engine = Engine();
    for (const MatchCase& c : cases) {
        const AdvancedSearchResult result =
            engine.Search(QString::fromUtf8(c.Query), c.Mode, 1000, WholeWord(c.WholeWord));
        EXPECT_EQ(result.References, c.Expected) << c.Query << (c.WholeWord ? " (whole words)" : "");
        EXPECT_EQ(result.Caption, MatchesCaption(static_cast<int>(c.Expected.size()))) << c.Query;
        EXPECT_TRUE(result.Message.isEmpty());
    }

    // an empty word in any-word mode: every non-empty line of the books (23 of 24)
    AdvancedSearchResult result = engine.Search("zzz  qqq", SearchMode::AnyWord, 1000, WholeWord(false));
    EXPECT_EQ(result.References.size(), 23);
    EXPECT_FALSE(result.References.contains("Psalms 1:")); // the empty line
    result = engine.Search("zzz  qqq", SearchMode::AnyWord, 1000, WholeWord(true));
    EXPECT_TRUE(result.References.isEmpty());

    // a query of blanks is no search
    result = engine.Search("   ", SearchMode::AllWords, 1000);
    EXPECT_FALSE(result.Searched);
    EXPECT_TRUE(result.Caption.isEmpty());
}

// The word rule: letters and marks of every script and digits are word
// characters, whatever the line's encoding, so a piece of a word with a
// letter beyond ASCII beside it is no whole word.
TEST_P(AdvancedSearch, WordRuleBeyondAscii)
{
    const MatchCase cases[] = {
        // SE inside SENOREASE (UTF-8 and Windows-1252) and first inside SENORES
        {"se", SearchMode::ExactPhrase, true, {"Genesis 1:19"}},
        {"señorease", SearchMode::ExactPhrase, true, {"Genesis 1:16", "Genesis 1:17"}},
        {"SEÑOR", SearchMode::ExactPhrase, true, {"Genesis 1:19"}},
        {"se señor", SearchMode::AllWords, true, {"Genesis 1:19"}},
        // a combining tilde belongs to its letter: SEN is no word before it
        {"sen", SearchMode::ExactPhrase, true, {"Genesis 1:21"}},
        {"sen", SearchMode::ExactPhrase, false, {"Genesis 1:20", "Genesis 1:21"}},
        // SAR is no word in CAESAR with the ligature (Windows-1252 and UTF-8)
        {"sar", SearchMode::ExactPhrase, true, {"Matthew 22:22"}},
        {"sar", SearchMode::ExactPhrase, false, {"Matthew 22:17", "Matthew 22:20", "Matthew 22:21", "Matthew 22:22"}},
        {"cæsar", SearchMode::ExactPhrase, true, {"Matthew 22:20", "Matthew 22:21"}},
        {"Caesar sar", SearchMode::AnyWord, true, {"Matthew 22:17", "Matthew 22:22"}},
        // Greek letters are letters
        {"ανθρωπου", SearchMode::ExactPhrase, true, {"Genesis 1:22"}},
        {"ανθρωπο", SearchMode::ExactPhrase, true, {}},
    };
    AdvancedSearchEngine engine = Engine(WordRuleBooks());
    for (const MatchCase& c : cases) {
        const AdvancedSearchResult result =
            engine.Search(QString::fromUtf8(c.Query), c.Mode, 1000, WholeWord(c.WholeWord));
        EXPECT_EQ(result.References, c.Expected) << c.Query << (c.WholeWord ? " (whole words)" : "");
    }
}

TEST_P(AdvancedSearch, RoutineChoice)
{
    EXPECT_EQ(SearchQueryWords(" love  god "), QStringList({"LOVE", "", "GOD"}));
    EXPECT_EQ(ChooseSearchRoutine({"LOVE"}, SearchMode::AnyWord), SearchMode::ExactPhrase);
    EXPECT_EQ(ChooseSearchRoutine({"LOVE", "GOD"}, SearchMode::AnyWord), SearchMode::AnyWord);
    EXPECT_EQ(ChooseSearchRoutine({"LOVE", "GOD"}, SearchMode::ExactPhrase), SearchMode::ExactPhrase);
    AdvancedSearchEngine engine = Engine();
    EXPECT_EQ(engine.Search("love", SearchMode::AllWords, 1000).Routine, SearchMode::ExactPhrase);
    EXPECT_EQ(engine.Search("love god", SearchMode::AllWords, 1000).Routine, SearchMode::AllWords);
}

TEST_P(AdvancedSearch, TooManyResults)
{
    AdvancedSearchEngine engine = Engine();
    // exactly N: no message, N entries
    AdvancedSearchResult result = engine.Search("love", SearchMode::ExactPhrase, 6);
    EXPECT_FALSE(result.TooMany);
    EXPECT_EQ(result.References.size(), 6);
    EXPECT_EQ(result.Caption, "6 Matches");

    // N + 1 with the exact phrase (also for one word with a word mode selected):
    // the first N stay, the scan stops in the book of the N + 1st
    for (const SearchMode selected : {SearchMode::ExactPhrase, SearchMode::AnyWord}) {
        result = engine.Search("love", selected, 3);
        EXPECT_TRUE(result.TooMany);
        EXPECT_EQ(result.MatchCount, 4);
        EXPECT_EQ(result.References, QStringList({"Genesis 1:5", "Genesis 1:6", "Genesis 2:1"}));
        EXPECT_EQ(result.LastBook, 2);
        EXPECT_EQ(result.Caption, "Too many results!!!  Only First 3shown");
        EXPECT_EQ(result.Message, "There were over a 3 results for your search,\r\n"
                                  "please narrow it down or use the advanced search feature!");
    }

    // N + 1 with a word routine: the list is cleared
    for (const SearchMode mode : {SearchMode::AllWords, SearchMode::AnyWord}) {
        std::vector<QString> listed;
        SearchHooks hooks;
        hooks.ResultFound = [&listed](const QString& entry) { listed.push_back(entry); };
        result = engine.Search("is love", mode, 1, hooks);
        EXPECT_TRUE(result.TooMany);
        EXPECT_TRUE(result.References.isEmpty());
        EXPECT_EQ(listed.size(), 1u); // it was listed while the scan ran
        EXPECT_EQ(result.Caption, "Too many results!!!");
        EXPECT_EQ(result.Message, TooManyResultsMessage(1));
    }

    // N = 0: the first match is one too many
    result = engine.Search("love", SearchMode::ExactPhrase, 0);
    EXPECT_TRUE(result.TooMany);
    EXPECT_TRUE(result.References.isEmpty());
    EXPECT_EQ(result.Caption, "Too many results!!!  Only First 0shown");
}

TEST_P(AdvancedSearch, LiveHooks)
{
    AdvancedSearchEngine engine = Engine();
    // progress for every book, ticked or not, each before its tick is read;
    // a tick set during the scan counts for a book not yet reached
    QStringList calls;
    bool johnTicked = false;
    SearchHooks hooks;
    hooks.Progress = [&](int book, const QString& name) {
        calls << QStringLiteral("progress %1 %2").arg(book).arg(name);
        if (book == 2)
            johnTicked = true;
        return true;
    };
    hooks.BookTicked = [&](int book) {
        calls << QStringLiteral("ticked %1").arg(book);
        return book == 3 ? johnTicked : false;
    };
    AdvancedSearchResult result = engine.Search("god", SearchMode::ExactPhrase, 1000, hooks);
    EXPECT_EQ(calls, QStringList({"progress 1 Genesis", "ticked 1", "progress 2 Psalms", "ticked 2", "progress 3 John",
                                  "ticked 3"}));
    // the label starts empty in the first book scanned
    EXPECT_EQ(result.References, QStringList({"John :3", "John 1:1", "John 1:16", "John 1:18"}));

    // no book ticked: no file read, every book still reported, "0 Matches"
    hooks.BookTicked = [](int) { return false; };
    calls.clear();
    result = engine.Search("god", SearchMode::ExactPhrase, 1000, hooks);
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(result.Caption, "0 Matches");

    // the whole-word box is read as the lines are tested: ticked while the
    // window yields before Psalms, it applies from Psalms on (LOVED in John no
    // longer matches, BELOVED in Genesis did)
    bool wholeWord = false;
    SearchHooks live;
    live.Progress = [&wholeWord](int book, const QString&) {
        wholeWord = book >= 2;
        return true;
    };
    live.WholeWord = [&wholeWord] { return wholeWord; };
    result = engine.Search("love", SearchMode::ExactPhrase, 1000, live);
    EXPECT_EQ(result.References,
              QStringList({"Genesis 1:5", "Genesis 1:6", "Genesis 2:1", "Psalms 2:9", "Psalms 1:1"}));

    // a window that goes away ends the search at its next yield
    SearchHooks closing;
    closing.Progress = [](int book, const QString&) { return book < 2; };
    result = engine.Search("god", SearchMode::ExactPhrase, 1000, closing);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.LastBook, 2);
    EXPECT_EQ(result.References, QStringList({"Genesis 1:1", "Genesis 2:1"}));
    EXPECT_TRUE(result.Caption.isEmpty());
}

TEST_P(AdvancedSearch, MissingBookIsReportedAndSkipped)
{
    TempFolder dir;
    dir.CopyFixture("search/SRCH", "SRCH");
    ASSERT_TRUE(QFile::remove(dir.Path("SRCH/oldtest/PSALMS.DAT")));
    ASSERT_TRUE(QFile::remove(dir.Path("SRCH/NewTest/john.dat")));
    ASSERT_TRUE(QDir().mkpath(dir.Path("SRCH/NewTest/John.dat"))); // a folder: cannot be read

    AdvancedSearchEngine engine = Engine(BooksOf(dir.Path("SRCH")));
    QStringList reported;
    SearchHooks hooks;
    hooks.BookUnreadable = [&reported](const QString& name, const QString& file) { reported << name + " " + file; };
    const AdvancedSearchResult result = engine.Search("god", SearchMode::ExactPhrase, 1000, hooks);
    const QString folder = dir.Path("SRCH");
    const QStringList files = {folder + "/OldTest/Psalms.dat", folder + "/NewTest/John.dat"};
    EXPECT_EQ(result.UnreadableFiles, files);
    EXPECT_EQ(reported, QStringList({"Psalms " + files[0], "John " + files[1]}));
    EXPECT_EQ(result.References, QStringList({"Genesis 1:1", "Genesis 2:1"}));
    EXPECT_EQ(result.Caption, "2 Matches");
}

// A book whose read fails is unreadable, whatever it gave before the failure.
TEST_P(AdvancedSearch, ReadErrorMakesTheBookUnreadable)
{
    TempFolder dir;
    dir.CopyFixture("search/SRCH", "SRCH");
    const QString psalms = dir.Path("SRCH/oldtest/PSALMS.DAT");
    ASSERT_TRUE(MakeUnreadable(psalms));
    const QString shown = dir.Path("SRCH/oldtest/PSALMS.DAT"); // as it is on disk
    // John's first line carries the chapter label of Genesis, not of Psalms
    const QStringList WithoutPsalms = {"Genesis 1:1", "Genesis 2:1", "John 2:3", "John 1:1", "John 1:16", "John 1:18"};
    int reports = 0;
    SearchHooks hooks;
    hooks.BookUnreadable = [&reports](const QString&, const QString&) { ++reports; };
    AdvancedSearchResult result = Engine(BooksOf(dir.Path("SRCH"))).Search("god", SearchMode::ExactPhrase, 1000, hooks);
    EXPECT_EQ(result.UnreadableFiles, QStringList{shown});
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(result.References, WithoutPsalms);

    // failing part way: the lines read before the failure are not listed
    const QByteArray head = FixtureBytes("search/SRCH/oldtest/PSALMS.DAT").left(300);
    ASSERT_TRUE(QFile::remove(psalms));
    UnreadableAfter broken(psalms, head);
    if (!broken.Made())
        GTEST_SKIP() << "no file that fails part way can be made here";
    QStringList listed;
    hooks.ResultFound = [&listed](const QString& found) { listed << found; };
    result = Engine(BooksOf(dir.Path("SRCH"))).Search("god", SearchMode::ExactPhrase, 1000, hooks);
    EXPECT_EQ(result.UnreadableFiles, QStringList{shown});
    EXPECT_EQ(result.References, WithoutPsalms);
    EXPECT_EQ(listed, result.References);
    // nor when the limit is passed inside that book
    result = Engine(BooksOf(dir.Path("SRCH"))).Search("god", SearchMode::ExactPhrase, 2, hooks);
    EXPECT_EQ(result.UnreadableFiles, QStringList{shown});
}

INSTANTIATE_TEST_SUITE_P(Scans, AdvancedSearch, ::testing::Values(ScanMethod::Fast, ScanMethod::LineByLine),
                         MethodName);

} // namespace
