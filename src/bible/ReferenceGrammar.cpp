#include "bible/ReferenceGrammar.h"

#include "bible/TextUtil.h"

#include <utility>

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
    if (rest.indexOf(QLatin1Char('-'), dash + 1) >= 0) {
        item.Resolvable = false;
        return;
    }
    SplitChapterVerse(rest.left(dash), item.Chapter, item.Verse);
    const QString end = rest.mid(dash + 1);
    if (item.Verse != 0 && !end.contains(QLatin1Char(':'))) {
        // 3:16-18 means 3:16 to 3:18
        item.ChapterEnd = item.Chapter;
        item.VerseEnd = LeadingNumber(end);
    } else {
        SplitChapterVerse(end, item.ChapterEnd, item.VerseEnd);
    }
}

// The dashes a reader may type for a range besides "-": an en dash, an em
// dash, a figure dash, a minus sign.
bool IsOtherDash(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2012 || u == 0x2013 || u == 0x2014 || u == 0x2212;
}

// The text with those dashes as the "-" of the grammar (no copy when it has
// none).
QString WithPlainDashes(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsOtherDash(text.at(i)))
            text[i] = QLatin1Char('-');
    }
    return text;
}

// A numbered book's number typed as a word or a roman numeral ("I Samuel",
// "II Kings", "1st John", "First John", "Third John") as its digit; only
// before a word that begins with a letter, so "I" alone is no book number.
// `r` is trimmed and in capitals.
QString WithNumberedBookDigit(const QString& r)
{
    static const std::pair<const char*, char> Words[] = {
        {"I", '1'},   {"II", '2'},    {"III", '3'},    {"1ST", '1'},   {"2ND", '2'},
        {"3RD", '3'}, {"FIRST", '1'}, {"SECOND", '2'}, {"THIRD", '3'},
    };
    qsizetype blank = 0;
    while (blank < r.size() && !IsBlank(r.at(blank)))
        ++blank;
    qsizetype next = blank;
    while (next < r.size() && IsBlank(r.at(next)))
        ++next;
    if (blank == r.size() || next == r.size() || !r.at(next).isLetter())
        return r;
    const QStringView word = QStringView(r).left(blank);
    for (const auto& [typed, digit] : Words) {
        if (word == QLatin1String(typed))
            return QLatin1Char(digit) + r.mid(next);
    }
    return r;
}

// "3.16" and "3v16" as "3:16": a full stop or a "v" between two digits
// separates the chapter from the verse.
QString WithVerseColons(QString numbers)
{
    for (qsizetype i = 1; i + 1 < numbers.size(); ++i) {
        const QChar c = numbers.at(i);
        if ((c == QLatin1Char('.') || c == QLatin1Char('V') || c == QLatin1Char('v')) && IsAsciiDigit(numbers.at(i - 1))
            && IsAsciiDigit(numbers.at(i + 1)))
            numbers[i] = QLatin1Char(':');
    }
    return numbers;
}

// Where the numbers of a reference begin: the first digit after the first
// character that follows a blank, a letter, or a full stop after a letter
// ("John 3", "John3", "Gen.1"); -1 when there is none.
qsizetype NumbersStart(const QString& r)
{
    for (qsizetype i = 1; i < r.size(); ++i) {
        if (!IsAsciiDigit(r.at(i)))
            continue;
        const QChar before = r.at(i - 1);
        if (IsBlank(before) || before.isLetter() || (before == QLatin1Char('.') && i >= 2 && r.at(i - 2).isLetter()))
            return i;
    }
    return -1;
}

