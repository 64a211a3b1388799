// The notes box showing notes of 400 KB (as plain text, the way a notes
// file may hold them): one unbroken word, beside the same size in words of
// eight letters. Each is put into a shown box and laid out to its end, as
// the notes tab does when it shows a chapter's notes.
//
// Run: build/bin/bench_notes (offscreen).
#include "platform/gui/LongWordBreaks.h"
#include "platform/gui/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype NotesSize = 400 * 1024;

void ShowNotes(benchmark::State& state, const QByteArray& notes)
{
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        SetTextRtfBreakingLongWords(&box, notes); // as the notes tab shows them
        if (qEnvironmentVariableIsSet("ANYWHERE")) {
            QTextOption o = box.document()->defaultTextOption();
            o.setWrapMode(QTextOption::WrapAnywhere);
            box.document()->setDefaultTextOption(o);
        }
        if (qEnvironmentVariableIsSet("ZW")) {
            QTextCursor c(box.document());
            for (int p = box.document()->characterCount() - 200; p > 0; p -= 200) {
                c.setPosition(p);
                c.insertText(QString(QChar(0x200B)));
            }
        }
        benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
        QCoreApplication::processEvents();
    }
    state.counters["height"] = box.document()->documentLayout()->documentSize().height();
}

void Words(benchmark::State& state)
{
    QByteArray notes;
    while (notes.size() < NotesSize)
        notes += "abcdefgh ";
    ShowNotes(state, notes.left(NotesSize));
}
BENCHMARK(Words)->Unit(benchmark::kMillisecond)->Iterations(3);

void OneWord(benchmark::State& state)
{
    ShowNotes(state, QByteArray(NotesSize, 'a'));
}
BENCHMARK(OneWord)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
