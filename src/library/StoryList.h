#pragma once

#include "library/StudyListFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One story of stories.dat: its name and its references field, a list of
// standard references separated by ";" ("Gen 6:9-22;Gen 7:1-24").
struct Story {
    QString Name;
    QString References;
    bool operator==(const Story&) const = default;
};

// The famous Bible stories, read from stories.dat in one pass: the title
// (line 1) and one story a line ("name|references"; fields past the second
// are ignored, a line without a "|" is a story without references).
class StoryList {
public:
    static StoryList Read(const QString& path);
    static StoryList FromBytes(const QByteArray& bytes);

    std::optional<FileProblem> Problem; // nothing when the file was read
    QString Title;
    QList<Story> Stories; // in file order

    // The names, in order.
    QStringList Names() const;
    // The references of a references field, one per piece between ";", in
    // order and untrimmed (n separators give n + 1 pieces); none for an
    // empty field.
    static QStringList ReferencesOf(const QString& field);
    // The stories whose names hold every word of the query (SearchNames).
    std::optional<QList<int>> Search(const QString& query) const { return SearchNames(Names(), query); }

private:
    static StoryList FromRead(const StudyListBytes& read);
};
