/*
 * Reads and edits a section/key/value file by way of an in-memory document of its lines. Data and
 * Text go through Load and Lookup, then ProfileNumber or ProfileText; SetText goes through Load,
 * Set, Serialize and SaveFileWhole, and SetData is a SetText of a clamped number. The document
 * keeps two lists in step, decoded lines to search and raw lines to write back, and Set changes
 * both through PutLine. Create has to come first: without a file name the reads give their
 * defaults and the writes return false.
 */
#include "settings/clsIni.h"

#include "bible/MessageSink.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int TextBufferSize = 255;

// The section name of a "[name]" line, or a null text when the line is not a
// section header.
QString SectionOf(const QString& line)
{
    const QString trimmed = TrimSpaces(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // Text after the bracket is ignored and a missing bracket is tolerated: "[main] x" and "[main"
    // both give "main".
    const QString name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    // Null is reserved for lines that are no header, so "[]" has to give an empty text that is not
    // null. Otherwise the callers would take it for a line inside the section before it.
    return TrimSpaces(name).isNull() ? QStringLiteral("") : TrimSpaces(name);
}

// Splits at the first '=', so "a=b=c" is the key "a" with the value "b=c". A leading ';' has no
// special meaning: ";left=5" is the key ";left". Without a '=' both outputs stay untouched.
bool SplitKeyLine(const QString& line, QString& key, QString& value)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    key = TrimSpaces(line.left(equals));
    value = TrimSpaces(line.mid(equals + 1));
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // Trimming came first, so spaces inside the quotes survive.
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    // The second test catches letters whose upper case is longer, such as "ß", which becomes "SS".
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toUpper() == b.toUpper();
}

} // namespace

IniDocument IniDocument::Parse(const QByteArray& bytes)
{
    return FromRawLines(SplitRawTextLines(bytes));
}

IniDocument IniDocument::FromRawLines(QList<RawTextLine> lines)
{
    IniDocument document;
    document.m_raw = std::move(lines);
    document.m_lines.reserve(document.m_raw.size());
    for (qsizetype i = 0; i < document.m_raw.size(); ++i)
        document.m_lines.append(DecodeRawTextLine(document.m_raw.at(i), i == 0));
    return document;
}

QByteArray IniDocument::Serialize() const
{
    QByteArray bytes;
    for (const RawTextLine& line : m_raw)
        bytes += line.Text + line.End;
    return bytes;
}

// For a replacement the index must be that of an existing line; for an insertion it may also equal
// the number of lines, which appends. Both lists change at the same index, since Lookup searches
// one and Serialize writes the other.
void IniDocument::PutLine(qsizetype index, const QString& text, bool replace)
{
    RawTextLine line{text.toUtf8(), QByteArrayLiteral("\r\n")};
    if (index == 0) {
        // The first line of the file: a byte order mark before it stays
        // (replacing), and a text that begins with U+FEFF gets a mark of
        // its own so that reading the file does not skip it.
        const bool hadMark = replace && m_raw.first().Text.startsWith("\xEF\xBB\xBF");
        if (hadMark || text.startsWith(QChar(0xFEFF)))
            line.Text.prepend("\xEF\xBB\xBF");
    }
    if (replace) {
        m_lines[index] = text;
        m_raw[index] = line;
        return;
    }
    // Without an end on the line before, "a=1" and a new "b=2" would be written as "a=1b=2".
    if (index > 0 && m_raw.at(index - 1).End.isEmpty())
        m_raw[index - 1].End = QByteArrayLiteral("\r\n"); // the last line had none
    m_lines.insert(index, text);
    m_raw.insert(index, line);
}

bool IniDocument::Lookup(const QString& section, const QString& key, QString& value) const
{
    bool inSection = false;
    for (const QString& line : m_lines) {
        const QString name = SectionOf(line);
        if (!name.isNull()) {
            if (inSection)
                return false; // the first section of that name is the one read
            inSection = SameName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        QString lineKey;
        QString lineValue;
        // The first of several equal keys wins, here as in Set, so a value that was set is the one
        // read back.
        if (SplitKeyLine(line, lineKey, lineValue) && SameName(lineKey, key)) {
            value = lineValue;
            return true;
        }
    }
    return false;
}

void IniDocument::Set(const QString& section, const QString& key, const QString& rawValue)
{
    QString value = rawValue;
    // A line break left in the value would split it, and the rest could be read as a key or
    // section of its own. "a\r\nb" is stored with two spaces between the letters.
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));

    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = SectionOf(m_lines.at(i));
        if (!name.isNull()) {
            // The next header ends the search, even one with the same name.
            if (sectionLine >= 0)
                break;
            if (SameName(name, section)) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        QString lineKey;
        QString lineValue;
        if (SplitKeyLine(m_lines.at(i), lineKey, lineValue) && SameName(lineKey, key)) {
            // Keeps the file's spelling of the key, but not the spaces or quotes around the parts:
            // Left = "5" set to 7 becomes Left=7.
            PutLine(i, lineKey + QLatin1Char('=') + value, true);
            return;
        }
        if (!TrimSpaces(m_lines.at(i)).isEmpty())
            insertAt = i + 1;
    }
    if (sectionLine < 0) {
        // The size is taken anew for the second call, which puts the key line after the header
        // just added.
        PutLine(m_lines.size(), QLatin1Char('[') + section + QLatin1Char(']'), false);
        PutLine(m_lines.size(), key + QLatin1Char('=') + value, false);
    } else {
        PutLine(insertAt, key + QLatin1Char('=') + value, false);
    }
}

