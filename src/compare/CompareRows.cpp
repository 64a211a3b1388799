#include "compare/CompareRows.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "platform/CaseInsensitivePath.h"

#include <QMap>

#include <optional>
#include <utility>
#include <vector>

namespace {

// A line of a chapter as the engine gives it, with its verse number (0 for
// a line that starts without one).
struct VerseLine {
    int Verse = 0;
    QString Text;
};

bool StartsWithNumber(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    return i < line.size() && line.at(i).isDigit() && line.at(i).unicode() < 128;
}

// The chapter text (no headings, lines ended by CR LF) as numbered lines; a
// line without a number belongs to the verse before it.
std::vector<VerseLine> SplitVerses(const QString& text)
{
    std::vector<VerseLine> verses;
    for (const QString& line : text.split(CrLf)) {
        if (TrimSpaces(line).isEmpty())
            continue;
        if (StartsWithNumber(line) || verses.empty())
            verses.push_back({StartsWithNumber(line) ? LeadingNumber(line) : 0, line});
        else
            verses.back().Text += QLatin1Char(' ') + line;
    }
    return verses;
}

} // namespace

bool CompareTable::HasVerses() const
{
    for (const CompareRow& row : Rows) {
        if (!row.Heading)
            return true;
    }
    return false;
}

CompareReader::CompareReader(QString programFolder) : m_programFolder(std::move(programFolder)) {}

CompareReader::~CompareReader() = default;

CompareReader::Translation& CompareReader::TranslationOf(const QString& folder)
{
    auto found = m_engines.find(folder);
    if (found != m_engines.end())
        return found->second;
    Translation translation;
    translation.Bible = std::make_unique<clsBible>(nullptr);
    translation.Bible->SetVersionPath(JoinPath(m_programFolder, folder, QStringLiteral("/")));
    translation.Bible->SetVersionInitial(folder);
    translation.Bible->SetInTextReference(false);
    translation.Bible->SetSeparator(CrLf);
    TranslationInfo info;
    translation.Title = ReadTranslationInfo(m_programFolder, folder, info) && !TrimSpaces(info.Name).isEmpty()
                            ? TrimSpaces(info.Name)
                            : folder;
    return m_engines.emplace(folder, std::move(translation)).first->second;
}

clsBible& CompareReader::Engine(const QString& folder)
{
    return *TranslationOf(folder).Bible;
}

CompareTable CompareReader::Rows(const QStringList& folders, const QString& references)
{
    return Rows(folders, QStringList{references});
}

