// The topics step of the importer: topics.dat from Nave's Topical Bible
// (SWORD module "Nave").
//
// A Nave entry is one topic (its key, "FAITH") whose text is a series of
// subtopic lines, each "<lb/>→ heading" or, for the several persons or
// places of one name, "<lb/>2. heading", followed by references, often by a
// list of items, each a label with references of its own ("Mary Mt
// 26:6-13"), and now and then by further "<lb/>" lines that carry on the
// subtopic, most with a label too ("Upon Jacob Ge 27:23-29"). We write, in
// the order of the entry, one line per subtopic with all the references of
// its text, its items' and lines' folded in, each once, followed by one line
// per label with the references of that item or line:
//
//   LOVE, INSTANCES OF LOVE FOR JESUS|Matthew 26:6-13;John 12:3-8;...
//   LOVE, INSTANCES OF LOVE FOR JESUS: Mary|Matthew 26:6-13;John 12:3-8
//   ABDON, 4. Son of Gibeon|1Chronicles 8:30;1Chronicles 9:36
//
// References before the first heading go to a line named by the topic
// alone. A cross-reference ("See WATCHMAN") is a subtopic or a label without
// references, and so is a label that heads the items after it: the module
// flattens the nesting of Nave's lists, so an item ("Of Jericho") that
// belonged under the one above it ("Reconnoissances") stands beside it. A
// subtopic whose text has only labels is said by their lines alone; a line
// whose references were all dropped (below) is left out. A heading that
// repeats the one just before carries it on; one that stands again further
// on heads another subtopic and is named after the heading above it
// ("GOD, PROVIDENCE OF, INSTANCES OF").
//
// The references are tagged <ref osisRef="Exod.6.16-Exod.6.20">; the tagging
// has faults, which are mended here:
// - a verse of a one-chapter book is tagged as chapter 1, verse 1, and the
//   verse is left after the tag: "<ref osisRef="Jude.1.1">Jude 1</ref>:21";
// - a name in front of a numbered book was taken for a reference:
//   "Son of <ref osisRef="Ezra.1">Ezra 1</ref>Ch 4:17" stands for 1Ch 4:17,
//   "By <ref osisRef="Titus.2">Titus 2</ref><ref osisRef="Col.8.16">Co
//   8:16</ref>" for 2Co 8:16;
// - some references are not tagged at all: the rest of a list after such a
//   mistake ("Ch 8:35; 9:41,42"), lists after "with" ("@; with 22:6-19") and
//   a few written in full in the text ("Ac 26:2,3").
// References to books outside the 66-book canon and references to chapters
// or verses that the KJV versification does not have are dropped.
#include "Import.h"

#include "OsisText.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <swmodule.h>
#include <versificationmgr.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// ---- references --------------------------------------------------------------

// One reference as topics.dat writes it. A verse of 0 means the whole
// chapter; an end chapter of 0 means no range.
struct TopicReference {
    const CanonBook* Book = nullptr;
    int Chapter = 0;
    int Verse = 0;
    int EndChapter = 0;
    int EndVerse = 0;
};

// The KJV versification of libsword: chapters per book, verses per chapter.
const sword::VersificationMgr::Book* KjvBook(const CanonBook& book)
{
    static const sword::VersificationMgr::System* kjv =
        sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem("KJV");
    if (kjv == nullptr)
        throw ImportError(QCoreApplication::translate("Import", "libsword knows no KJV versification"));
    // The book number counts from 1, getBook() from 0.
    const int number = kjv->getBookNumberByOSISName(book.Osis);
    return number < 1 ? nullptr : kjv->getBook(number - 1);
}

int KjvVerses(const sword::VersificationMgr::Book& book, int chapter)
{
    return chapter >= 1 && chapter <= book.getChapterMax() ? book.getVerseMax(chapter) : 0;
}

// True when the reference names only chapters and verses that the KJV has,
// and a range runs forwards.
bool ExistsInKjv(const TopicReference& reference)
{
    if (reference.Book == nullptr)
        return false;
    const sword::VersificationMgr::Book* book = KjvBook(*reference.Book);
    if (book == nullptr)
        return false;
    const int verses = KjvVerses(*book, reference.Chapter);
    if (verses == 0 || reference.Verse < 0 || reference.Verse > verses)
        return false;
    if (reference.EndChapter == 0)
        return true;
    const int endVerses = KjvVerses(*book, reference.EndChapter);
    if (endVerses == 0 || reference.EndVerse < 0 || reference.EndVerse > endVerses)
        return false;
    if (reference.EndChapter == reference.Chapter)
        return reference.Verse > 0 && reference.EndVerse > reference.Verse;
    // Across chapters: "c-d", "c-d:w" or "c:v-d:w"; "c:v-d" would read as
    // verses v to d of chapter c.
    return reference.EndChapter > reference.Chapter && (reference.Verse == 0 || reference.EndVerse > 0);
}

