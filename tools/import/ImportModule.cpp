// quorvane-import --list and --module: any installed SWORD Bible module.
#include "ImportModule.h"

#include "Import.h"
#include "ImportBible.h"
#include "MissingVerses.h"
#include "OsisText.h"
#include "settings/CommentaryCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>

namespace {

// Text of the module: UTF-8, or Latin-1 where the module says so (older
// modules without an Encoding line).
QString ModuleText(const sword::SWModule& module, const char* text)
{
    // A conf key that is absent comes from libsword as a null pointer, so ConfEntry relies on this
    // check to turn it into an empty string.
    if (text == nullptr)
        return QString();
    if (module.getEncoding() == sword::ENC_LATIN1)
        return QString::fromLatin1(text);
    return QString::fromUtf8(text);
}

// A conf value as one field of a tab-separated line.
QString Field(const QString& value)
{
    QString field = value;
    for (QChar& c : field) {
        // Each separator becomes one space, so inner runs are not collapsed, while those at the
        // ends go with the trimming: "KJV\r\n" becomes "KJV" and "a\tb" becomes "a b".
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return field.trimmed();
}

QString ConfEntry(const sword::SWModule& module, const char* key)
{
    return ModuleText(module, module.getConfigEntry(key));
}

void ProgressLine(bool enabled, const QString& line)
{
    if (!enabled)
        return;
    // The line is flushed at once because standard output is fully buffered when it is a pipe;
    // without that a reading program would get the progress in late blocks, and nothing before
    // WaitForNextStep blocks.
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// With QUORVANE_IMPORT_STEPWISE set, the importer waits after each book for a
// line on standard input (or its end): tests stop it at a known point.
void WaitForNextStep()
{
    // The environment is read once, at the first call; setting the variable later in the same
    // process has no effect.
    static const bool stepwise = !qEnvironmentVariableIsEmpty("QUORVANE_IMPORT_STEPWISE");
    if (!stepwise)
        return;
    // A line of more than 63 characters is read in several pieces, and each piece releases one
    // step.
    char line[64];
    // The end-of-file mark is cleared so that the next call asks standard input again instead of
    // failing on the remembered state.
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        std::clearerr(stdin);
}

// One book of the module's versification.
struct ModuleBook {
    int Testament = 0; // 1 or 2, as the verse key counts
    int Number = 0;    // within the testament
    QString Osis;
    QString Name; // the module's own (the versification's) book name
    // Null when the book is outside the canon table or stands in the other testament there. The
    // sort in ImportBibleModule compares these pointers, so they must point into one table that is
    // in canonical order.
    const CanonBook* Canon = nullptr;
};

// Both forms are kept because BookVerseLines gets the raw entry along with the finished text, for
// verses whose text is empty too.
struct Verse {
    QString Body; // the verse line's text after its number, empty when the module has none
    QString Osis; // the verse as the module stores it
};

// Reads a verse-keyed module through one key of its own. Every method moves that key, so no method
// may count on the position an earlier call left; each sets testament and book again before it
// asks for a limit or a text. The module is held by reference and must outlive the reader.
class ModuleReader {
public:
    ModuleReader(sword::SWModule& module, bool strongs) : m_module(module), m_strongs(strongs)
    {
        // createKey hands over a new key of the kind the module uses; a lexicon, say, has no verse
        // key. The cast is tested while this pointer still owns the key, so the key is freed when
        // the constructor throws.
        std::unique_ptr<sword::SWKey> key(module.createKey());
        auto* verseKey = dynamic_cast<sword::VerseKey*>(key.get());
        if (verseKey == nullptr)
            throw ImportError(QCoreApplication::translate("Import", "the SWORD module %1 is not a Bible")
                                  .arg(QString::fromUtf8(module.getName())));
        m_key.reset(static_cast<sword::VerseKey*>(key.release()));
        // Without introductions the key has no chapter 0 or verse 0, so the loops over chapters
        // and verses start at 1.
        m_key->setIntros(false);
        // With normalising on, libsword would carry a position past a chapter's end over into the
        // next chapter, and the text of another verse would be read under the number asked for.
        m_key->setAutoNormalize(false);
    }

    // Every book of the module's versification, in its order.
    std::vector<ModuleBook> Books()
    {
        std::vector<ModuleBook> books;
        for (int testament = 1; testament <= 2; ++testament) {
            m_key->setTestament(static_cast<char>(testament));
            // The limit is that of the key's present testament, so the testament must be set
            // first.
            const int count = m_key->getBookMax();
            for (int number = 1; number <= count; ++number) {
                SetBook(testament, number);
                ModuleBook book;
                book.Testament = testament;
                book.Number = number;
                book.Osis = QString::fromUtf8(m_key->getOSISBookName());
                book.Name = QString::fromUtf8(m_key->getBookName());
                // The lookup goes by OSIS name, which does not depend on the versification's own
                // numbering of its books.
                book.Canon = BookByOsis(book.Osis);
                // a canon book in the testament of the module's versification only
                if (book.Canon != nullptr && book.Canon->NewTestament != (testament == 2))
                    book.Canon = nullptr;
                // Books without a canon entry are returned as well, so that the caller can name
                // those it skips.
                books.push_back(book);
            }
        }
        return books;
    }

    int Chapters(const ModuleBook& book)
    {
        SetBook(book.Testament, book.Number);
        return m_key->getChapterMax();
    }

    int Verses(const ModuleBook& book, int chapter)
    {
        SetBook(book.Testament, book.Number);
        // The verse limit belongs to the chapter the key is on, so book and chapter are set before
        // it is asked for.
        m_key->setChapter(chapter);
        m_key->setVerse(1);
        return m_key->getVerseMax();
    }

    // The text of a verse line of our book files ("For God so loved the
    // world." of "16 For God so loved the world.").
    Verse Read(const ModuleBook& book, int chapter, int verse)
    {
        SetBook(book.Testament, book.Number);
        m_key->setChapter(chapter);
        m_key->setVerse(verse);
        // The module reads at the place of its own key, so the new position has to be handed to it
        // before the entry is fetched.
        m_module.setKey(*m_key);
        Verse result;
        // The raw entry still has its markup, which OsisToVerseText needs to tell a title from the
        // verse text.
        result.Osis = ModuleText(m_module, m_module.getRawEntry());
        const OsisVerse text = OsisToVerseText(result.Osis, m_strongs);
        // A title goes in front of the text on the same line. When the verse has a title but no
        // text, the trimming removes the joining space, so "A Psalm." does not become "A Psalm. ".
        result.Body = text.Title.isEmpty() ? text.Text : (text.Title + QLatin1Char(' ') + text.Text).trimmed();
        return result;
    }

    // True when some verse of the book has text.
    bool HasText(const ModuleBook& book)
    {
        // The search ends at the first verse with a body, so a book with text is usually settled
        // after one read; a book the versification lists but the module lacks is read through to
        // its last verse. The converted body decides, not the raw entry, so markup that yields no
        // text does not count.
        const int chapters = Chapters(book);
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            const int verses = Verses(book, chapter);
            for (int verse = 1; verse <= verses; ++verse) {
                if (!Read(book, chapter, verse).Body.isEmpty())
                    return true;
            }
        }
        return false;
    }

private:
    void SetBook(int testament, int number)
    {
        // The testament comes first because the book number counts from 1 within it.
        m_key->setTestament(static_cast<char>(testament));
        m_key->setBook(static_cast<char>(number));
    }

    sword::SWModule& m_module;
    bool m_strongs;
    std::unique_ptr<sword::VerseKey> m_key;
};

// The entry of `folder` named `name` without regard to case ("" when none).
QString EntryNamed(const QString& folder, const QString& name)
{
    // Hidden and special entries are listed too, since anything of that name would be in the way
    // of a rename. A folder that does not exist lists nothing and so gives "", which lets callers
    // ask before the parent has been created. If several entries differ in case alone, the first
    // one listed is returned.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

// Renames `from` to `to`, failing when `to` exists.
bool RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // The kernel tests for the target and renames in one step, so nothing that appears at the
    // target in between can be overwritten.
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL means the file system does not know the flag, ENOSYS that the kernel lacks the call.
    // Any other error, such as EEXIST, is final, and errno is left as it is for the message
    // InstallFolder builds.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // a file system without RENAME_NOREPLACE
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return false;
    // A plain rename would silently replace an existing file or an empty folder, which is why the
    // target is looked for first. The link test is needed because exists() follows links and
    // reports a dangling one as absent.
    return std::rename(source.constData(), target.constData()) == 0;
}

QString Books(int count)
{
    return count == 1 ? QCoreApplication::translate("Import", "1 book")
                      : QCoreApplication::translate("Import", "%1 books").arg(count);
}

// What an import that would replace `path` without --replace says.
QString Exists(const QString& path)
{
    return QCoreApplication::translate("Import", "%1 exists (give --replace to replace it)").arg(path);
}

QString JoinNames(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

// A line on standard error.
void Report(const QString& line)
{
    // Messages for people go here, which leaves standard output to the progress lines.
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

// The importer's complaint on standard error; exit code 1.
int Fail(const QString& message)
{
    Report(QStringLiteral("quorvane-import: ") + message);
    return 1;
}

// An import that stopped: why, and that nothing was installed; exit code 1.
int Stopped(const ImportError& error, const QString& target)
{
    // Two lines are printed, the cause and then the state of the target; the exit code is that of
    // the second Fail.
    Fail(QString::fromUtf8(error.what()));
    return Fail(QCoreApplication::translate("Import", "nothing was installed into %1").arg(target));
}

// Moves the folder built in the staging folder into `parent` as `folder`,
// putting an existing folder of that name (whatever its letter case) out of
// the way into the staging folder when `replace` is given. Returns 0, or 3
// when the folder exists and `replace` is not given.
int InstallFolder(const QString& built, const QString& staging, const QString& parent, const QString& folder,
                  bool replace)
{
    // The lock is held until return, so the two renames and MarkInstalled count as one step for
    // other holders of it.
    const std::lock_guard<std::recursive_mutex> lock(StagingLock());
    if (!QDir().mkpath(parent))
        throw ImportError(QCoreApplication::translate("Import", "cannot create %1").arg(parent));
    // The callers have looked for this folder before the long reading began; it is looked for
    // again here because one may have been made meanwhile.
    const QString existing = EntryNamed(parent, folder);
    if (!existing.isEmpty() && !replace) {
        Fail(Exists(QDir(parent).filePath(existing)));
        return 3;
    }
    // The old folder is kept whole in the staging folder until the new one is in place, so that it
    // can be moved back. The staging folder lies in the target, so a rename is normally enough and
    // nothing is copied.
    const QString old = staging + QStringLiteral("/.replaced");
    if (!existing.isEmpty()
        && std::rename(QFile::encodeName(QDir(parent).filePath(existing)).constData(),
                       QFile::encodeName(old).constData())
               != 0)
        throw ImportError(QCoreApplication::translate("Import", "cannot move %1 out of the way: %2")
                              .arg(QDir(parent).filePath(existing), QString::fromLocal8Bit(std::strerror(errno))));
    // The new folder takes the spelling asked for, not that of the one it replaces: a request for
    // "KJV" that replaces "kjv" ends as "KJV".
    if (!RenameNoReplace(built, QDir(parent).filePath(folder))) {
        // The reason is saved first, since the rename that restores the old folder may change
        // errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (!existing.isEmpty())
            std::rename(QFile::encodeName(old).constData(),
                        QFile::encodeName(QDir(parent).filePath(existing)).constData());
        throw ImportError(QCoreApplication::translate("Import", "cannot move %1 into place: %2")
                              .arg(QDir(parent).filePath(folder), reason));
    }
    // Reached when the new folder stands in its place; the refusal with code 3 and the exceptions
    // leave before it.
    MarkInstalled();
    return 0;
}

// The label line that opens a commentary entry: the verses it is on.
QString EntryLabel(int chapter, int first, int last)
{
    // The book's introduction is passed with first = 0, as is a chapter's own, so both get the
    // same label. Otherwise first = last = 16 gives "Verse 16", and 16 with 18 gives "Verses
    // 16-18".
    if (chapter == 0 || first == 0)
        return QStringLiteral("Introduction");
    return first == last ? QStringLiteral("Verse %1").arg(first) : QStringLiteral("Verses %1-%2").arg(first).arg(last);
}

// Books counts the books that had at least one entry, which are the ones written.
struct CommentaryImport {
    long long Entries = 0;
    int Books = 0;
};

// Writes the commentary folder `folder`: a book file for each book of the
// 66 that has an entry, with its chapters and, under each, its entries (a
// label line naming the verses, then the paragraphs); the maps list those
// books only, so the commentary shows only where it has entries.
CommentaryImport WriteCommentaryFolder(sword::SWModule& module, const QString& folder, const QString& description,
                                       bool progress)
{
    std::unique_ptr<sword::SWKey> created(module.createKey());
    auto* verseKey = dynamic_cast<sword::VerseKey*>(created.get());
    if (verseKey == nullptr)
        throw ImportError(QCoreApplication::translate("Import", "the SWORD module %1 is not a Bible or commentary")
                              .arg(QString::fromUtf8(module.getName())));
    std::unique_ptr<sword::VerseKey> key(static_cast<sword::VerseKey*>(created.release()));
    // Unlike the Bible reader, this one needs introductions: chapter 0 verse 0 holds the book's
    // and verse 0 of a chapter the chapter's, and the key refuses those places when they are off.
    key->setIntros(true);
    key->setAutoNormalize(false);
    // The parts are set from the largest to the smallest, because each is counted within the one
    // before.
    const auto place = [&](int testament, int book, int chapter, int verse) {
        key->setTestament(static_cast<char>(testament));
        key->setBook(static_cast<char>(book));
        key->setChapter(chapter);
        key->setVerse(verse);
    };
    const auto read = [&](int testament, int book, int chapter, int verse) {
        place(testament, book, chapter, verse);
        module.setKey(*key);
        return ModuleText(module, module.getRawEntry());
    };

    CommentaryImport result;
    QStringList oldMap;
    QStringList newMap;
    // All books are held in memory before the first is written: their number opens the progress
    // output, and the files are written in sorted order.
    std::vector<std::pair<const CanonBook*, QStringList>> books;
    for (int testament = 1; testament <= 2; ++testament) {
        key->setTestament(static_cast<char>(testament));
        const int bookCount = key->getBookMax();
        for (int number = 1; number <= bookCount; ++number) {
            // The key must stand in the book before its OSIS name and its chapter count can be
            // asked for.
            place(testament, number, 1, 1);
            const CanonBook* canon = BookByOsis(QString::fromUtf8(key->getOSISBookName()));
            if (canon == nullptr || canon->NewTestament != (testament == 2))
                continue;
            const int chapters = key->getChapterMax();
            QStringList lines{QString::fromLatin1(canon->Name) + QStringLiteral(" - ") + description};
            long long entries = 0;
            // The book's introduction stands before its first chapter's.
            const QString bookIntroduction = read(testament, number, 0, 0);
            for (int chapter = 1; chapter <= chapters; ++chapter) {
                // The heading is written for a chapter without entries too, so the headings in the
                // file agree with the chapter count in the map.
                lines.append(QStringLiteral("CHAPTER ") + QString::number(chapter));
                place(testament, number, chapter, 1);
                // The limit is taken before the loop, since each read moves the shared key.
                const int verses = key->getVerseMax();
                QString previous;
                int first = 0;
                // Writes the entry held in previous as that of the verses first to last. An entry
                // that yields no paragraphs, such as one of bare markup, gets no label and is not
                // counted, so a book made up of such entries is left out.
                const auto flush = [&](int last) {
                    const QStringList paragraphs = CommentaryParagraphs(previous);
                    if (paragraphs.isEmpty())
                        return;
                    lines.append(EntryLabel(chapter, first, last));
                    lines.append(paragraphs);
                    ++entries;
                };
                // The introduction is written under the heading of chapter 1. Clearing previous
                // afterwards keeps the verse loop from writing it a second time.
                if (chapter == 1 && !bookIntroduction.isEmpty()) {
                    previous = bookIntroduction;
                    first = 0;
                    flush(0);
                    previous.clear();
                }
                // verse 0 is the chapter's introduction; linked verses share one entry
                for (int verse = 0; verse <= verses; ++verse) {
                    const QString raw = read(testament, number, chapter, verse);
                    // If verses 16 to 18 hold the same text and 19 another, 17 and 18 are passed
                    // over here, and at 19 the run is written as "Verses 16-18". Verse 1 is never
                    // joined to verse 0, so a chapter introduction keeps its own label. An empty
                    // verse ends a run: equal texts at 5 and 7 with nothing at 6 become two
                    // entries.
                    if (!raw.isEmpty() && raw == previous && verse > 1)
                        continue;
                    // At verse 0 previous is always empty, so the last verse passed on is never
                    // negative.
                    if (!previous.isEmpty())
                        flush(verse - 1);
                    previous = raw;
                    first = verse;
                }
                // The last run has no following verse to end it and closes with the chapter; no
                // run reaches into the next one, since previous starts anew there.
                if (!previous.isEmpty())
                    flush(verses);
            }
            if (entries == 0)
                continue;
            result.Entries += entries;
            ++result.Books;
            (canon->NewTestament ? newMap : oldMap)
                .append(QLatin1Char('"') + QString::fromLatin1(canon->Name) + QStringLiteral("\",")
                        + QString::number(chapters));
            books.emplace_back(canon, lines);
        }
    }
    // This is found out before any file is written.
    if (result.Entries == 0)
        throw ImportError(QCoreApplication::translate("Import", "the SWORD module %1 has no entry on the 66 books")
                              .arg(QString::fromUtf8(module.getName())));
    // Comparing the pointers gives the canonical order as long as all of them point into one table
    // kept in that order.
    std::stable_sort(books.begin(), books.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ProgressLine(progress, QStringLiteral("books %1").arg(books.size()));
    int written = 0;
    for (const auto& [canon, lines] : books) {
        const QString testament = canon->NewTestament ? QStringLiteral("/newtest/") : QStringLiteral("/oldtest/");
        WriteLines(folder + testament + QString::fromLatin1(canon->Name) + QStringLiteral(".dat"), lines);
        ++written;
        ProgressLine(progress, QStringLiteral("book %1 %2").arg(written).arg(QString::fromLatin1(canon->Name)));
        WaitForNextStep();
    }
    WriteLines(folder + QStringLiteral("/oldtest/map.dat"), oldMap);
    WriteLines(folder + QStringLiteral("/newtest/map.dat"), newMap);
    WriteLines(folder + QStringLiteral("/bible.dat"),
               {description, QStringLiteral("Old Testament"), QStringLiteral("New Testament")});
    WriteLines(folder + QStringLiteral("/module.dat"), {QString::fromUtf8(module.getName())});
    return result;
}

} // namespace

std::vector<BibleModuleInfo> ListBibleModules(sword::SWMgr& manager)
{
    std::vector<BibleModuleInfo> modules;
    for (const auto& [name, module] : manager.getModules()) {
        // The map can hold a name without a module, which the calls below could not take.
        if (module == nullptr)
            continue;
        const bool bible = std::strcmp(module->getType(), sword::SWMgr::MODTYPE_BIBLES) == 0;
        const bool commentary = std::strcmp(module->getType(), sword::SWMgr::MODTYPE_COMMENTARIES) == 0;
        // (our own configuration of the installed MHCC module is not listed twice)
        if ((!bible && !commentary) || std::strcmp(module->getName(), MhccConfigurationName) == 0)
            continue;
        BibleModuleInfo info;
        info.Name = Field(QString::fromUtf8(module->getName()));
        info.Kind = bible ? QStringLiteral("Bible") : QStringLiteral("Commentary");
        info.Language = Field(ConfEntry(*module, "Lang"));
        info.Versification = Field(ConfEntry(*module, "Versification"));
        // libsword itself reads a module without this conf entry by the KJV versification.
        if (info.Versification.isEmpty())
            info.Versification = QStringLiteral("KJV");
        info.Description = Field(ModuleText(*module, module->getDescription()));
        modules.push_back(info);
    }
    // Names that differ in case alone are ordered by a second, exact comparison, so the list does
    // not depend on the sort: "KJV" comes before "kjv", as capitals have the lower codes.
    std::sort(modules.begin(), modules.end(), [](const BibleModuleInfo& a, const BibleModuleInfo& b) {
        const int blind = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return blind != 0 ? blind < 0 : a.Name < b.Name;
    });
    return modules;
}

QString TitleWithoutDeuterocanon(const QString& description)
{
    // The claim needs a joining word before it: "World Bible, with the Apocrypha" loses everything
    // from the comma on, while a title that merely starts with "Apocrypha" stays as it is.
    static const QRegularExpression claim(
        QStringLiteral(R"(\s*,?\s*(?:\bwith|\bincluding|\bincl\.|\bplus|\band|\+|&)\s+(?:the\s+)?)"
                       R"((?:deuterocanon(?:icals|ical\s+books|s)?|apocrypha(?:l\s+books)?)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // This must run after the claim is removed: "World Bible (with Apocrypha)" first becomes
    // "World Bible ()" and then "World Bible".
    static const QRegularExpression emptyBrackets(QStringLiteral(R"(\s*(?:\(\s*\)|\[\s*\]))"));
    QString title = description;
    title.remove(claim);
    title.remove(emptyBrackets);
    title = title.simplified();
    // A description that consists of nothing but the claim would leave no title, so it is returned
    // unchanged.
    return title.isEmpty() ? description : title;
}

// Returns 0 when the module was installed, 1 for a failure that has been reported, and 3 when the
// folder exists and may not be replaced. A commentary is passed on to ImportCommentaryModule,
// whose code is returned.
int ImportBibleModule(const ModuleImportRequest& request)
{
    const QString target = QDir(request.ProgramFolder).absolutePath();
    if (!QDir().mkpath(target))
        return Fail(QCoreApplication::translate("Import", "cannot create %1").arg(target));
    // Asked before any module is loaded, so that a refused import costs no reading; InstallFolder
    // makes the binding check.
    if (!request.Replace && !EntryNamed(target, request.Folder).isEmpty()) {
        Fail(Exists(QDir(target).filePath(EntryNamed(target, request.Folder))));
        return 3;
    }

    // The manager takes over the filter object and deletes it. The modules belong to the manager,
    // so their pointers are good until this function returns.
    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    sword::SWModule* module = manager.getModule(request.Module.toUtf8().constData());
    if (module == nullptr)
        return Fail(QCoreApplication::translate("Import", "the SWORD module %1 is not installed").arg(request.Module));
    if (std::strcmp(module->getType(), sword::SWMgr::MODTYPE_COMMENTARIES) == 0)
        return ImportCommentaryModule(request, manager, *module, target);
    if (std::strcmp(module->getType(), sword::SWMgr::MODTYPE_BIBLES) != 0)
        return Fail(
            QCoreApplication::translate("Import",
                                        "the SWORD module %1 is not a Bible or a commentary (it is of the kind \"%2\")")
                .arg(request.Module, QString::fromUtf8(module->getType())));

    // Everything is built in here, and the target's own folders stay untouched until InstallFolder
    // runs.
    const StagingFolder stagingFolder = MakeStagingFolder(target);
    if (!stagingFolder.Dir->isValid())
        return Fail(QCoreApplication::translate("Import", "cannot create a staging folder in %1").arg(target));
    const std::unique_ptr<QTemporaryDir>& staging = stagingFolder.Dir;

    try {
        ModuleReader reader(*module, request.Strongs);
        std::vector<ModuleBook> books;
        QStringList skipped;
        // This first pass settles which books are written, so their number is known before the
        // first progress line. A book without any text is dropped silently; one with text but
        // outside the canon is named as skipped.
        for (const ModuleBook& book : reader.Books()) {
            if (!reader.HasText(book))
                continue;
            if (book.Canon == nullptr)
                skipped.append(book.Name);
            else
                books.push_back(book);
        }
        if (books.empty())
            throw ImportError(
                QCoreApplication::translate("Import", "the SWORD module %1 has none of the 66 books of the Bible")
                    .arg(request.Module));
        // our canonical order, whatever the order of the module's versification
        std::stable_sort(books.begin(), books.end(),
                         [](const ModuleBook& a, const ModuleBook& b) { return a.Canon < b.Canon; });

        ProgressLine(request.Progress, QStringLiteral("books %1").arg(books.size()));
        for (const QString& name : skipped)
            ProgressLine(request.Progress, QStringLiteral("skipped %1").arg(name));

        // When the reference module is not installed, the pointer passed here is null.
        ReferenceVerses reference(manager.getModule(ReferenceModuleName));
        // The title of the translation: the module's description, which no
        // longer claims the books left out.
        QString description = Field(ModuleText(*module, module->getDescription()));
        // The title is shortened when books were really left out; otherwise the module's own claim
        // stands.
        if (!skipped.isEmpty())
            description = TitleWithoutDeuterocanon(description);
        const QString folder = staging->path() + QLatin1Char('/') + request.Folder;
        QStringList oldMap;
        QStringList newMap;
        long long chapterCount = 0;
        long long verseCount = 0;
        int written = 0;
        for (const ModuleBook& book : books) {
            const QString name = QString::fromLatin1(book.Canon->Name);
            const int chapters = reader.Chapters(book);
            QStringList lines;
            // One object serves one book: it gets every verse in order and then one call of
            // WriteNotes after the last chapter, so it must not be shared between books.
            BookVerseLines verseLines(*book.Canon, reference);
            lines.append(name + QStringLiteral(" - ") + description);
            for (int chapter = 1; chapter <= chapters; ++chapter) {
                lines.append(QStringLiteral("CHAPTER ") + QString::number(chapter));
                const int verses = reader.Verses(book, chapter);
                for (int verse = 1; verse <= verses; ++verse) {
                    const Verse read = reader.Read(book, chapter, verse);
                    verseLines.Append(lines, chapter, verse, read.Body, read.Osis);
                }
                // The sum is of the verse numbers in the module's versification, so a verse
                // without text is counted too.
                verseCount += verses;
            }
            verseLines.WriteNotes(lines);
            chapterCount += chapters;
            const QString testament =
                book.Canon->NewTestament ? QStringLiteral("/newtest/") : QStringLiteral("/oldtest/");
            WriteLines(folder + testament + name + QStringLiteral(".dat"), lines);
            (book.Canon->NewTestament ? newMap : oldMap)
                .append(QLatin1Char('"') + name + QStringLiteral("\",") + QString::number(chapters));
            ++written;
            ProgressLine(request.Progress, QStringLiteral("book %1 %2").arg(written).arg(name));
            WaitForNextStep();
        }
        // A testament the module lacks has an empty map: the program then
        // shows no books under it.
        WriteLines(folder + QStringLiteral("/oldtest/map.dat"), oldMap);
        WriteLines(folder + QStringLiteral("/newtest/map.dat"), newMap);
        WriteLines(folder + QStringLiteral("/bible.dat"),
                   {description, QStringLiteral("Old Testament"), QStringLiteral("New Testament")});
        WriteLines(folder + QStringLiteral("/module.dat"), {request.Module});

        // The folder can have appeared since the first check; then the code is 3 and no "imported"
        // line is printed.
        if (InstallFolder(folder, staging->path(), target, request.Folder, request.Replace) != 0)
            return 3;
        ProgressLine(request.Progress, QStringLiteral("imported %1").arg(request.Folder));
        Report(QCoreApplication::translate("Import", "imported %1 into %2: %3, %4 chapters, %5 verses")
                   .arg(request.Module, QDir(target).filePath(request.Folder), Books(written),
                        QString::number(chapterCount), QString::number(verseCount)));
        if (!skipped.isEmpty())
            Report(QCoreApplication::translate("Import", "skipped %1 outside the 66-book canon: %2")
                       .arg(Books(static_cast<int>(skipped.size())), JoinNames(skipped)));
    } catch (const ImportError& error) {
        // Errors from reading, writing and installing all end here; other kinds of exception pass
        // through.
        return Stopped(error, target);
    }
    return 0;
}

int ImportCommentaryModule(const ModuleImportRequest& request, sword::SWMgr& manager, sword::SWModule& installed,
                           const QString& target)
{
    const QString parent = QDir(target).filePath(CommentariesFolder);
    // Commentaries have a folder of their own below the target, so the name is looked for there as
    // well.
    if (!request.Replace && !EntryNamed(parent, request.Folder).isEmpty()) {
        Fail(Exists(QDir(parent).filePath(EntryNamed(parent, request.Folder))));
        return 3;
    }
    // The installed MHCC module is read through a configuration of our own.
    QTemporaryDir scratch;
    sword::SWModule* module = &installed;
    // If the scratch folder or the added configuration fails, the installed module itself is read.
    // The scratch folder lives until the function returns, and so through all the reading.
    if (QString::fromUtf8(installed.getName()).compare(QLatin1String("MHCC"), Qt::CaseInsensitive) == 0
        && scratch.isValid() && AddCommentaryConfiguration(manager, scratch))
        module = manager.getModule(MhccConfigurationName);
    if (module == nullptr)
        return Fail(QCoreApplication::translate("Import", "the SWORD module %1 cannot be read").arg(request.Module));

    // The staging folder is made in the target rather than in the commentaries folder, which may
    // not exist before InstallFolder creates it.
    const StagingFolder stagingFolder = MakeStagingFolder(target);
    if (!stagingFolder.Dir->isValid())
        return Fail(QCoreApplication::translate("Import", "cannot create a staging folder in %1").arg(target));
    const QString staging = stagingFolder.Dir->path();
    try {
        // The title comes from the installed module even when the text is read through the other
        // configuration.
        const QString description = Field(ModuleText(installed, installed.getDescription()));
        const QString folder = staging + QLatin1Char('/') + request.Folder;
        const CommentaryImport written = WriteCommentaryFolder(*module, folder, description, request.Progress);
        if (InstallFolder(folder, staging, parent, request.Folder, request.Replace) != 0)
            return 3;
        ProgressLine(request.Progress, QStringLiteral("imported %1").arg(request.Folder));
        Report(QCoreApplication::translate("Import", "imported the commentary %1 (%2) into %3: %4, %5 entries")
                   .arg(request.Module, description, QDir(parent).filePath(request.Folder), Books(written.Books),
                        QString::number(written.Entries)));
    } catch (const ImportError& error) {
        return Stopped(error, target);
    }
    return 0;
}
