/*
 * Resolves paths written with either slash, and in a letter case that may differ from the disk's,
 * to the names the disk really holds. CaseInsensitivePath walks the path one component at a time
 * and looks through the folder's entries when the exact name is missing; DisplayPathOnDisk and
 * FileExists build on its result. An empty result means that the path was empty or contained "..",
 * and both callers test for it.
 */
#include "platform/CaseInsensitivePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

QString JoinComponent(const QString& base, const QString& name)
{
    if (base.isEmpty())
        return name;
    if (base.endsWith(QLatin1Char('/')))
        return base + name;
    return base + QLatin1Char('/') + name;
}

// The entry of folder `dir` that equals `name` without regard to case, or an
// empty text.
QString FindEntryIgnoringCase(const QString& dir, const QString& name)
{
    const QDir folder(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QString wanted = name.toUpper();
    for (const QString& entry : entries) {
        // The upper-case comparison also catches names whose length changes with case, such as
        // "straße" and "STRASSE".
        if (entry.compare(name, Qt::CaseInsensitive) == 0 || entry.toUpper() == wanted)
            return entry;
    }
    return QString();
}

} // namespace

QString CaseInsensitivePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString resolved;
    if (text.startsWith(QLatin1Char('/')))
        resolved = QStringLiteral("/");
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    bool found = true;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        // After the first missing component the rest is appended as given, so a file yet to be
        // created still lands in the existing folder. With only "notes" on disk, "Notes\New\a.txt"
        // gives "notes/New/a.txt".
        if (!found) {
            resolved = JoinComponent(resolved, part);
            continue;
        }
        const QString exact = JoinComponent(resolved, part);
        if (QFileInfo::exists(exact)) {
            resolved = exact;
            continue;
        }
        const QString entry = FindEntryIgnoringCase(resolved, part);
        if (entry.isEmpty()) {
            found = false;
            resolved = exact;
        } else {
            resolved = JoinComponent(resolved, entry);
        }
    }
    if (resolved.isEmpty())
        resolved = QStringLiteral(".");
    return resolved;
}

QString DisplayPath(const QString& path)
{
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

QString DisplayPathOnDisk(const QString& path)
{
    const QString resolved = CaseInsensitivePath(path);
    const QFileInfo info(resolved);
    // A link whose target is gone fails exists() but is still an entry on disk.
    if (!resolved.isEmpty() && (info.exists() || info.isSymLink()))
        return DisplayPath(resolved);
    return DisplayPath(path);
}

QString JoinPath(const QString& base, const QString& name, const QString& separator)
{
    // An empty base still gets the separator: "" and "a" with "/" give "/a".
    if (!base.isEmpty() && !separator.isEmpty() && base.right(separator.size()).toUpper() == separator.toUpper())
        return base + name;
    return base + separator + name;
}

bool FileExists(const QString& path)
{
    const QString resolved = CaseInsensitivePath(path);
    if (resolved.isEmpty())
        return false;
    const QFileInfo info(resolved);
    if (!info.exists() || info.isDir())
        return false;
    QFile file(resolved);
    // A file that exists but cannot be opened for reading counts as absent.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}
