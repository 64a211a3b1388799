#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The passages the main window showed, newest first, and where the reader
// stands among them: Back goes one step down the list (older), Forward one
// step up (newer), and choosing a step of the list goes straight to it.
// Moving through the list never drops or reorders a step; showing a new
// passage while standing on an older step first brings that step to the top
// (it is the passage just read) and puts the new one above it, so Back from
// the new passage returns to where the reader came from and nothing read is
// lost. The list keeps the newest MaxSteps steps.

// One passage shown: the translation folder it was shown in and the
// references it was read from (one reference list, or the pieces of a text
// made of several, each as the engine took it).
struct HistoryStep {
    QString Translation;
    QStringList References;

    // The references as one line: the pieces joined by "; ".
    QString Reference() const;
    // The list's text: "JOHN 3:16 (KJV)".
    QString Caption() const;

    friend bool operator==(const HistoryStep&, const HistoryStep&) = default;
};

// The same passage in the same translation: references and translation
// compared without regard to case or to spaces around them.
bool SamePassage(const HistoryStep& a, const HistoryStep& b);

class ReadingHistory {
public:
    static constexpr qsizetype MaxSteps = 100;

    ReadingHistory() = default;
    // `steps` newest first (beyond MaxSteps left out), standing on the newest.
    explicit ReadingHistory(QList<HistoryStep> steps);

    const QList<HistoryStep>& Steps() const { return m_steps; }
    bool IsEmpty() const { return m_steps.isEmpty(); }
    // The index in Steps() of the step shown now (0: the newest); -1 when the
    // list is empty.
    qsizetype Position() const { return m_steps.isEmpty() ? -1 : m_position; }

    // A passage was shown: a new step on top, unless it is the passage of the
    // step shown now (then nothing changes). Steps without references are
    // not recorded. True when the list changed.
    bool Record(const HistoryStep& step);

    // Where Back and Forward go: the index of the step, or nothing when there
    // is nothing to go to.
    std::optional<qsizetype> BackIndex() const;
    std::optional<qsizetype> ForwardIndex() const;
    // Stands on step `index` (Back, Forward, or a step chosen from the list);
    // the list stays as it is. False, and nothing changed, for an index that
    // is not in the list.
    bool MoveTo(qsizetype index);

private:
    QList<HistoryStep> m_steps;
    qsizetype m_position = 0;
};

// ---- the file ---------------------------------------------------------------

// "history.dat" in the program folder: one step a line, newest first, each
// line the translation and the references as fields in double quotes joined
// by commas ("KJV","JOHN 3:16"); a double quote inside a field is doubled.
// UTF-8 with CR LF, written whole through a temporary file.
inline constexpr char HistoryFileName[] = "history.dat";

// The line (without its line end) of a step.
QString HistoryLine(const HistoryStep& step);
// The step a line holds: a translation and at least one reference, none of
// them empty, every quote closed. Nothing for any other line.
std::optional<HistoryStep> ReadHistoryLine(const QString& line);
// The whole file of `steps`.
QByteArray HistoryBytes(const QList<HistoryStep>& steps);

// What reading the file gave.
struct HistoryList {
    QList<HistoryStep> Steps; // newest first, at most ReadingHistory::MaxSteps
    bool Missing = false;     // no file yet (a first run)
    bool Failed = false;      // it exists but could not be read
    QString Message;          // when Failed: the text to show
    // 1-based numbers of the lines that are not blank and hold no step; they
    // are passed over and the others still load.
    QList<qint64> SkippedLines;
};
// The steps of a file whose content is `bytes` (never Missing or Failed).
HistoryList ReadHistoryBytes(const QByteArray& bytes);

// Reads and writes the history file of a program folder (its name resolved
// without regard to case on every call).
class HistoryStore {
public:
    explicit HistoryStore(const QString& programFolder);

    HistoryList Read() const;
    // Replaces the file by `steps`; false with the text to show in `message`
    // when it could not be written (the old file is then as it was).
    bool Write(const QList<HistoryStep>& steps, QString* message = nullptr) const;
    // The message for damaged lines, said once when the file is read.
    QString SkippedLinesMessage(const QList<qint64>& lines) const;

private:
    QString ShownPath() const;
    QString m_path;
};
