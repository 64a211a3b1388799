// quorvane-import: builds the program folder's library from the SWORD modules
// that Debian packages install (texts, commentary, lexicons, topics), and
// imports any installed SWORD Bible module as one more translation and any
// installed commentary module as one more commentary.
//
//   quorvane-import --out DIR [--only STEP,...]
//   quorvane-import --steps
//   quorvane-import --verify DIR
//   quorvane-import --list
//   quorvane-import --module NAME [--folder FOLDER] [--strongs] [--replace] [--progress] DIR
//   quorvane-import --help | --version
//
// Everything is written to a staging folder first; only when every step has
// succeeded are the files moved into DIR, one by one, each by a rename. A
// notes file that exists in DIR is never replaced: notes are the user's.
// An interrupted import (SIGINT, SIGTERM) removes its staging folder and
// installs nothing.
#include "Import.h"
#include "ImportBible.h"
#include "ImportModule.h"
#include "ImportUsage.h"
#include "library/SwordImport.h"
#include "platform/ProgramFolder.h"

#include "bible/TextUtil.h"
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

// One unit of the import: Name is what --only matches, Description is what the user sees, and Run
// does the work with the context shared by the whole run.
struct Step {
    QString Name;
    QString Description;
    std::function<void(const ImportContext&)> Run;
};

// A step's description (QT_TRANSLATE_NOOP "Import"), as --steps and the progress show it.
QString Described(const char* description)
{
    return QCoreApplication::translate("Import", description);
}

// The order here is the order in which the steps run, whatever order --only names them in. Step
// names must be lower case, because --only lowers its list before comparing; a translation folder
// "KJV" therefore becomes the step "kjv".
std::vector<Step> Steps()
{
    std::vector<Step> steps;
    for (const TranslationSource& source : Translations()) {
        // The lambda keeps this pointer until the step runs, so the entries of Translations() must
        // outlive the list of steps.
        const TranslationSource* s = &source;
        steps.push_back({QString::fromLatin1(source.Folder).toLower(), QString::fromLatin1(source.Name),
                         [s](const ImportContext& c) { ImportTranslation(c, *s); }});
    }
    steps.push_back({"orv", Described(QT_TRANSLATE_NOOP("Import", "commentary (Matthew Henry's Concise Commentary)")),
                     ImportCommentary});
    steps.push_back({"notes", Described(QT_TRANSLATE_NOOP("Import", "notes folder")), ImportNotes});
    steps.push_back(
        {"strongs", Described(QT_TRANSLATE_NOOP("Import", "Strong's Hebrew and Greek lexicon")), ImportStrongs});
    steps.push_back({"names", Described(QT_TRANSLATE_NOOP("Import", "Bible names")), ImportNames});
    // One step covers two imports, run in this order, so --only dictionary selects both together.
    steps.push_back(
        {"dictionary", Described(QT_TRANSLATE_NOOP("Import", "KJV dictionary")), [](const ImportContext& c) {
             ImportDictionary(c, QStringLiteral("KJV"));
             ImportDictionary(c, QStringLiteral("KJVS"));
         }});
    steps.push_back({"topics", Described(QT_TRANSLATE_NOOP("Import", "Nave's topics")), ImportTopics});
    return steps;
}

// Progress and errors go to standard error, which leaves standard output to what --list, --steps,
// --help and --version print.
void Print(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Moves every staged file into the program folder. Notes files that exist
// there are kept.
long long Install(const QString& staging, const QString& target)
{
    long long moved = 0;
    // Hidden is needed for files whose names start with a dot. Only files are visited, so an empty
    // staged folder is not carried over.
    QDirIterator it(staging, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Cuts the staging path and the slash after it: with "/t/x", 5 characters go and
        // "/t/x/notes/a" becomes "notes/a". The staging path must therefore come without a closing
        // slash.
        const QString relative = file.mid(staging.size() + 1);
        if (relative == StagingLockName())
            continue; // the running import's own lock stays with the staging folder
        const bool isNotes = relative.startsWith(QLatin1String("notes/"), Qt::CaseInsensitive);
        const QString existing = CaseInsensitivePath(target + QLatin1Char('/') + relative);
        if (isNotes && QFileInfo::exists(existing))
            continue;
        // existing folders are found whatever their letter case ("Notes/OldTest")
        const QString destination = existing.isEmpty() ? target + QLatin1Char('/') + relative : existing;
        // A rename does not create folders, so the parent has to exist first.
        QDir().mkpath(QFileInfo(destination).path());
        // On POSIX, std::rename replaces an existing file in one step, where QFile::rename would
        // refuse to. It cannot cross file systems, so the staging folder must be on the same one
        // as the target.
        if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(destination).constData()) != 0)
            throw ImportError(QStringLiteral("cannot move %1 into place").arg(destination));
        ++moved;
    }
    return moved;
}

} // namespace