// An item of a list that holds numbers only ("18", " 38-39", "4:2", "5v1"),
// blanks around them allowed: it continues the book of the item before it.
bool HoldsNumbersOnly(QStringView item)
{
    qsizetype first = 0;
    while (first < item.size() && IsBlank(item.at(first)))
        ++first;
    if (first == item.size() || !IsAsciiDigit(item.at(first)))
        return false;
    for (qsizetype i = first; i < item.size(); ++i) {
        const QChar c = item.at(i);
        if (IsAsciiDigit(c) || IsBlank(c) || c == QLatin1Char(':') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            continue;
        const bool betweenDigits = i + 1 < item.size() && IsAsciiDigit(item.at(i - 1)) && IsAsciiDigit(item.at(i + 1));
        if ((c == QLatin1Char('v') || c == QLatin1Char('V')) && betweenDigits)
            continue;
        if (IsOtherDash(c))
            continue;
        return false;
    }
    return true;
}

// The numbers of an item after a comma that follows a verse: verses of that
// verse's chapter ("18", "38-39"), unless they name a chapter themselves
// ("4:2", "38-9:2" runs from verse 38 to 9:2).
void ParseVerseNumbers(const QString& rest, int chapter, ReferenceItem& item)
{
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    const QString first = dash < 0 ? rest : rest.left(dash);
    if (first.contains(QLatin1Char(':'))) {
        ParseNumbers(rest, item);
        return;
    }
    if (dash >= 0 && rest.indexOf(QLatin1Char('-'), dash + 1) >= 0) {
        item.Resolvable = false;
        return;
    }
    item.Chapter = chapter;
    item.Verse = LeadingNumber(first);
    if (dash < 0)
        return;
    const QString end = rest.mid(dash + 1);
    if (end.contains(QLatin1Char(':'))) {
        SplitChapterVerse(end, item.ChapterEnd, item.VerseEnd);
    } else {
        item.ChapterEnd = chapter;
        item.VerseEnd = LeadingNumber(end);
    }
}

} // namespace

ReferenceItem ParseReference(const QString& reference)
{
    ReferenceItem item;
    item.Text = reference;
    QString r = WithNumberedBookDigit(WithPlainDashes(TrimSpaces(reference).toUpper()));
    if (!r.isEmpty() && IsAsciiDigit(r.at(0)))
        r = r.left(1) + TrimSpaces(r.mid(1)); // 1 JOHN 2:3 is 1JOHN 2:3
    const qsizetype numbers = NumbersStart(r);
    // a full stop after an abbreviation ("Gen.", "1 Kgs.") is no part of the name
    QString book = numbers < 0 ? r : r.left(numbers);
    for (qsizetype i = 1; i < book.size(); ++i) {
        if (book.at(i) == QLatin1Char('.') && book.at(i - 1).isLetter())
            book[i] = QLatin1Char(' ');
    }
    item.Book = BookKey(book);
    if (numbers < 0) {
        item.Chapter = 1;
        return item;
    }
    ParseNumbers(WithVerseColons(TrimSpaces(r.mid(numbers))), item);
    return item;
}

QList<ReferenceItem> ParseReferenceList(const QString& references)
{
    QList<ReferenceItem> items;
    qsizetype from = 0;
    QChar separator;
    bool afterVerse = false; // the item before named verses
    int chapter = 0;         // the last chapter of the item before
    for (;;) {
        qsizetype end = from;
        while (end < references.size() && references.at(end) != QLatin1Char(',')
               && references.at(end) != QLatin1Char(';'))
            ++end;
        const QString text = references.mid(from, end - from);
        if (!items.isEmpty() && HoldsNumbersOnly(text)) {
            ReferenceItem item;
            item.Text = text;
            item.ContinuesBook = true;
            const QString numbers = WithVerseColons(WithPlainDashes(TrimSpaces(text)));
            if (separator == QLatin1Char(',') && afterVerse)
                ParseVerseNumbers(numbers, chapter, item);
            else
                ParseNumbers(numbers, item);
            items.append(std::move(item));
        } else {
            items.append(ParseReference(text));
        }
        const ReferenceItem& last = items.constLast();
        afterVerse = last.Resolvable && (last.Verse != 0 || last.VerseEnd != 0);
        chapter = last.ChapterEnd != 0 ? last.ChapterEnd : last.Chapter;
        if (end == references.size())
            break;
        separator = references.at(end);
        from = end + 1;
    }
    return items;
}

