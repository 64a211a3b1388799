// quorvane-import --list and --module over small SWORD modules built for the
// test from the OSIS files of tests/fixtures/sword.
#include "ImportModule.h"
#include "SwordModules.h"
#include "TestSupport.h"

#include "bible/MissingVerse.h"
#include "bible/Translations.h"
#include "bible/clsBible.h"
#include "settings/CommentaryCatalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include <csignal>

namespace {

// Each test runs the real importer as a child process and judges it by its exit code, its two
// output streams and the files it leaves. All of this happens under one temporary folder with
// three parts: sword holds the modules, home is the program folder imported into, and user stands
// in for the user's home. GoogleTest makes a new fixture object for each test, so a test may edit
// a module's conf or leave translations behind without touching the next one.
class ImportModule : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against half-built
    // modules.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(MakeSwordModules(m_dir.Path("sword"), &error)) << error.toStdString();
        // This folder starts empty, and several tests rely on that: they compare HomeEntries()
        // with an empty list to show that a refused or interrupted import wrote nothing.
        QDir().mkpath(m_dir.Path("home"));
        QDir().mkpath(m_dir.Path("user"));
    }

    // Holds just the two variables the tests set, not a full environment. StartStepwiseImport()
    // lays them over the system's variables itself.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment;
        environment.insert("SWORD_PATH", m_dir.Path("sword"));
        environment.insert("HOME", m_dir.Path("user")); // no ~/.sword of the machine
        return environment;
    }

    ProcessRun Import(const QStringList& arguments) const
    {
        return RunProcess(QStringLiteral(QUORVANE_IMPORT), arguments, Environment());
    }

    // Starts an import of QTestKJV that waits after each book, and reads its
    // progress until its first book is written (its staging folder is made).
    bool StartStepwiseImport(QProcess& process) const
    {
        // The tests need a live process they can send signals to, so this does not go through
        // Import(). QProcess replaces the child's whole environment with the one it is given,
        // hence the start from the system's variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A value set on the developer's machine must not reach the importer.
        environment.remove("QUORVANE_HOME");
        const QProcessEnvironment changes = Environment();
        for (const QString& key : changes.keys())
            environment.insert(key, changes.value(key));
        environment.insert("QUORVANE_IMPORT_STEPWISE", "1"); // waits for stdin after each book
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUORVANE_IMPORT), {"--module", "QTestKJV", "--progress", Home()});
        if (!process.waitForStarted(60000))
            return false;
        QByteArray out;
        // The pipe may deliver a line in pieces, so the output is gathered before it is searched.
        // The newline in the marker makes sure the whole line has arrived. The loop also ends when
        // 60 seconds pass without output or when the process exits early.
        while (!out.contains("book 1 Genesis\n") && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        // Reports the output collected so far; the false result then lets the caller's ASSERT_TRUE
        // end its test.
        EXPECT_TRUE(out.contains("book 1 Genesis\n")) << out.toStdString();
        return out.contains("book 1 Genesis\n");
    }

    // Without an argument the path has no slash at its end, which HomeEntries() counts on when it
    // cuts the prefix.
    QString Home(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? m_dir.Path("home") : m_dir.Path("home/" + relative);
    }

    // Every entry under the program folder, hidden ones too, relative to it.
    QStringList HomeEntries() const
    {
        QStringList entries;
        // Hidden entries must be included because the staging folder's name begins with a dot
        // (.import-); without the flag a leftover would go unnoticed. Folders are listed as well
        // as files.
        QDirIterator it(Home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        // Cuts the program folder and the slash after it, so <home>/Mine/module.dat becomes
        // Mine/module.dat.
        while (it.hasNext())
            entries.append(it.next().mid(Home().size() + 1));
        // QDirIterator promises no order, and the callers compare whole lists.
        entries.sort();
        return entries;
    }

    // Gives the bytes undecoded, so that comparisons cover the CRLF line ends and the UTF-8
    // encoding too.
    QByteArray HomeFile(const QString& relative) const { return m_dir.Read("home/" + relative); }

    TempFolder m_dir;
};

