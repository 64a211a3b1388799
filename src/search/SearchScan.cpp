#include "search/SearchScan.h"
#include "search/KeyFinder.h"

#include "bible/MissingVerse.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string.h> // memrchr NOLINT(modernize-deprecated-headers): a GNU function, not in std
#include <utility>
#include <vector>

namespace {

using SearchBytes::IsAsciiLetter;
using SearchBytes::KeyFinder;
using SearchBytes::LowerAscii;

const QString MarkerWord = QStringLiteral("CHAPTER");
constexpr qsizetype MarkerSize = 7;
constexpr std::uint64_t HighBits = 0x8080808080808080ULL;

std::uint64_t Load8(const char* p)
{
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

bool IsAsciiBytes(const char* data, qsizetype size)
{
    qsizetype i = 0;
    std::uint64_t bits = 0;
    for (; i + 8 <= size; i += 8)
        bits |= Load8(data + i);
    for (; i < size; ++i)
        bits |= static_cast<unsigned char>(data[i]);
    return (bits & HighBits) == 0;
}

// The first position from `from` on that holds a byte from 0x80 up; `size`
// when none.
qsizetype FindHighByte(const char* data, qsizetype size, qsizetype from)
{
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
        if (mask != 0)
            return i + __builtin_ctz(static_cast<unsigned>(mask));
    }
#else
    while (i + 8 <= size && (Load8(data + i) & HighBits) == 0)
        i += 8;
#endif
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

bool IsContinuation(const char* p, const char* end)
{
    return p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80;
}

constexpr char CharOf(unsigned char byte)
{
    return static_cast<char>(byte);
}

// True when the bytes from `i` on may stand for a character of
// UpperCaseGivesAscii, read as UTF-8 or as Windows-1252 (the two ways a line
// is decoded). A continuation byte (0x80..0xBF) starts no character and is
// not 0xDF, so each byte can be judged alone.
bool IsCaseExpandingAt(const char* data, qsizetype size, qsizetype i)
{
    const char* end = data + size;
    const auto lead = static_cast<unsigned char>(data[i]);
    // Windows-1252: only 0xDF (sharp s) qualifies.
    if (lead == 0xDF)
        return true;
    const char* p = data + i;
    if (lead >= 0xC2 && lead <= 0xDF && IsContinuation(p + 1, end)) {
        const char32_t c = (char32_t(lead & 0x1F) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F);
        return UpperCaseGivesAscii(c);
    }
    if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(p + 1, end) && IsContinuation(p + 2, end)) {
        const char32_t c = (char32_t(lead & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(p[1]) & 0x3F) << 6)
                           | (static_cast<unsigned char>(p[2]) & 0x3F);
        return UpperCaseGivesAscii(c);
    }
    return false;
}

// The first position from `from` on where IsCaseExpandingAt holds; `size`
// when there is none.
qsizetype FindCaseExpanding(const char* data, qsizetype size, qsizetype from)
{
    for (qsizetype i = FindHighByte(data, size, from); i < size; i = FindHighByte(data, size, i + 1)) {
        if (IsCaseExpandingAt(data, size, i))
            return i;
    }
    return size;
}

// LeadingNumber over ASCII bytes.
int LeadingNumberOfBytes(const char* text, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    long long value = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= std::numeric_limits<qint16>::max())
            value = value * 10 + (text[i] - '0');
    }
    return ClampToInt16(value);
}

// The label a "CHAPTER" line gives: the number from its eighth character on.
QString ChapterLabel(const QString& upperLine)
{
    return QString::number(LeadingNumber(upperLine.mid(MarkerSize)));
}

QString LongestAsciiRun(const QString& word)
{
    qsizetype bestStart = 0;
    qsizetype bestLength = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= word.size(); ++i) {
        if (i < word.size() && word.at(i).unicode() < 0x80)
            continue;
        if (i - start > bestLength) {
            bestStart = start;
            bestLength = i - start;
        }
        start = i + 1;
    }
    return word.mid(bestStart, bestLength);
}

