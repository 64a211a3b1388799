// The Bible-text steps of the importer: translations, the commentary folder
// and the notes folder, all in the book-file layout of a translation.
#include "ImportBible.h"

#include "MissingVerses.h"
#include "OsisText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <map>
#include <memory>

namespace {

// Writes folders of text files, one file per canon book, from SWORD modules or, for the notes,
// from the canon list alone. The three import steps walk CanonBooks() in order, build a book's
// lines in memory, write them, and collect one chapter count per book for the map files written
// after the loop. The two module steps move a verse key through the module's own chapter and verse
// limits and turn raw OSIS into plain lines. AddCommentaryConfiguration has to succeed on the same
// manager before ImportCommentary can find its module.
const QString Marker = QStringLiteral("CHAPTER ");

QString FromSword(const char* text)
{
    return QString::fromUtf8(text == nullptr ? "" : text);
}

// A verse key over the module's own versification, without intros.
std::unique_ptr<sword::VerseKey> KeyOf(sword::SWModule* module)
{
    // The unique_ptr owns the new key while its type is tested, so the throw below frees it.
    // Ownership moves to the result only once the cast is known to hold.
    std::unique_ptr<sword::SWKey> key(module->createKey());
    auto* verseKey = dynamic_cast<sword::VerseKey*>(key.get());
    if (verseKey == nullptr)
        throw ImportError(QCoreApplication::translate("Import", "the SWORD module %1 is not a Bible or commentary")
                              .arg(FromSword(module->getName())));
    std::unique_ptr<sword::VerseKey> result(static_cast<sword::VerseKey*>(key.release()));
    result->setIntros(false);
    // With normalising on, a verse past the end of a chapter would roll over into the next one.
    // Off, the key stays on the numbers the loops set.
    result->setAutoNormalize(false);
    return result;
}

// Positions `key` at chapter 1, verse 1 of the book; false when the module's
// versification has no such book.
bool SetBook(sword::VerseKey& key, const CanonBook& book)
{
    key.setText((QString::fromLatin1(book.Osis) + QStringLiteral(".1.1")).toUtf8().constData());
    if (key.popError() != 0)
        return false;
    // A parse without error is not enough: the key must also stand in the book that was asked for,
    // so its OSIS name is compared back, ignoring case.
    return QString::fromUtf8(key.getOSISBookName()).compare(QLatin1String(book.Osis), Qt::CaseInsensitive) == 0;
}

QString BookFilePath(const QString& folder, const CanonBook& book)
{
    return folder + (book.NewTestament ? QStringLiteral("/newtest/") : QStringLiteral("/oldtest/"))
           + QString::fromLatin1(book.Name) + QStringLiteral(".dat");
}

// Needs one chapter count per canon book, in the order of CanonBooks(). The lines run parallel to
// the books, so index i picks both the line and the map it belongs to.
void WriteMaps(const QString& folder, const std::vector<int>& chapters)
{
    std::vector<const CanonBook*> books;
    for (const CanonBook& book : CanonBooks())
        books.push_back(&book);
    const QStringList lines = MapLines(books, chapters);
    QStringList oldMap;
    QStringList newMap;
    for (size_t i = 0; i < books.size(); ++i)
        (books[i]->NewTestament ? newMap : oldMap).append(lines.at(static_cast<qsizetype>(i)));
    WriteLines(folder + QStringLiteral("/oldtest/map.dat"), oldMap);
    WriteLines(folder + QStringLiteral("/newtest/map.dat"), newMap);
}

} // namespace

const std::vector<TranslationSource>& Translations()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // its elements. KJV and KJVS read the same module and differ in folder, name and the Strongs
    // flag.
    static const std::vector<TranslationSource> sources = {
        {"KJV", "King James Version", "Old Testament", "New Testament", "engKJV2006eb", "sword-text-kjv", false},
        {"KJVS", "King James Version with Strong's Numbers", "Old Testament", "New Testament", "engKJV2006eb",
         "sword-text-kjv", true},
        {"WEB", "World English Bible", "Old Testament", "New Testament", "engWEB2015eb", "sword-text-web", false},
        {"RV1909", "Reina-Valera 1909", "Antiguo Testamento", "Nuevo Testamento", "spaRV1909eb", "sword-text-sparv",
         false},
    };
    return sources;
}

