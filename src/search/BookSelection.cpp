/*
 * Converts book choices into one tick per book, from a saved string of digits or from a typed
 * list, and ticks back into the string. ParseBookList resolves each name through FindBookNumber,
 * which makes the bible object look up a passage and then reads the answer from that object's
 * state.
 */
#include "search/BookSelection.h"

#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"

#include <QCoreApplication>

void ApplyBooksSetting(const QString& value, QList<bool>& ticks)
{
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        // The length test must come first, as it guards at(). Ticks false, true, true with the
        // value "1x" become true, true, false.
        if (i >= value.size() || value.at(i) == QLatin1Char('0'))
            ticks[i] = false;
        else if (value.at(i) == QLatin1Char('1'))
            ticks[i] = true;
    }
}

QString BooksSettingFromTicks(const QList<bool>& ticks)
{
    QString value;
    value.reserve(ticks.size());
    for (const bool ticked : ticks)
        value += ticked ? QLatin1Char('1') : QLatin1Char('0');
    return value;
}

int FindBookNumber(clsBible& bible, const QString& name)
{
    // A typed "1 John" stands for the map's "1John", as in references.
    QString book = TrimSpaces(name);
    // Needed before at(0) below, which requires a character.
    if (book.isEmpty())
        return 0;
    if (book.at(0).isDigit())
        book = book.left(1) + TrimSpaces(book.mid(1));
    // The engine's own lookup (abbreviations, then the first book the name
    // begins); it reads the first chapter, which is cheap.
    try {
        bible.passage(book, 1, 1, 0, 0);
    } catch (const RuntimeError&) {
        // The book exists but its file does not: the book is still named.
    }
    // Read after the lookup whether or not it threw; 0 is what ParseBookList takes as no such
    // book.
    return bible.Testament() == 5 ? 0 : bible.BookNumber();
}

bool ParseBookList(clsBible& bible, const QString& list, QList<bool>& ticks, QString& problem)
{
    // Earlier ticks are dropped, and a later failure leaves those of the items already read, so
    // use them only on true.
    ticks = QList<bool>(bible.BooksCount(), false);
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        // Also keeps the index into the two-element array below in range.
        if (ends.size() > 2) {
            problem = QCoreApplication::translate("BookSelection", "not a book or a range of books: %1").arg(item);
            return false;
        }
        int numbers[2] = {0, 0};
        for (qsizetype e = 0; e < ends.size(); ++e) {
            numbers[e] = FindBookNumber(bible, ends.at(e));
            if (numbers[e] == 0) {
                problem = QCoreApplication::translate("BookSelection", "no book %1").arg(TrimSpaces(ends.at(e)));
                return false;
            }
        }
        const int first = numbers[0];
        const int last = ends.size() == 2 ? numbers[1] : first;
        if (last < first) {
            problem = QCoreApplication::translate("BookSelection", "the range %1 runs backwards").arg(TrimSpaces(item));
            return false;
        }
        // Book numbers start at 1 and the list at 0: a range from 1 to 5 sets indexes 0 to 4.
        // Overlapping items simply tick a book again.
        for (int k = first; k <= last; ++k)
            ticks[k - 1] = true;
    }
    return true;
}
