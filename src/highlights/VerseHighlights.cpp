/*
 * Reads, changes and saves the file of highlighted verses, and answers from memory which colour a
 * verse has. ReadLines tries a quick byte reader on each line, falls back to the general one,
 * keeps one entry per verse and sets unreadable lines aside. HighlightStore::Change works on a
 * fresh read and replaces the file last. VerseHighlights sits on the store, rereads when the
 * file's stamp differs and indexes the colours by chapter. PassageVerses finds the verse lines in
 * displayed text; its keys and those of the highlights both pass through StandardBookKey, which is
 * how the two meet.
 */
#include "highlights/VerseHighlights.h"

#include "bible/ReferenceGrammar.h"
#include "bible/StandardBooks.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/StoreFile.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Name is the untranslated word stored in the file and must stay stable, or existing lines no
// longer read; Caption is translated when it is asked for. Rgb is 0xRRGGBB.
struct ColourEntry {
    HighlightColour Colour;
    const char* Name;
    const char* Caption;
    unsigned Rgb;
};

// Light tints: black text on each reads at a contrast of 15:1 or more.
constexpr ColourEntry Colours[] = {
    {HighlightColour::Yellow, "Yellow", QT_TRANSLATE_NOOP("Highlights", "Yellow"), 0xFFF59D},
    {HighlightColour::Green, "Green", QT_TRANSLATE_NOOP("Highlights", "Green"), 0xC8E6C9},
    {HighlightColour::Blue, "Blue", QT_TRANSLATE_NOOP("Highlights", "Blue"), 0xBBDEFB},
    {HighlightColour::Pink, "Pink", QT_TRANSLATE_NOOP("Highlights", "Pink"), 0xF8BBD0},
    {HighlightColour::Orange, "Orange", QT_TRANSLATE_NOOP("Highlights", "Orange"), 0xFFCC80},
};

// Null for HighlightColour::None, which has no entry in the table; the callers turn that into an
// empty name or white.
const ColourEntry* EntryOf(HighlightColour colour)
{
    for (const ColourEntry& entry : Colours) {
        if (entry.Colour == colour)
            return &entry;
    }
    return nullptr;
}

