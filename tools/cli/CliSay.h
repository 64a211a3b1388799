#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The exit codes of every command.
namespace CliExit {
constexpr int Ok = 0;           // found (or done)
constexpr int NothingFound = 1; // the command ran and found nothing (one line on stderr says so)
constexpr int Failure = 2;      // a usage error, or a folder or file that cannot be used
} // namespace CliExit

// Every exit code with what it means, as the manual page gives it.
struct CliExitInfo {
    int Code;
    const char* Description; // (QT_TRANSLATE_NOOP "CliUsage"; `word` marks a literal word)
};
// clang-format off
constexpr CliExitInfo CliExitCodes[] = {
    {CliExit::Ok,
     QT_TRANSLATE_NOOP("CliUsage", "The command found what it was asked for (a search that stops at its limit "
                                   "included: the too-many-results message goes to standard error).")},
    {CliExit::NothingFound,
     QT_TRANSLATE_NOOP("CliUsage", "It found nothing: a reference that names no book or no verse, a search without "
                                   "a result, a word or name that is not in its file. Nothing is printed on "
                                   "standard output; a line on standard error says so.")},
    {CliExit::Failure,
     QT_TRANSLATE_NOOP("CliUsage", "The command line is wrong, or the program folder, the translation, its book "
                                   "maps or a file the command reads cannot be used (a line on standard error "
                                   "names the problem).")},
};
// clang-format on

// One line of a command's complaint on `err`: "quorvane-cli: ", the text in
// UTF-8, "\n". Control characters other than the line feeds of a message
// of several lines print as "?".
void Say(QByteArray& err, const QString& text);

// Says `text` (what was not found, with the words typed) on `err`, on one
// line: a line feed prints as "?" too, and a text of over 300 characters is
// cut there, ending in "…". Gives CliExit::NothingFound.
int NothingFound(QByteArray& err, const QString& text);
