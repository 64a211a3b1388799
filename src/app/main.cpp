// quorvane: the windowed program.
//
//   quorvane [--home DIR] [TRANSLATION] [REFERENCE...]
//   quorvane --help | --version
#include "app/AfterFirstPaint.h"
#include "app/DeferredIconStyle.h"
#include "app/Program.h"
#include "app/StartupReport.h"
#include "app/frmLoadVersion.h"
#include "mainwindow/frmAbout.h"
#include "platform/InstalledFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/MsgBox.h"

#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>

#include <cstdio>

namespace {

// Prints what --help, --version or a usage error asks for; its exit code.
int Answer(const CommandLine& commandLine)
{
    const QByteArray text = commandLine.Text.toUtf8();
    const bool problem = commandLine.Do == CommandLine::Action::Problem;
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), problem ? stderr : stdout);
    return problem ? 2 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QElapsedTimer clock;
    clock.start();
    // --help and --version answer without a display. (Qt's own options, such
    // as -platform, are known only once the application has taken them out,
    // so a usage error is decided below.)
    {
        QStringList given;
        for (int i = 1; i < argc; ++i)
            given.append(
                QString::fromLocal8Bit(argv[i])); // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic): argv
        const CommandLine early = ParseCommandLine(given);
        if (early.Do == CommandLine::Action::ShowHelp || early.Do == CommandLine::Action::ShowVersion)
            return Answer(early);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Bible"));
    // (Its menu bar's hidden extension button reads no icon at start.)
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    // The windows' icon once the first window has painted: reading its
    // pictures loads Qt's image plugins.
    AfterFirstPaint::Watch(&app, [] { QApplication::setWindowIcon(ProgramWindowIcon()); });
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.quorvane"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.Do != CommandLine::Action::Run)
        return Answer(commandLine);

    QString folderProblem;
    const QString folder = StartProgramFolder(commandLine.Home, QApplication::applicationDirPath(), folderProblem);
    Program program(folder);
    if (!folderProblem.isEmpty()) {
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(folderProblem));
        program.Messages().Show(nullptr, folderProblem, MsgBox::Icon::Critical);
        return 1;
    }
    program.CommandLineVersion = commandLine.Version;
    program.CommandLineReference = commandLine.Reference;
    program.OnEnd = [] { QApplication::exit(0); };
    program.ConnectWindows();

    std::unique_ptr<StartupReport::FirstPaintReporter> reporter;
    if (StartupReport::Wanted()) {
        reporter = std::make_unique<StartupReport::FirstPaintReporter>(clock);
        const auto watch = program.OnTranslationOpened;
        program.OnTranslationOpened = [&program, &reporter, watch](const QString& loaded) {
            watch(loaded);
            if (frmMain* main = program.MainWindowIfOpen())
                main->rtfPassage->viewport()->installEventFilter(reporter.get());
        };
    }

    if (!program.StartUp())
        return 1;
    if (program.Ended())
        return 0;
    return QApplication::exec();
}
