/*
 * Checks the list of passages read, walking back and forward through it, and its file. The list
 * runs from the newest step at index 0 to the oldest, and a position marks the step now shown;
 * Record adds to the front and MoveTo changes the position. HistoryBytes and ReadHistoryBytes turn
 * steps into quoted lines and back, and HistoryStore does the same against history.dat in a
 * folder. Short letters stand for passages in the walking tests, so that a whole list can be
 * compared as one string.
 */
#include "history/ReadingHistory.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A semicolon parts several references of one step: "A;B" gives two, a text without one gives a
// single reference.
HistoryStep Step(const QString& reference, const QString& translation = QStringLiteral("KJV"))
{
    return HistoryStep{translation, reference.split(QLatin1Char(';'))};
}

// The references of the steps, newest first, one letter a step for the
// walks below ("D C B A").
QString Letters(const ReadingHistory& history)
{
    QStringList letters;
    for (const HistoryStep& step : history.Steps())
        letters.append(step.Reference());
    return letters.join(QLatin1Char(' '));
}

// Records from left to right, so the last letter ends up first: "A B C D" gives the list D C B A,
// with the position on D.
ReadingHistory Read(const QString& oldestFirst)
{
    ReadingHistory history;
    for (const QString& letter : oldestFirst.split(QLatin1Char(' ')))
        history.Record(Step(letter));
    return history;
}

} // namespace

TEST(ReadingHistory, SamePassageTwiceInARowIsOneStep)
{
    struct Case {
        HistoryStep Second;
        bool NewStep;
    };
    const HistoryStep first{QStringLiteral("KJV"), {QStringLiteral("JOHN 3:16")}};
    // Letter case and outer spaces do not make a passage new, but another translation or a further
    // reference does. A step without references is refused.
    const QList<Case> cases{
        {{QStringLiteral("kjv"), {QStringLiteral(" john 3:16 ")}}, false},
        {{QStringLiteral("WEB"), {QStringLiteral("JOHN 3:16")}}, true},
        {{QStringLiteral("KJV"), {QStringLiteral("JOHN 3:17")}}, true},
        {{QStringLiteral("KJV"), {QStringLiteral("JOHN 3:16"), QStringLiteral("ROMANS 5:8")}}, true},
        {{QStringLiteral("KJV"), {}}, false},
    };
    for (const Case& c : cases) {
        ReadingHistory history;
        ASSERT_TRUE(history.Record(first));
        EXPECT_EQ(history.Record(c.Second), c.NewStep) << c.Second.Caption().toStdString();
        EXPECT_EQ(history.Steps().size(), c.NewStep ? 2 : 1);
        // A refused step leaves the list as it was, with the first step still in front.
        EXPECT_EQ(history.Steps().first(), c.NewStep ? c.Second : first);
    }
    // Not in a row: a step again.
    ReadingHistory aba = Read(QStringLiteral("A B A"));
    EXPECT_EQ(Letters(aba), QStringLiteral("A B A"));
}

TEST(ReadingHistory, BackAndForwardWalkTheListWithoutChangingIt)
{
    ReadingHistory history = Read(QStringLiteral("A B C D"));
    EXPECT_EQ(history.Position(), 0);
    EXPECT_FALSE(history.ForwardIndex());
    // Back means towards older steps, so towards higher indexes; forward is towards 0.
    EXPECT_EQ(history.BackIndex(), 1);

    // Back to the oldest, one step at a time.
    for (qsizetype expected = 1; expected <= 3; ++expected) {
        // BackIndex only names the next older step, and MoveTo goes there. The index may be
        // dereferenced because the loop ends on 3, the oldest, where BackIndex becomes empty.
        ASSERT_TRUE(history.MoveTo(*history.BackIndex()));
        EXPECT_EQ(history.Position(), expected);
    }
    EXPECT_FALSE(history.BackIndex());
    EXPECT_EQ(history.ForwardIndex(), 2);
    ASSERT_TRUE(history.MoveTo(*history.ForwardIndex()));
    EXPECT_EQ(Letters(history), QStringLiteral("D C B A"));
    EXPECT_EQ(history.Position(), 2);

    // Showing the passage of the step stood on again is no new step.
    EXPECT_FALSE(history.Record(Step(QStringLiteral("B"))));
    EXPECT_EQ(history.Position(), 2);

    // Four steps have the indexes 0 to 3. A move outside them is refused and leaves the position
    // alone.
    EXPECT_FALSE(history.MoveTo(4));
    EXPECT_FALSE(history.MoveTo(-1));
    EXPECT_EQ(history.Position(), 2);

    const ReadingHistory empty;
    EXPECT_EQ(empty.Position(), -1);
    EXPECT_FALSE(empty.BackIndex());
    EXPECT_FALSE(empty.ForwardIndex());
}

TEST(ReadingHistory, ANewPassageAfterGoingBackLosesNothing)
{
    struct Case {
        qsizetype StandOn; // chosen from the list before E is read
        QString After;
    };
    // The step stood on moves to the front before the new one is added, and the others keep their
    // order. Standing on 2 in D C B A is standing on B: the list becomes B D C A, then E B D C A,
    // so one step back from E is the passage read before it.
    const QList<Case> cases{
        {0, QStringLiteral("E D C B A")},
        {2, QStringLiteral("E B D C A")}, // back from E returns to B
        {3, QStringLiteral("E A D C B")},
    };
    for (const Case& c : cases) {
        ReadingHistory history = Read(QStringLiteral("A B C D"));
        ASSERT_TRUE(history.MoveTo(c.StandOn));
        ASSERT_TRUE(history.Record(Step(QStringLiteral("E"))));
        EXPECT_EQ(Letters(history), c.After) << c.StandOn;
        EXPECT_EQ(history.Position(), 0);
        EXPECT_EQ(history.BackIndex(), 1);
    }
}

