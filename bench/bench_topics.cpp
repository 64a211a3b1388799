// Nave's topics of the imported library (build/quorvane/topics.dat over the
// KJV), each beside the plain read it is measured against in the same run:
// - showing the largest topic (561 references) in a passage box, and its
//   text through the engine alone, beside reading the book files it names
//   whole, once each (goal: within 5x);
// - the topics search over every topic name, the reader's and the window's
//   (which fills its result list), beside a plain scan of the names for one
//   word without regard to case (goal: within 2x), and reading topics.dat;
// - reading topics.dat into topics, and the command line's search and find
//   over its bytes, beside reading the file whole (goal: within 2x); the
//   topics window made over it.
//
// Run: build/bin/bench_topics (offscreen; QUORVANE_LIBRARY=DIR for another
// program folder). Without the library every
// benchmark is skipped with a message (scripts/run --prepare builds it).
#include "app/PassageHost.h"
#include "app/Program.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "library/TopicList.h"
#include "library/gui/frmTopics.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/RichTextBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// QUORVANE_LIBRARY in the environment names another program folder.
const QString Library = qEnvironmentVariableIsEmpty("QUORVANE_LIBRARY") ? QStringLiteral(QUORVANE_LIBRARY)
                                                                        : qEnvironmentVariable("QUORVANE_LIBRARY");
const QString TopicsFile = Library + QStringLiteral("/topics.dat");
const QString Kjv = Library + QStringLiteral("/KJV");

bool HaveLibrary(benchmark::State& state)
{
    if (QFileInfo::exists(Kjv + QStringLiteral("/bible.dat")) && QFileInfo::exists(TopicsFile))
        return true;
    state.SkipWithError(("no KJV or topics.dat in " + Library.toStdString() + " (run scripts/run --prepare)").c_str());
    return false;
}

const TopicList& Topics()
{
    static const TopicList topics = TopicList::Read(TopicsFile);
    return topics;
}

// The position of the topic with the most references.
int LargestTopic()
{
    const TopicList& topics = Topics();
    int largest = 0;
    for (int i = 1; i < topics.Topics.size(); ++i) {
        if (topics.Topics.at(i).References.count(';') > topics.Topics.at(largest).References.count(';'))
            largest = i;
    }
    return largest;
}

// The book files that the largest topic's references name, each once.
QStringList LargestTopicBookFiles()
{
    clsBible bible;
    bible.SetVersionPath(Kjv);
    QSet<QString> seen;
    QStringList files;
    for (const QString& piece : TopicList::PiecesOf(Topics().Topics.at(LargestTopic()).References)) {
        bible.Passagebystandard(piece);
        const QString file = CaseInsensitivePath(bible.TestamentPath(bible.Testament()) + bible.CurrentBook() + ".dat");
        if (!seen.contains(file)) {
            seen.insert(file);
            files.append(file);
        }
    }
    return files;
}

qint64 ReadWhole(const QStringList& files, benchmark::State& state)
{
    qint64 bytes = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open a file");
        bytes += file.readAll().size();
    }
    return bytes;
}

// The main window's face as far as the topics window needs it: the title
// label and the passage box.
class ScreenHost : public PassageHost {
public:
    QWidget* OwnerWidget() override { return &Owner; }
    void ShowReference(const QString&) override {}
    bool ShowTitledText(const QString& title, const QString& text) override
    {
        Title->setText(title);
        Box->SetText(text);
        return true;
    }
    // As the main window shows a passage: converted to rich text.
    bool ShowTitledPassage(const QString& title, const QString& passage, const QStringList& = {}) override
    {
        Title->setText(title);
        QString text = passage;
        Box->SetTextRTF(PassageToRtf(text, true).toUtf8());
        return true;
    }
    void AppendPassage(const QString&) override {}
    void QuickSearch(const QString&) override {}
    void BookmarksChanged() override {}
    const QStringList& BookmarkNames() const override { return m_none; }
    const QStringList& BookmarkReferences() const override { return m_none; }

    QWidget Owner;
    QLabel* Title = new QLabel(&Owner);
    RichTextBox* Box = new RichTextBox(&Owner);

private:
    QStringList m_none;
};

// The topics window over a program folder holding a copy of topics.dat,
// the main engine on the library's KJV.
struct TopicsWindow {
    TopicsWindow()
    {
        QFile::copy(TopicsFile, Folder.filePath(QStringLiteral("topics.dat")));
        program.SetAutomaticDialogs(true);
        program.Bible().SetVersionPath(Kjv);
        window = std::make_unique<frmTopics>(program.Context(), host, program.Bible(), program.Path("topics.dat"));
    }
    QTemporaryDir Folder;
    Program program{Folder.path()};
    ScreenHost host;
    std::unique_ptr<frmTopics> window;
};

// ---- the largest topic ------------------------------------------------------

