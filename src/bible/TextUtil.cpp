/*
 * Gathers the text helpers of the engine: trimming and number parsing, RTF output, chapter
 * replacement in .dat files, occurrence and whole-word search, and word wrapping. Chapter
 * replacement is the longest path: ReplaceChapterText reads the whole file, MarkerLines finds the
 * chapter marker lines, ReplaceChapterPieces describes the new content as views into the old, and
 * SaveFileWhole writes the joined result. The marker code works on raw bytes, so lines that are
 * kept are never decoded and encoded again. The search functions return positions counted from 1,
 * with 0 for not found.
 */
#include "bible/TextUtil.h"

#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "platform/CaseInsensitivePath.h"

#include "Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

bool IsTrimmable(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

QString TrimSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsTrimmable(text.at(start)))
        ++start;
    while (end > start && IsTrimmable(text.at(end - 1)))
        --end;
    // Text with nothing to trim is returned as it is, sharing its data instead of being copied.
    if (start == 0 && end == text.size())
        return text;
    return text.mid(start, end - start);
}

int ClampToInt16(long long value)
{
    if (value > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (value < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<int>(value);
}

// Reads the digits after leading spaces and stops at the first other character: " 12a" gives 12.
// Text without leading digits gives 0, and so does "-5", since signs are not read.
int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    long long value = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Adding digits stops once the value is above 32767, so a long run of digits cannot
        // overflow. "1234567" stops at 123456 and is then clamped to 32767.
        if (value <= std::numeric_limits<qint16>::max())
            value = value * 10 + (c.unicode() - '0');
        ++i;
    }
    return ClampToInt16(value);
}

QString RtfHeader()
{
    return QStringLiteral("{\\rtf {\\colortbl ;\\red255\\green0\\blue0;}");
}

QString RtfFooter()
{
    return QStringLiteral("}");
}

// Converts the caller's string in place, so `text` holds the RTF body afterwards even when the
// wrapped form is returned.
QString PassageToRtf(QString& text, bool wrap)
{
    // The replacement leaves one group open, and the text's own "}" closes it: "{1}" becomes
    // "{\super {\fs0 '}1}".
    text.replace(QLatin1Char('{'), QStringLiteral("{\\super {\\fs0 '}"));
    text.replace(CrLf, QStringLiteral("\\par "));
    text.replace(QLatin1Char('['), QStringLiteral("\\i "));
    // "\i0 " rather than " \i0": the space is the control word's delimiter, not
    // text, so an italic word before a stop reads "good." and not "good .".
    text.replace(QLatin1Char(']'), QStringLiteral("\\i0 "));
    if (!wrap)
        return text;
    // The header comes last because its own braces would be rewritten by the replacements above.
    return RtfHeader() + text + RtfFooter();
}

