// quorvane-screenshots: renders the program's windows offscreen to PNG files,
// so that every window can be looked at. The scenes are in Scenes*.cpp.
//
//   quorvane-screenshots --home DIR --out DIR [--font FAMILY] [--point-size N]
//                        [--scale FACTOR] [--pseudo-translate]
//
// Every window shown is also checked (Checks.h); the problems found are
// listed and the tool exits with 4. Without a program folder at --home it
// exits with 77.
#include "Checks.h"
#include "PseudoTranslator.h"
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

void Shots::Check(QWidget& window, const QString& name)
{
    const QStringList found = RunChecks(CheckedWindow{window, name, Pseudo});
    for (const QString& problem : found)
        std::fprintf(stderr, "PROBLEM %s\n", qPrintable(problem));
    Problems += static_cast<int>(found.size());
}

void Shots::Save(QWidget& window, const QString& name)
{
    window.show();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    Grab(window, name);
    window.hide();
}

void Shots::Grab(QWidget& widget, const QString& name)
{
    const QString path = Out + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = widget.grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    Failures += ok ? 0 : 1;
    Check(widget, name);
}

QWidget& Shots::Main()
{
    if (program.MainWindowIfOpen() == nullptr)
        throw MissingObject("the main window (no translation opened)");
    return *program.MainWindowHost().OwnerWidget();
}

void Shots::SwitchTranslation(const QString& folder)
{
    // One item per translation of the catalog, in its order.
    const QList<QAction*> items = Find<QMenu>(Main(), "mnuToolsSwitchTranslation").actions();
    const qsizetype index = program.Catalog().IndexOf(folder);
    if (index < 0 || index >= items.size())
        throw MissingObject("the item of the translation " + folder.toStdString() + " in Tools > Switch Translation");
    items.at(index)->trigger();
}

namespace {

struct Options {
    QString Home;
    QString Out;
    QString Font;
    int PointSize = 0;
    QString Scale;
    bool Pseudo = false;
};

// The options, read before the application exists (the scale must be set
// before it); false on a word the tool does not know.
bool ReadOptions(int argc, char* argv[], Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (word == QLatin1String("--pseudo-translate"))
            options.Pseudo = true;
        else if (word == QLatin1String("--home") && hasValue)
            options.Home = QString::fromLocal8Bit(argv[++i]);
        else if (word == QLatin1String("--out") && hasValue)
            options.Out = QString::fromLocal8Bit(argv[++i]);
        else if (word == QLatin1String("--font") && hasValue)
            options.Font = QString::fromLocal8Bit(argv[++i]);
        else if (word == QLatin1String("--point-size") && hasValue)
            options.PointSize = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (word == QLatin1String("--scale") && hasValue)
            options.Scale = QString::fromLocal8Bit(argv[++i]);
        else
            return false;
    }
    return !options.Home.isEmpty() && !options.Out.isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: quorvane-screenshots --home DIR --out DIR [--font FAMILY] [--point-size N]\n"
                             "                            [--scale FACTOR] [--pseudo-translate]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!options.Scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", options.Scale.toLocal8Bit());
    QApplication app(argc, argv);
    if (!options.Font.isEmpty() || options.PointSize > 0) {
        QFont font = QApplication::font();
        if (!options.Font.isEmpty())
            font.setFamily(options.Font);
        if (options.PointSize > 0)
            font.setPointSize(options.PointSize);
        QApplication::setFont(font);
    }
    // No library to take pictures of: 77, which the test runner reports as
    // skipped (outside CI, where the library is always built).
    if (!QFileInfo::exists(QDir(options.Home).filePath(QStringLiteral("window.ini")))
        && qEnvironmentVariable("CI").isEmpty()) {
        std::fprintf(stderr, "no program folder at %s\n", qPrintable(options.Home));
        return 77;
    }
    // Before the program is made, so that every text it builds is marked.
    PseudoTranslator marking;
    if (options.Pseudo)
        QCoreApplication::installTranslator(&marking);
    QDir().mkpath(options.Out);
    QTemporaryDir copy;
    if (!copy.isValid() || !CopyFolderFiles(QDir(options.Home).absolutePath(), copy.path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(options.Home));
        return 1;
    }
    Program program(copy.path());
    program.SetAutomaticDialogs(true);
    Shots shots{program, options.Out, copy.path()};
    shots.Pseudo = options.Pseudo;
    try {
#define QUORVANE_RUN_SCENE(name) name(shots);
        QUORVANE_SCENES(QUORVANE_RUN_SCENE)
#undef QUORVANE_RUN_SCENE
    } catch (const MissingObject& missing) {
        std::fprintf(stderr, "missing: %s\n", missing.what());
        return 3;
    }
    if (shots.Pseudo) {
        QStringList shown;
        for (const MsgBox::Shown& message : program.Messages().History())
            shown.append(message.Text);
        const QStringList found = CheckTranslatedMessages(shown);
        for (const QString& problem : found)
            std::fprintf(stderr, "PROBLEM %s\n", qPrintable(problem));
        shots.Problems += static_cast<int>(found.size());
    }
    if (shots.Failures != 0)
        return 1;
    return shots.Problems == 0 ? 0 : 4;
}
