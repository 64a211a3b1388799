#pragma once

#include <QList>
#include <QString>

class clsBible;

// Which books a search covers: the saved "books" value of the search window
// and the book lists of the command line.

// Ticks from the saved "books" value, one character per book in book order:
// "1" ticks the book and "0" unticks it. A book beyond the end of the value
// (a short value, an absent one, or a translation with more books than the
// value was saved for) is unticked; any other character leaves the book's
// tick as it is. Characters beyond the books are ignored.
void ApplyBooksSetting(const QString& value, QList<bool>& ticks);
// The "books" value of the ticks: "1" or "0" per book.
QString BooksSettingFromTicks(const QList<bool>& ticks);

// The book that a name or abbreviation designates, as a reference names it
// ("Gen", "jn", "1 John", "Song"), 1-based; 0 when none.
int FindBookNumber(clsBible& bible, const QString& name);

// Ticks for a list of books and ranges separated by ",", for example
// "Gen-Deu,Ps,Matt-John": `ticks` gets one entry per book of `bible`. False,
// with `problem` saying why, when an item names no book or a range runs
// backwards.
bool ParseBookList(clsBible& bible, const QString& list, QList<bool>& ticks, QString& problem);
