#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Verses highlighted in colours, kept in "highlights.dat" of the program
// folder: one line per verse, its standard reference and its colour's name
// as two fields in double quotes joined by a comma ("JOHN 3:16","Yellow"),
// UTF-8, CR LF, as bookmarks.dat writes its lines. A highlight belongs to the
// verse (book, chapter, verse), not to a translation: its book is matched by
// its place in the canon (StandardBooks.h), so every translation that has the
// book shows it on the verse of that number, whatever it calls the book. A
// highlight made in any translation is written with the book's standard
// name.

// The colours a verse can take, in menu order; None is no highlight.
enum class HighlightColour { None, Yellow, Green, Blue, Pink, Orange };

// The five colours, in menu order.
QList<HighlightColour> HighlightColours();
// The name the file (and the command line) writes: "Yellow" ... "Orange";
// "" for None.
QString HighlightColourName(HighlightColour colour);
// The colour a name stands for, in any letter case; nothing for others.
std::optional<HighlightColour> HighlightColourNamed(const QString& name);
// The name as the menus and windows show it (translated).
QString HighlightColourCaption(HighlightColour colour);
// The background drawn behind the verse, 0xRRGGBB: light, so that black
// text reads on it.
unsigned HighlightColourRgb(HighlightColour colour);

// A verse: its book by its standard key (StandardBookKey: "1JOHN" for
// "1 John" and "1 Jn"), its chapter and its number.
struct VerseKey {
    QString Book; // StandardBookKey form: "1JOHN", "SONG OF SOLOMON"
    int Chapter = 0;
    int Verse = 0;

    friend bool operator==(const VerseKey&, const VerseKey&) = default;
};
size_t qHash(const VerseKey& key, size_t seed = 0);

struct Highlight {
    QString Book; // as written ("1JOHN", or "1 JOHN" in a line so written); matched by its standard key
    int Chapter = 0;
    int Verse = 0;
    HighlightColour Colour = HighlightColour::Yellow;

    VerseKey Key() const;
    // The standard reference: "1 JOHN 2:3".
    QString Reference() const;

    friend bool operator==(const Highlight&, const Highlight&) = default;
};

// The file name in the program folder.
inline constexpr char HighlightFileName[] = "highlights.dat";

// The highlight a line holds: two fields, a reference to one verse (a book,
// a chapter and a verse, nothing more) and a colour's name. Nothing for any
// other line. (The file is read on a fast path for the lines in the form
// HighlightLine writes with a standard name; the others come here.)
std::optional<Highlight> ReadHighlightLine(const QString& line);
// The line (without its line end) that stores `highlight`.
QString HighlightLine(const Highlight& highlight);

// What reading the file gave (as BookmarkList).
struct HighlightList {
    QList<Highlight> Highlights; // in file order, one per verse (a later line of a verse wins)
    bool Missing = false;
    bool Failed = false;
    QString Message;                // when Failed: the text to show
    QList<qint64> SkippedLines;     // 1-based numbers of lines that hold no highlight
    QList<QByteArray> DamagedLines; // their bytes, in the same order
};
HighlightList ReadHighlightBytes(const QByteArray& bytes);

// What a change of the file gave.
struct HighlightWriteResult {
    bool Ok = true;
    QString Message;             // when not Ok: the text to show; the file is as it was
    QList<Highlight> Highlights; // when Ok: what the file holds now
    // When Ok and damaged lines of the file were moved to the side file: the
    // text to show, once (the lines are gone from the file).
    QString Notice;

    explicit operator bool() const { return Ok; }
};

// Reads and changes one highlight file. Each change is made over what the
// file holds when it is made (read again first), so two programs working on
// one folder keep each other's highlights: one adds, the other removes,
// nothing is lost. Every write goes to a temporary file renamed over the old
// one (SaveFileWhole).
class HighlightStore {
public:
    explicit HighlightStore(QString path);
    static HighlightStore InProgramFolder(const QString& programFolder);

    const QString& Path() const { return m_path; }
    QString ResolvedPath() const;
    // The side file that keeps damaged lines: the file's name + ".damaged".
    QString DamagedPath() const;

    // Every highlight of the file, read line by line.
    HighlightList Read() const;
    // Gives `verses` the colour `colour` (None removes their highlights) in
    // the file as it is now; the other verses stay as they are. A verse
    // that had no highlight is added at the end. Nothing is written when the
    // file cannot be read, or when its damaged lines cannot be kept first in
    // the side file.
    HighlightWriteResult Change(const QList<Highlight>& verses, HighlightColour colour) const;

private:
    QString ShownPath() const;
    QString m_path;
};

// The highlights a window draws: the file's, read when first asked for and
// again whenever the file changed on disk since (its size or time), so a
// change made by another program on the same folder shows at the next
// chapter; a look-up is one hash probe.
class VerseHighlights {
public:
    explicit VerseHighlights(QString path);
    static VerseHighlights InProgramFolder(const QString& programFolder);

    const HighlightStore& Store() const { return m_store; }

    // Reads the file again when it changed. Returns a message to show once:
    // the file could not be read (told again only when the reason changes).
    QString Refresh();
    // The colour of a verse (None when it has none), as last read.
    HighlightColour ColourOf(const VerseKey& verse) const;
    // The colours of a chapter's verses, by verse number (None for a verse
    // without one); nullptr for a chapter without highlights. One probe.
    const QList<HighlightColour>* ChapterColours(const QString& standardBook, int chapter) const;
    // Every highlight as last read, in file order.
    const QList<Highlight>& All() const { return m_all; }
    bool IsEmpty() const { return m_all.isEmpty(); }

    // HighlightStore::Change; what it wrote becomes what is drawn.
    HighlightWriteResult Change(const QList<Highlight>& verses, HighlightColour colour);
    // The colour chosen last (repeated by its shortcut); Yellow at first.
    HighlightColour LastColour() const { return m_last; }

private:
    struct Stamp {
        bool Exists = false;
        qint64 Size = -1;
        QDateTime Modified;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp StampNow() const;
    void Take(const QList<Highlight>& highlights);

    HighlightStore m_store;
    QList<Highlight> m_all;
    struct ChapterKey {
        QString Book; // standard key
        int Chapter = 0;
        friend bool operator==(const ChapterKey&, const ChapterKey&) = default;
        friend size_t qHash(const ChapterKey& key, size_t seed = 0) { return qHashMulti(seed, key.Book, key.Chapter); }
    };
    QHash<ChapterKey, QList<HighlightColour>> m_chapters;
    std::optional<Stamp> m_read;
    QString m_told;
    HighlightColour m_last = HighlightColour::Yellow;
};

// The verses of a passage box's text: where each verse line stands, and
// which verse it is. A heading line ("JOHN 3 ", as the passages write one
// before each chapter: a book of `books`, the translation's book keys, and a
// chapter alone) names the book and chapter of the lines after it; any other
// line that begins with digits is the verse of that number ("1 JOHN 2" is a
// heading, "1 In the beginning" verse 1). Lines before any heading belong to
// `book` and `chapter` (a passage shown without headings). Lines end at LF
// (CR LF, or the paragraph ends of a document's text).
struct PassageVerse {
    qsizetype Start = 0; // of the line, in the text
    qsizetype Length = 0;
    QString Book; // as the heading writes it, in capitals
    int Chapter = 0;
    int Verse = 0;

    // The verse by its book's name alone (a window that knows the
    // translation goes by the book's place: StandardBooksOf).
    VerseKey Key() const;
};
QList<PassageVerse> PassageVerses(const QString& text, const QSet<QString>& books, const QString& book = QString(),
                                  int chapter = 0);
