#pragma once

// Shared pieces of quorvane-import: the canonical book table, the context
// every import step works in, and the file writer.

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace sword {
class SWMgr;
class SWModule;
} // namespace sword

// One book of the 66-book canon, in canonical order.
struct CanonBook {
    const char* Name; // as the maps write it: "Genesis", "1Samuel", "Song of Solomon"
    const char* Osis; // OSIS abbreviation: "Gen", "1Sam", "Song"
    int Chapters;
    bool NewTestament;
};

// The 66 books in canonical order (Genesis first, Revelation last).
const std::vector<CanonBook>& CanonBooks();
// The book whose OSIS abbreviation is `osis` (case-blind), or nullptr.
const CanonBook* BookByOsis(const QString& osis);

// The book name as a reference writes it so that the text engine's parser
// finds the book: the map name, except "Song" for "Song of Solomon" (a name
// with spaces cannot be typed).
QString ReferenceBookName(const CanonBook& book);

// A failure that stops the import with a clear message.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct ImportContext {
    sword::SWMgr* Manager = nullptr;                      // modules of the system, plus our own configuration
    QString Output;                                       // staging folder: write everything under it
    std::function<void(const QString&)> Progress;         // one short progress line
    std::function<void(const QString&, long long)> Count; // "what was written", a count per file
};

// The module of that name, or an ImportError naming the Debian package that
// installs it.
sword::SWModule* RequireModule(const ImportContext& context, const char* name, const char* package);

// Writes lines as UTF-8, each ended by CR LF, through a temporary file and a
// rename; creates the folders. Throws ImportError when it cannot. Holds the
// staging lock while it writes.
void WriteLines(const QString& path, const QStringList& lines);

// ---- interruption -----------------------------------------------------------
// SIGINT and SIGTERM never stop the importer halfway: a watcher thread takes
// them, waits for the staging lock (held while a file is written into the
// staging folder and while the result is moved into place), removes the
// staging folder and ends the process with exit code 130, so an interrupted
// import leaves nothing behind. Once the result is installed, a signal
// changes nothing and the import ends normally.

// Blocks the two signals in the calling thread (and in every thread it starts
// later) and starts the watcher. Call first in main().
void WatchForInterruption();
// The staging lock.
std::recursive_mutex& StagingLock();
// The staging folder an interruption removes (set under the lock, as soon as
// it exists).
void SetStagingFolder(const QString& path);
// The result is in place: from now on an interruption does nothing.
void MarkInstalled();

// A staging folder ".import-XXXXXX" in the program folder `target`, with
// the lock it holds while the import runs (so that a later start or import
// knows it is in use), made after the leftovers of earlier imports and saves
// that crashed were removed (RemoveLeftovers). Set as the folder an
// interruption removes. Dir is null, or not valid, when it cannot be made.
struct StagingFolder {
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QLockFile> Lock; // released before Dir is removed
};
StagingFolder MakeStagingFolder(const QString& target);

// Plain text of a piece of module markup (OSIS or ThML), entities decoded,
// tags dropped, whitespace collapsed to single spaces and trimmed.
QString PlainTextOfMarkup(const QString& markup);

// ---- the import steps; each writes under context.Output ---------------------

// strong/hebrew.idx, strong/hebrew.dat, strong/greek.idx, strong/greek.dat
// from the StrongsHebrew and StrongsGreek modules.
void ImportStrongs(const ImportContext& context);
// names.dat: Bible names and their meanings, from the Strong's entries of
// proper names.
void ImportNames(const ImportContext& context);
// Dictionary.dat of a translation folder (e.g. "KJV"), from the KJV's
// Strong's tagging (module engKJV2006eb) and the Strong's lexicons.
void ImportDictionary(const ImportContext& context, const QString& translationFolder);
// topics.dat from Nave's Topical Bible (module Nave).
void ImportTopics(const ImportContext& context);
// The topics.dat lines of one Nave entry (its key and markup); used by
// ImportTopics, and tested on its own.
QStringList NaveTopicLines(const QString& topic, const QString& markup);
