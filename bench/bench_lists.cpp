// Every list window opened, shown and painted over a generated file of a million lines, each
// beside a plain read of the same file in the same run (the file read whole,
// decoded and split into lines). The goal is a window that opens within a
// second or two, in time linear in its file.
//
// Run: build/bin/bench_lists (offscreen; LINES=N in the environment for
// another size). The files are written once, to a temporary folder, before
// the first benchmark that needs them.
#include "app/PassageHost.h"
#include "app/Program.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/frmTopics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

int Lines()
{
    bool ok = false;
    const int lines = qEnvironmentVariableIntValue("LINES", &ok);
    return ok && lines > 0 ? lines : 1000000;
}

class QuietHost : public PassageHost {
public:
    QWidget* OwnerWidget() override { return &Owner; }
    void ShowReference(const QString&) override {}
    bool ShowTitledText(const QString&, const QString&) override { return true; }
    bool ShowTitledPassage(const QString&, const QString&, const QStringList& = {}) override { return true; }
    void AppendPassage(const QString&) override {}
    void QuickSearch(const QString&) override {}
    void BookmarksChanged() override {}
    const QStringList& BookmarkNames() const override { return m_none; }
    const QStringList& BookmarkReferences() const override { return m_none; }

    QWidget Owner;

private:
    QStringList m_none;
};

// One list window: the file it reads (under the program folder), a line of
// it for item i, and how it is opened; the window's list, to count.
struct ListWindow {
    const char* File;
    bool Title; // the file's first line is its title
    std::function<QByteArray(int)> Line;
    std::function<QWidget*(Program&, PassageHost&, const QString&)> Open;
    std::function<int(QWidget*)> Count;
};

QByteArray Name(int i)
{
    // names of differing lengths, as real lists have
    static const char* const words[] = {"Abraham", "the Covenant", "of Moses", "and the Law", "Jerusalem"};
    QByteArray name = "Item " + QByteArray::number(i);
    for (int w = 0; w <= i % 5; ++w)
        name += QByteArray(" ") + words[(i / 5 + w) % 5];
    return name;
}

const std::vector<ListWindow>& Windows()
{
    static const std::vector<ListWindow> windows = {
        {"stories.dat", true, [](int i) { return Name(i) + "|Gen 1:1;John 3:16"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmStories(p.Context(), h, p.Bible(), path);
         },
         [](QWidget* w) { return static_cast<frmStories*>(w)->lstStories->count(); }},
        {"topics.dat", true, [](int i) { return Name(i) + "|Gen 1:27;Matt 19:4"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmTopics(p.Context(), h, p.Bible(), path);
         },
         [](QWidget* w) { return static_cast<frmTopics*>(w)->lstTopics->count(); }},
        {"parables.dat", true, [](int i) { return Name(i) + "|13:1-23|4:1-20|8:4-15|"; },
         [](Program& p, PassageHost& h, const QString&) -> QWidget* {
             auto* window = new frmParables(p.Context(), h, p.Bible(), p.Path(QString()));
             window->display(QStringLiteral("parables.dat"));
             return window;
         },
         [](QWidget* w) { return static_cast<frmParables*>(w)->lstParables->count(); }},
        {"prophecy.dat", true, [](int i) { return Name(i) + "|Isa 7:14|Matt 1:22-23"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmProphecies(p.Context(), h, p.Bible(), path);
         },
         [](QWidget* w) { return static_cast<frmProphecies*>(w)->lstProphecies->count(); }},
        {"names.dat", true, [](int i) { return Name(i) + "|a meaning of the name"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmBibleNames(p.Context(), h, path);
         },
         [](QWidget* w) { return static_cast<frmBibleNames*>(w)->lstNames->count(); }},
        {"Dictionary.dat", true, [](int i) { return Name(i) + "|a definition of the word|Gen 1:1;John 1:1"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmDictionary(p.Context(), h, path);
         },
         [](QWidget* w) { return static_cast<frmDictionary*>(w)->lstWords->count(); }},
        {"strong/hebrew.idx", false, [](int i) { return Name(i); },
         [](Program& p, PassageHost& h, const QString&) -> QWidget* {
             return new frmStrongLexicon(p.Context(), h, p.Path(QString()));
         },
         [](QWidget* w) { return static_cast<frmStrongLexicon*>(w)->lstHebrewWords->count(); }},
    };
    return windows;
}

// The program folder with every list file of Lines() items, written once.
const QTemporaryDir& Folder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("strong"));
        const int lines = Lines();
        for (const ListWindow& window : Windows()) {
            QByteArray bytes = window.Title ? "A Generated List\r\n" : "";
            for (int i = 0; i < lines; ++i)
                bytes += window.Line(i) + "\r\n";
            QFile file(dir.filePath(QString::fromLatin1(window.File)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", window.File);
        }
        return dir;
    }();
    return folder;
}

void PlainRead(benchmark::State& state, int which)
{
    const QString path = Folder().filePath(QString::fromLatin1(Windows().at(which).File));
    qsizetype lines = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the file");
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        lines = 0;
        for (const QStringView line : QStringView(text).tokenize(u"\r\n", Qt::SkipEmptyParts)) {
            benchmark::DoNotOptimize(line.size());
            ++lines;
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void OpenWindow(benchmark::State& state, int which)
{
    const ListWindow& window = Windows().at(which);
    const QString path = Folder().filePath(QString::fromLatin1(window.File));
    Program program(Folder().path());
    program.SetAutomaticDialogs(true);
    QuietHost host;
    int items = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> opened(window.Open(program, host, path));
        opened->show(); // and laid out and painted, as the user sees it
        QCoreApplication::processEvents();
        items = window.Count(opened.get());
        state.PauseTiming();
        opened.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    if (items != Lines())
        state.SkipWithError("the window did not list every line");
}

} // namespace

// (registered by hand: one pair per window, named after its file)
const bool Registered = [] {
    for (int i = 0; i < static_cast<int>(Windows().size()); ++i) {
        const std::string file = Windows().at(i).File;
        benchmark::RegisterBenchmark(("PlainRead/" + file).c_str(), PlainRead, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("OpenWindow/" + file).c_str(), OpenWindow, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();