CompareTable CompareReader::Rows(const QStringList& folders, const QStringList& referenceLists)
{
    CompareTable table;
    table.Folders = folders;
    const int columns = static_cast<int>(folders.size());
    std::vector<clsBible*> bibles;
    std::vector<bool> usable;
    for (const QString& folder : folders) {
        Translation& translation = TranslationOf(folder);
        table.Titles.append(translation.Title);
        bibles.push_back(translation.Bible.get());
        usable.push_back(translation.Bible->MapLoaded());
        if (!translation.Bible->MapLoaded()) {
            const QString& message = translation.Bible->MapErrorMessage();
            table.Errors.append(translation.Title + QStringLiteral(": ")
                                + (message.contains(translation.Bible->MapErrorFile())
                                       ? message
                                       : translation.Bible->MapErrorFile() + QStringLiteral(": ") + message));
        }
    }
    if (columns == 0)
        return table;

    // Each list read on its own, as the main window reads it: a piece that
    // names chapters only continues the book of its own list.
    std::vector<QList<ReferenceItem>> lists;
    for (const QString& references : referenceLists)
        lists.push_back(ParseReferenceList(references));
    // Several pieces, or a piece over several chapters: each book file is
    // read once for the whole table.
    qsizetype pieces = 0;
    bool severalReads = false;
    for (const QList<ReferenceItem>& items : lists) {
        pieces += items.size();
        for (const ReferenceItem& item : items)
            severalReads = severalReads || (item.ChapterEnd != 0 && item.ChapterEnd != item.Chapter);
    }
    severalReads = severalReads || pieces > 1;
    std::vector<std::optional<clsBible::BookCache>> caches(bibles.size());
    if (severalReads) {
        for (size_t i = 0; i < bibles.size(); ++i)
            caches[i].emplace(*bibles[i]);
    }

    // The chapter text of one translation; "" (and an error noted, unless
    // the book file is simply not there) when it cannot be read.
    const auto read = [&](size_t t, const QString& book, int chapter) -> std::optional<QString> {
        try {
            return bibles[t]->passage(book, chapter, 0, 0, 0);
        } catch (const RuntimeError& error) {
            if (error.Number() != ErrorNumber::FileNotFound)
                table.Errors.append(table.Titles.at(static_cast<qsizetype>(t)) + QStringLiteral(": ")
                                    + EngineErrorText(error.Number(), error.Description()) + QStringLiteral(" ")
                                    + error.File());
            return std::nullopt;
        }
    };

    for (const QList<ReferenceItem>& items : lists) {
        QString listBook; // the book of the last piece, for pieces that name chapters only
        for (ReferenceItem piece : items) {
            if (piece.ContinuesBook && listBook.isEmpty())
                piece = ParseReference(piece.Text);
            if (!piece.Resolvable)
                continue;
            const QString bookText = piece.ContinuesBook ? listBook : piece.Book;
            int first = piece.Chapter;
            int last = piece.ChapterEnd == 0 ? first : piece.ChapterEnd;
            if (last < first)
                std::swap(first, last);

            // The first translation that knows the book and has its first
            // chapter decides its chapters (else the first that knows the book:
            // its last chapter is shown, as the passage shows it).
            size_t lead = bibles.size();
            size_t fallback = bibles.size();
            QString leadText;
            QString fallbackText;
            for (size_t t = 0; t < bibles.size() && lead == bibles.size(); ++t) {
                if (!usable[t])
                    continue;
                const std::optional<QString> text = read(t, bookText, std::max(first, 0));
                if (!text || bibles[t]->Testament() > 1)
                    continue; // no such book here, or its file cannot be read
                if (bibles[t]->Chapters(bibles[t]->BookNumber()) >= first) {
                    lead = t;
                    leadText = *text;
                } else if (fallback == bibles.size()) {
                    fallback = t;
                    fallbackText = *text;
                }
            }
            if (lead == bibles.size()) {
                lead = fallback;
                leadText = fallbackText;
            }
            if (lead == bibles.size())
                continue;
            clsBible& leader = *bibles[lead];
            const int leadNumber = leader.BookNumber();
            const QString leadBook = leader.CurrentBook();
            listBook = leadBook;
            const int count = leader.Chapters(leadNumber);
            if (count < first)
                first = last = count;
            last = std::min(last, count);
            if (first < 1)
                continue; // chapter 0: the passage is empty

            const bool wholeChapters = piece.Verse == 0 && piece.VerseEnd == 0;
            const int verseFrom = piece.Verse == 0 ? 1 : piece.Verse;
            int verseTo = piece.VerseEnd;
            if (verseTo == 0 && first == last)
                verseTo = verseFrom;

            // Each translation's name of the book, found on its first read ("":
            // not yet looked for, or it has none) and its chapter count.
            std::vector<QString> bookOf(bibles.size());
            std::vector<bool> looked(bibles.size(), false);
            std::vector<int> chaptersOf(bibles.size(), 0);
            bookOf[lead] = leadBook;
            looked[lead] = true;
            chaptersOf[lead] = count;

            for (int chapter = first; chapter <= last; ++chapter) {
                QMap<int, QStringList> verses;
                for (size_t t = 0; t < bibles.size(); ++t) {
                    if (!usable[t])
                        continue;
                    std::optional<QString> text;
                    if (t == lead && chapter == first) {
                        text = leadText;
                    } else if (looked[t]) {
                        if (bookOf[t].isEmpty() || chapter > chaptersOf[t])
                            continue;
                        text = read(t, bookOf[t], chapter);
                    } else {
                        looked[t] = true;
                        text = read(t, leadBook, chapter);
                        if (bibles[t]->Testament() > 1 && bibles[t]->BooksCount() == leader.BooksCount())
                            text = read(t, bibles[t]->Book(leadNumber), chapter); // named otherwise
                        if (!text || bibles[t]->Testament() > 1)
                            continue; // no such book here, or its file cannot be read
                        bookOf[t] = bibles[t]->CurrentBook();
                        chaptersOf[t] = bibles[t]->Chapters(bibles[t]->BookNumber());
                        if (chapter > chaptersOf[t])
                            continue; // the engine gave its last chapter instead
                    }
                    if (!text)
                        continue;
                    for (const VerseLine& line : SplitVerses(*text)) {
                        if (!wholeChapters
                            && ((chapter == first && line.Verse < verseFrom)
                                || (chapter == last && verseTo != 0 && line.Verse > verseTo)))
                            continue;
                        QStringList& cells = verses[line.Verse];
                        if (cells.isEmpty())
                            cells.resize(columns);
                        QString& cell = cells[static_cast<qsizetype>(t)];
                        cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + line.Text;
                    }
                }
                if (verses.isEmpty())
                    continue;
                CompareRow heading;
                heading.Heading = true;
                heading.HeadingText = leadBook + QLatin1Char(' ') + QString::number(chapter);
                heading.Book = leadNumber;
                heading.Chapter = chapter;
                table.Rows.append(heading);
                for (auto at = verses.cbegin(); at != verses.cend(); ++at) {
                    CompareRow row;
                    row.Book = leadNumber;
                    row.Chapter = chapter;
                    row.Verse = at.key();
                    row.Cells = at.value();
                    table.Rows.append(row);
                }
            }
        }
    }
    return table;
}

QByteArray CompareTableText(const CompareTable& table)
{
    const auto clean = [](QString text) {
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    };
    QByteArray out;
    QStringList titles;
    for (const QString& title : table.Titles)
        titles.append(clean(title));
    out += titles.join(QLatin1Char('\t')).toUtf8() + '\n';
    for (const CompareRow& row : table.Rows) {
        QStringList fields;
        if (row.Heading) {
            fields.append(clean(row.HeadingText));
            while (fields.size() < table.Titles.size())
                fields.append(QString());
        } else {
            for (const QString& cell : row.Cells)
                fields.append(clean(cell));
        }
        out += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return out;
}
