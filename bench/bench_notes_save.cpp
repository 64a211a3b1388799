// Saving one chapter's notes into a large book file (15 MB: 50 chapters of
// RTF lines, some of them beginning with "c", a few in UTF-8 and Windows-1252),
// beside the floor it is measured against: writing the same 15 MB once, as a
// save writes the new file. The save checks first that the chapter's notes in
// the file are those that were loaded, as the notes tab saves them.
//
// Run: build/bin/bench_notes_save; the figures are ratios to WriteBookFileOnce.
#include "bible/NotesFile.h"
#include "bible/TextFile.h"
#include "bible/clsBible.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Chapters = 50;
constexpr int SavedChapter = 25;
constexpr qsizetype BookSize = 15 * 1000 * 1000;

const QByteArray SavedNotes = "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}\r\n"
                              "\\pard cf. Genesis 1:1 \\par\r\n"
                              "compare the note of the first chapter \\par\r\n"
                              "}";

// A notes folder whose Genesis.dat is about BookSize bytes.
class LargeNotesFolder {
public:
    LargeNotesFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("notes/OldTest"));
        QDir(m_dir.path()).mkpath(QStringLiteral("notes/NewTest"));
        Write(QStringLiteral("notes/OldTest/map.dat"), "\"Genesis\"," + QByteArray::number(Chapters) + "\r\n");
        Write(QStringLiteral("notes/NewTest/map.dat"), "\"John\",21\r\n");

        const QByteArray lines[] = {
            "\\pard\\plain In the beginning God created the heaven and the earth. \\par",
            "compare the creation psalms; cf. Psalm 104 and Job 38 \\par",
            "{\\b Light} and darkness divided: the first day \\par",
            "  Chapter and verse were added long after the text was written \\par",
            "caf\xC3\xA9 notes in UTF-8, and a legacy line: na\xEFve \\par",
            "Cain and Abel, the first brothers (see chapter four) \\par",
            "na\xEFve r\xE9sum\xE9 of the Windows-1252 kind \\par",
        };
        const qsizetype chapterSize = BookSize / (Chapters - 1);
        m_book = "Genesis - Notes\r\n";
        for (int c = 1; c <= Chapters; ++c) {
            m_book += "CHAPTER " + QByteArray::number(c) + "\r\n";
            if (c == SavedChapter) {
                m_book += NotesFileText(SavedNotes).toUtf8() + "\r\n";
                continue;
            }
            const qsizetype end = m_book.size() + chapterSize;
            m_book += "{\\rtf1\\ansi\\deff0\r\n";
            for (int i = 0; m_book.size() < end; ++i)
                m_book += lines[i % std::size(lines)] + "\r\n";
            m_book += "}\r\n";
        }
        Write(QStringLiteral("notes/OldTest/Genesis.dat"), m_book);
        m_bible.SetVersionPath(m_dir.filePath(QStringLiteral("notes")));
        m_bible.SetInTextReference(false);
    }

    const clsBible& Bible() const { return m_bible; }
    const QByteArray& Book() const { return m_book; }
    QString Path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        QFile file(m_dir.filePath(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir m_dir;
    QByteArray m_book;
    clsBible m_bible;
};

// Peer: the book file's bytes written once, whole, as a save writes them.
void WriteBookFileOnce(benchmark::State& state)
{
    const LargeNotesFolder folder;
    const QString path = folder.Path(QStringLiteral("notes/OldTest/Copy.dat"));
    for (auto _ : state) {
        if (!SaveFileWhole(path, folder.Book()))
            state.SkipWithError("cannot write the book file");
    }
    state.counters["bytes"] = static_cast<double>(folder.Book().size());
}
BENCHMARK(WriteBookFileOnce)->Unit(benchmark::kMillisecond);

void SaveOneChapter(benchmark::State& state)
{
    const LargeNotesFolder folder;
    const QString loaded = NotesFileText(SavedNotes);
    for (auto _ : state) {
        const NotesSaveResult result =
            SaveChapterNotes(folder.Bible(), 0, QStringLiteral("GENESIS"), SavedChapter, SavedNotes, loaded);
        if (!result.Saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(SaveOneChapter)->Unit(benchmark::kMillisecond);

// The read the notes tab makes when it shows a chapter (the notes the save
// later checks against).
void ReadOneChapter(benchmark::State& state)
{
    const LargeNotesFolder folder;
    for (auto _ : state) {
        const StoredNotes stored = ReadStoredNotes(folder.Bible(), 0, QStringLiteral("GENESIS"), SavedChapter);
        benchmark::DoNotOptimize(stored.Text.size());
    }
}
BENCHMARK(ReadOneChapter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