// The reference in the form the text engine parses: "Genesis 1:27",
// "Song 2:1-3", "Psalms 23", "Exodus 6:16-7:2", "Ruth 1-2". Never a comma,
// at most one "-".
QString ReferenceText(const TopicReference& reference)
{
    QString text = ReferenceBookName(*reference.Book) + QLatin1Char(' ') + QString::number(reference.Chapter);
    if (reference.Verse > 0)
        text += QLatin1Char(':') + QString::number(reference.Verse);
    if (reference.EndChapter == reference.Chapter) {
        text += QLatin1Char('-') + QString::number(reference.EndVerse);
    } else if (reference.EndChapter > 0) {
        text += QLatin1Char('-') + QString::number(reference.EndChapter);
        if (reference.EndVerse > 0)
            text += QLatin1Char(':') + QString::number(reference.EndVerse);
    }
    return text;
}

// Reads one point of an osisRef: "Gen.1" or "Gen.1.27".
bool ReadOsisPoint(const QString& point, QString& book, int& chapter, int& verse)
{
    const QStringList parts = point.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    bool chapterOk = false;
    bool verseOk = true;
    book = parts.at(0);
    chapter = parts.at(1).toInt(&chapterOk);
    verse = parts.size() == 3 ? parts.at(2).toInt(&verseOk) : 0;
    return chapterOk && verseOk && chapter > 0 && verse >= 0;
}

// What an osisRef attribute names.
struct OsisTarget {
    bool Readable = false;           // false: not of the forms below
    QString OsisBook;                // as the attribute writes it: "Gen"
    const CanonBook* Book = nullptr; // nullptr: a book outside the canon
    TopicReference Reference;
};

// Reads "Gen.1", "Gen.1.27" or "Gen.1.27-Gen.1.30" (also across chapters).
OsisTarget ReadOsisRef(const QString& osisRef)
{
    OsisTarget target;
    const QStringList points = osisRef.trimmed().split(QLatin1Char('-'));
    if (points.size() > 2)
        return target;
    QString book;
    TopicReference& reference = target.Reference;
    if (!ReadOsisPoint(points.at(0), book, reference.Chapter, reference.Verse))
        return target;
    if (points.size() == 2) {
        QString endBook;
        if (!ReadOsisPoint(points.at(1), endBook, reference.EndChapter, reference.EndVerse) || endBook != book)
            return target;
        if (reference.EndChapter == reference.Chapter && reference.EndVerse == reference.Verse)
            reference.EndChapter = reference.EndVerse = 0; // "Gen.1.1-Gen.1.1"
    }
    target.Readable = true;
    target.OsisBook = book;
    target.Book = BookByOsis(book);
    reference.Book = target.Book;
    if (target.Book != nullptr && reference.Verse > 0 && reference.EndChapter > reference.Chapter
        && reference.EndVerse == 0) {
        // "Gen.1.5-Gen.2": to the end of the end chapter.
        if (const sword::VersificationMgr::Book* kjv = KjvBook(*target.Book))
            reference.EndVerse = KjvVerses(*kjv, reference.EndChapter);
    }
    return target;
}

