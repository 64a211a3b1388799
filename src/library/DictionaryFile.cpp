#include "library/DictionaryFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr qsizetype BlockSize = 256 * 1024;

// The lines of a dictionary file, handed out as bytes in place: a find looks
// at every line's headword and decodes only the line it takes, so no line is
// copied. Lines end at CR LF or at a lone LF, as TextLineReader reads them;
// a last line without a line end counts; a UTF-8 byte order mark at the
// start is skipped. A read error ends the lines and is kept (Failed), never
// taken for the end of the file.
class LineScanner {
public:
    // Opens the file at `path` (resolved without regard to case).
    explicit LineScanner(const QString& path)
    {
        const QString resolved = CaseInsensitivePath(path);
        const QFileInfo info(resolved);
        if (resolved.isEmpty() || !info.exists() || info.isDir()) {
            m_state = StudyListState::Missing;
            m_error = QStringLiteral("No such file");
            return;
        }
        m_file.setFileName(resolved);
        if (!m_file.open(QIODevice::ReadOnly)) {
            m_state = StudyListState::Unreadable;
            m_error = m_file.errorString();
            return;
        }
        m_state = StudyListState::Read;
    }
    // Scans `bytes` as if they were a file's content.
    explicit LineScanner(const QByteArray& bytes) : m_buffer(bytes), m_end(bytes.size()), m_endOfFile(true)
    {
        m_state = StudyListState::Read;
    }

    // Read while no read failed; Missing or Unreadable when the file could
    // not be opened or a read failed.
    StudyListState State() const { return m_state; }
    const QString& Error() const { return m_error; }

    // The next line, valid until the next call; false at the end or after a
    // read error.
    bool Next(const char*& data, qsizetype& size)
    {
        if (m_state != StudyListState::Read)
            return false;
        for (;;) {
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
            Fill();
            if (m_state != StudyListState::Read)
                return false; // a line cut by a read error is no line
        }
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
            m_state = StudyListState::Unreadable;
            m_error = m_file.errorString();
            return;
        }
        m_end += got;
        if (got == 0)
            m_endOfFile = true;
    }

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    qsizetype m_end = 0; // the bytes of m_buffer read so far
    bool m_endOfFile = false;
    bool m_first = true;
    StudyListState m_state = StudyListState::Missing;
    QString m_error;
};

// Where field 1 of an entry line ends (its first "|", or the line's end),
// and whether its bytes are ASCII. A plain loop: headwords are short.
struct HeadwordBytes {
    qsizetype Size = 0;
    bool Ascii = true;
};
HeadwordBytes HeadwordBytesOf(const char* data, qsizetype size)
{
    HeadwordBytes head;
    for (; head.Size < size; ++head.Size) {
        const auto c = static_cast<unsigned char>(data[head.Size]);
        if (c == '|')
            break;
        if (c >= 0x80)
            head.Ascii = false;
    }
    return head;
}

// Field 1 of an entry line, decoded as the whole line decodes. The bytes
// before the first "|" are enough when they are ASCII ("|" is one byte in
// both encodings of the files, and ASCII reads the same in both); otherwise
// the whole line is decoded, since its other bytes decide whether it is
// UTF-8 or Windows-1252.
QString HeadwordOf(const char* data, qsizetype size)
{
    const HeadwordBytes head = HeadwordBytesOf(data, size);
    if (head.Ascii)
        return QString::fromLatin1(data, head.Size);
    const QString line = DecodeTextLine(data, size);
    const qsizetype decodedBar = line.indexOf(QLatin1Char('|'));
    return decodedBar < 0 ? line : line.left(decodedBar);
}

// True when the headword of an entry line, upper-cased, equals `key`. A
// headword whose bytes are ASCII is compared byte by byte: upper-casing
// keeps its length, so a length that differs cannot match.
bool HeadwordEquals(const char* data, qsizetype size, const QString& key)
{
    const HeadwordBytes head = HeadwordBytesOf(data, size);
    if (!head.Ascii)
        return HeadwordOf(data, size).toUpper() == key;
    if (head.Size != key.size())
        return false;
    for (qsizetype i = 0; i < head.Size; ++i) {
        char c = data[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (key.at(i).unicode() != static_cast<unsigned char>(c))
            return false;
    }
    return true;
}

DictionaryWords ReadWords(LineScanner& lines)
{
    DictionaryWords words;
    const char* data = nullptr;
    qsizetype size = 0;
    if (lines.Next(data, size)) {
        words.HasTitle = true;
        words.Title = DecodeTextLine(data, size);
        while (lines.Next(data, size))
            words.Headwords.append(HeadwordOf(data, size));
    }
    words.State = lines.State();
    if (words.State != StudyListState::Read) {
        words = DictionaryWords();
        words.State = lines.State();
        words.Error = lines.Error();
    }
    return words;
}

DictionaryLookup Find(LineScanner& lines, const QString& typed)
{
    DictionaryLookup lookup;
    const QString key = DictionaryKey(typed);
    const char* data = nullptr;
    qsizetype size = 0;
    if (lines.Next(data, size)) { // the title is never compared
        while (lines.Next(data, size)) {
            if (HeadwordEquals(data, size, key)) {
                lookup.State = StudyListState::Read;
                lookup.Found = true;
                lookup.Entry = ParseDictionaryLine(DecodeTextLine(data, size));
                return lookup;
            }
        }
    }
    lookup.State = lines.State();
    lookup.Error = lines.Error();
    return lookup;
}

} // namespace

QString DictionaryEntry::DefinitionText() const
{
    return Headword.toUpper() + QStringLiteral(": ") + Definition;
}

QStringList DictionaryEntry::ReferenceList() const
{
    return References.split(QLatin1Char(';'));
}

DictionaryEntry ParseDictionaryLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    DictionaryEntry entry;
    entry.Headword = fields.value(0);
    entry.Definition = fields.value(1);
    entry.References = fields.value(2);
    return entry;
}

DictionaryWords ReadDictionaryWords(const QString& path)
{
    LineScanner lines(path);
    return ReadWords(lines);
}

DictionaryWords ParseDictionaryWords(const QByteArray& bytes)
{
    LineScanner lines(bytes);
    return ReadWords(lines);
}

QString DictionaryKey(const QString& typed)
{
    return TrimSpaces(typed).toUpper();
}

DictionaryLookup FindDictionaryWord(const QString& path, const QString& typed)
{
    LineScanner lines(path);
    return Find(lines, typed);
}

DictionaryLookup FindDictionaryWordInBytes(const QByteArray& bytes, const QString& typed)
{
    LineScanner lines(bytes);
    return Find(lines, typed);
}

int IncrementalWordMatch(const QStringList& headwords, const QString& typed)
{
    const QString wanted = typed.toUpper();
    const qsizetype length = typed.size();
    for (qsizetype i = 0; i < headwords.size(); ++i) {
        if (headwords.at(i).left(length).toUpper() == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

QString DictionaryFileMessage(const QString& path, StudyListState state, const QString& error)
{
    return StudyListFileMessage(DisplayPath(path), state, error);
}
