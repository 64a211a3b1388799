// quorvane-defaults: writes the first-start record files general.cfg and
// display.cfg into a program folder. A file that exists is the user's and is
// left alone unless --force is given.
//
//   quorvane-defaults --out DIR [--force]
#include "platform/CaseInsensitivePath.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// Writes default general and display settings into the folder given, creating it first when
// needed. Each file is checked on its own, so a folder that holds one of them still gets the
// other. A file already there counts as done, and a run that writes none ends with 0. Exit code 1
// means the folder or a file could not be written; a file written before the failure stays.
int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QString out;
    bool force = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--out") && i + 1 < arguments.size())
            out = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--force"))
            force = true;
        else
            out.clear(), i = arguments.size();
    }
    // An unknown word, or a last --out with no folder after it, clears out and ends the loop, so
    // this test covers them as well as a missing --out.
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: quorvane-defaults --out DIR [--force]\n");
        return 2;
    }
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "quorvane-defaults: cannot create %s\n", qPrintable(out));
        return 1;
    }
    const QString general = JoinPath(out, QStringLiteral("general.cfg"), QStringLiteral("/"));
    const QString display = JoinPath(out, QStringLiteral("display.cfg"), QStringLiteral("/"));
    int written = 0;
    if (force || !QFileInfo::exists(general)) {
        if (!WriteGeneralSettings(general, DefaultGeneralSettings())) {
            std::fprintf(stderr, "quorvane-defaults: cannot write %s\n", qPrintable(general));
            return 1;
        }
        ++written;
    }
    if (force || !QFileInfo::exists(display)) {
        if (!WriteDisplaySettings(display, DefaultDisplaySettings())) {
            std::fprintf(stderr, "quorvane-defaults: cannot write %s\n", qPrintable(display));
            return 1;
        }
        ++written;
    }
    std::fprintf(stderr, "quorvane-defaults: %d file(s) written in %s\n", written, qPrintable(out));
    return 0;
}