bool IsAsciiText(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

bool UpperCaseGivesAscii(char32_t c)
{
    switch (c) {
    case 0x00DF: // sharp s: SS
    case 0x0131: // dotless i: I
    case 0x0149: // n preceded by apostrophe: N
    case 0x017F: // long s: S
    case 0x01F0: // j with caron: J
        return true;
    default: break;
    }
    return (c >= 0x1E96 && c <= 0x1E9A)     // h, t, w, y with marks and a with half ring
           || (c >= 0xFB00 && c <= 0xFB06); // the Latin ligatures ff, fi, fl, ffi, ffl, st
}

QString VerseOfLine(const QString& upperLine)
{
    const qsizetype blank = upperLine.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    return TrimSpaces(upperLine.left(blank + 1));
}

QList<SearchBook> SearchBooks(const clsBible& bible, const std::array<QString, 2>& testamentFolders)
{
    QList<SearchBook> books;
    for (int i = 1; i <= bible.BooksCount(); ++i) {
        SearchBook book;
        book.Name = TrimSpaces(bible.Book(i));
        const QString& folder = testamentFolders[i > bible.OldTestamentCount() ? 1 : 0];
        book.File = folder + book.Name + QStringLiteral(".dat");
        if (bible.InMemory()) {
            book.InMemory = true;
            if (const QByteArray* bytes = bible.BookFileBytes(book.Name))
                book.Content = *bytes;
        }
        books.append(book);
    }
    return books;
}

QList<SearchBook> SearchBooks(const clsBible& bible)
{
    return SearchBooks(bible, {JoinPath(bible.VersionPath(), QStringLiteral("OldTest\\")),
                               JoinPath(bible.VersionPath(), QStringLiteral("NewTest\\"))});
}

// ---- LineTest ---------------------------------------------------------------

LineTest::LineTest(Combine combine, const QStringList& words, bool emptyWordInEmptyLine)
    : m_combine(combine), m_emptyWordInEmptyLine(emptyWordInEmptyLine)
{
    m_wordsAreAscii = true;
    bool everyWordHasKey = true;
    QByteArray longestKey;
    for (const QString& text : words) {
        Word word;
        word.Upper = text;
        word.Empty = text.isEmpty();
        if (IsAsciiText(text)) {
            word.Plain = text.toLatin1().toLower();
            if (!word.Plain.isEmpty())
                word.Finder = KeyFinder(word.Plain);
        } else
            m_wordsAreAscii = false;
        m_words.append(word);

        // The key: the word's longest ASCII run, which the capitals of every
        // line that matches hold, in both modes.
        const QByteArray key = word.Empty ? QByteArray() : LongestAsciiRun(text).toLatin1().toLower();
        if (key.isEmpty())
            everyWordHasKey = false;
        else if (key.size() > longestKey.size())
            longestKey = key;
        if (combine == Combine::AnyWord && !key.isEmpty() && !m_keys.contains(key))
            m_keys.append(key);
    }
    if (combine == Combine::AnyWord) {
        // One word without a key (an empty word above all) may match any line.
        if (!everyWordHasKey)
            m_keys.clear();
    } else if (!longestKey.isEmpty()) {
        m_keys.append(longestKey); // the longest is usually the rarest
    }
}

bool LineTest::WordOccurs(const Word& word, const QString& upperLine, bool wholeWord) const
{
    if (wholeWord)
        return WholeWordPosition(upperLine, word.Upper, CompareMode::Exact) > 0;
    if (word.Empty)
        return m_emptyWordInEmptyLine || !upperLine.isEmpty();
    return upperLine.contains(word.Upper);
}

bool LineTest::WordOccursAscii(const Word& word, const char* line, qsizetype size, bool wholeWord) const
{
    if (wholeWord) {
        // The first occurrence in the line's capitals, standing as a whole
        // word by the word rule (IsWordCharacter). The line is ASCII, so each
        // byte is one character, and the same one as in its capitals: the
        // test agrees with WholeWordPosition on the decoded line. A capital
        // line of ASCII holds a word with other characters nowhere.
        if (word.Empty || word.Plain.isEmpty())
            return false;
        const qsizetype found = word.Finder.Find(line, size, 0);
        if (found >= size)
            return false;
        const qsizetype after = found + word.Plain.size();
        auto wordByte = [line](qsizetype at) {
            return IsWordCharacter(char32_t(static_cast<unsigned char>(line[at])));
        };
        const bool boundaryBefore = found == 0 || !wordByte(found - 1);
        const bool boundaryAfter = after >= size || !wordByte(after);
        return boundaryBefore && boundaryAfter;
    }
    if (word.Empty)
        return m_emptyWordInEmptyLine || size > 0;
    // A capital line of ASCII holds a word with other characters nowhere.
    if (word.Plain.isEmpty())
        return false;
    return word.Finder.Find(line, size, 0) < size;
}

bool LineTest::Matches(const QString& upperLine, bool wholeWord) const
{
    if (m_combine == Combine::AllWords) {
        for (const Word& word : m_words) {
            if (!WordOccurs(word, upperLine, wholeWord))
                return false;
        }
        return true;
    }
    for (const Word& word : m_words) {
        if (WordOccurs(word, upperLine, wholeWord))
            return true;
    }
    return false;
}

bool LineTest::MatchesAscii(const char* line, qsizetype size, bool wholeWord) const
{
    if (m_combine == Combine::AllWords) {
        for (const Word& word : m_words) {
            if (!WordOccursAscii(word, line, size, wholeWord))
                return false;
        }
        return true;
    }
    for (const Word& word : m_words) {
        if (WordOccursAscii(word, line, size, wholeWord))
            return true;
    }
    return false;
}

// ---- SearchScanner ----------------------------------------------------------

// What the scan of one book found, on its own.
struct SearchScanner::BookScan {
    bool Opened = false;    // false: the file did not open (it may be looked up again)
    bool Read = false;      // the book was read to its end
    bool WholeWord = false; // the setting it was scanned with
    QStringList Results;    // at most Limit
    // The same as UTF-8 text (SearchHooks::ResultTextFound), with where each
    // result ends in it.
    QByteArray Text;
    std::vector<qsizetype> Ends;
    int Matches = 0; // counted up to Limit + 1
    // The first results, found before the book's first "CHAPTER" line, lack
    // their prefix (name, chapter and ":"): the chapter comes from the books
    // before.
    qsizetype Unlabelled = 0;
    bool ChapterSet = false; // a "CHAPTER" line set Chapter
    QString Chapter;
};

// Counts the matches of one book and lists the first Limit of them.
struct SearchScanner::Collector {
    Collector(const ScanRequest& request, const QString& name, BookScan& book, bool asText)
        : Request(request), Name(name), Book(book), AsText(asText), NameText(asText ? name.toUtf8() : QByteArray())
    {}

    const ScanRequest& Request;
    const QString& Name;
    BookScan& Book;
    const bool AsText;         // the results as UTF-8 text
    const QByteArray NameText; // the name as text
    QByteArray ChapterText;    // the chapter label as text

    bool Full() const { return Book.Matches > Request.Limit; }
    void SetChapter(QString label)
    {
        Book.Chapter = std::move(label);
        Book.ChapterSet = true;
        if (AsText)
            ChapterText = Book.Chapter.toUtf8();
    }

    // A matching line as decoded; `upperLine` is its capitals when the test
    // made them (else only the verse number is upper-cased, and only for a
    // reference).
    void Match(const QString& rawLine, const QString* upperLine)
    {
        ++Book.Matches;
        if (Full())
            return;
        if (Request.ResultForm == ScanRequest::Form::ResultLine) {
            if (AsText) {
                AddText(rawLine.toUtf8());
                return;
            }
            QString result = Start(rawLine.size() + CrLf.size() * 2);
            result.append(rawLine).append(CrLf).append(CrLf);
            Finish(std::move(result));
        } else if (upperLine != nullptr) {
            AddReference(VerseOfLine(*upperLine));
        } else {
            // Capitals are made character by character and none is a blank,
            // so the verse number is the first blank's prefix upper-cased.
            const qsizetype blank = rawLine.indexOf(QLatin1Char(' '));
            AddReference(blank < 0 ? QString() : VerseOfLine(rawLine.left(blank + 1).toUpper()));
        }
    }

    // The same for a line of ASCII bytes, which need no decoding.
    void MatchAscii(const char* line, qsizetype size)
    {
        ++Book.Matches;
        if (Full())
            return;
        if (Request.ResultForm == ScanRequest::Form::ResultLine) {
            if (AsText) {
                AddText(QByteArrayView(line, size));
                return;
            }
            QString result = Start(size + CrLf.size() * 2);
            result.append(QLatin1StringView(line, size)).append(CrLf).append(CrLf);
            Finish(std::move(result));
        } else {
            const auto* blank = static_cast<const char*>(std::memchr(line, ' ', size_t(size)));
            const qsizetype prefix = blank == nullptr ? size : blank - line + 1;
            AddReference(VerseOfLine(QString::fromLatin1(line, prefix).toUpper()));
        }
    }

    // The same for a line of other bytes, decoded only when the result needs
    // it: the UTF-8 text of a line that is valid UTF-8 is its bytes.
    void MatchBytes(const char* line, qsizetype size)
    {
        if (AsText && Request.ResultForm == ScanRequest::Form::ResultLine && QByteArrayView(line, size).isValidUtf8()) {
            ++Book.Matches;
            if (!Full())
                AddText(QByteArrayView(line, size));
            return;
        }
        Match(DecodeTextLine(line, size), nullptr);
    }

    // A result's text after its prefix (as Start makes it), and a line end.
    void AddText(QByteArrayView text)
    {
        QByteArray& out = Book.Text;
        if (Book.ChapterSet) {
            out.append(NameText).append(' ');
            out.append(ChapterText).append(':');
        } else {
            ++Book.Unlabelled;
        }
        out.append(text).append('\n');
        Book.Ends.push_back(out.size());
    }

    // Name + " " + chapter + ":" (nothing yet before the book's first
    // chapter), in a string with room for `more`.
    QString Start(qsizetype more)
    {
        QString result;
        if (!Book.ChapterSet) {
            ++Book.Unlabelled;
            result.reserve(more);
            return result;
        }
        result.reserve(Name.size() + Book.Chapter.size() + 2 + more);
        return result.append(Name).append(QLatin1Char(' ')).append(Book.Chapter).append(QLatin1Char(':'));
    }
    void Finish(QString&& result) { Book.Results.append(std::move(result)); }
    void AddReference(const QString& verse)
    {
        if (AsText) {
            AddText(verse.toUtf8());
            return;
        }
        QString result = Start(verse.size());
        result.append(verse);
        Finish(std::move(result));
    }
};

void SearchScanner::Merge(BookScan& scan, const QString& name, QString& chapter, const ScanRequest& request,
                          const SearchHooks& hooks, ScanOutcome& outcome)
{
    const int room = std::max(request.Limit - outcome.MatchCount, 0);
    if (scan.Matches > room) {
        outcome.MatchCount = request.Limit + 1;
        if (scan.Results.size() > room)
            scan.Results.resize(room);
        if (scan.Ends.size() > size_t(room)) {
            scan.Ends.resize(size_t(room));
            scan.Text.truncate(room == 0 ? 0 : scan.Ends.back());
        }
    } else {
        outcome.MatchCount += scan.Matches;
    }
    if (hooks.ResultTextFound) {
        const size_t unlabelledText = std::min(size_t(scan.Unlabelled), scan.Ends.size());
        if (unlabelledText > 0) {
            const QByteArray prefix = (name + QLatin1Char(' ') + chapter + QLatin1Char(':')).toUtf8();
            QByteArray text;
            text.reserve(scan.Text.size() + prefix.size() * qsizetype(unlabelledText));
            qsizetype start = 0;
            for (size_t i = 0; i < unlabelledText; ++i) {
                text.append(prefix).append(QByteArrayView(scan.Text).sliced(start, scan.Ends[i] - start));
                start = scan.Ends[i];
            }
            scan.Text = text.append(QByteArrayView(scan.Text).sliced(start));
        }
        if (scan.ChapterSet)
            chapter = scan.Chapter;
        if (!scan.Text.isEmpty())
            hooks.ResultTextFound(scan.Text);
        return;
    }
    const qsizetype unlabelled = std::min(scan.Unlabelled, scan.Results.size());
    if (unlabelled > 0) {
        const QString prefix = name + QLatin1Char(' ') + chapter + QLatin1Char(':');
        for (qsizetype i = 0; i < unlabelled; ++i)
            scan.Results[i].prepend(prefix);
    }
    if (scan.ChapterSet)
        chapter = scan.Chapter;
    if (hooks.ResultFound) {
        for (const QString& result : std::as_const(scan.Results))
            hooks.ResultFound(result);
    }
    if (hooks.KeepResults)
        outcome.Results.append(std::move(scan.Results));
}

SearchScanner::SearchScanner(QList<SearchBook> books) : m_books(std::move(books)) {}

QString SearchScanner::ResolvedFile(int index, bool again)
{
    if (again) {
        m_resolved.remove(index);
        m_folders.clear();
    }
    const auto cached = m_resolved.constFind(index);
    if (cached != m_resolved.constEnd())
        return cached.value();
    // The books of a testament share their folder: it is resolved once, and a
    // file found there as written needs no look at the folder's entries.
    const QString& written = m_books.at(index).File;
    const QString shown = DisplayPath(written);
    const qsizetype slash = shown.lastIndexOf(QLatin1Char('/'));
    const QString name = shown.mid(slash + 1);
    QString resolved;
    if (slash > 0 && name != QLatin1String("..") && name != QLatin1String(".")) {
        const QString folder = shown.left(slash);
        auto found = m_folders.constFind(folder);
        if (found == m_folders.constEnd())
            found = m_folders.insert(folder, CaseInsensitivePath(folder));
        const QString candidate = found.value() + QLatin1Char('/') + name;
        if (!found.value().isEmpty() && QFileInfo::exists(candidate))
            resolved = candidate;
    }
    if (resolved.isEmpty())
        resolved = CaseInsensitivePath(written);
    m_resolved.insert(index, resolved);
    return resolved;
}

SearchScanner::ReadResult SearchScanner::ReadFile(const QString& path, QByteArray& data)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) // a folder does not open
        return ReadResult::NotOpened;
    // Read to the end of the file, whatever size it claims (it may grow
    // meanwhile, and some files claim none); a read that fails makes the
    // book unreadable, never a short book.
    qsizetype used = 0;
    data.resize(std::max<qsizetype>(static_cast<qsizetype>(file.size()) + 1, 4096));
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const qint64 got = file.read(data.data() + used, data.size() - used);
        if (got < 0) {
            data.resize(0);
            return ReadResult::Failed;
        }
        if (got == 0)
            break;
        used += static_cast<qsizetype>(got);
    }
    data.resize(used);
    return ReadResult::Read;
}

