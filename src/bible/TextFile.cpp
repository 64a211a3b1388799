/*
 * Reads text files line by line, decodes their bytes, and writes whole files back through a
 * temporary file. In TextLineReader an open call fills in the state, NextLine finds line bounds in
 * a shared buffer, and FillBuffer adds a block when no line end is in sight. The public read
 * methods differ only in what they make of those bounds: a view, a copy, decoded text, or text and
 * line end apart. Bytes in memory take the same path, with the buffer filled in advance. Since
 * refilling moves the buffer, offsets and views hold only until the next read.
 */
#include "bible/TextFile.h"

#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>

namespace {

constexpr qsizetype BlockSize = 64 * 1024;

// Windows-1252 code points of the bytes 0x80..0x9F; the five undefined bytes
// keep their Latin-1 value as most decoders do.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsAscii(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString DecodeWindows1252(const char* data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        // Only 0x80 to 0x9F differ from Latin-1: byte 0x80 becomes U+20AC from the table, while
        // 0xE9 becomes U+00E9 directly.
        out[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(Cp1252High[byte - 0x80]) : QChar(char16_t(byte));
    }
    return text;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    return DecodeWindows1252(bytes.constData(), bytes.size());
}

QByteArray EncodeWindows1252(const QString& text, char replacement)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // These ranges have equal byte and code point values. U+0080 to U+009F are left to the
        // table search, which accepts only the five undefined values among them.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char byte = replacement;
        // The index is the byte's distance from 0x80: U+2019 stands at index 18 and so becomes
        // 0x92. Without a match the replacement stays.
        for (int k = 0; k < 32; ++k) {
            if (Cp1252High[k] == u)
                byte = static_cast<char>(0x80 + k);
        }
        // A character beyond the 16-bit range is one character, not two.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(byte);
    }
    return bytes;
}

QString DecodeTextLine(const char* data, qsizetype size)
{
    // ASCII bytes mean the same in both encodings, so such lines skip the UTF-8 decoder and its
    // error check.
    if (IsAscii(data, size))
        return QString::fromLatin1(data, size);
    // Stateless makes a sequence cut off at the end of the line count as an error, so the line
    // falls back to Windows-1252. ConvertInitialBom keeps a leading mark as a character; skipping
    // it is left to the callers, who know which line is the first.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The type must be QString, not auto: decode() returns an object that converts only when
    // assigned, and hasError() tells nothing until that has happened.
    QString text = decoder.decode(QByteArrayView(data, size));
    if (!decoder.hasError())
        return text;
    return DecodeWindows1252(data, size);
}

QString DecodeTextLine(const QByteArray& bytes)
{
    return DecodeTextLine(bytes.constData(), bytes.size());
}

bool TextLineReader::Open(const QString& path)
{
    return OpenResolved(CaseInsensitivePath(path));
}

// Brings the reader back to its initial state, so one object can open several inputs in turn. The
// resolved path is not touched here; both open methods that call this set it themselves.
void TextLineReader::Reset()
{
    Close();
    m_missing = false;
    m_failed = false;
    m_error.clear();
    m_firstLine = true;
    m_linesRead = 0;
    m_size = 0;
}

bool TextLineReader::OpenResolved(const QString& resolvedPath)
{
    Reset();
    m_resolved = resolvedPath;
    const QFileInfo info(m_resolved);
    if (m_resolved.isEmpty() || !info.exists() || info.isDir()) {
        // This flag is set only here. A file that exists but does not open leaves it false, which
        // is how callers tell the two cases apart.
        m_missing = true;
        m_error = QCoreApplication::translate("TextFile", "No such file");
        return false;
    }
    m_file.setFileName(m_resolved);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    m_open = true;
    m_size = m_file.size();
    return true;
}

void TextLineReader::OpenBytes(const QByteArray& bytes)
{
    Reset();
    m_resolved.clear();
    m_buffer = bytes;
    m_size = bytes.size();
    m_open = true;
    // The buffer already holds all the input, so FillBuffer must report the end instead of reading
    // a file.
    m_endOfFile = true;
}

// The error, the flags Missing() and Failed() report, the line count and the size survive a Close,
// so they can still be asked for afterwards.
void TextLineReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffer.clear();
    m_position = 0;
    m_open = false;
    m_endOfFile = false;
}

// Appends up to one block to the buffer. False means that nothing was added, at the end of the
// input or after an error; m_failed tells which.
bool TextLineReader::FillBuffer()
{
    if (m_endOfFile || m_failed || !m_file.isOpen())
        return false;
    // Lines already handed out are dropped first, so the buffer grows beyond a block or so only
    // for a long line. This moves the unread bytes to offset 0, and any offset taken before the
    // call is then out of date.
    if (m_position > 0) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + BlockSize);
    const qint64 got = m_file.read(m_buffer.data() + kept, BlockSize);
    if (got < 0) {
        // The buffer goes back to the bytes really read; otherwise the unfilled room would be
        // taken for text.
        m_buffer.resize(kept);
        m_failed = true;
        m_error = m_file.errorString();
        return false;
    }
    if (got == 0) {
        m_buffer.resize(kept);
        m_endOfFile = true;
        return false;
    }
    m_buffer.resize(kept + got);
    return true;
}