// The lines of one chapter of a book file (without the chapter marker).
QStringList ChapterLines(const QByteArray& bookFile, int chapter)
{
    QStringList lines;
    // Stays false until the wanted marker is met, which drops the title line at the head of the
    // file. A chapter that is absent and one that has no lines both give an empty list.
    bool inside = false;
    for (const QString& line : QString::fromUtf8(bookFile).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("CHAPTER "))) {
            // The whole line is compared, since a prefix test for chapter 1 would also accept
            // CHAPTER 10. The next marker of another chapter turns the flag off again.
            inside = line == QStringLiteral("CHAPTER %1").arg(chapter);
            continue;
        }
        if (inside)
            lines.append(line);
    }
    return lines;
}

// Besides the listing, this checks the two ways a module name can be turned down: installed but of
// the wrong kind, and not installed. Both end with code 1, so the message is what tells them
// apart.
TEST_F(ImportModule, ListsTheBibleModulesOfTheSwordPathOnly)
{
    // a dictionary module beside them is not a Bible
    m_dir.Write("sword/mods.d/qtestdict.conf", "[QTestDict]\nDataPath=./modules/lexdict/rawld/qtestdict/qtestdict\n"
                                               "ModDrv=RawLD\nLang=en\nDescription=Not a Bible\n");
    m_dir.Write("sword/modules/lexdict/rawld/qtestdict/qtestdict.dat", "");
    m_dir.Write("sword/modules/lexdict/rawld/qtestdict/qtestdict.idx", "");

    const ProcessRun run = Import({"--list"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // The fields are separated by tabs: name, kind, language, versification and description. The
    // comparison is exact, so the order of the modules counts and the dictionary must be missing.
    EXPECT_EQ(run.Out, "QTestGrc\tBible\tgrc\tKJV\tQuorvane test Greek New Testament\n"
                       "QTestHeb\tBible\the\tKJV\tQuorvane test Hebrew Genesis\n"
                       "QTestKJV\tBible\ten\tKJV\tQuorvane test Bible in KJV versification\n"
                       "QTestNT\tBible\ten\tKJV\tQuorvane test New Testament\n" // no Versification line in its conf
                       "QTestVul\tBible\tla\tVulg\tQuorvane test Bible in Vulgate versification\n");

    const ProcessRun dictionary = Import({"--module", "QTestDict", Home()});
    EXPECT_EQ(dictionary.Code, 1);
    EXPECT_TRUE(dictionary.Err.startsWith("quorvane-import: the SWORD module QTestDict is not a Bible or a commentary"))
        << dictionary.Err.toStdString();
    const ProcessRun missing = Import({"--module", "QTestNone", Home()});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Err.startsWith("quorvane-import: the SWORD module QTestNone is not installed"))
        << missing.Err.toStdString();
    // Neither refused import may leave so much as an empty folder.
    EXPECT_EQ(HomeEntries(), QStringList());

    // no modules at all: nothing, and success
    QProcessEnvironment empty;
    empty.insert("SWORD_PATH", m_dir.Path("empty"));
    empty.insert("HOME", m_dir.Path("user"));
    // Gives the second SWORD path a mods.d folder without any conf in it.
    m_dir.Write("empty/mods.d/.keep", "");
    const ProcessRun none = RunProcess(QStringLiteral(QUORVANE_IMPORT), {"--list"}, empty);
    EXPECT_EQ(none.Code, 0);
    EXPECT_EQ(none.Out, "");
}

// A commentary module goes into a folder of its own under commentaries/,
// through the staging folder: a book file for each book it has entries on,
// each entry a line naming its verses and its paragraphs; the commentary
// tab reads it, and says where it has no entry.
TEST_F(ImportModule, ACommentaryGetsACommentaryFolderOfItsOwn)
{
    // SetUp() does not build the commentary, so it is added here to the same sword folder, beside
    // the Bible modules.
    QString error;
    ASSERT_TRUE(MakeSwordModules(m_dir.Path("sword"), {"QTestCom"}, &error)) << error.toStdString();
    const ProcessRun list = Import({"--list"});
    EXPECT_TRUE(list.Out.contains("QTestCom\tCommentary\ten\tKJV\tQuorvane test commentary\n"))
        << list.Out.toStdString();

    const ProcessRun run = Import({"--module", "QTestCom", Home()});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    // The four entries are Genesis 1:1, Genesis 1:4-5, Genesis 3:15 and Psalm 23:1; the note on
    // two verses counts once.
    EXPECT_TRUE(run.Err.contains("2 books, 4 entries")) << run.Err.toStdString();
    // The map gives the full number of chapters in a book, not the number with entries: Genesis
    // has entries in chapters 1 and 3 but is listed with 50.
    EXPECT_EQ(HomeFile("commentaries/QTestCom/oldtest/map.dat"), "\"Genesis\",50\r\n\"Psalms\",150\r\n");
    EXPECT_EQ(HomeFile("commentaries/QTestCom/newtest/map.dat"), "");
    EXPECT_EQ(HomeFile("commentaries/QTestCom/module.dat"), "QTestCom\r\n");
    const QByteArray genesis = HomeFile("commentaries/QTestCom/oldtest/Genesis.dat");
    EXPECT_TRUE(genesis.startsWith("Genesis - Quorvane test commentary\r\nCHAPTER 1\r\n"));
    EXPECT_EQ(ChapterLines(genesis, 1), (QStringList{"Verse 1", "The beginning of all things.", "A second paragraph.",
                                                     "Verses 4-5", "Light and darkness, one note on two verses."}));
    EXPECT_EQ(ChapterLines(genesis, 2), QStringList());
    EXPECT_EQ(ChapterLines(genesis, 3), (QStringList{"Verse 15", "The first promise; see Romans 16:20."}));
    // The module's text begins with the word Chapter. The expected line has a dash and a space
    // before it, so that it cannot be taken for the start of a chapter.
    EXPECT_EQ(ChapterLines(HomeFile("commentaries/QTestCom/oldtest/Psalms.dat"), 23),
              (QStringList{"Verse 1", QStringLiteral("\u2014 Chapter of the shepherd: a line that begins as a "
                                                     "chapter marker would.")}));
    // no translation, and nothing left of the staging folder
    EXPECT_TRUE(ListTranslations(Home()).isEmpty());
    EXPECT_TRUE(HomeEntries().filter(".import-").isEmpty()) << HomeEntries().join(' ').toStdString();

    const QList<CommentaryInfo> commentaries = ListCommentaries(Home());
    ASSERT_EQ(commentaries.size(), 1);
    EXPECT_EQ(commentaries.first().Title, "Quorvane test commentary");
    // The three cases without an entry differ: Genesis 2 is a chapter without notes in a book that
    // has some, Exodus is not in the map at all, and Psalm 151 lies past the 150 chapters listed.
    // Book names are found in either case, and the message writes them in capitals.
    const struct {
        const char* Book;
        int Chapter;
        bool Found;
        const char* Says; // a line of the text
    } cases[] = {
        {"GENESIS", 3, true, "The first promise; see Romans 16:20."},
        {"Genesis", 2, false, "Quorvane test commentary has no entry on GENESIS 2."},
        {"EXODUS", 1, false, "Quorvane test commentary has no entry on EXODUS 1."},
        {"PSALMS", 151, false, "Quorvane test commentary has no entry on PSALMS 151."},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps a book loaded by one from affecting the next.
        clsBible engine;
        const CommentaryChapter chapter =
            ReadCommentaryChapter(engine, Home(), commentaries.first(), QString::fromLatin1(c.Book), c.Chapter);
        EXPECT_EQ(chapter.Found, c.Found) << c.Book << c.Chapter;
        EXPECT_TRUE(chapter.Text.startsWith("Quorvane test commentary\r\n")) << chapter.Text.toStdString();
        // The text is split so that the expected words must fill a whole line; a match inside a
        // longer line would not do.
        EXPECT_TRUE(chapter.Text.split("\r\n").contains(QString::fromUtf8(c.Says))) << chapter.Text.toStdString();
    }

    // an existing commentary folder is replaced only when asked
    const ProcessRun again = Import({"--module", "QTestCom", Home()});
    // Code 3 stands for a target folder that already exists, as it does for Bible translations.
    EXPECT_EQ(again.Code, 3);
    EXPECT_TRUE(again.Err.contains("give --replace")) << again.Err.toStdString();
    const ProcessRun replaced = Import({"--module", "QTestCom", "--replace", Home()});
    EXPECT_EQ(replaced.Code, 0) << replaced.Err.toStdString();
    EXPECT_EQ(HomeFile("commentaries/QTestCom/module.dat"), "QTestCom\r\n");
}

// Each imported book holds the module's chapters and verses: a verse line
// with text exactly where the OSIS source has the verse, elsewhere the
// number with the note that the translation has no text for it; a verse
// without markup is the source's text byte for byte.
TEST_F(ImportModule, BooksChaptersAndVersesFollowTheSource)
{
    struct Case {
        const char* Module;
        // A testament without books has an empty map here, yet its map.dat must still be written:
        // the list of expected files further down names both maps for each module.
        QByteArray OldMap;
        QByteArray NewMap;
    };
    const Case cases[] = {
        {"QTestKJV", "\"Genesis\",50\r\n\"Ruth\",4\r\n", "\"John\",21\r\n"},
        // Vulgate numbering: Psalm 3 has nine verses, its title the first; Tobit is skipped
        {"QTestVul", "\"Genesis\",50\r\n\"Psalms\",150\r\n", ""},
        {"QTestNT", "", "\"Matthew\",28\r\n\"Revelation\",22\r\n"},
        {"QTestGrc", "", "\"John\",21\r\n"},
        {"QTestHeb", "\"Genesis\",50\r\n", ""},
    };
    // Leads from the book part of an osisID to the path of the book file without its extension. A
    // fixture with a further book needs an entry here, since any book not found is required to be
    // Tobit.
    const std::map<QString, QString> canon = {{"Gen", "oldtest/Genesis"}, {"Ruth", "oldtest/Ruth"},
                                              {"Ps", "oldtest/Psalms"},   {"Matt", "newtest/Matthew"},
                                              {"John", "newtest/John"},   {"Rev", "newtest/Revelation"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Module);
        const ProcessRun run = Import({"--module", c.Module, Home()});
        ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, "");
        // The translations pile up in one program folder as the loop goes on. The slash at the end
        // makes this a prefix that picks out the files of the current one alone.
        const QString folder = QString::fromLatin1(c.Module) + QLatin1Char('/');
        EXPECT_EQ(HomeFile(folder + "oldtest/map.dat"), c.OldMap);
        EXPECT_EQ(HomeFile(folder + "newtest/map.dat"), c.NewMap);
        EXPECT_EQ(HomeFile(folder + "module.dat"), QByteArray(c.Module) + "\r\n");

        // the verses of the source: (book file, chapter) -> verse -> text, "" for a verse with markup
        std::map<std::pair<QString, int>, std::map<int, QString>> source;
        // The expected verses are read straight from the OSIS fixture, so they do not depend on
        // the importer's own reading of the module.
        QXmlStreamReader xml(FixtureBytes(QStringLiteral("sword/%1.osis.xml").arg(c.Module)));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("verse"))
                continue;
            // An id such as Gen.1.3 splits into the book, the chapter and the verse.
            const QStringList id = xml.attributes().value("osisID").toString().split(QLatin1Char('.'));
            QString text;
            bool markup = false;
            // Reads up to the closing tag of the verse. One element inside it is enough to mark
            // the verse, because its text in the book file may then differ from the plain
            // characters gathered here.
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("verse")) {
                if (xml.isStartElement())
                    markup = true;
                else if (xml.isCharacters())
                    text += xml.text();
            }
            if (!canon.contains(id.at(0))) {
                EXPECT_EQ(id.at(0), "Tob"); // the one book outside the canon
                continue;
            }
            // A verse with markup is still recorded, with empty text: it must have its line, but
            // the loop below checks just the number at its start.
            source[{canon.at(id.at(0)), id.at(1).toInt()}][id.at(2).toInt()] = markup ? QString() : text;
        }
        // A parse error would end the reading early and leave fewer verses to check, so the test
        // could pass without having compared much.
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        ASSERT_FALSE(source.empty());

        std::set<QString> books;
        for (const auto& [place, verses] : source) {
            const auto& [book, chapter] = place;
            books.insert(book);
            const QByteArray file = HomeFile(folder + book + ".dat");
            ASSERT_FALSE(file.isEmpty()) << book.toStdString();
            const QStringList lines = ChapterLines(file, chapter);
            // The map is ordered, so its last key is the highest verse the source has. The file
            // may hold more lines than that; the loop then requires each extra one to be a
            // missing-verse note.
            ASSERT_GE(lines.size(), verses.rbegin()->first) << book.toStdString() << " " << chapter;
            // Position stands for verse number: verse v must be line v of its chapter, at index v
            // - 1. A single line too many or too few would shift all that follow.
            for (qsizetype v = 1; v <= lines.size(); ++v) {
                const QString& line = lines.at(v - 1);
                const auto found = verses.find(static_cast<int>(v));
                if (found == verses.end()) {
                    // The expected line comes from the program's own function, so this test does
                    // not fix the wording of the note.
                    EXPECT_EQ(line, MissingVerseLine(static_cast<int>(v))) << book.toStdString() << " " << chapter;
                } else if (!found->second.isEmpty()) {
                    EXPECT_EQ(line.toUtf8(), (QString::number(v) + QLatin1Char(' ') + found->second).toUtf8());
                } else {
                    // The words of such verses are covered by MarkupOfTheVerseText.
                    EXPECT_TRUE(line.startsWith(QString::number(v) + QLatin1Char(' '))) << line.toStdString();
                }
            }
        }
        // one book file per book of the source, and nothing else
        QStringList expected = {folder + "bible.dat", folder + "module.dat", folder + "newtest/map.dat",
                                folder + "oldtest/map.dat"};
        for (const QString& book : books)
            expected.append(folder + book + ".dat");
        QStringList written;
        for (const QString& entry : HomeEntries()) {
            // HomeEntries() also returns the oldtest and newtest folders, which are left out of
            // the comparison.
            if (entry.startsWith(folder) && QFileInfo(Home(entry)).isFile())
                written.append(entry);
        }
        // The written files are already in sorted order, and the lists are compared item by item.
        expected.sort();
        EXPECT_EQ(written, expected);
    }
    EXPECT_EQ(HomeFile("QTestKJV/bible.dat"),
              "Quorvane test Bible in KJV versification\r\nOld Testament\r\nNew Testament\r\n");
}