SearchScanner::BookScan SearchScanner::ScanBookFast(const SearchBook& book, const QString& path,
                                                    const ScanRequest& request, const LineTest& test, bool wholeWord,
                                                    bool asText, QByteArray& buffer, QList<QString>& labels)
{
    BookScan scan;
    scan.WholeWord = wholeWord;
    const QByteArray* data = &buffer;
    if (book.InMemory) {
        scan.Opened = true;
        if (!book.Content)
            return scan;
        data = &*book.Content;
    } else {
        const ReadResult read = ReadFile(path, buffer);
        scan.Opened = read != ReadResult::NotOpened;
        if (read != ReadResult::Read)
            return scan;
    }
    scan.Read = true;
    Collector collector{request, book.Name, scan, asText};
    ScanFast(*data, test, wholeWord, collector, labels);
    return scan;
}

SearchScanner::BookScan SearchScanner::ScanBookHere(int index, const ScanRequest& request, const LineTest& test,
                                                    bool wholeWord, bool asText)
{
    const SearchBook& book = m_books.at(index);
    BookScan scan;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // renamed or removed since it was found: look again
        scan = ScanBookFast(book, book.InMemory ? QString() : ResolvedFile(index, attempt > 0), request, test,
                            wholeWord, asText, m_data, m_labels);
        if (scan.Opened)
            break;
    }
    return scan;
}

