#pragma once

#include "bible/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class MessageSink;

// The lines of a section/key/value settings file and the profile-string
// lookups and changes on them, apart from any file. Section and key names
// compare without regard to case; the first section of a name is the one
// read and changed (a later section of the same name is ignored); a value is
// read without surrounding spaces and without one pair of enclosing quotes.
//
// The document keeps every line as the file holds it (bytes and line end),
// so Serialize gives back the bytes parsed, and a Set changes only the line
// of its key, or adds the key or the section: every other byte stays.
class IniDocument {
public:
    // Any bytes parse: lines as TextLineReader reads them (CR LF or LF, a
    // byte order mark at the start, UTF-8 else Windows-1252 per line).
    static IniDocument Parse(const QByteArray& bytes);
    static IniDocument FromRawLines(QList<RawTextLine> lines);
    // The lines as they were parsed, with the lines changed or added by Set
    // in UTF-8 with CR LF. Serialize(Parse(bytes)) == bytes.
    QByteArray Serialize() const;
    // The lines decoded (without the file's byte order mark), as the lookups
    // read them.
    const QStringList& Lines() const { return m_lines; }
    // The lines as the file holds them (Serialize joins them).
    const QList<RawTextLine>& RawLines() const { return m_raw; }

    // The value of the key as stored (trimmed, unquoted); false when the
    // section or the key is missing.
    bool Lookup(const QString& section, const QString& key, QString& value) const;
    // Sets the key's value: the first matching key line of the section is
    // rewritten, else the key is added after the section's last non-empty
    // line, else the section is added at the end. Line breaks in the value
    // become spaces. The line written (and a section line added) is UTF-8
    // with CR LF; a last line without a line end that gets a line after it
    // is given CR LF. No other line changes.
    void Set(const QString& section, const QString& key, const QString& value);

    // Every key line of the file as the lookups see it: the section it
    // belongs to (the first section of each name only) and its key and value.
    struct Entry {
        QString Section;
        QString Key;
        QString Value;
        bool operator==(const Entry&) const = default;
    };
    QList<Entry> Entries() const;

private:
    // Puts `text` as line `index` (replacing it, or inserted before it).
    void PutLine(qsizetype index, const QString& text, bool replace);

    QStringList m_lines;      // decoded
    QList<RawTextLine> m_raw; // as in the file, one per line of m_lines
};

// The profile-string read of a stored value: cut at a NUL and to 254
// characters (a buffer of 255).
QString ProfileText(const QString& stored);
// The profile-integer read of a stored value: the leading decimal number
// (sign allowed, clamped to 16 bits), 0 when it has none.
int ProfileNumber(const QString& value);

// Section/key/value settings file (window.ini) with the classic profile-string
// semantics (see IniDocument): integers read with a default of -1, strings
// through a 255-character buffer, and a write creates the file, the section
// and the key as needed. Every write reads the whole file and rewrites it
// through a temporary file and a rename, changing only the line of its key
// (or adding the key or the section); when that read fails, nothing is
// written.
//
// With a reporter, the user is told once per run when the file cannot be
// read and once when it cannot be written (the file and the reason), so that
// no failure is lost even where a caller ignores a result.
class clsIni {
public:
    // Stores the path; true when that file exists. Creates nothing.
    bool Create(const QString& fileName);
    const QString& FileName() const { return m_fileName; }
    void SetReporter(MessageSink* reporter) { m_reporter = reporter; }

    // The leading decimal number of the value (16-bit, clamped); -1 when the
    // section or key is missing, 0 when the value has no leading number.
    // -1 as well when the file cannot be read; `ok` (when given) is false
    // then, and the failure is reported.
    int Data(const QString& section, const QString& key, bool* ok = nullptr) const;
    // Writes the value as decimal text. False, writing nothing, when the
    // file cannot be read or written.
    bool SetData(const QString& section, const QString& key, int value);

    // The value, "" when missing; at most 254 characters, cut at a NUL. ""
    // when the file cannot be read (`ok` false; reported).
    QString Text(const QString& section, const QString& key, bool* ok = nullptr) const;
    // Writes the text (line breaks in it become spaces). False, writing
    // nothing, when the file cannot be read or written.
    bool SetText(const QString& section, const QString& key, const QString& value);

private:
    // The document in the file: empty when the file is missing; false (and
    // reported) when it exists but cannot be read.
    bool Load(IniDocument& document, QString* resolved = nullptr) const;
    void ReportRead(const QString& path, const QString& reason) const;
    void ReportWrite(const QString& path, const QString& reason);

    QString m_fileName;
    MessageSink* m_reporter = nullptr;
    mutable bool m_readReported = false;
    bool m_writeReported = false;
};
