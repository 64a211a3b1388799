#include "compare/CompareRows.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QMap>

#include <optional>
#include <utility>
#include <vector>

namespace {

// An error line of the table: who (a translation, a file) and what.
QString ErrorLine(const QString& who, const QString& what)
{
    return QCoreApplication::translate("CompareRows", "%1: %2").arg(who, what);
}

// A line of a chapter as the engine gives it, with its verse number (0 for
// a line that starts without one).
struct VerseLine {
    int Verse = 0;
    QString Text;
};

// Skips leading spaces and tests the first other character. isDigit also accepts digits of other
// scripts, so the bound of 128 narrows the match to 0 to 9. An empty line, or one of spaces only,
// gives false.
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
        // The first line is stored even without a number, as verse 0, because back() on an empty
        // vector is undefined. The lines "Intro", "1 a", "b", "2 c" become verse 0 "Intro", verse
        // 1 "1 a b" and verse 2 "2 c".
        if (StartsWithNumber(line) || verses.empty())
            verses.push_back({StartsWithNumber(line) ? LeadingNumber(line) : 0, line});
        else
            verses.back().Text += QLatin1Char(' ') + line;
    }
    return verses;
}

// The chapters and verses of one piece of a reference list, once the
// translation that leads it has told how many chapters its book has.
struct PieceRange {
    int First = 0;
    int Last = 0;
    bool WholeChapters = true; // no verse named: every line of every chapter
    int VerseFrom = 1;         // from this verse of the first chapter
    int VerseTo = 0;           // to this verse of the last chapter (0: to its end)

    // The chapters `first` to `last` of `piece`, and the verses it names.
    static PieceRange Of(const ReferenceItem& piece, int first, int last)
    {
        PieceRange range;
        range.First = first;
        range.Last = last;
        range.WholeChapters = piece.Verse == 0 && piece.VerseEnd == 0;
        range.VerseFrom = piece.Verse == 0 ? 1 : piece.Verse;
        range.VerseTo = piece.VerseEnd;
        if (range.VerseTo == 0 && first == last)
            range.VerseTo = range.VerseFrom;
        return range;
    }

    // Whether a line of `chapter` with verse number `verse` is outside the
    // piece.
    bool Leaves(int chapter, int verse) const
    {
        return !WholeChapters
               && ((chapter == First && verse < VerseFrom) || (chapter == Last && VerseTo != 0 && verse > VerseTo));
    }
};

// The translation that decides a piece's chapters: its column, the text it
// gave for the piece's first chapter, and its book (name, number, chapter
// count), by which the other columns are read.
struct PieceLead {
    size_t Column = 0;
    QString FirstText;
    QString Book;
    int BookNumber = 0;
    int Chapters = 0;
};

// What one column knows of the book of the piece being read: whether it was
// looked for yet, its name there ("": it has none) and its chapter count.
struct ColumnBook {
    bool Looked = false;
    QString Name;
    int Chapters = 0;
};

// Several pieces, or a piece over several chapters: each book file is then
// better read once for the whole table.
bool ReadsSeveralChapters(const std::vector<QList<ReferenceItem>>& lists)
{
    qsizetype pieces = 0;
    for (const QList<ReferenceItem>& items : lists) {
        pieces += items.size();
        for (const ReferenceItem& item : items) {
            if (item.ChapterEnd != 0 && item.ChapterEnd != item.Chapter)
                return true;
        }
    }
    return pieces > 1;
}

// Lines the verses of reference lists up in the rows of a table, one column
// per engine (a column whose book table could not be read stays empty).
class RowBuilder {
public:
    RowBuilder(CompareTable& table, std::vector<clsBible*> bibles) : m_table(table), m_bibles(std::move(bibles))
    {
        for (const clsBible* bible : m_bibles)
            m_usable.push_back(bible->MapLoaded());
    }

    // The rows of one list, its pieces in order. A piece that names
    // chapters only continues the book of the piece before it in its own
    // list.
    void AddList(const QList<ReferenceItem>& items)
    {
        QString listBook; // the book of the last piece
        for (ReferenceItem piece : items) {
            if (piece.ContinuesBook && listBook.isEmpty())
                piece = ParseReference(piece.Text);
            if (piece.Resolvable)
                AddPiece(piece, listBook);
        }
    }

private:
    size_t Columns() const { return m_bibles.size(); }

