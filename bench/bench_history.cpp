// What the history costs a chapter change: the main window over the KJV
// showing the chapters of Genesis one after the other (each a new step among
// 100), beside the write of history.dat of 100 steps alone (the window
// writes it at most every few seconds) and the read of it that the first
// passage of a run makes.
//
// Run: build/bin/bench_history (offscreen; it copies the KJV of the imported
// library to a temporary program folder, which the program writes to).
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "history/ReadingHistory.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A program folder with the KJV of the library, opened at start.
class Home {
public:
    Home()
    {
        m_ok = CopyFolderFiles(QStringLiteral(QUORVANE_LIBRARY "/KJV"), m_dir.filePath(QStringLiteral("KJV")));
        QFile ini(m_dir.filePath(QStringLiteral("window.ini")));
        m_ok = m_ok && ini.open(QIODevice::WriteOnly)
               && ini.write("[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n") > 0;
    }
    bool Ok() const { return m_ok; }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

QList<HistoryStep> HundredSteps()
{
    QList<HistoryStep> steps;
    for (int i = 0; i < ReadingHistory::MaxSteps; ++i)
        steps.append(HistoryStep{QStringLiteral("KJV"), {QStringLiteral("GENESIS %1").arg(i % 50 + 1)}});
    return steps;
}

void ChapterChange(benchmark::State& state)
{
    const Home home;
    auto program = std::make_unique<Program>(home.Path());
    program->SetAutomaticDialogs(true);
    program->ConnectWindows();
    if (!home.Ok() || !program->LoadVersionWindow().Form_Load() || program->MainWindowIfOpen() == nullptr) {
        state.SkipWithError("the main window did not open over the library's KJV");
        return;
    }
    auto* chapters = program->MainWindowHost().OwnerWidget()->findChild<QListWidget*>(QStringLiteral("lstChapters"));
    if (chapters == nullptr) {
        state.SkipWithError("the main window has no chapter list");
        return;
    }
    // a full history first: every change below is a new step among 100
    for (int chapter = 0; chapter < 50; ++chapter)
        chapters->setCurrentRow(chapter);
    int chapter = 0;
    for (auto _ : state) {
        chapter = (chapter + 1) % 50;
        chapters->setCurrentRow(chapter);
    }
}
BENCHMARK(ChapterChange)->Unit(benchmark::kMicrosecond);

void WriteHistory(benchmark::State& state)
{
    const QTemporaryDir dir;
    const HistoryStore store(dir.path());
    const QList<HistoryStep> steps = HundredSteps();
    for (auto _ : state) {
        if (!store.Write(steps)) {
            state.SkipWithError("history.dat could not be written");
            return;
        }
    }
}
BENCHMARK(WriteHistory)->Unit(benchmark::kMicrosecond);

void ReadHistory(benchmark::State& state)
{
    const QTemporaryDir dir;
    const HistoryStore store(dir.path());
    store.Write(HundredSteps());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Read().Steps.size());
}
BENCHMARK(ReadHistory)->Unit(benchmark::kMicrosecond);

} // namespace
