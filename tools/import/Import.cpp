/*
 * Holds what the import steps share: book lookups, module access, the file writer, the staging
 * folder with its interruption handling, and the reduction of markup to plain text. One lock ties
 * the writer, the staging folder and the watcher thread together. WatchForInterruption has to run
 * before other threads start; MakeStagingFolder then registers the folder, WriteLines fills it,
 * and MarkInstalled stops the watcher from removing it. A missing module or a failed write is
 * thrown as ImportError.
 */
#include "Import.h"

#include "OsisText.h"
#include "bible/TextFile.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <swmgr.h>
#include <swmodule.h>

#include <csignal>
#include <thread>

#include <pthread.h>
#include <unistd.h>

const std::vector<CanonBook>& CanonBooks()
{
    // Two books a line, in columns:
    // clang-format off
    static const std::vector<CanonBook> books = {
        {"Genesis", "Gen", 50, false},        {"Exodus", "Exod", 40, false},
        {"Leviticus", "Lev", 27, false},      {"Numbers", "Num", 36, false},
        {"Deuteronomy", "Deut", 34, false},   {"Joshua", "Josh", 24, false},
        {"Judges", "Judg", 21, false},        {"Ruth", "Ruth", 4, false},
        {"1Samuel", "1Sam", 31, false},       {"2Samuel", "2Sam", 24, false},
        {"1Kings", "1Kgs", 22, false},        {"2Kings", "2Kgs", 25, false},
        {"1Chronicles", "1Chr", 29, false},   {"2Chronicles", "2Chr", 36, false},
        {"Ezra", "Ezra", 10, false},          {"Nehemiah", "Neh", 13, false},
        {"Esther", "Esth", 10, false},        {"Job", "Job", 42, false},
        {"Psalms", "Ps", 150, false},         {"Proverbs", "Prov", 31, false},
        {"Ecclesiastes", "Eccl", 12, false},  {"Song of Solomon", "Song", 8, false},
        {"Isaiah", "Isa", 66, false},         {"Jeremiah", "Jer", 52, false},
        {"Lamentations", "Lam", 5, false},    {"Ezekiel", "Ezek", 48, false},
        {"Daniel", "Dan", 12, false},         {"Hosea", "Hos", 14, false},
        {"Joel", "Joel", 3, false},           {"Amos", "Amos", 9, false},
        {"Obadiah", "Obad", 1, false},        {"Jonah", "Jonah", 4, false},
        {"Micah", "Mic", 7, false},           {"Nahum", "Nah", 3, false},
        {"Habakkuk", "Hab", 3, false},        {"Zephaniah", "Zeph", 3, false},
        {"Haggai", "Hag", 2, false},          {"Zechariah", "Zech", 14, false},
        {"Malachi", "Mal", 4, false},
        {"Matthew", "Matt", 28, true},        {"Mark", "Mark", 16, true},
        {"Luke", "Luke", 24, true},           {"John", "John", 21, true},
        {"Acts", "Acts", 28, true},           {"Romans", "Rom", 16, true},
        {"1Corinthians", "1Cor", 16, true},   {"2Corinthians", "2Cor", 13, true},
        {"Galatians", "Gal", 6, true},        {"Ephesians", "Eph", 6, true},
        {"Philippians", "Phil", 4, true},     {"Colossians", "Col", 4, true},
        {"1Thessalonians", "1Thess", 5, true}, {"2Thessalonians", "2Thess", 3, true},
        {"1Timothy", "1Tim", 6, true},        {"2Timothy", "2Tim", 4, true},
        {"Titus", "Titus", 3, true},          {"Philemon", "Phlm", 1, true},
        {"Hebrews", "Heb", 13, true},         {"James", "Jas", 5, true},
        {"1Peter", "1Pet", 5, true},          {"2Peter", "2Pet", 3, true},
        {"1John", "1John", 5, true},          {"2John", "2John", 1, true},
        {"3John", "3John", 1, true},          {"Jude", "Jude", 1, true},
        {"Revelation", "Rev", 22, true},
    };
    // clang-format on
    return books;
}

// The pointer leads into the static table, so it stays good for the whole run and must not be
// deleted.
const CanonBook* BookByOsis(const QString& osis)
{
    for (const CanonBook& book : CanonBooks()) {
        if (osis.compare(QLatin1String(book.Osis), Qt::CaseInsensitive) == 0)
            return &book;
    }
    return nullptr;
}

QString ReferenceBookName(const CanonBook& book)
{
    const QString name = QString::fromLatin1(book.Name);
    return name == QLatin1String("Song of Solomon") ? QStringLiteral("Song") : name;
}

