#include "settings/clsIni.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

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
    const QString name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    return TrimSpaces(name).isNull() ? QStringLiteral("") : TrimSpaces(name);
}

bool SplitKeyLine(const QString& line, QString& key, QString& value)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    key = TrimSpaces(line.left(equals));
    value = TrimSpaces(line.mid(equals + 1));
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toUpper() == b.toUpper();
}

} // namespace

bool clsIni::Create(const QString& fileName)
{
    m_fileName = fileName;
    const QString resolved = CaseInsensitivePath(fileName);
    if (resolved.isEmpty())
        return false;
    const QFileInfo info(resolved);
    return info.exists() && info.isFile();
}

bool clsIni::Lookup(const QString& section, const QString& key, QString& value) const
{
    if (m_fileName.isEmpty())
        return false;
    const QStringList lines = ReadTextLines(m_fileName);
    bool inSection = false;
    for (const QString& line : lines) {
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
        if (SplitKeyLine(line, lineKey, lineValue) && SameName(lineKey, key)) {
            value = lineValue;
            return true;
        }
    }
    return false;
}

int clsIni::Data(const QString& section, const QString& key) const
{
    QString value;
    if (!Lookup(section, key, value))
        return -1;
    const QString text = TrimSpaces(value);
    if (text.startsWith(QLatin1Char('-')))
        return ClampToInt16(-static_cast<long long>(LeadingNumber(text.mid(1))));
    if (text.startsWith(QLatin1Char('+')))
        return LeadingNumber(text.mid(1));
    return LeadingNumber(text);
}

QString clsIni::Text(const QString& section, const QString& key) const
{
    QString value;
    if (!Lookup(section, key, value))
        return QString();
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    if (nul >= 0)
        value.truncate(nul);
    if (value.size() > TextBufferSize - 1)
        value.truncate(TextBufferSize - 1);
    return value;
}

bool clsIni::SetData(const QString& section, const QString& key, int value)
{
    return SetText(section, key, QString::number(ClampToInt16(value)));
}

bool clsIni::SetText(const QString& section, const QString& key, const QString& rawValue)
{
    if (m_fileName.isEmpty())
        return false;
    QString value = rawValue;
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));

    QString resolved = CaseInsensitivePath(m_fileName);
    if (resolved.isEmpty())
        return false;
    QStringList lines = ReadTextLines(resolved);

    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString name = SectionOf(lines.at(i));
        if (!name.isNull()) {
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
        if (SplitKeyLine(lines.at(i), lineKey, lineValue)) {
            if (SameName(lineKey, key)) {
                lines[i] = lineKey + QLatin1Char('=') + value;
                done = true;
            }
        }
        if (!TrimSpaces(lines.at(i)).isEmpty())
            insertAt = i + 1;
    }
    if (!done) {
        if (sectionLine < 0) {
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(key + QLatin1Char('=') + value);
        } else {
            lines.insert(insertAt, key + QLatin1Char('=') + value);
        }
    }

    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return SaveFileWhole(resolved, bytes);
}