// Declared between the two unnamed namespaces because its definition is in another source file;
// inside one of them it would name a different, local function.
int VerifyTranslation(const QString& programFolder, const QString& folder, const char* moduleName);

namespace {

// Returns 2, which tells a wrong command line apart from an import that failed with 1. An empty
// problem prints the usage text alone.
int Usage(const QString& problem)
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "quorvane-import: %s\n", problem.toUtf8().constData());
    std::fputs(ImportUsageText(false).toUtf8().constData(), stderr);
    return 2;
}

// Prints one module per line as five fields separated by tabs: name, kind, language, versification
// and description.
int ListModules()
{
    sword::SWMgr manager;
    for (const BibleModuleInfo& module : ListBibleModules(manager)) {
        std::printf("%s\t%s\t%s\t%s\t%s\n", module.Name.toUtf8().constData(), module.Kind.toUtf8().constData(),
                    module.Language.toUtf8().constData(), module.Versification.toUtf8().constData(),
                    module.Description.toUtf8().constData());
    }
    // Standard output is buffered, so a failed write, such as to a full disk, may only show when
    // it is flushed; the exit status then reports it.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// quorvane-import --module NAME [--folder FOLDER] [--strongs] [--replace] [--progress] DIR
int ImportModuleCommand(const QStringList& arguments)
{
    ModuleImportRequest request;
    QStringList positional;
    bool folderGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // A repeated --module, or one with no value after it, fails this condition and falls
        // through to the branch for unknown or repeated arguments. The value itself is taken as it
        // stands, even if it starts with "--".
        if (a == QLatin1String("--module") && i + 1 < arguments.size() && request.Module.isEmpty()) {
            request.Module = arguments.at(++i);
        } else if (a == QLatin1String("--folder") && i + 1 < arguments.size() && !folderGiven) {
            request.Folder = arguments.at(++i);
            // Kept apart from the folder text so that an empty --folder value still counts as
            // given and is not replaced by the module name below.
            folderGiven = true;
        } else if (a == QLatin1String("--strongs")) {
            request.Strongs = true;
        } else if (a == QLatin1String("--replace")) {
            request.Replace = true;
        } else if (a == QLatin1String("--progress")) {
            request.Progress = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return Usage(QCoreApplication::translate("Import", "unknown or repeated argument %1").arg(a));
        } else {
            positional.append(a);
        }
    }
    if (request.Module.isEmpty())
        return Usage(QCoreApplication::translate("Import", "--module needs the name of a module"));
    if (positional.size() != 1)
        return Usage(QCoreApplication::translate("Import", "--module needs one program folder DIR"));
    request.ProgramFolder = positional.first();
    // The module name is the default folder, and it goes through the same check as a folder the
    // user typed. That is why the message suggests --folder only when none was given.
    if (!folderGiven)
        request.Folder = request.Module;
    if (!ValidImportFolderName(request.Folder)) {
        return Usage(
            QCoreApplication::translate("Import", "%1 cannot name a folder: give one plain folder name "
                                                  "(letters, digits, '-', '_'), not notes, ORV, strong "
                                                  "or commentaries%2")
                .arg(request.Folder,
                     folderGiven ? QString() : QCoreApplication::translate("Import", " (choose one with --folder)")));
    }
    return ImportBibleModule(request);
}

} // namespace

