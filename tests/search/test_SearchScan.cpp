// The scan's building blocks: the book list, and the character table on which
// the fast scan relies to pass over lines with byte searches.
#include "search/SearchScan.h"

#include "SearchFixture.h"
#include "bible/TextFile.h"

namespace {

bool HoldsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            return true;
    }
    return false;
}

// What the table claims, computed from Qt's own case mappings.
bool CapitalOrFoldHoldsAscii(const QString& character)
{
    const QString upper = character.toUpper();
    return HoldsAscii(upper) || HoldsAscii(upper.toCaseFolded()) || HoldsAscii(character.toCaseFolded());
}

TEST(SearchScan, CaseExpandingTableIsExact)
{
    // Every character beyond ASCII: a line that holds none of the table's
    // characters has as ASCII capitals (and folded capitals) exactly its own
    // ASCII bytes, so a byte search can pass over it.
    QList<char32_t> wrong;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (UpperCaseGivesAscii(c) != CapitalOrFoldHoldsAscii(QString::fromUcs4(&c, 1)))
            wrong << c;
    }
    EXPECT_TRUE(wrong.isEmpty()) << "first wrong: U+" << std::hex << (wrong.isEmpty() ? 0u : unsigned(wrong.first()));

    // Lines that are not UTF-8 are read as Windows-1252: of its characters
    // only the sharp s (0xDF) expands, which the scan looks for as a byte.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char b = static_cast<char>(byte);
        const QString decoded = DecodeTextLine(&b, 1);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(CapitalOrFoldHoldsAscii(decoded), byte == 0xDF) << byte;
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

} // namespace