// The books as Nave abbreviates them in its text ("Ge 1:27", "2Ch 15:1").
const CanonBook* BookByNaveAbbreviation(const QString& abbreviation)
{
    static const QHash<QString, QString> osisOf = [] {
        static const char* const pairs[][2] = {
            {"Ge", "Gen"},   {"Ex", "Exod"},   {"Le", "Lev"},    {"Nu", "Num"},     {"De", "Deut"},    {"Jos", "Josh"},
            {"Jud", "Judg"}, {"Ru", "Ruth"},   {"1Sa", "1Sam"},  {"2Sa", "2Sam"},   {"1Ki", "1Kgs"},   {"2Ki", "2Kgs"},
            {"1Ch", "1Chr"}, {"2Ch", "2Chr"},  {"Ezr", "Ezra"},  {"Ne", "Neh"},     {"Es", "Esth"},    {"Job", "Job"},
            {"Ps", "Ps"},    {"Pr", "Prov"},   {"Ec", "Eccl"},   {"So", "Song"},    {"Isa", "Isa"},    {"Jer", "Jer"},
            {"La", "Lam"},   {"Eze", "Ezek"},  {"Da", "Dan"},    {"Ho", "Hos"},     {"Joe", "Joel"},   {"Am", "Amos"},
            {"Ob", "Obad"},  {"Jon", "Jonah"}, {"Mic", "Mic"},   {"Na", "Nah"},     {"Hab", "Hab"},    {"Zep", "Zeph"},
            {"Hag", "Hag"},  {"Zec", "Zech"},  {"Mal", "Mal"},   {"Mt", "Matt"},    {"Mr", "Mark"},    {"Lu", "Luke"},
            {"Joh", "John"}, {"Ac", "Acts"},   {"Ro", "Rom"},    {"1Co", "1Cor"},   {"2Co", "2Cor"},   {"Ga", "Gal"},
            {"Eph", "Eph"},  {"Php", "Phil"},  {"Col", "Col"},   {"1Th", "1Thess"}, {"2Th", "2Thess"}, {"1Ti", "1Tim"},
            {"2Ti", "2Tim"}, {"Tit", "Titus"}, {"Phm", "Phlm"},  {"Heb", "Heb"},    {"Jas", "Jas"},    {"1Pe", "1Pet"},
            {"2Pe", "2Pet"}, {"1Jo", "1John"}, {"2Jo", "2John"}, {"3Jo", "3John"},  {"Jude", "Jude"},  {"Re", "Rev"},
        };
        QHash<QString, QString> table;
        for (const auto& pair : pairs)
            table.insert(QLatin1String(pair[0]), QLatin1String(pair[1]));
        return table;
    }();
    const auto it = osisOf.constFind(abbreviation);
    return it == osisOf.constEnd() ? nullptr : BookByOsis(*it);
}

// ---- lists of references written out in the text -----------------------------

// Where a list of references in Nave's notation carries on from.
struct ListPosition {
    const CanonBook* Book = nullptr;
    int Chapter = 0;
    bool InVerses = false; // a bare number is a verse of Chapter, not a chapter
};

// Reads the decimal number at `at`; -1 when there is none.
int ReadNumber(const QString& text, qsizetype& at)
{
    const qsizetype start = at;
    while (at < text.size() && text.at(at).isDigit() && at - start < 4)
        ++at;
    return at == start ? -1 : text.mid(start, at - start).toInt();
}

