#include "bible/clsBible.h"

#include "bible/MessageSink.h"
#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "library/ByteScan.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString MarkerWord = QStringLiteral("CHAPTER");

// How many book names looked up are remembered at the most (BookIndex).
constexpr qsizetype MaxKnownNames = 1024;

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Splits one line of a map file into its comma-delimited fields: a field may
// be quoted (and then hold commas and spaces); leading spaces of a field are
// skipped, trailing spaces of an unquoted field dropped. A blank line has no
// fields.
void SplitMapLine(const QString& line, QStringList& fields)
{
    // Fields are appended to what `fields` already holds, so a blank line between two entries, or
    // inside one, changes nothing.
    if (TrimSpaces(line).isEmpty())
        return;
    const qsizetype size = line.size();
    qsizetype i = 0;
    for (;;) {
        while (i < size && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < size && line.at(i) == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is not closed takes the rest of the line. After a closed one, whatever
            // stands before the next comma is skipped.
            const qsizetype end = close < 0 ? size : close;
            field = line.mid(i + 1, end - i - 1);
            i = close < 0 ? size : close + 1;
            while (i < size && line.at(i) != QLatin1Char(','))
                ++i;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? size : comma;
            field = TrimSpaces(line.mid(i, end - i));
            i = end;
        }
        fields.append(field);
        if (i >= size)
            break;
        // A comma at the end of the line leads to one more round, which adds an empty field:
        // "Genesis," gives "Genesis" and "".
        ++i; // the comma
    }
}

// Reads a chapter count field: 0..255, else a run-time error.
quint8 ParseChapterCount(const QString& field)
{
    const QString text = TrimSpaces(field);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        throw RuntimeError(ErrorNumber::TypeMismatch);
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text.at(i)))
            throw RuntimeError(ErrorNumber::TypeMismatch);
        // Growth stops above 255, but the loop goes on to check the remaining characters: "300" is
        // an overflow, "300x" a type mismatch.
        if (value <= 255)
            value = value * 10 + (text.at(i).unicode() - '0');
    }
    // "-0" passes as 0; any other negative number is out of range for the unsigned result.
    if (negative && value != 0)
        throw RuntimeError(ErrorNumber::Overflow);
    if (value > 255)
        throw RuntimeError(ErrorNumber::Overflow);
    return static_cast<quint8>(value);
}

QString ChapterMarker(int chapter)
{
    return MarkerWord + QLatin1Char(' ') + QString::number(chapter);
}

// A chapter range put in order: a missing end is the first chapter, and the
// range is cut to the book's `count` chapters.
void OrderChapterRange(int& chapter, int& chapterEnd, int count)
{
    if (chapterEnd == 0)
        chapterEnd = chapter;
    if (chapterEnd < chapter)
        std::swap(chapter, chapterEnd);
    if (count < chapter)
        chapter = chapterEnd = count;
    if (chapterEnd > count)
        chapterEnd = count;
}

// True when the line, trimmed and in capitals, begins with "CHAPTER".
bool IsMarkerLine(const QString& line, QString& trimmed)
{
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
        ++i;
    if (i >= line.size())
        return false;
    // The first letter is tested before the line is trimmed and put in capitals, which spares that
    // work for most verse lines. `trimmed` is therefore not set on each false return and may be
    // used only after true.
    const QChar first = line.at(i);
    if (first != QLatin1Char('C') && first != QLatin1Char('c'))
        return false;
    trimmed = TrimSpaces(line);
    return trimmed.left(MarkerWord.size()).toUpper() == MarkerWord;
}

// The bytes of one line of a book held whole, without its line end.
struct LineBytes {
    const char* Data = nullptr;
    qsizetype Size = 0;
};

// True when a line could be a chapter marker line: after spaces and tabs it
// starts with C or c (IsMarkerLine decides).
bool MayBeMarkerLine(LineBytes line)
{
    qsizetype i = 0;
    while (i < line.Size && (line.Data[i] == ' ' || line.Data[i] == '\t'))
        ++i;
    return i < line.Size && (line.Data[i] == 'C' || line.Data[i] == 'c');
}