// A book named Genesis with 50 chapters gives the line "Genesis",50 with the quotes around the
// name. Too few counts make chapters.at() throw std::out_of_range; surplus counts are ignored.
QStringList MapLines(const std::vector<const CanonBook*>& books, const std::vector<int>& chapters)
{
    QStringList lines;
    for (size_t i = 0; i < books.size(); ++i)
        lines.append(QLatin1Char('"') + QString::fromLatin1(books[i]->Name) + QStringLiteral("\",")
                     + QString::number(chapters.at(i)));
    return lines;
}

// Books are written as the walk goes on; the maps, bible.dat and module.dat follow after the last
// one. A book missing from the module throws before any of those is written, so module.dat marks a
// run that got through the books.
void ImportTranslation(const ImportContext& context, const TranslationSource& source)
{
    sword::SWModule* module = RequireModule(context, source.Module, source.Package);
    const QString folder = context.Output + QLatin1Char('/') + QString::fromLatin1(source.Folder);
    std::unique_ptr<sword::VerseKey> key = KeyOf(module);

    ReferenceVerses reference(context.Manager->getModule(ReferenceModuleName));
    long long verses = 0;
    long long chaptersWritten = 0;
    std::vector<int> chapterCounts;
    for (const CanonBook& book : CanonBooks()) {
        if (!SetBook(*key, book))
            throw ImportError(QCoreApplication::translate("Import", "the SWORD module %1 has no book %2")
                                  .arg(FromSword(source.Module), QLatin1String(book.Osis)));
        // Taken from the module's versification, not from book.Chapters, so the map agrees with
        // the chapter markers written below.
        const int chapters = key->getChapterMax();
        chapterCounts.push_back(chapters);
        QStringList lines;
        // Made afresh for each book and fed its verses in order; WriteNotes must come after the
        // last chapter, when the book's verses have been appended.
        BookVerseLines verseLines(book, reference);
        lines.append(QString::fromLatin1(book.Name) + QStringLiteral(" - ") + QString::fromLatin1(source.Name));
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            key->setChapter(chapter);
            // Back to verse 1 before asking for the verse count: the key still holds the last
            // verse of the chapter before. Genesis 1 leaves it at 31, and Genesis 2 has only 25.
            key->setVerse(1);
            const int verseCount = key->getVerseMax();
            lines.append(Marker + QString::number(chapter));
            for (int verse = 1; verse <= verseCount; ++verse) {
                key->setVerse(verse);
                module->setKey(*key);
                // The raw entry keeps its OSIS markup, which OsisToVerseText needs for titles and
                // Strong's tags.
                const QString osis = FromSword(module->getRawEntry());
                const OsisVerse text = OsisToVerseText(osis, source.Strongs);
                // A title goes in front of the verse text on the same line. The trim drops the
                // joining blank when a verse has a title but no text.
                const QString body =
                    text.Title.isEmpty() ? text.Text : (text.Title + QLatin1Char(' ') + text.Text).trimmed();
                // Called for a verse with an empty body too, and such a verse is included in the
                // count.
                verseLines.Append(lines, chapter, verse, body, osis);
                ++verses;
            }
            ++chaptersWritten;
        }
        verseLines.WriteNotes(lines);
        WriteLines(BookFilePath(folder, book), lines);
        if (context.Progress)
            context.Progress(QStringLiteral("%1: %2").arg(QLatin1String(source.Folder), QLatin1String(book.Name)));
    }
    WriteMaps(folder, chapterCounts);
    WriteLines(folder + QStringLiteral("/bible.dat"),
               {QString::fromUtf8(source.Name), QString::fromUtf8(source.OldTestament),
                QString::fromUtf8(source.NewTestament)});
    // the module the translation came from, so that it is not offered for import again
    WriteLines(folder + QStringLiteral("/module.dat"), {QString::fromLatin1(source.Module)});
    if (context.Count) {
        context.Count(QCoreApplication::translate("Import", "%1 books").arg(QLatin1String(source.Folder)),
                      static_cast<long long>(CanonBooks().size()));
        context.Count(QCoreApplication::translate("Import", "%1 chapters").arg(QLatin1String(source.Folder)),
                      chaptersWritten);
        context.Count(QCoreApplication::translate("Import", "%1 verses").arg(QLatin1String(source.Folder)), verses);
    }
}