// The verses with markup: added words in brackets, notes and references
// dropped, Strong's tags only when asked.
TEST_F(ImportModule, MarkupOfTheVerseText)
{
    ASSERT_EQ(Import({"--module", "QTestKJV", Home()}).Code, 0);
    // The same module goes into a second folder, so one run of the test can compare the text with
    // and without the tags.
    ASSERT_EQ(Import({"--module", "QTestKJV", "--folder", "KJVS-test", "--strongs", Home()}).Code, 0);
    struct Case {
        const char* File;
        int Chapter;
        int Verse;
        const char* Line;
    };
    // The two Genesis 1:1 lines show the effect of --strongs: the tag H430 follows the word it
    // belongs to, set off by spaces. In John the tag is G2316.
    const Case cases[] = {
        {"QTestKJV/oldtest/Genesis.dat", 1, 1, "1 In the beginning God created the heaven and the earth."},
        {"QTestKJV/oldtest/Genesis.dat", 1, 2,
         "2 And the earth was without form, and void; and darkness [was] upon the face of the deep."},
        {"QTestKJV/oldtest/Genesis.dat", 1, 3, "3 And God said, Let there be light: and there was light."},
        {"QTestKJV/newtest/John.dat", 3, 16, "16 For God so loved the world."},
        {"KJVS-test/oldtest/Genesis.dat", 1, 1, "1 In the beginning God H430 created the heaven and the earth."},
        {"KJVS-test/newtest/John.dat", 3, 16, "16 For God G2316 so loved the world."},
    };
    for (const Case& c : cases) {
        const QStringList lines = ChapterLines(HomeFile(c.File), c.Chapter);
        ASSERT_GE(lines.size(), c.Verse) << c.File;
        EXPECT_EQ(lines.at(c.Verse - 1), QString::fromUtf8(c.Line)) << c.File;
    }
    EXPECT_TRUE(HomeFile("QTestKJV/oldtest/Genesis.dat")
                    .startsWith("Genesis - Quorvane test Bible in KJV versification\r\nCHAPTER 1\r\n"));
}

