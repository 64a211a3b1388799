#pragma once

#include "library/StudyListFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One item of parables.dat or miracles.dat: its name and, for each gospel,
// the chapter and verses where that gospel tells it ("13:1-23"; "" when the
// gospel does not tell it).
struct GospelItem {
    QString Name;
    std::array<QString, 4> Places; // Matthew, Mark, Luke, John
    bool operator==(const GospelItem&) const = default;
};

// The parables or the miracles of Jesus Christ, read from their file in one
// pass: the title (line 1) and one item a line
// ("name|Matthew|Mark|Luke|John"; fields past the fifth are ignored, missing
// ones are empty, so a short line stays an item).
class GospelList {
public:
    static constexpr int Gospels = 4;

    static GospelList Read(const QString& path);
    static GospelList FromBytes(const QByteArray& bytes);

    std::optional<FileProblem> Problem; // nothing when the file was read
    QString Title;
    QList<GospelItem> Items; // in file order

    // The item names, in order.
    QStringList Names() const;

    // The gospel's name, 0 Matthew to 3 John (the caption of its tab, and
    // the book part of its references); "" outside 0..3.
    static QString GospelName(int gospel);
    // The reference looked up for a gospel's place: the gospel's name, a
    // space and the place ("Matthew 13:1-23"); "" when the place is empty.
    static QString ReferenceOf(int gospel, const QString& place);
    // The title's beginning up to and including its first space ("Parables "
    // for "Parables of Jesus Christ"); "" when the title has no space.
    static QString TitleLead(const QString& title);

private:
    static GospelList FromRead(const StudyListBytes& read);
};
