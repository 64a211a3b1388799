// The reference grammar as it was before references were read as readers
// type them (see GrammarAtStart.h); kept unchanged.

#include "GrammarAtStart.h"

#include "bible/TextUtil.h"

#include <utility>

namespace GrammarAtStart {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// "c" or "c:v": the chapter and verse numbers, 0 when absent.
void SplitChapterVerse(const QString& text, int& chapter, int& verse)
{
    chapter = 0;
    verse = 0;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        chapter = LeadingNumber(text.left(colon));
        verse = LeadingNumber(text.mid(colon + 1));
    } else {
        chapter = LeadingNumber(text);
    }
}

// The numbers of a reference ("3", "3:16", "3:16-18", "3-4:2", ...).
void ParseNumbers(const QString& rest, ReferenceItem& item)
{
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        SplitChapterVerse(rest, item.Chapter, item.Verse);
        return;
    }
    // More than one dash gives no clear end, so the item is only marked unresolvable and its
    // numbers are left as they were.
    if (rest.indexOf(QLatin1Char('-'), dash + 1) >= 0) {
        item.Resolvable = false;
        return;
    }
    SplitChapterVerse(rest.left(dash), item.Chapter, item.Verse);
    const QString end = rest.mid(dash + 1);
    // What a bare end number means depends on the start. With a verse there it is a verse; without
    // one it is a chapter, so 3-4:2 gives chapter 3, end chapter 4, end verse 2.
    if (item.Verse != 0 && !end.contains(QLatin1Char(':'))) {
        // 3:16-18 means 3:16 to 3:18
        item.ChapterEnd = item.Chapter;
        item.VerseEnd = LeadingNumber(end);
    } else {
        SplitChapterVerse(end, item.ChapterEnd, item.VerseEnd);
    }
}

} // namespace

ReferenceItem ParseReference(const QString& reference)
{
    ReferenceItem item;
    item.Text = reference;
    QString r = TrimSpaces(reference).toUpper();
    if (!r.isEmpty() && IsAsciiDigit(r.at(0)))
        r = r.left(1) + TrimSpaces(r.mid(1)); // 1 JOHN 2:3 is 1JOHN 2:3
    qsizetype numbers = -1;
    // The scan starts at 1 because each digit needs a blank before it. In 1JOHN 2:3 the leading 1
    // stays with the book and numbers becomes 6, the index of the 2.
    for (qsizetype i = 1; i < r.size(); ++i) {
        if (IsAsciiDigit(r.at(i)) && IsBlank(r.at(i - 1))) {
            numbers = i;
            break;
        }
    }
    // A name without numbers stands for the book's first chapter.
    if (numbers < 0) {
        item.Book = GrammarAtStart::BookKey(r);
        item.Chapter = 1;
        return item;
    }
    item.Book = GrammarAtStart::BookKey(r.left(numbers));
    ParseNumbers(TrimSpaces(r.mid(numbers)), item);
    return item;
}

QList<ReferenceItem> ParseReferenceList(const QString& references)
{
    QList<ReferenceItem> items;
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = references.indexOf(QLatin1Char(','), from);
        const QString text = references.mid(from, comma < 0 ? -1 : comma - from);
        // A piece that starts with a digit takes its book from the items before it. In JOHN
        // 3:16,18 the second piece has no colon, so 18 goes into Chapter.
        if (!items.isEmpty() && !text.isEmpty() && IsAsciiDigit(text.at(0))) {
            ReferenceItem item;
            item.Text = text;
            item.ContinuesBook = true;
            ParseNumbers(TrimSpaces(text), item);
            items.append(std::move(item));
        } else {
            items.append(GrammarAtStart::ParseReference(text));
        }
        // The break comes after the append, so an empty list text still yields one item, and so
        // does the empty piece after a final comma.
        if (comma < 0)
            break;
        from = comma + 1;
    }
    return items;
}

QString BookKey(const QString& name)
{
    const QString upper = TrimSpaces(name).toUpper();
    QString key;
    key.reserve(upper.size());
    bool blank = false;
    for (const QChar c : upper) {
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        // A run of blanks becomes one space, written only when another character follows. After a
        // lone leading digit it is dropped, so "1  john" and "1john" both give 1JOHN.
        if (blank && !(key.size() == 1 && IsAsciiDigit(key.at(0))))
            key += QLatin1Char(' ');
        blank = false;
        key += c;
    }
    return key;
}

} // namespace GrammarAtStart
