/*
 * Splits the bytes of a "|"-separated list into a title and padded records, and matches names
 * against queries without decoding more than it must. Bytes come in through OpenStudyFile and
 * ReadStudyListBytes, are cut by StudyListLines, decoded by DecodeRecordLine and handed to the
 * callbacks of ParseStudyList. NameQuery and NameKey give one answer by two routes, over raw ASCII
 * bytes or over decoded text; the byte route is valid only for a name that IsAsciiBytes accepts.
 * The line and field views point into the caller's bytes, which must outlive them.
 */
#include "library/StudyListFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// For a character known to be ASCII.
char AsciiUpper(QChar c)
{
    // The cast keeps only the low byte, so a character above ASCII could pass for a letter: U+0141
    // would become 0x41, "A". Callers therefore check with IsAsciiText first.
    return AsciiUpper(static_cast<char>(c.unicode()));
}

bool IsAsciiText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// `upperWord` (ASCII capitals) occurs in `name` (ASCII bytes or ASCII
// characters) upper-cased.
template <typename Name>
bool ContainsAscii(const Name& name, QByteArrayView upperWord)
{
    const qsizetype length = upperWord.size();
    // This must come before front(), which needs at least one byte.
    if (length == 0)
        return true;
    const char first = upperWord.front();
    // A word longer than the name never enters the loop. For "David" and "VI", i = 2 meets the
    // "V", k runs from 1 to 2, the word's length, and the answer is true.
    for (qsizetype i = 0; i + length <= name.size(); ++i) {
        if (AsciiUpper(name[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < length && AsciiUpper(name[i + k]) == upperWord[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// It only lengthens: with `fields` 4, a record of two fields grows to four and one of six stays at
// six.
void PadRecord(QStringList& record, int fields)
{
    while (record.size() < fields)
        record.append(QString());
}

} // namespace

StudyListLines::StudyListLines(QByteArrayView bytes) : m_bytes(bytes)
{
    if (m_bytes.startsWith("\xEF\xBB\xBF"))
        m_position = 3;
}

// A newline at the very end starts no further line: "a\n" gives "a" and then false, while "a\n\n"
// gives "a" and an empty line. A last line without a newline is handed out as it stands, a
// trailing CR included.
bool StudyListLines::Next(QByteArrayView& line)
{
    const qsizetype size = m_bytes.size();
    if (m_position >= size)
        return false;
    const char* start = m_bytes.data() + m_position;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(size - m_position)));
    if (newline == nullptr) {
        line = QByteArrayView(start, size - m_position);
        m_position = size;
        return true;
    }
    qsizetype length = newline - start;
    // The position moves by the full length before the CR is dropped. For "ab\r\n" the length is
    // 3, the position advances by 4, and the view is then cut to 2 bytes.
    m_position += length + 1;
    if (length > 0 && start[length - 1] == '\r')
        --length;
    line = QByteArrayView(start, length);
    return true;
}

bool IsAsciiBytes(QByteArrayView bytes)
{
    // eight bytes at a time, then the rest
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word = 0;
        std::memcpy(&word, data + i, sizeof word);
        // The mask picks the top bit of each of the eight bytes, so byte order does not matter;
        // memcpy lets the read start at an unaligned address. For 19 bytes this loop runs twice
        // and the next one takes the last 3.
        if ((word & 0x8080808080808080ULL) != 0)
            return false;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

QByteArrayView FirstFieldBytes(QByteArrayView line)
{
    const qsizetype bar = line.indexOf('|');
    return bar < 0 ? line : line.first(bar);
}

void DecodeRecordLine(QByteArrayView line, int fields, QStringList& record)
{
    record.clear();
    if (IsAsciiBytes(line)) {
        // "|" is one byte in UTF-8 and in Windows-1252 alike, so the bytes
        // split where the decoded line would
        qsizetype from = 0;
        // The field after the last bar is appended before the loop ends, so "a|" gives "a" and an
        // empty field, and an empty line gives one empty field, as split() does in the other
        // branch.
        for (;;) {
            const qsizetype bar = line.indexOf('|', from);
            const qsizetype end = bar < 0 ? line.size() : bar;
            record.append(QString::fromLatin1(line.data() + from, end - from));
            if (bar < 0)
                break;
            from = bar + 1;
        }
    } else {
        // the whole line decides between UTF-8 and Windows-1252
        record = DecodeTextLine(line.data(), line.size()).split(QLatin1Char('|'));
    }
    PadRecord(record, fields);
}

QString DecodeFirstField(QByteArrayView line)
{
    // ASCII bytes decode alike in UTF-8 and in Windows-1252
    const QByteArrayView first = FirstFieldBytes(line);
    if (IsAsciiBytes(first))
        return QString::fromLatin1(first.data(), first.size());
    // The whole line is decoded because bytes behind the first bar can change how the name reads:
    // C3 A9 is "é" in a valid UTF-8 line, but "Ã©" when a lone E9 later in the line makes it
    // Windows-1252.
    const QString decoded = DecodeTextLine(line.data(), line.size());
    const qsizetype bar = decoded.indexOf(QLatin1Char('|'));
    return bar < 0 ? decoded : decoded.first(bar);
}

void ParseStudyList(QByteArrayView bytes, int fields, const std::function<void(const QString&)>& title,
                    const std::function<void(const QStringList&)>& record)
{
    StudyListLines lines(bytes);
    QByteArrayView line;
    if (!lines.Next(line)) {
        title(QString());
        return;
    }
    title(DecodeTextLine(line.data(), line.size()));
    // One list is refilled for each line, so a callback that wants to keep a record must copy it,
    // as the append in ParseStudyListBytes does.
    QStringList fieldsOfLine;
    while (lines.Next(line)) {
        DecodeRecordLine(line, fields, fieldsOfLine);
        record(fieldsOfLine);
    }
}

std::optional<FileProblem> OpenStudyFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    // a path as written names the same file as its resolved form unless it
    // holds "\\" or ".." (which the resolving treats on its own)
    if (!path.isEmpty() && !path.contains(QLatin1Char('\\')) && !path.contains(QLatin1String(".."))) {
        file.setFileName(path);
        // A failure here is not reported yet: the name may differ only in case, so the resolved
        // path below decides between Missing and Unreadable.
        if (file.open(mode)) // a folder does not open
            return std::nullopt;
    }
    const QString resolved = CaseInsensitivePath(path);
    const QFileInfo info(resolved);
    // Ruling out a missing file and a folder first leaves Unreadable for a file that exists but
    // does not open. Both problems carry the path as it was asked for, not the resolved one.
    if (resolved.isEmpty() || !info.exists() || info.isDir())
        return FileProblem::Missing(path);
    file.setFileName(resolved);
    if (!file.open(mode))
        return FileProblem::Unreadable(path, file.errorString());
    return std::nullopt;
}

StudyListBytes ReadStudyListBytes(const QString& path)
{
    StudyListBytes read;
    QFile file;
    read.Problem = OpenStudyFile(file, path, QIODevice::ReadOnly);
    if (read.Problem)
        return read;
    // read to the end, a read error told from the end of the file; the
    // file's size is read at once, a file that grew in blocks after it
    constexpr qsizetype Block = 64 * 1024;
    QByteArray bytes;
    // The extra byte keeps the first request above zero even when the size is given as 0; a
    // request for nothing would look like the end of the file. A file of 100 bytes is asked for
    // 101, yields 100, and the next round gets 0 and stops.
    qsizetype room = static_cast<qsizetype>(file.size()) + 1;
    for (;;) {
        const qsizetype kept = bytes.size();
        bytes.resize(kept + room);
        const qint64 got = file.read(bytes.data() + kept, room);
        // The bytes gathered so far stay in the local buffer, so a failed read hands back a
        // problem and no partial content.
        if (got < 0) {
            read.Problem = FileProblem::Unreadable(path, file.errorString());
            return read;
        }
        bytes.resize(kept + static_cast<qsizetype>(got));
        if (got == 0)
            break;
        room = Block;
    }
    read.Bytes = std::move(bytes);
    return read;
}

StudyListFile ParseStudyListBytes(const QByteArray& bytes, int fields)
{
    StudyListFile list;
    ParseStudyList(
        bytes, fields, [&](const QString& title) { list.Title = title; },
        [&](const QStringList& record) { list.Records.append(record); });
    return list;
}

StudyListFile ReadStudyListFile(const QString& path, int fields)
{
    StudyListBytes read = ReadStudyListBytes(path);
    if (read.Problem) {
        StudyListFile list;
        list.Problem = std::move(read.Problem);
        return list;
    }
    return ParseStudyListBytes(read.Bytes, fields);
}

NameQuery::NameQuery(const QString& query)
{
    const QString trimmed = TrimSpaces(query);
    if (trimmed.isEmpty())
        return;
    m_search = true;
    // " david  king" becomes "DAVID", "" and "KING".
    m_words = trimmed.toUpper().split(QLatin1Char(' '));
    for (const QString& word : m_words) {
        // The test is made on the upper-cased word, which can be ASCII when the typed one was not:
        // "straße" becomes "STRASSE". Leaving the loop early leaves m_bytes incomplete, so it may
        // be used only while m_asciiWords is true.
        if (!IsAsciiText(word)) {
            m_asciiWords = false;
            break;
        }
        m_bytes.append(word.toLatin1());
    }
}

bool NameQuery::MatchesAscii(QByteArrayView name) const
{
    // an ASCII name upper-cases to ASCII, which holds no other character
    if (!m_search || name.isEmpty() || !m_asciiWords)
        return false;
    return std::all_of(m_bytes.cbegin(), m_bytes.cend(),
                       [name](const QByteArray& word) { return ContainsAscii(name, word); });
}

QByteArray NameQuery::LongestAsciiWord() const
{
    if (!m_search || !m_asciiWords)
        return QByteArray();
    // max_element returns the first of equal lengths, so "KING" and "SAUL" give "KING".
    const auto longest = std::max_element(m_bytes.cbegin(), m_bytes.cend(),
                                          [](const QByteArray& a, const QByteArray& b) { return a.size() < b.size(); });
    return longest == m_bytes.cend() ? QByteArray() : *longest;
}

bool NameQuery::Matches(const QString& name) const
{
    if (!m_search || name.isEmpty())
        return false; // not even an empty word occurs in an empty name
    if (IsAsciiText(name)) {
        if (!m_asciiWords)
            return false;
        const QStringView chars(name);
        return std::all_of(m_bytes.cbegin(), m_bytes.cend(),
                           [chars](const QByteArray& word) { return ContainsAscii(chars, word); });
    }
    // Upper-casing may change the length of a name outside ASCII, so a full copy is made and
    // searched. m_words is complete whether or not the words are ASCII.
    const QString upper = name.toUpper();
    return std::all_of(m_words.cbegin(), m_words.cend(),
                       [&upper](const QString& word) { return upper.contains(word); });
}

NameKey::NameKey(const QString& name) : m_upper(name.toUpper())
{
    m_isAscii = IsAsciiText(m_upper);
    if (m_isAscii)
        m_ascii = m_upper.toLatin1();
}

bool NameKey::MatchesAscii(QByteArrayView name) const
{
    // ASCII letters upper-case one for one, so different sizes can never match. The check also
    // keeps std::equal, which is given no end for the key, within its bytes.
    if (!m_isAscii || name.size() != m_ascii.size())
        return false;
    return std::equal(name.begin(), name.end(), m_ascii.cbegin(), [](char n, char k) { return AsciiUpper(n) == k; });
}

bool NameKey::Matches(const QString& name) const
{
    if (IsAsciiText(name)) {
        if (!m_isAscii || name.size() != m_upper.size())
            return false;
        return std::equal(name.cbegin(), name.cend(), m_upper.cbegin(),
                          [](QChar n, QChar k) { return AsciiUpper(n) == static_cast<char>(k.unicode()); });
    }
    // A name outside ASCII can still equal an ASCII key, so it is not turned away early: "straße"
    // matches the key "STRASSE".
    return name.toUpper() == m_upper;
}

std::optional<QList<int>> SearchNames(const QStringList& names, const QString& query)
{
    const NameQuery search(query);
    // A query of spaces gives nullopt, while a real query without a match gives an empty list;
    // callers must keep the two apart.
    if (!search.IsSearch())
        return std::nullopt;
    QList<int> found;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (search.Matches(names.at(i)))
            found.append(static_cast<int>(i));
    }
    return found;
}
