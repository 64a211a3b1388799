#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class MessageSink;
class TextLineReader;
struct ReferenceItem;

// The text engine of one translation folder (or of the commentary or notes
// folder, which share its layout). Pointed at a folder, it knows the book
// table of both testaments, turns a book, chapter and verse range into
// passage text, reads the passages of references such as "John 3:16-18" or
// lists of them (read by the grammar of ReferenceGrammar.h), and remembers
// the current passage for titles and navigation.
//
// Paths are written with "\" as the data formats write them and are resolved
// without regard to case when files are opened.
class clsBible {
public:
    struct BookEntry {
        QString Name; // at most 30 characters, without surrounding spaces
        quint8 Chapters = 0;
    };
    static constexpr int MaxBooks = 100;
    static constexpr int NameLength = 30;

    explicit clsBible(MessageSink* messages = nullptr);

    // The folder; setting it appends "\" when needed, sets the testament
    // paths and loads the two book maps. A load that fails leaves no books
    // (counts 0), except that reloading the folder whose table is in force
    // keeps that table.
    const QString& VersionPath() const { return m_versionPath; }
    void SetVersionPath(const QString& path);
    // The same over a translation held in memory (tests, fuzzing): the bytes
    // of the two map files and the book files by book name (compared without
    // regard to case; a book without an entry is a missing file). Errors name
    // the files as "oldtest/map.dat" and "newtest/NAME.dat". Loading bytes
    // again counts as reloading the same translation.
    void SetVersionBytes(const QByteArray& oldMap, const QByteArray& newMap,
                         const QHash<QString, QByteArray>& bookFiles = {});
    bool InMemory() const { return m_inMemory; }
    // The bytes of a book file of an engine held in memory; nullptr when the
    // engine reads a folder or has no such book file.
    const QByteArray* BookFileBytes(const QString& bookName) const;

    bool InTextReference() const { return m_inTextReference; }
    void SetInTextReference(bool value) { m_inTextReference = value; }
    quint8 OldTestamentCount() const { return m_oldTestamentCount; }
    quint8 NewTestamentCount() const { return m_newTestamentCount; }
    quint8 BooksCount() const { return m_booksCount; }
    const QString& Separator() const { return m_separator; }
    void SetSeparator(const QString& value) { m_separator = value; }
    const QString& VersionInitial() const { return m_versionInitial; }
    void SetVersionInitial(const QString& value) { m_versionInitial = value; }

    // State of the last passage lookup.
    quint8 Testament() const { return m_testament; }
    quint8 BookNumber() const { return m_bookNumber; }
    const QString& CurrentBook() const { return m_currentBook; }
    quint8 CurrentChapter() const;

    // Book name and chapter count of book n, n clamped into 1..BooksCount().
    QString Book(int n) const;
    qint16 Chapters(int n) const;

    // The standard form of the current passage, e.g. "JOHN 3:16-18".
    QString Standard();
    // The passage of one reference or a list of them (see ParseReferenceList).
    QString Passagebystandard(const QString& refs);
    // The same passage, and the title that names every item that gave text:
    // their standard forms joined by ", " ("ROMANS 8:28-30, PSALMS 23").
    // When no item gave text, the title is Standard().
    QString PassageAndTitle(const QString& refs, QString& title);
    // What the last reference or list looked up (Passagebystandard,
    // PassageAndTitle) asked past a book's last chapter, whose last chapter
    // was shown instead: "Genesis has 50 chapters" for each such book, joined
    // by "; "; empty when no item did.
    QString ChaptersPastTheEnd() const;
    // The passage of chapter..chapterEnd, verse..verseEnd of the book that a
    // name (or abbreviation, or prefix) designates; 0 means "not given".
    // Throws RuntimeError 53 when the book's file is missing and 75 when it
    // cannot be read (to its end or to the end of the range).
    QString passage(const QString& book, int chapter, int verse, int chapterEnd, int verseEnd);
    // The number of the last verse of a chapter of the book (0 when the
    // book is not found); the chapter is taken as passage() takes it. The
    // state of the last lookup changes as a lookup of the book does.
    int LastVerseOfChapter(const QString& book, int chapter);

