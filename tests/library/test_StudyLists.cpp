// Every reference of every reference list that ships with the program
// resolves to a non-empty passage of the KJV: one row per list, each read as
// its window reads it. Over the imported library (skipped when it is absent,
// except under CI).
#include "bible/TextFile.h"
#include "bible/clsBible.h"
#include "library/GospelList.h"
#include "library/ProphecyList.h"
#include "library/StoryList.h"
#include "library/StudyListFile.h"
#include "library/VerseList.h"

#include "TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <thread>

namespace {

// A file's records (title line apart), at least `fields` fields each; a
// failure when the file cannot be read.
QList<QStringList> Records(const QString& file, int fields)
{
    const StudyListFile list = ReadStudyListFile(LibraryFolder() + "/" + file, fields);
    EXPECT_EQ(list.Problem, std::nullopt) << file.toStdString();
    return list.Records;
}

// The pieces of ";"-separated reference fields, empty pieces skipped.
QStringList Pieces(const QList<QStringList>& records, int field)
{
    QStringList references;
    for (const QStringList& record : records)
        references += record.at(field).split(';', Qt::SkipEmptyParts);
    return references;
}

QStringList GospelReferences(const QString& file)
{
    const GospelList list = GospelList::Read(LibraryFolder() + "/" + file);
    EXPECT_EQ(list.Problem, std::nullopt) << file.toStdString();
    QStringList references;
    for (const GospelItem& item : list.Items) {
        for (int g = 0; g < GospelList::Gospels; ++g) {
            if (!item.Places[g].isEmpty())
                references.append(GospelList::ReferenceOf(g, item.Places[g]));
        }
    }
    return references;
}

struct ReferenceList {
    const char* file;
    // fewer references than this means the file was not read as it should be
    qsizetype atLeast;
    std::function<QStringList(const QString& file)> references;
};

void PrintTo(const ReferenceList& list, std::ostream* out)
{
    *out << list.file;
}

const ReferenceList Lists[] = {
    {"stories.dat", 200,
     [](const QString& file) {
         const StoryList list = StoryList::Read(LibraryFolder() + "/" + file);
         EXPECT_EQ(list.Problem, std::nullopt);
         QStringList references;
         for (const Story& story : list.Stories)
             references += StoryList::ReferencesOf(story.References);
         return references;
     }},
    {"prophecy.dat", 130,
     [](const QString& file) {
         const ProphecyList list = ProphecyList::Read(LibraryFolder() + "/" + file);
         EXPECT_EQ(list.Problem, std::nullopt);
         QStringList references;
         for (const Prophecy& prophecy : list.Prophecies)
             references << prophecy.OldTestament << prophecy.NewTestament;
         return references;
     }},
    {"topics.dat", 70000, [](const QString& file) { return Pieces(Records(file, 2), 1); }},
    {"parables.dat", 50, GospelReferences},
    {"miracles.dat", 50, GospelReferences},
    {"verses.dat", 400,
     [](const QString& file) {
         const VerseList list = VerseList::Read(LibraryFolder() + "/" + file); // no title line
         EXPECT_EQ(list.Problem, std::nullopt);
         return list.Verses;
     }},
    {"KJV/Dictionary.dat", 1000, [](const QString& file) { return Pieces(Records(file, 3), 2); }},
    {"KJVS/Dictionary.dat", 1000, [](const QString& file) { return Pieces(Records(file, 3), 2); }},
};

// Looks every reference up in the KJV, on a few threads (one engine each,
// reading each book file once);
// returns those that give an empty passage.
QStringList Unresolved(const QStringList& references)
{
    const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<QStringList> failures(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            RecordingSink sink;
            clsBible bible(&sink);
            bible.SetVersionPath(LibraryFolder() + "/KJV");
            const clsBible::BookCache cache(bible); // each book read once
            for (qsizetype i = t; i < references.size(); i += threads) {
                if (bible.Passagebystandard(references.at(i)).isEmpty())
                    failures[t].append(references.at(i));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    QStringList all;
    for (const QStringList& list : failures)
        all += list;
    return all;
}

class ShippedReferenceList : public LibraryTest, public ::testing::WithParamInterface<ReferenceList> {};

TEST_P(ShippedReferenceList, EveryReferenceResolves)
{
    const ReferenceList& list = GetParam();
    const QStringList references = list.references(list.file);
    EXPECT_GE(references.size(), list.atLeast);
    QStringList unique = QSet<QString>(references.begin(), references.end()).values();
    unique.sort();
    const QStringList failed = Unresolved(unique);
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " of " << unique.size() << " references give no passage, e.g. "
                                  << failed.mid(0, 10).join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedReferenceList, ::testing::ValuesIn(Lists),
                         [](const ::testing::TestParamInfo<ReferenceList>& test) {
                             QString name = QString(test.param.file).replace('/', '_').replace('.', '_');
                             return name.toStdString();
                         });

} // namespace
