#include "library/KeyedList.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "library/ByteScan.h"
#include "library/StudyListFile.h"

#include <QFile>

#include <cstring>

namespace {

constexpr qsizetype BlockSize = 256 * 1024;

// The bytes a line must begin with to be looked at: the key's first
// character in either case, or any byte beyond ASCII; and the same as the
// pattern of a line feed and such a byte, for the block scan.
struct FirstBytes {
    char Upper;
    char Lower;
    BytePair Start;
    bool Has(char byte) const { return byte == Upper || byte == Lower || static_cast<unsigned char>(byte) >= 0x80; }
};

// The bytes a line whose key can be `key` (upper-cased, not empty) begins
// with. A key whose first byte is ASCII upper-cases to a text that begins
// with that byte upper-cased, so only lines that begin with the key's first
// character in either case, or with a byte beyond ASCII, can match.
FirstBytes FirstBytesOf(const QString& key)
{
    const char16_t c = key.at(0).unicode();
    FirstBytes first{'\x80', '\x80', LineStartPair(c)}; // a key beyond ASCII: only keys beyond ASCII
    if (c < 0x80) {
        first.Upper = static_cast<char>(c);
        first.Lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : first.Upper;
    }
    return first;
}

// The start of the first line after a "\n" at or after `from` whose first
// byte is one of `first`; `end` when there is none (a "\n" as the last byte
// included: what follows it is not known yet). For the last entry the whole
// file is scanned, so a block of bytes is tested at a time.
const char* NextCandidateLine(const char* from, const char* end, const FirstBytes& first)
{
    const qsizetype size = end - from;
    const qsizetype feed = FindBytePair(from, size, 0, first.Start);
    return feed + 1 < size ? from + feed + 1 : end;
}

// The lines of a keyed list, handed out as bytes in place: a lookup looks at
// the keys and decodes only the line it takes, so no line is copied. The
// file is read in blocks; a read error ends the lines and is kept (Problem),
// never taken for the end of the file.
class KeyedLines {
public:
    // Opens the file at `path` (resolved without regard to case).
    explicit KeyedLines(const QString& path) : m_path(path)
    {
        m_problem = OpenStudyFile(m_file, path, QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Hands out the lines of `bytes` as if they were a file's content.
    explicit KeyedLines(const QByteArray& bytes) : m_buffer(bytes), m_end(bytes.size()), m_endOfFile(true) {}

    // Why the file could not be opened or a read failed; nothing while
    // neither happened.
    const std::optional<FileProblem>& Problem() const { return m_problem; }

    // The next line, valid until the next call; false at the end or after a
    // read error.
    bool Next(const char*& data, qsizetype& size)
    {
        while (!m_problem) {
            const char* start = m_buffer.constData() + m_position;
            const qsizetype left = m_end - m_position;
            const auto* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(left)));
            if (newline != nullptr) {
                size = newline - start;
                m_position += size + 1;
                if (size > 0 && start[size - 1] == '\r')
                    --size;
                data = start;
                return Deliver(data, size);
            }
            if (m_endOfFile) {
                if (left == 0)
                    return false;
                data = start;
                size = left;
                m_position = m_end;
                return Deliver(data, size);
            }
            Fill(); // a line cut by a read error is no line
        }
        return false;
    }

    // The next line whose first byte is one of `first`, the lines before it
    // passed over unread; false as Next. Not for the first line.
    bool NextStartingWith(const FirstBytes& first, const char*& data, qsizetype& size)
    {
        bool lineStart = true; // a line begins at m_position
        while (!m_problem) {
            if (m_position == m_end) {
                if (m_endOfFile)
                    return false;
                Fill();
                continue;
            }
            const char* begin = m_buffer.constData() + m_position;
            const char* end = m_buffer.constData() + m_end;
            const char* start = lineStart && first.Has(*begin) ? begin : NextCandidateLine(begin, end, first);
            if (start != end) {
                m_position = start - m_buffer.constData();
                return Next(data, size);
            }
            // none in the bytes read: a "\n" at their end may begin one
            lineStart = end[-1] == '\n';
            m_position = m_end;
        }
        return false;
    }

private:
    bool Deliver(const char*& data, qsizetype& size)
    {
        if (m_first) {
            m_first = false;
            if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
                data += 3;
                size -= 3;
            }
        }
        return true;
    }

