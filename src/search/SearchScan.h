#pragma once

#include "search/KeyFinder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class clsBible;

// The machinery shared by the quick search and the advanced search: the list
// of book files to scan, the hooks through which the scan reads the window's
// live state and reports progress, the line test, and the scanner that reads
// the book files and collects the matching lines.
//
// A scan reads the book files in book order. The first line of every file is
// a heading and is skipped. A line whose first seven characters, in capitals,
// are "CHAPTER" sets the chapter label (the number that follows); the line
// after it is then tested whatever it holds. Every other line is tested, in
// capitals, against the query; a line that holds the note of a verse without
// text (MissingVerse.h) is tested as its verse number alone, so that no
// search finds the note's words. The chapter label is carried from book to
// book. A "CHAPTER" line at the end of a file ends an empty chapter, an empty file
// has no lines, and a book file that is missing or cannot be read is reported
// (SearchHooks::BookUnreadable, ScanOutcome::UnreadableFiles) and skipped; a
// read that fails part way counts as unreadable too, and what the book had
// matched before it is dropped (both scans read the book whole).
//
// The fast scan reads and scans the books after the first ticked one ahead
// on a few worker threads while the calling thread goes through the hooks in
// book order; each book's matches are kept on their own and added to the
// outcome in book order, cut at the limit, so the results, the hook calls
// and where the scan stops are those of a scan on one thread. Every hook is
// called on the calling thread.
//
// The scanner and its engines must outlive a search that runs: a window that
// goes away during the Progress hook's yield lets the hook return false and
// deletes its engine only after the search has returned.

// One book file of the translation.
struct SearchBook {
    QString Name; // the book's name as the results write it (trimmed)
    QString File; // the book file, written as the data formats write paths
    // A book of a translation held in memory (tests, fuzzing): its file's
    // bytes, read instead of File; none when that translation lacks the file.
    bool InMemory = false;
    std::optional<QByteArray> Content;

    friend bool operator==(const SearchBook&, const SearchBook&) = default;
};

// The books of the translation that `bible` is pointed at, in book order:
// the Old Testament books under `testamentFolders[0]`, the New Testament books
// under `testamentFolders[1]`, each file named after its book plus ".dat".
// No books when the translation failed to load. For an engine held in memory
// the books carry the engine's bytes.
QList<SearchBook> SearchBooks(const clsBible& bible, const std::array<QString, 2>& testamentFolders);
// The same with the translation's own "OldTest\" and "NewTest\" folders.
QList<SearchBook> SearchBooks(const clsBible& bible);

// How the search reaches the window that runs it. Every hook may be left
// empty.
struct SearchHooks {
    // True for whole-word matching; empty: plain matching. The fast scan
    // reads it once for each ticked book, after BookTicked; the line-by-line
    // scan before every line it tests. (The window's box can only change
    // while Progress yields, so both see the same setting.)
    std::function<bool()> WholeWord;
    // Read when the scan reaches book `book` (1-based), after Progress: false
    // skips the book. Empty: every book is searched.
    std::function<bool(int book)> BookTicked;
    // Called once per book before it is read, ticked or not: show progress and
    // yield to the event loop. Returning false ends the search at once (its
    // window went away); the outcome is then marked Stopped.
    std::function<bool(int book, const QString& name)> Progress;
    // The results of a book once it has been read to its end (the advanced
    // search window shows the entries found so far while the scan goes on).
    std::function<void(const QString& result)> ResultFound;
    // False: a book's results go to ResultFound only, and the outcome's
    // Results stay empty (a caller that writes the results as they come
    // keeps no more than one book's of them).
    bool KeepResults = true;
    // Set: the results of a book once it has been read to its end, as one
    // block of UTF-8 text, instead of ResultFound and Results: each result as
    // ResultFound would give it, without the line ends that end a result
    // line, followed by "\n". Not called for a book without results.
    std::function<void(const QByteArray& lines)> ResultTextFound;
    // A book file that is missing or cannot be read, with the book's name and
    // the file as shown to the user. Called once for that book; the scan goes
    // on with the next book.
    std::function<void(const QString& name, const QString& file)> BookUnreadable;
};

// The two ways of reading the books. Both give identical results.
enum class ScanMethod {
    // Each book file read whole; byte searches find the lines that may match
    // and the "CHAPTER" lines, and only those are decoded and tested.
    Fast,
    // The plain algorithm: every line read, decoded, upper-cased and tested.
    LineByLine,
};

// The test of one line against the query words (all in capitals).
class LineTest {
public:
    enum class Combine {
        AllWords, // every word must occur
        AnyWord,  // one word is enough
    };
    // An empty word never matches in whole-word mode. In plain mode it always
    // occurs when `emptyWordInEmptyLine` is set (the quick search), else only
    // in a line that is not empty (the advanced search).
    LineTest(Combine combine, const QStringList& words, bool emptyWordInEmptyLine);

    // The test as the searches define it, on the upper-cased line. One case
    // rule in both modes: the line's capitals must hold the word (in
    // capitals) as it is, so a letter whose capital is itself matches only
    // itself (the Kelvin sign is no k, although it folds to k).
    bool Matches(const QString& upperLine, bool wholeWord) const;
    // The same test on a line of ASCII bytes as read (not upper-cased). In
    // plain mode, when WordsAreAscii, it also holds for a line with other
    // characters, provided none of them is one of UpperCaseGivesAscii.
    bool MatchesAscii(const char* line, qsizetype size, bool wholeWord) const;
    bool WordsAreAscii() const { return m_wordsAreAscii; }

