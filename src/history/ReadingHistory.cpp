/*
 * Keeps the passages read as a list, newest first, with a position in it, and stores such a list
 * as text with one step per line. Record puts a new step on top, BackIndex and ForwardIndex tell
 * where a move would lead, and MoveTo carries it out. HistoryStore reads and writes the steps
 * without knowing the position. Both sides hold the list to MaxSteps by dropping from its end,
 * where the oldest steps are.
 */
#include "history/ReadingHistory.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bookmarks/BookmarkStore.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

bool SameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Wraps a field in quotes and doubles those inside it, so a"b becomes "a""b". CR LF is replaced
// before the single LF; the other way round, the LF would go first and leave a stray CR behind.
QString Quoted(QString field)
{
    // A line break would end the line inside the field.
    field.replace(CrLf, QStringLiteral(" "));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace

QString HistoryStep::Reference() const
{
    return References.join(QStringLiteral("; "));
}

QString HistoryStep::Caption() const
{
    return QCoreApplication::translate("ReadingHistory", "%1 (%2)").arg(Reference(), Translation);
}

// The references must match in number and order, since std::equal with both ends given is false
// for lists of different length. Letter case and outer spaces do not count.
bool SamePassage(const HistoryStep& a, const HistoryStep& b)
{
    return SameText(a.Translation, b.Translation)
           && std::equal(a.References.begin(), a.References.end(), b.References.begin(), b.References.end(), SameText);
}

ReadingHistory::ReadingHistory(QList<HistoryStep> steps) : m_steps(std::move(steps))
{
    if (m_steps.size() > MaxSteps)
        m_steps.resize(MaxSteps);
}

// Returns true only when the list changed. With steps A B C D and the position on C, recording E
// first moves C to the front (C A B D) and then puts E above it (E C A B D), so going back from E
// leads to C.
bool ReadingHistory::Record(const HistoryStep& step)
{
    if (step.References.isEmpty())
        return false;
    // Compared with the current step only; the same passage further down the list stays there as a
    // step of its own.
    if (!m_steps.isEmpty() && SamePassage(m_steps.at(m_position), step))
        return false;
    // The step left is the passage read last: it goes on top, below the new one.
    if (m_position > 0)
        m_steps.move(m_position, 0);
    m_steps.prepend(step);
    m_position = 0;
    // The position is already 0, so cutting the end cannot leave it outside the list.
    if (m_steps.size() > MaxSteps)
        m_steps.resize(MaxSteps);
    return true;
}

// Back means older, which is a higher index; there is nothing at the last step or in an empty
// list.
std::optional<qsizetype> ReadingHistory::BackIndex() const
{
    if (m_position + 1 < m_steps.size())
        return m_position + 1;
    return std::nullopt;
}

std::optional<qsizetype> ReadingHistory::ForwardIndex() const
{
    if (!m_steps.isEmpty() && m_position > 0)
        return m_position - 1;
    return std::nullopt;
}

// Moves the position and leaves the order alone, so forward still works until Record rearranges
// the steps.
bool ReadingHistory::MoveTo(qsizetype index)
{
    if (index < 0 || index >= m_steps.size())
        return false;
    m_position = index;
    return true;
}

// ---- the file ---------------------------------------------------------------

QString HistoryLine(const HistoryStep& step)
{
    QStringList fields{Quoted(step.Translation)};
    for (const QString& reference : step.References)
        fields.append(Quoted(reference));
    return fields.join(QLatin1Char(','));
}

// A line needs a translation and at least one reference. One blank field refuses the whole line,
// rather than giving a step with a gap in it.
std::optional<HistoryStep> ReadHistoryLine(const QString& line)
{
    bool complete = true;
    QStringList fields = ReadBookmarkFields(line, &complete);
    if (!complete || fields.size() < 2)
        return std::nullopt;
    if (std::any_of(fields.begin(), fields.end(), [](const QString& field) { return field.trimmed().isEmpty(); }))
        return std::nullopt;
    HistoryStep step;
    // The translation is taken off the front first, so that what remains in `fields` is the
    // references alone.
    step.Translation = fields.takeFirst();
    step.References = std::move(fields);
    return step;
}

QByteArray HistoryBytes(const QList<HistoryStep>& steps)
{
    QString text;
    for (const HistoryStep& step : steps)
        text += HistoryLine(step) + CrLf;
    return text.toUtf8();
}

namespace {

// Blank lines are passed over but still counted, so a reported number is the line's place in the
// file, from 1. Lines beyond MaxSteps are still parsed, and damaged ones among them are reported
// too.
void ReadLines(const QStringList& lines, HistoryList& list)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        if (const std::optional<HistoryStep> step = ReadHistoryLine(lines.at(i))) {
            if (list.Steps.size() < ReadingHistory::MaxSteps)
                list.Steps.append(*step);
        } else {
            list.SkippedLines.append(i + 1);
        }
    }
}

} // namespace

HistoryList ReadHistoryBytes(const QByteArray& bytes)
{
    HistoryList list;
    ReadLines(SplitTextLines(bytes), list);
    return list;
}

HistoryStore::HistoryStore(const QString& programFolder)
    : m_path(JoinPath(programFolder, QString::fromLatin1(HistoryFileName), QStringLiteral("/")))
{}

// A file that does not exist gives Missing with no message; a path that cannot be resolved or read
// gives Failed with one.
HistoryList HistoryStore::Read() const
{
    HistoryList list;
    const QString resolved = CaseInsensitivePath(m_path);
    if (!resolved.isEmpty() && !QFileInfo::exists(resolved)) {
        list.Missing = true;
        return list;
    }
    bool ok = false;
    // This reason stands when `resolved` is empty, as ReadTextLines is then not called and `ok`
    // stays false.
    QString reason = NameLeavesFolderReason();
    const QStringList lines = resolved.isEmpty() ? QStringList() : ReadTextLines(resolved, &ok, &reason);
    if (!ok || QFileInfo(resolved).isDir()) {
        list.Failed = true;
        list.Message = QCoreApplication::translate("ReadingHistory",
                                                   "Could not read the history from '%1': %2. The passages read in "
                                                   "this run are not kept.")
                           .arg(ShownPath(), reason);
        return list;
    }
    ReadLines(lines, list);
    return list;
}

// `message` may be null, and it is set only on failure.
bool HistoryStore::Write(const QList<HistoryStep>& steps, QString* message) const
{
    const QString resolved = CaseInsensitivePath(m_path);
    QString reason = NameLeavesFolderReason();
    if (!resolved.isEmpty() && SaveFileWhole(resolved, HistoryBytes(steps), &reason))
        return true;
    if (message != nullptr)
        *message = QCoreApplication::translate("ReadingHistory", "Could not save the history to '%1': %2.")
                       .arg(ShownPath(), reason);
    return false;
}

QString HistoryStore::SkippedLinesMessage(const QList<qint64>& lines) const
{
    QStringList numbers;
    for (const qint64 line : lines)
        numbers.append(QString::number(line));
    const QString text =
        lines.size() == 1
            ? QCoreApplication::translate("ReadingHistory",
                                          "'%1' is damaged: line %2 holds no passage and was left out of the history.")
            : QCoreApplication::translate(
                "ReadingHistory", "'%1' is damaged: lines %2 hold no passage and were left out of the history.");
    // Both values go in with one arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    return text.arg(ShownPath(), numbers.join(QStringLiteral(", ")));
}

QString HistoryStore::ShownPath() const
{
    return DisplayPathOnDisk(m_path);
}
