// Compare Translations: John 3 in four translations (KJV, WEB, RV1909, KJVS)
// against four plain passage reads of it, and the main window's chapter
// change with and without the compare window open, in the same run: the
// handler alone (what the main window does before it paints; the compare
// window reads its rows there and draws its table at the next turn of the
// event loop), and settled (both text boxes laid out to their ends and
// painted, the compare window's table included).
//
// Run: build/bin/bench_compare (offscreen; QUORVANE_LIBRARY=DIR for another
// imported library). The windowed cases run over a copy of the four
// translations in a temporary folder (the program writes window.ini).
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/clsBible.h"
#include "compare/CompareRows.h"
#include "compare/gui/CompareView.h"
#include "compare/gui/frmCompare.h"
#include "platform/gui/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString Library()
{
    const QByteArray set = qgetenv("QUORVANE_LIBRARY");
    return set.isEmpty() ? QStringLiteral(QUORVANE_LIBRARY) : QString::fromLocal8Bit(set);
}

const QStringList Four = {QStringLiteral("KJV"), QStringLiteral("WEB"), QStringLiteral("RV1909"),
                          QStringLiteral("KJVS")};

bool HaveLibrary(benchmark::State& state)
{
    for (const QString& folder : Four) {
        if (!QDir(Library() + QLatin1Char('/') + folder).exists()) {
            state.SkipWithError("the imported library is missing (QUORVANE_LIBRARY)");
            return false;
        }
    }
    return true;
}

void FourPassageCalls(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    std::vector<std::unique_ptr<clsBible>> bibles;
    for (const QString& folder : Four) {
        bibles.push_back(std::make_unique<clsBible>());
        bibles.back()->SetVersionPath(Library() + QLatin1Char('/') + folder);
    }
    for (auto _ : state) {
        for (auto& bible : bibles)
            benchmark::DoNotOptimize(bible->passage(QStringLiteral("John"), 3, 0, 0, 0).size());
    }
}
BENCHMARK(FourPassageCalls)->Unit(benchmark::kMicrosecond);

void CompareRowsJohn3(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    CompareReader reader(Library());
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = reader.Rows(Four, QStringLiteral("JOHN 3")).Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(CompareRowsJohn3)->Unit(benchmark::kMicrosecond);

// A program over a copy of the four translations, the main window open on
// KJV (Genesis), the compare window over the four when `compare` is set.
struct Windows {
    explicit Windows(bool compare)
    {
        for (const QString& folder : Four) {
            const QString from = Library() + QLatin1Char('/') + folder;
            QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString file = files.next();
                const QString to = Folder.filePath(folder + file.mid(from.size()));
                QDir().mkpath(QFileInfo(to).path());
                QFile::copy(file, to);
            }
        }
        QFile ini(Folder.filePath(QStringLiteral("window.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n");
        ini.close();
        program = std::make_unique<Program>(Folder.path());
        program->SetAutomaticDialogs(true);
        program->ConnectWindows();
        program->LoadVersionWindow().Form_Load();
        if (compare)
            program->CompareWindow().show();
    }
    QTemporaryDir Folder;
    std::unique_ptr<Program> program;
};

void ChapterChange(benchmark::State& state)
{
    if (!HaveLibrary(state))
        return;
    Windows windows(state.range(0) != 0);
    QListWidget* chapters = nullptr;
    RichTextBox* passage = nullptr;
    if (windows.program->MainWindowIfOpen() != nullptr) {
        QWidget* main = windows.program->MainWindowHost().OwnerWidget();
        chapters = main->findChild<QListWidget*>(QStringLiteral("lstChapters"));
        passage = main->findChild<RichTextBox*>(QStringLiteral("rtfPassage"));
    }
    if (chapters == nullptr || passage == nullptr || chapters->count() < 3) {
        state.SkipWithError("the main window did not open with its chapter list and passage box");
        return;
    }
    frmCompare* compare = windows.program->CompareWindowIfOpen();
    const bool settled = state.range(1) != 0;
    int row = 1;
    for (auto _ : state) {
        chapters->setCurrentRow(row); // runs the chapter list's handler
        if (settled) {
            // What the eye waits for: both boxes laid out to their ends
            // (the text box may lay out the end of a long text later) and
            // painted.
            passage->document()->documentLayout()->documentSize();
            // The main window paints; the compare window draws its table.
            QCoreApplication::processEvents();
            if (compare != nullptr) {
                compare->viewCompare->LayOutVisibleRows(); // the rows on screen
                QCoreApplication::processEvents();         // and paints them
            }
        }
        row = row == 1 ? 2 : 1;
    }
    if (compare != nullptr)
        state.counters["rows"] = static_cast<double>(compare->Table().Rows.size());
}
BENCHMARK(ChapterChange)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"compare_open", "settled"})
    ->Unit(benchmark::kMillisecond);

} // namespace