ReferenceItem AsVersesOfTheOnlyChapter(const ReferenceItem& item)
{
    const bool chapterOne = item.Chapter == 1 && item.ChapterEnd <= 1;
    if (item.Verse != 0 || item.VerseEnd != 0 || item.Chapter <= 0 || chapterOne)
        return item;
    ReferenceItem verses = item;
    verses.Verse = item.Chapter;
    verses.VerseEnd = item.ChapterEnd;
    verses.Chapter = 1;
    verses.ChapterEnd = item.ChapterEnd != 0 ? 1 : 0;
    return verses;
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
        if (blank && !(key.size() == 1 && IsAsciiDigit(key.at(0))))
            key += QLatin1Char(' ');
        blank = false;
        key += c;
    }
    return key;
}

QString ExpandAbbreviation(const QString& book)
{
    // The common short forms that are no prefix of their book's name (a
    // numbered book's after its digit: "1 Kgs" is 1 Kings, "1 Jn" 1 John),
    // written out far enough to be one; the first book whose name begins
    // with the result wins ("JUD" is Judges).
    static const std::pair<const char*, const char*> Table[] = {
        {"GN", "GEN"},    {"LV", "LEV"},   {"NM", "NUM"},   {"NB", "NUM"},    {"DT", "DEU"},
        {"JSH", "JOS"},   {"JDG", "JUD"},  {"JG", "JUD"},   {"RTH", "RUTH"},  {"SM", "SA"},
        {"KGS", "KI"},    {"JB", "JOB"},   {"PSS", "PS"},   {"PRV", "PRO"},   {"QOH", "ECC"},
        {"SS", "SONG"},   {"SOS", "SONG"}, {"SG", "SONG"},  {"CANT", "SONG"}, {"SONG OF SONGS", "SONG"},
        {"JR", "JER"},    {"EZK", "EZE"},  {"DN", "DAN"},   {"JL", "JOEL"},   {"JNH", "JONAH"},
        {"MC", "MIC"},    {"HB", "HAB"},   {"ZPH", "ZEP"},  {"HG", "HAG"},    {"ZC", "ZEC"},
        {"ML", "MAL"},    {"MT", "MAT"},   {"MK", "MARK"},  {"MR", "MARK"},   {"MRK", "MARK"},
        {"LK", "LUKE"},   {"JN", "JOHN"},  {"JHN", "JOHN"}, {"RM", "ROM"},    {"GL", "GAL"},
        {"PHP", "PHILI"}, {"TM", "TI"},    {"TT", "TIT"},   {"PHM", "PHILE"}, {"JAS", "JAMES"},
        {"JM", "JAMES"},  {"PT", "PE"},    {"JD", "JUDE"},  {"RV", "REV"},    {"REVELATIONS", "REV"},
    };
    QString name = TrimSpaces(book).toUpper();
    // "1KGS": the digit of a numbered book kept, the rest looked up
    const qsizetype digits = !name.isEmpty() && IsAsciiDigit(name.at(0)) ? 1 : 0;
    const QStringView rest = QStringView(name).mid(digits);
    for (const auto& [typed, becomes] : Table) {
        if (rest == QLatin1String(typed))
            return name.left(digits) + QString::fromLatin1(becomes);
    }
    return name;
}

QString StandardReference(const QString& book, int firstChapter, int firstVerse, int lastChapter, int lastVerse)
{
    QString s = book + QLatin1Char(' ') + QString::number(firstChapter);
    if (firstVerse != 0)
        s += QLatin1Char(':') + QString::number(firstVerse);
    if (lastChapter != 0 && lastChapter != firstChapter) {
        s += QLatin1Char('-') + QString::number(lastChapter);
        // From a verse to the end of a later chapter: "3:16-4" would read
        // back as verses 16 to 4 of chapter 3, so the end verse 0 is written.
        if (lastVerse != 0 || firstVerse != 0)
            s += QLatin1Char(':') + QString::number(lastVerse);
    } else if (lastVerse != firstVerse) {
        s += QLatin1Char('-') + QString::number(lastVerse);
    }
    return s;
}
