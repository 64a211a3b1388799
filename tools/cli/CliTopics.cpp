/*
 * Serves two commands that share their input check and file handling: "topics" lists the names of
 * the topics a query finds, and any other `command` value is treated as "topic", which prints one
 * topic's references and their passage. The lookup in topics.dat gives both the same kind of
 * result, so a file problem is handled once, before the two part ways.
 */
#include "CliTopics.h"

#include "CliSay.h"

#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "library/TopicList.h"
#include "platform/CaseInsensitivePath.h"

int RunTopicsCommand(const QString& command, const QStringList& words, const QString& home, clsBible& bible,
                     QByteArray& out, QByteArray& err)
{
    const QString query = words.join(QLatin1Char(' '));
    if (TrimSpaces(query).isEmpty()) {
        Say(err, command == QLatin1String("topics") ? QCoreApplication::translate("Cli", "topics needs a query")
                                                    : QCoreApplication::translate("Cli", "topic needs a topic name"));
        return CliExit::Failure;
    }
    const QString path = JoinPath(home, QStringLiteral("topics.dat"), QStringLiteral("/"));
    // only the names compared and the topics shown are decoded
    const bool search = command == QLatin1String("topics");
    const TopicList::FileLookup lookup =
        search ? TopicList::SearchFile(path, query) : TopicList::FindInFile(path, query);
    if (lookup.Problem) {
        Say(err, FileProblemText(*lookup.Problem));
        return CliExit::Failure;
    }

    // A lookup without a value counts as an empty list, so both branches need only test isEmpty.
    const QList<Topic> found = lookup.Found.value_or(QList<Topic>());
    if (search) {
        for (const Topic& topic : found)
            out += topic.Name.toUtf8() + "\n";
        if (found.isEmpty())
            return NothingFound(err,
                                QCoreApplication::translate("Cli", "no topic found for %1").arg(TrimSpaces(query)));
        return CliExit::Ok;
    }

    if (found.isEmpty())
        return NothingFound(err, QCoreApplication::translate("Cli", "no topic named %1").arg(query));
    // Only the first topic found is shown; the check above makes sure there is one.
    const Topic& topic = found.first();
    const TopicPassage passage = TopicList::PassageOf(bible, topic.References);
    out += topic.References.toUtf8() + "\n";
    out += passage.Text.toUtf8();
    // The references and whatever text PassageOf gathered are already in `out` by now, so a
    // failure here can come with partial output. The error's file name is added after a colon when
    // it has one.
    if (const std::optional<RuntimeError>& error = passage.Error) {
        const QString text = EngineErrorText(error->Number(), error->Description());
        Say(err,
            error->File().isEmpty() ? text : QCoreApplication::translate("Cli", "%1: %2").arg(text, error->File()));
        return CliExit::Failure;
    }
    return CliExit::Ok;
}
