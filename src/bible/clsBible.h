#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>

class MessageSink;
class TextLineReader;

// The text engine of one translation folder (or of the commentary or notes
// folder, which share its layout). Pointed at a folder, it knows the book
// table of both testaments, turns a book, chapter and verse range into
// passage text, parses standard references such as "John 3:16-18" or lists of
// them, and remembers the current passage for titles and navigation.
//
// Paths are written with "\" as the data formats write them and are resolved
// without regard to case when files are opened.
class clsBible {
public:
    struct BookEntry {
        QString Name;      // at most 30 characters, without surrounding spaces
        quint8 Chapters = 0;
    };
    static constexpr int MaxBooks = 100;
    static constexpr int NameLength = 30;

    explicit clsBible(MessageSink* messages = nullptr);

    // The folder; setting it appends "\" when needed, sets the testament
    // paths and loads the two book maps.
    const QString& VersionPath() const { return m_versionPath; }
    void SetVersionPath(const QString& path);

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
    // The passage of one reference or a comma-separated list of them.
    QString Passagebystandard(const QString& refs);
    // The passage of chapter..chapterEnd, verse..verseEnd of the book that a
    // name (or abbreviation, or prefix) designates; 0 means "not given".
    // Throws RuntimeError 53 when the book's file is missing.
    QString passage(const QString& book, int chapter, int verse, int chapterEnd, int verseEnd);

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

private:
    QString PassageOfReference(const QString& ref);
    static void SplitChapterVerse(const QString& text, int& chapter, int& verse);
    quint8 FindBook(QString& book);
    static QString ExpandAbbreviation(const QString& book);
    void LoadMap();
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
    QString m_standardText;
    QString m_separator = QStringLiteral("\r\n");
    bool m_inTextReference = true;
    quint8 m_oldTestamentCount = 39;
    quint8 m_newTestamentCount = 27;
    quint8 m_booksCount = 66;
    std::array<BookEntry, MaxBooks + 1> m_books; // index 1..100

    // Book file paths as resolved on disk, so that a lookup does not search
    // the folders again; dropped when the folder changes.
    QHash<QString, QString> m_resolvedPaths;
    bool m_mapLoaded = false;
    QString m_mapErrorFile;
    QString m_mapErrorMessage;
    int m_lastFilesOpened = 0;
    qint64 m_lastLinesRead = 0;
};
