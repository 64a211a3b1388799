// Passage lookups over the fixture translation, beside the floor they are
// measured against: reading the same book file whole, once, into lines.
//
// Run: build/bin/bench_passage (or scripts/bench, which prints the ratios).
#include "bible/ReferenceGrammar.h"
#include "bible/TextFile.h"
#include "bible/clsBible.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QString Home = QStringLiteral(QUORVANE_FIXTURES "/home/MINI");

// Peer: one plain read of the largest book file of the fixture, split into lines.
void ReadWholeBookFile(benchmark::State& state)
{
    const QString path = Home + QStringLiteral("/newtest/john.dat");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the fixture");
        const QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(ReadWholeBookFile);

void PassageLastChapterOfLargestBook(benchmark::State& state)
{
    clsBible bible;
    bible.SetVersionPath(Home);
    const int last = bible.Chapters(4); // John
    for (auto _ : state) {
        const QString text = bible.passage(QStringLiteral("JOHN"), last, 0, 0, 0);
        benchmark::DoNotOptimize(text.size());
    }
    state.counters["files"] = bible.LastFilesOpened();
    state.counters["lines"] = static_cast<double>(bible.LastLinesRead());
}
BENCHMARK(PassageLastChapterOfLargestBook);

void PassagebystandardTenItems(benchmark::State& state)
{
    clsBible bible;
    bible.SetVersionPath(Home);
    const QString refs =
        QStringLiteral("John 3:16,4,5,John 3:1-2,Gen 1:1,Jude 1:3,1jn 2:3,Phil 1:1-3,Song 2:1,Judges 1:2");
    for (auto _ : state) {
        const QString text = bible.Passagebystandard(refs);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(PassagebystandardTenItems);

// A reference list of n items, "John 3:16,1,2,3,...": each item after the
// first is a verse of the same chapter (the worst case of the list parse,
// which once rescanned the list from its start for every item).
QString ManyItems(int n)
{
    QString refs = QStringLiteral("John 3:16");
    for (int i = 1; i < n; ++i)
        refs += QLatin1Char(',') + QString::number(i % 5 + 1);
    return refs;
}

// The parse alone: linear in the number of items.
void ParseReferenceListItems(benchmark::State& state)
{
    const QString refs = ManyItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QList<ReferenceItem> items = ParseReferenceList(refs);
        benchmark::DoNotOptimize(items.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseReferenceListItems)->Arg(1000)->Arg(100000)->Complexity();

// The whole lookup, one passage per item: 100,000 items should cost about
// 100 times 1,000 items.
void PassagebystandardItems(benchmark::State& state)
{
    clsBible bible;
    bible.SetVersionPath(Home);
    const QString refs = ManyItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QString text = bible.Passagebystandard(refs);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PassagebystandardItems)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
