#include "platform/ProgramFolder.h"

#include "platform/CaseInsensitivePath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
