#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// One line as the file holds it: its bytes without the line end (on the
// first line, a byte order mark included) and its line end, "\r\n", "\n", or
// "" for a last line without one. Text + End of every line, in order, are
// the bytes of the file. For code that rewrites a file and must keep the
// lines it does not change byte for byte.
struct RawTextLine {
    QByteArray Text;
    QByteArray End;
    bool operator==(const RawTextLine&) const = default;
};

// Reads a text file line by line, sequentially, in large blocks. A line ends
// at CR LF or at a lone LF (a lone CR is part of the line); a last line
// without a line end still counts. Each line is decoded on its own: UTF-8 when
// its bytes are valid UTF-8, otherwise Windows-1252 (legacy files). A UTF-8
// byte order mark at the start of the file is skipped.
//
// A read error is not an end of file: ReadLine then returns false and
// Failed() tells it apart; code that reads a file to change it and write it
// back must check Failed() and write nothing then.
//
// The path is resolved without regard to case (CaseInsensitivePath).
class TextLineReader {
public:
    TextLineReader() = default;
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // Opens the file; false when it is missing, a folder, or unreadable.
    bool Open(const QString& path);
    // Opens a path that is already resolved (no case-blind lookup).
    bool OpenResolved(const QString& resolvedPath);
    // Reads the lines of `bytes` (as if they were a file's content), with the
    // same line ends, byte order mark and decoding; never fails.
    void OpenBytes(const QByteArray& bytes);
    bool IsOpen() const { return m_open; }
    // The reason Open failed: true when the file does not exist at all (or
    // is a folder); false when it exists but could not be read.
    bool Missing() const { return m_missing; }
    // True after a read error: the lines read so far are not the whole file.
    bool Failed() const { return m_failed; }
    // Why the open or a read failed (the system's text); "" when nothing did.
    QString ErrorString() const { return m_error; }
    // The resolved path of the file opened (or tried).
    const QString& ResolvedPath() const { return m_resolved; }
    // The size in bytes of the file (or the bytes) opened, 0 when none is.
    qint64 Size() const { return m_size; }

    // The next line without its line end; false at the end of the file or
    // after a read error (see Failed).
    bool ReadLine(QString& line);
    // The next line as raw bytes (no decoding); false as ReadLine.
    bool ReadRawLine(QByteArray& line);
    // The same bytes without a copy: a view into the reader's buffer, valid
    // until the next read or Close.
    bool ReadLineBytes(QByteArrayView& line);
    // The next line exactly as the file holds it, its line end apart and
    // nothing skipped (see RawTextLine); false as ReadLine.
    bool ReadLineAsIs(RawTextLine& line);

    void Close();
    qint64 LinesRead() const { return m_linesRead; }

private:
    bool FillBuffer();
    void Reset();
    // Finds the next line in the buffer: its bytes at `from`, `length` long,
    // followed by `endLength` bytes of line end (0 for a last line without
    // one). False at the end of the input or after a read error.
    bool NextLine(qsizetype& from, qsizetype& length, qsizetype& endLength);

    QFile m_file;
    QString m_resolved;
    QString m_error;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_open = false;
    bool m_endOfFile = false;
    bool m_missing = false;
    bool m_failed = false;
    bool m_firstLine = true;
    qint64 m_linesRead = 0;
    qint64 m_size = 0;
};

// Decodes one line's bytes: UTF-8 when valid, else Windows-1252.
QString DecodeTextLine(const char* data, qsizetype size);
QString DecodeTextLine(const QByteArray& bytes);

// Windows-1252, one byte per character. The five bytes Windows-1252 leaves
// undefined (0x81 0x8D 0x8F 0x90 0x9D) stand for the code points of the same
// value, both ways, so that every byte decodes and encodes back to itself.
// A character Windows-1252 cannot hold is written as `replacement`.
QString DecodeWindows1252(const char* data, qsizetype size);
QString DecodeWindows1252(const QByteArray& bytes);
QByteArray EncodeWindows1252(const QString& text, char replacement = '?');

// Reads the whole file into lines (see TextLineReader). `ok` is false when the
// file could not be opened or a read failed; the result is then empty and
// `reason` (when given) says why.
QStringList ReadTextLines(const QString& path, bool* ok = nullptr, QString* reason = nullptr);
// The lines of `bytes`, by the same rules.
QStringList SplitTextLines(const QByteArray& bytes);

// The lines of `bytes` as they are (see RawTextLine); joined they give
// `bytes` back.
QList<RawTextLine> SplitRawTextLines(const QByteArray& bytes);
// A raw line's text as ReadLine gives it: decoded, and on the first line of
// a file (`first`) without the byte order mark.
QString DecodeRawTextLine(const RawTextLine& line, bool first);

// Writes `bytes` as the whole new content of the file at `path` (a path on
// disk): to a temporary file in the same folder, renamed over the old file
// only when every byte was written. Unbuffered, so that a short write (a full
// disk, a file size limit) is seen before the rename; a buffered save can miss
// it and rename a cut file over the old one. False, with the reason, when the
// file could not be written; the old file is then as it was.
bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
// The same for a content given in pieces, written one after the other.
bool SaveFileWhole(const QString& path, const QList<QByteArrayView>& pieces, QString* reason = nullptr);

// The reason given for a file whose name, resolved under its folder, would
// leave that folder ("the name leaves its folder").
QString NameLeavesFolderReason();