// A verse the module has no text for whose words it keeps under another
// number: the note names that number, found by the Strong's tags that the
// KJV module (engKJV2006eb) gives the verse. Verses that the KJV module
// lacks, or whose tags no verse nearby carries, get the note alone.
TEST_F(ImportModule, TheNoteOfAVerseWithoutTextSaysWhereItsWordsStand)
{
    QString error;
    // The KJV module only has to be installed in the SWORD path; the command line below names
    // QTestShift alone.
    ASSERT_TRUE(MakeSwordModules(m_dir.Path("sword"), {"engKJV2006eb", "QTestShift"}, &error)) << error.toStdString();
    const ProcessRun run = Import({"--module", "QTestShift", Home()});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const QByteArray jonah = HomeFile("QTestShift/oldtest/Jonah.dat");
    const QStringList first = ChapterLines(jonah, 1);
    // All 17 verses have a line although only verse 16 has text in this chapter.
    ASSERT_EQ(first.size(), 17);
    for (int v = 1; v <= 15; ++v) // 1:15 has tags in the KJV, but they stand nowhere here
        EXPECT_EQ(first.at(v - 1), MissingVerseLine(v));
    EXPECT_TRUE(first.at(15).startsWith("16 And the men feared the LORD")) << first.at(15).toStdString();
    // The words of 1:17 stand one chapter further on in this module, as the check of 2:1 below
    // confirms, so this note carries a reference while those of verses 1 to 15 do not.
    EXPECT_EQ(first.at(16), MissingVerseLine(17, "Jonah 2:1"));
    const QStringList second = ChapterLines(jonah, 2);
    ASSERT_EQ(second.size(), 10);
    EXPECT_TRUE(second.at(0).startsWith("1 But the LORD had prepared a great fish")) << second.at(0).toStdString();
    for (int v = 3; v <= 10; ++v)
        EXPECT_EQ(second.at(v - 1), MissingVerseLine(v));
}

