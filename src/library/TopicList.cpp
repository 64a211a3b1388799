#include "library/TopicList.h"

#include "bible/RuntimeError.h"
#include "bible/clsBible.h"

namespace {

Topic TopicOfLine(QByteArrayView line)
{
    QStringList fields;
    DecodeRecordLine(line, 2, fields);
    return Topic{fields.at(0), fields.at(1)};
}

// Calls `visit` with every record line of `bytes` until it returns false.
template <typename Visit>
void EachRecordLine(const QByteArray& bytes, Visit visit)
{
    StudyListLines lines(bytes);
    QByteArrayView line;
    if (!lines.Next(line))
        return; // the title line
    while (lines.Next(line)) {
        if (!visit(line))
            return;
    }
}

} // namespace

TopicList TopicList::FromRead(const StudyListBytes& read)
{
    return ListOfRead<TopicList>(read, 2, [](TopicList& list, const QStringList& record) {
        list.Topics.append(Topic{record.at(0), record.at(1)});
        list.m_names.append(record.at(0));
    });
}

TopicList TopicList::Read(const QString& path)
{
    return FromRead(ReadStudyListBytes(path));
}

TopicList TopicList::FromBytes(const QByteArray& bytes)
{
    return FromRead(StudyListBytes{std::nullopt, bytes});
}

std::optional<QList<int>> TopicList::Search(const QString& query) const
{
    return SearchNames(m_names, query);
}

int TopicList::Find(const QString& name) const
{
    const NameKey key(name);
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (key.Matches(m_names.at(i)))
            return static_cast<int>(i);
    }
    return -1;
}

TopicList::FileLookup TopicList::SearchFile(const QString& path, const QString& query)
{
    FileLookup lookup;
    const StudyListBytes read = ReadStudyListBytes(path);
    lookup.Problem = read.Problem;
    const NameQuery search(query);
    if (lookup.Problem || !search.IsSearch())
        return lookup;
    QList<Topic> found;
    EachRecordLine(read.Bytes, [&](QByteArrayView line) {
        const QByteArrayView name = FirstFieldBytes(line);
        if (IsAsciiBytes(name) ? search.MatchesAscii(name) : search.Matches(DecodeFirstField(line)))
            found.append(TopicOfLine(line));
        return true;
    });
    lookup.Found = std::move(found);
    return lookup;
}

TopicList::FileLookup TopicList::FindInFile(const QString& path, const QString& name)
{
    FileLookup lookup;
    const StudyListBytes read = ReadStudyListBytes(path);
    lookup.Problem = read.Problem;
    if (lookup.Problem)
        return lookup;
    const NameKey key(name);
    QList<Topic> found;
    EachRecordLine(read.Bytes, [&](QByteArrayView line) {
        const QByteArrayView first = FirstFieldBytes(line);
        if (IsAsciiBytes(first) ? key.MatchesAscii(first) : key.Matches(DecodeFirstField(line))) {
            found.append(TopicOfLine(line));
            return false;
        }
        return true;
    });
    lookup.Found = std::move(found);
    return lookup;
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