    // Moves the unread rest to the front of the buffer and reads the next
    // block after it (the buffer grows only for a line longer than a block).
    void Fill()
    {
        const qsizetype rest = m_end - m_position;
        if (m_buffer.size() < rest + BlockSize)
            m_buffer.resize(rest + BlockSize);
        if (m_position > 0 && rest > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_position, static_cast<size_t>(rest));
        m_position = 0;
        m_end = rest;
        const qint64 got = m_file.read(m_buffer.data() + rest, BlockSize);
        if (got < 0) {
            m_problem = FileProblem::Unreadable(m_path, m_file.errorString());
            return;
        }
        m_end += got;
        if (got == 0)
            m_endOfFile = true;
    }

    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    qsizetype m_end = 0; // the bytes of m_buffer read so far
    bool m_endOfFile = false;
    bool m_first = true;
    std::optional<FileProblem> m_problem;
};

// Where field 1 of an entry line ends (its first "|", or the line's end),
// and whether its bytes are ASCII. A plain loop: keys are short.
struct KeyBytes {
    qsizetype Size = 0;
    bool Ascii = true;
};
KeyBytes KeyBytesOf(const char* data, qsizetype size)
{
    KeyBytes key;
    for (; key.Size < size; ++key.Size) {
        const auto c = static_cast<unsigned char>(data[key.Size]);
        if (c == '|')
            break;
        if (c >= 0x80)
            key.Ascii = false;
    }
    return key;
}

// Field 1 of an entry line, decoded as the whole line decodes. The bytes
// before the first "|" are enough when they are ASCII ("|" is one byte in
// both encodings of the files, and ASCII reads the same in both); otherwise
// the whole line is decoded, since its other bytes decide whether it is
// UTF-8 or Windows-1252.
QString KeyOf(const char* data, qsizetype size)
{
    const KeyBytes key = KeyBytesOf(data, size);
    if (key.Ascii)
        return QString::fromLatin1(data, key.Size);
    const QString line = DecodeTextLine(data, size);
    const qsizetype decodedBar = line.indexOf(QLatin1Char('|'));
    return decodedBar < 0 ? line : line.left(decodedBar);
}

// True when the key of an entry line, upper-cased, equals `key`. A key whose
// bytes are ASCII is compared byte by byte: upper-casing keeps its length,
// so a length that differs cannot match.
bool KeyEquals(const char* data, qsizetype size, const QString& key)
{
    const KeyBytes bytes = KeyBytesOf(data, size);
    if (!bytes.Ascii)
        return KeyOf(data, size).toUpper() == key;
    if (bytes.Size != key.size())
        return false;
    for (qsizetype i = 0; i < bytes.Size; ++i) {
        char c = data[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (key.at(i).unicode() != static_cast<unsigned char>(c))
            return false;
    }
    return true;
}

KeyedList ReadKeys(KeyedLines& lines)
{
    KeyedList list;
    const char* data = nullptr;
    qsizetype size = 0;
    if (lines.Next(data, size)) {
        list.HasTitle = true;
        list.Title = DecodeTextLine(data, size);
        while (lines.Next(data, size))
            list.Keys.append(KeyOf(data, size));
    }
    if (lines.Problem()) {
        list = KeyedList();
        list.Problem = lines.Problem();
    }
    return list;
}

// The title is never compared. An empty key (an empty key matches it) looks
// at every line; any other only at the lines that can begin its match.
KeyedEntry Find(KeyedLines& lines, const QString& typed)
{
    KeyedEntry entry;
    entry.Key = KeyedListKey(typed);
    const QString& key = entry.Key;
    const FirstBytes first = key.isEmpty() ? FirstBytes{} : FirstBytesOf(key);
    const char* data = nullptr;
    qsizetype size = 0;
    const auto next = [&] {
        return key.isEmpty() ? lines.Next(data, size) : lines.NextStartingWith(first, data, size);
    };
    if (lines.Next(data, size)) {
        while (next()) {
            if (KeyEquals(data, size, key)) {
                entry.Found = true;
                entry.Line = DecodeTextLine(data, size);
                return entry;
            }
        }
    }
    entry.Problem = lines.Problem();
    return entry;
}

} // namespace

KeyedList ReadKeyedList(const QString& path)
{
    KeyedLines lines(path);
    return ReadKeys(lines);
}

KeyedList ParseKeyedList(const QByteArray& bytes)
{
    KeyedLines lines(bytes);
    return ReadKeys(lines);
}

QString KeyedListKey(const QString& typed)
{
    return TrimSpaces(typed).toUpper();
}

KeyedEntry FindKeyedEntry(const QString& path, const QString& typed)
{
    KeyedLines lines(path);
    return Find(lines, typed);
}

KeyedEntry FindKeyedEntryInBytes(const QByteArray& bytes, const QString& typed)
{
    KeyedLines lines(bytes);
    return Find(lines, typed);
}

int IncrementalKeyMatch(const QStringList& keys, const QString& typed)
{
    const QString wanted = typed.toUpper();
    const qsizetype length = typed.size();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys.at(i).left(length).toUpper() == wanted)
            return static_cast<int>(i);
    }
    return -1;
}