// Settles the mode first: --list and --version count only as the sole argument, while --help and
// then --module are recognised anywhere. What remains is parsed in a loop that leads to --verify,
// --steps or the staged import.
int main(int argc, char* argv[])
{
    WatchForInterruption();
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments == QStringList{QStringLiteral("--list")})
        return ListModules();
    if (arguments.contains(QStringLiteral("--help"))) {
        std::fputs(ImportUsageText(true).toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        std::printf("quorvane-import %s\n", VersionString().toUtf8().constData());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arguments.contains(QStringLiteral("--module")))
        return ImportModuleCommand(arguments);
    QString out;
    QStringList only;
    // Built before the arguments are read, since both --steps and the check of --only need it. The
    // descriptions are translated here, so the application object must already exist.
    const std::vector<Step> steps = Steps();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--out") && i + 1 < arguments.size()) {
            out = arguments.at(++i);
        } else if (a == QLatin1String("--only") && i + 1 < arguments.size()) {
            // A later --only replaces an earlier one. Empty names are dropped: "KJV,,Notes" gives
            // "kjv" and "notes".
            only = arguments.at(++i).toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (a == QLatin1String("--verify") && i + 1 < arguments.size()) {
            // Returns at once, so arguments after the folder are not looked at.
            return VerifyTranslation(QDir(arguments.at(i + 1)).absolutePath(), QStringLiteral("KJV"), "engKJV2006eb");
        } else if (a == QLatin1String("--steps")) {
            for (const Step& step : steps)
                std::printf("%-10s %s\n", step.Name.toUtf8().constData(), step.Description.toUtf8().constData());
            return 0;
        } else {
            return Usage(QCoreApplication::translate("Import", "unknown argument %1").arg(a));
        }
    }
    if (out.isEmpty())
        return Usage(QCoreApplication::translate("Import", "--out DIR is required"));
    // Checked before any folder is created, so a mistyped step name leaves nothing behind on disk.
    // An empty list means that every step runs.
    for (const QString& name : only) {
        if (std::none_of(steps.begin(), steps.end(), [&](const Step& s) { return s.Name == name; }))
            return Usage(QCoreApplication::translate("Import", "unknown step %1").arg(name));
    }

    const QString target = QDir(out).absolutePath();
    if (!QDir().mkpath(target)) {
        Print(QCoreApplication::translate("Import", "quorvane-import: cannot create %1").arg(target));
        return 1;
    }
    // Declared before the manager and so destroyed after it, which keeps the folder in place for
    // as long as the manager configured with it exists.
    QTemporaryDir scratch;
    const StagingFolder stagingFolder = MakeStagingFolder(target);
    // Only a reference: stagingFolder owns the directory and must stay in scope until the files
    // have been installed.
    const QTemporaryDir& staging = *stagingFolder.Dir;
    if (!scratch.isValid() || !staging.isValid()) {
        Print(
            QCoreApplication::translate("Import", "quorvane-import: cannot create a staging folder in %1").arg(target));
        return 1;
    }

    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    AddCommentaryConfiguration(manager, scratch);

    // The progress line relies on terminal control codes, which would only clutter a log file or a
    // pipe.
    const bool interactive = isatty(fileno(stderr)) != 0;
    QStringList report;
    ImportContext context;
    context.Manager = &manager;
    context.Output = staging.path();
    context.Progress = [interactive](const QString& line) {
        // Returns to the start of the line and clears it before writing. The cut to 70 characters
        // keeps the text on one row of a usual terminal, since a carriage return cannot go back
        // over a wrapped row.
        if (interactive)
            std::fprintf(stderr, "\r\033[K%s", line.left(70).toUtf8().constData());
    };
    // Counts are collected and printed at the end, so they stand together after the progress
    // messages. The lambda refers to report, which must outlive the context.
    context.Count = [&report](const QString& what, long long count) {
        report.append(QCoreApplication::translate("Import", "  %1: %2").arg(what).arg(count));
    };

    QElapsedTimer total;
    total.start();
    // A step reports failure by throwing ImportError, which skips the remaining steps and the
    // install below.
    try {
        for (const Step& step : steps) {
            if (!only.isEmpty() && !only.contains(step.Name))
                continue;
            QElapsedTimer timer;
            timer.start();
            Print(QCoreApplication::translate("Import", "importing %1 ...").arg(step.Description));
            step.Run(context);
            if (interactive)
                std::fprintf(stderr, "\r\033[K");
            // Milliseconds shown as seconds with one decimal: 2340 gives 2.3.
            Print(QCoreApplication::translate("Import", "  done in %1 s")
                      .arg(static_cast<double>(timer.elapsed()) / 1000.0, 0, 'f', 1));
        }
        long long moved = 0;
        {
            // Held across both the move and the mark, so other code that takes this lock cannot
            // run between them. The braces release it before the report is written.
            const std::lock_guard<std::recursive_mutex> lock(StagingLock());
            moved = Install(staging.path(), target);
            MarkInstalled();
        }
        report.append(QCoreApplication::translate("Import", "  files installed: %1").arg(moved));
    } catch (const ImportError& error) {
        // The error may come while a progress line is showing, so that line is cleared first.
        if (interactive)
            std::fprintf(stderr, "\r\033[K");
        Print(QCoreApplication::translate("Import", "quorvane-import: %1").arg(QString::fromUtf8(error.what())));
        Print(QCoreApplication::translate("Import", "quorvane-import: nothing was installed into %1").arg(target));
        return 1;
    }
    Print(QCoreApplication::translate("Import", "wrote into %1 in %2 s:")
              .arg(target)
              .arg(static_cast<double>(total.elapsed()) / 1000.0, 0, 'f', 1));
    for (const QString& line : report)
        Print(line);
    return 0;
}