// LeadingNumber over the bytes of a line: its digits are ASCII, and they
// decode to the same characters in UTF-8 and in Windows-1252 alike.
int LeadingNumberOfBytes(LineBytes line)
{
    qsizetype i = 0;
    while (i < line.Size && line.Data[i] == ' ')
        ++i;
    long long value = 0;
    for (; i < line.Size && line.Data[i] >= '0' && line.Data[i] <= '9'; ++i) {
        if (value <= std::numeric_limits<qint16>::max())
            value = value * 10 + (line.Data[i] - '0');
    }
    return ClampToInt16(value);
}

// The line's text as the line reader gives it: an ASCII line as it is, any
// other decoded (DecodeTextLine).
void AppendLineText(QString& text, LineBytes line)
{
    for (qsizetype i = 0; i < line.Size; ++i) {
        if (static_cast<unsigned char>(line.Data[i]) >= 0x80) {
            text += DecodeTextLine(line.Data, line.Size);
            return;
        }
    }
    text += QLatin1StringView(line.Data, line.Size);
}

// True when a path has a ".." part: opened as written it could leave its
// folder (CaseInsensitivePath refuses it).
bool LeavesFolder(const QString& path)
{
    for (const QStringView part : QStringView(path).tokenize(u'/')) {
        for (const QStringView piece : part.tokenize(u'\\')) {
            if (piece == u"..")
                return true;
        }
    }
    return false;
}

// The map file as the error descriptions name it: the translation folder, the
// testament folder and the file, as found on disk ("KJV/OldTest/map.dat").
QString ShortMapName(const QString& written, const QString& resolved, bool inMemory)
{
    QString shown = DisplayPath(resolved.isEmpty() ? written : resolved);
    if (inMemory)
        return shown;
    // The last three parts are kept; with fewer, the maximum keeps the start at 0 and the whole
    // path is shown.
    const QStringList parts = shown.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.mid(std::max<qsizetype>(0, parts.size() - 3)).join(QLatin1Char('/'));
}

} // namespace

// A line of the chapters a passage is read from: a verse line as read, or
// the heading that stands for a chapter marker line.
struct clsBible::ChapterLine {
    QString Text;
    bool Marker = false;
    int Chapter = 0;
};

clsBible::clsBible(MessageSink* messages) : m_messages(messages) {}

void clsBible::Report(const QString& text)
{
    if (m_messages != nullptr)
        m_messages->ShowMessage(text);
}

// Remembers where a path was found on disk, so that repeated reads skip the case-blind search. An
// entry that no longer opens is removed and looked up afresh. Failures are not stored, so a file
// that appears later is found.
bool clsBible::OpenBookFile(TextLineReader& reader, const QString& path)
{
    const auto cached = m_resolvedPaths.constFind(path);
    if (cached != m_resolvedPaths.constEnd()) {
        if (reader.OpenResolved(cached.value()))
            return true;
        m_resolvedPaths.remove(path); // renamed or removed since: look again
    }
    if (!reader.Open(path))
        return false;
    m_resolvedPaths.insert(path, reader.ResolvedPath());
    return true;
}

void clsBible::Forget()
{
    m_resolvedPaths.clear();
    m_cachedBooks.clear();
    m_cachedFolders.clear();
    m_inMemory = false;
    m_bookBytes.clear();
}

void clsBible::SetVersionPath(const QString& path)
{
    // Must come before LoadMap: it also turns m_inMemory off, without which the maps would be
    // expected in memory.
    Forget();
    m_versionPath = path;
    if (!m_versionPath.endsWith(QLatin1Char('\\')) && !m_versionPath.endsWith(QLatin1Char('/')))
        m_versionPath += QLatin1Char('\\');
    // Index 0 is the Old Testament and 1 the New, the same numbers FindBook returns; passage uses
    // them to pick the folder.
    m_testamentPath[0] = m_versionPath + QStringLiteral("oldtest\\");
    m_testamentPath[1] = m_versionPath + QStringLiteral("newtest\\");
    LoadMap();
}