// The books after the first ticked one, read and scanned ahead of the
// calling thread on a few worker threads. A worker claims the next book that
// nobody has claimed; the calling thread takes each book as the scan reaches
// it, scanning it itself when no worker has claimed it yet. The state the
// workers share is kept alive by them: a worker that starts after the search
// has ended sees that and leaves without touching the scanner. The
// destructor ends the search and waits for the workers that run.
class SearchScanner::Ahead {
public:
    // Worker threads beside the calling one: none on a single core.
    static int Workers() { return std::clamp(QThread::idealThreadCount() - 1, 0, MaxWorkers); }

    Ahead(SearchScanner& scanner, const ScanRequest& request, const LineTest& test, bool wholeWord, bool asText,
          int first)
        : m_scanner(scanner), m_shared(std::make_shared<Shared>(request, test, wholeWord, asText))
    {
        Shared& shared = *m_shared;
        const qsizetype count = scanner.m_books.size();
        shared.Books = scanner.m_books;
        shared.Paths.resize(count);
        for (int i = first; i < count; ++i) {
            if (!shared.Books.at(i).InMemory)
                shared.Paths[i] = scanner.ResolvedFile(i, false);
        }
        shared.Slots = std::vector<Slot>(size_t(count));
        shared.Cursor = first;
        const int workers = std::min<int>(Workers(), static_cast<int>(count - first) - 1);
        try {
            for (int w = 0; w < workers; ++w)
                Pool().start([shared = m_shared] { Work(*shared); });
        } catch (...) {
            End(); // no destructor runs for what the constructor leaves
            throw;
        }
    }
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    ~Ahead() { End(); }

    // The scan of book `index` (from the first on, in order) with the
    // whole-word setting; the caller scans it again when that differs.
    BookScan Take(int index)
    {
        Shared& shared = *m_shared;
        Slot& slot = shared.Slots[size_t(index)];
        int free = Slot::Free;
        if (slot.State.compare_exchange_strong(free, Slot::Claimed)) {
            return ScanBookFast(shared.Books.at(index), shared.Paths.at(index), shared.Request, shared.Test,
                                shared.WholeWord, shared.AsText, m_scanner.m_data, m_scanner.m_labels);
        }
        // Meanwhile the books nobody has claimed yet are scanned here.
        while (slot.State.load() != Slot::Scanned && ScanNext(shared, m_scanner.m_data, m_scanner.m_labels)) {
        }
        std::unique_lock lock(shared.Mutex);
        shared.Done.wait(lock, [&slot] { return slot.State.load() == Slot::Scanned; });
        // What went wrong there (out of memory) surfaces as the scan reaches the book.
        if (slot.Failure)
            std::rethrow_exception(slot.Failure);
        return std::move(slot.Scan);
    }

private:
    static constexpr int MaxWorkers = 3;

    // Ends the search: no worker claims another book, and those that run
    // have finished theirs when it returns.
    void End()
    {
        m_shared->Ending = true;
        std::unique_lock lock(m_shared->Mutex);
        m_shared->Ended = true;
        m_shared->Done.wait(lock, [this] { return m_shared->Running == 0; });
    }