sword::SWModule* RequireModule(const ImportContext& context, const char* name, const char* package)
{
    sword::SWModule* module = context.Manager->getModule(name);
    if (module == nullptr) {
        throw ImportError(
            QCoreApplication::translate("Import", "the SWORD module %1 is not installed (Debian package %2)")
                .arg(QLatin1String(name), QLatin1String(package)));
    }
    return module;
}

void WriteLines(const QString& path, const QStringList& lines)
{
    // Held from creating the folder to the finished save, so the watcher cannot remove the staging
    // folder in between. An empty list still gives an empty file.
    const std::lock_guard<std::recursive_mutex> lock(StagingLock());
    QDir().mkpath(QFileInfo(path).path());
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    QString reason;
    if (!SaveFileWhole(path, bytes, &reason))
        throw ImportError(QCoreApplication::translate("Import", "cannot write %1: %2").arg(path, reason));
}

namespace {

struct InterruptState {
    // Recursive, because MakeStagingFolder holds it while SetStagingFolder takes it again in the
    // same thread; a plain mutex would hang there.
    std::recursive_mutex Lock;
    QString Staging;
    bool Installed = false;
};

// Never destroyed: the watcher may use it while the process exits.
InterruptState& Interrupt()
{
    static InterruptState* state = new InterruptState;
    return *state;
}

sigset_t InterruptSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void WaitForInterruption()
{
    const sigset_t set = InterruptSignals();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    InterruptState& state = Interrupt();
    // On the way to _exit the lock is not given back, so a WriteLines in another thread cannot
    // create the folder again after its removal.
    state.Lock.lock();
    if (state.Installed) {
        state.Lock.unlock();
        return; // the import is complete: let it end normally
    }
    if (!state.Staging.isEmpty())
        QDir(state.Staging).removeRecursively();
    static const char message[] = "quorvane-import: interrupted; nothing was installed\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    // Ends at once without running destructors or exit handlers, which could touch data that other
    // threads are still using. SIGTERM gives the same code as SIGINT.
    _exit(130);
}

} // namespace

void WatchForInterruption()
{
    const sigset_t set = InterruptSignals();
    // New threads inherit the mask, so this comes before the watcher or a worker starts; a thread
    // with the signals unblocked could receive one and end the process.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    Interrupt();
    std::thread(WaitForInterruption).detach();
}

std::recursive_mutex& StagingLock()
{
    return Interrupt().Lock;
}

void SetStagingFolder(const QString& path)
{
    const std::lock_guard<std::recursive_mutex> lock(StagingLock());
    Interrupt().Staging = path;
}

// The caller should hold the staging lock across moving the result and this call; in between, a
// signal would still make the watcher report that nothing was installed.
void MarkInstalled()
{
    const std::lock_guard<std::recursive_mutex> lock(StagingLock());
    Interrupt().Installed = true;
}

StagingFolder MakeStagingFolder(const QString& target)
{
    RemoveLeftovers(target);
    StagingFolder staging;
    // Covers both making the folder and registering it, so a signal in between waits and then
    // finds the folder to remove.
    const std::lock_guard<std::recursive_mutex> lock(StagingLock());
    staging.Dir = std::make_unique<QTemporaryDir>(target + QStringLiteral("/.import-XXXXXX"));
    // Dir is set but not valid here and Lock is null, so the caller has to test Dir first.
    if (!staging.Dir->isValid())
        return staging;
    SetStagingFolder(staging.Dir->path());
    staging.Lock = std::make_unique<QLockFile>(QDir(staging.Dir->path()).filePath(StagingLockName()));
    staging.Lock->setStaleLockTime(0); // held for as long as the import runs
    staging.Lock->tryLock(0);
    return staging;
}

namespace {

// Works in one pass from the left and does not scan a replacement again: in "&amp;lt;" the match
// is "&amp;", and "lt;" is copied as it stands. A lone ampersand, as in "A & B", stays.
QString DecodeEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression entity(QStringLiteral("&(#x?[0-9A-Fa-f]+|[A-Za-z]+);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        const QString replacement = DecodeXmlEntity(match.captured(1));
        out += replacement;
        last = match.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

} // namespace

// Tags go before entities are decoded, so an angle bracket written as an entity is not taken for a
// tag.
QString PlainTextOfMarkup(const QString& markup)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // A block tag becomes a space, since the words of adjacent paragraphs would otherwise run
    // together; other tags vanish, so a word with a tag inside it stays whole. The word boundary
    // keeps l from matching lb.
    static const QRegularExpression blockTag(QStringLiteral(
                                                 "<\\s*/?\\s*(br|p|div|l|lg|item|list|title|row|cell)\\b[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString text = markup;
    text.replace(blockTag, QStringLiteral(" "));
    text.replace(tag, QString());
    text = DecodeEntities(text);
    return text.simplified();
}