void clsBible::SetVersionBytes(const QByteArray& oldMap, const QByteArray& newMap,
                               const QHash<QString, QByteArray>& bookFiles)
{
    Forget();
    m_inMemory = true;
    // Keys are stored in the form BookFileBytes looks them up, trimmed and in capitals. Forget has
    // to run before this loop, since it empties the table.
    for (auto it = bookFiles.constBegin(); it != bookFiles.constEnd(); ++it)
        m_bookBytes.insert(TrimSpaces(it.key()).toUpper(), it.value());
    m_versionPath.clear();
    m_testamentPath[0] = QStringLiteral("oldtest\\");
    m_testamentPath[1] = QStringLiteral("newtest\\");
    LoadMap(&oldMap, &newMap);
}

// The pointer leads into m_bookBytes and holds only until that table changes. Null means either
// that the source is on disk or that no bytes were given for the book.
const QByteArray* clsBible::BookFileBytes(const QString& bookName) const
{
    if (!m_inMemory)
        return nullptr;
    const auto found = m_bookBytes.constFind(TrimSpaces(bookName).toUpper());
    return found == m_bookBytes.constEnd() ? nullptr : &found.value();
}

void clsBible::LoadMap(const QByteArray* oldMap, const QByteArray* newMap)
{
    // The table is read into a copy and committed only when both maps were
    // read. A failed load leaves no books, unless it reloads the source whose
    // table is in force: that table then stays (it still describes the same
    // translation). Never half a table.
    QString source = m_inMemory ? QStringLiteral("\n memory") : DisplayPath(m_versionPath);
    while (source.size() > 1 && source.endsWith(QLatin1Char('/')))
        source.chop(1);
    m_bookIndexes.clear();
    std::array<BookEntry, MaxBooks + 1> books = m_books;
    int count = 0;
    int oldCount = 0;
    QString file;      // the map being read, as written
    QString shortName; // the same as the error descriptions name it
    m_mapErrorFile.clear();
    m_mapErrorMessage.clear();
    const auto fail = [&](const QString& message) {
        m_mapLoaded = false;
        m_mapErrorFile = m_inMemory ? shortName : DisplayPathOnDisk(file);
        m_mapErrorMessage = message;
        if (m_tableSource != source) {
            m_tableSource.clear();
            m_oldTestamentCount = m_newTestamentCount = m_booksCount = 0;
        }
        Report(m_mapErrorMessage);
    };
    int line = 0;
    try {
        for (int t = 0; t < 2; ++t) {
            file = m_testamentPath[t] + QStringLiteral("map.dat");
            shortName = ShortMapName(file, QString(), m_inMemory);
            line = 0;
            TextLineReader reader;
            if (m_inMemory) {
                reader.OpenBytes(t == 0 ? *oldMap : *newMap);
            } else if (!reader.Open(file)) {
                if (reader.Missing()) {
                    fail(QCoreApplication::translate("clsBible", "%1 is missing or is corrupt")
                             .arg(DisplayPathOnDisk(file)));
                    return;
                }
                throw RuntimeError(ErrorNumber::PathFileAccessError);
            } else {
                shortName = ShortMapName(file, reader.ResolvedPath(), false);
            }
            // Entries are read field by field, as comma-delimited input: an
            // entry may run over a line break.
            QStringList fields;
            QList<int> fieldLines;
            QString text;
            while (reader.ReadLine(text)) {
                ++line;
                SplitMapLine(text, fields);
                while (fieldLines.size() < fields.size())
                    fieldLines.append(line);
            }
            if (reader.Failed()) {
                ++line;
                throw RuntimeError(ErrorNumber::PathFileAccessError);
            }
            for (qsizetype f = 0; f < fields.size(); f += 2) {
                line = fieldLines.at(f);
                if (f + 1 >= fields.size())
                    throw RuntimeError(ErrorNumber::InputPastEndOfFile);
                if (count + 1 > MaxBooks)
                    throw RuntimeError(ErrorNumber::SubscriptOutOfRange);
                line = fieldLines.at(f + 1);
                const quint8 chapters = ParseChapterCount(fields.at(f + 1));
                ++count;
                books[count].Name = TrimSpaces(fields.at(f).left(NameLength));
                books[count].Chapters = chapters;
            }
            if (t == 0)
                oldCount = count;
        }
    } catch (const RuntimeError& error) {
        const QString where =
            line > 0 ? QCoreApplication::translate("clsBible", "%1, line %2").arg(shortName, QString::number(line))
                     : shortName;
        fail(EngineErrorText(error.Number(),
                             QCoreApplication::translate("clsBible", "%1 in %2").arg(error.Description(), where)));
        return;
    }
    m_books = std::move(books);
    for (int i = 1; i <= count; ++i) {
        m_bookKeys[static_cast<size_t>(i)] = BookKey(m_books[static_cast<size_t>(i)].Name);
        m_upperNames[static_cast<size_t>(i)] = m_books[static_cast<size_t>(i)].Name.toUpper();
    }
    m_oldTestamentCount = static_cast<quint8>(oldCount);
    m_newTestamentCount = static_cast<quint8>(count - oldCount);
    m_booksCount = static_cast<quint8>(count);
    m_mapLoaded = true;
    m_tableSource = source;
}

