#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Reads a text file line by line, sequentially, in large blocks. A line ends
// at CR LF or at a lone LF (a lone CR is part of the line); a last line
// without a line end still counts. Each line is decoded on its own: UTF-8 when
// its bytes are valid UTF-8, otherwise Windows-1252 (legacy files). A UTF-8
// byte order mark at the start of the file is skipped.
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
    bool IsOpen() const { return m_file.isOpen(); }
    // The reason Open failed: true when the file does not exist at all (or
    // is a folder); false when it exists but could not be read.
    bool Missing() const { return m_missing; }
    // The resolved path of the file opened (or tried).
    const QString& ResolvedPath() const { return m_resolved; }

    // The next line without its line end; false at the end of the file.
    bool ReadLine(QString& line);
    // The next line as raw bytes (no decoding); false at the end of the file.
    bool ReadRawLine(QByteArray& line);

    void Close();
    qint64 LinesRead() const { return m_linesRead; }

private:
    bool FillBuffer();

    QFile m_file;
    QString m_resolved;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_endOfFile = false;
    bool m_missing = false;
    bool m_firstLine = true;
    qint64 m_linesRead = 0;
};

// Decodes one line's bytes: UTF-8 when valid, else Windows-1252.
QString DecodeTextLine(const char* data, qsizetype size);
QString DecodeTextLine(const QByteArray& bytes);

// Reads the whole file into lines (see TextLineReader). `ok` tells whether the
// file could be opened.
QStringList ReadTextLines(const QString& path, bool* ok = nullptr);

// Writes `bytes` as the whole new content of the file at `path` (a path on
// disk): to a temporary file in the same folder, renamed over the old file
// only when every byte was written. Unbuffered, so that a short write (a full
// disk, a file size limit) is seen before the rename; a buffered save can miss
// it and rename a cut file over the old one. False, with the reason, when the
// file could not be written; the old file is then as it was.
bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
