#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The program's side of quorvane-import, the separate process that reads the
// installed SWORD Bible modules (it alone links libsword): what its listing
// and its progress lines say, the arguments of an import, and which modules
// the program folder holds already.

// One installed Bible or commentary module, as `quorvane-import --list`
// names it.
struct SwordModule {
    QString Name;
    QString Kind; // "Bible" or "Commentary"
    QString Language;
    QString Versification;
    QString Description;
    bool Commentary() const { return Kind.compare(QLatin1String("Commentary"), Qt::CaseInsensitive) == 0; }
    bool operator==(const SwordModule&) const = default;
};

// The listing: one module a line, NAME TAB KIND TAB LANGUAGE TAB
// VERSIFICATION TAB DESCRIPTION (the description may hold tabs of its own). Lines without a
// name are passed over; missing fields are empty.
QList<SwordModule> ParseModuleListing(const QByteArray& output);

// One line of `--progress` output.
struct ImportProgressLine {
    enum class Kind { Other, Books, Book, Skipped, Imported };
    Kind What = Kind::Other;
    int Number = 0; // Books: the count; Book: K (1-based)
    QString Name;   // Book, Skipped: the book; Imported: the folder
    bool operator==(const ImportProgressLine&) const = default;
};
ImportProgressLine ParseProgressLine(const QString& line);

// A translation folder name the importer takes: one plain folder name of
// letters, digits, "-" and "_" (at least one), not one of the program's own
// folders (notes, ORV, strong, commentaries), whatever the letter case. The importer and the
// import window check with this one rule.
bool ValidImportFolderName(const QString& folder);

// The arguments of one import into the program folder, with progress lines.
QStringList ImportArguments(const QString& module, const QString& folder, bool strongs, bool replace,
                            const QString& programFolder);

// The importer's own message on its error output: its last line that begins
// "quorvane-import: ", without that prefix; else its last non-empty line.
QString ImporterMessage(const QByteArray& errorOutput);

// The importer beside the running program (QCoreApplication's folder).
QString DefaultImporterPath();

// The SWORD module of each translation folder and each imported commentary
// folder (commentaries/NAME, given as NAME) of the program folder that says
// it (its module.dat: one line, the module name): module name -> every
// folder that holds it (and MHCC -> ORV when the library's ORV is there), in the folders' order; the name as its first
// folder writes it, compared without regard to letter case by ImportedFolders. A folder without module.dat is left out
// (module unknown).
QMap<QString, QStringList> ImportedModules(const QString& programFolder);
// The folders that hold `module` in `imported` (none when it is not imported).
QStringList ImportedFolders(const QMap<QString, QStringList>& imported, const QString& module);
