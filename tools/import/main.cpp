// quorvane-import: builds the program folder's library from the SWORD modules
// that Debian packages install (texts, commentary, lexicons, topics).
//
//   quorvane-import --out DIR [--only STEP,...] [--list]
//   quorvane-import --verify DIR
//
// Everything is written to a staging folder first; only when every step has
// succeeded are the files moved into DIR, one by one, each by a rename. A
// notes file that exists in DIR is never replaced: notes are the user's.
#include "Import.h"
#include "platform/ProgramFolder.h"
#include "ImportBible.h"

#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

struct Step {
    QString Name;
    QString Description;
    std::function<void(const ImportContext&)> Run;
};

std::vector<Step> Steps()
{
    std::vector<Step> steps;
    for (const TranslationSource& source : Translations()) {
        const TranslationSource* s = &source;
        steps.push_back({QString::fromLatin1(source.Folder).toLower(), QString::fromLatin1(source.Name),
                         [s](const ImportContext& c) { ImportTranslation(c, *s); }});
    }
    steps.push_back({"orv", "commentary (Matthew Henry's Concise Commentary)", ImportCommentary});
    steps.push_back({"notes", "notes folder", ImportNotes});
    steps.push_back({"strongs", "Strong's Hebrew and Greek lexicon", ImportStrongs});
    steps.push_back({"names", "Bible names", ImportNames});
    steps.push_back({"dictionary", "KJV dictionary", [](const ImportContext& c) {
                         ImportDictionary(c, QStringLiteral("KJV"));
                         ImportDictionary(c, QStringLiteral("KJVS"));
                     }});
    steps.push_back({"topics", "Nave's topics", ImportTopics});
    return steps;
}

void Print(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Reads the installed MHCC module through a configuration of our own: the
// Debian configuration names the driver zCom4, but the files are in the zCom
// layout, so libsword would read nothing. The installed files stay untouched.
bool AddCommentaryConfiguration(sword::SWMgr& manager, const QTemporaryDir& scratch)
{
    sword::SWModule* installed = manager.getModule("MHCC");
    if (installed == nullptr)
        return false;
    const QString dataPath = QString::fromUtf8(installed->getConfigEntry("AbsoluteDataPath"));
    if (dataPath.isEmpty())
        return false;
    const QString folder = scratch.path() + QStringLiteral("/mhcc");
    QDir().mkpath(folder + QStringLiteral("/mods.d"));
    if (!QFile::link(dataPath, folder + QStringLiteral("/data")))
        return false;
    QFile conf(folder + QStringLiteral("/mods.d/quorvanemhcc.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    conf.write("[QuorvaneMHCC]\n"
               "DataPath=./data/\n"
               "ModDrv=zCom\n"
               "SourceType=OSIS\n"
               "BlockType=BOOK\n"
               "CompressType=ZIP\n"
               "Encoding=UTF-8\n"
               "Lang=en\n"
               "Description=Matthew Henry's Concise Commentary on the Whole Bible\n");
    conf.close();
    manager.augmentModules((folder + QStringLiteral("/")).toUtf8().constData());
    return true;
}

// Moves every staged file into the program folder. Notes files that exist
// there are kept.
long long Install(const QString& staging, const QString& target)
{
    long long moved = 0;
    QDirIterator it(staging, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = file.mid(staging.size() + 1);
        const bool isNotes = relative.startsWith(QLatin1String("notes/"), Qt::CaseInsensitive);
        const QString existing = CaseInsensitivePath(target + QLatin1Char('/') + relative);
        if (isNotes && QFileInfo::exists(existing))
            continue;
        // existing folders are found whatever their letter case ("Notes/OldTest")
        const QString destination = existing.isEmpty() ? target + QLatin1Char('/') + relative : existing;
        QDir().mkpath(QFileInfo(destination).path());
        if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(destination).constData()) != 0)
            throw ImportError(QStringLiteral("cannot move %1 into place").arg(destination));
        ++moved;
    }
    return moved;
}

} // namespace

int VerifyTranslation(const QString& programFolder, const QString& folder, const char* moduleName);

namespace {

int Usage(const char* problem)
{
    if (problem != nullptr)
        std::fprintf(stderr, "quorvane-import: %s\n", problem);
    std::fprintf(stderr, "usage: quorvane-import --out DIR [--only STEP,...] [--list]\n"
                         "       quorvane-import --verify DIR   (the KJV of DIR against its module)\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QString out;
    QStringList only;
    const std::vector<Step> steps = Steps();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--out") && i + 1 < arguments.size()) {
            out = arguments.at(++i);
        } else if (a == QLatin1String("--only") && i + 1 < arguments.size()) {
            only = arguments.at(++i).toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (a == QLatin1String("--verify") && i + 1 < arguments.size()) {
            return VerifyTranslation(QDir(arguments.at(i + 1)).absolutePath(), QStringLiteral("KJV"), "engKJV2006eb");
        } else if (a == QLatin1String("--list")) {
            for (const Step& step : steps)
                std::printf("%-10s %s\n", step.Name.toUtf8().constData(), step.Description.toUtf8().constData());
            return 0;
        } else {
            return Usage(("unknown argument " + a.toStdString()).c_str());
        }
    }
    if (out.isEmpty())
        return Usage("--out DIR is required");
    for (const QString& name : only) {
        if (std::none_of(steps.begin(), steps.end(), [&](const Step& s) { return s.Name == name; }))
            return Usage(("unknown step " + name.toStdString()).c_str());
    }

    const QString target = QDir(out).absolutePath();
    if (!QDir().mkpath(target)) {
        Print(QStringLiteral("quorvane-import: cannot create %1").arg(target));
        return 1;
    }
    QTemporaryDir scratch;
    QTemporaryDir staging(target + QStringLiteral("/.import-XXXXXX"));
    if (!scratch.isValid() || !staging.isValid()) {
        Print(QStringLiteral("quorvane-import: cannot create a staging folder in %1").arg(target));
        return 1;
    }

    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    AddCommentaryConfiguration(manager, scratch);

    const bool interactive = isatty(fileno(stderr)) != 0;
    QStringList report;
    ImportContext context;
    context.Manager = &manager;
    context.Output = staging.path();
    context.Progress = [interactive](const QString& line) {
        if (interactive)
            std::fprintf(stderr, "\r\033[K%s", line.left(70).toUtf8().constData());
    };
    context.Count = [&report](const QString& what, long long count) {
        report.append(QStringLiteral("  %1: %2").arg(what).arg(count));
    };

    QElapsedTimer total;
    total.start();
    try {
        for (const Step& step : steps) {
            if (!only.isEmpty() && !only.contains(step.Name))
                continue;
            QElapsedTimer timer;
            timer.start();
            Print(QStringLiteral("importing %1 ...").arg(step.Description));
            step.Run(context);
            if (interactive)
                std::fprintf(stderr, "\r\033[K");
            Print(QStringLiteral("  done in %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        }
        const long long moved = Install(staging.path(), target);
        report.append(QStringLiteral("  files installed: %1").arg(moved));
    } catch (const ImportError& error) {
        if (interactive)
            std::fprintf(stderr, "\r\033[K");
        Print(QStringLiteral("quorvane-import: %1").arg(QString::fromUtf8(error.what())));
        Print(QStringLiteral("quorvane-import: nothing was installed into %1").arg(target));
        return 1;
    }
    Print(QStringLiteral("wrote into %1 in %2 s:").arg(target).arg(total.elapsed() / 1000.0, 0, 'f', 1));
    for (const QString& line : report)
        Print(line);
    return 0;
}
