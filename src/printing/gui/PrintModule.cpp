#include "printing/gui/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QString PrintModule::FileName()
{
    return QStringLiteral("libquorvane-printing.so");
}

QStringList PrintModule::Places(const QString& programFolder)
{
    const QDir folder(programFolder);
    return {folder.filePath(FileName()),
            QDir::cleanPath(folder.filePath(QStringLiteral("../lib/quorvane/") + FileName()))};
}

const PrintModule* PrintModule::Load(QString& problem)
{
    // Loaded once for the run and never unloaded: its dialogs and their
    // virtual tables live in it.
    struct Loaded {
        const PrintModule* Module = nullptr;
        QString Problem;
    };
    static const Loaded loaded = [] {
        Loaded result;
        const QStringList places = Places(QCoreApplication::applicationDirPath());
        for (const QString& place : places) {
            if (!QFileInfo(place).isFile())
                continue;
            // Every symbol resolved now: a module that does not fit this
            // program fails here, not in the middle of a print job.
            auto* library = new QLibrary(place); // NOLINT(cppcoreguidelines-owning-memory): kept for the run
            library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
            if (!library->load()) {
                result.Problem = library->errorString();
                delete library; // NOLINT(cppcoreguidelines-owning-memory)
                return result;
            }
            auto entry = reinterpret_cast<PrintModuleEntry>( // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
                library->resolve(PrintModuleEntryName));
            result.Module = entry != nullptr ? entry(PrintModuleVersion) : nullptr;
            if (result.Module == nullptr)
                result.Problem =
                    QCoreApplication::translate("PrintModule", "%1 is not this version's printing module.").arg(place);
            return result;
        }
        result.Problem =
            QCoreApplication::translate("PrintModule", "The printing module %1 is not installed (looked in %2).")
                .arg(FileName(), places.join(QStringLiteral(", ")));
        return result;
    }();
    problem = loaded.Problem;
    return loaded.Module;
}
