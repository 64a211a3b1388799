// The bookmarks at start-up: the store reading a large bookmarks.dat, the
// main window reading the bookmarks again (the store read plus the Bookmarks menu) and
// the whole start-up of the main window, each with an empty file beside a
// file of N lines; and the organize window filling its list with N
// bookmarks. A 100,000-line file should cost the start-up less than a second
// more than an empty one.
//
// Run: build/bin/bench_bookmarks (offscreen; it makes its own program folder
// from the test fixture in a temporary folder).
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString Fixture = QStringLiteral(QUORVANE_FIXTURES "/home/MINI");

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray BookmarkFile(qint64 lines)
{
    QByteArray bytes;
    bytes.reserve(lines * 32);
    for (qint64 i = 0; i < lines; ++i)
        bytes += "\"Bookmark " + QByteArray::number(i) + "\",\"John 3:" + QByteArray::number(i % 18 + 1) + "\"\r\n";
    return bytes;
}

// A program folder with the fixture translation and a bookmarks.dat of
// `lines` lines.
class Home {
public:
    explicit Home(qint64 lines)
    {
        QDirIterator it(Fixture, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            if (in.open(QIODevice::ReadOnly))
                WriteFile(Path(QStringLiteral("MINI") + file.mid(Fixture.size())), in.readAll());
        }
        WriteFile(Path(QStringLiteral("window.ini")),
                  "[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n");
        WriteFile(Path(QStringLiteral("bookmarks.dat")), BookmarkFile(lines));
    }
    QString Path(const QString& name = QString()) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + name;
    }

private:
    QTemporaryDir m_dir;
};

std::unique_ptr<Program> Open(const Home& home)
{
    auto program = std::make_unique<Program>(home.Path());
    program->SetAutomaticDialogs(true);
    program->ConnectWindows();
    if (!program->LoadVersionWindow().Form_Load() || program->MainWindowIfOpen() == nullptr)
        return nullptr;
    return program;
}

// The Bookmarks menu of the main window; the benchmark ends loudly when the
// main window has none by that name.
QMenu& BookmarksMenu(PassageHost& host)
{
    auto* menu = host.OwnerWidget()->findChild<QMenu*>(QStringLiteral("mnuBookmarks"));
    if (menu == nullptr) {
        std::fprintf(stderr, "bench_bookmarks: the main window has no menu 'mnuBookmarks'\n");
        std::exit(3);
    }
    return *menu;
}

// The bookmark items the Bookmarks menu shows (below its separator; the
// item that opens the organize window for the rest not counted).
int BookmarkItems(PassageHost& host)
{
    QMenu& menu = BookmarksMenu(host);
    const QList<QAction*> actions = menu.actions();
    qsizetype first = 0;
    while (first < actions.size() && actions.at(first)->objectName() != QLatin1String("mnuBookmarksLine"))
        ++first;
    int items = 0;
    for (qsizetype i = first + 1; i < actions.size(); ++i) {
        const QAction* action = actions.at(i);
        if (action->isVisible() && action->text() != QLatin1String("&More Bookmarks..."))
            ++items;
    }
    return items;
}

// Open, or the benchmark skipped with the reason (null then).
std::unique_ptr<Program> OpenOrSkip(const Home& home, benchmark::State& state)
{
    std::unique_ptr<Program> program = Open(home);
    if (!program)
        state.SkipWithError("the main window did not open");
    return program;
}

void StoreRead(benchmark::State& state)
{
    const Home home(state.range(0));
    const BookmarkStore store = BookmarkStore::InProgramFolder(home.Path());
    for (auto _ : state) {
        const BookmarkList list = store.Read();
        benchmark::DoNotOptimize(list.Bookmarks.size());
    }
}
BENCHMARK(StoreRead)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void LoadBookmarks(benchmark::State& state)
{
    const Home home(state.range(0));
    const std::unique_ptr<Program> program = OpenOrSkip(home, state);
    if (!program)
        return;
    PassageHost& main = program->MainWindowHost();
    for (auto _ : state) {
        main.BookmarksChanged();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(main.BookmarkNames().size());
    }
    state.counters["menu items"] = static_cast<double>(BookmarkItems(main));
}
BENCHMARK(LoadBookmarks)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole start-up: the program, the translation and the main window.
void StartUp(benchmark::State& state)
{
    const Home home(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Program> program = OpenOrSkip(home, state);
        if (!program)
            return;
        benchmark::DoNotOptimize(program->MainWindowHost().BookmarkNames().size());
        state.PauseTiming();
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(StartUp)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
// The file of the report: 1.9 million lines, 50 MB.
BENCHMARK(StartUp)->Arg(1900000)->Iterations(1)->Unit(benchmark::kMillisecond);

void OrganizeWindowOpens(benchmark::State& state)
{
    const Home home(state.range(0));
    const std::unique_ptr<Program> program = OpenOrSkip(home, state);
    if (!program)
        return;
    PassageHost& main = program->MainWindowHost();
    for (auto _ : state) {
        auto window =
            std::make_unique<frmOrganizeBookmarks>(program->Context(), main, program->RefBible(), program->Folder());
        window->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->lstBookmarks);
        window.reset();
    }
}
BENCHMARK(OrganizeWindowOpens)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
