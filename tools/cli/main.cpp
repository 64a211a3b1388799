/*
 * Runs the command line with the program name removed and the executable's folder handed in, then
 * copies the two byte buffers to stdout and stderr and exits with the returned code.
 */
#include "CliApp.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QByteArray out;
    QByteArray err;
    const int code = RunCli(arguments, QCoreApplication::applicationDirPath(), out, err);
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fwrite(err.constData(), 1, static_cast<size_t>(err.size()), stderr);
    return code;
}
