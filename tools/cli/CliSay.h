#pragma once

#include <QByteArray>
#include <QString>

// The exit codes of every command.
namespace CliExit {
constexpr int Ok = 0;           // found (or done)
constexpr int NothingFound = 1; // the command ran and found nothing (one line on stderr says so)
constexpr int Failure = 2;      // a usage error, or a folder or file that cannot be used
} // namespace CliExit

// One line of a command's complaint on `err`: "quorvane-cli: ", the text in
// UTF-8, "\n". Control characters other than the line feeds of a message
// of several lines print as "?".
void Say(QByteArray& err, const QString& text);

// Says `text` (what was not found, with the words typed) on `err`, on one
// line: a line feed prints as "?" too, and a text of over 300 characters is
// cut there, ending in "…". Gives CliExit::NothingFound.
int NothingFound(QByteArray& err, const QString& text);
