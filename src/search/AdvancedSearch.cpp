/*
 * Turns a typed query into a scan request and the scan's outcome into the references and texts
 * shown for it. Search normalises the query and picks a routine; the three routines differ only in
 * the words and the combine rule they hand to Scan. Scan is where the scanner runs and where it is
 * settled what stays in the list once the limit is passed.
 */
#include "search/AdvancedSearch.h"

#include "bible/TextUtil.h"
#include "search/QuickSearch.h"

#include <QCoreApplication>
#include <utility>

AdvancedSearchEngine::AdvancedSearchEngine(QList<SearchBook> books) : m_scanner(std::move(books)) {}

QStringList SearchQueryWords(const QString& query)
{
    // Trimming first keeps blanks at the ends from becoming empty words; those inside stay, so " a
    // b " gives "A", "", "B".
    return SplitToList(TrimSpaces(query).toUpper(), QStringLiteral(" "));
}

SearchMode ChooseSearchRoutine(const QStringList& words, SearchMode selected)
{
    // This also decides what happens past the limit: one word with AnyWord selected runs as a
    // phrase, so its first references are kept, not cleared.
    return words.size() == 1 ? SearchMode::ExactPhrase : selected;
}

AdvancedSearchResult AdvancedSearchEngine::Search(const QString& query, SearchMode selected, int limit,
                                                  const SearchHooks& hooks)
{
    const QString phrase = TrimSpaces(query).toUpper();
    if (phrase.isEmpty())
        return AdvancedSearchResult();
    const QStringList words = SearchQueryWords(query);
    switch (ChooseSearchRoutine(words, selected)) {
    case SearchMode::ExactPhrase: return SearchExactPhrase(phrase, limit, hooks);
    case SearchMode::AllWords: return SearchAllWords(words, limit, hooks);
    case SearchMode::AnyWord: break;
    }
    return SearchAnyWord(words, limit, hooks);
}

AdvancedSearchResult AdvancedSearchEngine::SearchExactPhrase(const QString& phrase, int limit, const SearchHooks& hooks)
{
    // Passed as a one-item list, the phrase keeps its inner blanks as part of the text sought.
    return Scan(SearchMode::ExactPhrase, LineTest::Combine::AllWords, {phrase}, limit, hooks);
}

AdvancedSearchResult AdvancedSearchEngine::SearchAllWords(const QStringList& words, int limit, const SearchHooks& hooks)
{
    return Scan(SearchMode::AllWords, LineTest::Combine::AllWords, words, limit, hooks);
}

AdvancedSearchResult AdvancedSearchEngine::SearchAnyWord(const QStringList& words, int limit, const SearchHooks& hooks)
{
    return Scan(SearchMode::AnyWord, LineTest::Combine::AnyWord, words, limit, hooks);
}

AdvancedSearchResult AdvancedSearchEngine::Scan(SearchMode routine, LineTest::Combine combine, const QStringList& words,
                                                int limit, const SearchHooks& hooks)
{
    ScanRequest request;
    request.Combine = combine;
    request.Words = words;
    // SearchHits::Advanced passes the same value; the two must agree, or the marks would not fit
    // the lines found.
    request.EmptyWordInEmptyLine = false;
    request.Limit = limit;
    request.ResultForm = ScanRequest::Form::Reference;

    ScanOutcome outcome = m_scanner.Run(request, hooks);
    AdvancedSearchResult result;
    result.Searched = true;
    result.Routine = routine;
    result.References = std::move(outcome.Results);
    result.MatchCount = outcome.MatchCount;
    result.TooMany = outcome.TooMany;
    result.Stopped = outcome.Stopped;
    result.LastBook = outcome.LastBook;
    result.UnreadableFiles = std::move(outcome.UnreadableFiles);
    // Tested before TooMany, so a stopped search gets neither caption nor message.
    if (result.Stopped)
        return result;
    if (!result.TooMany) {
        result.Caption = MatchesCaption(static_cast<int>(result.References.size()));
        return result;
    }
    result.Message = TooManyResultsMessage(limit);
    if (routine == SearchMode::ExactPhrase) {
        result.Caption = TooManyPhraseCaption(limit);
    } else {
        // Only the list is emptied: with a limit of 100, MatchCount still says 101.
        result.References.clear();
        result.Caption = TooManyWordsCaption();
    }
    return result;
}

QString MatchesCaption(int count)
{
    // The number goes in after the lookup, so one translation serves every count.
    return QCoreApplication::translate("AdvancedSearch", "%1 Matches").arg(count);
}

QString TooManyPhraseCaption(int limit)
{
    return QCoreApplication::translate("AdvancedSearch", "Too many results!!!  Only First %1shown").arg(limit);
}

QString TooManyWordsCaption()
{
    return QCoreApplication::translate("AdvancedSearch", "Too many results!!!");
}
