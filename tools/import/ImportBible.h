#pragma once

#include "Import.h"

// One translation to import from a SWORD Bible module.
struct TranslationSource {
    const char* Folder; // "KJV"
    const char* Name;   // line 1 of bible.dat
    const char* OldTestament;
    const char* NewTestament;
    const char* Module;  // "engKJV2006eb"
    const char* Package; // Debian package that installs the module
    bool Strongs;        // follow tagged words by their Strong's tags
};

// The translations we ship.
const std::vector<TranslationSource>& Translations();

// A translation folder: bible.dat, the two maps, one book file per book and
// module.dat (the name of the SWORD module it came from).
void ImportTranslation(const ImportContext& context, const TranslationSource& source);
// ORV: the commentary folder, from Matthew Henry's Concise Commentary.
void ImportCommentary(const ImportContext& context);
// notes: the notes folder with every book file, heading and chapter markers,
// and no notes yet. (Installing it never replaces a notes file that exists.)
void ImportNotes(const ImportContext& context);

// The commentary of one chapter as paragraphs of plain text, from the OSIS of
// its commentary entries. No paragraph can be read as a chapter marker.
QStringList CommentaryParagraphs(const QString& osis);

// The two map files' text for the 66 books with the given chapter counts.
QStringList MapLines(const std::vector<const CanonBook*>& books, const std::vector<int>& chapters);

class QTemporaryDir;

// The name of our own configuration of the installed MHCC module.
inline constexpr const char* MhccConfigurationName = "QuorvaneMHCC";
// Reads the installed MHCC module through a configuration of our own (in
// `scratch`), named MhccConfigurationName: the Debian configuration names the
// driver zCom4, but the files are in the zCom layout, so libsword would read
// nothing. The installed files stay untouched. False when MHCC is missing.
bool AddCommentaryConfiguration(sword::SWMgr& manager, const QTemporaryDir& scratch);
