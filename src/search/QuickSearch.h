#pragma once

#include "search/SearchScan.h"

#include <QString>
#include <QStringList>

// The keyword search of the main window: every book of the translation is
// scanned for the lines that hold all the words of the query, in any order,
// and each is listed in full under its book and chapter.
//
// The query is trimmed, put in capitals and split at every single space;
// two spaces in a row give an empty word, which always occurs in plain mode
// and never in whole-word mode. Whole-word mode examines only the first
// occurrence of each word in a line. The chapter label starts at 0 and is
// carried from book to book.

// What one quick search found, and what the window shows for it.
struct QuickSearchResult {
    bool Searched = false;       // false for an empty query: nothing at all happens
    QStringList Results;         // Name + " " + chapter + ":" + line + CR LF + CR LF, at most N
    int MatchCount = 0;          // N + 1 when the limit was passed
    bool TooMany = false;        // more than N lines matched: the scan stopped at the N + 1st
    bool Stopped = false;        // the Progress hook ended the search (its window closed)
    QString Title;               // the title label after the search ("" when Stopped)
    QString Message;             // the too-many-results message, else ""
    QStringList UnreadableFiles; // book files that could not be read (they were skipped)
};

class QuickSearchEngine {
public:
    explicit QuickSearchEngine(QList<SearchBook> books);

    // Runs the search for `query` as typed. `limit` is N (the SearchResults
    // setting). The hooks give the whole-word box (read for every line) and
    // the once-per-book progress and yield; BookTicked, when given, leaves
    // books out.
    QuickSearchResult Search(const QString& query, int limit, const SearchHooks& hooks = {});

    // The plain line-by-line scan instead of the fast one (same results).
    void SetMethod(ScanMethod method) { m_scanner.SetMethod(method); }
    const QList<SearchBook>& Books() const { return m_scanner.Books(); }

private:
    SearchScanner m_scanner;
};

// The texts of the quick search.
// "Searching: " + name + "...", the title while a book is read.
QString QuickSearchProgressTitle(const QString& bookName);
// "Search results for "" + query as typed + "" (" + count + " matches)".
QString QuickSearchResultsTitle(const QString& query, int count);
// "First " + N + " results.", the title when the limit was passed.
QString QuickSearchLimitTitle(int limit);
// The message both searches show when more than N lines match.
QString TooManyResultsMessage(int limit);
