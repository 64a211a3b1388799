/*
 * Runs the part that file lookups share: join the words, turn away blank input, call `lookup` and
 * map its result to output and exit code.
 */
#include "CliLookup.h"

#include "CliSay.h"

#include "bible/TextUtil.h"

int RunLookupCommand(const QString& usage, const QString& notFound, const QStringList& words, QByteArray& out,
                     QByteArray& err, const std::function<CliLookup(const QString& typed)>& lookup)
{
    const QString typed = words.join(QLatin1Char(' '));
    if (TrimSpaces(typed).isEmpty()) {
        Say(err, usage);
        return CliExit::Failure;
    }
    const CliLookup found = lookup(typed);
    // Tested before Lines, because a file problem usually comes with no lines and would otherwise
    // pass for "not found".
    if (found.Problem) {
        Say(err, FileProblemText(*found.Problem));
        return CliExit::Failure;
    }
    if (found.Lines.isEmpty())
        return NothingFound(err, notFound.arg(TrimSpaces(typed)));
    for (const QString& line : found.Lines)
        out += line.toUtf8() + "\n";
    return CliExit::Ok;
}
