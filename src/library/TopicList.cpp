#include "library/TopicList.h"

#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "bible/clsBible.h"
#include "library/ByteScan.h"

#include <algorithm>
#include <cstring>

namespace {

Topic TopicOfLine(QByteArrayView line)
{
    if (IsAsciiBytes(line)) {
        // "|" is one byte in UTF-8 and in Windows-1252 alike: the fields are
        // the bytes between, and ASCII decodes alike in both
        const qsizetype bar = line.indexOf('|');
        if (bar < 0)
            return Topic{QString::fromLatin1(line), QString()};
        const QByteArrayView rest = line.sliced(bar + 1);
        const qsizetype next = rest.indexOf('|');
        return Topic{QString::fromLatin1(line.first(bar)), QString::fromLatin1(next < 0 ? rest : rest.first(next))};
    }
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

// Calls `visit` with the lines of data[at, size) (`at` a line start, the
// bytes whole lines) that hold a place that `next(data, size, from)` finds
// (the first such place from `from` on, the size when none), and the place's
// offset in the line, in order, until it returns false (then false). Each
// line is visited at most once, at its first place: the search goes on
// after the line. A place on a line's CR or line feed counts as a place past
// the line's end.
template <typename Next, typename Visit>
bool VisitCandidateLines(const char* data, qsizetype size, qsizetype at, Next& next, Visit& visit)
{
    while (at < size) {
        const qsizetype place = next(data, size, at);
        if (place >= size)
            return true;
        const auto* before = static_cast<const char*>(memrchr(data + at, '\n', static_cast<size_t>(place - at)));
        const qsizetype start = before == nullptr ? at : before - data + 1;
        const auto* feed = static_cast<const char*>(std::memchr(data + place, '\n', static_cast<size_t>(size - place)));
        const qsizetype end = feed == nullptr ? size : feed - data;
        const qsizetype length = end > start && data[end - 1] == '\r' ? end - 1 - start : end - start;
        if (!visit(QByteArrayView(data + start, length), place - start))
            return false;
        at = end + 1;
    }
    return true;
}

// VisitCandidateLines over the record lines of the file at `path` (the
// title line passed over), read in blocks of whole lines: a block is looked
// at while it is still in the processor's cache, and no copy of the whole
// file is made. Once `visit` returns false the rest is still read, so that
// a read error is reported as a whole read would report it.
template <typename Next, typename Visit>
std::optional<FileProblem> EachCandidateLineOfFile(const QString& path, Next next, Visit visit)
{
    QFile file;
    if (std::optional<FileProblem> problem = OpenStudyFile(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return problem;
    constexpr qsizetype Block = 64 * 1024;
    QByteArray buffer;
    qsizetype kept = 0; // the bytes at the buffer's start not yet looked at
    bool title = true;  // the title line is still to be passed over
    bool visiting = true;
    for (;;) {
        if (buffer.size() < kept + Block)
            buffer.resize(kept + Block);
        const qint64 got = file.read(buffer.data() + kept, Block);
        if (got < 0)
            return FileProblem::Unreadable(path, file.errorString());
        const bool end = got == 0;
        if (!visiting) {
            if (end)
                return std::nullopt;
            continue; // kept is 0
        }
        const qsizetype filled = kept + static_cast<qsizetype>(got);
        const char* data = buffer.constData();
        qsizetype limit = filled; // whole lines only, but at the end
        if (!end) {
            const auto* last = static_cast<const char*>(memrchr(data, '\n', static_cast<size_t>(filled)));
            limit = last == nullptr ? 0 : last - data + 1;
        }
        qsizetype at = 0;
        if (title && limit > 0) {
            const auto* feed = static_cast<const char*>(std::memchr(data, '\n', static_cast<size_t>(limit)));
            at = feed == nullptr ? limit : feed - data + 1;
            title = false;
        }
        if (!title)
            visiting = VisitCandidateLines(data, limit, at, next, visit);
        if (end)
            return std::nullopt;
        kept = visiting ? filled - limit : 0;
        if (kept > 0)
            std::memmove(buffer.data(), data + limit, static_cast<size_t>(kept));
    }
}

} // namespace

// ---- the topics as lines ------------------------------------------------------------

QByteArrayView TopicLines::LineAt(qsizetype i) const
{
    const qsizetype start = m_starts.at(i);
    qsizetype end = m_starts.at(i + 1) - 1;
    // a CR before the line feed is part of the line end (a last line
    // without a line feed keeps it)
    if (end > start && end < m_bytes.size() && m_bytes.at(end - 1) == '\r')
        --end;
    return QByteArrayView(m_bytes.constData() + start, end - start);
}

Topic TopicLines::at(qsizetype i) const
{
    return TopicOfLine(LineAt(i));
}

QString TopicLines::NameAt(qsizetype i) const
{
    const QByteArrayView line = LineAt(i);
    const QByteArrayView name = FirstFieldBytes(line);
    return IsAsciiBytes(name) ? QString::fromLatin1(name) : DecodeFirstField(line);
}

// ---- the list ------------------------------------------------------------------

TopicList TopicList::FromRead(const StudyListBytes& read)
{
    TopicList list;
    if (read.Problem) {
        list.Problem = read.Problem;
        return list;
    }
    const QByteArray& bytes = read.Bytes;
    StudyListLines lines(bytes);
    QByteArrayView line;
    if (!lines.Next(line))
        return list;
    list.Title = DecodeTextLine(line.data(), line.size());
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = lines.Position();
    if (at >= size)
        return list; // the title alone
    // room for every line start at once: one allocation
    qsizetype left = size; // more than the line feeds: counts them all
    (void)SkipLineFeeds(data, size, at, left);
    QList<qsizetype> starts;
    starts.reserve(size - left + 2);
    while (at < size) {
        starts.append(at);
        const auto* feed = static_cast<const char*>(std::memchr(data + at, '\n', static_cast<size_t>(size - at)));
        at = feed == nullptr ? size + 1 : feed - data + 1;
    }
    starts.append(at);
    list.Topics.m_bytes = bytes;
    list.Topics.m_starts = std::move(starts);
    return list;
}

TopicList TopicList::Read(const QString& path)
{
    return FromRead(ReadStudyListBytes(path));
}

TopicList TopicList::FromBytes(const QByteArray& bytes)
{
    return FromRead(StudyListBytes{std::nullopt, bytes});
}

QStringList TopicList::Names() const
{
    QStringList names;
    names.reserve(Topics.size());
    for (qsizetype i = 0; i < Topics.size(); ++i)
        names.append(Topics.NameAt(i));
    return names;
}

std::optional<QList<int>> TopicList::Search(const QString& query) const
{
    const NameQuery search(query);
    if (!search.IsSearch())
        return std::nullopt;
    QList<int> found;
    if (Topics.isEmpty())
        return found;
    const auto matches = [&](QByteArrayView line) {
        const QByteArrayView name = FirstFieldBytes(line);
        return IsAsciiBytes(name) ? search.MatchesAscii(name) : search.Matches(DecodeFirstField(line));
    };
    const QByteArray word = search.LongestAsciiWord();
    if (word.isEmpty()) {
        // a word beyond ASCII: every name is looked at
        for (qsizetype i = 0; i < Topics.size(); ++i) {
            if (matches(Topics.LineAt(i)))
                found.append(static_cast<int>(i));
        }
        return found;
    }
    // Only the lines whose name holds the longest word in either case or a
    // byte beyond ASCII are looked at (see SearchFile).
    const char* data = Topics.m_bytes.constData();
    const auto next = [&](const char* bytes, qsizetype size, qsizetype at) {
        return FindWordOrHigh(bytes, size, at, word);
    };
    // the lines come in file order: the topic of each is found by walking
    // the line starts on from the last one's
    const QList<qsizetype>& starts = Topics.m_starts;
    qsizetype topic = 0;
    const auto visit = [&](QByteArrayView line, qsizetype place) {
        if (place < FirstFieldBytes(line).size() && matches(line)) {
            const qsizetype start = line.data() - data;
            while (starts.at(topic) < start)
                ++topic;
            found.append(static_cast<int>(topic));
        }
        return true;
    };
    (void)VisitCandidateLines(data, Topics.m_bytes.size(), Topics.m_starts.first(), next, visit);
    return found;
}

int TopicList::Find(const QString& name) const
{
    const NameKey key(name);
    for (qsizetype i = 0; i < Topics.size(); ++i) {
        const QByteArrayView line = Topics.LineAt(i);
        const QByteArrayView first = FirstFieldBytes(line);
        if (IsAsciiBytes(first) ? key.MatchesAscii(first) : key.Matches(DecodeFirstField(line)))
            return static_cast<int>(i);
    }
    return -1;
}

TopicList::FileLookup TopicList::SearchFile(const QString& path, const QString& query)
{
    FileLookup lookup;
    const NameQuery search(query);
    QList<Topic> found;
    const auto test = [&](QByteArrayView line) {
        const QByteArrayView name = FirstFieldBytes(line);
        if (IsAsciiBytes(name) ? search.MatchesAscii(name) : search.Matches(DecodeFirstField(line)))
            found.append(TopicOfLine(line));
        return true;
    };
    const QByteArray word = search.LongestAsciiWord();
    if (word.isEmpty()) {
        // a word beyond ASCII (or no search): every line is looked at
        const StudyListBytes read = ReadStudyListBytes(path);
        lookup.Problem = read.Problem;
        if (lookup.Problem || !search.IsSearch())
            return lookup;
        EachRecordLine(read.Bytes, test);
    } else {
        // An ASCII name holds the longest word in either case; any other
        // name holds a byte beyond ASCII. Only the lines whose name holds
        // such a place are looked at.
        const auto next = [&](const char* data, qsizetype size, qsizetype at) {
            return FindWordOrHigh(data, size, at, word);
        };
        lookup.Problem = EachCandidateLineOfFile(path, next, [&](QByteArrayView line, qsizetype place) {
            if (place < FirstFieldBytes(line).size())
                test(line);
            return true;
        });
        if (lookup.Problem)
            return lookup;
    }
    lookup.Found = std::move(found);
    return lookup;
}

TopicList::FileLookup TopicList::FindInFile(const QString& path, const QString& name)
{
    FileLookup lookup;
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
        // an empty name: every line is looked at
        const StudyListBytes read = ReadStudyListBytes(path);
        lookup.Problem = read.Problem;
        if (lookup.Problem)
            return lookup;
        EachRecordLine(read.Bytes, test);
    } else {
        // A name that upper-cases to the key begins with the key's first
        // character in either case when that is ASCII, or else with a byte
        // beyond ASCII: only the lines that begin so are looked at.
        const BytePair pair = LineStartPair(upper.at(0).unicode());
        const auto next = [&](const char* data, qsizetype size, qsizetype at) {
            const char first = data[at];
            if (static_cast<char>(first | pair.SecondCase) == pair.Second || static_cast<unsigned char>(first) >= 0x80)
                return at;
            const qsizetype feed = FindBytePair(data, size, at, pair);
            return feed + 1 < size ? feed + 1 : size;
        };
        lookup.Problem = EachCandidateLineOfFile(path, next, [&](QByteArrayView line, qsizetype place) {
            return place != 0 || test(line);
        });
        if (lookup.Problem)
            return lookup;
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
