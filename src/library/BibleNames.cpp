#include "library/BibleNames.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Field 1 of a line: the text before the first "|", or the whole line.
QStringView FirstField(QStringView line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    return bar < 0 ? line : line.first(bar);
}

// Field 2: between the first and the second "|"; "" when there is no "|".
QString SecondField(QStringView line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return QString();
    const QStringView rest = line.sliced(bar + 1);
    const qsizetype next = rest.indexOf(QLatin1Char('|'));
    return (next < 0 ? rest : rest.first(next)).toString();
}

// The bytes of a whole file, read at once: a names file is small, and the
// lookup of the last name must cost little more than reading the file.
struct FileBytes {
    NamesFileState State = NamesFileState::Missing;
    QString Error;
    QByteArray Bytes;
};

FileBytes ReadWholeFile(const QString& path)
{
    FileBytes result;
    const QString resolved = CaseInsensitivePath(path);
    const QFileInfo info(resolved);
    if (resolved.isEmpty() || !info.exists() || info.isDir()) {
        result.Error = QStringLiteral("No such file");
        return result;
    }
    QFile file(resolved);
    result.State = NamesFileState::Unreadable;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.Error = file.errorString();
        return result;
    }
    // read to the end of the file, whatever size it claims; one byte more
    // than that size, so that the read that finds the end needs no growth
    QByteArray& bytes = result.Bytes;
    bytes.resize(std::max<qint64>(file.size(), 0) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size())
            bytes.resize(total + std::max<qint64>(total, 65536));
        const qint64 got = file.read(bytes.data() + total, bytes.size() - total);
        if (got < 0) { // a read error is no end of file
            result.Error = file.errorString();
            bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        total += got;
    }
    bytes.resize(total);
    result.State = NamesFileState::Read;
    return result;
}

// The lines of a file's bytes, as TextLineReader reads them: a line ends at
// CR LF or at a lone LF (a lone CR is part of the line), a last line without
// a line end counts, a UTF-8 byte order mark at the start is skipped.
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size())
    {
        if (m_end - m_at >= 3 && std::memcmp(m_at, "\xEF\xBB\xBF", 3) == 0)
            m_at += 3;
    }
    // The next line's bytes, without the line end; false at the end.
    bool Next(const char*& text, qsizetype& size)
    {
        if (m_at >= m_end)
            return false;
        const auto* newline = static_cast<const char*>(std::memchr(m_at, '\n', static_cast<size_t>(m_end - m_at)));
        const char* lineEnd = newline != nullptr ? newline : m_end;
        const char* textEnd = newline != nullptr && lineEnd > m_at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        text = m_at;
        size = textEnd - m_at;
        m_at = newline != nullptr ? newline + 1 : m_end;
        return true;
    }
    // Where the next line begins; Restart goes on from `at`, the start of a
    // line or the "\n" before one.
    const char* Position() const { return m_at; }
    const char* End() const { return m_end; }
    void Restart(const char* at) { m_at = at; }

private:
    const char* m_at;
    const char* m_end;
};

BibleNamesList ListOf(const QByteArray& bytes)
{
    BibleNamesList list;
    list.State = NamesFileState::Read;
    Lines lines(bytes);
    const char* text = nullptr;
    qsizetype size = 0;
    if (!lines.Next(text, size))
        return list;
    list.HasTitle = true;
    list.Title = DecodeTextLine(text, size);
    while (lines.Next(text, size))
        list.Names.append(FirstField(DecodeTextLine(text, size)).toString());
    return list;
}

bool IsAscii(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

// Whether the ASCII bytes, upper-cased, are the ASCII key.
bool AsciiUpperEquals(const char* data, qsizetype size, const QByteArray& key)
{
    if (size != key.size())
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        char c = data[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != key.at(i))
            return false;
    }
    return true;
}

// Whether one line's name, upper-cased, is the key: decided on the bytes
// when the name is ASCII (it reads the same in UTF-8 and in Windows-1252, and
// upper-cases to ASCII of the same length); otherwise on the decoded line.
bool LineMatches(const char* text, qsizetype size, const QString& key, bool keyAscii, const QByteArray& asciiKey,
                 BibleNameLookup& result)
{
    const auto* bar = static_cast<const char*>(std::memchr(text, '|', static_cast<size_t>(size)));
    const qsizetype nameSize = bar != nullptr ? bar - text : size;
    bool equal = false;
    if (IsAscii(text, nameSize)) {
        equal = keyAscii && AsciiUpperEquals(text, nameSize, asciiKey);
        if (!equal)
            return false;
    }
    const QString line = DecodeTextLine(text, size);
    const QStringView name = FirstField(line);
    if (!equal && name.toString().toUpper() != key)
        return false;
    result.Found = true;
    result.Name = name.toString();
    result.Meaning = SecondField(line);
    return true;
}

// The bytes a line must begin with to be looked at: the key's first
// character in either case, or any byte beyond ASCII.
struct FirstBytes {
    char Upper;
    char Lower;
    bool Has(char byte) const { return byte == Upper || byte == Lower || static_cast<unsigned char>(byte) >= 0x80; }
};

