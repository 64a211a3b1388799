#include "bible/clsBible.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

const char* const John316 =
    "16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
    "perish, but have everlasting life.\r\n";

class References : public ::testing::Test {
protected:
    void SetUp() override
    {
        bible.SetVersionPath(FixturePath("home/MINI"));
        ASSERT_TRUE(bible.MapLoaded());
    }
    // Looks a reference up; returns the passage and puts the standard form
    // into `standard`.
    QString Look(const QString& refs, QString& standard)
    {
        QString text = bible.Passagebystandard(refs);
        standard = bible.Standard();
        return text;
    }
    clsBible bible;
};

TEST_F(References, FormsAbbreviationsAndNumberedBooks)
{
    struct Case {
        const char* reference;
        const char* standard;
        const char* firstLine; // the passage's first line, "" for an empty passage
    };
    const Case cases[] = {
        {"john 3:16", "JOHN 3:16", "JOHN 3 "},
        {"JN 3:16", "JOHN 3:16", "JOHN 3 "},
        {"  Jn   3:16  ", "JOHN 3:16", "JOHN 3 "},
        {"Gen", "GENESIS 1", "GENESIS 1"},
        {"gen 2", "GENESIS 2", "GENESIS 2"},
        {"1 jn 2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"1jn 2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"1John 2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"1 John 2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"John 3:16-18", "JOHN 3:16-18", "JOHN 3 "},
        {"John 3-4", "JOHN 3-4", "JOHN 3"},
        {"John 3:16-4:2", "JOHN 3:16-4:2", "JOHN 3 "},
        {"John 3:16-4", "JOHN 3:16-4", "JOHN 3 "}, // verse 16 to "verse 4": to the end of chapter 3
        {"John 3-4:2", "JOHN 3:1-4:2", "JOHN 3 "},
        {"Jude 3", "JUDE 1:3", "JUDE 1 "}, // a book of one chapter: its verses
        {"Jude 2-3", "JUDE 1:2-3", "JUDE 1 "},
        {"Jude 1", "JUDE 1", "JUDE 1"}, // its chapter 1 stays the chapter
        {"Jude", "JUDE 1", "JUDE 1"},
        {"Jude 1:2", "JUDE 1:2", "JUDE 1 "},
        {"Jude 2:1", "JUDE 1:1", "JUDE 1 "}, // a chapter past the end: the last one
        {"John 9", "JOHN 5", "JOHN 5"},
        // as readers type them
        {"John3:16", "JOHN 3:16", "JOHN 3 "},
        {"1John2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"Jhn 3:16", "JOHN 3:16", "JOHN 3 "},
        {"Gen. 2", "GENESIS 2", "GENESIS 2"},
        {"Jn. 3:16", "JOHN 3:16", "JOHN 3 "},
        {"I John 2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"1st John 2:3", "1JOHN 2:3", "1JOHN 2 "},
        {"First John 2", "1JOHN 2", "1JOHN 2"},
        {"Song of Songs 2:1", "SONG OF SOLOMON 2:1", "SONG OF SOLOMON 2 "},
        {"John 3.16", "JOHN 3:16", "JOHN 3 "},
        {"John 3v16", "JOHN 3:16", "JOHN 3 "},
        {"John 3:16\u201318", "JOHN 3:16-18", "JOHN 3 "},
        {"Jud 2", "JUDGES 1:2", "JUDGES 1 "},
        {"I", "", ""}, // "I" alone names no numbered book: a prefix of no book here
        {"First", "", ""},
        {"Jdg 1", "JUDGES 1", "JUDGES 1"},
        {"Jud 1", "JUDGES 1", "JUDGES 1"}, // JUD finds Judges before Jude
        {"jg 1:2", "JUDGES 1:2", "JUDGES 1 "},
        {"SS 2:1", "SONG OF SOLOMON 2:1", "SONG OF SOLOMON 2 "},
        {"sos 2", "SONG OF SOLOMON 2", "SONG OF SOLOMON 2"},
        {"Phil 1:1", "PHILIPPIANS 1:1", "PHILIPPIANS 1 "},
        {"php 1:1", "PHILIPPIANS 1:1", "PHILIPPIANS 1 "},
        {"phm 1:1", "PHILEMON 1:1", "PHILEMON 1 "},
        {"John 99999999:99999999", "JOHN 5", ""}, // clamped chapter; verse beyond it
        // a book name may hold spaces: the numbers begin at the first word that starts with a digit
        {"Song of Solomon 2:1", "SONG OF SOLOMON 2:1", "SONG OF SOLOMON 2 "},
        {"SONG OF SOLOMON 2", "SONG OF SOLOMON 2", "SONG OF SOLOMON 2"},
        {"song  of\tsolomon 2:1-3", "SONG OF SOLOMON 2:1-3", "SONG OF SOLOMON 2 "},
        {"Song of Solomon", "SONG OF SOLOMON 1", "SONG OF SOLOMON 1"}, // a bare name means chapter 1
        {"Song of 2", "SONG OF SOLOMON 2", "SONG OF SOLOMON 2"},       // a prefix of a name with spaces
        {"John 3: 16", "JOHN 3:16", "JOHN 3 "},
        {"john 3 : 16", "JOHN 3:16", "JOHN 3 "},
        {"1 John", "1JOHN 1", "1JOHN 1"},
        {"John chapter 3", "", ""},                   // "JOHN CHAPTER" names no book: state unchanged
        {"Song of Solomon 2:1-2-3", "", ""},          // more than one "-"
        {"John 3:16-4:", "JOHN 3:16-4:0", "JOHN 3 "}, // to the end of chapter 4; "JOHN 3:16-4" is another passage
        {"John 3:16-17-18", "", ""},                  // state unchanged: see below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        bible.Passagebystandard("Phil 1"); // a known state before each case
        QString standard;
        const QString text = Look(c.reference, standard);
        const QString firstLine = text.section("\r\n", 0, 0);
        EXPECT_EQ(S(firstLine), c.firstLine);
        if (QByteArray(c.standard).isEmpty())
            EXPECT_EQ(S(standard), "PHILIPPIANS 1");
        else
            EXPECT_EQ(S(standard), c.standard);
    }
}

TEST_F(References, VerseRangesEndAfterTheirLastVerse)
{
    QString standard;
    const QString text = Look("John 3:16-17", standard);
    EXPECT_EQ(S(text), std::string("JOHN 3 \r\n") + John316
                           + "17 For God sent not his Son into the world to condemn the world; but that the world "
                             "through him might be saved.\r\n");
    EXPECT_EQ(bible.LastVerse(), 17);

    EXPECT_EQ(S(Look("John 3:16", standard)), std::string("JOHN 3 \r\n") + John316);
    const QString toEnd = Look("John 3:16-4", standard);
    EXPECT_TRUE(toEnd.endsWith("18 He that believeth on him is not condemned.\r\n"));
    EXPECT_FALSE(toEnd.contains("JOHN 4"));
}

TEST_F(References, Lists)
{
    QString standard;
    // a bare number after a comma that follows a chapter is a chapter of the current book
    QString text = Look("John 3,4", standard);
    EXPECT_TRUE(text.startsWith("JOHN 3\r\n1 There was") && text.contains("JOHN 4\r\n1 When")) << S(text);
    EXPECT_EQ(S(standard), "JOHN 4");
    EXPECT_EQ(S(Look("John 3, 4", standard)), S(text)); // with a space after the comma too

    // one that follows a verse is a verse of its chapter
    text = Look("John 3:16,18", standard);
    EXPECT_TRUE(text.startsWith(QString("JOHN 3 \r\n") + John316 + "JOHN 3 \r\n18 He that")) << S(text);
    EXPECT_EQ(S(standard), "JOHN 3:18");
    text = Look("John 3:2-3, 15-16", standard);
    EXPECT_TRUE(text.startsWith("JOHN 3 \r\n2 The same") && text.endsWith(John316)) << S(text);
    EXPECT_EQ(S(standard), "JOHN 3:15-16");
    // ... unless it names its chapter
    text = Look("John 3:16,4:1", standard);
    EXPECT_TRUE(text.endsWith("JOHN 4 \r\n1 When therefore the Lord knew how the Pharisees had heard that Jesus "
                              "made and baptized more disciples than John,\r\n"))
        << S(text);

    // ";" separates references too; a bare number after it is a chapter
    text = Look("Jn 3:16; Phil 1:1", standard);
    EXPECT_TRUE(text.startsWith(QString("JOHN 3 \r\n") + John316 + "PHILIPPIANS 1 \r\n1 Paul")) << S(text);
    text = Look("Jn 3:16; 4", standard);
    EXPECT_TRUE(text.startsWith(QString("JOHN 3 \r\n") + John316 + "JOHN 4\r\n1 When")) << S(text);
    EXPECT_EQ(S(standard), "JOHN 4");

    text = Look("Gen 1:1,Jude 1:1,2", standard);
    EXPECT_TRUE(text.startsWith("GENESIS 1 \r\n1 In the beginning God"));
    EXPECT_TRUE(text.endsWith("JUDE 1 \r\n1 Jude, the servant of Jesus Christ.\r\nJUDE 1 \r\n2 Mercy unto you, and "
                              "peace, and love, be multiplied.\r\n"))
        << S(text);
    EXPECT_EQ(S(standard), "JUDE 1:2");

    text = Look("John 3:16,,Gen 1:1", standard);
    EXPECT_TRUE(text.startsWith(QString("JOHN 3 \r\n") + John316 + "GENESIS 1 \r\n")) << S(text);

    // a chapter after a comma continues a book whose name holds spaces
    text = Look("Song of Solomon 2,3", standard);
    EXPECT_TRUE(text.endsWith("SONG OF SOLOMON 3\r\n")) << S(text);
    EXPECT_EQ(S(standard), "SONG OF SOLOMON 3");
}

// Every standard form reads back to the same passage: over every book and
// chapter of the fixture, in every form, and over the references above.
TEST_F(References, StandardFormsReadBack)
{
    auto expectReadBack = [this](const QString& text, const QString& standard) {
        SCOPED_TRACE(S(standard));
        QString again;
        EXPECT_EQ(S(Look(standard, again)), S(text));
        EXPECT_EQ(S(again), S(standard));
    };
    int passages = 0;
    for (int b = 1; b <= bible.BooksCount(); ++b) {
        const QString name = bible.Book(b);
        const int chapters = bible.Chapters(b);
        for (int c = 1; c <= chapters; ++c) {
            struct Form {
                int verse, chapterEnd, verseEnd;
            };
            const Form forms[] = {{0, 0, 0},     {1, 0, 0},     {1, 0, 2},     {2, 0, 0},
                                  {0, c + 1, 0}, {2, c + 1, 1}, {0, c + 1, 2}, {0, 0, 2}};
            for (const Form& f : forms) {
                const QString text = bible.passage(name, c, f.verse, f.chapterEnd, f.verseEnd);
                if (text.isEmpty())
                    continue;
                ++passages;
                expectReadBack(text, bible.Standard());
            }
        }
    }
    EXPECT_GT(passages, 50);

    const char* const references[] = {
        "john 3:16",   "Gen",        "1 jn 2:3",   "John 3:16-18", "John 3-4", "John 3:16-4:2",         "John 3:16-4",
        "John 3-4:2",  "Jude 3",     "SS 2:1",     "Phil 1:1",     "phm 1:1",  "Song of Solomon 2:1-3", "song 1-2:1",
        "John 3:16,4", "Judges 1:2", "1 jn 1:3-2:"};
    for (const char* reference : references) {
        QString standard;
        const QString first = Look(reference, standard);
        ASSERT_FALSE(first.isEmpty()) << reference;
        // a list reads back its last item
        const QString last = bible.passage(bible.CurrentBook(), bible.FirstChapter(), bible.FirstVerse(),
                                           bible.LastChapter(), bible.LastVerse());
        if (!QString(reference).contains(',')) {
            EXPECT_EQ(S(last), S(first)) << reference;
        }
        expectReadBack(last, standard);
    }
}

TEST_F(References, NonsenseGivesAnEmptyPassage)
{
    const char* const nonsense[] = {"", "   ", "xyz 3:16", "-", ",", "John 3:16-17-18", "123456789", "::", "John -"};
    for (const char* reference : nonsense) {
        SCOPED_TRACE(reference);
        QString standard;
        const QString text = Look(reference, standard);
        EXPECT_EQ(S(text), "");
    }
}

// The forms readers type, in the imported KJV: the title the reference box
// shows (the standard forms of the items that gave text) and what it says of
// a chapter past a book's end.
class ReadersReferences : public LibraryTest {};

TEST_F(ReadersReferences, InTheKjv)
{
    clsBible bible;
    bible.SetVersionPath(Library() + "/KJV");
    ASSERT_TRUE(bible.MapLoaded());
    struct Case {
        const char* typed;
        const char* title;
        const char* pastTheEnd;
    };
    const Case cases[] = {
        {"John3:16", "JOHN 3:16", ""},
        {"Ps23", "PSALMS 23", ""},
        {"Gen. 1:1", "GENESIS 1:1", ""},
        {"Ps. 23", "PSALMS 23", ""},
        {"I Samuel 3", "1SAMUEL 3", ""},
        {"1st John 2:3", "1JOHN 2:3", ""},
        {"First John", "1JOHN 1", ""},
        {"I Corinthians 13:4", "1CORINTHIANS 13:4", ""},
        {"II Kings 2:11", "2KINGS 2:11", ""},
        {"Second Timothy 3:16", "2TIMOTHY 3:16", ""},
        {"III John 4", "3JOHN 1:4", ""},
        {"I", "ISAIAH 1", ""}, // a prefix, as before
        {"I 3", "ISAIAH 3", ""},
        {"1 Kgs 2", "1KINGS 2", ""},
        {"1 Kgs. 2", "1KINGS 2", ""},
        {"Jb 1", "JOB 1", ""},
        {"Jhn 3:16", "JOHN 3:16", ""},
        {"Mrk 1", "MARK 1", ""},
        {"Lv 1", "LEVITICUS 1", ""},
        {"Nm 1", "NUMBERS 1", ""},
        {"Dn 1", "DANIEL 1", ""},
        {"Zc 1", "ZECHARIAH 1", ""},
        {"Ezk 1", "EZEKIEL 1", ""},
        {"Song of Songs 2:1", "SONG OF SOLOMON 2:1", ""},
        {"Gn 1", "GENESIS 1", ""},
        {"Jsh 1", "JOSHUA 1", ""},
        {"Rth 1", "RUTH 1", ""},
        {"1 Sm 1", "1SAMUEL 1", ""},
        {"Prv 1", "PROVERBS 1", ""},
        {"Qoh 1", "ECCLESIASTES 1", ""},
        {"Jl 1", "JOEL 1", ""},
        {"Mc 1", "MICAH 1", ""},
        {"Hb 1", "HABAKKUK 1", ""},
        {"Zph 1", "ZEPHANIAH 1", ""},
        {"Hg 1", "HAGGAI 1", ""},
        {"Ml 1", "MALACHI 1", ""},
        {"Rm 1", "ROMANS 1", ""},
        {"Gl 1", "GALATIANS 1", ""},
        {"1 Tm 1", "1TIMOTHY 1", ""},
        {"Tt 1", "TITUS 1", ""},
        {"Jm 1", "JAMES 1", ""},
        {"1 Pt 1", "1PETER 1", ""},
        {"Jd 3", "JUDE 1:3", ""},
        {"Rv 1", "REVELATION 1", ""},
        {"Revelations 1", "REVELATION 1", ""},
        {"Jn 3:16; Rom 5:8", "JOHN 3:16, ROMANS 5:8", ""},
        {"ps 23; rom 8:28", "PSALMS 23, ROMANS 8:28", ""},
        {"John 3:16\u201318", "JOHN 3:16-18", ""},
        {"Rom 8:28-30,38-39", "ROMANS 8:28-30, ROMANS 8:38-39", ""},
        {"John 3:16,18", "JOHN 3:16, JOHN 3:18", ""},
        {"John 3.16", "JOHN 3:16", ""},
        {"John 3v16", "JOHN 3:16", ""},
        {"Jude 3", "JUDE 1:3", ""},
        {"3 Jn 14", "3JOHN 1:14", ""},
        {"Gen 1, 2", "GENESIS 1, GENESIS 2", ""},
        {"Gen 51", "GENESIS 50", "Genesis has 50 chapters"},
        {"Ps 151", "PSALMS 150", "Psalms has 150 chapters"},
        {"Gen 49-52", "GENESIS 49-50", "Genesis has 50 chapters"},
        {"Gen 51; Ps 151; Jude 2:1", "GENESIS 50, PSALMS 150, JUDE 1:1",
         "Genesis has 50 chapters; Psalms has 150 chapters; Jude has 1 chapter"},
        {"Gen 50", "GENESIS 50", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString title;
        EXPECT_FALSE(bible.PassageAndTitle(QString::fromUtf8(c.typed), title).isEmpty());
        EXPECT_EQ(S(title), c.title);
        EXPECT_EQ(S(bible.ChaptersPastTheEnd()), c.pastTheEnd);
    }
}

} // namespace