// Reads a file into `bytes` and tells a missing file, one that does not open and a failed read
// apart. `bytes` is empty after any failure, so a partial read is never left for the caller to
// use.
WholeFileRead ReadWholeFile(const QString& resolvedPath, QByteArray& bytes, QString* reason)
{
    bytes.clear();
    const auto give = [reason](WholeFileRead what, const QString& why) {
        if (reason != nullptr)
            *reason = why;
        return what;
    };
    const QFileInfo info(resolvedPath);
    if (resolvedPath.isEmpty() || !info.exists() || info.isDir())
        return give(WholeFileRead::Missing, QCoreApplication::translate("TextFile", "No such file"));
    QFile file(resolvedPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return give(WholeFileRead::Unopened, file.errorString());
    // Room for the size the file claims and one byte more, so that the read
    // that finds the end needs no new room; a file that grows (or claims no
    // size) is read on in blocks until a read gives nothing.
    constexpr qsizetype Block = 64 * 1024;
    qsizetype used = 0;
    // For a file of 10 bytes there is room for 11: the first read gives 10, and the second asks
    // for one more byte and gets 0, which is the end.
    bytes.resize(std::max<qint64>(file.size(), 0) + 1);
    for (;;) {
        // A full buffer must grow before the read: asking for 0 bytes would return 0 and look like
        // the end of the file. Growing by half the size keeps the number of steps low for large
        // files.
        if (used == bytes.size())
            bytes.resize(used + std::max(Block, used / 2));
        const qint64 got = file.read(bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            bytes.clear();
            return give(WholeFileRead::Failed, file.errorString());
        }
        if (got == 0)
            break;
        used += got;
    }
    bytes.resize(used);
    return give(WholeFileRead::Read, QString());
}

// Finds the line that starts at `position` and gives its bounds as offsets. For "ab\r\ncd" the
// first line has TextEnd 2 and Next 4; the second, from 4, has TextEnd and Next both 6. Next equal
// to TextEnd therefore means a line without a line end. At or past the end it returns false and
// leaves `line` unchanged.
bool LineAt(QByteArrayView bytes, qsizetype position, ByteLine& line)
{
    const qsizetype size = bytes.size();
    if (position >= size)
        return false;
    const char* data = bytes.data();
    const auto* newline = static_cast<const char*>(std::memchr(data + position, '\n', size_t(size - position)));
    line.Start = position;
    if (newline == nullptr) {
        line.TextEnd = size;
        line.Next = size;
        return true;
    }
    const qsizetype end = newline - data;
    // A CR counts as part of the line end only if it lies within this line, hence the comparison
    // with position.
    line.TextEnd = end > position && data[end - 1] == '\r' ? end - 1 : end;
    line.Next = end + 1;
    return true;
}

namespace {

constexpr QByteArrayView MarkerWord = "CHAPTER";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The line without the bytes TrimSpaces takes off its ends. Those are ASCII,
// so this is the trimmed decoded line's bytes whatever the line's encoding.
QByteArrayView TrimBlanks(QByteArrayView line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && IsBlank(line[start]))
        ++start;
    while (end > start && IsBlank(line[end - 1]))
        --end;
    return line.sliced(start, end - start);
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when `text` starts with the word "CHAPTER" in any letter case. The
// decoded line, in capitals, starts with "CHAPTER" only then: the other
// characters whose capitals hold one of its letters (ẖ, ẗ, ẚ and the
// ligatures ﬅ and ﬆ, whose capitals are two characters) bring along one
// that is not in the word, and a line that is not valid UTF-8 is read as
// Windows-1252, whose bytes from 0x80 up have no such capital.
bool StartsWithMarkerWord(QByteArrayView text)
{
    if (text.size() < MarkerWord.size())
        return false;
    for (qsizetype i = 0; i < MarkerWord.size(); ++i) {
        if (AsciiUpper(text[i]) != MarkerWord[i])
            return false;
    }
    return true;
}

} // namespace

namespace {

// The rest of a marker line of `number` after the word: " n".
class MarkerNumberText {
public:
    explicit MarkerNumberText(long long number)
    {
        // to_chars writes no terminating zero, so the length is taken from the end pointer. The 24
        // bytes hold the space and any 64-bit number, which needs at most 20 characters with its
        // sign.
        m_text[0] = ' ';
        m_size = std::to_chars(m_text + 1, m_text + sizeof m_text, number).ptr - m_text;
    }
    // The view points into this object and must not outlive it.
    QByteArrayView View() const { return {m_text, m_size}; }

private:
    char m_text[24] = {};
    qsizetype m_size = 0;
};

} // namespace

// Stricter than ChapterMarkerNumber: exactly one space and no leading zeros are accepted. "CHAPTER
// 3" and "CHAPTER 03" are not markers of chapter 3 here, though the other function reads 3 from
// both.
bool IsChapterMarkerOf(QByteArrayView line, int chapter)
{
    const QByteArrayView text = TrimBlanks(line);
    return StartsWithMarkerWord(text) && text.sliced(MarkerWord.size()) == MarkerNumberText(chapter).View();
}

// Returns -1 for a line that is no marker and 0 for the word without a number. The space is
// optional, so "chapter12" gives 12, and text after the digits is ignored.
int ChapterMarkerNumber(QByteArrayView line)
{
    const QByteArrayView text = TrimBlanks(line);
    if (!StartsWithMarkerWord(text))
        return -1;
    qsizetype i = MarkerWord.size();
    while (i < text.size() && text[i] == ' ')
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= std::numeric_limits<qint16>::max())
            value = value * 10 + (text[i] - '0');
    }
    return ClampToInt16(value);
}

// Lists the lines that begin with the marker word, in file order. The number is not checked here,
// so a line such as "Chapters" is listed too; ReplaceChapterPieces compares what follows the word.
QList<ByteLine> MarkerLines(QByteArrayView bytes)
{
    QList<ByteLine> markers;
    ByteLine line;
    // This call only steps over the first line, which is never listed as a marker, even if it
    // begins with the word.
    if (!LineAt(bytes, 0, line))
        return markers;
    const char* data = bytes.data();
    // The position is passed by value, so LineAt can overwrite `line` while moving on from its old
    // Next.
    while (LineAt(bytes, line.Next, line)) {
        // Only a line whose first byte after spaces, tabs and CRs is "c" or
        // "C" is looked at further.
        qsizetype i = line.Start;
        while (i < line.TextEnd && IsBlank(data[i]))
            ++i;
        if (i == line.TextEnd || (data[i] != 'c' && data[i] != 'C'))
            continue;
        if (StartsWithMarkerWord(bytes.sliced(i, line.TextEnd - i)))
            markers.append(line);
    }
    return markers;
}