TEST_F(ImportModule, ProgressLinesAndTheSkipReport)
{
    const ProcessRun run = Import({"--module", "QTestVul", "--progress", "--folder", "Vulgata", Home()});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    // Standard output carries the progress lines and nothing else, in a fixed order: the count,
    // the skipped books, each book, and last the folder name. The count is 2 because Tobit is
    // already left out of it. The summary in words goes to standard error.
    EXPECT_EQ(run.Out, "books 2\nskipped Tobit\nbook 1 Genesis\nbook 2 Psalms\nimported Vulgata\n");
    EXPECT_TRUE(run.Err.contains("2 books")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("skipped 1 book outside the 66-book canon: Tobit")) << run.Err.toStdString();
    // Looks at the names of all files and folders, so a Tobit file written under any spelling that
    // contains Tob would be found.
    for (const QString& entry : HomeEntries())
        EXPECT_FALSE(entry.contains("Tob", Qt::CaseInsensitive)) << entry.toStdString();
}

// Needs no modules and no process: the title function is called directly, hence TEST without the
// fixture.
TEST(ImportModuleTitle, APhraseClaimingTheDeuterocanonIsDropped)
{
    // The phrase goes together with its brackets or joining word, in any letter case, and text
    // after it stays: "Douay-Rheims (with Deuterocanonicals) 1899" becomes "Douay-Rheims 1899"
    // with a single space. "Bible with Apocryphal notes" is kept because there the word describes
    // notes, not books.
    const std::pair<const char*, const char*> cases[] = {
        {"World English Bible with Deuterocanon", "World English Bible"},
        {"King James Version (1769) with Apocrypha", "King James Version (1769)"},
        {"Revised Version, including the Apocryphal Books", "Revised Version"},
        {"Douay-Rheims (with Deuterocanonicals) 1899", "Douay-Rheims 1899"},
        {"Brenton Septuagint [incl. Apocrypha]", "Brenton Septuagint"},
        {"Old and New Testaments and THE APOCRYPHA", "Old and New Testaments"},
        {"Bible + deuterocanonical books, 2010 edition", "Bible, 2010 edition"},
        // no claim, or words that only look like one
        {"World English Bible", "World English Bible"},
        {"Notes on the Apocrypha", "Notes on the Apocrypha"},
        {"Bible with Apocryphal notes", "Bible with Apocryphal notes"},
        {"Deuterocanon", "Deuterocanon"},
        {"with Apocrypha", "with Apocrypha"}, // nothing would be left
    };
    for (const auto& [description, title] : cases)
        EXPECT_EQ(TitleWithoutDeuterocanon(QString::fromUtf8(description)), QString::fromUtf8(title)) << description;
}