    // ASCII byte strings (in lower case) that a line must hold, without
    // regard to ASCII case, to be able to match in either mode: AllWords has
    // one key (from its longest word), AnyWord one per word. This holds for
    // every line that has none of the characters of UpperCaseGivesAscii.
    // No keys (a word without ASCII, an empty word in AnyWord): any line may
    // match.
    const QList<QByteArray>& Keys() const { return m_keys; }
    Combine CombineMode() const { return m_combine; }

private:
    struct Word {
        QString Upper;                 // the word as given
        QByteArray Plain;              // its lower-case ASCII bytes when it is ASCII, else empty
        SearchBytes::KeyFinder Finder; // finds Plain (when not empty)
        bool Empty = false;
    };
    bool WordOccurs(const Word& word, const QString& upperLine, bool wholeWord) const;
    bool WordOccursAscii(const Word& word, const char* line, qsizetype size, bool wholeWord) const;

    Combine m_combine;
    bool m_emptyWordInEmptyLine;
    bool m_wordsAreAscii = true;
    QList<Word> m_words;
    QList<QByteArray> m_keys;
};

// True for the few characters (beyond ASCII) whose capital holds an ASCII
// character, such as "ß" (capital "SS"), the long s, the dotless i and the
// Latin ligatures. Only lines that hold one of them need the full Unicode
// test when a byte search has not found the query in them.
bool UpperCaseGivesAscii(char32_t c);

// What one scan is asked to do.
struct ScanRequest {
    enum class Form {
        ResultLine, // Name + " " + chapter + ":" + the line as read + CR LF + CR LF
        Reference,  // Name + " " + chapter + ":" + the verse number
    };
    LineTest::Combine Combine = LineTest::Combine::AllWords;
    QStringList Words;                 // in capitals
    bool EmptyWordInEmptyLine = false; // see LineTest
    int Limit = 0;                     // N: the scan stops when the count exceeds it
    QString FirstChapterLabel;         // the label before the first "CHAPTER" line
    Form ResultForm = Form::Reference;
};

// What one scan found.
struct ScanOutcome {
    QStringList Results;         // at most Limit entries, in book and line order
    int MatchCount = 0;          // matching lines counted (Limit + 1 when it was passed)
    bool TooMany = false;        // the count exceeded Limit: the scan stopped there
    bool Stopped = false;        // the Progress hook ended the search
    int LastBook = 0;            // the book where the scan ended (its progress value)
    QStringList UnreadableFiles; // books that could not be read, as shown to the user
};

// Reads the book files and collects the matching lines. One scanner serves
// any number of searches; it keeps only the resolved file names (and its
// buffers), never the text between searches.
class SearchScanner {
public:
    explicit SearchScanner(QList<SearchBook> books);

    const QList<SearchBook>& Books() const { return m_books; }
    ScanMethod Method() const { return m_method; }
    void SetMethod(ScanMethod method) { m_method = method; }

    ScanOutcome Run(const ScanRequest& request, const SearchHooks& hooks);

private:
    struct BookScan;
    struct Collector;
    class FastLines;
    class Ahead;
    enum class ReadResult { Read, NotOpened, Failed };
    // The book's file on disk; `again` looks it up afresh.
    QString ResolvedFile(int index, bool again);
    // Reads the file at `path` whole into `data` (whose room is kept).
    static ReadResult ReadFile(const QString& path, QByteArray& data);
    // The fast scan of book `index` with the file read into `buffer` (or the
    // bytes held in memory); `path` is the file on disk.
    static BookScan ScanBookFast(const SearchBook& book, const QString& path, const ScanRequest& request,
                                 const LineTest& test, bool wholeWord, bool asText, QByteArray& buffer,
                                 QList<QString>& labels);
    // The same on this thread, looking the file up again when it does not open.
    BookScan ScanBookHere(int index, const ScanRequest& request, const LineTest& test, bool wholeWord, bool asText);
    static void ScanFast(const QByteArray& data, const LineTest& test, bool wholeWord, Collector& collector,
                         QList<QString>& labels);
    // Tests the fast scan's current line, one that may match, in the cheapest
    // form that gives the full test's answer, and collects it when it matches.
    static void TestFastLine(FastLines& lines, const LineTest& test, bool wholeWord, Collector& collector);
    bool ScanLineByLine(int index, const LineTest& test, const SearchHooks& hooks, Collector& collector);
    // Adds a book's matches to the outcome, cut at the limit, and reports them.
    static void Merge(BookScan& scan, const QString& name, QString& chapter, const ScanRequest& request,
                      const SearchHooks& hooks, ScanOutcome& outcome);

    QList<SearchBook> m_books;
    ScanMethod m_method = ScanMethod::Fast;
    QHash<int, QString> m_resolved;    // book index: file on disk
    QHash<QString, QString> m_folders; // folder as written: folder on disk
    QByteArray m_data;                 // the read buffer of this thread
    QList<QString> m_labels;           // the chapter labels the fast scan has made here, by number
};

// The verse number of an upper-cased line as the references write it: the
// line up to and including its first blank, trimmed (empty without a blank).
QString VerseOfLine(const QString& upperLine);

// The message for a search started while one of the same window runs.
QString SearchRunningMessage();
// The message for the book files a search could not read (it skipped them).
QString UnreadableBooksMessage(const QStringList& files);
