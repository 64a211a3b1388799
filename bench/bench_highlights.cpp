// Verse highlights: the main window's chapter change (Genesis 2 and 3 in
// turn, on the KJV) with no highlights and with 10,000 (every verse of the
// chapters shown among them, so each change draws a mark on every verse),
// the handler alone and settled (laid out and painted); and the store
// reading a highlights.dat of 10,000 lines against a plain line-by-line
// read of the same file.
//
// Run: build/bin/bench_highlights (offscreen; QUORVANE_LIBRARY=DIR for
// another imported library). The windowed cases run over a copy of the KJV
// in a temporary folder (the program writes window.ini and the file).
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/TextFile.h"
#include "highlights/VerseHighlights.h"
#include "platform/gui/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString Library()
{
    const QByteArray set = qgetenv("QUORVANE_LIBRARY");
    return set.isEmpty() ? QStringLiteral(QUORVANE_LIBRARY) : QString::fromLocal8Bit(set);
}

// `count` lines: every verse number up to 40 of Genesis 1 to 50, then of
// the Psalms, then of Isaiah.
QByteArray HighlightFile(int count)
{
    const char* const books[] = {"GENESIS", "PSALMS", "ISAIAH"};
    const int chapters[] = {50, 150, 66};
    const char* const colours[] = {"Yellow", "Green", "Blue", "Pink", "Orange"};
    QByteArray bytes;
    int written = 0;
    for (int b = 0; b < 3 && written < count; ++b) {
        for (int c = 1; c <= chapters[b] && written < count; ++c) {
            for (int v = 1; v <= 40 && written < count; ++v, ++written)
                bytes += "\"" + QByteArray(books[b]) + ' ' + QByteArray::number(c) + ':' + QByteArray::number(v)
                         + "\",\"" + colours[written % 5] + "\"\r\n";
        }
    }
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void StoreRead(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("highlights.dat"));
    WriteFile(path, HighlightFile(10000));
    const HighlightStore store(path);
    for (auto _ : state) {
        const HighlightList list = store.Read();
        benchmark::DoNotOptimize(list.Highlights.size());
    }
}
BENCHMARK(StoreRead)->Unit(benchmark::kMicrosecond);

// The floor: the same file read line by line, each line decoded, nothing more.
void PlainRead(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("highlights.dat"));
    WriteFile(path, HighlightFile(10000));
    for (auto _ : state) {
        TextLineReader reader;
        reader.Open(path);
        QString line;
        qsizetype size = 0;
        while (reader.ReadLine(line))
            size += line.size();
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(PlainRead)->Unit(benchmark::kMicrosecond);

void ChapterChange(benchmark::State& state)
{
    const QString kjv = Library() + QStringLiteral("/KJV");
    if (!QDir(kjv).exists()) {
        state.SkipWithError("the imported library is missing (QUORVANE_LIBRARY)");
        return;
    }
    QTemporaryDir folder;
    QDirIterator files(kjv, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString to = folder.filePath(QStringLiteral("KJV") + file.mid(kjv.size()));
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
    WriteFile(folder.filePath(QStringLiteral("window.ini")),
              "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n");
    const int count = static_cast<int>(state.range(0));
    if (count > 0)
        WriteFile(folder.filePath(QStringLiteral("highlights.dat")), HighlightFile(count));
    Program program(folder.path());
    program.SetAutomaticDialogs(true);
    program.ConnectWindows();
    program.LoadVersionWindow().Form_Load();
    QWidget* main = program.MainWindowIfOpen() == nullptr ? nullptr : program.MainWindowHost().OwnerWidget();
    auto* chapters = main == nullptr ? nullptr : main->findChild<QListWidget*>(QStringLiteral("lstChapters"));
    auto* passage = main == nullptr ? nullptr : main->findChild<RichTextBox*>(QStringLiteral("rtfPassage"));
    if (chapters == nullptr || passage == nullptr || chapters->count() < 3) {
        state.SkipWithError("the main window did not open with its chapter list");
        return;
    }
    const bool settled = state.range(1) != 0;
    int row = 1;
    for (auto _ : state) {
        chapters->setCurrentRow(row); // runs the chapter list's handler
        if (settled) {
            passage->document()->documentLayout()->documentSize();
            QCoreApplication::processEvents();
        }
        row = row == 1 ? 2 : 1;
    }
    state.counters["marks"] = static_cast<double>(passage->BackMarks().size());
}
BENCHMARK(ChapterChange)
    ->ArgsProduct({{0, 10000}, {0, 1}})
    ->ArgNames({"highlights", "settled"})
    ->Unit(benchmark::kMillisecond);

} // namespace
