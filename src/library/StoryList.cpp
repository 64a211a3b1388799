/*
 * Reads stories from a path or from bytes through FromRead; the references field stays whole until
 * ReferencesOf splits it.
 */
#include "library/StoryList.h"

StoryList StoryList::FromRead(const StudyListBytes& read)
{
    return ListOfRead<StoryList>(read, 2, [](StoryList& list, const QStringList& record) {
        list.Stories.append(Story{record.at(0), record.at(1)});
    });
}

StoryList StoryList::Read(const QString& path)
{
    return FromRead(ReadStudyListBytes(path));
}

StoryList StoryList::FromBytes(const QByteArray& bytes)
{
    return FromRead(StudyListBytes{std::nullopt, bytes});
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
    // Splitting an empty text would give one empty piece, so it is answered before the split.
    if (field.isEmpty())
        return {};
    return field.split(QLatin1Char(';'));
}