// The title of bible.dat and of each book file does not claim the books the
// import left out; when none was left out, it is the module's description.
TEST_F(ImportModule, TheTitleDoesNotClaimTheBooksLeftOut)
{
    // Both modules get the same description, so a difference between their titles can come only
    // from the skipped Tobit in QTestVul.
    for (const char* conf : {"qtestvul.conf", "qtestkjv.conf"}) {
        QByteArray text = m_dir.Read(QStringLiteral("sword/mods.d/") + conf);
        const qsizetype start = text.indexOf("Description=");
        ASSERT_GE(start, 0) << conf;
        // Replaces the text from the key up to the next newline, which keeps the rest of the conf
        // as it was.
        text.replace(start, text.indexOf('\n', start) - start, "Description=Test Bible with Deuterocanon");
        m_dir.Write(QStringLiteral("sword/mods.d/") + conf, text);
    }
    ASSERT_EQ(Import({"--module", "QTestVul", Home()}).Code, 0);
    ASSERT_EQ(Import({"--module", "QTestKJV", Home()}).Code, 0);
    EXPECT_EQ(HomeFile("QTestVul/bible.dat"), "Test Bible\r\nOld Testament\r\nNew Testament\r\n");
    EXPECT_TRUE(HomeFile("QTestVul/oldtest/Psalms.dat").startsWith("Psalms - Test Bible\r\n"));
    EXPECT_TRUE(HomeFile("QTestKJV/bible.dat").startsWith("Test Bible with Deuterocanon\r\n"));
}

