#include "bible/ReferenceGrammar.h"

#include "TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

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
              QList<ReferenceItem>({item("John 3:16", false, "JOHN", 3, 16, 0, 0), item("18", true, "", 3, 18, 0, 0),
                                    item(" Gen 1", false, "GEN", 1, 0, 0, 0)}));
    EXPECT_EQ(ParseReferenceList("3:16-4:2,Song Of  Solomon 2-3:4,1 jn"),
              QList<ReferenceItem>({item("3:16-4:2", false, "3:16-4:2", 1, 0, 0, 0),
                                    item("Song Of  Solomon 2-3:4", false, "SONG OF SOLOMON", 2, 0, 3, 4),
                                    item("1 jn", false, "1JN", 1, 0, 0, 0)})); // a book's name is no number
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

// The forms readers type, each item written "BOOK c:v-d:w" ("+" for one
// that continues the book before it), the items of a list joined by " | ".
TEST(ReferenceList, FormsReadersType)
{
    auto written = [](const QList<ReferenceItem>& items) {
        QStringList parts;
        for (const ReferenceItem& i : items) {
            parts.append(QStringLiteral("%1%2 %3:%4-%5:%6")
                             .arg(i.ContinuesBook ? QStringLiteral("+") : QString(), i.Book)
                             .arg(i.Chapter)
                             .arg(i.Verse)
                             .arg(i.ChapterEnd)
                             .arg(i.VerseEnd)
                         + (i.Resolvable ? QString() : QStringLiteral(" unresolvable")));
        }
        return S(parts.join(QStringLiteral(" | ")));
    };
    const std::pair<const char*, const char*> cases[] = {
        // no blank before the chapter
        {"John3:16", "JOHN 3:16-0:0"},
        {"Ps23", "PS 23:0-0:0"},
        {"1John3:16", "1JOHN 3:16-0:0"},
        {"Song of Solomon2:1", "SONG OF SOLOMON 2:1-0:0"},
        // a full stop after an abbreviation
        {"Gen. 1:1", "GEN 1:1-0:0"},
        {"Gen.1:1", "GEN 1:1-0:0"},
        {"1 Kgs. 2", "1KGS 2:0-0:0"},
        {"Ps.", "PS 1:0-0:0"},
        {"3.16", "3.16 1:0-0:0"}, // no book: a full stop after a digit starts no numbers
        // a numbered book's number as a word or a roman numeral
        {"I Samuel 3", "1SAMUEL 3:0-0:0"},
        {"II  Kings 2:1", "2KINGS 2:1-0:0"},
        {"III John", "3JOHN 1:0-0:0"},
        {"1st John 2:3", "1JOHN 2:3-0:0"},
        {"2nd Pet 1", "2PET 1:0-0:0"},
        {"First John", "1JOHN 1:0-0:0"},
        {"second timothy 1:5", "2TIMOTHY 1:5-0:0"},
        {"Third Jn 2", "3JN 2:0-0:0"},
        // ... only before a name: "I" alone and ordinary words stay what they are
        {"I", "I 1:0-0:0"},
        {"I 3", "I 3:0-0:0"},
        {"Is 3", "IS 3:0-0:0"},
        {"First 3", "FIRST 3:0-0:0"},
        {"Isaiah 1", "ISAIAH 1:0-0:0"},
        // "." or "v" between chapter and verse; an en dash
        {"John 3.16", "JOHN 3:16-0:0"},
        {"John 3v16", "JOHN 3:16-0:0"},
        {"John 3V16-18", "JOHN 3:16-3:18"},
        {"John 3:16\u201318", "JOHN 3:16-3:18"},
        {"John 3.16\u20134.2", "JOHN 3:16-4:2"},
        {"John 3:16\u201317-18", "JOHN 0:0-0:0 unresolvable"},
        // lists: ";" separates; after a verse a bare number is a verse of its chapter
        {"Jn 3:16; Rom 5:8", "JN 3:16-0:0 | ROM 5:8-0:0"},
        {"ps 23; rom 8:28", "PS 23:0-0:0 | ROM 8:28-0:0"},
        {"John 3:16,18", "JOHN 3:16-0:0 | + 3:18-0:0"},
        {"John 3:16,18,20", "JOHN 3:16-0:0 | + 3:18-0:0 | + 3:20-0:0"},
        {"Rom 8:28-30,38-39", "ROM 8:28-8:30 | + 8:38-8:39"},
        {"John 3:16-4:2, 5", "JOHN 3:16-4:2 | + 4:5-0:0"},
        {"John 3:16,4:2", "JOHN 3:16-0:0 | + 4:2-0:0"},
        {"John 3:16,38-4:2", "JOHN 3:16-0:0 | + 3:38-4:2"},
        {"John 3:16,1-2-3", "JOHN 3:16-0:0 | + 0:0-0:0 unresolvable"},
        {"John 3:16,3v18", "JOHN 3:16-0:0 | + 3:18-0:0"},
        // after a chapter, or after ";", a bare number stays a chapter
        {"Gen 1, 2", "GEN 1:0-0:0 | + 2:0-0:0"},
        {"Gen 1,2", "GEN 1:0-0:0 | + 2:0-0:0"},
        {"Gen 1-2,4", "GEN 1:0-2:0 | + 4:0-0:0"},
        {"Jn 3:16; 4", "JN 3:16-0:0 | + 4:0-0:0"},
        {"Jn 3:16; 4:2", "JN 3:16-0:0 | + 4:2-0:0"},
        // an item with a name is a reference of its own
        {"John 3:16, 1 John 2:3", "JOHN 3:16-0:0 | 1JOHN 2:3-0:0"},
        {"John 3:16,18a", "JOHN 3:16-0:0 | 18A 1:0-0:0"},
    };
    for (const auto& [typed, items] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(written(ParseReferenceList(QString::fromUtf8(typed))), items);
    }
}

// The numbers of a reference in a book of one chapter.
TEST(ReferenceList, VersesOfTheOnlyChapter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Jude 3", "1:3-0:0"},   {"3 Jn 14", "1:14-0:0"}, {"Jude 3-5", "1:3-1:5"},
        {"Jude 1-3", "1:1-1:3"}, {"Jude 1", "1:0-0:0"},   {"Jude", "1:0-0:0"},
        {"Jude 1:3", "1:3-0:0"}, {"Jude 2:3", "2:3-0:0"}, {"Jude 1-1", "1:0-1:0"},
    };
    for (const auto& [typed, numbers] : cases) {
        SCOPED_TRACE(typed);
        const ReferenceItem i = AsVersesOfTheOnlyChapter(ParseReference(QString::fromUtf8(typed)));
        EXPECT_EQ(S(QStringLiteral("%1:%2-%3:%4").arg(i.Chapter).arg(i.Verse).arg(i.ChapterEnd).arg(i.VerseEnd)),
                  numbers);
    }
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