// The start of the first line after a "\n" at or after `from` whose first
// byte is one of `first`; `end` when there is none. For the last name the
// whole file is scanned, so where the processor has SSE2 (every x86-64 does)
// 64 bytes are tested at a time, without a branch per line: a test per line
// would cost several times the reading of the file.
const char* NextCandidateLine(const char* from, const char* end, FirstBytes first)
{
    const char* at = from;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    // a letter in either case is one byte once 0x20 is set in every byte
    const bool letter = first.Upper != first.Lower;
    const __m128i fold = _mm_set1_epi8(letter ? 0x20 : 0);
    const __m128i wantedByte = _mm_set1_epi8(first.Lower);
    std::uint64_t carry = 0; // the byte before `at` is a newline
    for (; end - at >= 64; at += 64) {
        std::uint64_t newlines = 0;
        std::uint64_t candidates = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
            const auto lineEnds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
            const auto wanted = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, fold), wantedByte), bytes)));
            newlines |= static_cast<std::uint64_t>(lineEnds) << (16 * k);
            candidates |= static_cast<std::uint64_t>(wanted) << (16 * k);
        }
        const std::uint64_t starts = ((newlines << 1) | carry) & candidates;
        if (starts != 0)
            return at + std::countr_zero(starts);
        carry = newlines >> 63;
    }
    if (carry != 0 && at < end && first.Has(*at))
        return at;
#endif
    for (; end - at > 1; ++at) {
        if (*at == '\n' && first.Has(at[1]))
            return at + 1;
    }
    return end;
}

// The lookup over the lines of a file's bytes. A name whose first byte is
// ASCII upper-cases to a text that begins with that byte upper-cased, so
// only lines that begin with the key's first character in either case, or
// with a byte beyond ASCII, can match; the others are skipped unread. An
// empty key (an empty name matches it) looks at every line.
BibleNameLookup LookupIn(const QByteArray& bytes, const QString& typed)
{
    BibleNameLookup result;
    result.State = NamesFileState::Read;
    result.Key = BibleNameKey(typed);
    const QString& key = result.Key;
    bool keyAscii = true;
    for (const QChar c : key)
        keyAscii = keyAscii && c.unicode() < 0x80;
    const QByteArray asciiKey = keyAscii ? key.toLatin1() : QByteArray();

    Lines lines(bytes);
    const char* text = nullptr;
    qsizetype size = 0;
    if (key.isEmpty()) {
        if (!lines.Next(text, size)) // the title is never compared
            return result;
        while (lines.Next(text, size)) {
            if (LineMatches(text, size, key, keyAscii, asciiKey, result))
                return result;
        }
        return result;
    }

    FirstBytes first{'\x80', '\x80'}; // a key beyond ASCII: only names beyond ASCII
    if (const char16_t c = key.at(0).unicode(); c < 0x80) {
        first.Upper = static_cast<char>(c);
        first.Lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : first.Upper;
    }
    // the title is line 1: the search starts at its first byte, so the
    // first line it can give is line 2
    const char* from = lines.Position();
    for (;;) {
        const char* start = NextCandidateLine(from, lines.End(), first);
        if (start == lines.End())
            return result;
        lines.Restart(start);
        if (!lines.Next(text, size))
            return result;
        if (LineMatches(text, size, key, keyAscii, asciiKey, result))
            return result;
        from = text + size; // the line end, or the end of the bytes
    }
}

} // namespace

QString BibleNameLookup::Definition() const
{
    return Found ? Key + QStringLiteral(": ") + Meaning : QString();
}

BibleNamesList ReadBibleNames(const QString& path)
{
    const FileBytes file = ReadWholeFile(path);
    if (file.State != NamesFileState::Read) {
        BibleNamesList list;
        list.State = file.State;
        list.Error = file.Error;
        return list;
    }
    return ListOf(file.Bytes);
}

BibleNamesList ParseBibleNames(const QByteArray& bytes)
{
    return ListOf(bytes);
}

QString BibleNameKey(const QString& typed)
{
    return TrimSpaces(typed).toUpper();
}

BibleNameLookup FindBibleName(const QString& path, const QString& typed)
{
    const FileBytes file = ReadWholeFile(path);
    if (file.State != NamesFileState::Read) {
        BibleNameLookup result;
        result.State = file.State;
        result.Error = file.Error;
        result.Key = BibleNameKey(typed);
        return result;
    }
    return LookupIn(file.Bytes, typed);
}

BibleNameLookup FindBibleNameInBytes(const QByteArray& bytes, const QString& typed)
{
    return LookupIn(bytes, typed);
}

int IncrementalNameMatch(const QStringList& names, const QString& typed)
{
    const QString wanted = typed.toUpper();
    const qsizetype length = typed.size();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).left(length).toUpper() == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

QString BibleNamesMissingMessage(const QString& path)
{
    return DisplayPath(path) + QStringLiteral(" is missing.  Feature will be disabled.") + CrLf
           + QStringLiteral("Reinstall the program to restore it");
}