    struct Slot {
        enum { Free, Claimed, Scanned };
        std::atomic<int> State{Free};
        BookScan Scan;
        std::exception_ptr Failure; // what the scan threw
    };
    struct Shared {
        Shared(const ScanRequest& request, const LineTest& test, bool wholeWord, bool asText)
            : Request(request), Test(test), WholeWord(wholeWord), AsText(asText)
        {}
        // Read only after the worker has counted itself Running.
        const ScanRequest& Request;
        const LineTest& Test;
        const bool WholeWord;
        const bool AsText;
        QList<SearchBook> Books;
        QStringList Paths;
        std::vector<Slot> Slots;
        std::atomic<int> Cursor{0};
        std::atomic<bool> Ending{false}; // Ended, read without the lock
        std::mutex Mutex;
        std::condition_variable Done;
        bool Ended = false; // under Mutex
        int Running = 0;    // under Mutex
    };

    static QThreadPool& Pool()
    {
        static QThreadPool pool;
        static const bool Sized = [] {
            pool.setMaxThreadCount(MaxWorkers);
            return true;
        }();
        (void)Sized;
        return pool;
    }

    // Claims the next book that nobody has claimed and scans it into its
    // slot: false when none is left or the search has ended.
    static bool ScanNext(Shared& shared, QByteArray& buffer, QList<QString>& labels)
    {
        const int count = static_cast<int>(shared.Slots.size());
        for (int i = shared.Cursor++; i < count && !shared.Ending.load(); i = shared.Cursor++) {
            Slot& slot = shared.Slots[size_t(i)];
            int free = Slot::Free;
            if (!slot.State.compare_exchange_strong(free, Slot::Claimed))
                continue;
            BookScan scan;
            std::exception_ptr failure;
            try {
                scan = ScanBookFast(shared.Books.at(i), shared.Paths.at(i), shared.Request, shared.Test,
                                    shared.WholeWord, shared.AsText, buffer, labels);
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(shared.Mutex);
            slot.Scan = std::move(scan);
            slot.Failure = failure;
            slot.State = Slot::Scanned;
            shared.Done.notify_all();
            return true;
        }
        return false;
    }

    static void Work(Shared& shared)
    {
        {
            const std::lock_guard lock(shared.Mutex);
            if (shared.Ended)
                return;
            ++shared.Running;
        }
        thread_local QByteArray buffer;
        thread_local QList<QString> labels;
        while (ScanNext(shared, buffer, labels)) {
        }
        buffer.resize(0); // the room stays for the next search
        const std::lock_guard lock(shared.Mutex);
        --shared.Running;
        shared.Done.notify_all();
    }

    SearchScanner& m_scanner;
    std::shared_ptr<Shared> m_shared;
};

ScanOutcome SearchScanner::Run(const ScanRequest& request, const SearchHooks& hooks)
{
    const LineTest test(request.Combine, request.Words, request.EmptyWordInEmptyLine);
    ScanOutcome outcome;
    QString chapter = request.FirstChapterLabel;
    const bool asText = static_cast<bool>(hooks.ResultTextFound);
    std::unique_ptr<Ahead> ahead;
    for (int k = 1; k <= m_books.size(); ++k) {
        const SearchBook& book = m_books.at(k - 1);
        outcome.LastBook = k;
        if (hooks.Progress && !hooks.Progress(k, book.Name)) {
            outcome.Stopped = true;
            break;
        }
        if (hooks.BookTicked && !hooks.BookTicked(k))
            continue;
        BookScan scan;
        if (m_method == ScanMethod::Fast) {
            const bool wholeWord = hooks.WholeWord ? hooks.WholeWord() : false;
            if (!ahead && k < m_books.size() && Ahead::Workers() > 0)
                ahead = std::make_unique<Ahead>(*this, request, test, wholeWord, asText, k - 1);
            if (ahead)
                scan = ahead->Take(k - 1);
            if (!ahead || !scan.Opened || scan.WholeWord != wholeWord)
                scan = ScanBookHere(k - 1, request, test, wholeWord, asText);
        } else {
            Collector collector{request, book.Name, scan, asText};
            scan.Read = ScanLineByLine(k - 1, test, hooks, collector);
        }
        if (scan.Read) {
            Merge(scan, book.Name, chapter, request, hooks, outcome);
        } else {
            const QString shown = DisplayPathOnDisk(book.File);
            outcome.UnreadableFiles.append(shown);
            if (hooks.BookUnreadable)
                hooks.BookUnreadable(book.Name, shown);
        }
        if (outcome.MatchCount > request.Limit) {
            outcome.TooMany = true;
            break;
        }
    }
    ahead.reset();
    m_data.resize(0); // the room stays for the next search
    return outcome;
}

// The fast scan's walk over the lines of a book's bytes. Lines are cut
// at LF (a CR before it is dropped) exactly as TextLineReader cuts them. One
// pass over the bytes finds the lines that matter: those that hold the
// query's key (or one of the keys), the lines that begin with "c" or "C"
// (among them the "CHAPTER" lines), and the rare lines that hold a character
// whose capital is ASCII. The walk jumps from one to the next; every other
// line holds no key and its ASCII bytes are all the ASCII its capitals have,
// so it can neither match nor be a "CHAPTER" line. Without keys every line
// matters.
class SearchScanner::FastLines {
public:
    FastLines(const QByteArray& data, const QList<QByteArray>& keys, QList<QString>& labels)
        : m_data(data.constData()), m_size(data.size()), m_labels(labels)
    {
        for (const QByteArray& key : keys) {
            m_keys.emplace_back(key);
            m_span = std::max(m_span, key.size());
        }
    }

    // The current line, without its line end.
    const char* Line() const { return m_data + m_start; }
    qsizetype Length() const { return m_length; }