bool IsBlank(const QString& line)
{
    // Only spaces count as blank, and an empty line passes. A line holding a tab goes on to the
    // reader and may end up among the damaged ones.
    for (const QChar c : line) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// One verse of a book and chapter: "JOHN 3:16", nothing more.
std::optional<ReferenceItem> SingleVerse(const QString& reference)
{
    const ReferenceItem item = ParseReference(reference);
    // A chapter alone leaves Verse at 0 and a range sets one of the end fields, so both are
    // refused.
    if (item.Book.isEmpty() || !item.Resolvable || item.Chapter <= 0 || item.Verse <= 0 || item.ChapterEnd != 0
        || item.VerseEnd != 0)
        return std::nullopt;
    return item;
}

// The book of a reference as it is written ("1 John 3:16" gives "1 JOHN"):
// the words before the numbers, in capitals, blanks made single.
QString WrittenBook(QStringView reference)
{
    const QString words = reference.toString().simplified();
    // Cuts at the last blank, so a reference without any blank gives an empty book.
    const qsizetype last = words.lastIndexOf(QLatin1Char(' '));
    return last < 0 ? QString() : words.left(last).toUpper();
}

// A line in the form HighlightLine writes with a standard name
// ("1JOHN 2:3","Pink"), read from its bytes; false for any other line (the
// general reader takes it).
bool ReadWrittenLine(QByteArrayView line, Highlight& highlight, int& book)
{
    const qsizetype size = line.size();
    if (size < 10 || line.front() != '"' || line.back() != '"')
        return false;
    const qsizetype middle = line.indexOf(QByteArrayView("\",\""), 1);
    if (middle < 0)
        return false;
    const QByteArrayView reference = line.sliced(1, middle - 1);
    const QByteArrayView colourName = line.sliced(middle + 3, size - middle - 4);
    // the numbers: digits, ':', digits, after the last blank
    const qsizetype blank = reference.lastIndexOf(' ');
    if (blank <= 0)
        return false;
    // Index 0 collects the chapter and index 1 the verse; `which` moves on at the single colon
    // allowed. "3:16" gives 3, then 1 and 1 * 10 + 6 = 16.
    int numbers[2] = {0, 0};
    int which = 0;
    qsizetype digits = 0;
    for (const char c : reference.sliced(blank + 1)) {
        if (c == ':' && which == 0 && digits > 0) {
            which = 1;
            // At most five digits per number keeps the sum far inside an int. A leading zero, as
            // in "03:16", is left to the general reader, and so is a number of 0.
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 5 && !(digits == 0 && c == '0')) {
            numbers[which] = numbers[which] * 10 + (c - '0');
            ++digits;
        } else {
            return false;
        }
    }
    // Refuses "3", which has no colon, and "3:", which has no verse digit.
    if (which != 1 || digits == 0)
        return false;
    // `book` may already be set when a later check returns false, so the caller must work it out
    // again after a failure.
    book = StandardBookNumberExact(reference.first(blank));
    if (book == 0)
        return false;
    HighlightColour colour = HighlightColour::None;
    for (const ColourEntry& entry : Colours) {
        // The case must match here; "pink" fails and is then accepted by ReadHighlightLine, which
        // ignores case.
        if (colourName == QByteArrayView(entry.Name))
            colour = entry.Colour;
    }
    if (colour == HighlightColour::None)
        return false;
    // Book numbers count from 1 and the list of names from 0.
    highlight = Highlight{StandardBookNames().at(book - 1), numbers[0], numbers[1], colour};
    return true;
}

void ReadLines(TextLineReader& reader, HighlightList& list)
{
    // A verse is held once: a later line of the same verse takes its place.
    // Verses are told apart by a number: the book's place in the canon (or,
    // for a book that is none of it, a number past the canon's), the
    // chapter and the verse; the hash holds each one's place in the list,
    // plus one.
    QHash<quint64, qsizetype> at;
    QHash<QString, int> otherBooks;
    const auto verseNumber = [](int book, int chapter, int verse) {
        // The verse takes the low 20 bits, the chapter the next 20 and the book those above: book
        // 43, 3:16 becomes 43 << 40 | 3 << 20 | 16. The quick reader's largest number, 99999, fits
        // in 20 bits.
        return (quint64(quint32(book)) << 40) | (quint64(quint32(chapter) & 0xFFFFF) << 20)
               | quint64(quint32(verse) & 0xFFFFF);
    };
    // Room for as many lines as the file can hold at the length of a short
    // line ("JOHN 3:16","Pink"), so that neither grows while it is read.
    constexpr qint64 ShortLine = 24;
    // The cap of 1 << 24 entries keeps a huge file from asking for a huge reservation up front; it
    // does not limit how many lines are read.
    const qsizetype lines = static_cast<qsizetype>(std::min<qint64>(reader.Size() / ShortLine + 1, 1 << 24));
    at.reserve(lines);
    list.Highlights.reserve(lines);
    QByteArrayView raw;
    Highlight highlight;
    while (reader.ReadLineBytes(raw)) {
        int book = 0;
        if (!ReadWrittenLine(raw, highlight, book)) {
            const QString line = DecodeTextLine(raw.data(), raw.size());
            if (IsBlank(line))
                continue;
            std::optional<Highlight> read = ReadHighlightLine(line);
            if (!read) {
                list.SkippedLines.append(reader.LinesRead());
                // `raw` is only a view that the next read replaces, so the bytes are copied. They
                // are kept undecoded so that Change can set them aside unaltered.
                list.DamagedLines.append(raw.toByteArray());
                continue;
            }
            highlight = std::move(*read);
            book = StandardBookNumber(highlight.Book);
            if (book == 0) {
                const QString key = BookKey(highlight.Book);
                auto other = otherBooks.constFind(key);
                if (other == otherBooks.cend())
                    other = otherBooks.insert(key, 1000 + static_cast<int>(otherBooks.size()));
                book = *other;
            }
        }
        // operator[] adds a 0 for a verse not met before, which is why places are stored plus one:
        // 0 means new.
        qsizetype& place = at[verseNumber(book, highlight.Chapter, highlight.Verse)];
        if (place != 0) {
            // The later line wins, but stays at the earlier line's position in the list.
            list.Highlights[place - 1] = std::move(highlight);
        } else {
            list.Highlights.append(std::move(highlight));
            // After the append the size equals the new index plus one, just the form the hash
            // holds.
            place = list.Highlights.size();
        }
    }
}

QByteArray HighlightBytes(const QList<Highlight>& highlights)
{
    QByteArray bytes;
    bytes.reserve(highlights.size() * 32);
    for (const Highlight& highlight : highlights)
        bytes += HighlightLine(highlight).toUtf8() + "\r\n";
    return bytes;
}

QString NotSaved()
{
    return QCoreApplication::translate("Highlights", "The highlights were not saved; the file was left as it was.");
}

} // namespace

