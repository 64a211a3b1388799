/*
 * Builds SWORD modules by running one osis2mod process per name and then writing the conf that
 * makes each module known. MakeSwordModules works in two passes: the first reads the confs and
 * starts the processes, the second waits for them in the same order and writes a conf for those
 * that succeeded. The first failure is the one reported, yet processes already started are still
 * waited for.
 */
#include "SwordModules.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <vector>

QStringList SwordModuleNames()
{
    return {QStringLiteral("QTestGrc"), QStringLiteral("QTestHeb"), QStringLiteral("QTestKJV"),
            QStringLiteral("QTestNT"), QStringLiteral("QTestVul")};
}

QString SwordFixtureFolder()
{
    return QStringLiteral(QUORVANE_FIXTURES) + QStringLiteral("/sword");
}

namespace {

// Lets a caller store the reason and return false in one statement; a null `error` drops the
// reason.
bool Fail(QString* error, const QString& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

// The value of `key` in the conf text ("" when absent).
QString ConfValue(const QByteArray& conf, const QByteArray& key)
{
    for (const QByteArray& line : conf.split('\n')) {
        // The "=" is part of the match, so a longer key that begins with the same letters is not
        // taken. For the key "Versification", the line "Versification=Vulg" yields "Vulg";
        // trimming also removes a CR left by the split.
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    }
    return QString();
}

} // namespace

bool MakeSwordModules(const QString& swordPath, QString* error)
{
    return MakeSwordModules(swordPath, SwordModuleNames(), error);
}

bool MakeSwordModules(const QString& swordPath, const QStringList& names, QString* error)
{
    const QString osis2mod = QStandardPaths::findExecutable(QStringLiteral("osis2mod"));
    if (osis2mod.isEmpty())
        return Fail(error, QStringLiteral("osis2mod is not installed (Debian package libsword-utils)"));
    if (!QDir().mkpath(swordPath + QStringLiteral("/mods.d")))
        return Fail(error, QStringLiteral("cannot create ") + swordPath + QStringLiteral("/mods.d"));
    // osis2mod takes about half a second to start: the modules are built side by side.
    std::vector<std::unique_ptr<QProcess>> processes;
    // Entry i of confs, processes and names belongs to the same module. The first loop stops at
    // its first failure, so confs can be one longer than processes but never shorter.
    std::vector<QByteArray> confs;
    QString failure;
    for (const QString& name : names) {
        const QString source = SwordFixtureFolder() + QLatin1Char('/') + name;
        QFile confFile(source + QStringLiteral(".conf"));
        QByteArray conf;
        if (confFile.open(QIODevice::ReadOnly))
            conf = confFile.readAll();
        // An empty conf counts as unreadable, which also covers a file that could not be opened.
        if (conf.isEmpty() || confFile.error() != QFileDevice::NoError) {
            failure = QStringLiteral("cannot read ") + confFile.fileName();
            break;
        }
        confs.push_back(conf);
        // A conf without this line means KJV; osis2mod has to be told the same versification that
        // the conf declares.
        QString versification = ConfValue(conf, "Versification");
        if (versification.isEmpty())
            versification = QStringLiteral("KJV");
        const QString data = swordPath + QStringLiteral("/modules/texts/ztext/") + name;
        if (!QDir().mkpath(data)) {
            failure = QStringLiteral("cannot create ") + data;
            break;
        }
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        // Merges the error output into the normal output, so the one readAll below sees the
        // messages of both.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(osis2mod, {data, source + QStringLiteral(".osis.xml"), QStringLiteral("-z"), QStringLiteral("z"),
                                 QStringLiteral("-v"), versification});
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess& process = *processes[i];
        const QString& name = names.at(static_cast<qsizetype>(i));
        // Each process gets up to 60 seconds from the moment its turn comes. This also returns
        // false for one that never started, which is then reported as not finished.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(10000);
            if (failure.isEmpty())
                failure = QStringLiteral("osis2mod did not finish for ") + name;
            continue;
        }
        const QByteArray output = process.readAll();
        // The exit code alone is not relied on: a message with ERROR or WARNING in the output
        // fails the module as well.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || output.contains("ERROR")
            || output.contains("WARNING")) {
            if (failure.isEmpty())
                failure = QStringLiteral("osis2mod failed for %1:\n%2").arg(name, QString::fromUtf8(output));
            continue;
        }
        // Written only after the module's data was built, so a failed module gets no conf from
        // this run. The flush brings out write errors that buffering would hide.
        QFile target(swordPath + QStringLiteral("/mods.d/") + name.toLower() + QStringLiteral(".conf"));
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(confs[i]) != confs[i].size()
            || !target.flush()) {
            if (failure.isEmpty())
                failure = QStringLiteral("cannot write ") + target.fileName();
        }
    }
    if (!failure.isEmpty())
        return Fail(error, failure);
    return true;
}
