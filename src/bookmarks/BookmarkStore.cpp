#include "bookmarks/BookmarkStore.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Comma = QLatin1Char(',');
constexpr QChar Space = QLatin1Char(' ');

bool IsBlank(const QString& line)
{
    for (const QChar c : line) {
        if (c != Space)
            return false;
    }
    return true;
}

QString Quoted(const QString& field)
{
    QString text = field;
    // A line break would end the line in the middle of the field.
    text.replace(CrLf, QString(Space));
    text.replace(QLatin1Char('\r'), Space);
    text.replace(QLatin1Char('\n'), Space);
    // Our own escape: a double quote inside a field is written doubled, and
    // the reader takes a doubled quote inside a quoted field as one quote, so
    // every name and reference the user can type survives a save and a load.
    text.replace(QString(Quote), QStringLiteral("\"\""));
    return Quote + text + Quote;
}

} // namespace

QString MissingBookmarkFileMessage()
{
    return QStringLiteral("'bookmarks.dat' is missing from the program's directory!") + CrLf
        + QStringLiteral("Problem was repaired, click ok to proceed");
}

QStringList ReadBookmarkFields(const QString& line, bool* complete)
{
    if (complete != nullptr)
        *complete = true;
    QStringList fields;
    const qsizetype size = line.size();
    if (size == 0)
        return fields;
    qsizetype i = 0;
    for (;;) {
        while (i < size && line.at(i) == Space)
            ++i;
        QString field;
        if (i < size && line.at(i) == Quote) {
            ++i;
            bool closed = false;
            while (i < size) {
                const QChar c = line.at(i++);
                if (c != Quote) {
                    field += c;
                } else if (i < size && line.at(i) == Quote) {
                    field += Quote; // a doubled quote
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            fields.append(field);
            if (!closed) {
                if (complete != nullptr)
                    *complete = false;
                return fields;
            }
            // Anything between the closing quote and the next comma is not
            // part of the field.
            while (i < size && line.at(i) != Comma)
                ++i;
        } else {
            const qsizetype start = i;
            while (i < size && line.at(i) != Comma)
                ++i;
            fields.append(line.mid(start, i - start));
        }
        if (i >= size)
            return fields;
        ++i; // the comma: another field follows, even at the end of the line
    }
}

std::optional<Bookmark> ReadBookmarkLine(const QString& line)
{
    bool complete = false;
    const QStringList fields = ReadBookmarkFields(line, &complete);
    // Our own leniency: a line that does not hold exactly two fields costs
    // that line only, instead of shifting every later field by one.
    if (!complete || fields.size() != 2)
        return std::nullopt;
    return Bookmark{fields.at(0), fields.at(1)};
}

QString BookmarkLine(const Bookmark& bookmark)
{
    return Quoted(bookmark.Name) + Comma + Quoted(bookmark.Reference);
}

BookmarkStore::BookmarkStore(QString path)
    : m_path(std::move(path))
{
}

BookmarkStore BookmarkStore::InProgramFolder(const QString& programFolder)
{
    return BookmarkStore(JoinPath(programFolder, QString::fromLatin1(BookmarkFileName), QStringLiteral("/")));
}

QString BookmarkStore::ResolvedPath() const
{
    return CaseInsensitivePath(m_path);
}

BookmarkList BookmarkStore::Read() const
{
    BookmarkList list;
    TextLineReader reader;
    if (!reader.Open(m_path)) {
        const QString resolved = reader.ResolvedPath();
        if (reader.Missing() && !resolved.isEmpty() && !QFileInfo::exists(resolved)) {
            list.Missing = true;
            return list;
        }
        QString reason = QStringLiteral("the name leaves its folder");
        if (QFileInfo(resolved).isDir()) {
            reason = QStringLiteral("it is a folder");
        } else if (!resolved.isEmpty()) {
            QFile file(resolved);
            file.open(QIODevice::ReadOnly);
            reason = file.errorString();
        }
        list.Failed = true;
        list.Message = QStringLiteral("Could not read the bookmarks from '") + ShownPath() + QStringLiteral("': ")
            + reason + QLatin1Char('.');
        return list;
    }
    QString line;
    while (reader.ReadLine(line)) {
        if (IsBlank(line))
            continue;
        if (std::optional<Bookmark> bookmark = ReadBookmarkLine(line))
            list.Bookmarks.append(std::move(*bookmark));
        else
            list.SkippedLines.append(reader.LinesRead());
    }
    return list;
}

BookmarkLoadResult BookmarkStore::Load() const
{
    BookmarkLoadResult result;
    const QString resolved = ResolvedPath();
    if (!resolved.isEmpty() && !QFileInfo::exists(resolved)) {
        result.Repaired = true;
        result.Repair = Save(resolved, QByteArray());
    }
    result.List = Read();
    return result;
}

BookmarkWriteResult BookmarkStore::Write(const QList<Bookmark>& bookmarks) const
{
    QByteArray bytes;
    for (const Bookmark& bookmark : bookmarks)
        bytes += BookmarkLine(bookmark).toUtf8() + "\r\n";
    return Save(ResolvedPath(), bytes);
}

BookmarkWriteResult BookmarkStore::Append(const Bookmark& bookmark) const
{
    const QString resolved = ResolvedPath();
    QByteArray bytes;
    if (!resolved.isEmpty() && QFileInfo::exists(resolved)) {
        QFile old(resolved);
        if (!old.open(QIODevice::ReadOnly))
            return Failure(old.errorString());
        bytes = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return Failure(old.errorString());
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
    }
    bytes += BookmarkLine(bookmark).toUtf8() + "\r\n";
    return Save(resolved, bytes);
}

BookmarkWriteResult BookmarkStore::Save(const QString& resolved, const QByteArray& bytes) const
{
    if (resolved.isEmpty())
        return Failure(QStringLiteral("the name leaves its folder"));
    QString reason;
    if (!SaveFileWhole(resolved, bytes, &reason))
        return Failure(reason);
    return BookmarkWriteResult{};
}

BookmarkWriteResult BookmarkStore::Failure(const QString& reason) const
{
    BookmarkWriteResult result;
    result.Ok = false;
    result.Message = QStringLiteral("Could not save the bookmarks to '") + ShownPath() + QStringLiteral("': ")
        + reason + QLatin1Char('.') + CrLf + QStringLiteral("The file was left as it was.");
    return result;
}

QString BookmarkStore::ShownPath() const
{
    const QString resolved = ResolvedPath();
    return DisplayPath(resolved.isEmpty() ? m_path : resolved);
}
