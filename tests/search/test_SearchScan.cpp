// The scan's building blocks: the book list, the character table on which
// the fast scan relies to pass over lines with byte searches, and the rules
// that both searches and their marks follow in both modes: one case rule,
// and the note of a verse without text left unsearched.
#include "search/SearchScan.h"

#include "SearchFixture.h"
#include "bible/MissingVerse.h"
#include "bible/TextFile.h"
#include "search/AdvancedSearch.h"
#include "search/HitSpans.h"
#include "search/QuickSearch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

bool HoldsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            return true;
    }
    return false;
}

// Genesis, held in memory, with the given lines as chapter 1 (UTF-8, CR LF).
SearchBook GenesisOf(const QStringList& lines)
{
    SearchBook genesis;
    genesis.Name = "Genesis";
    genesis.File = "oldtest\\Genesis.dat";
    genesis.InMemory = true;
    genesis.Content = ("Genesis - test\r\nCHAPTER 1\r\n" + lines.join("\r\n") + "\r\n").toUtf8();
    return genesis;
}

// Both searches, by both scans, find exactly `verses` of chapter 1 of
// GenesisOf(lines) for `query`.
void ExpectFound(const QStringList& lines, const QString& query, bool wholeWord, const QList<int>& verses)
{
    QStringList references;
    QStringList resultLines;
    for (const int v : verses) {
        references << "Genesis 1:" + QString::number(v);
        resultLines << "Genesis 1:" + lines.at(v - 1) + "\r\n\r\n";
    }
    for (const ScanMethod method : {ScanMethod::Fast, ScanMethod::LineByLine}) {
        SCOPED_TRACE(MethodName({method, 0}));
        AdvancedSearchEngine advanced({GenesisOf(lines)});
        advanced.SetMethod(method);
        EXPECT_EQ(advanced.Search(query, SearchMode::AllWords, 100, WholeWord(wholeWord)).References, references);
        QuickSearchEngine quick({GenesisOf(lines)});
        quick.SetMethod(method);
        EXPECT_EQ(quick.Search(query, 100, WholeWord(wholeWord)).Results, resultLines);
    }
}

// What the table claims, computed from Qt's own case mapping.
bool CapitalHoldsAscii(const QString& character)
{
    return HoldsAscii(character.toUpper());
}

TEST(SearchScan, CaseExpandingTableIsExact)
{
    // Every character beyond ASCII: a line that holds none of the table's
    // characters has as ASCII capitals exactly its own ASCII bytes, so a byte
    // search can pass over it.
    QList<char32_t> wrong;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (UpperCaseGivesAscii(c) != CapitalHoldsAscii(QString::fromUcs4(&c, 1)))
            wrong << c;
    }
    EXPECT_TRUE(wrong.isEmpty()) << "first wrong: U+" << std::hex << (wrong.isEmpty() ? 0u : unsigned(wrong.first()));

    // Lines that are not UTF-8 are read as Windows-1252: of its characters
    // only the sharp s (0xDF) expands, which the scan looks for as a byte.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char b = static_cast<char>(byte);
        const QString decoded = DecodeTextLine(&b, 1);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(CapitalHoldsAscii(decoded), byte == 0xDF) << byte;
    }
}

TEST(SearchScan, BooksOfTheTranslation)
{
    const QString folder = FixturePath("search/SRCH");
    const QList<SearchBook> books = BooksOf(folder);
    ASSERT_EQ(books.size(), 3);
    EXPECT_EQ(books[0].Name, "Genesis");
    EXPECT_EQ(books[1].File, folder + "\\OldTest\\Psalms.dat");
    EXPECT_EQ(books[2].File, folder + "\\NewTest\\John.dat");

    clsBible bible;
    bible.SetVersionPath(folder);
    const QList<SearchBook> elsewhere = SearchBooks(bible, {"a\\", "b\\"});
    EXPECT_EQ(elsewhere[1].File, "a\\Psalms.dat");
    EXPECT_EQ(elsewhere[2].File, "b\\John.dat");
}