TEST_F(ImportModule, FolderNamesThatCouldLeaveTheProgramFolderAreRefused)
{
    // The list covers parent and absolute paths, both kinds of slash, names that begin with a dot,
    // the empty name, a space, a letter outside ASCII, and names refused in capitals and small
    // letters alike, such as ORV and orv.
    const char* folders[] = {"../out", "a/b", "/tmp", ".hidden", "..",     ".",           "",    "two words", "notes",
                             "Notes",  "ORV", "orv",  "strong",  "STRONG", "K\xc3\xa4se", "x\\y"};
    for (const char* folder : folders) {
        // The program folder is one level deeper here and does not exist yet. A name like ../out
        // would therefore land in home/out, where the next check sees it, and a refusal must come
        // before the folder itself is made.
        const ProcessRun run = Import({"--module", "QTestKJV", "--folder", QString::fromUtf8(folder), Home("inner")});
        EXPECT_EQ(run.Code, 2) << folder << ": " << run.Err.toStdString();
    }
    EXPECT_EQ(HomeEntries(), QStringList());
    // Looks one level higher as well: beside the three folders from SetUp() nothing may have
    // appeared.
    EXPECT_EQ(QDir(m_dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"home", "sword", "user"}));
    // Shows that the rule is not too strict: capitals, an underscore, a hyphen and a digit are
    // accepted.
    EXPECT_EQ(Import({"--module", "QTestKJV", "--folder", "My_KJV-2", Home()}).Code, 0);
    EXPECT_TRUE(QFileInfo::exists(Home("My_KJV-2/bible.dat")));
}

TEST_F(ImportModule, AnExistingFolderIsReplacedOnlyWhenAsked)
{
    ASSERT_EQ(Import({"--module", "QTestKJV", "--folder", "Mine", Home()}).Code, 0);
    const QByteArray genesis = HomeFile("Mine/oldtest/Genesis.dat");

    // The name differs from the existing folder in its first letter only. It must still count as
    // the same folder, even on a file system that tells Mine from mine.
    const ProcessRun refused = Import({"--module", "QTestNT", "--folder", "mine", "--progress", Home()});
    EXPECT_EQ(refused.Code, 3) << refused.Err.toStdString();
    // The refusal comes before the first progress line, so a caller reading the progress never
    // sees an import begin.
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(HomeFile("Mine/module.dat"), "QTestKJV\r\n");
    EXPECT_EQ(HomeFile("Mine/oldtest/Genesis.dat"), genesis);
    const QStringList before = HomeEntries();
    EXPECT_TRUE(before.contains("Mine/oldtest/Genesis.dat"));

    const ProcessRun replaced = Import({"--module", "QTestNT", "--folder", "mine", "--replace", Home()});
    EXPECT_EQ(replaced.Code, 0) << replaced.Err.toStdString();
    // One folder is left, under the newly given spelling; Mine must not remain beside it.
    EXPECT_EQ(QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"mine"});
    EXPECT_EQ(HomeFile("mine/module.dat"), "QTestNT\r\n");
    // The old folder is replaced as a whole, not merged: QTestNT has no Genesis, so a file found
    // here would be left over from QTestKJV.
    EXPECT_FALSE(QFileInfo::exists(Home("mine/oldtest/Genesis.dat")));
}

