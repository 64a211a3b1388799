#include "library/ProphecyList.h"

ProphecyList ProphecyList::From(const StudyListFile& file)
{
    ProphecyList list;
    list.Problem = file.Problem;
    list.Title = file.Title;
    for (const QStringList& record : file.Records)
        list.Prophecies.append(Prophecy{record.at(0), record.at(1), record.at(2)});
    return list;
}

ProphecyList ProphecyList::Read(const QString& path)
{
    return From(ReadStudyListFile(path, 3));
}

ProphecyList ProphecyList::FromBytes(const QByteArray& bytes)
{
    return From(ParseStudyListBytes(bytes, 3));
}
