#include "platform/ProgramFolder.h"

#include "platform/CaseInsensitivePath.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <initializer_list>

namespace {

QString Clean(const QString& folder)
{
    // A relative folder is completed from the current directory: "../data" in "/home/x" gives
    // "/home/data".
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // The size test keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Six ASCII letters or digits: the tail that a safe save or an import adds
// to a name.
bool SixLettersOrDigits(QStringView tail)
{
    return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](QChar c) {
               return c.unicode() < 128 && (c.isLetter() || c.isDigit());
           });
}

// The name saved when `name` is a safe save's temporary file (NAME.XXXXXX),
// else empty.
QStringView SavedName(QStringView name)
{
    if (name.size() < 8 || name.at(name.size() - 7) != QLatin1Char('.') || !SixLettersOrDigits(name.last(6)))
        return {};
    return name.first(name.size() - 7);
}

// The program folder's files that are saved safely.
const char* const HomeSaves[] = {"general.cfg",   "display.cfg", "window.ini",
                                 "bookmarks.dat", "history.dat", "highlights.dat"};

// The sub-folders of `folder` named one of `names`, in any letter case.
QStringList Named(const QDir& folder, std::initializer_list<QStringView> names)
{
    QStringList found;
    for (const QString& entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (std::any_of(names.begin(), names.end(),
                        [&](QStringView name) { return entry.compare(name, Qt::CaseInsensitive) == 0; }))
            found.append(entry);
    }
    return found;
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
    const auto homeSave = [](QStringView name) {
        const QStringView saved = SavedName(name);
        return std::any_of(std::begin(HomeSaves), std::end(HomeSaves), [&](const char* file) {
            return saved.compare(QLatin1String(file), Qt::CaseInsensitive) == 0;
        });
    };
    const auto notesSave = [](QStringView name) {
        const QStringView saved = SavedName(name);
        return saved.size() > 4 && saved.endsWith(u".dat", Qt::CaseInsensitive);
    };
    const auto sweep = [&](const QString& relative, bool (*pattern)(QStringView)) {
        const QDir folder(home.filePath(relative));
        for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (pattern(info.fileName()) && old(info) && QFile::remove(info.filePath()))
                removed.append(home.relativeFilePath(info.filePath()));
        }
    };
    sweep(QStringLiteral("."), homeSave);
    for (const QString& notes : Named(home, {u"notes"})) {
        const QDir notesFolder(home.filePath(notes));
        for (const QString& testament : Named(notesFolder, {u"oldtest", u"newtest"}))
            sweep(notes + QLatin1Char('/') + testament, notesSave);
    }

    // The staging folders of imports whose importer is gone: .import-XXXXXX.
    for (const QFileInfo& info :
         home.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString name = info.fileName();
        if (!name.startsWith(QLatin1String(".import-")) || name.size() != 14 || !SixLettersOrDigits(name.last(6)))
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

    // An importer of an earlier version moved its staging lock into the
    // program folder with the files it installed: once its holder is gone,
    // a leftover too.
    const QString strayLock = home.filePath(StagingLockName());
    if (QFileInfo(strayLock).isFile()) {
        QLockFile lock(strayLock);
        lock.setStaleLockTime(0); // stale only when its holder has died
        if (lock.tryLock(0)) {
            lock.unlock(); // (removes it)
            removed.append(StagingLockName());
        }
    }
    return removed;
}