quint8 clsBible::CurrentChapter() const
{
    if (m_firstChapter < 0)
        return 0;
    if (m_firstChapter > 255)
        return 255;
    return static_cast<quint8>(m_firstChapter);
}

QString clsBible::Book(int n) const
{
    // Has to come before the clamping, which would otherwise end at slot 0. In a filled table a
    // number outside the range gives the first or the last book.
    if (m_booksCount == 0)
        return QString();
    if (n < 1)
        n = 1;
    if (n > m_booksCount)
        n = m_booksCount;
    return m_books[static_cast<size_t>(n)].Name;
}

qint16 clsBible::Chapters(int n) const
{
    if (m_booksCount == 0)
        return 0;
    if (n < 1)
        n = 1;
    if (n > m_booksCount)
        n = m_booksCount;
    return m_books[static_cast<size_t>(n)].Chapters;
}

int clsBible::BookIndex(const QString& book)
{
    const auto known = m_bookIndexes.constFind(book);
    if (known != m_bookIndexes.constEnd())
        return known.value();
    const QString name = ExpandAbbreviation(BookKey(book));
    int index = 0;
    // An empty name would be a prefix of every book; it names none.
    for (int i = 1; i <= m_booksCount && !name.isEmpty(); ++i) {
        if (m_bookKeys[static_cast<size_t>(i)].startsWith(name)) {
            index = i;
            break;
        }
    }
    if (m_bookIndexes.size() >= MaxKnownNames)
        m_bookIndexes.clear(); // names typed one after the other stay few
    m_bookIndexes.insert(book, index);
    return index;
}

quint8 clsBible::FindBook(QString& book)
{
    const int i = BookIndex(book);
    if (i == 0)
        return 5;
    book = m_upperNames[static_cast<size_t>(i)];
    m_bookNumber = static_cast<quint8>(i);
    return i > m_oldTestamentCount ? 1 : 0;
}

int clsBible::LastVerseOfChapter(const QString& bookName, int chapter)
{
    chapter = ClampToInt16(chapter);
    QString book = bookName;
    m_testament = FindBook(book);
    if (m_testament == 5)
        return 0;
    int chapterEnd = 0;
    OrderChapterRange(chapter, chapterEnd, Chapters(m_bookNumber));
    int last = 0;
    for (const ChapterLine& line : ReadChapters(book, chapter, chapterEnd)) {
        if (!line.Marker && line.Chapter == chapter)
            last = std::max(last, LeadingNumber(line.Text));
    }
    return last;
}