qsizetype SkipSpaces(const QString& text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

bool DigitAt(const QString& text, qsizetype at)
{
    return at < text.size() && text.at(at).isDigit();
}

// True when `text` has `c` at `at`, followed by a digit.
bool CharBeforeDigit(const QString& text, qsizetype at, char c)
{
    return at < text.size() && text.at(at) == QLatin1Char(c) && DigitAt(text, at + 1);
}

// True when a bare number (no ":") after a separator may end here: before a
// separator, at the end of the text, or before a full stop that ends it.
// "; 2. Son of" goes on to the second sense of a name, not to chapter 2.
bool BareNumberEnds(const QString& text, qsizetype at)
{
    at = SkipSpaces(text, at);
    if (at == text.size() || text.at(at) == QLatin1Char(',') || text.at(at) == QLatin1Char(';'))
        return true;
    return text.at(at) == QLatin1Char('.') && SkipSpaces(text, at + 1) == text.size();
}

// Reads a list of references in Nave's notation from `text` at `at`:
// "15:1-15", "8:35; 9:41,42", "13:3-5,13,14". After "," a bare number is a
// verse of the current chapter (or a chapter when the list names chapters),
// after ";" a chapter; "c:v" always starts a new chapter; a separator may be
// followed by "with". With `separatorFirst` the list must begin with a
// separator (it carries on a tagged reference). Hands each reference to
// `add` and returns where the list ends (`at` when it reads nothing).
qsizetype ReadNaveList(const QString& text, qsizetype at, ListPosition position, bool separatorFirst,
                       const std::function<void(const TopicReference&)>& add)
{
    static const QRegularExpression with(QStringLiteral("\\Gwith\\s+"));
    bool first = true;
    while (true) {
        const qsizetype itemStart = at;
        qsizetype p = at;
        const bool afterSeparator = !first || separatorFirst;
        if (afterSeparator) {
            p = SkipSpaces(text, p);
            if (p == text.size() || (text.at(p) != QLatin1Char(',') && text.at(p) != QLatin1Char(';')))
                return itemStart;
            if (text.at(p) == QLatin1Char(';'))
                position.InVerses = false;
            p = SkipSpaces(text, p + 1);
            const QRegularExpressionMatch match = with.match(text, p);
            if (match.hasMatch())
                p = match.capturedEnd();
        }
        first = false;
        const int number = ReadNumber(text, p);
        if (number < 0)
            return itemStart;
        TopicReference reference;
        reference.Book = position.Book;
        bool bare = false;
        if (CharBeforeDigit(text, p, ':')) {
            ++p;
            reference.Chapter = number;
            reference.Verse = ReadNumber(text, p);
        } else if (position.InVerses) {
            reference.Chapter = position.Chapter;
            reference.Verse = number;
            bare = true;
        } else {
            reference.Chapter = number;
            bare = true;
        }
        if (CharBeforeDigit(text, p, '-')) {
            ++p;
            const int end = ReadNumber(text, p);
            if (CharBeforeDigit(text, p, ':')) {
                ++p;
                reference.EndChapter = end;
                reference.EndVerse = ReadNumber(text, p);
                bare = false;
            } else if (reference.Verse > 0) {
                reference.EndChapter = reference.Chapter;
                reference.EndVerse = end;
            } else {
                reference.EndChapter = end;
            }
        }
        if (bare && afterSeparator && !BareNumberEnds(text, p))
            return itemStart;
        add(reference);
        position.Chapter = reference.EndChapter > 0 ? reference.EndChapter : reference.Chapter;
        position.InVerses = reference.EndChapter > 0 ? reference.EndVerse > 0 : reference.Verse > 0;
        at = p;
    }
}

// ---- entries -------------------------------------------------------------------

// Counts of one import, for the report.
struct TopicStatistics {
    long long References = 0; // written
    long long Dropped = 0;    // outside the canon, not in the KJV, or unreadable
};

// One line of topics.dat being collected: its name and its references in
// the order met, each once.
struct CollectedLine {
    QString Name;
    QStringList References;
    QSet<QString> Seen;
    bool Dropped = false; // a reference of its text was dropped

    void Add(const QString& reference)
    {
        if (Seen.contains(reference))
            return;
        Seen.insert(reference);
        References.append(reference);
    }
};

// One subtopic of an entry: its heading, the references of all its text (its
// labelled items and lines included), and one line per label.
struct Subtopic {
    QString Heading;                   // empty: the references before the first heading
    CollectedLine Whole;               // the name is made when the entry is read
    std::vector<CollectedLine> Labels; // named by the label alone
};

// In the text of an entry a tagged reference stands as RefMark, the start of
// an item as ItemMark, any other list or item boundary as Boundary (all from
// the Private Use Area, which Nave does not use).
const QChar RefMark(u'\uE000');
const QChar ItemMark(u'\uE001');
const QChar Boundary(u'\uE002');

bool IsMark(QChar c)
{
    return c == RefMark || c == ItemMark || c == Boundary;
}

// True for a cross-reference: "See WATCHMAN", "See also BROTHER".
bool IsCrossReference(const QString& text)
{
    static const QRegularExpression see(QStringLiteral("\\ASee\\b"));
    return see.match(text).hasMatch();
}

bool SameHeading(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A tagged reference: its osisRef and the text the tag encloses.
struct RefTag {
    QString OsisRef;
    QString Text;
};

// A tag that took a name for a book: "Ezra 1" in "Son of Ezra 1Ch 4:17".
struct TagMistake {
    enum {
        None,
        BookInText,    // "Ezra 1" + "Ch 4:17": the book's letters follow the tag
        BookInNextTag, // "Titus 2" + a tag "Co 8:16" (of Colossians): 2Co 8:16
        DigitRepeated, // "Jeremiah 2" + a tag "2 Ch 36:12", which is right
    } Kind = None;
    QString Name;                    // the name: "Ezra"
    const CanonBook* Book = nullptr; // the book meant: 1Chronicles
    qsizetype ListStart = 0;         // BookInText: where the list starts in the text
    QString WrongOsis;               // BookInNextTag: the book the next tags carry
};

// A tagged reference with what follows it.
struct TagContext {
    qsizetype At = 0; // where the text after the tag starts
    QString After;    // the text after the tag, up to the next mark
    TagMistake Mistake;
};

TagContext ContextOfTag(const QString& text, qsizetype at, const std::vector<RefTag>& tags, size_t index)
{
    TagContext context;
    context.At = at;
    qsizetype end = at;
    while (end < text.size() && !IsMark(text.at(end)))
        ++end;
    context.After = text.mid(at, end - at);
    const bool tagFollows = end < text.size() && text.at(end) == RefMark && index + 1 < tags.size();

    static const QRegularExpression bookTail(QStringLiteral("\\A([A-Za-z]+) +(?=\\d)"));
    static const QRegularExpression nameAndDigit(QStringLiteral("\\A\\s*(.*\\S)\\s+(\\d)\\z"));
    const RefTag& tag = tags.at(index);
    const QRegularExpressionMatch digit = nameAndDigit.match(tag.Text);
    if (!digit.hasMatch())
        return context;
    TagMistake& mistake = context.Mistake;
    mistake.Name = digit.captured(1);
    const QRegularExpressionMatch tail = bookTail.match(context.After);
    if (tail.hasMatch()) {
        mistake.Book = BookByNaveAbbreviation(digit.captured(2) + tail.captured(1));
        if (mistake.Book != nullptr) {
            mistake.Kind = TagMistake::BookInText;
            mistake.ListStart = tail.capturedEnd();
        }
    } else if (tagFollows && context.After.trimmed().isEmpty()) {
        const RefTag& next = tags.at(index + 1);
        const QRegularExpressionMatch nextTail = bookTail.match(next.Text.trimmed());
        mistake.Book = nextTail.hasMatch() ? BookByNaveAbbreviation(digit.captured(2) + nextTail.captured(1)) : nullptr;
        if (mistake.Book != nullptr) {
            mistake.Kind = TagMistake::BookInNextTag;
            mistake.WrongOsis = ReadOsisRef(next.OsisRef).OsisBook;
        } else if (next.Text.trimmed().startsWith(digit.captured(2))) {
            mistake.Kind = TagMistake::DigitRepeated;
        }
    }
    return context;
}

// Turns the markup of one entry into its topics.dat lines: per subtopic, the
// line of all its references (left out when it has none but has labels),
// then one line per label.
class EntryReader {
public:
    EntryReader(const QString& topic, TopicStatistics& statistics) : Topic(topic), Statistics(statistics) {}

    QStringList Lines(const QString& markup)
    {
        static const QRegularExpression lineBreak(QStringLiteral("<lb\\s*/?>"));
        for (const QString& segment : markup.split(lineBreak))
            ReadSegment(segment);
        QHash<QString, int> headings; // how often each heading stands in the entry
        for (const Subtopic& subtopic : Subtopics)
            ++headings[subtopic.Heading.toUpper()];
        QStringList lines;
        for (size_t i = 0; i < Subtopics.size(); ++i) {
            const Subtopic& subtopic = Subtopics[i];
            const QString name = SubtopicName(i, headings.value(subtopic.Heading.toUpper()) > 1);
            // A line without references is written when its text had none
            // (a cross-reference, a label that heads the items after it), not
            // when they were all dropped; a subtopic that has labels is said
            // by them then.
            if (!subtopic.Whole.References.isEmpty() || (subtopic.Labels.empty() && !subtopic.Whole.Dropped))
                Write(lines, name, subtopic.Whole.References);
            for (const CollectedLine& label : subtopic.Labels) {
                if (!label.References.isEmpty() || !label.Dropped)
                    Write(lines, name + QStringLiteral(": ") + label.Name, label.References);
            }
        }
        return lines;
    }

private:
    QString Topic;
    TopicStatistics& Statistics;
    std::vector<Subtopic> Subtopics;    // the last one is being collected
    std::optional<size_t> CurrentLabel; // of the last subtopic, being collected

    // Tags of this book stand for that book, up to the end of the item:
    // "Titus 2" + "Co 8:16" is tagged Titus 2 and Col 8:16 but means 2Co 8:16.
    struct {
        QString WrongOsis;
        const CanonBook* Book = nullptr;
    } Rebooking;

    void Write(QStringList& lines, const QString& name, const QStringList& references)
    {
        lines.append(name + QLatin1Char('|') + references.join(QLatin1Char(';')));
        Statistics.References += references.size();
    }

    // "TOPIC, heading". A heading that stands in the entry more than once,
    // apart, heads different subtopics ("INSTANCES OF" after "PROVIDENCE OF"
    // and again after "PROVIDENCE OF, MYSTERIOUS AND MISINTERPRETED"): each
    // is named after the nearest heading above it that is another one and
    // not a cross-reference.
    QString SubtopicName(size_t index, bool repeated) const
    {
        const QString& heading = Subtopics[index].Heading;
        if (heading.isEmpty())
            return Topic;
        QString name = Topic + QStringLiteral(", ");
        for (size_t above = index; repeated && above-- > 0;) {
            const QString& before = Subtopics[above].Heading;
            if (!before.isEmpty() && !IsCrossReference(before) && !SameHeading(before, heading)) {
                name += before + QStringLiteral(", ");
                break;
            }
        }
        return name + heading;
    }

    // Starts collecting for the subtopic of that heading; a heading that
    // repeats the one just before carries it on.
    void StartSubtopic(const QString& heading)
    {
        CurrentLabel.reset();
        if (Subtopics.empty() || !SameHeading(Subtopics.back().Heading, heading))
            Subtopics.push_back({heading, {}, {}});
    }

    // Starts collecting for a label: of an item, or of a line that carries
    // a subtopic on (`ofLine`). "See X" on a line after a heading "See Y"
    // (or before any heading) is one more cross-reference of the topic.
    void StartLabel(const QString& label, bool ofLine)
    {
        CurrentLabel.reset();
        if (label.isEmpty())
            return;
        if (ofLine && IsCrossReference(label) && (Subtopics.empty() || IsCrossReference(Subtopics.back().Heading))) {
            StartSubtopic(label);
            return;
        }
        if (Subtopics.empty())
            StartSubtopic(QString());
        Subtopics.back().Labels.push_back({label, {}, {}});
        CurrentLabel = Subtopics.back().Labels.size() - 1;
    }

    // A reference that is not written: outside the canon, not in the KJV or
    // unreadable.
    void Drop()
    {
        ++Statistics.Dropped;
        if (Subtopics.empty())
            StartSubtopic(QString());
        Subtopic& subtopic = Subtopics.back();
        subtopic.Whole.Dropped = true;
        if (CurrentLabel)
            subtopic.Labels[*CurrentLabel].Dropped = true;
    }

    void Add(const TopicReference& reference)
    {
        if (!ExistsInKjv(reference)) {
            Drop();
            return;
        }
        if (Subtopics.empty())
            StartSubtopic(QString());
        Subtopic& subtopic = Subtopics.back();
        const QString text = ReferenceText(reference);
        subtopic.Whole.Add(text);
        if (CurrentLabel)
            subtopic.Labels[*CurrentLabel].Add(text);
    }

    // The text of a segment with tagged references replaced by RefMark (their
    // tags in `tags`), the start of an item by ItemMark, other list and item
    // tags by Boundary, other tags dropped and entities decoded.
    static QString SegmentText(const QString& segment, std::vector<RefTag>& tags)
    {
        static const QRegularExpression markup(QStringLiteral(
            "<ref\\s+osisRef=\"([^\"]*)\"[^>]*>([^<]*)</ref>|<\\s*(/?)\\s*(list|item)\\b[^>]*>|<[^>]*>|&(#"
            "x?[0-9A-Fa-f]+|[A-Za-z]+);"));
        QString text;
        qsizetype last = 0;
        auto it = markup.globalMatch(segment);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            text += segment.mid(last, match.capturedStart() - last);
            last = match.capturedEnd();
            if (match.capturedLength(1) > 0) {
                tags.push_back({match.captured(1), match.captured(2)});
                text += RefMark;
            } else if (match.capturedLength(4) > 0) {
                text +=
                    match.capturedLength(3) == 0 && match.captured(4) == QLatin1String("item") ? ItemMark : Boundary;
            } else if (match.capturedLength(5) > 0) {
                text += DecodeXmlEntity(match.captured(5));
            }
        }
        text += segment.mid(last);
        return text;
    }

    // A heading or label fit for a topic name: one line, no "|", plain
    // quotes.
    static QString CleanHeading(QString heading)
    {
        heading.replace(QChar(0x2192), QLatin1Char(' ')); // the arrow that opens a subtopic
        heading.replace(QChar(0x201C), QLatin1Char('"'));
        heading.replace(QChar(0x201D), QLatin1Char('"'));
        heading.replace(QChar(0x2018), QLatin1Char('\''));
        heading.replace(QChar(0x2019), QLatin1Char('\''));
        heading.replace(QLatin1Char('|'), QLatin1Char('/'));
        static const QRegularExpression looseApostrophe(QStringLiteral("(\\w)' ([sS])\\b"));
        heading.replace(looseApostrophe, QStringLiteral("\\1'\\2")); // "Abraham' s servant", "SOLOMON' S"
        heading = heading.simplified();
        static const QRegularExpression gluedNumber(QStringLiteral("\\A(\\d+)\\.(?=[^\\s\\d])"));
        heading.replace(gluedNumber, QStringLiteral("\\1. ")); // "1.Translated as"
        while (!heading.isEmpty() && QStringLiteral(",;:-").contains(heading.back()))
            heading = heading.chopped(1).trimmed();
        return heading;
    }

    void ReadSegment(const QString& segment)
    {
        std::vector<RefTag> tags;
        QString text = SegmentText(segment, tags);
        Rebooking = {};
        CurrentLabel.reset();
        // A subtopic opens with the arrow, or with the number of one of the
        // persons or places of that name ("2. Son of Gibeon", "1.Translated").
        static const QRegularExpression numbered(QStringLiteral("\\A\\s*\\d+\\.(?!\\d)"));
        const bool opensSubtopic = text.trimmed().startsWith(QChar(0x2192)) || numbered.match(text).hasMatch();
        // Another line carries the subtopic on; its text up to the first
        // reference is a label ("Upon Jacob"), as is an item's. An entry's
        // first line that opens with the topic's name names no label: the
        // name is glued to the first reference ("REVERENCEGe 35:5").
        if (!opensSubtopic && Subtopics.empty()) {
            const QRegularExpression glued(QStringLiteral("\\A\\s*(") + QRegularExpression::escape(Topic)
                                           + QStringLiteral(")(?=[123]?[A-Z][a-z]{0,3} +\\d+:\\d)"));
            const QRegularExpressionMatch match = glued.match(text);
            if (match.hasMatch())
                text.remove(match.capturedStart(1), match.capturedLength(1));
        }
        // References written out in the text: "Ac 26:2,3", "2Ki 14:26,27".
        static const QRegularExpression writtenOut(
            QStringLiteral("(?<![A-Za-z0-9])([123]?[A-Z][a-z]{0,3}) +(?=\\d+:\\d)"));

        // What the text read is collected for: the heading or a label, up to
        // the first reference or mark.
        enum class Collecting {
            Nothing,
            Heading,
            Label
        } collecting = opensSubtopic ? Collecting::Heading : Collecting::Label;
        bool ofLine = !opensSubtopic;
        QString collected;
        const auto finish = [&](const QString& tail) {
            const QString name = CleanHeading(collected + tail);
            if (collecting == Collecting::Heading)
                StartSubtopic(name);
            else if (collecting == Collecting::Label)
                StartLabel(name, ofLine);
            collecting = Collecting::Nothing;
            collected.clear();
        };

        size_t tagIndex = 0;
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c == RefMark) {
                const TagContext context = ContextOfTag(text, i + 1, tags, tagIndex);
                // A name that the tag took for a book belongs to the text
                // before it: "5. Son of Micah".
                if (collecting != Collecting::Nothing)
                    finish(context.Mistake.Kind != TagMistake::None ? context.Mistake.Name : QString());
                i = ReadTag(context, tags.at(tagIndex++));
                continue;
            }
            if (c == ItemMark || c == Boundary) {
                if (collecting != Collecting::Nothing)
                    finish(QString());
                CurrentLabel.reset();
                Rebooking = {};
                if (c == ItemMark) {
                    collecting = Collecting::Label;
                    ofLine = false;
                }
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < text.size() && !IsMark(text.at(end)))
                ++end;
            const QString run = text.mid(i, end - i);
            qsizetype at = 0;
            while (true) {
                const QRegularExpressionMatch match = writtenOut.match(run, at);
                if (!match.hasMatch())
                    break;
                const CanonBook* book = BookByNaveAbbreviation(match.captured(1));
                if (book == nullptr) {
                    if (collecting != Collecting::Nothing)
                        collected += run.mid(at, match.capturedEnd() - at);
                    at = match.capturedEnd();
                    continue;
                }
                if (collecting != Collecting::Nothing) {
                    collected += run.mid(at, match.capturedStart() - at);
                    finish(QString());
                }
                at = ReadUntagged(run, match.capturedEnd(), ListPosition{book, 0, false}, false);
            }
            if (collecting != Collecting::Nothing)
                collected += run.mid(at);
            i = end;
        }
        if (collecting != Collecting::Nothing)
            finish(QString());
    }

    // Reads a list that the tagging missed; returns where it ends.
    qsizetype ReadUntagged(const QString& run, qsizetype at, ListPosition position, bool separatorFirst)
    {
        return ReadNaveList(run, at, position, separatorFirst,
                            [this](const TopicReference& reference) { Add(reference); });
    }

    // Handles a tagged reference; returns where reading goes on.
    qsizetype ReadTag(const TagContext& context, const RefTag& tag)
    {
        const QString& after = context.After;
        const qsizetype at = context.At;
        switch (context.Mistake.Kind) {
        case TagMistake::BookInText:
            return at
                   + ReadUntagged(after, context.Mistake.ListStart, ListPosition{context.Mistake.Book, 0, false},
                                  false);
        case TagMistake::BookInNextTag:
            Rebooking.WrongOsis = context.Mistake.WrongOsis;
            Rebooking.Book = context.Mistake.Book;
            return at + after.size();
        case TagMistake::DigitRepeated: return at + after.size();
        case TagMistake::None: break;
        }

        OsisTarget target = ReadOsisRef(tag.OsisRef);
        if (!target.Readable) {
            Drop();
            return at;
        }
        if (Rebooking.Book != nullptr) {
            if (target.OsisBook == Rebooking.WrongOsis)
                target.Book = target.Reference.Book = Rebooking.Book;
            else if (!tag.Text.trimmed().isEmpty() && !tag.Text.trimmed().front().isDigit())
                Rebooking = {}; // a reference that names its own book
        }
        if (target.Book == nullptr) {
            Drop();
            return at;
        }
        // "2Jo 1", tagged as 2John 1:1, is the whole (one-chapter) book.
        static const QRegularExpression chapterOne(QStringLiteral("\\A\\s*\\S+\\s+1\\s*\\z"));
        if (target.Book->Chapters == 1 && target.Reference.Verse == 1 && target.Reference.EndChapter == 0
            && chapterOne.match(tag.Text).hasMatch() && !CharBeforeDigit(after, 0, ':'))
            target.Reference.Verse = 0;
        // "Jude 1" + ":21": the verse of a one-chapter book after the tag.
        if (CharBeforeDigit(after, 0, ':') && target.Reference.EndChapter == 0) {
            const ListPosition position{target.Book, target.Reference.Chapter, true};
            const qsizetype listEnd =
                ReadNaveList(after, 1, position, false, [this](const TopicReference& r) { Add(r); });
            if (listEnd > 1)
                return at + listEnd;
        }
        Add(target.Reference);
        // "; with 22:6-19": a list that goes on in the same book untagged.
        const TopicReference& last = target.Reference;
        const ListPosition position{target.Book, last.EndChapter > 0 ? last.EndChapter : last.Chapter,
                                    last.EndChapter > 0 ? last.EndVerse > 0 : last.Verse > 0};
        return at + ReadUntagged(after, 0, position, true);
    }
};

