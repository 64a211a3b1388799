#include "library/TopicList.h"

#include "bible/RuntimeError.h"
#include "bible/clsBible.h"

TopicList TopicList::From(const StudyListFile& file)
{
    TopicList list;
    list.Problem = file.Problem;
    list.Title = file.Title;
    list.Topics.reserve(file.Records.size());
    list.m_names.reserve(file.Records.size());
    list.m_upperNames.reserve(file.Records.size());
    for (const QStringList& record : file.Records) {
        list.Topics.append(Topic{record.at(0), record.at(1)});
        list.m_names.append(record.at(0));
        list.m_upperNames.append(record.at(0).toUpper());
    }
    return list;
}

TopicList TopicList::Read(const QString& path)
{
    return From(ReadStudyListFile(path, 2));
}

TopicList TopicList::FromBytes(const QByteArray& bytes)
{
    return From(ParseStudyListBytes(bytes, 2));
}

std::optional<QList<int>> TopicList::Search(const QString& query) const
{
    // the names are in capitals already: upper-casing them again is a scan
    // that changes nothing and copies nothing
    return SearchNames(m_upperNames, query);
}

int TopicList::Find(const QString& name) const
{
    const QString wanted = name.toUpper();
    const qsizetype at = m_upperNames.indexOf(wanted);
    return static_cast<int>(at);
}

QString TopicList::TitleOf(const Topic& topic)
{
    return topic.Name + QStringLiteral(" - ") + topic.References;
}

QStringList TopicList::PiecesOf(const QString& references)
{
    return references.split(QLatin1Char(';'));
}

TopicPassage TopicList::PassageOf(clsBible& bible, const QString& references)
{
    TopicPassage passage;
    // Each book is read once for the whole topic.
    const clsBible::BookCache cache(bible);
    for (const QString& piece : PiecesOf(references)) {
        try {
            passage.Text += bible.Passagebystandard(piece);
        } catch (const RuntimeError& error) {
            if (!passage.Error)
                passage.Error = error;
        }
    }
    return passage;
}