QString clsBible::passage(const QString& bookName, int chapter, int verse, int chapterEnd, int verseEnd)
{
    chapter = ClampToInt16(chapter);
    verse = ClampToInt16(verse);
    chapterEnd = ClampToInt16(chapterEnd);
    verseEnd = ClampToInt16(verseEnd);
    m_lastFilesOpened = 0;
    m_lastLinesRead = 0;

    QString book = bookName;
    m_testament = FindBook(book);
    if (m_testament == 5)
        return QString();
    m_firstChapter = m_lastChapter = m_firstVerse = m_lastVerse = 0;
    m_chapterPastEnd = std::max(chapter, chapterEnd) > Chapters(m_bookNumber);
    OrderChapterRange(chapter, chapterEnd, Chapters(m_bookNumber));

    if (m_bookCacheDepth > 0 && !m_inMemory) {
        // the book held whole: only the lines given are decoded
        const ListBook& cached = ListBookFor(m_testamentPath[m_testament] + book + QStringLiteral(".dat"));
        m_currentBook = book;
        m_firstChapter = static_cast<qint16>(chapter);
        m_lastChapter = static_cast<qint16>(chapterEnd);
        return PassageOfBook(cached, book, chapter, chapterEnd, verse, verseEnd);
    }
    const std::vector<ChapterLine> lines = ReadChapters(book, chapter, chapterEnd);
    m_currentBook = book;
    m_firstChapter = static_cast<qint16>(chapter);
    m_lastChapter = static_cast<qint16>(chapterEnd);
    if (verse == 0 && verseEnd == 0)
        return WholeChapters(lines);
    return VerseRange(lines, book, chapter, chapterEnd, verse, verseEnd);
}

std::vector<clsBible::ChapterLine> clsBible::ReadChapters(const QString& book, int chapter, int chapterEnd)
{
    const QString path = m_testamentPath[m_testament] + book + QStringLiteral(".dat");
    const QString startMarker = ChapterMarker(chapter);
    TextLineReader reader;
    OpenPassageFile(reader, book, path, startMarker);
    m_lastFilesOpened = 1;
    std::vector<ChapterLine> lines = CollectChapterLines(reader, book, startMarker, ChapterMarker(chapterEnd + 1));
    m_lastLinesRead = reader.LinesRead();
    // A read that failed is no end of the chapter: the passage would be cut.
    if (reader.Failed())
        throw RuntimeError(ErrorNumber::PathFileAccessError, DisplayPathOnDisk(path));
    reader.Close();
    return lines;
}

void clsBible::OpenPassageFile(TextLineReader& reader, const QString& book, const QString& path,
                               const QString& startMarker)
{
    if (m_inMemory) {
        const QByteArray* bytes = BookFileBytes(book);
        if (bytes == nullptr)
            throw RuntimeError(ErrorNumber::FileNotFound, DisplayPathOnDisk(path));
        reader.OpenBytes(*bytes);
    } else if (m_bookCacheDepth > 0) {
        // The scan starts at the first line it would collect: the lines
        // before it are all skipped.
        const ListBook& cached = ListBookFor(path);
        const qsizetype at = cached.Markers.value(startMarker, -1);
        reader.OpenBytes(at < 0 ? QByteArray()
                                : QByteArray::fromRawData(cached.Bytes.constData() + at, cached.Bytes.size() - at));
    } else if (!OpenBookFile(reader, path)) {
        throw RuntimeError(reader.Missing() ? ErrorNumber::FileNotFound : ErrorNumber::PathFileAccessError,
                           DisplayPathOnDisk(path));
    }
}

std::vector<clsBible::ChapterLine> clsBible::CollectChapterLines(TextLineReader& reader, const QString& book,
                                                                 const QString& startMarker,
                                                                 const QString& endMarker) const
{
    std::vector<ChapterLine> lines;
    bool collecting = false;
    int lineChapter = 0;
    QString line;
    QString trimmed;
    while (reader.ReadLine(line)) {
        if (IsMarkerLine(line, trimmed)) {
            const QString marker = trimmed.toUpper();
            if (collecting && marker == endMarker)
                break;
            if (marker == startMarker)
                collecting = true;
            if (!collecting)
                continue;
            lineChapter = LeadingNumber(trimmed.mid(MarkerWord.size()));
            if (m_inTextReference)
                lines.push_back({book + QLatin1Char(' ') + QString::number(lineChapter), true, lineChapter});
        } else if (collecting) {
            lines.push_back({line, false, lineChapter});
        }
    }
    return lines;
}