QList<HighlightColour> HighlightColours()
{
    QList<HighlightColour> colours;
    for (const ColourEntry& entry : Colours)
        colours.append(entry.Colour);
    return colours;
}

QString HighlightColourName(HighlightColour colour)
{
    const ColourEntry* entry = EntryOf(colour);
    return entry == nullptr ? QString() : QString::fromLatin1(entry->Name);
}

std::optional<HighlightColour> HighlightColourNamed(const QString& name)
{
    for (const ColourEntry& entry : Colours) {
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Colour;
    }
    return std::nullopt;
}

QString HighlightColourCaption(HighlightColour colour)
{
    const ColourEntry* entry = EntryOf(colour);
    return entry == nullptr ? QString() : QCoreApplication::translate("Highlights", entry->Caption);
}

unsigned HighlightColourRgb(HighlightColour colour)
{
    const ColourEntry* entry = EntryOf(colour);
    return entry == nullptr ? 0xFFFFFFu : entry->Rgb;
}

// Lets VerseKey serve in the QHash and QSet of HighlightStore::Change.
size_t qHash(const VerseKey& key, size_t seed)
{
    return qHashMulti(seed, key.Book, key.Chapter, key.Verse);
}

// Book may hold the name as somebody wrote it; the key uses the standard one, so two spellings of
// a book meet in one key.
VerseKey Highlight::Key() const
{
    return VerseKey{StandardBookKey(Book), Chapter, Verse};
}

// Start and end are the same verse, so the result names a single verse, as SingleVerse demands
// when the line is read back.
QString Highlight::Reference() const
{
    return StandardReference(Book, Chapter, Verse, Chapter, Verse);
}

std::optional<Highlight> ReadHighlightLine(const QString& line)
{
    bool complete = false;
    const QStringList fields = ReadBookmarkFields(line, &complete);
    // Exactly two fields are accepted; a line with a third is treated as damaged rather than cut
    // short.
    if (!complete || fields.size() != 2)
        return std::nullopt;
    const std::optional<ReferenceItem> verse = SingleVerse(fields.at(0));
    const std::optional<HighlightColour> colour = HighlightColourNamed(fields.at(1).trimmed());
    if (!verse || !colour)
        return std::nullopt;
    // The book stays as written, since it may be none of the canon's; Key and Reference map it
    // when needed.
    return Highlight{WrittenBook(fields.at(0)), verse->Chapter, verse->Verse, *colour};
}

// Needs a colour other than None: that would write an empty name, which the reader refuses.
QString HighlightLine(const Highlight& highlight)
{
    return QuotedStoreField(highlight.Reference()) + QLatin1Char(',')
           + QuotedStoreField(HighlightColourName(highlight.Colour));
}

// Shares ReadLines with the store, so duplicates and damaged lines are treated as in a file.
HighlightList ReadHighlightBytes(const QByteArray& bytes)
{
    HighlightList list;
    TextLineReader reader;
    reader.OpenBytes(bytes);
    ReadLines(reader, list);
    return list;
}

// ---- the store ------------------------------------------------------------------

HighlightStore::HighlightStore(QString path) : m_path(std::move(path)) {}

HighlightStore HighlightStore::InProgramFolder(const QString& programFolder)
{
    return HighlightStore(JoinPath(programFolder, QString::fromLatin1(HighlightFileName), QStringLiteral("/")));
}

QString HighlightStore::ResolvedPath() const
{
    return CaseInsensitivePath(m_path);
}

QString HighlightStore::DamagedPath() const
{
    return StoreDamagedPath(m_path);
}

QString HighlightStore::ShownPath() const
{
    return StoreShownPath(m_path);
}

HighlightList HighlightStore::Read() const
{
    return ReadStoreFile<HighlightList>(
        m_path, [](TextLineReader& reader, HighlightList& list) { ReadLines(reader, list); },
        [this](const QString& reason) {
            return QCoreApplication::translate("Highlights", "Could not read the highlights from '%1': %2.")
                .arg(ShownPath(), reason);
        });
}