// Letters whose capitals and case-folded forms part ways, one to a verse of
// Genesis 1, each standing alone. Both searches, by both scans, and the marks
// of their results follow one case rule in plain and whole-word mode: the
// capitals of the line hold the capitals of the query. So the Kelvin sign is
// not a k (its capital is itself, it only folds to k), the long s is an s,
// the dotted capital I is not an i while the dotless i is one, and the sharp
// s is SS, which the capital sharp s is not. Whole-word mode differs only by
// its boundaries (the S of SS is no whole word).
TEST(SearchScan, OneCaseRuleInBothModes)
{
    const QStringList letters = {"\u212A", "k", "\u017F", "s", "\u0130", "i", "\u0131", "\u00DF", "ss", "\u1E9E"};
    QStringList lines;
    for (qsizetype v = 1; v <= letters.size(); ++v)
        lines << QString::number(v) + " " + letters.at(v - 1);
    struct Case {
        const char* Query;
        QList<int> Plain; // the verses found
        QList<int> WholeWord;
    };
    const Case cases[] = {
        {"k", {2}, {2}},        {"\u212A", {1}, {1}},   {"s", {3, 4, 8, 9}, {3, 4}}, {"\u017F", {3, 4, 8, 9}, {3, 4}},
        {"i", {6, 7}, {6, 7}},  {"\u0130", {5}, {5}},   {"\u0131", {6, 7}, {6, 7}},  {"\u00DF", {8, 9}, {8, 9}},
        {"ss", {8, 9}, {8, 9}}, {"\u1E9E", {10}, {10}},
    };
    for (const Case& c : cases) {
        for (const bool wholeWord : {false, true}) {
            const QString query = QString::fromUtf8(c.Query);
            SCOPED_TRACE(query.toStdString() + (wholeWord ? " (whole words)" : ""));
            const QList<int>& verses = wholeWord ? c.WholeWord : c.Plain;
            ExpectFound(lines, query, wholeWord, verses);
            // a line is marked exactly when it is found
            const SearchHits hits = SearchHits::Quick(query, wholeWord);
            for (qsizetype v = 1; v <= lines.size(); ++v)
                EXPECT_EQ(!hits.InLine(lines.at(v - 1)).isEmpty(), verses.contains(int(v))) << "verse " << v;
        }
    }
}

// The line of a verse that the translation has no text for carries a note
// that is no text of the translation: both searches, by both scans, test the
// line as its verse number alone, in both modes, and mark nothing else in it.
TEST(SearchScan, TheNoteOfAVerseWithoutTextIsNotSearched)
{
    const QStringList lines = {"1 See the text of this translation, verse by verse.", MissingVerseLine(2),
                               MissingVerseLine(3, "Genesis 1:1"), "4 And it was so."};
    struct Case {
        const char* Query;
        QList<int> Verses; // in both modes
    };
    const Case cases[] = {
        {"translation", {1}}, {"text verse", {1}}, {"see", {1}}, {"genesis", {}}, {"3", {3}}, {"2", {2}},
    };
    for (const Case& c : cases) {
        for (const bool wholeWord : {false, true}) {
            SCOPED_TRACE(std::string(c.Query) + (wholeWord ? " (whole words)" : ""));
            ExpectFound(lines, c.Query, wholeWord, c.Verses);
            // in the note lines only the number can be marked
            const SearchHits hits = SearchHits::Quick(c.Query, wholeWord);
            for (qsizetype v = 2; v <= 3; ++v) {
                const QList<HitSpan> expected = c.Verses.contains(int(v)) ? QList<HitSpan>{{0, 1}} : QList<HitSpan>{};
                EXPECT_EQ(hits.InLine(lines.at(v - 1)), expected) << "verse " << v;
            }
        }
    }
}