// Describes the file with one chapter's text replaced, as views in output order. Replacing chapter
// 2 gives the bytes before "CHAPTER 2", that marker line, the new text, and everything from
// "CHAPTER 3" on. `markers` must come from MarkerLines on the same bytes, because the marker word
// is cut off without another test. The views point into `file` and `added`, so both must outlive
// the result.
ChapterPieces ReplaceChapterPieces(QByteArrayView file, const QList<ByteLine>& markers, int chapter,
                                   QByteArrayView added)
{
    ChapterPieces result;
    if (file.isEmpty())
        return result;
    const MarkerNumberText start(chapter);
    const MarkerNumberText next(static_cast<long long>(chapter) + 1);
    qsizetype copyFrom = 0; // the start of the bytes copied as they are, or -1 while the chapter's lines are skipped
    const auto copyTo = [&](qsizetype end) {
        if (end > copyFrom)
            result.Pieces.append(file.sliced(copyFrom, end - copyFrom));
    };
    for (const ByteLine& line : markers) {
        const QByteArrayView number =
            TrimBlanks(file.sliced(line.Start, line.TextEnd - line.Start)).sliced(MarkerWord.size());
        // A later marker with the same number starts skipping again, but the new text goes in only
        // at the first one.
        if (copyFrom >= 0 && number == start.View()) {
            copyTo(line.Start);
            copyFrom = -1;
            if (result.Marker < 0) {
                // The chapter's own marker line, then the new text after it.
                result.Marker = result.Pieces.size();
                result.Pieces.append(file.sliced(line.Start, line.Next - line.Start));
                // A marker that ends the file has no line end, so one is added to keep the new
                // text off the marker line.
                if (line.Next == line.TextEnd)
                    result.Pieces.append("\r\n");
                result.Added = result.Pieces.size();
                result.Pieces.append(added);
            }
        } else if (copyFrom < 0 && number == next.View()) {
            copyFrom = line.Start;
        }
    }
    // Still -1 when the replaced chapter runs to the end of the file. If the chapter was not
    // found, copyFrom is still 0 and the whole file is copied unchanged.
    if (copyFrom >= 0)
        copyTo(file.size());
    return result;
}

QByteArray ReplaceChapterBytes(const QByteArray& file, int chapter, const QString& text)
{
    // Needs a name of its own because the pieces refer to these bytes until they are joined below.
    const QByteArray added = text.toUtf8() + "\r\n";
    const ChapterPieces replaced = ReplaceChapterPieces(file, MarkerLines(file), chapter, added);
    QByteArray output;
    // The two extra bytes are for the line end that may be added after the marker.
    output.reserve(file.size() + added.size() + 2);
    for (const QByteArrayView piece : replaced.Pieces)
        output += piece;
    return output;
}

void ReplaceChapterText(const QString& base, int chapter, const QString& text)
{
    const QString path = base + QStringLiteral(".dat");
    QByteArray bytes;
    // A read that fails part-way is an error too: writing back a part of the
    // file would lose the rest.
    const QString resolved = CaseInsensitivePath(path);
    const WholeFileRead read = ReadWholeFile(resolved, bytes);
    if (read != WholeFileRead::Read) {
        // A missing file is reported as error 53; one that exists but could not be opened or read
        // to its end as error 75.
        throw RuntimeError(read == WholeFileRead::Missing ? ErrorNumber::FileNotFound
                                                          : ErrorNumber::PathFileAccessError,
                           DisplayPathOnDisk(path));
    }
    // The path resolved for reading is used again, so the file replaced is the one that was read,
    // whatever the letter case of `base`.
    if (!SaveFileWhole(resolved, ReplaceChapterBytes(bytes, chapter, text)))
        throw RuntimeError(ErrorNumber::PathFileAccessError, DisplayPathOnDisk(path));
}