// With colour None the given verses lose their highlight; with any other they are recoloured where
// they stand or appended. The colour inside each entry of `verses` is ignored. A failed result
// carries a message and no highlights.
HighlightWriteResult HighlightStore::Change(const QList<Highlight>& verses, HighlightColour colour) const
{
    HighlightWriteResult result;
    // Starts from the file and not from a list in memory, so highlights written by another window
    // or program since the last read survive.
    const HighlightList now = Read();
    // Saving after a failed read would replace the unread highlights with just the new ones, so it
    // stops here.
    if (now.Failed) {
        result.Ok = false;
        result.Message = now.Message + CrLf + NotSaved();
        return result;
    }

    QHash<VerseKey, const Highlight*> changed;
    for (const Highlight& verse : verses)
        changed.insert(verse.Key(), &verse);
    // Holds the verses already dealt with, so one that was recoloured is not appended as well, and
    // one given twice in `verses` is added once.
    QSet<VerseKey> done;
    result.Highlights.reserve(now.Highlights.size() + verses.size());
    for (const Highlight& held : now.Highlights) {
        const VerseKey key = held.Key();
        if (!changed.contains(key)) {
            result.Highlights.append(held);
            continue;
        }
        done.insert(key);
        // With None the held verse is simply not copied to the result, which removes it.
        if (colour != HighlightColour::None) {
            Highlight recoloured = held;
            recoloured.Colour = colour;
            result.Highlights.append(recoloured);
        }
    }
    if (colour != HighlightColour::None) {
        for (const Highlight& verse : verses) {
            const VerseKey key = verse.Key();
            if (done.contains(key))
                continue;
            done.insert(key);
            Highlight added = verse;
            added.Colour = colour;
            result.Highlights.append(added);
        }
    }

    // HighlightBytes writes only what was understood, so the damaged lines must be in the side
    // file before the save below drops them from this one.
    if (!now.DamagedLines.isEmpty()) {
        const QString side = DamagedPath();
        QString reason;
        if (!AppendStoreLines(side, now.DamagedLines, &reason)) {
            result = HighlightWriteResult{};
            result.Ok = false;
            result.Message =
                QCoreApplication::translate("Highlights", "Could not keep the damaged lines of '%1' in '%2': %3.")
                    .arg(ShownPath(), DisplayPath(side.isEmpty() ? m_path + QStringLiteral(".damaged") : side), reason)
                + CrLf + NotSaved();
            return result;
        }
        const qsizetype count = now.DamagedLines.size();
        result.Notice = count == 1 ? QCoreApplication::translate("Highlights", "1 line of '%1' held no highlight and "
                                                                               "would have been lost; it was kept in "
                                                                               "'%2'.")
                                         .arg(ShownPath(), DisplayPath(side))
                                   : QCoreApplication::translate("Highlights", "%1 lines of '%2' held no highlight "
                                                                               "and would have been lost; they were "
                                                                               "kept in '%3'.")
                                         .arg(QString::number(count), ShownPath(), DisplayPath(side));
    }

    const QString resolved = ResolvedPath();
    // Set beforehand for an empty resolved path, where SaveFileWhole is not called; otherwise that
    // call gets the chance to put its own reason here.
    QString reason = NameLeavesFolderReason();
    if (resolved.isEmpty() || !SaveFileWhole(resolved, HighlightBytes(result.Highlights), &reason)) {
        result = HighlightWriteResult{};
        result.Ok = false;
        result.Message = QCoreApplication::translate("Highlights", "Could not save the highlights to '%1': %2.")
                             .arg(ShownPath(), reason)
                         + CrLf + QCoreApplication::translate("Highlights", "The file was left as it was.");
    }
    return result;
}

// ---- what the windows draw --------------------------------------------------------

VerseHighlights::VerseHighlights(QString path) : m_store(std::move(path)) {}

VerseHighlights VerseHighlights::InProgramFolder(const QString& programFolder)
{
    return VerseHighlights(HighlightStore::InProgramFolder(programFolder).Path());
}

VerseHighlights::Stamp VerseHighlights::StampNow() const
{
    const QFileInfo info(m_store.ResolvedPath());
    // A missing file has the default stamp, so as long as it stays missing the stamps match and
    // nothing is read again.
    if (!info.exists())
        return Stamp{};
    return Stamp{true, info.size(), info.lastModified()};
}

QString VerseHighlights::Refresh()
{
    // Taken before the read: if the file changes while it is being read, the next stamp differs
    // from this one and the file is read again.
    const Stamp now = StampNow();
    if (m_read && *m_read == now)
        return QString();
    const HighlightList list = m_store.Read();
    if (list.Failed) {
        // What was read before stays drawn; the failure is told once.
        m_read.reset();
        if (list.Message == m_told)
            return QString();
        m_told = list.Message;
        return list.Message;
    }
    m_told.clear();
    m_read = now;
    Take(list.Highlights);
    return QString();
}

