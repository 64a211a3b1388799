/*
 * Picks highlights by colour, sorts them by one translation's book order and fetches each verse's
 * text from it. Each text comes from a one-verse passage that PassageVerses splits into lines, as
 * it does for longer passages. HighlightRowsText turns finished rows into UTF-8 bytes and needs no
 * translation.
 */
#include "highlights/HighlightRows.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/StandardBooks.h"
#include "bible/clsBible.h"

#include <QHash>

#include <algorithm>

namespace {

// The text of the verse in a passage of it (of `book`, as the translation
// names it): its line, without the number and the blank after it.
QString VerseText(const QString& passage, const QString& book, const Highlight& verse)
{
    // PassageVerses takes a line as a heading only when its book's key is in this set. Book and
    // chapter are passed as starting values too, so a passage without a heading still yields its
    // verse.
    const QSet<QString> books{BookKey(book)};
    for (const PassageVerse& line : PassageVerses(passage, books, book, verse.Chapter)) {
        if (line.Verse != verse.Verse)
            continue;
        QString text = passage.mid(line.Start, line.Length);
        qsizetype digits = 0;
        while (digits < text.size() && text.at(digits).isDigit())
            ++digits;
        // The line still begins with its number: "16 For God" has two digits, and the rest is
        // trimmed to "For God".
        return text.mid(digits).trimmed();
    }
    return QString();
}

} // namespace

QList<HighlightRow> HighlightRows(clsBible& bible, const QList<Highlight>& highlights,
                                  std::optional<HighlightColour> only)
{
    // by the books' standard names: the translation may call them otherwise
    const QStringList standard = StandardBooksOf(bible);
    QHash<QString, int> bookNumbers;
    for (int n = 1; n <= bible.BooksCount(); ++n)
        bookNumbers.insert(standard.at(n), n);

    struct Ordered {
        int Book;
        qsizetype Place;
        // Points into `highlights`, which stays unchanged for the whole call, so sorting moves no
        // strings.
        const Highlight* Verse;
    };
    std::vector<Ordered> order;
    order.reserve(static_cast<size_t>(highlights.size()));
    for (qsizetype i = 0; i < highlights.size(); ++i) {
        const Highlight& highlight = highlights.at(i);
        if (only && highlight.Colour != *only)
            continue;
        // 1000 marks a book the translation lacks; it sorts after the real book numbers and later
        // skips the text lookup.
        order.push_back({bookNumbers.value(highlight.Key().Book, 1000), i, &highlight});
    }
    std::stable_sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
        if (a.Book != b.Book)
            return a.Book < b.Book;
        if (a.Book == 1000) // books the translation lacks: file order
            return a.Place < b.Place;
        if (a.Verse->Chapter != b.Verse->Chapter)
            return a.Verse->Chapter < b.Verse->Chapter;
        return a.Verse->Verse < b.Verse->Verse;
    });

    QList<HighlightRow> rows;
    rows.reserve(static_cast<qsizetype>(order.size()));
    const clsBible::BookCache cache(bible);
    for (const Ordered& entry : order) {
        HighlightRow row{*entry.Verse, QString()};
        if (entry.Book != 1000) {
            try {
                const QString book = bible.Book(entry.Book);
                row.Text = VerseText(bible.passage(book, row.Verse.Chapter, row.Verse.Verse, row.Verse.Chapter,
                                                   row.Verse.Verse),
                                     book, row.Verse);
            } catch (const RuntimeError&) {
                // A book file that cannot be read: the verse is listed without its text.
            }
        }
        rows.append(std::move(row));
    }
    return rows;
}

QByteArray HighlightRowsText(const QList<HighlightRow>& rows)
{
    QByteArray text;
    for (const HighlightRow& row : rows) {
        QString line = row.Text;
        // A tab inside the verse would add a field to the line, so each becomes a blank.
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text += (row.Verse.Reference() + QLatin1Char('\t') + HighlightColourName(row.Verse.Colour) + QLatin1Char('\t')
                 + line)
                    .toUtf8()
                + '\n';
    }
    return text;
}
