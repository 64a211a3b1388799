#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class clsBible;

// The 66 books of the canon by their standard names, the ones a passage is
// named by whatever the translation calls its books: the names of the King
// James map files in capitals ("GENESIS", "1JOHN", "SONG OF SOLOMON").

// The standard names, in canon order (Genesis first).
const QStringList& StandardBookNames();
// The place in the canon (1..66) of the book a name designates as a
// reference finds it: its key, an abbreviation or a prefix of a standard
// name ("Psalm", "1 Jn", "Song"); 0 for a name that designates none.
int StandardBookNumber(const QString& name);
// The place of a name that is exactly a standard name, as bytes ("1JOHN");
// 0 for any other. No allocation.
int StandardBookNumberExact(QByteArrayView name);
// The key (see BookKey) a book is matched by: that of the standard name the
// name designates, or its own key when it designates no standard book.
QString StandardBookKey(const QString& name);

// The standard name of each book of a translation, index 1..BooksCount()
// (index 0 unused): by its place when the testaments hold the canon's 39
// and 27 books, whatever they are called; else by its name when it
// designates a standard book; else its own name in capitals.
QStringList StandardBooksOf(const clsBible& bible);