    // The chapter text of one column; nothing, and an error noted (once per
    // file), when it cannot be read. A book the column's book table lacks is
    // no error (the engine gives no text); a book it lists whose file is
    // missing is damage.
    std::optional<QString> ChapterText(size_t column, const QString& book, int chapter)
    {
        try {
            return m_bibles[column]->passage(book, chapter, 0, 0, 0);
        } catch (const RuntimeError& error) {
            const QString text =
                ErrorLine(m_table.Titles.at(static_cast<qsizetype>(column)),
                          QCoreApplication::translate("CompareRows", "%1 %2")
                              .arg(EngineErrorText(error.Number(), error.Description()), error.File()));
            if (!m_table.Errors.contains(text))
                m_table.Errors.append(text);
            return std::nullopt;
        }
    }

    // The first column that knows the book and has the chapter `first`
    // (else the first that knows the book: its last chapter is shown, as
    // the passage shows it); nothing when no column knows the book.
    std::optional<PieceLead> FindLead(const QString& book, int first)
    {
        std::optional<PieceLead> fallback;
        for (size_t t = 0; t < Columns(); ++t) {
            if (!m_usable[t])
                continue;
            const std::optional<QString> text = ChapterText(t, book, std::max(first, 0));
            if (!text || m_bibles[t]->Testament() > 1)
                continue; // no such book here, or its file cannot be read
            if (m_bibles[t]->Chapters(m_bibles[t]->BookNumber()) >= first)
                return Lead(t, *text);
            if (!fallback)
                fallback = Lead(t, *text);
        }
        return fallback;
    }

    // The lead in `column`, whose engine has just read the piece's first
    // chapter (and so knows the piece's book).
    PieceLead Lead(size_t column, const QString& firstText) const
    {
        const clsBible& bible = *m_bibles[column];
        return PieceLead{column, firstText, bible.CurrentBook(), bible.BookNumber(),
                         bible.Chapters(bible.BookNumber())};
    }

    // The rows of one piece: for each of its chapters that some column has,
    // a heading row and the verse rows. `listBook` (the book of the piece
    // before) becomes the piece's book once a column knows it.
    void AddPiece(const ReferenceItem& piece, QString& listBook)
    {
        int first = piece.Chapter;
        int last = piece.ChapterEnd == 0 ? first : piece.ChapterEnd;
        if (last < first)
            std::swap(first, last);
        const std::optional<PieceLead> lead = FindLead(piece.ContinuesBook ? listBook : piece.Book, first);
        if (!lead)
            return;
        listBook = lead->Book;
        const int count = lead->Chapters;
        // in a book of one chapter a bare number is a verse ("Jude 3")
        const ReferenceItem numbers = count == 1 ? AsVersesOfTheOnlyChapter(piece) : piece;
        if (count == 1) {
            first = numbers.Chapter;
            last = std::max(first, numbers.ChapterEnd);
        }
        if (count < first)
            first = last = count;
        last = std::min(last, count);
        if (first < 1)
            return; // chapter 0: the passage is empty

        const PieceRange range = PieceRange::Of(numbers, first, last);
        // each column's name of the book is found on its first read
        std::vector<ColumnBook> books(Columns());
        books[lead->Column] = ColumnBook{true, lead->Book, count};
        for (int chapter = first; chapter <= last; ++chapter)
            AddChapterRows(ChapterVerses(*lead, range, chapter, books), lead->Book, lead->BookNumber, chapter);
    }

    // The lines of `chapter` in every column, by verse number, one cell per
    // column.
    QMap<int, QStringList> ChapterVerses(const PieceLead& lead, const PieceRange& range, int chapter,
                                         std::vector<ColumnBook>& books)
    {
        QMap<int, QStringList> verses;
        for (size_t t = 0; t < Columns(); ++t) {
            if (!m_usable[t])
                continue;
            const std::optional<QString> text =
                t == lead.Column && chapter == range.First ? lead.FirstText : ColumnChapter(t, books[t], lead, chapter);
            if (text)
                AddCells(verses, t, SplitVerses(*text), range, chapter);
        }
        return verses;
    }

