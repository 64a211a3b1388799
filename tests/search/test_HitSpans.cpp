// The spans of the searched words in the lines a search found: the words,
// modes and letter cases of both searches, apostrophes, Strong's tags, and
// the result texts the windows show.
#include "search/HitSpans.h"

#include "search/QuickSearch.h"

#include "SearchFixture.h"

#include <gtest/gtest.h>

namespace {

// The text with every span put between « and ».
QString Marked(const QString& text, const QList<HitSpan>& spans)
{
    // "at" is the end of the previous span. A span that starts before it, is empty or runs past
    // the text turns the whole result into a "bad span" text, which matches no expected line, so
    // the comparison fails and prints the numbers. Spans must therefore come sorted and without
    // overlap, though two may touch.
    QString out;
    qsizetype at = 0;
    for (const HitSpan& span : spans) {
        if (span.Start < at || span.Length <= 0 || span.Start + span.Length > text.size())
            return QStringLiteral("bad span %1+%2").arg(span.Start).arg(span.Length);
        out += text.mid(at, span.Start - at) + QStringLiteral("«") + text.mid(span.Start, span.Length)
               + QStringLiteral("»");
        at = span.Start + span.Length;
    }
    return out + text.mid(at);
}

// Quick stands for the quick search; the other three name the modes of the advanced search, which
// has its own way of building the hits.
enum class Search { Quick, Exact, AllWords, AnyWord };

// Query, Line and Expected are UTF-8 bytes, decoded where they are used, because several cases
// need curly apostrophes, a sharp s or a character beyond 16 bits.
struct HitCase {
    const char* Name;
    Search Kind;
    const char* Query;
    bool WholeWord;
    const char* Line;
    const char* Expected; // the line with its marks, or "" for none
};

// Builds the hits the same way the chosen search would. AnyWord leaves the switch and is served by
// the last return, so every path returns a value.
SearchHits HitsFor(const HitCase& c)
{
    const QString query = QString::fromUtf8(c.Query);
    switch (c.Kind) {
    case Search::Quick: return SearchHits::Quick(query, c.WholeWord);
    case Search::Exact: return SearchHits::Advanced(query, SearchMode::ExactPhrase, c.WholeWord);
    case Search::AllWords: return SearchHits::Advanced(query, SearchMode::AllWords, c.WholeWord);
    case Search::AnyWord: break;
    }
    return SearchHits::Advanced(query, SearchMode::AnyWord, c.WholeWord);
}

TEST(HitSpans, SpansInOneLine)
{
    // Span positions count QString units of the line as shown. In capitals "Straße" grows by one,
    // so HAUS would begin at 18, but the mark must begin at 17. U+1D400 takes two units, so the
    // "b" after it is at 7. In "5 good" the matches 2+3 and 3+3 join into 2+4. A matched tag's
    // span begins at the word right before it and ends where the match ends, hence "God H43" with
    // the 0 outside. If another tag stands between, the word gets a span of its own.
    const HitCase cases[] = {
        {"plain word, any case", Search::Quick, "god", false, "1 In the beginning God created the heaven.",
         "1 In the beginning «God» created the heaven."},
        {"plain mode inside a word", Search::Quick, "GOD", false, "3 And God said to the godly",
         "3 And «God» said to the «god»ly"},
        {"whole words only", Search::Quick, "god", true, "3 And God said to the godly, God",
         "3 And «God» said to the godly, «God»"},
        {"whole words: the line does not match when the first one is inside a word", Search::Quick, "god", true,
         "4 The godly fear God", ""},
        {"two words, in any order", Search::Quick, "world GOD", false, "16 For God so loved the world",
         "16 For «God» so loved the «world»"},
        {"two words, one missing", Search::Quick, "world lamb", false, "16 For God so loved the world", ""},
        {"two blanks: the empty word marks nothing", Search::Quick, "god  so", false, "16 For God so loved",
         "16 For «God» «so» loved"},
        {"all words", Search::AllWords, "so god", true, "16 For God so loved", "16 For «God» «so» loved"},
        {"overlapping words make one span", Search::Quick, "goo ood", false, "5 good", "5 «good»"},
        {"any word", Search::AnyWord, "lamb world", true, "16 For God so loved the world",
         "16 For God so loved the «world»"},
        {"exact phrase", Search::Exact, "so loved", true, "16 For God so loved the world",
         "16 For God «so loved» the world"},
        {"exact phrase in another order", Search::Exact, "loved so", false, "16 For God so loved the world", ""},
        {"one word runs the phrase search", Search::AnyWord, "loved", false, "16 For God so loved",
         "16 For God so «loved»"},
        {"straight apostrophe", Search::Quick, "abram's", true, "15 And Abram's wife", "15 And «Abram's» wife"},
        {"curly apostrophe", Search::Quick, "ABRAM’S", false, "15 And Abram’s wife took", "15 And «Abram’s» wife took"},
        {"an apostrophe ends a whole word", Search::Quick, "abram", true, "15 And Abram’s wife",
         "15 And «Abram»’s wife"},
        {"a capital longer than its letter", Search::Quick, "strasse haus", false, "2 Die Straße zum Haus",
         "2 Die «Straße» zum «Haus»"},
        {"a letter outside the Basic Multilingual Plane", Search::Quick, "b", true, "2 a \U0001D400 b",
         "2 a \U0001D400 «b»"},
        {"Strong's tag and the word it follows", Search::Quick, "H430", true,
         "1 In the beginning H7225 God H430 created H1254 the heaven H8064.",
         "1 In the beginning H7225 «God H430» created H1254 the heaven H8064."},
        {"Strong's tag in small letters", Search::Quick, "h430", false, "3 And God H430 said H559",
         "3 And «God H430» said H559"},
        {"Strong's tag before a sign", Search::Quick, "H776", true, "1 and the earth H776.", "1 and the «earth H776»."},
        {"whole words: H43 is not H430", Search::Quick, "H43", true, "1 God H430 created", ""},
        {"plain mode: H43 inside H430", Search::Quick, "H43", false, "1 God H430 created H4300",
         "1 «God H43»0 «created H43»00"},
        {"a tag after tags marks the word before them", Search::Quick, "H8799", true, "7 and took H3947 H8799 the",
         "7 and «took» H3947 «H8799» the"},
        {"the word before a tag without its brackets", Search::Quick, "H1961", true,
         "2 darkness H2822 [was] H1961 upon", "2 darkness H2822 [«was] H1961» upon"},
        {"a possessive before a tag", Search::Quick, "H87", true, "3 Abram’s H87 wife", "3 «Abram’s H87» wife"},
        {"a tag with no word before it", Search::Quick, "H430", true, "1 H430 God", "1 «H430» God"},
        {"a tag inside a word is no tag", Search::Quick, "H43", false, "1 XH430", "1 X«H43»0"},
        {"tag and its word searched both", Search::Quick, "god H430", true, "3 And God H430 said",
         "3 And «God H430» said"},
    };
    for (const HitCase& c : cases) {
        const QString line = QString::fromUtf8(c.Line);
        // An empty Expected means no marks, so the bare line is expected. Marked returns the line
        // unchanged just when there are no spans.
        const QString expected = *c.Expected ? QString::fromUtf8(c.Expected) : line;
        // InLine gets one line with its verse number but no book name; InResults, tested below,
        // has to step over the reference as well.
        EXPECT_EQ(Marked(line, HitsFor(c).InLine(line)), expected) << c.Name;
    }
}

TEST(HitSpans, NoQueryMarksNothing)
{
    // Three ways to have nothing to look for: hits that were never given a query, a query of
    // blanks and an empty one. The empty word would otherwise occur everywhere.
    for (const SearchHits& hits : {SearchHits(), SearchHits::Quick(QStringLiteral("  "), true),
                                   SearchHits::Advanced(QString(), SearchMode::AnyWord, false)}) {
        EXPECT_TRUE(hits.IsEmpty());
        EXPECT_TRUE(hits.InLine(QStringLiteral("1 God")).isEmpty());
    }
}

TEST(HitSpans, ResultTextsMarkTheLinesNotTheNames)
{
    // "john" is also a book name, so a reference at the start of a line must stay unmarked, even
    // with a number before the name as in "1 John 1:5". Once the reference has ended at "10:2", a
    // later "john:3" is verse text again and is marked.
    const SearchHits hits = SearchHits::Quick(QStringLiteral("john"), false);
    // The box's text (LF) and the composed text (CR LF) alike.
    for (const QString& breakText : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        // Spans are counted from the start of the whole text, breaks included. Four breaks come
        // before the last line, so its spans lie four further on with CR LF than with LF.
        const QString text = QStringLiteral("John 1:6 There was a man sent from God, whose name was John.") + breakText
                             + breakText + QStringLiteral("1 John 1:5 God is light") + breakText + breakText
                             + QStringLiteral("Song of Songs 10:2 john:3 johnny") + breakText;
        const QString expected = QStringLiteral("John 1:6 There was a man sent from God, whose name was «John».")
                                 + breakText + breakText + QStringLiteral("1 John 1:5 God is light") + breakText
                                 + breakText + QStringLiteral("Song of Songs 10:2 «john»:3 «john»ny") + breakText;
        EXPECT_EQ(Marked(text, hits.InResults(text)), expected);
    }
}

TEST(HitSpans, EveryLineTheQuickSearchListsIsMarked)
{
    // The engine decides which lines match and SearchHits decides what to mark, each by its own
    // call. This test holds the two to the same rules: a change to matching in one alone shows up
    // here as a listed line without its marks.
    QuickSearchEngine engine(FixtureBooks());
    for (const bool wholeWord : {false, true}) {
        SearchHooks hooks;
        hooks.WholeWord = [wholeWord] { return wholeWord; };
        const QuickSearchResult result = engine.Search(QStringLiteral("love god"), 100, hooks);
        // Without any result the loop below would check nothing and the test would pass.
        ASSERT_FALSE(result.Results.isEmpty());
        const SearchHits hits = SearchHits::Quick(QStringLiteral("love god"), wholeWord);
        for (const QString& entry : result.Results) {
            const QList<HitSpan> spans = hits.InResults(entry);
            QStringList marked;
            for (const HitSpan& span : spans)
                marked.append(entry.mid(span.Start, span.Length).toUpper());
            // Both words are needed because the quick search lists a line only if it holds all of
            // them. The marked pieces were put in capitals, so the letter case of the line does
            // not matter.
            EXPECT_TRUE(marked.contains(QStringLiteral("GOD")) && marked.contains(QStringLiteral("LOVE")))
                << entry.toStdString();
            // Nothing else may be marked. In plain mode "loved" gives just the piece LOVE, not the
            // whole word.
            for (const QString& word : marked)
                EXPECT_TRUE(word == QStringLiteral("GOD") || word == QStringLiteral("LOVE")) << entry.toStdString();
        }
    }
}

} // namespace