int CountOccurrences(const QString& text, const QString& find, bool ignoreCase)
{
    // An empty search text would be found at the same position over and over, and the loop would
    // not end.
    if (find.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int count = 0;
    qsizetype position = 0;
    for (;;) {
        const qsizetype found = text.indexOf(find, position, cs);
        if (found < 0)
            break;
        ++count;
        // Moving past the whole match means that overlapping matches are not counted: "aa" occurs
        // once in "aaa".
        position = found + find.size();
    }
    return count;
}

// Returns the position of the nth occurrence, counted from 1, or 0 when there is none. An n of -1
// asks for the last one. For "bc" in "abcabc" with n = 2 the matches are at 1 and 4, so the result
// is 5.
int FindOccurrence(int n, const QString& text, const QString& find, bool ignoreCase)
{
    const int count = CountOccurrences(text, find, ignoreCase);
    // Counting first guarantees that each indexOf in the loop below finds a match, so `found`
    // needs no test there.
    if (n > count)
        return 0;
    if (n == -1)
        n = count;
    if (n <= 0)
        return 0;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype position = 0;
    qsizetype found = -1;
    for (int i = 0; i < n; ++i) {
        found = text.indexOf(find, position, cs);
        position = found + find.size();
    }
    return static_cast<int>(found + 1);
}

int WholeWordPosition(const QString& text, const QString& word, CompareMode mode)
{
    if (word.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = mode == CompareMode::IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qsizetype found = text.indexOf(word, 0, cs);
    if (found < 0)
        return 0;
    // Only the first occurrence is tested; it counts when no word character touches it on either
    // side.
    if (IsWholeWordAt(text, found, word.size()))
        return static_cast<int>(found + 1);
    return 0;
}

bool IsWordCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c > QChar::LastValidCodePoint)
        return false;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    // Combining marks count as part of a word, so a letter followed by a separate accent does not
    // end the word between the two.
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit: return true;
    default: return false;
    }
}

bool IsWordCharacterBefore(QStringView text, qsizetype index)
{
    // An index equal to the size is valid, since the character looked at is the one to its left.
    if (index <= 0 || index > text.size())
        return false;
    const QChar last = text.at(index - 1);
    // A character beyond 16 bits takes two units, and its category can be looked up only from the
    // joined pair. An unpaired half is classified on its own and is no word character.
    if (last.isLowSurrogate() && index >= 2 && text.at(index - 2).isHighSurrogate())
        return IsWordCharacter(QChar::surrogateToUcs4(text.at(index - 2), last));
    return IsWordCharacter(last);
}

bool IsWordCharacterAt(QStringView text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return false;
    const QChar first = text.at(index);
    if (first.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return IsWordCharacter(QChar::surrogateToUcs4(first, text.at(index + 1)));
    return IsWordCharacter(first);
}

bool IsWholeWordAt(QStringView text, qsizetype start, qsizetype length)
{
    // Both tests return false outside the text, so its start and end count as word boundaries.
    return !IsWordCharacterBefore(text, start) && !IsWordCharacterAt(text, start + length);
}

bool StartsWithDigit(const QString& text)
{
    const QString trimmed = TrimSpaces(text);
    if (trimmed.isEmpty())
        return false;
    const QChar c = trimmed.at(0);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QStringList SplitToList(const QString& text, const QString& delimiter)
{
    // Qt would split at an empty delimiter between all characters; here the text stays one item.
    if (delimiter.isEmpty())
        return QStringList{text};
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString VersionString()
{
    return QString::number(QUORVANE_VERSION_MAJOR) + QLatin1Char('.') + QString::number(QUORVANE_VERSION_MINOR)
           + QLatin1Char('.') + QString::number(QUORVANE_VERSION_PATCH);
}

// Joins the words of `text` with single spaces and breaks lines so that they fit `width`. `first`
// opens the output and `indent` opens each further line; both count towards the width. Without any
// words the result is `first` and a line feed.
QString WrapWords(const QString& text, const QString& first, const QString& indent, qsizetype width)
{
    QString wrapped = first;
    // Only the part of `first` after its last line feed counts as the current line. Without a line
    // feed lastIndexOf gives -1, so the line starts at 0.
    qsizetype lineStart = first.lastIndexOf(QLatin1Char('\n')) + 1;
    bool lineEmpty = true;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 stands for the space before the word. With width 10 and no prefixes, "alpha beta"
        // is 5 + 1 + 4 = 10 and fits; "gamma" would make 16 and moves down. A word wider than the
        // line is put there whole, because an empty line is never broken.
        if (!lineEmpty && wrapped.size() - lineStart + 1 + word.size() > width) {
            wrapped += QLatin1Char('\n');
            lineStart = wrapped.size();
            wrapped += indent;
            lineEmpty = true;
        }
        if (!lineEmpty)
            wrapped += QLatin1Char(' ');
        wrapped += word;
        lineEmpty = false;
    }
    return wrapped + QLatin1Char('\n');
}