    // The text of `chapter` in one column (but the lead's first chapter,
    // read already): on the column's first read the book by the lead's name,
    // or, when the column names it otherwise and holds as many books, by its
    // number; then by the name found. Nothing when the column lacks the book
    // or the chapter, or its file cannot be read.
    std::optional<QString> ColumnChapter(size_t column, ColumnBook& book, const PieceLead& lead, int chapter)
    {
        if (book.Looked) {
            if (book.Name.isEmpty() || chapter > book.Chapters)
                return std::nullopt;
            return ChapterText(column, book.Name, chapter);
        }
        clsBible& bible = *m_bibles[column];
        book.Looked = true;
        std::optional<QString> text = ChapterText(column, lead.Book, chapter);
        if (bible.Testament() > 1 && bible.BooksCount() == m_bibles[lead.Column]->BooksCount())
            text = ChapterText(column, bible.Book(lead.BookNumber), chapter); // named otherwise
        if (!text || bible.Testament() > 1)
            return std::nullopt; // no such book here, or its file cannot be read
        book.Name = bible.CurrentBook();
        book.Chapters = bible.Chapters(bible.BookNumber());
        if (chapter > book.Chapters)
            return std::nullopt; // the engine gave its last chapter instead
        return text;
    }

    // The lines of one column's chapter that the piece takes, each added to
    // the cell of its verse.
    void AddCells(QMap<int, QStringList>& verses, size_t column, const std::vector<VerseLine>& lines,
                  const PieceRange& range, int chapter) const
    {
        for (const VerseLine& line : lines) {
            if (range.Leaves(chapter, line.Verse))
                continue;
            QStringList& cells = verses[line.Verse];
            if (cells.isEmpty())
                cells.resize(static_cast<qsizetype>(Columns()));
            QString& cell = cells[static_cast<qsizetype>(column)];
            cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + line.Text;
        }
    }

    // A chapter's heading row and its verse rows; nothing for a chapter no
    // column has a line of.
    void AddChapterRows(const QMap<int, QStringList>& verses, const QString& book, int bookNumber, int chapter)
    {
        if (verses.isEmpty())
            return;
        CompareRow heading;
        heading.Heading = true;
        heading.HeadingText = book + QLatin1Char(' ') + QString::number(chapter);
        heading.Book = bookNumber;
        heading.Chapter = chapter;
        m_table.Rows.append(heading);
        for (auto at = verses.cbegin(); at != verses.cend(); ++at) {
            CompareRow row;
            row.Book = bookNumber;
            row.Chapter = chapter;
            row.Verse = at.key();
            row.Cells = at.value();
            m_table.Rows.append(row);
        }
    }

    CompareTable& m_table;
    std::vector<clsBible*> m_bibles;
    std::vector<bool> m_usable;
};

} // namespace

// Heading rows do not count: the compare window uses the answer to decide whether to report that
// no translation has the passage.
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

// The returned reference stays valid while later folders are added, since std::map does not move
// its entries; Rows relies on this when it collects engine pointers in a loop. An entry is
// inserted only once it is fully set up.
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
    // Must match the separator SplitVerses splits on, or a chapter would arrive there as a single
    // line.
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

std::vector<clsBible*> CompareReader::OpenColumns(const QStringList& folders, CompareTable& table)
{
    std::vector<clsBible*> bibles;
    for (const QString& folder : folders) {
        Translation& translation = TranslationOf(folder);
        table.Titles.append(translation.Title);
        bibles.push_back(translation.Bible.get());
        if (!translation.Bible->MapLoaded()) {
            const QString& message = translation.Bible->MapErrorMessage();
            table.Errors.append(
                ErrorLine(translation.Title, message.contains(translation.Bible->MapErrorFile())
                                                 ? message
                                                 : ErrorLine(translation.Bible->MapErrorFile(), message)));
        }
    }
    return bibles;
}

CompareTable CompareReader::Rows(const QStringList& folders, const QStringList& referenceLists)
{
    CompareTable table;
    table.Folders = folders;
    std::vector<clsBible*> bibles = OpenColumns(folders, table);
    if (bibles.empty())
        return table;

    // Each list read on its own, as the main window reads it.
    std::vector<QList<ReferenceItem>> lists;
    for (const QString& references : referenceLists)
        lists.push_back(ParseReferenceList(references));
    std::vector<std::optional<clsBible::BookCache>> caches(bibles.size());
    if (ReadsSeveralChapters(lists)) {
        for (size_t i = 0; i < bibles.size(); ++i)
            caches[i].emplace(*bibles[i]);
    }

    RowBuilder rows(table, std::move(bibles));
    for (const QList<ReferenceItem>& items : lists)
        rows.AddList(items);
    return table;
}

// Each tab, CR and LF inside a field becomes one space, so a CR LF pair leaves two. This keeps a
// cell from being taken for a new column or row.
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
            // Pads the heading to the full column count: with three titles, "JOHN 3" is followed
            // by two tabs.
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
