#pragma once

#include "search/SearchScan.h"

#include <QString>
#include <QStringList>

// The advanced search: the ticked books are scanned in one of three modes and
// every matching line is listed as a reference (Genesis 1:1).
//
//   SearchExactPhrase  the whole query, as one piece of text, occurs in the line
//   SearchAllWords     every word of the query occurs in the line
//   SearchAnyWord      at least one word of the query occurs in the line
//
// Lines are compared in capitals. In whole-word mode only the first occurrence
// of the phrase or of each word in a line is examined, and it counts when no
// letter or digit stands right before or after it. In plain mode an empty
// word (two spaces in a row in the query) occurs in every line that is not
// empty; in whole-word mode it never occurs. The chapter label starts empty
// and is carried from book to book.

enum class SearchMode { ExactPhrase, AllWords, AnyWord };

// What one advanced search found, and what the window shows for it.
struct AdvancedSearchResult {
    bool Searched = false;                        // false for an empty query: nothing at all happens
    SearchMode Routine = SearchMode::ExactPhrase; // the routine that ran
    QStringList References;                       // what the result list holds after the search
    int MatchCount = 0;                           // N + 1 when the limit was passed
    bool TooMany = false;                         // more than N lines matched: the scan stopped at the N + 1st
    bool Stopped = false;                         // the Progress hook ended the search (its window closed)
    int LastBook = 0;                             // the progress value where the scan ended
    QString Caption;                              // the summary label ("" when Stopped)
    QString Message;                              // the too-many-results message, else ""
    QStringList UnreadableFiles;                  // ticked book files that could not be read (skipped)
};

class AdvancedSearchEngine {
public:
    explicit AdvancedSearchEngine(QList<SearchBook> books);

    // One complete search for `query` as typed with the mode the window has
    // selected: the query is trimmed, put in capitals and split at every
    // single space, and a query of exactly one word always runs
    // SearchExactPhrase. BookTicked gives the ticks (read as the scan reaches
    // each book), WholeWord the whole-word box (read for every line), and
    // Progress is called for every book, ticked or not.
    AdvancedSearchResult Search(const QString& query, SearchMode selected, int limit, const SearchHooks& hooks = {});

    // The three routines. The phrase and the words are in capitals. Past N
    // matches SearchExactPhrase keeps the first N references, the two word
    // routines clear the list.
    AdvancedSearchResult SearchExactPhrase(const QString& phrase, int limit, const SearchHooks& hooks = {});
    AdvancedSearchResult SearchAllWords(const QStringList& words, int limit, const SearchHooks& hooks = {});
    AdvancedSearchResult SearchAnyWord(const QStringList& words, int limit, const SearchHooks& hooks = {});

    // The plain line-by-line scan instead of the fast one (same results).
    void SetMethod(ScanMethod method) { m_scanner.SetMethod(method); }
    const QList<SearchBook>& Books() const { return m_scanner.Books(); }

private:
    AdvancedSearchResult Scan(SearchMode routine, LineTest::Combine combine, const QStringList& words, int limit,
                              const SearchHooks& hooks);

    SearchScanner m_scanner;
};

// The query words: the text trimmed, in capitals, split at every " " (empty
// words kept).
QStringList SearchQueryWords(const QString& query);
// The routine that runs: SearchExactPhrase for one word or when it is
// selected, else the selected one.
SearchMode ChooseSearchRoutine(const QStringList& words, SearchMode selected);

// The texts of the advanced search's summary label.
// count + " Matches"
QString MatchesCaption(int count);
// "Too many results!!!  Only First " + N + "shown" (exact phrase)
QString TooManyPhraseCaption(int limit);
// "Too many results!!!" (all words, any word)
QString TooManyWordsCaption();
