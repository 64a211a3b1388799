/*
 * StartProgramFolder picks the folder to run from and, only when that is the per-user folder and
 * an installed library is found, has PrepareUserFolder fill it by copying the writable entries and
 * linking the rest. Entries already there are left alone, so a run that failed halfway can be
 * completed by the next one. A failure travels up as text: the copy helpers return false with
 * `reason` filled in, PrepareUserFolder wraps that in one message, and StartProgramFolder puts it
 * in `error` while still returning the folder.
 */
#include "platform/InstalledFolder.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

QString Join(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// An entry exists at `path`, be it a link whose target is gone.
bool EntryExists(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone. Without the second test such a
    // name would seem free, and QFile::link would then fail on it and stop the start-up.
    return info.exists() || info.isSymLink();
}

// Copies `source` to `target` unless `target` exists: through a temporary
// file renamed into place, so that a failed copy leaves no part of a file.
bool CopyFileIfMissing(const QString& source, const QString& target, QString& reason)
{
    if (EntryExists(target))
        return true;
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a ".part" file left by an interrupted run would make
    // every later copy fail.
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        reason = QCoreApplication::translate("InstalledFolder", "cannot copy %1 to %2").arg(source, target);
        QFile::remove(partial);
        return false;
    }
    // QFile::copy carries the source's permissions over, and an installed file may be read-only.
    // Setting them before the rename means the file is already writable by its owner when it
    // appears under its real name.
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::rename(partial, target)) {
        reason = QCoreApplication::translate("InstalledFolder", "cannot write %1").arg(target);
        QFile::remove(partial);
        return false;
    }
    return true;
}

// Copies the files of folder `source` that `target` lacks, recursively.
bool CopyFolderIfMissing(const QString& source, const QString& target, QString& reason)
{
    // mkpath also succeeds on a folder that exists, so the user's own notes stay and only missing
    // files are added.
    if (!QDir().mkpath(target)) {
        reason = QCoreApplication::translate("InstalledFolder", "cannot create %1").arg(target);
        return false;
    }
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString to = Join(target, entry.fileName());
        const bool ok = entry.isDir() ? CopyFolderIfMissing(entry.filePath(), to, reason)
                                      : CopyFileIfMissing(entry.filePath(), to, reason);
        if (!ok)
            return false;
    }
    return true;
}

bool IsWritableEntry(const QString& name)
{
    // Letter case is ignored so that an installed "Window.ini" is copied too; as a link it would
    // lead the program's writes into the installed folder.
    return WritableProgramEntries().contains(name, Qt::CaseInsensitive);
}

} // namespace

const QStringList& WritableProgramEntries()
{
    static const QStringList entries{QStringLiteral("window.ini"), QStringLiteral("general.cfg"),
                                     QStringLiteral("display.cfg"), QStringLiteral("bookmarks.dat"),
                                     QStringLiteral("notes")};
    return entries;
}

QString InstalledLibraryFolder(const QString& executableFolder)
{
    // QDir takes an empty path as the current directory, which would make the result depend on
    // where the program was started.
    if (executableFolder.isEmpty())
        return QString();
    // For "/usr/bin" this joins to "/usr/bin/../share/quorvane", which cleanPath shortens to
    // "/usr/share/quorvane".
    QString folder = QDir::cleanPath(QDir(executableFolder).absoluteFilePath(QStringLiteral("../share/quorvane")));
    if (!QFileInfo(Join(folder, QStringLiteral("window.ini"))).isFile())
        return QString();
    return folder;
}

QString PrepareUserFolder(const QString& userFolder, const QString& installedFolder)
{
    const QString failure =
        QCoreApplication::translate("InstalledFolder", "Quorvane Bible cannot set up your program folder\n%1\n%2.\n\n"
                                                       "Make that folder writable, or name another one with --home "
                                                       "DIR or QUORVANE_HOME.");
    if (!QDir().mkpath(userFolder) || !QFileInfo(userFolder).isDir())
        return failure.arg(userFolder, QCoreApplication::translate("InstalledFolder", "The folder cannot be created"));
    if (!QFileInfo(userFolder).isWritable())
        return failure.arg(userFolder, QCoreApplication::translate("InstalledFolder", "The folder is not writable"));

    // Absolute, because the entries listed from it become link targets that must not depend on the
    // current directory; clean, because the last loop compares it as text.
    const QString installed = QDir::cleanPath(QDir(installedFolder).absolutePath());
    QString reason;
    const QFileInfoList entries = QDir(installed).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = Join(userFolder, entry.fileName());
        if (IsWritableEntry(entry.fileName())) {
            const bool ok = entry.isDir() ? CopyFolderIfMissing(entry.filePath(), target, reason)
                                          : CopyFileIfMissing(entry.filePath(), target, reason);
            if (!ok)
                return failure.arg(userFolder, reason);
        } else if (!EntryExists(target) && !QFile::link(entry.filePath(), target)) {
            return failure.arg(userFolder, QCoreApplication::translate("InstalledFolder", "cannot link %1 to %2")
                                               .arg(target, entry.filePath()));
        }
    }

    // Links to entries the installed library no longer has.
    const QFileInfoList own = QDir(userFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // QDir::System in the listing above matters: without it Qt leaves out links whose target is
    // gone, the very ones sought here.
    for (const QFileInfo& entry : own) {
        if (!entry.isSymLink() || entry.exists())
            continue;
        const QString pointsTo = QDir::cleanPath(entry.symLinkTarget());
        // The added "/" keeps a link into a sibling such as "/usr/share/quorvane-old" from
        // matching "/usr/share/quorvane". Broken links that point elsewhere are the user's and
        // stay.
        if (pointsTo.startsWith(installed + QLatin1Char('/')))
            QFile::remove(entry.filePath());
    }
    return QString();
}

QString StartProgramFolder(const QString& homeOption, const QString& executableFolder, QString& error)
{
    error.clear();
    QString folder = FindProgramFolder(homeOption, executableFolder);
    // A folder named by --home or QUORVANE_HOME, or the folder of the
    // executable, is used as it is.
    if (!homeOption.isEmpty() || !qEnvironmentVariable("QUORVANE_HOME").isEmpty() || folder != UserDataFolder())
        return folder;
    const QString installed = InstalledLibraryFolder(executableFolder);
    // When both are the same folder there is nothing to bring over, and its entries must not be
    // linked to themselves.
    if (!installed.isEmpty() && QDir(installed).absolutePath() != folder)
        error = PrepareUserFolder(folder, installed);
    return folder;
}
