/*
 * Does the file work that line-based stores share: quoting fields, explaining a failed open,
 * adding lines and finding the side file. Lines are added by reading the old content whole,
 * extending it in memory and saving everything again, so a failure on the way leaves the file
 * untouched. Paths are resolved by the callers or through CaseInsensitivePath, where an empty
 * result stands for a name that leaves its folder.
 */
#include "bookmarks/StoreFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString QuotedStoreField(const QString& field)
{
    constexpr QChar Quote = QLatin1Char('"');
    QString text = field;
    // The pair goes first so that it becomes one space; replacing the lone LF first would leave
    // the CR behind.
    text.replace(CrLf, QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Our own escape: the reader takes a doubled quote inside a quoted field
    // as one quote, so every text the user can type survives a save and a load.
    text.replace(QString(Quote), QStringLiteral("\"\""));
    return Quote + text + Quote;
}

QString StoreOpenFailureReason(const TextLineReader& reader)
{
    const QString& resolved = reader.ResolvedPath();
    if (resolved.isEmpty())
        return NameLeavesFolderReason();
    if (QFileInfo(resolved).isDir())
        return QCoreApplication::translate("BookmarkStore", "it is a folder");
    // Opened again only to obtain the system's error text.
    QFile file(resolved);
    file.open(QIODevice::ReadOnly);
    return file.errorString();
}

bool AppendStoreLines(const QString& path, const QList<QByteArray>& lines, QString* reason)
{
    if (path.isEmpty()) {
        *reason = NameLeavesFolderReason();
        return false;
    }
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            *reason = old.errorString();
            return false;
        }
        bytes = old.readAll();
        // readAll returns what it got even after an error; saving that would cut the file short.
        if (old.error() != QFileDevice::NoError) {
            *reason = old.errorString();
            return false;
        }
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
    }
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return SaveFileWhole(path, bytes, reason);
}

QString StoreShownPath(const QString& path)
{
    const QString resolved = CaseInsensitivePath(path);
    return DisplayPath(resolved.isEmpty() ? path : resolved);
}

QString StoreDamagedPath(const QString& path)
{
    const QString resolved = CaseInsensitivePath(path);
    // Built on the resolved name, so the side file follows the spelling on disk, and then resolved
    // itself to find an existing one.
    return CaseInsensitivePath((resolved.isEmpty() ? path : resolved) + QStringLiteral(".damaged"));
}

bool StoreFileMissing(const TextLineReader& reader)
{
    const QString& resolved = reader.ResolvedPath();
    return reader.Missing() && !resolved.isEmpty() && !QFileInfo::exists(resolved);
}
