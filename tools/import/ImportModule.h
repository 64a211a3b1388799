#pragma once

// Any installed SWORD Bible module as a translation folder of the program
// folder, and any installed commentary module as a commentary folder:
// `quorvane-import --list` and `quorvane-import --module NAME ...`.

#include <QString>

#include <vector>

namespace sword {
class SWMgr;
class SWModule;
} // namespace sword

// One installed Bible text or commentary module, as --list prints it.
struct BibleModuleInfo {
    QString Name;
    QString Kind;          // "Bible" or "Commentary"
    QString Language;      // the conf's Lang
    QString Versification; // the conf's Versification, "KJV" when absent
    QString Description;
};

// Every Bible text and commentary module the manager knows, sorted by name
// (case-blind).
std::vector<BibleModuleInfo> ListBibleModules(sword::SWMgr& manager);

// The title of a translation imported without the module's books outside the
// 66 (its deuterocanonical books): the module's description without a phrase
// that says it holds them ("World English Bible with Deuterocanon" gives
// "World English Bible"). A phrase is "with", "including", "incl.", "plus",
// "and", "+" or "&", then "the" or not, then "Deuterocanon", "Deuterocanonicals",
// "Deuterocanonical Books", "Apocrypha" or "Apocryphal Books", in any letter
// case, wherever it stands; brackets left empty go too. A description that
// would be left empty is kept whole.
QString TitleWithoutDeuterocanon(const QString& description);

struct ModuleImportRequest {
    QString Module; // the SWORD module name
    QString Folder; // the folder to make under ProgramFolder (a commentary's under its commentaries folder)
    QString ProgramFolder;
    bool Strongs = false;  // keep Strong's tags after tagged words
    bool Replace = false;  // swap out an existing folder of that name
    bool Progress = false; // progress lines on stdout
};

// Imports the module (a Bible as a translation folder, a commentary as a
// commentary folder); returns the exit code: 0 imported, 1 failure (message
// on stderr), 3 the folder exists and Replace is off (nothing written).
int ImportBibleModule(const ModuleImportRequest& request);

// Imports the commentary module `installed` (of `manager`) as the commentary
// folder commentaries/FOLDER of the program folder `target`; the exit codes
// of ImportBibleModule.
int ImportCommentaryModule(const ModuleImportRequest& request, sword::SWMgr& manager, sword::SWModule& installed,
                           const QString& target);
