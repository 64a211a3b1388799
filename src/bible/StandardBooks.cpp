/*
 * Maps the book names a user or a translation gives to places 1 to 66 in the canon, and back to
 * standard names. One table, built on first use, serves all the lookups. StandardBookNumber tries
 * the cheap exact matches before the prefix search, and StandardBookKey and StandardBooksOf build
 * on its result, where 0 means that no standard book was found.
 */
#include "bible/StandardBooks.h"

#include "bible/ReferenceGrammar.h"
#include "bible/clsBible.h"

#include <QHash>

namespace {

// The order is data: a name's position gives its place, and the prefix search returns the first
// match in this order.
constexpr const char* Names[] = {
    "GENESIS",      "EXODUS",      "LEVITICUS",    "NUMBERS",         "DEUTERONOMY",    "JOSHUA",
    "JUDGES",       "RUTH",        "1SAMUEL",      "2SAMUEL",         "1KINGS",         "2KINGS",
    "1CHRONICLES",  "2CHRONICLES", "EZRA",         "NEHEMIAH",        "ESTHER",         "JOB",
    "PSALMS",       "PROVERBS",    "ECCLESIASTES", "SONG OF SOLOMON", "ISAIAH",         "JEREMIAH",
    "LAMENTATIONS", "EZEKIEL",     "DANIEL",       "HOSEA",           "JOEL",           "AMOS",
    "OBADIAH",      "JONAH",       "MICAH",        "NAHUM",           "HABAKKUK",       "ZEPHANIAH",
    "HAGGAI",       "ZECHARIAH",   "MALACHI",      "MATTHEW",         "MARK",           "LUKE",
    "JOHN",         "ACTS",        "ROMANS",       "1CORINTHIANS",    "2CORINTHIANS",   "GALATIANS",
    "EPHESIANS",    "PHILIPPIANS", "COLOSSIANS",   "1THESSALONIANS",  "2THESSALONIANS", "1TIMOTHY",
    "2TIMOTHY",     "TITUS",       "PHILEMON",     "HEBREWS",         "JAMES",          "1PETER",
    "2PETER",       "1JOHN",       "2JOHN",        "3JOHN",           "JUDE",           "REVELATION",
};
constexpr int OldTestamentBooks = 39;
constexpr int NewTestamentBooks = 27;
static_assert(std::size(Names) == OldTestamentBooks + NewTestamentBooks);

struct Table {
    QStringList Names;
    QHash<QByteArray, int> Places; // by the name's bytes (each name is its own key)
    QHash<QString, int> NamePlaces;
};

const Table& TheTable()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together; afterwards it is only read.
    static const Table table = [] {
        Table made;
        int place = 0;
        for (const char* name : Names) {
            made.Names.append(QString::fromLatin1(name));
            // Places start at 1, which leaves 0 free as the lookups' default for an unknown name.
            // The increment happens here, so the next line stores the same place.
            made.Places.insert(QByteArray(name), ++place);
            made.NamePlaces.insert(made.Names.back(), place);
        }
        return made;
    }();
    return table;
}

} // namespace

const QStringList& StandardBookNames()
{
    return TheTable().Names;
}

int StandardBookNumberExact(QByteArrayView name)
{
    // fromRawData wraps the caller's bytes without copying them; the temporary key is used only
    // for this lookup.
    return TheTable().Places.value(QByteArray::fromRawData(name.data(), name.size()), 0);
}

int StandardBookNumber(const QString& name)
{
    const Table& table = TheTable();
    if (const int exact = table.NamePlaces.value(name, 0); exact != 0)
        return exact; // the usual case: a name as the lines are written
    const QString key = BookKey(name);
    if (const int exact = table.NamePlaces.value(key, 0); exact != 0)
        return exact;
    // As the text engine finds a book: the first whose key the name begins.
    const QString typed = ExpandAbbreviation(key);
    // Every string starts with the empty string, so without this test an empty key would come out
    // as GENESIS.
    if (typed.isEmpty())
        return 0;
    const QStringList& names = table.Names;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The first match in canon order wins: "JU" gives JUDGES (7), not JUDE (65).
        if (names.at(i).startsWith(typed))
            return static_cast<int>(i + 1);
    }
    return 0;
}

QString StandardBookKey(const QString& name)
{
    const int place = StandardBookNumber(name);
    return place == 0 ? BookKey(name) : StandardBookNames().at(place - 1);
}

QStringList StandardBooksOf(const clsBible& bible)
{
    const QStringList& names = StandardBookNames();
    const bool canon = bible.OldTestamentCount() == OldTestamentBooks && bible.NewTestamentCount() == NewTestamentBooks;
    // The empty entry at index 0 lets book n sit at index n.
    QStringList books{QString()};
    books.reserve(bible.BooksCount() + 1);
    for (int n = 1; n <= bible.BooksCount(); ++n) {
        if (canon) {
            // With the canon's counts the position alone decides, so the translation's own names
            // are not looked at. This needs BooksCount() to be no more than 66.
            books.append(names.at(n - 1));
            continue;
        }
        const QString own = bible.Book(n);
        const int place = StandardBookNumber(own);
        books.append(place == 0 ? BookKey(own) : names.at(place - 1));
    }
    return books;
}