    // Steps to the line that follows; false at the end of the book.
    bool Next()
    {
        if (m_position >= m_size)
            return false;
        const auto* newline =
            static_cast<const char*>(std::memchr(m_data + m_position, '\n', size_t(m_size - m_position)));
        m_start = m_position;
        if (newline == nullptr) {
            m_length = m_size - m_position;
            m_position = m_size;
        } else {
            const qsizetype end = newline - m_data;
            m_length = end - m_position;
            if (m_length > 0 && m_data[end - 1] == '\r')
                --m_length;
            m_position = end + 1;
        }
        return true;
    }

    // Steps over the lines that cannot matter to the next one that may;
    // false when none is left.
    bool NextThatMatters()
    {
        const qsizetype next = StartOfNextThatMatters();
        if (next >= m_size)
            return false;
        m_position = next;
        return Next();
    }

    // True when the current line holds no character that turns into ASCII
    // when upper-cased, so that its ASCII bytes are its capitals' ASCII.
    bool IsPlain() const { return FindCaseExpanding(Line(), m_length, 0) >= m_length; }

    // A line that holds no key cannot match, if its bytes can be trusted.
    bool MayMatch() const
    {
        if (m_keys.empty())
            return true;
        for (const KeyFinder& key : m_keys) {
            if (key.Find(Line(), m_length, 0) < m_length)
                return true;
        }
        return !IsPlain();
    }

    // The chapter marker test on the current line; sets `label` when it is
    // one.
    bool IsChapterLine(QString& label) const
    {
        const char* line = Line();
        // An ASCII first byte is its own capital's only character.
        if (m_length == 0 || (line[0] != 'C' && line[0] != 'c' && static_cast<unsigned char>(line[0]) < 0x80))
            return false;
        if (IsPlain()) {
            if (m_length < MarkerSize)
                return false;
            for (qsizetype i = 0; i < MarkerSize; ++i) {
                if (LowerAscii(line[i]) != "chapter"[i])
                    return false;
            }
        }
        if (IsAsciiBytes(line, m_length)) {
            // Its capitals are its bytes in capitals: no need to decode it.
            label = Label(LeadingNumberOfBytes(line + MarkerSize, m_length - MarkerSize));
            return true;
        }
        const QString upper = DecodeTextLine(line, m_length).toUpper();
        if (!upper.startsWith(MarkerWord))
            return false;
        label = ChapterLabel(upper);
        return true;
    }

private:
    // The label of chapter `number`, made once per scanner.
    const QString& Label(int number) const
    {
        const auto at = static_cast<qsizetype>(number);
        if (at >= m_labels.size())
            m_labels.resize(at + 1);
        QString& label = m_labels[at];
        if (label.isEmpty())
            label = QString::number(number);
        return label;
    }

    // The start of the line that holds position `at` (at >= the position).
    qsizetype LineStartOf(qsizetype at) const
    {
        const void* newline = memrchr(m_data + m_position, '\n', size_t(at - m_position));
        return newline == nullptr ? m_position : static_cast<const char*>(newline) - m_data + 1;
    }

    // The next line from the position on that may matter; the size when
    // none.
    qsizetype StartOfNextThatMatters() const
    {
        if (m_keys.empty() || m_position >= m_size)
            return m_position;
        const qsizetype found = FindSign(m_position);
        return found < m_size ? LineStartOf(found) : m_size;
    }

    // True when the line that holds `at` matters because of the byte at
    // `at` (at >= 1): a line begins there with "c" or "C", a key starts
    // there, or a character whose capital is ASCII.
    bool IsSign(qsizetype at) const
    {
        if (IsOtherSign(at))
            return true;
        if (static_cast<unsigned char>(m_data[at]) >= 0x80)
            return false;
        for (const KeyFinder& key : m_keys) {
            if (at + key.Size() <= m_size && key.MatchesAt(m_data + at))
                return true;
        }
        return false;
    }

    // IsSign without the keys: a line start with "c" or "C", or a
    // character whose capital is ASCII.
    bool IsOtherSign(qsizetype at) const
    {
        if (m_data[at - 1] == '\n' && (m_data[at] | 0x20) == 'c')
            return true;
        return static_cast<unsigned char>(m_data[at]) >= 0x80 && IsCaseExpandingAt(m_data, m_size, at);
    }

    // The first place from `from` (>= 1) on where IsSign holds; the size
    // when none. With AVX2 or AVX-512, a block of bytes at a time gives the places that may be
    // signs (a line start, the two rarest bytes of a key in their places,
    // a byte that can begin a character of UpperCaseGivesAscii), and only
    // those are looked at. Those characters begin, in UTF-8, with 0xC3
    // (sharp s), 0xC4 (dotless i), 0xC5 (long s, n with apostrophe), 0xC7
    // (j with caron), 0xE1 (U+1E96..U+1E9A) or 0xEF (the ligatures); in
    // Windows-1252 the sharp s is 0xDF. Other bytes from 0x80 up (the
    // pilcrow 0xC2 0xB6, the quotes of 0xE2 0x80) are passed over here.
    qsizetype FindSign(qsizetype from) const
    {
        if (m_keys.size() > OnePassKeys)
            return FindSignPerKey(from);
        qsizetype i = from;
        switch (m_keys.size()) {
        case 1: FindSignBlocks<1>(i); break;
        case 2: FindSignBlocks<2>(i); break;
        default: break;
        }
        for (; i < m_size; ++i) {
            if (IsSign(i))
                return i;
        }
        return m_size;
    }

    // With more keys than this the blocks compare too many bytes: each key
    // is searched on its own instead.
    static constexpr size_t OnePassKeys = 2;

