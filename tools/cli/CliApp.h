#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// The command-line front end over the core. `arguments` excludes the program
// name (options may stand before or after the command: CliArguments); what
// the command prints goes to `out` and `err`. Returns the exit code
// (CliExit): 0 when the command found what it looked for, 1 when it found
// nothing (a line on `err` says so), 2 on a usage error or when the program
// folder, the translation or a file it needs cannot be used. `write`, when
// given, is handed `out` whenever what it holds may be written at once (the
// search writes the results of each book as it finishes); it writes and
// empties it.
int RunCli(const QStringList& arguments, const QString& executableFolder, QByteArray& out, QByteArray& err,
           const std::function<void(QByteArray& out)>& write = {});
