// The dictionary's find of the file's last headword (the longest find: every
// line is read) and the load of its headword list, over the imported KJV
// dictionary (build/quorvane/KJV/Dictionary.dat), beside the plain reads of
// the same file they are measured against: the bytes read whole, and every
// line read and decoded.
//
// Run: build/bin/bench_dictionary. Without the library every benchmark is
// skipped with a message (scripts/run --prepare builds it).
#include "bible/TextFile.h"
#include "library/DictionaryFile.h"
#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// The library of the build, or the one named by the environment variable
// QUORVANE_LIBRARY (as for the tests).
const QString Path = (qEnvironmentVariableIsEmpty("QUORVANE_LIBRARY") ? QStringLiteral(QUORVANE_LIBRARY)
                                                                      : qEnvironmentVariable("QUORVANE_LIBRARY"))
                     + QStringLiteral("/KJV/Dictionary.dat");

bool HaveLibrary(benchmark::State& state)
{
    if (QFileInfo::exists(Path))
        return true;
    state.SkipWithError(("no " + Path.toStdString() + " (run scripts/run --prepare)").c_str());
    return false;
}

// Peer: the file's bytes, read whole, nothing done to them.
void ReadFileWhole(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(CaseInsensitivePath(Path));
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the dictionary");
        bytes = file.readAll().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadFileWhole)->Unit(benchmark::kMillisecond);

// Peer: every line read and decoded, as any reader of the file reads it.
void ReadEveryLine(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qint64 lines = 0;
    for (auto _ : state) {
        TextLineReader reader;
        if (!reader.Open(Path))
            state.SkipWithError("cannot open the dictionary");
        QString line;
        lines = 0;
        while (reader.ReadLine(line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(ReadEveryLine)->Unit(benchmark::kMillisecond);

// The find of the last headword, "Zuzims", as the window's Find runs it.
void FindLastHeadword(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    bool found = false;
    for (auto _ : state) {
        const DictionaryLookup lookup = FindDictionaryWord(Path, QStringLiteral("zuzims"));
        benchmark::DoNotOptimize(lookup);
        found = lookup.Found;
    }
    if (!found)
        state.SkipWithError("Zuzims not found");
}
BENCHMARK(FindLastHeadword)->Unit(benchmark::kMillisecond);

// A word that is no headword: the same whole scan, ending at the file's end.
void FindNoHeadword(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    for (auto _ : state) {
        const DictionaryLookup lookup = FindDictionaryWord(Path, QStringLiteral("Zuzim"));
        benchmark::DoNotOptimize(lookup.Found);
    }
}
BENCHMARK(FindNoHeadword)->Unit(benchmark::kMillisecond);

// The window's load: the title and the 12,163 headwords.
void ReadHeadwords(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qsizetype count = 0;
    for (auto _ : state) {
        const DictionaryWords words = ReadDictionaryWords(Path);
        count = words.Keys.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["headwords"] = static_cast<double>(count);
}
BENCHMARK(ReadHeadwords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
