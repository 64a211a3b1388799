#pragma once

#include <QList>
#include <QString>

// The grammar of references, as text alone: reading a reference or a list of
// them into books and numbers, the form book names are matched in, and the
// standard form a passage is named by. Nothing here knows a book table; the
// text engine (clsBible) looks the books up.

// One reference of a reference list, as read from the text alone (no book is
// looked up). The list "John 3:16,18, Gen 1" has three items: JOHN 3:16; the
// chapter 18 of whatever book the item before it found; and GEN 1.
struct ReferenceItem {
    QString Text;               // the item as typed (between commas, not trimmed)
    bool ContinuesBook = false; // began with a digit after a comma: chapters of the current book
    QString Book;               // the book part in capitals, blanks between words made single; "" when ContinuesBook
    bool Resolvable = true;     // false when the numbers hold more than one "-": the item gives empty text
    int Chapter = 0;            // the numbers of the passage() call; 0 = not given
    int Verse = 0;
    int ChapterEnd = 0;
    int VerseEnd = 0;

    friend bool operator==(const ReferenceItem&, const ReferenceItem&) = default;
};

// One reference on its own ("Song of Solomon 2:1-3", "1 jn 2:3", "Gen"). The
// book part is everything before the first word that begins with a digit
// (a digit at the very start belongs to the book: "1 John" is "1JOHN"); that
// word and the rest are the chapter and verse numbers. A reference with no
// such word is a whole book name and means its chapter 1.
ReferenceItem ParseReference(const QString& reference);
// A comma-separated list of references, in order, in time linear in its
// length. Items are not trimmed: an item after a comma that begins with a
// digit continues the current book, one that begins with a space does not.
QList<ReferenceItem> ParseReferenceList(const QString& references);

// A book name as references match it: in capitals, without surrounding
// blanks, blanks between words made single, and no blank after a leading
// digit ("1 John" and "1John" are the same book).
QString BookKey(const QString& name);
// The book part of a reference with the short forms that are no prefix of
// their book's name written out ("JN" becomes "JOHN", "SOS" "SONG"); any
// other name trimmed and in capitals. The result is matched as a prefix of
// the book keys.
QString ExpandAbbreviation(const QString& book);

// The standard form of a passage, "JOHN 3:16-18", from the book as it is to
// be shown and the numbers of its first and last chapter and verse (0 = not
// given). It reads back to the same passage: from a verse to the end of a
// later chapter is written with the end verse 0 ("JOHN 3:16-4:0"), since
// "JOHN 3:16-4" means verses 16 to 4 of chapter 3.
QString StandardReference(const QString& book, int firstChapter, int firstVerse, int lastChapter, int lastVerse);