// The fast scan passes over lines by their bytes; at the edges of what the
// bytes tell (lines of ASCII or not, a Windows-1252 line, a UTF-8 byte order
// mark before "CHAPTER", lines that begin with "c" or "C" without being
// chapter lines, characters whose capital is ASCII) both scans find the
// same lines, under the right chapter.
TEST(SearchScan, FastScanAtTheEdgesOfItsByteTests)
{
    // Lines that match nothing follow, so that the lines above lie where
    // the fast scan reads whole blocks of bytes.
    const QByteArray bytes = QByteArray("Genesis - test\r\n"
                                        "CHAPTER 1\r\n"
                                        "1 the ox\r\n"
                                        "2 C\xC3\xA6sar\xE2\x80\x99s ox\r\n" // UTF-8
                                        "3 Stra\xDF"
                                        "e ox\r\n" // Windows-1252: sharp s
                                        "\xEF\xBB\xBF"
                                        "CHAPTER 9 ox\r\n" // after a byte order mark: no chapter line
                                        "cattle 5 ox\r\n"
                                        "Cast 6\r\n"
                                        "chapter 2\r\n"
                                        "1 and\r\n"
                                        "2 Mo\xC5\xBF"
                                        "es\r\n"
                                        "3 \xEF\xAC\x81re\n" // long s, the fi ligature
                                        "Chapter  012\r\n"   // blanks and a nought before the number
                                        "4 ox\r\n")
                             + QByteArray("and it was so\r\n").repeated(20);
    struct Line {
        const char* Chapter;
        QString Text;
    };
    const Line lines[] = {
        {"1", "1 the ox"},
        {"1", QString::fromUtf8("2 C\u00E6sar\u2019s ox")},
        {"1", QString::fromUtf8("3 Stra\u00DFe ox")},
        {"1", DecodeTextLine(QByteArray("\xEF\xBB\xBF"
                                        "CHAPTER 9 ox"))},
        {"1", "cattle 5 ox"},
        {"1", "Cast 6"},
        {"2", QString::fromUtf8("2 Mo\u017Fes")},
        {"2", QString::fromUtf8("3 \uFB01re")},
        {"12", "4 ox"},
    };
    struct Case {
        const char* Query;
        bool WholeWord;
        QList<int> Found; // indexes into lines
    };
    const Case cases[] = {
        {"ox", false, {0, 1, 2, 3, 4, 8}},
        {"chapter", false, {3}},
        {"strasse", false, {2}},
        {"ss", false, {2}},
        {"c\u00E6sar", false, {1}},
        {"moses", false, {6}},
        {"fire", false, {7}},
        {"cast", false, {5}},
        {"cattle", false, {4}},
        {"9", true, {3}},
        {"6", true, {5}},
        {"the", true, {0}},
        {"s", true, {}},
        {"2", true, {1, 6}},
        {"ox", true, {0, 1, 2, 3, 4, 8}},
        {"chapter 2", false, {}},
    };
    SearchBook genesis;
    genesis.Name = "Genesis";
    genesis.File = "oldtest\\Genesis.dat";
    genesis.InMemory = true;
    genesis.Content = bytes;
    for (const Case& c : cases) {
        const QString query = QString::fromUtf8(c.Query);
        SCOPED_TRACE(query.toStdString() + (c.WholeWord ? " (whole words)" : ""));
        QStringList expected;
        for (const int i : c.Found)
            expected << "Genesis " + QString(lines[i].Chapter) + ":" + lines[i].Text + "\r\n\r\n";
        QStringList references[2];
        QStringList anyWord[2]; // with words found nowhere: more keys than one pass takes
        for (const ScanMethod method : {ScanMethod::Fast, ScanMethod::LineByLine}) {
            SCOPED_TRACE(MethodName({method, 0}));
            QuickSearchEngine quick({genesis});
            quick.SetMethod(method);
            EXPECT_EQ(quick.Search(query, 100, WholeWord(c.WholeWord)).Results, expected);
            AdvancedSearchEngine advanced({genesis});
            advanced.SetMethod(method);
            references[method == ScanMethod::Fast ? 0 : 1] =
                advanced.Search(query, SearchMode::ExactPhrase, 100, WholeWord(c.WholeWord)).References;
            anyWord[method == ScanMethod::Fast ? 0 : 1] =
                advanced.Search(query + " qqq www", SearchMode::AnyWord, 100, WholeWord(c.WholeWord)).References;
        }
        EXPECT_EQ(references[0], references[1]);
        EXPECT_EQ(anyWord[0], anyWord[1]);
        EXPECT_GE(anyWord[0].size(), expected.size());
        EXPECT_EQ(references[0].size(), expected.size());
    }
}

// Books held in memory for the scans across books: a Windows-1252 line, a
// UTF-8 byte order mark, bytes that are no UTF-8 (an encoded surrogate, an
// overlong form), lines that begin with "c" without being chapter lines, a
// book with only its heading, one that cannot be read, and books whose first
// lines come before their first "CHAPTER" line (they carry the chapter of the
// book before).
QList<SearchBook> BooksAcross()
{
    const std::pair<const char*, std::optional<QByteArray>> books[] = {
        {"Genesis", QByteArray("Genesis - test\r\nCHAPTER 1\r\n1 the ox\r\n2 C\xC3\xA6sar\xE2\x80\x99s ox\r\n"
                               "3 Stra\xDF"
                               "e ox\r\n\xEF\xBB\xBF"
                               "4 ox after a mark\r\n")},
        {"Exodus", QByteArray("Exodus - test\n5 ox before the chapter\ncattle 6 ox\nCHAPTER 2\n"
                              "1 ox \xED\xA0\x80\n2 ox \xC0\xAF\nChapel 3 ox\n")},
        {"Leviticus", QByteArray("Leviticus - test")},
        {"Numbers", std::nullopt},
        {"Deuteronomy", QByteArray("Deuteronomy - test\r\n1 the ox\r\n")
                            + MissingVerseLine(2, "Genesis 1:1 ox").toUtf8() + QByteArray("\r\nCHAPTER 3\r\n1 ox\r\n")},
        {"Joshua", QByteArray("Joshua - test\nCHAPTER 1\n1 ox\n2 the ox\n")},
    };
    QList<SearchBook> list;
    for (const auto& [name, content] : books) {
        SearchBook book;
        book.Name = name;
        book.File = QString("oldtest\\%1.dat").arg(name);
        book.InMemory = true;
        book.Content = content;
        list << book;
    }
    return list;
}

