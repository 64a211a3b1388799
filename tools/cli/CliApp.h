#pragma once

#include <QByteArray>
#include <QStringList>

// The command-line front end over the core. `arguments` excludes the program
// name; what the command prints goes to `out` and `err`. Returns the exit
// code: 0 when the command ran, 2 on a usage error or when the program folder,
// the translation or its maps cannot be used.
int RunCli(const QStringList& arguments, const QString& executableFolder, QByteArray& out, QByteArray& err);
