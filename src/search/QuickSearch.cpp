/*
 * Turns a typed query into a ScanRequest, lets the scanner run it over the books, and words the
 * outcome for the window. Search fills the counts and results first, then picks a title by how the
 * scan ended; the free functions only build translated texts.
 */
#include "search/QuickSearch.h"

#include "bible/TextUtil.h"

#include <QCoreApplication>
#include <utility>

QuickSearchEngine::QuickSearchEngine(QList<SearchBook> books) : m_scanner(std::move(books)) {}

QuickSearchResult QuickSearchEngine::Search(const QString& query, int limit, const SearchHooks& hooks)
{
    QuickSearchResult result;
    const QString trimmed = TrimSpaces(query);
    if (trimmed.isEmpty())
        return result;
    result.Searched = true;

    ScanRequest request;
    request.Combine = LineTest::Combine::AllWords;
    // Capitals are needed because LineTest compares the words with upper-cased lines.
    request.Words = SplitToList(trimmed.toUpper(), QStringLiteral(" "));
    request.EmptyWordInEmptyLine = true;
    request.Limit = limit;
    // Labels matches found before any "CHAPTER" line has been met, as in "Genesis 0:".
    request.FirstChapterLabel = QStringLiteral("0");
    request.ResultForm = ScanRequest::Form::ResultLine;

    ScanOutcome outcome = m_scanner.Run(request, hooks);
    result.Results = std::move(outcome.Results);
    result.MatchCount = outcome.MatchCount;
    result.TooMany = outcome.TooMany;
    result.Stopped = outcome.Stopped;
    result.UnreadableFiles = std::move(outcome.UnreadableFiles);
    // A stopped search keeps the results found so far but gets neither title nor message.
    if (result.Stopped)
        return result;
    if (result.TooMany) {
        result.Message = TooManyResultsMessage(limit);
        result.Title = QuickSearchLimitTitle(limit);
    } else {
        result.Title = QuickSearchResultsTitle(query, result.MatchCount);
    }
    return result;
}

QString QuickSearchProgressTitle(const QString& bookName)
{
    return QCoreApplication::translate("QuickSearch", "Searching: %1...").arg(bookName);
}

QString QuickSearchResultsTitle(const QString& query, int count)
{
    // Both places are filled in one pass, so a "%2" typed in the query stays literal.
    return QCoreApplication::translate("QuickSearch", "Search results for \"%1\" (%2 matches)")
        .arg(query, QString::number(count));
}

QString QuickSearchLimitTitle(int limit)
{
    return QCoreApplication::translate("QuickSearch", "First %1 results.").arg(limit);
}

QString TooManyResultsMessage(int limit)
{
    // Takes the limit because MatchCount ends at limit + 1 (101 for 100), not at the true total.
    return QCoreApplication::translate(
               "QuickSearch", "There were over a %1 results for your search,\r\nplease narrow it down or use the "
                              "advanced search feature!")
        .arg(limit);
}
