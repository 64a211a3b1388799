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
    const TopicList topics = TopicList::Read(path);
    if (topics.Problem) {
        Say(err, FileProblemText(*topics.Problem));
        return CliExit::Failure;
    }

    if (command == QLatin1String("topics")) {
        const std::optional<QList<int>> found = topics.Search(query);
        for (const int position : found.value_or(QList<int>()))
            out += topics.Topics.at(position).Name.toUtf8() + "\n";
        if (!found || found->isEmpty())
            return NothingFound(err,
                                QCoreApplication::translate("Cli", "no topic found for %1").arg(TrimSpaces(query)));
        return CliExit::Ok;
    }

    const int position = topics.Find(query);
    if (position < 0)
        return NothingFound(err, QCoreApplication::translate("Cli", "no topic named %1").arg(query));
    const Topic& topic = topics.Topics.at(position);
    const TopicPassage passage = TopicList::PassageOf(bible, topic.References);
    out += topic.References.toUtf8() + "\n";
    out += passage.Text.toUtf8();
    if (const std::optional<RuntimeError>& error = passage.Error) {
        const QString text = EngineErrorText(error->Number(), error->Description());
        Say(err,
            error->File().isEmpty() ? text : QCoreApplication::translate("Cli", "%1: %2").arg(text, error->File()));
        return CliExit::Failure;
    }
    return CliExit::Ok;
}