    // The two testament folders (0 Old, 1 New).
    QString TestamentPath(int testament) const { return m_testamentPath[testament == 1 ? 1 : 0]; }
    qint16 FirstChapter() const { return m_firstChapter; }
    qint16 LastChapter() const { return m_lastChapter; }
    qint16 FirstVerse() const { return m_firstVerse; }
    qint16 LastVerse() const { return m_lastVerse; }

    // Outcome of the last map load.
    bool MapLoaded() const { return m_mapLoaded; }
    // The map file that failed (display form) and the message shown; empty
    // after a successful load.
    const QString& MapErrorFile() const { return m_mapErrorFile; }
    const QString& MapErrorMessage() const { return m_mapErrorMessage; }

    // Reading cost of the last passage() call: book files opened and lines
    // read (benchmarks and tests use these to prove the sequential read).
    int LastFilesOpened() const { return m_lastFilesOpened; }
    qint64 LastLinesRead() const { return m_lastLinesRead; }

    // While one lives, each book file the engine reads is read whole once and
    // kept, with the places of its chapters, until the last one goes: a
    // caller that reads many passages in a row (the references of a topic)
    // opens each book once. Passagebystandard does this by itself for a
    // list of several items. Nothing changes in what the passages are.
    class BookCache {
    public:
        explicit BookCache(clsBible& bible) : m_bible(bible) { ++m_bible.m_bookCacheDepth; }
        ~BookCache()
        {
            if (--m_bible.m_bookCacheDepth == 0) {
                m_bible.m_cachedBooks.clear();
                m_bible.m_cachedFolders.clear();
            }
        }
        BookCache(const BookCache&) = delete;
        BookCache& operator=(const BookCache&) = delete;

    private:
        clsBible& m_bible;
    };

private:
    // The steps of passage(), once the book is found and the chapter range
    // put in order and cut to the book.
    struct ChapterLine;
    // The lines of chapters chapter..chapterEnd of the book: its file opened
    // and read from the first chapter's marker line up to the marker line of
    // the chapter after the last. Throws what passage() throws.
    std::vector<ChapterLine> ReadChapters(const QString& book, int chapter, int chapterEnd);
    // The book file held in memory, the one a BookCache holds (opened at the
    // marker line of the first chapter), or the file on disk.
    void OpenPassageFile(TextLineReader& reader, const QString& book, const QString& path, const QString& startMarker);
    // From the startMarker line up to the endMarker line or the end: each
    // marker line as its heading (when InTextReference), each other line as
    // read, with the chapter it stands in.
    std::vector<ChapterLine> CollectChapterLines(TextLineReader& reader, const QString& book,
                                                 const QString& startMarker, const QString& endMarker) const;
    // Every line, each followed by the separator.
    QString WholeChapters(const std::vector<ChapterLine>& lines) const;
    // The lines from the first that begins with the verse's number up to
    // the line of the end verse in the last chapter (or all the rest), each
    // followed by the separator, after the first chapter's heading (when
    // InTextReference), and the first and last verse set. Empty,
    // the verses left 0, when no line begins with the verse's number. Verse
    // 0 is verse 1; no end verse in a single chapter is the first verse.
    QString VerseRange(const std::vector<ChapterLine>& lines, const QString& book, int chapter, int chapterEnd,
                       int verse, int verseEnd);
    // The first line, not a marker, that begins with the verse's digits;
    // lines.size() when none.
    static size_t FirstLineOfVerse(const std::vector<ChapterLine>& lines, int verse);

