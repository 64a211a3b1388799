// Every list window opened, shown and painted over a generated file of a million lines, each
// beside a plain read of the same file in the same run (the file read whole,
// decoded and split into lines). The goal is a window that opens within a
// second or two, in time linear in its file.
//
// Run: build/bin/bench_lists (offscreen; LINES=N in the environment for
// another size). The files are written once, to a temporary folder, before
// the first benchmark that needs them.
#include "app/PassageHost.h"
#include "app/Program.h"

#include "ListWindows.h"
#include "RecordingPassageHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int Lines()
{
    bool ok = false;
    const int lines = qEnvironmentVariableIntValue("LINES", &ok);
    return ok && lines > 0 ? lines : 1000000;
}

QByteArray Name(int i)
{
    // names of differing lengths, as real lists have
    static const char* const words[] = {"Abraham", "the Covenant", "of Moses", "and the Law", "Jerusalem"};
    QByteArray name = "Item " + QByteArray::number(i);
    for (int w = 0; w <= i % 5; ++w)
        name += QByteArray(" ") + words[(i / 5 + w) % 5];
    return name;
}

// The program folder with every list file of Lines() items, written once.
const QTemporaryDir& Folder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("strong"));
        const int lines = Lines();
        for (const ListWindow& window : ListWindows()) {
            const QByteArray bytes = window.Bytes(lines, Name);
            QFile file(dir.filePath(QString::fromLatin1(window.File)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", window.File);
        }
        return dir;
    }();
    return folder;
}

void PlainRead(benchmark::State& state, int which)
{
    const QString path = Folder().filePath(QString::fromLatin1(ListWindows().at(which).File));
    qsizetype lines = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the file");
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        lines = 0;
        for (const QStringView line : QStringView(text).tokenize(u"\r\n", Qt::SkipEmptyParts)) {
            benchmark::DoNotOptimize(line.size());
            ++lines;
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void OpenWindow(benchmark::State& state, int which)
{
    const ListWindow& window = ListWindows().at(which);
    const QString path = Folder().filePath(QString::fromLatin1(window.File));
    Program program(Folder().path());
    program.SetAutomaticDialogs(true);
    RecordingPassageHost host;
    int items = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> opened(window.Open(program, host, path));
        opened->show(); // and laid out and painted, as the user sees it
        QCoreApplication::processEvents();
        items = window.List(opened.get())->count();
        state.PauseTiming();
        opened.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    if (items != Lines())
        state.SkipWithError("the window did not list every line");
}

} // namespace

// (registered by hand: one pair per window, named after its file)
const bool Registered = [] {
    for (int i = 0; i < static_cast<int>(ListWindows().size()); ++i) {
        const std::string file = ListWindows().at(i).File;
        benchmark::RegisterBenchmark(("PlainRead/" + file).c_str(), PlainRead, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("OpenWindow/" + file).c_str(), OpenWindow, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();
