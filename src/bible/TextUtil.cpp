#include "bible/TextUtil.h"

#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "platform/CaseInsensitivePath.h"

#include "Version.h"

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

QString PassageToRtf(QString& text, bool wrap)
{
    text.replace(QLatin1Char('{'), QStringLiteral("{\\super {\\fs0 '}"));
    text.replace(CrLf, QStringLiteral("\\par "));
    text.replace(QLatin1Char('['), QStringLiteral("\\i "));
    // "\i0 " rather than " \i0": the space is the control word's delimiter, not
    // text, so an italic word before a stop reads "good." and not "good .".
    text.replace(QLatin1Char(']'), QStringLiteral("\\i0 "));
    if (!wrap)
        return text;
    return RtfHeader() + text + RtfFooter();
}

QByteArray ReplaceChapterLines(const QList<RawTextLine>& lines, int chapter, const QString& text)
{
    QByteArray output;
    if (lines.isEmpty())
        return output;
    const auto copy = [&output](const RawTextLine& line) { output += line.Text + line.End; };
    copy(lines.first());
    const QString startMarker = QStringLiteral("CHAPTER ") + QString::number(chapter);
    const QString nextMarker = QStringLiteral("CHAPTER ") + QString::number(static_cast<long long>(chapter) + 1);
    bool copying = true;
    bool inserted = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const RawTextLine& line = lines.at(i);
        const QString marker = TrimSpaces(DecodeTextLine(line.Text)).toUpper();
        if (marker == startMarker)
            copying = false;
        if (marker == nextMarker)
            copying = true;
        if (copying) {
            copy(line);
        } else if (!inserted) {
            // The chapter's own marker line, then the new text after it.
            output += line.Text + (line.End.isEmpty() ? QByteArray("\r\n") : line.End);
            output += text.toUtf8() + "\r\n";
            inserted = true;
        }
    }
    return output;
}

void ReplaceChapterText(const QString& base, int chapter, const QString& text)
{
    const QString path = base + QStringLiteral(".dat");
    TextLineReader reader;
    if (!reader.Open(path)) {
        throw RuntimeError(reader.Missing() ? ErrorNumber::FileNotFound : ErrorNumber::PathFileAccessError,
                           DisplayPathOnDisk(path));
    }
    const QString resolved = reader.ResolvedPath();
    QList<RawTextLine> lines;
    RawTextLine line;
    while (reader.ReadLineAsIs(line))
        lines.append(line);
    if (reader.Failed()) // a part of the file: writing it back would lose the rest
        throw RuntimeError(ErrorNumber::PathFileAccessError, DisplayPathOnDisk(path));
    reader.Close();

    if (!SaveFileWhole(resolved, ReplaceChapterLines(lines, chapter, text)))
        throw RuntimeError(ErrorNumber::PathFileAccessError, DisplayPathOnDisk(path));
}

int CountOccurrences(const QString& text, const QString& find, bool ignoreCase)
{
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
        position = found + find.size();
    }
    return count;
}

int FindOccurrence(int n, const QString& text, const QString& find, bool ignoreCase)
{
    const int count = CountOccurrences(text, find, ignoreCase);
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
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit: return true;
    default: return false;
    }
}

bool IsWordCharacterBefore(QStringView text, qsizetype index)
{
    if (index <= 0 || index > text.size())
        return false;
    const QChar last = text.at(index - 1);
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
    if (delimiter.isEmpty())
        return QStringList{text};
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString VersionString()
{
    return QString::number(QUORVANE_VERSION_MAJOR) + QLatin1Char('.') + QString::number(QUORVANE_VERSION_MINOR)
           + QLatin1Char('.') + QString::number(QUORVANE_VERSION_PATCH);
}

QString WrapWords(const QString& text, const QString& first, const QString& indent, qsizetype width)
{
    QString wrapped = first;
    qsizetype lineStart = first.lastIndexOf(QLatin1Char('\n')) + 1;
    bool lineEmpty = true;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