QString clsBible::WholeChapters(const std::vector<ChapterLine>& lines) const
{
    QString result;
    for (const ChapterLine& line : lines)
        result += line.Text + m_separator;
    return result;
}

QString clsBible::VerseRange(const std::vector<ChapterLine>& lines, const QString& book, int chapter, int chapterEnd,
                             int verse, int verseEnd)
{
    if (verse == 0)
        verse = 1;
    if (verseEnd == 0 && chapter == chapterEnd)
        verseEnd = verse;
    const size_t first = FirstLineOfVerse(lines, verse);
    if (first == lines.size())
        return QString();
    QString result;
    for (size_t i = first; i < lines.size(); ++i) {
        result += lines[i].Text + m_separator;
        if (verseEnd != 0 && !lines[i].Marker && lines[i].Chapter == chapterEnd
            && LeadingNumber(lines[i].Text) == verseEnd)
            break;
    }
    m_firstVerse = static_cast<qint16>(verse);
    m_lastVerse = static_cast<qint16>(verseEnd);
    if (m_inTextReference)
        return book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(' ') + CrLf + result;
    return result;
}

size_t clsBible::FirstLineOfVerse(const std::vector<ChapterLine>& lines, int verse)
{
    const QString verseDigits = QString::number(verse);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].Marker && lines[i].Text.startsWith(verseDigits))
            return i;
    }
    return lines.size();
}

QString clsBible::PassageOfItem(const ReferenceItem& item)
{
    if (!item.Resolvable)
        return QString(); // more than one "-": the state stays as it was
    // No current book yet: the item is read as a reference of its own.
    if (item.ContinuesBook && m_currentBook.isEmpty())
        return PassageOfItem(ParseReference(item.Text));
    const QString& book = item.ContinuesBook ? m_currentBook : item.Book;
    // in a book of one chapter numbers without a verse may be verses
    if (const ReferenceItem verses = AsVersesOfTheOnlyChapter(item); verses.Verse != item.Verse) {
        const int index = BookIndex(book);
        if (index != 0 && m_books[static_cast<size_t>(index)].Chapters == 1)
            return passage(book, verses.Chapter, verses.Verse, verses.ChapterEnd, verses.VerseEnd);
    }
    return passage(book, item.Chapter, item.Verse, item.ChapterEnd, item.VerseEnd);
}

QString clsBible::PassageOfReference(const QString& ref)
{
    return PassageOfItem(ParseReference(ref));
}

QString clsBible::ResolveInFolder(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = path.mid(cut + 1);
    if (cut < 0 || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || LeavesFolder(path))
        return CaseInsensitivePath(path);
    const QString folder = path.left(cut);
    auto listed = m_cachedFolders.find(folder);
    if (listed == m_cachedFolders.end()) {
        FolderEntries entries;
        entries.Resolved = CaseInsensitivePath(folder);
        const QFileInfo info(entries.Resolved);
        if (!entries.Resolved.isEmpty() && info.isDir())
            entries.Names =
                QDir(entries.Resolved)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        listed = m_cachedFolders.insert(folder, entries);
    }
    const FolderEntries& entries = listed.value();
    if (entries.Names.isEmpty())
        return CaseInsensitivePath(path);
    // the rule of CaseInsensitivePath: the name as written, else the first
    // entry equal to it without regard to case
    QString found = entries.Names.contains(name) ? name : QString();
    const QString wanted = name.toUpper();
    for (qsizetype i = 0; found.isEmpty() && i < entries.Names.size(); ++i) {
        const QString& entry = entries.Names.at(i);
        if (entry.compare(name, Qt::CaseInsensitive) == 0 || entry.toUpper() == wanted)
            found = entry;
    }
    if (found.isEmpty())
        return CaseInsensitivePath(path);
    return entries.Resolved.endsWith(QLatin1Char('/')) ? entries.Resolved + found
                                                       : entries.Resolved + QLatin1Char('/') + found;
}

