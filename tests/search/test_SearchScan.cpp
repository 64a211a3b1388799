// The scan's building blocks: the book list, the character table on which
// the fast scan relies to pass over lines with byte searches, and the case
// rule that both searches and their marks follow in both modes.
#include "search/SearchScan.h"

#include "SearchFixture.h"
#include "bible/TextFile.h"
#include "search/AdvancedSearch.h"
#include "search/HitSpans.h"
#include "search/QuickSearch.h"

namespace {

bool HoldsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            return true;
    }
    return false;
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
    QString file = "Genesis - case rule\r\nCHAPTER 1\r\n";
    QStringList lines;
    for (qsizetype v = 1; v <= letters.size(); ++v) {
        lines << QString::number(v) + " " + letters.at(v - 1);
        file += lines.last() + "\r\n";
    }
    SearchBook genesis;
    genesis.Name = "Genesis";
    genesis.File = "oldtest\\Genesis.dat";
    genesis.InMemory = true;
    genesis.Content = file.toUtf8();

    struct Case {
        const char* Query;
        QList<int> Plain; // the verses found
        QList<int> WholeWord;
    };
    const Case cases[] = {
        {"k", {2}, {2}},
        {"\u212A", {1}, {1}},
        {"s", {3, 4, 8, 9}, {3, 4}},
        {"\u017F", {3, 4, 8, 9}, {3, 4}},
        {"i", {6, 7}, {6, 7}},
        {"\u0130", {5}, {5}},
        {"\u0131", {6, 7}, {6, 7}},
        {"\u00DF", {8, 9}, {8, 9}},
        {"ss", {8, 9}, {8, 9}},
        {"\u1E9E", {10}, {10}},
    };
    for (const ScanMethod method : {ScanMethod::Fast, ScanMethod::LineByLine}) {
        QuickSearchEngine quick({genesis});
        quick.SetMethod(method);
        AdvancedSearchEngine advanced({genesis});
        advanced.SetMethod(method);
        for (const Case& c : cases) {
            for (const bool wholeWord : {false, true}) {
                const QString query = QString::fromUtf8(c.Query);
                SCOPED_TRACE(query.toStdString() + (wholeWord ? " (whole words)" : "") + " " + MethodName({method, 0}));
                const QList<int>& verses = wholeWord ? c.WholeWord : c.Plain;
                QStringList references;
                QStringList resultLines;
                for (const int v : verses) {
                    references << "Genesis 1:" + QString::number(v);
                    resultLines << "Genesis 1:" + lines.at(v - 1) + "\r\n\r\n";
                }
                EXPECT_EQ(advanced.Search(query, SearchMode::AllWords, 100, WholeWord(wholeWord)).References,
                          references);
                EXPECT_EQ(quick.Search(query, 100, WholeWord(wholeWord)).Results, resultLines);
                // a line is marked exactly when it is found
                const SearchHits hits = SearchHits::Quick(query, wholeWord);
                for (qsizetype v = 1; v <= lines.size(); ++v)
                    EXPECT_EQ(!hits.InLine(lines.at(v - 1)).isEmpty(), verses.contains(int(v))) << "verse " << v;
            }
        }
    }
}

} // namespace
