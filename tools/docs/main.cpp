// quorvane-docs: writes the parts of the documents that the program itself
// describes (the menus' shortcuts in the help, the usage of the command
// lines in the manual pages and the README) between their markers.
//
//   quorvane-docs --home DIR [--check] SOURCE
//
// The main window is opened offscreen over a copy of the program folder DIR,
// and its menus are read. Every generated block of SOURCE's README.md,
// data/help/*.html and packaging/*.1 is rewritten; with --check nothing is
// written, and the documents whose blocks differ are listed (exit code 1).
#include "DocBlocks.h"
#include "GeneratedDocs.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int Usage()
{
    std::fputs("usage: quorvane-docs --home DIR [--check] SOURCE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    QString home;
    QString source;
    bool check = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--home") && i + 1 < arguments.size())
            home = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--check"))
            check = true;
        else if (!arguments.at(i).startsWith(QLatin1String("--")) && source.isEmpty())
            source = arguments.at(i);
        else
            return Usage();
    }
    if (home.isEmpty() || source.isEmpty())
        return Usage();

    QTemporaryDir copy;
    if (!copy.isValid() || !CopyFolderFiles(QDir(home).absolutePath(), copy.path())) {
        std::fprintf(stderr, "quorvane-docs: cannot copy %s\n", qPrintable(home));
        return 2;
    }
    Program program(copy.path());
    program.SetAutomaticDialogs(true);
    program.ConnectWindows();
    const QMenuBar* menus = nullptr;
    if (program.StartUp() && program.MainWindowIfOpen() != nullptr)
        menus = program.MainWindowHost().OwnerWidget()->findChild<QMenuBar*>();
    if (menus == nullptr) {
        std::fprintf(stderr, "quorvane-docs: the main window did not open over %s\n", qPrintable(home));
        return 2;
    }
    const QHash<QString, QString> blocks = GeneratedDocBlocks(*menus);

    int differing = 0;
    for (const QString& name : DocumentFiles(source)) {
        QFile file(source + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "quorvane-docs: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        QString problem;
        FindDocBlocks(text, problem);
        QStringList unknown;
        const QString rewritten = ReplaceDocBlocks(text, blocks, unknown);
        for (const QString& block : unknown)
            problem += (problem.isEmpty() ? QString() : QStringLiteral("; "))
                       + QStringLiteral("no generated block is named \"%1\"").arg(block);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "quorvane-docs: %s: %s\n", qPrintable(name), qPrintable(problem));
            return 2;
        }
        if (rewritten == text)
            continue;
        ++differing;
        if (check) {
            std::printf("%s differs from the program\n", qPrintable(name));
            continue;
        }
        QSaveFile out(file.fileName());
        if (!out.open(QIODevice::WriteOnly) || out.write(rewritten.toUtf8()) < 0 || !out.commit()) {
            std::fprintf(stderr, "quorvane-docs: cannot write %s\n", qPrintable(file.fileName()));
            return 2;
        }
        std::printf("rewrote %s\n", qPrintable(name));
    }
    return check && differing > 0 ? 1 : 0;
}
