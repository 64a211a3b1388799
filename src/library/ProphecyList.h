#pragma once

#include "library/StudyListFile.h"

#include <QList>
#include <QString>

// One prophecy of prophecy.dat: its topic, the Old Testament reference that
// makes the prophecy and the New Testament reference that tells its
// fulfilment (standard references, "Isa 7:14" and "Matt 1:22-23").
struct Prophecy {
    QString Topic;
    QString OldTestament;
    QString NewTestament;
    bool operator==(const Prophecy&) const = default;
};

// The prophecies of the Messiah, read from prophecy.dat in one pass: the
// title (line 1) and one prophecy a line ("topic|old|new"; fields past the
// third are ignored, missing ones are empty).
class ProphecyList {
public:
    static ProphecyList Read(const QString& path);
    static ProphecyList FromBytes(const QByteArray& bytes);

    std::optional<FileProblem> Problem; // nothing when the file was read
    QString Title;
    QList<Prophecy> Prophecies; // in file order

private:
    static ProphecyList FromRead(const StudyListBytes& read);
};
