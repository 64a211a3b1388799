#pragma once

#include <QList>
#include <QString>

// The grammar of references, as text alone: reading a reference or a list of
// them into books and numbers, the form book names are matched in, and the
// standard form a passage is named by. Nothing here knows a book table; the
// text engine (clsBible) looks the books up.

// One reference of a reference list, as read from the text alone (no book is
// looked up). The list "John 3:16,18; Gen 1, 2" has four items: JOHN 3:16;
// verse 18 of the chapter before (3); GEN 1; and chapter 2 of the book before.
struct ReferenceItem {
    QString Text;               // the item as typed (between separators, not trimmed)
    bool ContinuesBook = false; // numbers only, after the first item: they continue the current book
    QString Book;               // the book part in capitals, blanks between words made single; "" when ContinuesBook
    bool Resolvable = true;     // false when the numbers hold more than one "-": the item gives empty text
    int Chapter = 0;            // the numbers of the passage() call; 0 = not given
    int Verse = 0;
    int ChapterEnd = 0;
    int VerseEnd = 0;

    friend bool operator==(const ReferenceItem&, const ReferenceItem&) = default;
};

// One reference on its own ("Song of Solomon 2:1-3", "1 jn 2:3", "Gen"). The
// book part is everything before the numbers, which begin at the first digit
// after a blank or a letter ("John 3:16", "John3:16", "Ps23"; a digit at the
// very start belongs to the book: "1 John" is "1JOHN"). The book part may be
// written with a full stop after an abbreviation ("Gen. 1", "1 Kgs. 2") and a
// numbered book's number as a roman numeral or a word before the name ("I
// Samuel", "III John", "1st John", "First John", "Second Timothy"). In the
// numbers, a full stop or a "v" between digits separates the chapter from the
// verse ("3.16", "3v16") and an en dash is a range's "-". A reference without
// numbers is a whole book name and means its chapter 1.
ReferenceItem ParseReference(const QString& reference);
// A list of references separated by "," or ";", in order, in time linear in
// its length. Items are not trimmed. An item after the first one that holds
// numbers only continues the current book: after a "," that follows an item
// naming verses its numbers are verses of that item's last chapter ("John
// 3:16,18", "Rom 8:28-30,38-39"), unless they name a chapter ("John 3:16,4:2");
// otherwise they are chapters ("Gen 1, 2", "Jn 3:16; 4").
QList<ReferenceItem> ParseReferenceList(const QString& references);
// The item read in a book of one chapter: numbers without a verse other than
// the chapter 1 itself are verses ("Jude 3" is Jude 1:3, "Jude 3-5" 1:3-5);
// "Jude 1" stays the chapter.
ReferenceItem AsVersesOfTheOnlyChapter(const ReferenceItem& item);

// A book name as references match it: in capitals, without surrounding
// blanks, blanks between words made single, and no blank after a leading
// digit ("1 John" and "1John" are the same book).
QString BookKey(const QString& name);
// The book part of a reference with the common short forms that are no prefix
// of their book's name written out ("JN" becomes "JOHN", "SOS" "SONG", "1KGS"
// "1KI", "SONG OF SONGS" "SONG"); any other name trimmed and in capitals. The result is matched as a prefix of
// the book keys.
QString ExpandAbbreviation(const QString& book);

// The standard form of a passage, "JOHN 3:16-18", from the book as it is to
// be shown and the numbers of its first and last chapter and verse (0 = not
// given). It reads back to the same passage: from a verse to the end of a
// later chapter is written with the end verse 0 ("JOHN 3:16-4:0"), since
// "JOHN 3:16-4" means verses 16 to 4 of chapter 3.
QString StandardReference(const QString& book, int firstChapter, int firstVerse, int lastChapter, int lastVerse);