    // FindSign for many keys: the line starts and lead bytes in a pass of
    // their own, each key with its own search, the nearest of them taken.
    // Each search's find is kept until the walk passes it, so each walks
    // the book once.
    qsizetype FindSignPerKey(qsizetype from) const
    {
        if (m_nextKey.empty())
            m_nextKey.assign(m_keys.size(), -1);
        if (m_nextOther < from) {
            qsizetype i = from;
            FindSignBlocks<0>(i);
            while (i < m_size && !IsOtherSign(i))
                ++i;
            m_nextOther = i;
        }
        qsizetype nearest = m_nextOther;
        for (size_t k = 0; k < m_keys.size(); ++k) {
            if (m_nextKey[k] < from)
                m_nextKey[k] = m_keys[k].Find(m_data, m_size, from);
            nearest = std::min(nearest, m_nextKey[k]);
        }
        return nearest;
    }

    // The bytes of a key that a block compares: the rarest two, with the
    // case bit set on letters so that both cases meet them.
    struct Pair {
        qsizetype RarePlace, OtherPlace;
        char Rare, Other, RareCase, OtherCase;
    };
    Pair PairOf(size_t k) const
    {
        const KeyFinder& key = m_keys[k];
        return {key.RarePlace(),
                key.OtherPlace(),
                key.Rare(),
                key.Other(),
                IsAsciiLetter(key.Rare()) ? '\x20' : '\0',
                IsAsciiLetter(key.Other()) ? '\x20' : '\0'};
    }

    // FindSign over whole blocks, for N keys: leaves `i` at the sign found,
    // or where less than a block is left.
    template <size_t N>
    void FindSignBlocks(qsizetype& i) const
    {
        std::array<Pair, N> pairs;
        for (size_t k = 0; k < N; ++k)
            pairs[k] = PairOf(k);
#if defined(QUORVANE_SEARCH_AVX2)
        static const bool Avx512 = __builtin_cpu_supports("avx512bw");
        static const bool Avx2 = __builtin_cpu_supports("avx2");
        if (Avx512)
            FindSignAvx512<N>(pairs, i);
        else if (Avx2)
            FindSignAvx2<N>(pairs, i);
#else
        (void)pairs; // without AVX2 the search goes byte by byte
#endif
    }

#if defined(QUORVANE_SEARCH_AVX2)
    // The same 64 places at a time: true with `i` at the sign found, false
    // with `i` where less than a block is left.
    template <size_t N>
    __attribute__((target("avx512bw"))) bool FindSignAvx512(const std::array<Pair, N>& pairs, qsizetype& i) const
    {
        __m512i rare[N + 1], other[N + 1], rareCase[N + 1],
            otherCase[N + 1]; // NOLINT(modernize-avoid-c-arrays): one spare, N may be 0
        for (size_t k = 0; k < N; ++k) {
            rare[k] = _mm512_set1_epi8(pairs[k].Rare);
            other[k] = _mm512_set1_epi8(pairs[k].Other);
            rareCase[k] = _mm512_set1_epi8(pairs[k].RareCase);
            otherCase[k] = _mm512_set1_epi8(pairs[k].OtherCase);
        }
        const __m512i newline = _mm512_set1_epi8('\n');
        const __m512i lowC = _mm512_set1_epi8('c');
        const __m512i caseBit = _mm512_set1_epi8(0x20);
        const __m512i leadC3 = _mm512_set1_epi8(CharOf(0xC3));
        const __m512i five = _mm512_set1_epi8(5);
        const __m512i leadDF = _mm512_set1_epi8(CharOf(0xDF));
        const __m512i leadE1 = _mm512_set1_epi8(CharOf(0xE1));
        const __m512i leadEF = _mm512_set1_epi8(CharOf(0xEF));
        const char* data = m_data;
        const qsizetype last = m_size - (m_span - 1) - 64;
        for (; i <= last; i += 64) {
            const char* p = data + i;
            const __m512i here = _mm512_loadu_si512(p);
            __mmask64 signs = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(here, leadC3), five)
                              | _mm512_cmpeq_epi8_mask(here, leadDF) | _mm512_cmpeq_epi8_mask(here, leadE1)
                              | _mm512_cmpeq_epi8_mask(here, leadEF)
                              | (_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p - 1), newline)
                                 & _mm512_cmpeq_epi8_mask(_mm512_or_si512(here, caseBit), lowC));
            for (size_t k = 0; k < N; ++k) {
                const __m512i a = _mm512_or_si512(_mm512_loadu_si512(p + pairs[k].RarePlace), rareCase[k]);
                const __m512i b = _mm512_or_si512(_mm512_loadu_si512(p + pairs[k].OtherPlace), otherCase[k]);
                signs |= _mm512_cmpeq_epi8_mask(a, rare[k]) & _mm512_cmpeq_epi8_mask(b, other[k]);
            }
            for (; signs != 0; signs &= signs - 1) {
                const qsizetype at = i + __builtin_ctzll(signs);
                if (IsSign(at)) {
                    i = at;
                    return true;
                }
            }
        }
        return false;
    }

    // The same 32 places at a time.
    template <size_t N>
    __attribute__((target("avx2"))) void FindSignAvx2(const std::array<Pair, N>& pairs, qsizetype& i) const
    {
        __m256i rare[N + 1], other[N + 1], rareCase[N + 1],
            otherCase[N + 1]; // NOLINT(modernize-avoid-c-arrays): one spare, N may be 0
        for (size_t k = 0; k < N; ++k) {
            rare[k] = _mm256_set1_epi8(pairs[k].Rare);
            other[k] = _mm256_set1_epi8(pairs[k].Other);
            rareCase[k] = _mm256_set1_epi8(pairs[k].RareCase);
            otherCase[k] = _mm256_set1_epi8(pairs[k].OtherCase);
        }
        const __m256i newline = _mm256_set1_epi8('\n');
        const __m256i lowC = _mm256_set1_epi8('c');
        const __m256i caseBit = _mm256_set1_epi8(0x20);
        const __m256i leadC3 = _mm256_set1_epi8(CharOf(0xC3));
        const __m256i four = _mm256_set1_epi8(4);
        const __m256i leadDF = _mm256_set1_epi8(CharOf(0xDF));
        const __m256i leadE1 = _mm256_set1_epi8(CharOf(0xE1));
        const __m256i leadEF = _mm256_set1_epi8(CharOf(0xEF));
        for (; i + m_span - 1 + 32 <= m_size; i += 32) {
            const char* p = m_data + i;
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
            const __m256i fromC3 = _mm256_sub_epi8(here, leadC3);
            const __m256i leads =
                _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(fromC3, four), fromC3),
                                                _mm256_cmpeq_epi8(here, leadDF)),
                                _mm256_or_si256(_mm256_cmpeq_epi8(here, leadE1), _mm256_cmpeq_epi8(here, leadEF)));
            __m256i signs =
                _mm256_or_si256(leads, _mm256_and_si256(_mm256_cmpeq_epi8(before, newline),
                                                        _mm256_cmpeq_epi8(_mm256_or_si256(here, caseBit), lowC)));
            for (size_t k = 0; k < N; ++k) {
                const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + pairs[k].RarePlace));
                const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + pairs[k].OtherPlace));
                signs =
                    _mm256_or_si256(signs,
                                    _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, rareCase[k]), rare[k]),
                                                     _mm256_cmpeq_epi8(_mm256_or_si256(b, otherCase[k]), other[k])));
            }
            for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(signs)); mask != 0; mask &= mask - 1) {
                const qsizetype at = i + __builtin_ctz(mask);
                if (IsSign(at)) {
                    i = at;
                    return;
                }
            }
        }
    }