    QString PassageOfReference(const QString& ref);
    QString PassageOfItem(const ReferenceItem& item);
    // The passages of a reference list, item by item, with `each` called
    // after each item with its text. A list of more than one item reads each
    // book file once (see ListBook).
    template <typename Each>
    QString PassageOfList(const QString& refs, Each each);
    // A chapter marker line of a book held whole: where it starts, its first
    // line in capitals, trimmed, and the chapter number it gives.
    struct MarkerLine {
        qsizetype Start = 0;
        QString Upper;
        int Chapter = 0;
    };
    // A book file read whole for the reference list being read, with the
    // place of each chapter marker line: its first line in capitals, trimmed
    // ("CHAPTER 3"), to the byte where the line starts; and every marker line.
    struct ListBook {
        QByteArray Bytes;
        QHash<QString, qsizetype> Markers;
        std::vector<MarkerLine> MarkerLines; // in file order
    };
    // The book file at `path` for the list being read: read and indexed on
    // first use. Throws what the streaming read would throw.
    const ListBook& ListBookFor(const QString& path);
    // The bytes of the book file at `path`, opened once: as written, else
    // resolved without regard to case. Throws what the streaming read would.
    QByteArray ReadBookFileWhole(const QString& path);
    // CaseInsensitivePath(path), with the folder of the file resolved and
    // listed once while a BookCache lives.
    QString ResolveInFolder(const QString& path);
    // What ReadChapters followed by WholeChapters or VerseRange give, read
    // from the lines of a book held whole: the lines before the verse and
    // after the end verse are only looked at, never decoded.
    QString PassageOfBook(const ListBook& cached, const QString& book, int chapter, int chapterEnd, int verse,
                          int verseEnd);
    quint8 FindBook(QString& book);
    // The number of the book a name designates, as FindBook finds it; 0 when
    // none does.
    int BookIndex(const QString& book);
    void LoadMap(const QByteArray* oldMap = nullptr, const QByteArray* newMap = nullptr);
    void Forget();
    void Report(const QString& text);
    bool OpenBookFile(TextLineReader& reader, const QString& path);

    MessageSink* m_messages;

    std::array<QString, 2> m_testamentPath;
    QString m_versionPath;
    QString m_versionInitial;
    quint8 m_testament = 5;
    QString m_currentBook;
    qint16 m_firstChapter = 0;
    qint16 m_lastChapter = 0;
    quint8 m_bookNumber = 0;
    qint16 m_firstVerse = 0;
    qint16 m_lastVerse = 0;
    // The last passage() was asked a chapter past its book's last one.
    bool m_chapterPastEnd = false;
    // The books of the last list whose items asked past their last chapter.
    QList<int> m_booksPastEnd;
    QString m_standardText;
    QString m_separator = QStringLiteral("\r\n");
    bool m_inTextReference = true;
    quint8 m_oldTestamentCount = 39;
    quint8 m_newTestamentCount = 27;
    quint8 m_booksCount = 66;
    std::array<BookEntry, MaxBooks + 1> m_books; // index 1..100
    // The names as references are matched against them (see BookKey).
    std::array<QString, MaxBooks + 1> m_bookKeys;
    // The names in capitals, as passages name their book.
    std::array<QString, MaxBooks + 1> m_upperNames;
    // The book each name looked up designates (BookIndex), until the next
    // map load.
    QHash<QString, int> m_bookIndexes;
    // The folder (or "memory") whose table is in force; empty before a load.
    QString m_tableSource;
    bool m_inMemory = false;
    QHash<QString, QByteArray> m_bookBytes; // by book name in capitals

    // Book file paths as resolved on disk, so that a lookup does not search
    // the folders again; dropped when the folder changes.
    QHash<QString, QString> m_resolvedPaths;
    bool m_mapLoaded = false;
    QString m_mapErrorFile;
    QString m_mapErrorMessage;
    // The book files read while a BookCache lives (or a reference list of
    // several items is read); dropped after it, so that a changed file is
    // read again by the next call.
    int m_bookCacheDepth = 0;
    QHash<QString, ListBook> m_cachedBooks;
    // The folders of those book files as resolved on disk, and their entries.
    struct FolderEntries {
        QString Resolved;
        QStringList Names;
    };
    QHash<QString, FolderEntries> m_cachedFolders;
    int m_lastFilesOpened = 0;
    qint64 m_lastLinesRead = 0;
};
