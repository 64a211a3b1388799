/*
 * Hands the arguments after the program name to RunCli, which can send output to stdout part by
 * part through the callback, then writes what remains in the two buffers.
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
    const auto write = [](QByteArray& part) {
        std::fwrite(part.constData(), 1, static_cast<size_t>(part.size()), stdout);
        part.resize(0); // keeps its room for the next part
    };
    const int code = RunCli(arguments, QCoreApplication::applicationDirPath(), out, err, write);
    // Comes after the parts written during the run.
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fwrite(err.constData(), 1, static_cast<size_t>(err.size()), stderr);
    return code;
}