QList<IniDocument::Entry> IniDocument::Entries() const
{
    QList<Entry> entries;
    QStringList seen; // the sections met so far
    // Starts false, so key lines above the first header are left out, just as Lookup passes over
    // them.
    bool reading = false;
    QString current;
    for (const QString& line : m_lines) {
        const QString name = SectionOf(line);
        if (!name.isNull()) {
            reading = true;
            for (const QString& other : seen) {
                if (SameName(other, name))
                    reading = false;
            }
            if (reading)
                seen.append(name);
            current = name;
            continue;
        }
        QString key;
        QString value;
        if (reading && SplitKeyLine(line, key, value))
            entries.append(Entry{current, key, value});
    }
    return entries;
}

QString ProfileText(const QString& stored)
{
    QString value = stored;
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    if (nul >= 0)
        value.truncate(nul);
    // One place of the buffer is kept for the closing NUL, so 300 characters come back as 254.
    if (value.size() > TextBufferSize - 1)
        value.truncate(TextBufferSize - 1);
    return value;
}

int ProfileNumber(const QString& value)
{
    const QString text = TrimSpaces(value);
    // The sign is taken off here and only the rest goes to LeadingNumber: "-12 px" gives 12, then
    // -12. Widening before the minus keeps the negation from overflowing an int.
    if (text.startsWith(QLatin1Char('-')))
        return ClampToInt16(-static_cast<long long>(LeadingNumber(text.mid(1))));
    if (text.startsWith(QLatin1Char('+')))
        return LeadingNumber(text.mid(1));
    return LeadingNumber(text);
}

bool clsIni::Create(const QString& fileName)
{
    // Stored before the check, so after a false result the object still knows its file and a later
    // write can create it.
    m_fileName = fileName;
    const QString resolved = CaseInsensitivePath(fileName);
    if (resolved.isEmpty())
        return false;
    const QFileInfo info(resolved);
    return info.exists() && info.isFile();
}

void clsIni::ReportRead(const QString& path, const QString& reason) const
{
    // Without a reporter the flag stays unset, so the first failure after SetReporter still gets
    // its message.
    if (m_reporter == nullptr || m_readReported)
        return;
    // Set before the message is shown, so a read that fails while it is showing does not raise a
    // second one.
    m_readReported = true;
    m_reporter->ShowMessage(QCoreApplication::translate("clsIni",
                                                        "The settings file %1 cannot be read (%2). Settings are not "
                                                        "read from it or saved to it while it cannot be read.")
                                .arg(DisplayPath(path), reason));
}

void clsIni::ReportWrite(const QString& path, const QString& reason)
{
    if (m_reporter == nullptr || m_writeReported)
        return;
    m_writeReported = true;
    m_reporter->ShowMessage(
        QCoreApplication::translate(
            "clsIni", "The settings file %1 cannot be written (%2). Window positions and choices are not saved.")
            .arg(DisplayPath(path), reason));
}

bool clsIni::Load(IniDocument& document, QString* resolvedPath) const
{
    // Cleared first, so the caller gets an empty document on each return but the last.
    document = IniDocument();
    const QString resolved = CaseInsensitivePath(m_fileName);
    if (resolvedPath != nullptr)
        *resolvedPath = resolved;
    // For a read, a path that does not resolve is the same as an empty file. SetText asks for the
    // resolved path so that it can refuse this case.
    if (resolved.isEmpty())
        return true;
    TextLineReader reader;
    if (!reader.OpenResolved(resolved)) {
        if (reader.Missing())
            return true; // no file yet: nothing in it (a write creates it)
        ReportRead(resolved, reader.ErrorString());
        return false;
    }
    QList<RawTextLine> lines;
    RawTextLine line;
    while (reader.ReadLineAsIs(line))
        lines.append(line);
    // The loop ends in the same way at the end of the file and on an error, and only this check
    // tells them apart. The lines read so far are dropped on an error.
    if (reader.Failed()) {
        ReportRead(resolved, reader.ErrorString());
        return false;
    }
    document = IniDocument::FromRawLines(std::move(lines));
    return true;
}

int clsIni::Data(const QString& section, const QString& key, bool* ok) const
{
    IniDocument document;
    const bool loaded = !m_fileName.isEmpty() && Load(document);
    // Having no file name is not a read failure: ok is true and the result is -1.
    if (ok != nullptr)
        *ok = loaded || m_fileName.isEmpty();
    QString value;
    if (!loaded || !document.Lookup(section, key, value))
        return -1;
    return ProfileNumber(value);
}

QString clsIni::Text(const QString& section, const QString& key, bool* ok) const
{
    IniDocument document;
    const bool loaded = !m_fileName.isEmpty() && Load(document);
    if (ok != nullptr)
        *ok = loaded || m_fileName.isEmpty();
    QString value;
    if (!loaded || !document.Lookup(section, key, value))
        return QString();
    return ProfileText(value);
}

bool clsIni::SetData(const QString& section, const QString& key, int value)
{
    // Clamped before it is stored, so 40000 is written as 32767.
    return SetText(section, key, QString::number(ClampToInt16(value)));
}

bool clsIni::SetText(const QString& section, const QString& key, const QString& value)
{
    if (m_fileName.isEmpty())
        return false;
    IniDocument document;
    QString resolved;
    if (!Load(document, &resolved))
        return false; // a part of the file written back would lose the rest
    if (resolved.isEmpty()) {
        ReportWrite(m_fileName, QCoreApplication::translate("clsIni", "not a valid path"));
        return false;
    }
    // There is no comparison with the old value, so setting the same value again still rewrites
    // the file.
    document.Set(section, key, value);
    QString reason;
    if (!SaveFileWhole(resolved, document.Serialize(), &reason)) {
        ReportWrite(resolved, reason);
        return false;
    }
    return true;
}
