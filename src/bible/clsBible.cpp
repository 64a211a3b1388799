#include "bible/clsBible.h"

#include "bible/MessageSink.h"
#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bible/clsSeparation.h"
#include "platform/CaseInsensitivePath.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString MarkerWord = QStringLiteral("CHAPTER");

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
        if (value <= 255)
            value = value * 10 + (text.at(i).unicode() - '0');
    }
    if (negative && value != 0)
        throw RuntimeError(ErrorNumber::Overflow);
    if (value > 255)
        throw RuntimeError(ErrorNumber::Overflow);
    return static_cast<quint8>(value);
}

struct CollectedLine {
    QString Text;
    bool Marker = false;
    int Chapter = 0;
};

// True when the line, trimmed and in capitals, begins with "CHAPTER".
bool IsMarkerLine(const QString& line, QString& trimmed)
{
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
        ++i;
    if (i >= line.size())
        return false;
    const QChar first = line.at(i);
    if (first != QLatin1Char('C') && first != QLatin1Char('c'))
        return false;
    trimmed = TrimSpaces(line);
    return trimmed.left(MarkerWord.size()).toUpper() == MarkerWord;
}

} // namespace

clsBible::clsBible(MessageSink* messages) : m_messages(messages) {}

void clsBible::Report(const QString& text)
{
    if (m_messages != nullptr)
        m_messages->ShowMessage(text);
}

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

void clsBible::SetVersionPath(const QString& path)
{
    m_resolvedPaths.clear();
    m_versionPath = path;
    if (!m_versionPath.endsWith(QLatin1Char('\\')) && !m_versionPath.endsWith(QLatin1Char('/')))
        m_versionPath += QLatin1Char('\\');
    m_testamentPath[0] = m_versionPath + QStringLiteral("oldtest\\");
    m_testamentPath[1] = m_versionPath + QStringLiteral("newtest\\");
    LoadMap();
}

void clsBible::LoadMap()
{
    // The table is read into a copy and committed only when both maps were
    // read: a failed load leaves the previous table and counts in force.
    std::array<BookEntry, MaxBooks + 1> books = m_books;
    int count = 0;
    int oldCount = 0;
    QString file;
    m_mapErrorFile.clear();
    m_mapErrorMessage.clear();
    try {
        for (int t = 0; t < 2; ++t) {
            file = m_testamentPath[t] + QStringLiteral("map.dat");
            TextLineReader reader;
            if (!reader.Open(file)) {
                if (reader.Missing()) {
                    m_mapLoaded = false;
                    m_mapErrorFile = DisplayPath(file);
                    m_mapErrorMessage = m_mapErrorFile + QStringLiteral(" is missing or is corrupt");
                    Report(m_mapErrorMessage);
                    return;
                }
                throw RuntimeError(ErrorNumber::PathFileAccessError);
            }
            QStringList fields;
            QString line;
            while (reader.ReadLine(line))
                SplitMapLine(line, fields);
            for (qsizetype f = 0; f < fields.size(); f += 2) {
                if (f + 1 >= fields.size())
                    throw RuntimeError(ErrorNumber::InputPastEndOfFile);
                if (count + 1 > MaxBooks)
                    throw RuntimeError(ErrorNumber::SubscriptOutOfRange);
                const quint8 chapters = ParseChapterCount(fields.at(f + 1));
                ++count;
                books[count].Name = TrimSpaces(fields.at(f).left(NameLength));
                books[count].Chapters = chapters;
            }
            if (t == 0)
                oldCount = count;
        }
    } catch (const RuntimeError& error) {
        m_mapLoaded = false;
        m_mapErrorFile = DisplayPath(file);
        m_mapErrorMessage = EngineErrorText(error.Number(), error.Description());
        Report(m_mapErrorMessage);
        return;
    }
    m_books = std::move(books);
    m_oldTestamentCount = static_cast<quint8>(oldCount);
    m_newTestamentCount = static_cast<quint8>(count - oldCount);
    m_booksCount = static_cast<quint8>(count);
    m_mapLoaded = true;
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

QString clsBible::ExpandAbbreviation(const QString& book)
{
    static const std::pair<const char*, const char*> Table[] = {
        {"DT", "DEU"},    {"JDG", "JUD"},   {"JG", "JUD"},     {"SS", "SONG"},   {"SOS", "SONG"},
        {"JNH", "JONAH"}, {"MT", "MAT"},    {"MK", "MARK"},    {"MR", "MARK"},   {"LK", "LUKE"},
        {"JN", "JOHN"},   {"PHP", "PHILI"}, {"PHM", "PHILE"},  {"JAS", "JAMES"}, {"1JN", "1JOHN"},
        {"2JN", "2JOHN"}, {"3JN", "3JOHN"},
    };
    const QString name = TrimSpaces(book).toUpper();
    for (const auto& [typed, becomes] : Table) {
        if (name == QLatin1String(typed))
            return QString::fromLatin1(becomes);
    }
    return name;
}

quint8 clsBible::FindBook(QString& book)
{
    const QString name = ExpandAbbreviation(TrimSpaces(book).toUpper());
    // An empty name would be a prefix of every book; it names none.
    if (name.isEmpty())
        return 5;
    for (int i = 1; i <= m_booksCount; ++i) {
        const QString full = m_books[static_cast<size_t>(i)].Name.toUpper();
        if (full.left(name.size()) == name) {
            book = full;
            m_bookNumber = static_cast<quint8>(i);
            return i > m_oldTestamentCount ? 1 : 0;
        }
    }
    return 5;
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

    if (chapterEnd == 0)
        chapterEnd = chapter;
    if (chapterEnd < chapter)
        std::swap(chapter, chapterEnd);
    const int count = Chapters(m_bookNumber);
    if (count < chapter)
        chapter = chapterEnd = count;
    if (chapterEnd > count)
        chapterEnd = count;

    const QString path = m_testamentPath[m_testament] + book + QStringLiteral(".dat");
    TextLineReader reader;
    if (!OpenBookFile(reader, path))
        throw RuntimeError(reader.Missing() ? ErrorNumber::FileNotFound : ErrorNumber::PathFileAccessError,
                           DisplayPath(path));
    m_lastFilesOpened = 1;

    const QString startMarker = MarkerWord + QLatin1Char(' ') + QString::number(chapter);
    const QString endMarker = MarkerWord + QLatin1Char(' ') + QString::number(chapterEnd + 1);
    std::vector<CollectedLine> lines;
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
    m_lastLinesRead = reader.LinesRead();
    reader.Close();

    m_currentBook = book;
    m_firstChapter = static_cast<qint16>(chapter);
    m_lastChapter = static_cast<qint16>(chapterEnd);

    QString result;
    if (verse == 0 && verseEnd == 0) {
        for (const CollectedLine& collected : lines)
            result += collected.Text + m_separator;
        return result;
    }
    if (verse == 0)
        verse = 1;
    if (verseEnd == 0 && chapter == chapterEnd)
        verseEnd = verse;

    const QString verseDigits = QString::number(verse);
    size_t first = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].Marker && lines[i].Text.startsWith(verseDigits)) {
            first = i;
            break;
        }
    }
    if (first == lines.size())
        return QString();
    for (size_t i = first; i < lines.size(); ++i) {
        result += lines[i].Text + m_separator;
        if (verseEnd != 0 && !lines[i].Marker && lines[i].Chapter == chapterEnd
            && LeadingNumber(lines[i].Text) == verseEnd)
            break;
    }
    m_firstVerse = static_cast<qint16>(verse);
    m_lastChapter = static_cast<qint16>(chapterEnd);
    m_lastVerse = static_cast<qint16>(verseEnd);
    if (m_inTextReference)
        return book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(' ') + CrLf + result;
    return result;
}

