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
            QDir::cleanPath(folder.filePath(QStringLiteral("../" QUORVANE_MODULE_DIR "/") + FileName()))};
}

const PrintModule* PrintModule::LoadFrom(const QStringList& places, QString& problem)
{
    problem.clear();
    for (const QString& place : places) {
        if (!QFileInfo(place).isFile())
            continue;
        // Every symbol resolved now: a module that does not fit this program
        // fails here, not in the middle of a print job. The library stays
        // loaded for the run: its dialogs and their virtual tables live in it.
        QLibrary library(place);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            problem = library.errorString();
            return nullptr;
        }
        auto entry = reinterpret_cast<PrintModuleEntry>( // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
            library.resolve(PrintModuleEntryName));
        const PrintModule* module = entry != nullptr ? entry(PrintModuleVersion) : nullptr;
        if (module == nullptr)
            problem =
                QCoreApplication::translate("PrintModule", "%1 is not this version's printing module.").arg(place);
        return module;
    }
    problem = QCoreApplication::translate("PrintModule", "The printing module %1 is not installed (looked in %2).")
                  .arg(FileName(), places.join(QStringLiteral(", ")));
    return nullptr;
}

const PrintModule* PrintModule::Load(QString& problem)
{
    struct Loaded {
        const PrintModule* Module = nullptr;
        QString Problem;
    };
    static const Loaded loaded = [] {
        Loaded result;
        result.Module = LoadFrom(Places(QCoreApplication::applicationDirPath()), result.Problem);
        return result;
    }();
    problem = loaded.Problem;
    return loaded.Module;
}