// Interrupted after its first book, the importer leaves nothing behind.
TEST_F(ImportModule, AnInterruptedImportLeavesNothing)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess process;
        // The importer now waits for input after Genesis, so the signal reaches it at a known
        // point with files already written.
        ASSERT_TRUE(StartStepwiseImport(process));
        EXPECT_EQ(QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1)
            << "the staging folder";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        // A process that died of the signal would be reported as CrashExit. The importer has to
        // handle it, clean up and end by itself, with the same code 130 for both signals.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 130);
        EXPECT_EQ(HomeEntries(), QStringList());
    }
}

// An importer killed outright leaves its staging folder; the next import
// removes it, but never the staging folder of an import still running.
TEST_F(ImportModule, AKilledImportsStagingFolderIsRemovedByTheNextImport)
{
    QProcess process;
    ASSERT_TRUE(StartStepwiseImport(process));
    // Lists the top level alone, hidden names included, and reads the disk anew at each call.
    const auto top = [this] { return QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList staging = top();
    ASSERT_EQ(staging.size(), 1);

    // an import beside the running one leaves its staging folder alone
    ASSERT_EQ(Import({"--module", "QTestNT", Home()}).Code, 0);
    // Tests for the name instead of comparing the list, since the folder of QTestNT is now there
    // too.
    EXPECT_TRUE(top().contains(staging.first())) << top().join(' ').toStdString();

    // On Unix this sends SIGKILL, which a process cannot catch, so no cleanup code of the importer
    // can run.
    process.kill();
    ASSERT_TRUE(process.waitForFinished(60000));
    // Without this check the last one could pass even if the folder had gone before the next
    // import started.
    EXPECT_TRUE(top().contains(staging.first())) << "a killed importer cleans nothing up";
    ASSERT_EQ(Import({"--module", "QTestKJV", Home()}).Code, 0);
    EXPECT_FALSE(top().contains(staging.first())) << top().join(' ').toStdString();
}

// A translation with one testament, as the text engine reads it.
TEST_F(ImportModule, OneTestamentTranslationsOpenInTheTextEngine)
{
    ASSERT_EQ(Import({"--module", "QTestNT", Home()}).Code, 0);
    ASSERT_EQ(Import({"--module", "QTestHeb", Home()}).Code, 0);
    RecordingSink sink;
    clsBible bible(&sink);
    bible.SetVersionPath(Home("QTestNT"));
    ASSERT_TRUE(bible.MapLoaded()) << bible.MapErrorMessage().toStdString();
    EXPECT_EQ(bible.OldTestamentCount(), 0);
    EXPECT_EQ(bible.NewTestamentCount(), 2);
    // Numbering starts with the first book present: without an Old Testament, book 1 is Matthew.
    EXPECT_EQ(bible.Book(1), "Matthew");
    // With 0 in the place of the verse the text runs over more than one verse, as the check for
    // verses 1 and 2 shows; the Hebrew passage below asks for verse 3 in the same place.
    const QString matthew = bible.passage("Matthew", 1, 0, 0, 0);
    EXPECT_TRUE(matthew.contains("1 The book of the generation of Jesus Christ.\r\n2 Abraham begat Isaac.\r\n"))
        << matthew.toStdString();
    EXPECT_EQ(bible.Testament(), 1);
    EXPECT_TRUE(
        bible.Passagebystandard("Rev 22:21").contains("21 The grace of our Lord Jesus Christ be with you all. Amen."));

    // The same engine object is pointed at the other translation, so the counts must follow the
    // new map: 1 and 0 after 0 and 2.
    bible.SetVersionPath(Home("QTestHeb"));
    ASSERT_TRUE(bible.MapLoaded());
    EXPECT_EQ(bible.OldTestamentCount(), 1);
    EXPECT_EQ(bible.NewTestamentCount(), 0);
    const QString verse = bible.passage("Genesis", 1, 3, 0, 0);
    EXPECT_TRUE(verse.contains(QString::fromUtf8("3 וַיֹּאמֶר אֱלֹהִים יְהִי אוֹר וַיְהִי־אוֹר׃"))) << verse.toStdString();
    // The sink has served both translations, so this covers any message the engine sent it while
    // opening or reading either one.
    EXPECT_TRUE(sink.Messages.isEmpty()) << sink.Messages.join('\n').toStdString();

    QStringList names;
    for (const TranslationInfo& info : ListTranslations(Home()))
        names.append(info.Folder + ": " + info.Name);
    EXPECT_EQ(names, (QStringList{"QTestHeb: Quorvane test Hebrew Genesis", "QTestNT: Quorvane test New Testament"}));
}

} // namespace