QByteArray clsBible::ReadBookFileWhole(const QString& path)
{
    QFile file;
    const auto cached = m_resolvedPaths.constFind(path);
    if (cached != m_resolvedPaths.constEnd()) {
        file.setFileName(cached.value());
        if (!file.open(QIODevice::ReadOnly))
            m_resolvedPaths.remove(path); // renamed or removed since: look again
    }
    if (!file.isOpen()) {
        // The path as written first; its letter case is resolved (a look-up
        // of the folders on the way) only when that fails.
        if (!LeavesFolder(path)) {
            file.setFileName(DisplayPath(path));
            (void)file.open(QIODevice::ReadOnly);
        }
        if (!file.isOpen()) {
            const QString resolved = ResolveInFolder(path);
            const QFileInfo info(resolved);
            if (resolved.isEmpty() || !info.exists() || info.isDir())
                throw RuntimeError(ErrorNumber::FileNotFound, DisplayPathOnDisk(path));
            file.setFileName(resolved);
            if (!file.open(QIODevice::ReadOnly))
                throw RuntimeError(ErrorNumber::PathFileAccessError, DisplayPathOnDisk(path));
        }
        m_resolvedPaths.insert(path, file.fileName());
    }
    QByteArray bytes = file.readAll();
    // A read that failed is no end of the book.
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(ErrorNumber::PathFileAccessError, DisplayPathOnDisk(path));
    return bytes;
}

const clsBible::ListBook& clsBible::ListBookFor(const QString& path)
{
    const auto found = m_cachedBooks.constFind(path);
    if (found != m_cachedBooks.constEnd())
        return found.value();
    ListBook book;
    book.Bytes = ReadBookFileWhole(path);
    // Lines end at a line feed (a carriage return before it is part of the
    // line end); a marker line starts, after spaces and tabs, with C or c.
    // The lines that can be one are found a block of bytes at a time: the
    // first line, and every line feed followed by C or c, a space or a tab.
    const QByteArray& bytes = book.Bytes;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    const qsizetype first = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto consider = [&](qsizetype start) {
        const auto* feed = static_cast<const char*>(std::memchr(data + start, '\n', static_cast<size_t>(size - start)));
        const qsizetype end = feed == nullptr ? size : feed - data;
        const LineBytes line{data + start, end - start - (end > start && data[end - 1] == '\r' ? 1 : 0)};
        QString trimmed;
        if (MayBeMarkerLine(line) && IsMarkerLine(DecodeTextLine(line.Data, line.Size), trimmed))
            book.MarkerLines.push_back(
                {start, trimmed.toUpper(), LeadingNumber(QStringView(trimmed).mid(MarkerWord.size()).toString())});
    };
    if (first < size)
        consider(first);
    for (const BytePair pair : {BytePair{'\n', 0, 'c', 0x20}, BytePair{'\n', 0, ' ', 0}, BytePair{'\n', 0, '\t', 0}}) {
        for (qsizetype at = FindBytePair(data, size, first, pair); at < size;
             at = FindBytePair(data, size, at + 1, pair)) {
            if (at + 1 < size)
                consider(at + 1);
        }
    }
    std::sort(book.MarkerLines.begin(), book.MarkerLines.end(),
              [](const MarkerLine& a, const MarkerLine& b) { return a.Start < b.Start; });
    // the first line of each marker
    for (const MarkerLine& marker : book.MarkerLines) {
        if (!book.Markers.contains(marker.Upper))
            book.Markers.insert(marker.Upper, marker.Start);
    }
    return m_cachedBooks.emplace(path, std::move(book)).value();
}

