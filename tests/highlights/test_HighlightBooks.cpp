// A highlight's book by its place in the canon: two translations that name
// their books differently show each other's highlights, and the file is read
// on its fast path exactly as the general reader reads it.
#include "bible/StandardBooks.h"
#include "bible/clsBible.h"
#include "highlights/HighlightRows.h"
#include "highlights/VerseHighlights.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// A translation of the canon's 39 and 27 books, named by `name` (its place
// to its name), with one book file: John 3 (the 43rd book).
void Load(clsBible& bible, QString (*name)(int))
{
    QByteArray oldMap;
    QByteArray newMap;
    for (int n = 1; n <= 66; ++n)
        (n <= 39 ? oldMap : newMap) += "\"" + name(n).toUtf8() + "\",3\r\n";
    const QByteArray john = name(43).toUtf8()
                            + "\r\nCHAPTER 1\r\n1 a\r\nCHAPTER 2\r\n1 b\r\nCHAPTER 3\r\n"
                              "16 For God so loved the world\r\n17 For God sent\r\n";
    bible.SetVersionBytes(oldMap, newMap, {{name(43), john}});
}

QString English(int n)
{
    const char* const named[] = {"Genesis", "Psalms", "John", "1John"};
    const int places[] = {1, 19, 43, 62};
    for (size_t i = 0; i < std::size(places); ++i) {
        if (places[i] == n)
            return QString::fromLatin1(named[i]);
    }
    return QStringLiteral("Book%1").arg(n);
}

QString Spanish(int n)
{
    const QHash<int, QString> named{{1, QStringLiteral("Génesis")},
                                    {19, QStringLiteral("Salmos")},
                                    {43, QStringLiteral("Juan")},
                                    {62, QStringLiteral("1 Juan")}};
    return named.value(n, QStringLiteral("Libro%1").arg(n));
}

TEST(HighlightBooks, TranslationsWithOtherBookNamesShareTheVerse)
{
    clsBible english;
    clsBible spanish;
    Load(english, English);
    Load(spanish, Spanish);
    const QStringList inEnglish = StandardBooksOf(english);
    const QStringList inSpanish = StandardBooksOf(spanish);
    ASSERT_EQ(inSpanish.size(), 67);
    // Each book by its place, whatever the translation calls it.
    EXPECT_EQ(inSpanish, inEnglish);
    EXPECT_EQ(inSpanish.at(43), QStringLiteral("JOHN"));
    EXPECT_EQ(inSpanish.at(62), QStringLiteral("1JOHN"));

    // Made in either, listed with its text in the other.
    for (clsBible* made : {&english, &spanish}) {
        const Highlight verse{StandardBooksOf(*made).at(43), 3, 16, HighlightColour::Blue};
        for (clsBible* shown : {&english, &spanish}) {
            const QList<HighlightRow> rows = HighlightRows(*shown, {verse});
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.first().Text, QStringLiteral("For God so loved the world"));
        }
    }

    // A translation that is not the canon's 39 and 27 goes by its names.
    clsBible fewer;
    fewer.SetVersionBytes("\"Salmos\",150\r\n\"Psalm\",150\r\n", "\"1 Jn\",5\r\n\"Hechos\",28\r\n");
    EXPECT_EQ(StandardBooksOf(fewer), (QStringList{QString(), QStringLiteral("SALMOS"), QStringLiteral("PSALMS"),
                                                   QStringLiteral("1JOHN"), QStringLiteral("HECHOS")}));
}

TEST(HighlightBooks, LinesAlreadyWrittenMeetOnTheStandardKey)
{
    const HighlightList list = ReadHighlightBytes("\"1 JOHN 2:3\",\"Pink\"\r\n"
                                                  "\"Psalm 23:1\",\"Green\"\r\n"
                                                  "\"JUAN 3:16\",\"Blue\"\r\n"
                                                  "\"1JOHN 2:3\",\"Orange\"\r\n"); // the same verse as the first
    ASSERT_EQ(list.Highlights.size(), 3);
    EXPECT_EQ(list.Highlights.at(0), (Highlight{QStringLiteral("1JOHN"), 2, 3, HighlightColour::Orange}));
    EXPECT_EQ(list.Highlights.at(1).Key(), (VerseKey{QStringLiteral("PSALMS"), 23, 1}));
    // A name that is no book of the canon is matched by itself, as before.
    EXPECT_EQ(list.Highlights.at(2).Key(), (VerseKey{QStringLiteral("JUAN"), 3, 16}));
}

// The lines the program writes are read on a fast path; every other form
// goes to the general reader. Both must give the same.
TEST(HighlightBooks, TheFastPathReadsAsTheGeneralReader)
{
    struct Case {
        const char* bytes;
        std::optional<Highlight> read; // nothing: the line is damaged
    };
    const Case cases[] = {
        {"\"JOHN 3:16\",\"Yellow\"", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Yellow}},
        {"\xEF\xBB\xBF\"JOHN 3:16\",\"Green\"", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Green}},
        {"\"SONG OF SOLOMON 2:1\",\"Pink\"\r",
         Highlight{QStringLiteral("SONG OF SOLOMON"), 2, 1, HighlightColour::Pink}}, // a lone CR left
        {"\"JOHN 3:16\",\"yellow\"", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Yellow}},
        {"\"John 3:16\",\"Blue\"", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Blue}},
        {"JOHN 3:16,Blue", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Blue}},
        {"\"JOHN 3:016\",\"Blue\"", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Blue}},
        {"\"JOHN  3:16\",\"Blue\"", Highlight{QStringLiteral("JOHN"), 3, 16, HighlightColour::Blue}},
        {"\"JOHN 3:16-17\",\"Blue\"", std::nullopt},
        {"\"JOHN 3\",\"Blue\"", std::nullopt},
        {"\"JOHN 3:\",\"Blue\"", std::nullopt},
        {"\"JOHN 3:16\",\"Teal\"", std::nullopt},
        {"\"JOHN 3:16\",\"Blue", std::nullopt},
        {"\"JOHN 3:16\",\"Blue\",\"x\"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // as the file's one line, ended by CR LF
        const HighlightList list = ReadHighlightBytes(QByteArray(c.bytes) + "\r\n");
        if (!c.read) {
            EXPECT_TRUE(list.Highlights.isEmpty());
            EXPECT_EQ(list.SkippedLines, QList<qint64>{1});
            continue;
        }
        ASSERT_EQ(list.Highlights.size(), 1);
        EXPECT_EQ(list.Highlights.first().Key(), c.read->Key());
        EXPECT_EQ(list.Highlights.first().Colour, c.read->Colour);
        EXPECT_TRUE(list.SkippedLines.isEmpty());
    }
}

} // namespace
