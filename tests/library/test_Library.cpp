// Integration checks of the imported library in the program folder
// (build/quorvane/, assembled by scripts/run --prepare). Skipped when the
// library is absent, except under CI, which always builds it.
#include "bible/MessageSink.h"
#include "bible/TextFile.h"
#include "bible/clsBible.h"
#include "bible/clsSeparation.h"
#include "platform/CaseInsensitivePath.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Lines 2.. of a data file, split into fields at "|".
QList<QStringList> Records(const QString& file, int firstLine = 2)
{
    // A failed read is reported with EXPECT because ASSERT returns without a value and would not
    // compile in a function that returns a list.
    bool ok = false;
    const QStringList lines = ReadTextLines(LibraryFolder() + "/" + file, &ok);
    EXPECT_TRUE(ok) << file.toStdString() << " is missing";
    QList<QStringList> records;
    // firstLine counts from 1 and the index from 0: the default 2 starts at index 1 and passes
    // over the title. A file with fewer lines gives an empty list.
    for (qsizetype i = firstLine - 1; i < lines.size(); ++i)
        records.append(lines.at(i).split('|'));
    return records;
}

TEST_F(LibraryTest, KjvHasTheWholeBible)
{
    clsBible bible;
    bible.SetVersionPath(Library() + "/KJV");
    ASSERT_TRUE(bible.MapLoaded());
    EXPECT_EQ(bible.BooksCount(), 66);
    EXPECT_EQ(bible.OldTestamentCount(), 39);
    bible.SetInTextReference(false);
    int chapters = 0;
    int verses = 0;
    // Books and chapters are both numbered from 1, so the upper bounds are inclusive.
    for (int b = 1; b <= bible.BooksCount(); ++b) {
        for (int c = 1; c <= bible.Chapters(b); ++c) {
            ++chapters;
            // With the verse arguments at 0 the whole chapter comes back. Verses are counted by
            // their CR LF, so the total holds only while each verse ends in exactly one.
            verses += static_cast<int>(bible.passage(bible.Book(b), c, 0, 0, 0).count("\r\n"));
        }
    }
    EXPECT_EQ(chapters, 1189);
    EXPECT_EQ(verses, 31102);
    EXPECT_EQ(bible.Book(19), "Psalms");
    EXPECT_EQ(bible.Book(22), "Song of Solomon");
    EXPECT_EQ(bible.Book(62), "1John");
}

TEST_F(LibraryTest, EveryTranslationShowsJohn316)
{
    const char* const folders[] = {"KJV", "KJVS", "WEB", "RV1909"};
    // Runs parallel to folders, so a new translation needs an entry in both arrays and a higher
    // loop bound. The KJVS phrase includes the Strong's numbers that stand between its words.
    const char* const words[] = {"only begotten Son", "begotten G3439 Son G5207", "only born Son", "unigénito"};
    for (int i = 0; i < 4; ++i) {
        // A new object for each folder, so nothing loaded for one translation can satisfy the
        // check of the next.
        clsBible bible;
        bible.SetVersionPath(Library() + "/" + folders[i]);
        ASSERT_TRUE(bible.MapLoaded()) << folders[i];
        const QString text = bible.Passagebystandard("jn 3:16");
        EXPECT_TRUE(text.contains(QString::fromUtf8(words[i]))) << folders[i] << ": " << text.toStdString();
    }
}

// Every reference of the shipped lists (and the dictionaries): test_StudyLists.cpp.

TEST_F(LibraryTest, StrongsFilesAreParallelAndGapFree)
{
    struct Language {
        const char* name;
        int entries;
    };
    for (const Language& language : {Language{"hebrew", 8674}, Language{"greek", 5624}}) {
        SCOPED_TRACE(language.name);
        bool ok = false;
        // ok is used for both reads, so it is asserted before the second read overwrites it.
        const QStringList index = ReadTextLines(Library() + "/strong/" + language.name + ".idx", &ok);
        ASSERT_TRUE(ok);
        const QStringList data = ReadTextLines(Library() + "/strong/" + language.name + ".dat", &ok);
        ASSERT_TRUE(ok);
        // These files have no title line: line k of the index and line k of the data both belong
        // to entry k, so the line count is the entry count.
        EXPECT_EQ(index.size(), language.entries);
        EXPECT_EQ(data.size(), index.size());
        for (qsizetype k = 0; k < data.size(); ++k) {
            // split gives one field more than there are separators, so four fields mean at least
            // three "|".
            ASSERT_GE(data.at(k).split('|').size(), 4) << "line " << k + 1;
            ASSERT_FALSE(index.at(k).isEmpty()) << "line " << k + 1;
        }
    }
}

TEST_F(LibraryTest, NamesAndDictionary)
{
    const QList<QStringList> names = Records("names.dat");
    EXPECT_GE(names.size(), 1500);
    QSet<QString> known;
    for (const QStringList& record : names) {
        ASSERT_GE(record.size(), 2);
        // Upper-cased so that the lookups below do not depend on how the file writes its names.
        known.insert(record.at(0).toUpper());
    }
    for (const char* name : {"ABRAHAM", "MOSES", "DAVID", "JERUSALEM", "BETHLEHEM"})
        EXPECT_TRUE(known.contains(name)) << name;

    for (const QString& folder : {QStringLiteral("KJV"), QStringLiteral("KJVS")}) {
        const QList<QStringList> entries = Records(folder + "/Dictionary.dat");
        EXPECT_GT(entries.size(), 1000) << folder.toStdString();
    }
}

TEST_F(LibraryTest, CommentaryAndNotesFolders)
{
    clsBible commentary;
    // The backslash and the spelling are part of the check: "orv" here and "ORV" below must both
    // lead to the same folder, even where the file system tells case apart.
    commentary.SetVersionPath(Library() + "\\orv");
    ASSERT_TRUE(commentary.MapLoaded());
    EXPECT_TRUE(commentary.passage("JOHN", 3, 0, 0, 0).contains("Nicodemus"));
    EXPECT_TRUE(FileExists(Library() + "\\ORV\\Oldtest\\genesis.dat"));

    clsBible notes;
    notes.SetVersionPath(Library() + "\\notes");
    notes.SetInTextReference(false);
    ASSERT_TRUE(notes.MapLoaded());
    EXPECT_EQ(notes.BooksCount(), 66);
    EXPECT_EQ(notes.Chapters(19), 150);
    // every book file has its heading line and every chapter marker
    for (int b = 1; b <= notes.BooksCount(); ++b) {
        bool ok = false;
        // TestamentPath takes 0 for the Old Testament and 1 for the New: book 39 gives 0, book 40
        // gives 1. The book name is appended directly, so the path has to end in a separator.
        const QStringList lines = ReadTextLines(notes.TestamentPath(b > 39 ? 1 : 0) + notes.Book(b) + ".dat", &ok);
        ASSERT_TRUE(ok) << notes.Book(b).toStdString();
        int markers = 0;
        for (const QString& line : lines)
            markers += line.startsWith("CHAPTER ") ? 1 : 0;
        // An EXPECT, so one book with a wrong count does not hide the others.
        EXPECT_EQ(markers, notes.Chapters(b)) << notes.Book(b).toStdString();
    }
}

} // namespace