QString clsBible::PassageOfBook(const ListBook& cached, const QString& book, int chapter, int chapterEnd, int verse,
                                int verseEnd)
{
    m_lastFilesOpened = 1;
    m_lastLinesRead = 0;
    const QString startMarker = ChapterMarker(chapter);
    const qsizetype at = cached.Markers.value(startMarker, -1);
    if (at < 0)
        return QString();
    const bool whole = verse == 0 && verseEnd == 0;
    if (!whole) {
        if (verse == 0)
            verse = 1;
        if (verseEnd == 0 && chapter == chapterEnd)
            verseEnd = verse;
    }
    const QByteArray verseDigits = QByteArray::number(verse);
    const QString endMarker = ChapterMarker(chapterEnd + 1);
    const char* data = cached.Bytes.constData();
    const qsizetype size = cached.Bytes.size();
    QString result;
    bool collecting = false;
    bool started = whole; // a range starts at the first line of its verse
    int lineChapter = 0;
    // the next marker line from here on
    auto marker = std::lower_bound(cached.MarkerLines.begin(), cached.MarkerLines.end(), at,
                                   [](const MarkerLine& line, qsizetype place) { return line.Start < place; });
    for (qsizetype start = at; start < size;) {
        const auto* feed = static_cast<const char*>(std::memchr(data + start, '\n', static_cast<size_t>(size - start)));
        const qsizetype end = feed == nullptr ? size : feed - data;
        const LineBytes line{data + start, end - start - (end > start && data[end - 1] == '\r' ? 1 : 0)};
        ++m_lastLinesRead;
        if (marker != cached.MarkerLines.end() && marker->Start == start) {
            const MarkerLine& markerLine = *marker++;
            start = end + 1;
            if (collecting && markerLine.Upper == endMarker)
                break;
            if (markerLine.Upper == startMarker)
                collecting = true;
            if (!collecting)
                continue;
            lineChapter = markerLine.Chapter;
            if (m_inTextReference && started)
                result += book + QLatin1Char(' ') + QString::number(lineChapter) + m_separator;
            continue;
        }
        start = end + 1;
        if (!collecting)
            continue;
        if (!started) {
            if (!QByteArrayView(line.Data, line.Size).startsWith(verseDigits))
                continue;
            started = true;
        }
        AppendLineText(result, line);
        result += m_separator;
        if (!whole && verseEnd != 0 && lineChapter == chapterEnd && LeadingNumberOfBytes(line) == verseEnd)
            break;
    }
    if (whole || !started)
        return result;
    m_firstVerse = static_cast<qint16>(verse);
    m_lastVerse = static_cast<qint16>(verseEnd);
    if (m_inTextReference)
        return book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(' ') + CrLf + result;
    return result;
}

template <typename Each>
QString clsBible::PassageOfList(const QString& refs, Each each)
{
    const QList<ReferenceItem> items = ParseReferenceList(refs);
    std::optional<BookCache> cache;
    if (items.size() > 1)
        cache.emplace(*this);
    m_booksPastEnd.clear();
    QString result;
    for (const ReferenceItem& item : items) {
        m_chapterPastEnd = false;
        const QString text = PassageOfItem(item);
        if (m_chapterPastEnd && !text.isEmpty() && !m_booksPastEnd.contains(m_bookNumber))
            m_booksPastEnd.append(m_bookNumber);
        each(text);
        result += text;
    }
    return result;
}

QString clsBible::ChaptersPastTheEnd() const
{
    QStringList notes;
    for (const int book : m_booksPastEnd) {
        const int chapters = Chapters(book);
        notes.append((chapters == 1 ? QCoreApplication::translate("clsBible", "%1 has %2 chapter")
                                    : QCoreApplication::translate("clsBible", "%1 has %2 chapters"))
                         .arg(Book(book), QString::number(chapters)));
    }
    return notes.join(QStringLiteral("; "));
}

QString clsBible::Passagebystandard(const QString& refs)
{
    return PassageOfList(refs, [](const QString&) {});
}

QString clsBible::PassageAndTitle(const QString& refs, QString& title)
{
    QStringList standards;
    QString result = PassageOfList(refs, [&](const QString& text) {
        // Items without text add nothing to the title. If none has any, the title is made from the
        // state the last calls left behind.
        if (!text.isEmpty())
            standards.append(Standard());
    });
    title = standards.isEmpty() ? Standard() : standards.join(QStringLiteral(", "));
    return result;
}

QString clsBible::Standard()
{
    m_standardText = StandardReference(m_currentBook, m_firstChapter, m_firstVerse, m_lastChapter, m_lastVerse);
    return m_standardText;
}
