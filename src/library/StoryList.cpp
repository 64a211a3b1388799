#include "library/StoryList.h"

StoryList StoryList::From(const StudyListFile& file)
{
    StoryList list;
    list.Problem = file.Problem;
    list.Title = file.Title;
    for (const QStringList& record : file.Records)
        list.Stories.append(Story{record.at(0), record.at(1)});
    return list;
}

StoryList StoryList::Read(const QString& path)
{
    return From(ReadStudyListFile(path, 2));
}

StoryList StoryList::FromBytes(const QByteArray& bytes)
{
    return From(ParseStudyListBytes(bytes, 2));
}

QStringList StoryList::Names() const
{
    QStringList names;
    names.reserve(Stories.size());
    for (const Story& story : Stories)
        names.append(story.Name);
    return names;
}

QStringList StoryList::ReferencesOf(const QString& field)
{
    if (field.isEmpty())
        return {};
    return field.split(QLatin1Char(';'));
}