void clsBible::SplitChapterVerse(const QString& text, int& chapter, int& verse)
{
    chapter = 0;
    verse = 0;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        chapter = LeadingNumber(text.left(colon));
        verse = LeadingNumber(text.mid(colon + 1));
    } else {
        chapter = LeadingNumber(text);
    }
}

QString clsBible::PassageOfReference(const QString& ref)
{
    QString r = TrimSpaces(ref).toUpper();
    if (!r.isEmpty() && IsAsciiDigit(r.at(0)))
        r = r.left(1) + TrimSpaces(r.mid(1));
    if (!r.contains(QLatin1Char(' ')))
        r += QStringLiteral(" 1");
    const qsizetype space = r.indexOf(QLatin1Char(' '));
    const QString book = r.left(space + 1);
    const QString rest = TrimSpaces(r.mid(space + 1));

    clsSeparation parts;
    parts.SetSeparator(QStringLiteral("-"));
    parts.SetPhrase(rest);
    int chapter = 0;
    int verse = 0;
    if (parts.MaxItems() == 1) {
        SplitChapterVerse(rest, chapter, verse);
        return passage(book, chapter, verse, 0, 0);
    }
    if (parts.MaxItems() == 2) {
        SplitChapterVerse(parts.Item(1), chapter, verse);
        QString end = parts.Item(2);
        if (verse != 0 && !end.contains(QLatin1Char(':')))
            end = QString::number(chapter) + QLatin1Char(':') + end;
        int chapterEnd = 0;
        int verseEnd = 0;
        SplitChapterVerse(end, chapterEnd, verseEnd);
        return passage(book, chapter, verse, chapterEnd, verseEnd);
    }
    return QString();
}

QString clsBible::Passagebystandard(const QString& refs)
{
    clsSeparation items;
    items.SetSeparator(QStringLiteral(","));
    items.SetPhrase(refs);
    QString result = PassageOfReference(items.Item(1));
    for (int i = 2; i <= items.MaxItems(); ++i) {
        const QString item = items.Item(i);
        if (StartsWithDigit(item.left(1)))
            result += PassageOfReference(m_currentBook + QLatin1Char(' ') + item);
        else
            result += PassageOfReference(item);
    }
    return result;
}

QString clsBible::Standard()
{
    QString s = m_currentBook + QLatin1Char(' ') + QString::number(m_firstChapter);
    if (m_firstVerse != 0)
        s += QLatin1Char(':') + QString::number(m_firstVerse);
    if (m_lastChapter != 0 && m_lastChapter != m_firstChapter) {
        s += QLatin1Char('-') + QString::number(m_lastChapter);
        if (m_lastVerse != 0)
            s += QLatin1Char(':') + QString::number(m_lastVerse);
    } else if (m_lastVerse != m_firstVerse) {
        s += QLatin1Char('-') + QString::number(m_lastVerse);
    }
    m_standardText = s;
    return s;
}