// Unwanted elements go first, then block tags become line breaks, and each piece is stripped of
// its remaining markup. "<p>One</p><p>Two</p>" gives "One" and "Two"; the empty pieces between the
// tags are skipped.
QStringList CommentaryParagraphs(const QString& osis)
{
    static const QRegularExpression chapterTitle(QStringLiteral("<title[^>]*type=\"x-s2\"[^>]*>.*?</title>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression breaks(QStringLiteral(
        "<div[^>]*type=\"(x-p|introduction)\"[^>]*>|</?title[^>]*>|<row[^>]*>|<lb[^>]*>|</?p>|<br[^>]*>"));
    static const QRegularExpression notes(QStringLiteral("<note[^>]*>.*?</note>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString text = osis;
    // Must run before the breaks are replaced: that step removes title tags but keeps their text,
    // so the chapter title would turn into a paragraph.
    text.remove(chapterTitle);
    // Notes are removed together with their content; stripping only the tags would run their text
    // into the sentence around them.
    text.remove(notes);
    text.replace(breaks, QStringLiteral("\n"));
    QStringList paragraphs;
    for (const QString& piece : text.split(QLatin1Char('\n'))) {
        QString paragraph = PlainTextOfMarkup(piece);
        if (paragraph.isEmpty())
            continue;
        // Braces and backslashes never reach the book file from here: "{a\b}" becomes "(a/b)".
        paragraph.replace(QLatin1Char('{'), QLatin1Char('('));
        paragraph.replace(QLatin1Char('}'), QLatin1Char(')'));
        paragraph.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A line that begins with "chapter" would read as a chapter marker.
        if (paragraph.left(7).compare(QLatin1String("CHAPTER"), Qt::CaseInsensitive) == 0) {
            // The test above looks at seven letters only, so "Chapters 1 to 3" is caught as well
            // and gets a dash in front. The bare heading "Chapter Outline" is shortened instead.
            if (paragraph.compare(QLatin1String("Chapter Outline"), Qt::CaseInsensitive) == 0)
                paragraph = QStringLiteral("Outline");
            else
                paragraph = QStringLiteral("\u2014 ") + paragraph;
        }
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

void ImportCommentary(const ImportContext& context)
{
    // This is the module name that AddCommentaryConfiguration registers, not the installed MHCC,
    // so that call has to come first.
    sword::SWModule* module = RequireModule(context, "QuorvaneMHCC", "sword-comm-mhcc");
    std::unique_ptr<sword::VerseKey> key = KeyOf(module);
    const QString folder = context.Output + QStringLiteral("/ORV");

    long long paragraphsWritten = 0;
    long long entries = 0;
    std::vector<int> chapterCounts;
    for (const CanonBook& book : CanonBooks()) {
        if (!SetBook(*key, book))
            throw ImportError(
                QCoreApplication::translate("Import", "the commentary has no book %1").arg(QLatin1String(book.Osis)));
        const int chapters = key->getChapterMax();
        chapterCounts.push_back(chapters);
        QStringList lines;
        lines.append(QString::fromLatin1(book.Name) + QStringLiteral(" - Matthew Henry's Concise Commentary"));
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            key->setChapter(chapter);
            key->setVerse(1);
            const int verseCount = key->getVerseMax();
            lines.append(Marker + QString::number(chapter));
            // Reset for each chapter, so an entry that reaches over a chapter boundary is written
            // again under the next marker.
            QString previous;
            for (int verse = 1; verse <= verseCount; ++verse) {
                key->setVerse(verse);
                module->setKey(*key);
                const QString raw = FromSword(module->getRawEntry());
                // an entry covers a range of verses: every verse of it links to the same text
                if (raw.isEmpty() || raw == previous)
                    continue;
                // If verses 1 to 3 share one text and 4 to 5 another, five reads give two entries.
                // Empty verses leave this value alone, so a gap inside a range does not repeat the
                // text.
                previous = raw;
                ++entries;
                const QStringList paragraphs = CommentaryParagraphs(raw);
                lines.append(paragraphs);
                paragraphsWritten += paragraphs.size();
            }
        }
        WriteLines(BookFilePath(folder, book), lines);
        if (context.Progress)
            context.Progress(QStringLiteral("ORV: %1").arg(QLatin1String(book.Name)));
    }
    // Unreadable module data shows up as empty entries rather than as an error, so a count of zero
    // after the whole walk is the sign of it.
    if (entries == 0)
        throw ImportError(
            QCoreApplication::translate("Import", "the commentary module holds no text (is the MHCC module damaged?)"));
    WriteMaps(folder, chapterCounts);
    // The folder's name line, which the commentary tab shows as its heading.
    WriteLines(folder + QStringLiteral("/bible.dat"),
               {QStringLiteral("Matthew Henry's Concise Commentary"), QStringLiteral("Old Testament"),
                QStringLiteral("New Testament")});
    if (context.Count) {
        context.Count(QCoreApplication::translate("Import", "ORV entries"), entries);
        context.Count(QCoreApplication::translate("Import", "ORV paragraphs"), paragraphsWritten);
    }
}

// Needs no SWORD module: chapter counts come from the canon list, and each book file gets its
// heading and one marker per chapter.
void ImportNotes(const ImportContext& context)
{
    const QString folder = context.Output + QStringLiteral("/notes");
    std::vector<int> chapterCounts;
    for (const CanonBook& book : CanonBooks()) {
        chapterCounts.push_back(book.Chapters);
        QStringList lines;
        lines.append(QString::fromLatin1(book.Name) + QStringLiteral(" - Notes"));
        for (int chapter = 1; chapter <= book.Chapters; ++chapter)
            lines.append(Marker + QString::number(chapter));
        WriteLines(BookFilePath(folder, book), lines);
    }
    WriteMaps(folder, chapterCounts);
    if (context.Count)
        context.Count(QCoreApplication::translate("Import", "notes books"),
                      static_cast<long long>(CanonBooks().size()));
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
    // The data link and the configuration live inside `scratch`, which QTemporaryDir normally
    // deletes on destruction, so it must outlive the use of the module.
    const QString folder = scratch.path() + QStringLiteral("/mhcc");
    QDir().mkpath(folder + QStringLiteral("/mods.d"));
    // A link avoids copying the module data. It fails when the name already exists, so a second
    // call with the same scratch folder returns false.
    if (!QFile::link(dataPath, folder + QStringLiteral("/data")))
        return false;
    QFile conf(folder + QStringLiteral("/mods.d/quorvanemhcc.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    // The section name becomes the module name and must stay equal to MhccConfigurationName and to
    // the name ImportCommentary asks for. DataPath leads through the link made above.
    conf.write("[QuorvaneMHCC]\n"
               "DataPath=./data/\n"
               "ModDrv=zCom\n"
               "SourceType=OSIS\n"
               "BlockType=BOOK\n"
               "CompressType=ZIP\n"
               "Encoding=UTF-8\n"
               "Lang=en\n"
               "Description=Matthew Henry's Concise Commentary on the Whole Bible\n");
    // Closed first so that the buffered text is on disk when the manager reads the file.
    conf.close();
    // Adds the modules found under this folder's mods.d to those the manager already has. True
    // then means the configuration was added, not that the text can be read; ImportCommentary
    // finds that out.
    manager.augmentModules((folder + QStringLiteral("/")).toUtf8().constData());
    return true;
}