// The results as the command line writes them: each result line without its
// two line ends, in UTF-8, and a line end.
QByteArray AsWritten(const QStringList& results)
{
    QByteArray text;
    for (const QString& result : results)
        text += (result.endsWith("\r\n\r\n") ? result.chopped(4) : result).toUtf8() + '\n';
    return text;
}

// Across books, at every limit from none up to past all the matches, the
// fast scan (its books scanned ahead on other threads) stops at the same
// match as the line-by-line scan, and the results as UTF-8 text are the
// results as written.
TEST(SearchScan, ScansAcrossBooksCutAtTheSameMatch)
{
    struct Case {
        const char* Query;
        SearchMode Mode; // ExactPhrase also stands for the quick search
        bool WholeWord;
    };
    const Case cases[] = {
        {"ox", SearchMode::ExactPhrase, false},     {"ox", SearchMode::ExactPhrase, true},
        {"the ox", SearchMode::AllWords, false},    {"the ox", SearchMode::AllWords, true},
        {"the ox zzz", SearchMode::AnyWord, false}, {"\u00E6sar \u00DF qqq", SearchMode::AnyWord, false},
    };
    const QList<SearchBook> books = BooksAcross();
    for (const Case& c : cases) {
        const QString query = QString::fromUtf8(c.Query);
        int all = 0;
        for (int limit = 0; limit <= all + 1; ++limit) {
            SCOPED_TRACE(query.toStdString() + (c.WholeWord ? " (whole words), limit " : ", limit ")
                         + std::to_string(limit));
            QuickSearchResult quick[2];
            AdvancedSearchResult advanced[2];
            QByteArray quickText[2];
            QByteArray advancedText[2];
            for (const ScanMethod method : {ScanMethod::Fast, ScanMethod::LineByLine}) {
                const int m = method == ScanMethod::Fast ? 0 : 1;
                QuickSearchEngine quickEngine(books);
                quickEngine.SetMethod(method);
                AdvancedSearchEngine advancedEngine(books);
                advancedEngine.SetMethod(method);
                quick[m] = quickEngine.Search(query, limit, WholeWord(c.WholeWord));
                advanced[m] = advancedEngine.Search(query, c.Mode, limit, WholeWord(c.WholeWord));
                SearchHooks text = WholeWord(c.WholeWord);
                text.KeepResults = false;
                QByteArray* into = &quickText[m];
                text.ResultTextFound = [&into](const QByteArray& lines) { *into += lines; };
                EXPECT_TRUE(quickEngine.Search(query, limit, text).Results.isEmpty());
                into = &advancedText[m];
                advancedEngine.Search(query, c.Mode, limit, text);
            }
            all = std::max({all, quick[1].MatchCount, advanced[1].MatchCount});
            EXPECT_EQ(quick[0].Results, quick[1].Results);
            EXPECT_EQ(quick[0].MatchCount, quick[1].MatchCount);
            EXPECT_EQ(quick[0].TooMany, quick[1].TooMany);
            EXPECT_EQ(quick[0].UnreadableFiles, quick[1].UnreadableFiles);
            EXPECT_EQ(advanced[0].References, advanced[1].References);
            EXPECT_EQ(advanced[0].MatchCount, advanced[1].MatchCount);
            EXPECT_EQ(advanced[0].LastBook, advanced[1].LastBook);
            for (int m = 0; m < 2; ++m) {
                EXPECT_EQ(quickText[m], AsWritten(quick[m].Results)) << m;
                // past the limit the word routines clear their list; the text
                // has what they found up to it
                if (!advanced[m].TooMany || c.Mode == SearchMode::ExactPhrase) {
                    EXPECT_EQ(advancedText[m], AsWritten(advanced[m].References)) << m;
                }
            }
        }
        EXPECT_GT(all, 1) << "the table's books hold matches for " << c.Query;
    }
}

} // namespace
