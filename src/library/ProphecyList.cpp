/*
 * Turns lines read from a path or given as bytes into three-field records; both ways meet in
 * FromRead, FromBytes with no problem to report.
 */
#include "library/ProphecyList.h"

ProphecyList ProphecyList::FromRead(const StudyListBytes& read)
{
    return ListOfRead<ProphecyList>(read, 3, [](ProphecyList& list, const QStringList& record) {
        list.Prophecies.append(Prophecy{record.at(0), record.at(1), record.at(2)});
    });
}

ProphecyList ProphecyList::Read(const QString& path)
{
    return FromRead(ReadStudyListBytes(path));
}

ProphecyList ProphecyList::FromBytes(const QByteArray& bytes)
{
    return FromRead(StudyListBytes{std::nullopt, bytes});
}