void ReadLargestTopicBooks(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    const QStringList files = LargestTopicBookFiles();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = ReadWhole(files, state);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadLargestTopicBooks)->Unit(benchmark::kMillisecond);

void LargestTopicText(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    clsBible bible;
    bible.SetVersionPath(Kjv);
    const QString references = Topics().Topics.at(LargestTopic()).References;
    qsizetype length = 0;
    for (auto _ : state) {
        length = TopicList::PassageOf(bible, references).Text.size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["references"] = static_cast<double>(TopicList::PiecesOf(references).size());
    state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(LargestTopicText)->Unit(benchmark::kMillisecond);

void ShowLargestTopic(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    TopicsWindow topics;
    topics.window->lstTopics->setCurrentRow(LargestTopic());
    for (auto _ : state) {
        topics.window->lstTopics_Click();
        benchmark::DoNotOptimize(topics.host.Box->document()->characterCount());
    }
    state.counters["characters"] = static_cast<double>(topics.host.Box->document()->characterCount());
}
BENCHMARK(ShowLargestTopic)->Unit(benchmark::kMillisecond);

// ---- the search --------------------------------------------------------------

void ScanNames(benchmark::State& state, const QString& word)
{
    if (!HaveLibrary(state))
        return;
    const QStringList& names = Topics().Names();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const QString& name : names)
            found += name.contains(word, Qt::CaseInsensitive) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["names"] = static_cast<double>(names.size());
    state.counters["matches"] = found;
}
BENCHMARK_CAPTURE(ScanNames, faith, QStringLiteral("faith"))->Unit(benchmark::kMicrosecond);

void SearchTopics(benchmark::State& state, const QString& query)
{
    if (!HaveLibrary(state))
        return;
    const TopicList& topics = Topics();
    qsizetype found = 0;
    for (auto _ : state) {
        found = topics.Search(query)->size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(SearchTopics, faith, QStringLiteral("faith"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchTopics, love_god, QStringLiteral("love god"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchTopics, of, QStringLiteral("of"))->Unit(benchmark::kMicrosecond);

void WindowSearch(benchmark::State& state, const QString& query)
{
    if (!HaveLibrary(state))
        return;
    TopicsWindow topics;
    topics.window->txtQuery->setText(query);
    for (auto _ : state) {
        topics.window->cmdSearch_Click();
        benchmark::DoNotOptimize(topics.window->lstResults->count());
    }
    state.counters["matches"] = topics.window->lstResults->count();
}
BENCHMARK_CAPTURE(WindowSearch, faith, QStringLiteral("faith"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowSearch, of, QStringLiteral("of"))->Unit(benchmark::kMicrosecond);

// ---- the file ------------------------------------------------------------------

void ReadTopicsFile(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = ReadWhole({TopicsFile}, state);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadTopicsFile)->Unit(benchmark::kMicrosecond);

void LoadTopics(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    qsizetype count = 0;
    for (auto _ : state) {
        count = TopicList::Read(TopicsFile).Topics.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["topics"] = static_cast<double>(count);
}
BENCHMARK(LoadTopics)->Unit(benchmark::kMicrosecond);

// The topics window made over topics.dat: the file read and its list filled
// with every name.
void OpenTopicsWindow(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    TopicsWindow topics;
    int rows = 0;
    for (auto _ : state) {
        const frmTopics window(topics.program.Context(), topics.host, topics.program.Bible(),
                               topics.program.Path("topics.dat"));
        rows = window.lstTopics->count();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(OpenTopicsWindow)->Unit(benchmark::kMillisecond);

// The command line's lookups: topics.dat read and scanned as bytes, only the
// names compared and the topics given decoded (goal: within 2x of
// ReadTopicsFile). "QQXQ" is in no name: the scan alone.
void SearchTopicsFile(benchmark::State& state, const QString& query)
{
    if (!HaveLibrary(state))
        return;
    qsizetype found = 0;
    for (auto _ : state) {
        found = TopicList::SearchFile(TopicsFile, query).Found->size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(SearchTopicsFile, LOVE, QStringLiteral("LOVE"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchTopicsFile, of, QStringLiteral("of"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchTopicsFile, none, QStringLiteral("QQXQ"))->Unit(benchmark::kMicrosecond);

void FindTopicInFile(benchmark::State& state, const QString& name)
{
    if (!HaveLibrary(state))
        return;
    qsizetype found = 0;
    for (auto _ : state) {
        found = TopicList::FindInFile(TopicsFile, name).Found->size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
// the last topic of the file, and a name that none has (every line compared)
BENCHMARK_CAPTURE(FindTopicInFile, last, QStringLiteral("zuzims, see zamzummims"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindTopicInFile, none, QStringLiteral("LOVE"))->Unit(benchmark::kMicrosecond);

} // namespace
