// The Bible names lookup over the imported names.dat (build/quorvane): the
// find of the file's last name, which reads the whole file, beside the floor
// it is measured against, a plain read of the same file (opened, read whole,
// closed, nothing done to the bytes), and the window's list load.
//
// Run: build/bin/bench_names. Without the library every benchmark is skipped
// with a message (scripts/run --prepare builds it).
#include "library/BibleNames.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

const QString NamesFile = QStringLiteral(QUORVANE_LIBRARY "/names.dat");

bool HaveLibrary(benchmark::State& state)
{
    if (QFileInfo::exists(NamesFile))
        return true;
    state.SkipWithError(("no " + NamesFile.toStdString() + " (run scripts/run --prepare)").c_str());
    return false;
}

// Peer: the file read whole, once.
void ReadNamesFile(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(NamesFile);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open names.dat");
        bytes = file.readAll().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadNamesFile)->Unit(benchmark::kMicrosecond);

// Find of the last name of the file (Zuzims), typed in lower case.
void FindLastName(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    const BibleNamesList list = ReadBibleNames(NamesFile);
    if (list.Keys.isEmpty()) {
        state.SkipWithError("names.dat lists no names");
        return;
    }
    const QString last = list.Keys.last().toLower();
    int found = 0;
    for (auto _ : state) {
        const BibleNameLookup lookup = FindBibleName(NamesFile, last);
        found += lookup.Found ? 1 : 0;
        benchmark::DoNotOptimize(lookup.Meaning.size());
    }
    if (found == 0)
        state.SkipWithError("the last name was not found");
}
BENCHMARK(FindLastName)->Unit(benchmark::kMicrosecond);

// A name that is not there: the whole file, to its end.
void FindNoName(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    for (auto _ : state) {
        const BibleNameLookup lookup = FindBibleName(NamesFile, QStringLiteral("nobody at all"));
        benchmark::DoNotOptimize(lookup.Key.size());
    }
}
BENCHMARK(FindNoName)->Unit(benchmark::kMicrosecond);

// The list the window fills when it loads.
void ReadNameList(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qsizetype names = 0;
    for (auto _ : state) {
        names = ReadBibleNames(NamesFile).Keys.size();
        benchmark::DoNotOptimize(names);
    }
    state.counters["names"] = static_cast<double>(names);
}
BENCHMARK(ReadNameList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
