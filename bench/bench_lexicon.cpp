// The Strong's lexicon over the imported library (build/quorvane/strong),
// each case beside the floor it is measured against: a plain read of the same
// file (opened and read whole, nothing done to the bytes).
//
//   ShowLastHebrew / ShowLastGreek: the last entry as the window shows it
//     (the data file read from its first line down to the entry's; no seek,
//     no cache), against PlainRead of hebrew.dat / greek.dat.
//   FallbackWordLookup: a word typed without its diacritics and apostrophes
//     ("tishiym" for tish‛îym, entry 8673), which the plain comparison does
//     not find, so the whole list is compared twice. Cold: the index read and
//     the lookup, as the command line does it; Warm: the lookup alone, as
//     the window does it once its list is read. Against PlainRead of
//     hebrew.idx.
//
// Run: build/bin/bench_lexicon. Without the library every benchmark is
// skipped with a message (scripts/run --prepare builds it).
#include "library/StrongLexicon.h"
#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

const QString Library = QStringLiteral(QUORVANE_LIBRARY);

bool HaveLexicon(benchmark::State& state)
{
    if (QFileInfo::exists(Library + QStringLiteral("/strong/hebrew.dat"))
        && QFileInfo::exists(Library + QStringLiteral("/strong/greek.dat")))
        return true;
    state.SkipWithError(("no lexicon in " + Library.toStdString() + "/strong (run scripts/run --prepare)").c_str());
    return false;
}

void PlainRead(benchmark::State& state, const char* name)
{
    if (!HaveLexicon(state))
        return;
    const QString path = CaseInsensitivePath(Library + QStringLiteral("/strong/") + QLatin1String(name));
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the file");
        bytes = file.readAll().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(PlainRead, hebrew_dat, "hebrew.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainRead, greek_dat, "greek.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainRead, hebrew_idx, "hebrew.idx")->Unit(benchmark::kMicrosecond);

void ShowLast(benchmark::State& state, LexiconLanguage language, int last)
{
    if (!HaveLexicon(state))
        return;
    const StrongLexicon lexicon(Library, language);
    qsizetype shown = 0;
    for (auto _ : state) {
        LexiconEntry entry;
        if (lexicon.ReadEntry(last, entry))
            state.SkipWithError("cannot read the data file");
        shown = entry.Text().size();
        benchmark::DoNotOptimize(shown);
    }
    if (shown < 10)
        state.SkipWithError("the last entry is empty");
}
BENCHMARK_CAPTURE(ShowLast, hebrew_8674, LexiconLanguage::Hebrew, 8674)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowLast, greek_5624, LexiconLanguage::Greek, 5624)->Unit(benchmark::kMicrosecond);

const QString Typed = QStringLiteral("tishiym");
constexpr int Expected = 8672; // the list position of tish‛îym

void FallbackWordLookupCold(benchmark::State& state)
{
    if (!HaveLexicon(state))
        return;
    int found = -1;
    for (auto _ : state) {
        StrongLexicon lexicon(Library, LexiconLanguage::Hebrew);
        if (lexicon.LoadIndex())
            state.SkipWithError("cannot read the index");
        found = lexicon.FindWord(Typed);
        benchmark::DoNotOptimize(found);
    }
    if (found != Expected)
        state.SkipWithError("the word was not found where expected");
}
BENCHMARK(FallbackWordLookupCold)->Unit(benchmark::kMicrosecond);

void FallbackWordLookupWarm(benchmark::State& state)
{
    if (!HaveLexicon(state))
        return;
    StrongLexicon lexicon(Library, LexiconLanguage::Hebrew);
    if (lexicon.LoadIndex())
        state.SkipWithError("cannot read the index");
    lexicon.FindWord(Typed); // the compared forms are worked out once per list
    int found = -1;
    for (auto _ : state) {
        found = lexicon.FindWord(Typed);
        benchmark::DoNotOptimize(found);
    }
    if (found != Expected)
        state.SkipWithError("the word was not found where expected");
}
BENCHMARK(FallbackWordLookupWarm)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
