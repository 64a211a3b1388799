#include "platform/ProgramFolder.h"

#include "platform/CaseInsensitivePath.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

namespace {

QString Clean(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString UserDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return Clean(base + QStringLiteral("/Quorvane Bible"));
}

QString FindProgramFolder(const QString& homeOption, const QString& executableFolder)
{
    if (!homeOption.isEmpty())
        return Clean(homeOption);
    const QString fromEnvironment = qEnvironmentVariable("QUORVANE_HOME");
    if (!fromEnvironment.isEmpty())
        return Clean(fromEnvironment);
    if (!executableFolder.isEmpty()
        && FileExists(JoinPath(executableFolder, QStringLiteral("window.ini"), QStringLiteral("/"))))
        return Clean(executableFolder);
    return UserDataFolder();
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool CopyFolderFiles(const QString& from, const QString& to)
{
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

QString StagingLockName()
{
    return QStringLiteral(".lock");
}

QStringList RemoveLeftovers(const QString& programFolder, int saveAge)
{
    QStringList removed;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto old = [&](const QFileInfo& info) { return info.lastModified().toUTC().secsTo(now) >= saveAge; };
    const QDir home(programFolder);

    // The temporary files of safe saves: NAME.XXXXXX beside NAME.
    static const QRegularExpression homeSave(
        QStringLiteral(
            "^(general\\.cfg|display\\.cfg|window\\.ini|bookmarks\\.dat|history\\.dat|highlights\\.dat)\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notesSave(QStringLiteral("^[^/]+\\.dat\\.[A-Za-z0-9]{6}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto sweep = [&](const QString& relative, const QRegularExpression& pattern) {
        const QDir folder(home.filePath(relative));
        for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (pattern.match(info.fileName()).hasMatch() && old(info) && QFile::remove(info.filePath()))
                removed.append(home.relativeFilePath(info.filePath()));
        }
    };
    sweep(QStringLiteral("."), homeSave);
    for (const QString& notes : home.entryList({QStringLiteral("notes")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir notesFolder(home.filePath(notes));
        for (const QString& testament : notesFolder.entryList({QStringLiteral("oldtest"), QStringLiteral("newtest")},
                                                              QDir::Dirs | QDir::NoDotAndDotDot))
            sweep(notes + QLatin1Char('/') + testament, notesSave);
    }

    // The staging folders of imports whose importer is gone.
    static const QRegularExpression staging(QStringLiteral("^\\.import-[A-Za-z0-9]{6}$"));
    for (const QFileInfo& info :
         home.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!staging.match(info.fileName()).hasMatch())
            continue;
        const QString lockPath = QDir(info.filePath()).filePath(StagingLockName());
        bool gone = false;
        if (QFileInfo::exists(lockPath)) {
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0); // stale only when its holder has died
            gone = lock.tryLock(0);
            if (gone)
                lock.unlock();
        } else {
            gone = old(info);
        }
        if (gone && QDir(info.filePath()).removeRecursively())
            removed.append(info.fileName());
    }
    return removed;
}