QStringList EntryLines(const QString& topic, const QString& markup, TopicStatistics& statistics)
{
    QString name = topic.simplified();
    name.replace(QLatin1Char('|'), QLatin1Char('/'));
    EntryReader reader(name, statistics);
    return reader.Lines(markup);
}

} // namespace

// The topics.dat lines of one Nave entry: "TOPIC, subtopic|ref;ref;...".
// Not declared in Import.h; the unit test declares it.
QStringList NaveTopicLines(const QString& topic, const QString& markup)
{
    TopicStatistics statistics;
    return EntryLines(topic, markup, statistics);
}

void ImportTopics(const ImportContext& context)
{
    sword::SWModule* module = RequireModule(context, "Nave", "sword-dict-naves");

    QStringList lines{QStringLiteral("Nave's Topical Bible")};
    TopicStatistics statistics;
    long long entries = 0;
    module->setPosition(sword::TOP);
    for (; module->popError() == 0; module->increment()) {
        const QString topic = QString::fromUtf8(module->getKeyText());
        lines += EntryLines(topic, QString::fromUtf8(module->getRawEntry()), statistics);
        if (++entries % 200 == 0 && context.Progress)
            context.Progress(
                QCoreApplication::translate("Import", "topics: %1 entries read (%2)").arg(entries).arg(topic));
    }
    if (lines.size() < 2)
        throw ImportError(
            QCoreApplication::translate("Import", "the SWORD module Nave holds no topic with references"));

    WriteLines(context.Output + QStringLiteral("/topics.dat"), lines);
    if (context.Progress) {
        context.Progress(
            QCoreApplication::translate("Import",
                                        "topics: %1 entries read, %2 references dropped (outside the canon or the KJV)")
                .arg(entries)
                .arg(statistics.Dropped));
    }
    if (context.Count) {
        context.Count(QStringLiteral("topics.dat"), lines.size() - 1);
        context.Count(QCoreApplication::translate("Import", "topics.dat references"), statistics.References);
    }
}