#endif

    const char* m_data;
    qsizetype m_size;
    QList<QString>& m_labels;
    std::vector<KeyFinder> m_keys;
    qsizetype m_span = 1; // the longest key's size
    // FindSignPerKey's finds: each key's, and the other signs'.
    mutable std::vector<qsizetype> m_nextKey;
    mutable qsizetype m_nextOther = -1;
    qsizetype m_position = 0; // the start of the next line
    qsizetype m_start = 0;    // the current line
    qsizetype m_length = 0;
};

// The scan of a book's bytes: the chapter labels, and the lines that may
// match tested.
void SearchScanner::ScanFast(const QByteArray& data, const LineTest& test, bool wholeWord, Collector& collector,
                             QList<QString>& labels)
{
    FastLines lines(data, test.Keys(), labels);
    if (!lines.Next()) // the heading line
        return;
    QString label;
    while (!collector.Full() && lines.NextThatMatters()) {
        // The line after a "CHAPTER" line is tested whatever it holds; a
        // "CHAPTER" line at the end of the file ends an empty chapter.
        if (lines.IsChapterLine(label)) {
            collector.SetChapter(label);
            if (!lines.Next())
                break;
        }
        if (!lines.MayMatch())
            continue;
        TestFastLine(lines, test, wholeWord, collector);
    }
}

void SearchScanner::TestFastLine(FastLines& lines, const LineTest& test, bool wholeWord, Collector& collector)
{
    const char* line = lines.Line();
    const qsizetype length = lines.Length();
    const qsizetype missing = MissingVerseNumberLength(line, length);
    if (missing >= 0) {
        // the note of a verse without text: only its number (ASCII) is tested
        if (!test.MatchesAscii(line, missing, wholeWord))
            return;
        if (IsAsciiBytes(line, length)) {
            collector.MatchAscii(line, length);
        } else {
            collector.MatchBytes(line, length);
        }
    } else if (IsAsciiBytes(line, length)) {
        if (test.MatchesAscii(line, length, wholeWord))
            collector.MatchAscii(line, length);
    } else if (!wholeWord && test.WordsAreAscii() && lines.IsPlain()) {
        // In plain mode ASCII words occur in the capitals of such a line
        // exactly where its bytes hold them: only a match is decoded.
        if (test.MatchesAscii(line, length, false))
            collector.MatchBytes(line, length);
    } else {
        const QString raw = DecodeTextLine(line, length);
        const QString upper = raw.toUpper();
        if (test.Matches(upper, wholeWord))
            collector.Match(raw, &upper);
    }
}

// The plain algorithm over one book: false when the file cannot be opened.
bool SearchScanner::ScanLineByLine(int index, const LineTest& test, const SearchHooks& hooks, Collector& collector)
{
    TextLineReader reader;
    const SearchBook& book = m_books.at(index);
    if (book.InMemory) {
        if (!book.Content)
            return false;
        reader.OpenBytes(*book.Content);
    } else if (!reader.OpenResolved(ResolvedFile(index, false)) && !reader.OpenResolved(ResolvedFile(index, true))) {
        return false;
    }
    QString raw;
    if (!reader.ReadLine(raw)) // the heading line
        return !reader.Failed();
    while (!collector.Full()) {
        if (!reader.ReadLine(raw))
            break;
        QString upper = raw.toUpper();
        if (upper.startsWith(MarkerWord)) {
            collector.SetChapter(ChapterLabel(upper));
            if (!reader.ReadLine(raw))
                break;
            upper = raw.toUpper();
        }
        const bool wholeWord = hooks.WholeWord ? hooks.WholeWord() : false;
        // the note of a verse without text: only its number is tested
        const qsizetype missing = MissingVerseNumberLength(raw);
        if (test.Matches(missing >= 0 ? upper.left(missing) : upper, wholeWord))
            collector.Match(raw, &upper);
    }
    // The rest of a book whose matches passed the limit is read too: a read
    // that fails there makes the book unreadable, as for the fast scan.
    QByteArray rest;
    while (!reader.Failed() && reader.ReadRawLine(rest)) {
    }
    return !reader.Failed();
}

QString SearchRunningMessage()
{
    return QCoreApplication::translate("SearchScan", "A search is already running, please wait until it is finished");
}

QString UnreadableBooksMessage(const QStringList& files)
{
    return QCoreApplication::translate(
               "SearchScan", "These book files are missing or cannot be read; their books were not searched:\r\n%1")
        .arg(files.join(CrLf));
}