void VerseHighlights::Take(const QList<Highlight>& highlights)
{
    m_all = highlights;
    m_chapters.clear();
    for (const Highlight& highlight : m_all) {
        if (highlight.Verse <= 0)
            continue;
        QList<HighlightColour>& colours = m_chapters[ChapterKey{StandardBookKey(highlight.Book), highlight.Chapter}];
        // The list is indexed by verse number, with slot 0 unused: verse 16 in a new chapter makes
        // 17 entries, all None until the next line sets number 16.
        if (colours.size() <= highlight.Verse)
            colours.resize(highlight.Verse + 1, HighlightColour::None);
        colours[highlight.Verse] = highlight.Colour;
    }
}

HighlightColour VerseHighlights::ColourOf(const VerseKey& verse) const
{
    // The book must already be a standard key, as Highlight::Key and PassageVerse::Key make it; it
    // is not converted here. A verse past the end of the list gives None.
    const QList<HighlightColour>* colours = ChapterColours(verse.Book, verse.Chapter);
    return colours == nullptr ? HighlightColour::None : colours->value(verse.Verse, HighlightColour::None);
}

// The pointer leads into m_chapters and lasts only until Take next clears it, on a Refresh that
// reads or a successful Change.
const QList<HighlightColour>* VerseHighlights::ChapterColours(const QString& standardBook, int chapter) const
{
    const auto found = m_chapters.constFind(ChapterKey{standardBook, chapter});
    return found == m_chapters.cend() ? nullptr : &*found;
}

HighlightWriteResult VerseHighlights::Change(const QList<Highlight>& verses, HighlightColour colour)
{
    if (colour != HighlightColour::None)
        m_last = colour;
    HighlightWriteResult result = m_store.Change(verses, colour);
    // The saved list is taken over directly, and the stamp is taken after the save, so the next
    // Refresh does not reread this change. After a failure the old colours and stamp stay.
    if (result) {
        Take(result.Highlights);
        m_read = StampNow();
    }
    return result;
}

// ---- the verses of a passage ------------------------------------------------------

VerseKey PassageVerse::Key() const
{
    return VerseKey{StandardBookKey(Book), Chapter, Verse};
}

// `book` and `chapter` apply until the first heading; each heading then sets them for the lines
// below it. Start and Length are positions in the unchanged `text`, without the line end.
QList<PassageVerse> PassageVerses(const QString& text, const QSet<QString>& books, const QString& book, int chapter)
{
    QList<PassageVerse> verses;
    QString currentBook = book.toUpper();
    int currentChapter = chapter;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // `<=` lets an empty last line through with length 0; start then becomes size + 1 and the loop
    // ends.
    while (start <= size) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = size;
        qsizetype length = end - start;
        if (length > 0 && text.at(start + length - 1) == QLatin1Char('\r'))
            --length;
        const QStringView line = QStringView(text).mid(start, length);
        // A heading: a book of the translation and a chapter alone.
        std::optional<ReferenceItem> heading;
        // (a heading ends with its chapter's digits and is short: most
        // verse lines are passed over without being parsed)
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty() && trimmed.size() < 64 && trimmed.back().isDigit() && !line.contains(QLatin1Char(':'))) {
            ReferenceItem item = ParseReference(line.toString());
            if (!item.Book.isEmpty() && item.Chapter > 0 && item.Verse == 0 && item.ChapterEnd == 0
                && books.contains(BookKey(item.Book)))
                heading = std::move(item);
        }
        // Tested before the verse number, because a heading such as "1 JOHN 3" also begins with a
        // digit and would otherwise count as verse 1.
        if (heading) {
            currentBook = WrittenBook(line);
            currentChapter = heading->Chapter;
        } else if (!line.isEmpty() && line.at(0).isDigit()) {
            qsizetype digits = 0;
            while (digits < line.size() && line.at(digits).isDigit())
                ++digits;
            // toInt gives 0 for a number too large for an int, and the check below then drops the
            // line.
            const int verse = line.left(digits).toInt();
            if (verse > 0 && currentChapter > 0 && !currentBook.isEmpty())
                verses.append({start, length, currentBook, currentChapter, verse});
        }
        start = end + 1;
    }
    return verses;
}