bool TextLineReader::NextLine(qsizetype& from, qsizetype& length, qsizetype& endLength)
{
    if (!m_open || m_failed)
        return false;
    // Kept apart from m_position so that after a refill only the new bytes are searched, while the
    // line still begins at m_position.
    qsizetype searchFrom = m_position;
    for (;;) {
        const char* start = m_buffer.constData() + searchFrom;
        const auto* newline =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(m_buffer.size() - searchFrom)));
        if (newline != nullptr) {
            const qsizetype end = newline - m_buffer.constData();
            from = m_position;
            length = end - m_position;
            endLength = 1;
            // The length test keeps the look-back inside this line. A CR and LF that arrive in
            // different blocks are still joined here, because the unfinished line stays in the
            // buffer.
            if (length > 0 && m_buffer.at(end - 1) == '\r') {
                --length;
                ++endLength;
            }
            m_position = end + 1;
            break;
        }
        const qsizetype consumed = m_buffer.size() - m_position;
        if (!FillBuffer()) {
            // With bytes left and no error, this is a last line without a line end and is returned
            // below with an endLength of 0.
            if (consumed == 0 || m_failed)
                return false; // the end, or a line cut by a read error
            from = m_position;
            length = m_buffer.size() - m_position;
            endLength = 0;
            m_position = m_buffer.size();
            break;
        }
        // Example: with m_position 100 and 130 bytes held, 30 were searched. After the refill
        // m_position is 0 and the search goes on at 30.
        searchFrom = m_position + consumed;
    }
    ++m_linesRead;
    return true;
}

bool TextLineReader::ReadRawLine(QByteArray& line)
{
    QByteArrayView bytes;
    if (!ReadLineBytes(bytes))
        return false;
    line = bytes.toByteArray();
    return true;
}

bool TextLineReader::ReadLineBytes(QByteArrayView& line)
{
    qsizetype from = 0;
    qsizetype length = 0;
    qsizetype endLength = 0;
    if (!NextLine(from, length, endLength))
        return false;
    line = QByteArrayView(m_buffer).sliced(from, length);
    if (m_firstLine) {
        // Cleared whether or not a mark is found, so the same three bytes at the start of a later
        // line stay part of its text.
        m_firstLine = false;
        if (line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
    }
    return true;
}

bool TextLineReader::ReadLineAsIs(RawTextLine& line)
{
    qsizetype from = 0;
    qsizetype length = 0;
    qsizetype endLength = 0;
    if (!NextLine(from, length, endLength))
        return false;
    line.Text = m_buffer.mid(from, length);
    line.End = m_buffer.mid(from + length, endLength);
    // The mark stays in the text here, but the first line is now used up, so a later ReadLine must
    // not strip anything.
    m_firstLine = false;
    return true;
}

bool TextLineReader::ReadLine(QString& line)
{
    QByteArray raw;
    if (!ReadRawLine(raw))
        return false;
    // The byte order mark is already gone, since ReadRawLine gets its bytes through ReadLineBytes.
    line = DecodeTextLine(raw);
    return true;
}

QStringList ReadTextLines(const QString& path, bool* ok, QString* reason)
{
    QStringList lines;
    TextLineReader reader;
    bool good = reader.Open(path);
    if (good) {
        QString line;
        while (reader.ReadLine(line))
            lines.append(line);
        // The loop ends the same way at the end of the file and at a read error. Lines read before
        // an error are discarded, so a caller cannot take them for the whole file.
        good = !reader.Failed();
        if (!good)
            lines.clear();
    }
    if (ok != nullptr)
        *ok = good;
    if (reason != nullptr)
        *reason = good ? QString() : reader.ErrorString();
    return lines;
}

QStringList SplitTextLines(const QByteArray& bytes)
{
    QStringList lines;
    TextLineReader reader;
    reader.OpenBytes(bytes);
    QString line;
    while (reader.ReadLine(line))
        lines.append(line);
    return lines;
}

QList<RawTextLine> SplitRawTextLines(const QByteArray& bytes)
{
    QList<RawTextLine> lines;
    TextLineReader reader;
    reader.OpenBytes(bytes);
    RawTextLine line;
    while (reader.ReadLineAsIs(line))
        lines.append(line);
    return lines;
}

QString DecodeRawTextLine(const RawTextLine& line, bool first)
{
    // Lines split as they are keep the mark, so it is taken off here; the caller must say which
    // line is the first.
    if (first && line.Text.startsWith("\xEF\xBB\xBF"))
        return DecodeTextLine(line.Text.constData() + 3, line.Text.size() - 3);
    return DecodeTextLine(line.Text);
}

bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    return SaveFileWhole(path, QList<QByteArrayView>{bytes}, reason);
}

bool SaveFileWhole(const QString& path, const QList<QByteArrayView>& pieces, QString* reason)
{
    QSaveFile file(path);
    QString why;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
    } else {
        qint64 size = 0;
        for (const QByteArrayView piece : pieces)
            size += piece.size();
        qint64 written = 0;
        for (const QByteArrayView piece : pieces) {
            const qint64 got = file.write(piece.data(), piece.size());
            // -1 marks a failed write. A short write keeps its count, which goes into the message
            // below.
            written = got < 0 ? -1 : written + got;
            if (got != piece.size())
                break;
        }
        // The size on disk is compared as well as the count write() reported; both must match
        // before the rename is allowed.
        if (written != size || file.size() != size) {
            why = written < 0 || file.error() != QFileDevice::NoError
                      ? file.errorString()
                      : QCoreApplication::translate("TextFile", "only %1 of %2 bytes could be written")
                            .arg(std::max<qint64>(written, 0))
                            .arg(size);
            // Without a commit the temporary file is thrown away and the old file stays in place.
            file.cancelWriting();
        } else if (!file.commit()) {
            why = file.errorString();
        }
    }
    if (reason != nullptr)
        *reason = why;
    return why.isEmpty();
}

QString NameLeavesFolderReason()
{
    return QCoreApplication::translate("TextFile", "the name leaves its folder");
}
