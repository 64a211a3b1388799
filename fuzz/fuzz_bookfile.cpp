// libFuzzer target for a book file's bytes, held in memory (no files): its
// passages are read with the text engine, and it is searched with the quick
// search and the three advanced search routines, plain and whole-word. The
// fast byte scan and the line-by-line scan must give the same results.
//
// The input is the file of both books of a two-book translation, so that the
// chapter label is carried from one book to the next. The queries are a few
// fixed ones and pieces of the input's last line.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"

#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "bible/clsBible.h"
#include "search/AdvancedSearch.h"
#include "search/QuickSearch.h"

#include <QHash>
#include <QStringList>

namespace {

QByteArray Describe(const QString& query, const char* what, bool whole)
{
    return (QString::fromLatin1(what) + QStringLiteral(": \"") + query + (whole ? "\" whole words" : "\"")).toUtf8();
}

void CompareScans(const QList<SearchBook>& books, const QString& query, int limit)
{
    QuickSearchEngine quickFast(books);
    QuickSearchEngine quickPlain(books);
    quickPlain.SetMethod(ScanMethod::LineByLine);
    AdvancedSearchEngine fast(books);
    AdvancedSearchEngine plain(books);
    plain.SetMethod(ScanMethod::LineByLine);
    for (const bool whole : {false, true}) {
        SearchHooks hooks;
        hooks.WholeWord = [whole] { return whole; };
        const QuickSearchResult a = quickFast.Search(query, limit, hooks);
        const QuickSearchResult b = quickPlain.Search(query, limit, hooks);
        FuzzCheck(a.Results == b.Results && a.MatchCount == b.MatchCount && a.TooMany == b.TooMany,
                  "the quick search scans disagree", Describe(query, "quick", whole));
        FuzzCheck(a.UnreadableFiles.isEmpty(), "a book in memory is unreadable");
        for (const SearchMode mode : {SearchMode::ExactPhrase, SearchMode::AllWords, SearchMode::AnyWord}) {
            const AdvancedSearchResult x = fast.Search(query, mode, limit, hooks);
            const AdvancedSearchResult y = plain.Search(query, mode, limit, hooks);
            FuzzCheck(x.References == y.References && x.MatchCount == y.MatchCount && x.Caption == y.Caption,
                      "the advanced search scans disagree", Describe(query, "advanced", whole));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = FuzzBytes(data, size);
    clsBible bible;
    bible.SetVersionBytes("Alpha,4\r\n", "Omega,2\r\n", {{"Alpha", file}, {"Omega", file}});
    FuzzCheck(bible.MapLoaded(), "the fuzz translation does not load");

    // Passages: never a crash, and a passage read back by its standard form.
    try {
        for (int c = 0; c <= 5; ++c) {
            struct Range {
                int verse, chapterEnd, verseEnd;
            };
            for (const Range& r : {Range{0, 0, 0}, Range{1, 0, 0}, Range{2, c + 1, 1}, Range{0, 0, 3}}) {
                const QString text = bible.passage(QStringLiteral("Alpha"), c, r.verse, r.chapterEnd, r.verseEnd);
                const QString standard = bible.Standard();
                if (text.isEmpty())
                    continue;
                FuzzCheck(bible.Passagebystandard(standard) == text && bible.Standard() == standard,
                          "a passage does not read back", standard.toUtf8());
            }
        }
    } catch (const RuntimeError& error) {
        FuzzFail("a passage from memory failed", error.what());
    }

    // Searches: both scans alike.
    const QList<SearchBook> books = SearchBooks(bible);
    FuzzCheck(books.size() == 2 && books.at(0).Content.has_value(), "the books carry no bytes");
    const QStringList lines = SplitTextLines(file);
    const QString last = lines.isEmpty() ? QString() : lines.last();
    QStringList queries = {QStringLiteral("god"),
                           QStringLiteral("a"),
                           QStringLiteral("the  the"),
                           QStringLiteral("chapter"),
                           QString::fromUtf8("stra\u00DFe"),
                           QStringLiteral("sar"),
                           QString::fromUtf8("c\u00E6sar"),
                           last.left(24)};
    const QStringList words = last.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        queries << words.first() << words.mid(0, 3).join(QLatin1Char(' '));
    for (const QString& query : queries) {
        CompareScans(books, query, 1000);
        CompareScans(books, query, 3);
    }
    return 0;
}
