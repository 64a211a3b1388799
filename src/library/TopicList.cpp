#include "library/TopicList.h"

#include "bible/RuntimeError.h"
#include "bible/clsBible.h"
#include "library/ByteScan.h"

#include <cstring>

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

// Calls `visit` with the record lines of `bytes` that hold a place that
// `next(data, size, from)` finds (the first such place from `from` on, the
// size when none), and the place's offset in the line, in file order, until
// it returns false. Each line is visited at most once, at its first place:
// the search goes on after the line. A place on a line's CR or line feed
// counts as a place past the line's end.
template <typename Next, typename Visit>
void EachCandidateLine(const QByteArray& bytes, Next next, Visit visit)
{
    StudyListLines lines(bytes);
    QByteArrayView line;
    if (!lines.Next(line))
        return; // the title line
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = lines.Position(); // a line start
    while (at < size) {
        const qsizetype place = next(data, size, at);
        if (place >= size)
            return;
        const auto* before = static_cast<const char*>(memrchr(data + at, '\n', static_cast<size_t>(place - at)));
        const qsizetype start = before == nullptr ? at : before - data + 1;
        const auto* feed = static_cast<const char*>(std::memchr(data + place, '\n', static_cast<size_t>(size - place)));
        const qsizetype end = feed == nullptr ? size : feed - data;
        const qsizetype length = end > start && data[end - 1] == '\r' ? end - 1 - start : end - start;
        if (!visit(QByteArrayView(data + start, length), place - start))
            return;
        at = end + 1;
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
    const auto test = [&](QByteArrayView line) {
        const QByteArrayView name = FirstFieldBytes(line);
        if (IsAsciiBytes(name) ? search.MatchesAscii(name) : search.Matches(DecodeFirstField(line)))
            found.append(TopicOfLine(line));
        return true;
    };
    const QByteArray word = search.LongestAsciiWord();
    if (word.isEmpty()) {
        EachRecordLine(read.Bytes, test);
    } else {
        // An ASCII name holds the longest word, so it holds the word's first
        // two bytes in either case; any other name holds a byte beyond
        // ASCII. Only the lines whose name holds such a place are looked at.
        const BytePair pair = WordPair(word.constData(), word.size());
        EachCandidateLine(read.Bytes, [&](const char* data, qsizetype size, qsizetype at) {
            return FindBytePair(data, size, at, pair);
        }, [&](QByteArrayView line, qsizetype place) {
            if (place < FirstFieldBytes(line).size())
                test(line);
            return true;
        });
    }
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
    const auto test = [&](QByteArrayView line) {
        const QByteArrayView first = FirstFieldBytes(line);
        if (IsAsciiBytes(first) ? key.MatchesAscii(first) : key.Matches(DecodeFirstField(line))) {
            found.append(TopicOfLine(line));
            return false;
        }
        return true;
    };
    const QString& upper = key.Upper();
    if (upper.isEmpty()) {
        EachRecordLine(read.Bytes, test);
    } else {
        // A name that upper-cases to the key begins with the key's first
        // character in either case when that is ASCII, or else with a byte
        // beyond ASCII: only the lines that begin so are looked at.
        const BytePair pair = LineStartPair(upper.at(0).unicode());
        EachCandidateLine(read.Bytes, [&](const char* data, qsizetype size, qsizetype at) {
            // the line feed before the line: the one that ends the line before
            const qsizetype feed = FindBytePair(data, size, at - 1, pair);
            return feed + 1 < size ? feed + 1 : size;
        }, [&](QByteArrayView line, qsizetype place) { return place != 0 || test(line); });
    }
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
