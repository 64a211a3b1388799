// quorvane-screenshots: renders the program's windows offscreen to PNG files,
// so that every window can be looked at. The scenes are in Scenes*.cpp.
//
//   quorvane-screenshots --home DIR --out DIR
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Copies the program folder, so that what the windows write (settings,
// bookmarks, notes) never reaches the library the pictures are taken of.
bool CopyFolder(const QString& from, const QString& to)
{
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

} // namespace

void Shots::Save(QWidget& window, const QString& name)
{
    window.show();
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

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    QString home;
    QString out;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--home"))
            home = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--out"))
            out = arguments.at(i + 1);
    }
    if (home.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: quorvane-screenshots --home DIR --out DIR\n");
        return 2;
    }
    QDir().mkpath(out);
    QTemporaryDir copy;
    if (!copy.isValid() || !CopyFolder(QDir(home).absolutePath(), copy.path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(home));
        return 1;
    }
    Program program(copy.path());
    program.SetAutomaticDialogs(true);
    Shots shots{program, out, copy.path()};
    try {
#define QUORVANE_RUN_SCENE(name) name(shots);
        QUORVANE_SCENES(QUORVANE_RUN_SCENE)
#undef QUORVANE_RUN_SCENE
    } catch (const MissingObject& missing) {
        std::fprintf(stderr, "missing: %s\n", missing.what());
        return 3;
    }
    return shots.Failures == 0 ? 0 : 1;
}
