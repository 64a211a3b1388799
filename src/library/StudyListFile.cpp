#include "library/StudyListFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"

#include <utility>

namespace {

void AddRecord(StudyListFile& list, const QString& line, int fields)
{
    QStringList record = line.split(QLatin1Char('|'));
    while (record.size() < fields)
        record.append(QString());
    list.Records.append(record);
}

StudyListFile ReadLines(TextLineReader& reader, const QString& path, int fields)
{
    StudyListFile list;
    QString line;
    if (reader.ReadLine(line)) {
        list.Title = line;
        while (reader.ReadLine(line))
            AddRecord(list, line, fields);
    }
    if (std::optional<FileProblem> problem = ProblemOf(reader, path)) {
        list = StudyListFile();
        list.Problem = std::move(problem);
    }
    return list;
}

} // namespace

StudyListFile ReadStudyListFile(const QString& path, int fields)
{
    TextLineReader reader;
    reader.Open(path);
    return ReadLines(reader, path, fields);
}

StudyListFile ParseStudyListBytes(const QByteArray& bytes, int fields)
{
    TextLineReader reader;
    reader.OpenBytes(bytes);
    return ReadLines(reader, QString(), fields);
}

std::optional<QList<int>> SearchNames(const QStringList& names, const QString& query)
{
    const QString trimmed = TrimSpaces(query);
    if (trimmed.isEmpty())
        return std::nullopt;
    const QStringList words = trimmed.toUpper().split(QLatin1Char(' '));
    QList<int> found;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).toUpper();
        if (name.isEmpty())
            continue; // not even an empty word occurs in it
        bool all = true;
        for (const QString& word : words) {
            if (!name.contains(word)) {
                all = false;
                break;
            }
        }
        if (all)
            found.append(static_cast<int>(i));
    }
    return found;
}