TEST(ReadingHistory, KeepsTheNewestHundred)
{
    ReadingHistory history;
    for (int i = 1; i <= 150; ++i)
        history.Record(Step(QString::number(i)));
    ASSERT_EQ(history.Steps().size(), ReadingHistory::MaxSteps);
    EXPECT_EQ(history.Steps().first().Reference(), QStringLiteral("150"));
    // Steps 1 to 50 have dropped off the old end, leaving 150 down to 51.
    EXPECT_EQ(history.Steps().last().Reference(), QStringLiteral("51"));

    QList<HistoryStep> many;
    for (int i = 0; i < 120; ++i)
        many.append(Step(QString::number(i)));
    // A loaded list is already newest first, so the cut keeps its front, "0" to "99".
    const ReadingHistory loaded(many);
    EXPECT_EQ(loaded.Steps(), many.mid(0, ReadingHistory::MaxSteps));
    EXPECT_EQ(loaded.Position(), 0);
}

TEST(HistoryFile, LinesReadBackAndDamagedOnesAreNamed)
{
    // The awkward fields must survive the round trip: a leading space, quotes inside a name, and a
    // comma within one reference, which must not split it in two.
    const QList<HistoryStep> steps{
        {QStringLiteral("KJV"), {QStringLiteral("JOHN 3:16")}},
        {QStringLiteral("WEB"), {QStringLiteral("GENESIS 1:1"), QStringLiteral(" PSALMS 23")}},
        {QStringLiteral("Mine \"x\", 2"), {QStringLiteral("ROMANS 8:28-30, PSALMS 23")}},
    };
    const QByteArray bytes = HistoryBytes(steps);
    EXPECT_TRUE(bytes.startsWith("\"KJV\",\"JOHN 3:16\"\r\n\"WEB\",\"GENESIS 1:1\",\" PSALMS 23\"\r\n"));
    EXPECT_EQ(ReadHistoryBytes(bytes).Steps, steps);

    const HistoryList damaged = ReadHistoryBytes("\"KJV\",\"JOHN 1\"\r\n"
                                                 "\"KJV\"\r\n"
                                                 "\r\n"
                                                 "\"KJV\",\"JOHN 2\n"
                                                 "\"\",\"JOHN 3\"\n"
                                                 "\"KJV\",\"\"\n"
                                                 "\"WEB\",\"JOHN 4\"");
    EXPECT_EQ(damaged.SkippedLines, (QList<qint64>{2, 4, 5, 6}));
    ASSERT_EQ(damaged.Steps.size(), 2);
    EXPECT_EQ(damaged.Steps.at(1), Step(QStringLiteral("JOHN 4"), QStringLiteral("WEB")));
}

TEST(HistoryStore, WritesTheFileWholeAndReadsItBack)
{
    TempFolder dir;
    const HistoryStore store(dir.Path());
    // No file yet is the ordinary state before the first write, and is told apart from a file that
    // cannot be read.
    EXPECT_TRUE(store.Read().Missing);

    const QList<HistoryStep> steps{Step(QStringLiteral("JOHN 3")), Step(QStringLiteral("JOHN 2"))};
    QString message;
    ASSERT_TRUE(store.Write(steps, &message)) << message.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("history.dat")), HistoryBytes(steps));
    const HistoryList read = store.Read();
    EXPECT_FALSE(read.Missing);
    EXPECT_FALSE(read.Failed);
    EXPECT_EQ(read.Steps, steps);

    // Found without regard to case.
    ASSERT_TRUE(QFile::rename(dir.Path(QStringLiteral("history.dat")), dir.Path(QStringLiteral("History.DAT"))));
    EXPECT_EQ(store.Read().Steps, steps);

    // The message gives the name as it stands on disk, not the one the store would write.
    const QString text = store.SkippedLinesMessage({2, 5});
    EXPECT_TRUE(text.contains(QStringLiteral("History.DAT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2, 5"))) << text.toStdString();
}

TEST(HistoryStore, AnUnreadableFileOrAFolderInTheWayIsReportedAndKept)
{
    TempFolder dir;
    const HistoryStore store(dir.Path());
    ASSERT_TRUE(MakeUnreadable(dir.Path(QStringLiteral("history.dat"))));
    const HistoryList unreadable = store.Read();
    EXPECT_TRUE(unreadable.Failed);
    EXPECT_TRUE(unreadable.Message.contains(QStringLiteral("history.dat"))) << unreadable.Message.toStdString();

    TempFolder other;
    // Writing a file below history.dat makes history.dat itself a folder, which the store can
    // neither read as its file nor replace.
    other.Write(QStringLiteral("history.dat/inside"), "x");
    const HistoryStore blocked(other.Path());
    EXPECT_TRUE(blocked.Read().Failed);
    QString message;
    EXPECT_FALSE(blocked.Write({Step(QStringLiteral("JOHN 1"))}, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("history.dat"))) << message.toStdString();
    // A refused write must not clear away what was in the folder.
    EXPECT_EQ(other.Read(QStringLiteral("history.dat/inside")), QByteArray("x"));
}
