/*
 * Reads a study list from a path or from bytes through one shared loop, the first line as title
 * and the rest as split, padded records, and words the message for a failed read. SearchNames
 * works apart from this, on a plain list of names.
 */
#include "library/StudyListFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"

namespace {

void AddRecord(StudyListFile& list, const QString& line, int fields)
{
    QStringList record = line.split(QLatin1Char('|'));
    // An empty line splits into one empty field and is padded like any other, so callers can index
    // up to fields - 1 without checking.
    while (record.size() < fields)
        record.append(QString());
    list.Records.append(record);
}

StudyListFile ReadLines(TextLineReader& reader, int fields)
{
    StudyListFile list;
    list.State = StudyListState::Read;
    QString line;
    if (reader.ReadLine(line)) {
        list.Title = line;
        while (reader.ReadLine(line))
            AddRecord(list, line, fields);
    }
    // An error ends the loop above just as the end of the file does, so the title and records
    // gathered until then are replaced as a whole.
    if (reader.Failed()) {
        list = StudyListFile();
        list.State = StudyListState::Unreadable;
        list.Error = reader.ErrorString();
    }
    return list;
}

} // namespace

StudyListFile ReadStudyListFile(const QString& path, int fields)
{
    TextLineReader reader;
    if (!reader.Open(path)) {
        StudyListFile list;
        list.State = reader.Missing() ? StudyListState::Missing : StudyListState::Unreadable;
        list.Error = reader.ErrorString();
        return list;
    }
    return ReadLines(reader, fields);
}

StudyListFile ParseStudyListBytes(const QByteArray& bytes, int fields)
{
    TextLineReader reader;
    reader.OpenBytes(bytes);
    return ReadLines(reader, fields);
}

QString StudyListFileMessage(const QString& shownName, StudyListState state, const QString& error)
{
    QString what;
    switch (state) {
    case StudyListState::Read: return QString();
    case StudyListState::Missing: what = QStringLiteral(" is missing."); break;
    case StudyListState::Unreadable: what = QStringLiteral(" cannot be read (") + error + QStringLiteral(")."); break;
    }
    return shownName + what + QStringLiteral("  Feature will be disabled.") + CrLf
           + QStringLiteral("Reinstall the program to restore it");
}

QString StudyListFileMessage(const QString& shownName, const StudyListFile& file)
{
    return StudyListFileMessage(shownName, file.State, file.Error);
}

// For "son lost" the words are SON and LOST, and "The Lost Son" matches because it contains both.
// An empty list means a search without matches, unlike nullopt.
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
