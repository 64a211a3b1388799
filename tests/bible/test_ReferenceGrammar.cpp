#include "bible/ReferenceGrammar.h"

#include <gtest/gtest.h>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

} // namespace

void PrintTo(const ReferenceItem& item, std::ostream* os)
{
    *os << "{\"" << item.Text.toStdString() << "\" " << (item.ContinuesBook ? "continues " : "") << "book \""
        << item.Book.toStdString() << "\" " << item.Chapter << ":" << item.Verse << "-" << item.ChapterEnd << ":"
        << item.VerseEnd << (item.Resolvable ? "" : " unresolvable") << "}";
}

namespace {

// The list is read into items by the text alone; the lookup comes after.
TEST(ReferenceList, ItemsOfTheText)
{
    auto item = [](const char* text, bool continues, const char* book, int c, int v, int d, int w) {
        ReferenceItem i;
        i.Text = text;
        i.ContinuesBook = continues;
        i.Book = book;
        i.Chapter = c;
        i.Verse = v;
        i.ChapterEnd = d;
        i.VerseEnd = w;
        return i;
    };
    EXPECT_EQ(ParseReferenceList("John 3:16,18, Gen 1"),
              QList<ReferenceItem>({item("John 3:16", false, "JOHN", 3, 16, 0, 0), item("18", true, "", 18, 0, 0, 0),
                                    item(" Gen 1", false, "GEN", 1, 0, 0, 0)}));
    EXPECT_EQ(ParseReferenceList("3:16-4:2,Song Of  Solomon 2-3:4,1 jn"),
              QList<ReferenceItem>({item("3:16-4:2", false, "3:16-4:2", 1, 0, 0, 0),
                                    item("Song Of  Solomon 2-3:4", false, "SONG OF SOLOMON", 2, 0, 3, 4),
                                    item("1 jn", true, "", 1, 0, 0, 0)})); // a digit after a comma continues the book
    EXPECT_EQ(ParseReferenceList("Jn 3:16-18,2:1-4"),
              QList<ReferenceItem>(
                  {item("Jn 3:16-18", false, "JN", 3, 16, 3, 18), item("2:1-4", true, "", 2, 1, 2, 4)}));
    ReferenceItem dashes = ParseReference("John 3:16-17-18");
    EXPECT_FALSE(dashes.Resolvable);
    EXPECT_EQ(S(dashes.Book), "JOHN");
    EXPECT_EQ(ParseReference("1 jn"), item("1 jn", false, "1JN", 1, 0, 0, 0));
    EXPECT_EQ(ParseReferenceList("").size(), 1);
    EXPECT_EQ(ParseReferenceList(",,").size(), 3);
}

// A standard form parses back to the book key and the numbers it was made
// from, over the passages a lookup can leave: a chapter end of 0 is the
// first chapter, a verse end of 0 in one chapter is the first verse.
TEST(StandardReference, ParsesBackToItsNumbers)
{
    const char* const books[] = {"JOHN", "SONG OF SOLOMON", "1JOHN", "1 JOHN"};
    const int verses[] = {0, 1, 16};
    const int verseEnds[] = {0, 2, 16, 18};
    for (const char* book : books) {
        for (const int chapter : {1, 3}) {
            for (const int chapterEnd : {chapter, chapter + 1}) {
                for (const int verse : verses) {
                    for (const int verseEnd : verseEnds) {
                        // No end verse without a first one; in one chapter a
                        // first verse always has an end verse.
                        if ((verse == 0 && verseEnd != 0) || (verse != 0 && verseEnd == 0 && chapterEnd == chapter))
                            continue;
                        const QString standard = StandardReference(book, chapter, verse, chapterEnd, verseEnd);
                        SCOPED_TRACE(S(standard));
                        ReferenceItem item = ParseReference(standard);
                        EXPECT_TRUE(item.Resolvable);
                        EXPECT_FALSE(item.ContinuesBook);
                        EXPECT_EQ(S(item.Book), S(BookKey(book)));
                        if (item.ChapterEnd == 0)
                            item.ChapterEnd = item.Chapter;
                        if (item.VerseEnd == 0 && item.Verse != 0 && item.ChapterEnd == item.Chapter)
                            item.VerseEnd = item.Verse;
                        EXPECT_EQ(item.Chapter, chapter);
                        EXPECT_EQ(item.Verse, verse);
                        EXPECT_EQ(item.ChapterEnd, chapterEnd);
                        EXPECT_EQ(item.VerseEnd, verseEnd);
                    }
                }
            }
        }
    }
}

} // namespace
