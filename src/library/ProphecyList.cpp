#include "library/ProphecyList.h"

ProphecyList ProphecyList::FromRead(const StudyListBytes& read)
{
    ProphecyList list;
    if (read.Problem) {
        list.Problem = read.Problem;
        return list;
    }
    ParseStudyList(
        read.Bytes, 3, [&](const QString& title) { list.Title = title; },
        [&](const QStringList& record) {
            list.Prophecies.append(Prophecy{record.at(0), record.at(1), record.at(2)});
        });
    return list;
}

ProphecyList ProphecyList::Read(const QString& path)
{
    return FromRead(ReadStudyListBytes(path));
}

ProphecyList ProphecyList::FromBytes(const QByteArray& bytes)
{
    return FromRead(StudyListBytes{std::nullopt, bytes});
}
