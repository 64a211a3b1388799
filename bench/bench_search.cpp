// Whole-Bible searches over the imported KJV (build/quorvane/KJV), beside the
// floor they are measured against: reading the 66 book files whole. Beside
// it, the same read into one buffer kept from file to file, and on as many
// threads as the fast scan uses (the calling one and three more, each taking
// the next file nobody has taken).
//
// Run: build/bin/bench_search. Without the library every benchmark is skipped
// with a message (scripts/run --prepare builds it).
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"
#include "search/AdvancedSearch.h"
#include "search/QuickSearch.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <atomic>
#include <latch>

namespace {

const QString Kjv = QStringLiteral(QUORVANE_LIBRARY "/KJV");
constexpr int Limit = 1000; // the default SearchResults; none of the queries reaches it

bool HaveLibrary(benchmark::State& state)
{
    if (QFileInfo::exists(Kjv + QStringLiteral("/bible.dat")))
        return true;
    state.SkipWithError(("no KJV in " + Kjv.toStdString() + " (run scripts/run --prepare)").c_str());
    return false;
}

QList<SearchBook> KjvBooks()
{
    clsBible bible;
    bible.SetVersionPath(Kjv);
    return SearchBooks(bible);
}

SearchHooks WholeWord(bool on)
{
    SearchHooks hooks;
    hooks.WholeWord = [on] { return on; };
    return hooks;
}

QStringList BookPaths()
{
    QStringList paths;
    for (const SearchBook& book : KjvBooks())
        paths << CaseInsensitivePath(book.File);
    return paths;
}

// Peer: every book file read whole, once, with nothing done to the bytes.
void ReadAllBooks(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    const QStringList paths = BookPaths();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("cannot open a book file");
            bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadAllBooks)->Unit(benchmark::kMillisecond);

// Reads the file into `buffer`, whose room is kept; its size.
qint64 ReadInto(const QString& path, QByteArray& buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    buffer.resize(static_cast<qsizetype>(file.size()));
    return file.read(buffer.data(), buffer.size());
}

// Peer: every book file read whole into one buffer kept from file to file.
void ReadAllBooksOneBuffer(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    const QStringList paths = BookPaths();
    QByteArray buffer;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& path : paths)
            bytes += ReadInto(path, buffer);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadAllBooksOneBuffer)->Unit(benchmark::kMillisecond);

// Peer: the same on four threads, the calling one and three of a pool, each
// with its own buffer, taking the next file nobody has taken.
void ReadAllBooksParallel(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    const QStringList paths = BookPaths();
    constexpr int Helpers = 3;
    QThreadPool pool;
    pool.setMaxThreadCount(Helpers);
    qint64 bytes = 0;
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::atomic<qint64> total{0};
        std::latch done(Helpers);
        const auto work = [&] {
            thread_local QByteArray buffer;
            qint64 read = 0;
            for (int i = next++; i < paths.size(); i = next++)
                read += ReadInto(paths.at(i), buffer);
            total += read;
        };
        for (int h = 0; h < Helpers; ++h)
            pool.start([&] {
                work();
                done.count_down();
            });
        work();
        done.wait();
        bytes = total;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadAllBooksParallel)->Unit(benchmark::kMillisecond);

void Quick(benchmark::State& state, ScanMethod method, const QString& query, int limit = Limit)
{
    if (!HaveLibrary(state))
        return;
    QuickSearchEngine engine(KjvBooks());
    engine.SetMethod(method);
    int found = 0;
    for (auto _ : state)
        found = engine.Search(query, limit, WholeWord(false)).MatchCount;
    state.counters["matches"] = found;
}

// The same with the results taken as UTF-8 text, as the command line takes them.
void QuickAsText(benchmark::State& state, const QString& query, int limit)
{
    if (!HaveLibrary(state))
        return;
    QuickSearchEngine engine(KjvBooks());
    SearchHooks hooks = WholeWord(false);
    hooks.KeepResults = false;
    qsizetype size = 0;
    hooks.ResultTextFound = [&size](const QByteArray& lines) { size += lines.size(); };
    int found = 0;
    for (auto _ : state) {
        size = 0;
        found = engine.Search(query, limit, hooks).MatchCount;
        benchmark::DoNotOptimize(size);
    }
    state.counters["matches"] = found;
}

void Advanced(benchmark::State& state, ScanMethod method, const QString& query, SearchMode mode, bool whole)
{
    if (!HaveLibrary(state))
        return;
    AdvancedSearchEngine engine(KjvBooks());
    engine.SetMethod(method);
    int found = 0;
    for (auto _ : state)
        found = engine.Search(query, mode, Limit, WholeWord(whole)).MatchCount;
    state.counters["matches"] = found;
}

// The three searches, with the fast scan and with the plain line-by-line scan.
BENCHMARK_CAPTURE(Quick, LoveGod, ScanMethod::Fast, QStringLiteral("love god"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Advanced, ExactOnlyBegottenWholeWord, ScanMethod::Fast, QStringLiteral("only begotten"),
                  SearchMode::ExactPhrase, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Advanced, AnyFaithHopeCharity, ScanMethod::Fast, QStringLiteral("faith hope charity"),
                  SearchMode::AnyWord, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Advanced, AllLoveGod, ScanMethod::Fast, QStringLiteral("love god"), SearchMode::AllWords, false)
    ->Unit(benchmark::kMillisecond);
// Nearly every line holds "the": the cost of building the results, at the
// highest limit the settings allow.
BENCHMARK_CAPTURE(Quick, TheAtMaximumLimit, ScanMethod::Fast, QStringLiteral("the"), 32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuickAsText, TheAtMaximumLimit, QStringLiteral("the"), 32767)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Quick, LoveGodLineByLine, ScanMethod::LineByLine, QStringLiteral("love god"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Advanced, ExactOnlyBegottenWholeWordLineByLine, ScanMethod::LineByLine,
                  QStringLiteral("only begotten"), SearchMode::ExactPhrase, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Advanced, AnyFaithHopeCharityLineByLine, ScanMethod::LineByLine, QStringLiteral("faith hope charity"),
                  SearchMode::AnyWord, false)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
