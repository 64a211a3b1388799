#include "TestSupport.h"

#include <csignal>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

QString FixturePath(const QString& relative)
{
    const QString base = QStringLiteral(QUORVANE_FIXTURES);
    return relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
}

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

QString TempFolder::Path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
}

void TempFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    file.write(bytes);
}

QByteArray TempFolder::Read(const QString& relative) const
{
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void TempFolder::CopyFixture(const QString& fixture, const QString& as) const
{
    CopyFolder(FixturePath(fixture), as);
}

void TempFolder::CopyFolder(const QString& source, const QString& as) const
{
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << file.toStdString();
            continue;
        }
        Write(as + file.mid(source.size()), in.readAll());
    }
}

ProcessRun RunProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& changes)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QUORVANE_HOME");
    for (const QString& key : changes.keys())
        environment.insert(key, changes.value(key));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

QString LibraryFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QUORVANE_LIBRARY");
    return fromEnvironment.isEmpty() ? QStringLiteral(QUORVANE_LIBRARY) : fromEnvironment;
}

void LibraryTest::SetUp()
{
    if (QFileInfo::exists(Library() + "/KJV/bible.dat"))
        return;
    if (!qEnvironmentVariable("CI").isEmpty())
        FAIL() << "the library is missing from " << Library().toStdString();
    GTEST_SKIP() << "no imported library in " << Library().toStdString() << " (run scripts/run --prepare)";
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_signal);
}
