// libFuzzer target for the map loader, over bytes held in memory. The input
// is the Old Testament map, a NUL byte and the New Testament map. A load
// either gives a whole table that agrees with itself and loads the same
// again, or fails with a message naming the map file; a failed load leaves
// no books on a fresh engine and the previous table on a reload, never half
// a table.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"

#include "bible/MessageSink.h"
#include "bible/clsBible.h"

#include <QStringList>

namespace {

class Sink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    QStringList Messages;
};

struct Table {
    int Old = 0;
    int New = 0;
    QStringList Names;
    QList<int> Chapters;
    friend bool operator==(const Table&, const Table&) = default;
};

Table TableOf(const clsBible& bible)
{
    Table table{bible.OldTestamentCount(), bible.NewTestamentCount(), {}, {}};
    for (int i = 1; i <= bible.BooksCount(); ++i) {
        table.Names.append(bible.Book(i));
        table.Chapters.append(bible.Chapters(i));
    }
    return table;
}

void CheckFailure(const clsBible& bible, const Sink& sink, const QByteArray& input)
{
    FuzzCheck(sink.Messages.size() == 1, "a failed load shows one message", input);
    const QString& message = sink.Messages.first();
    FuzzCheck(message.startsWith(QLatin1String("Err #")) && message.contains(QLatin1String("map.dat")),
              "the message names no map file", message.toUtf8());
    FuzzCheck(message == bible.MapErrorMessage(), "the message kept is not the one shown", message.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzBytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QByteArray oldMap = split < 0 ? input : input.left(split);
    const QByteArray newMap = split < 0 ? QByteArray("Last,1\r\n") : input.mid(split + 1);

    Sink sink;
    clsBible fresh(&sink);
    fresh.SetVersionBytes(oldMap, newMap);
    if (fresh.MapLoaded()) {
        FuzzCheck(sink.Messages.isEmpty(), "a good load shows a message", input);
        FuzzCheck(fresh.BooksCount() <= clsBible::MaxBooks, "more than 100 books", input);
        FuzzCheck(fresh.OldTestamentCount() + fresh.NewTestamentCount() == fresh.BooksCount(), "counts disagree",
                  input);
        for (int i = 1; i <= fresh.BooksCount(); ++i) {
            const QString name = fresh.Book(i);
            FuzzCheck(name.size() <= clsBible::NameLength, "a name longer than 30 characters", name.toUtf8());
        }
        clsBible again;
        again.SetVersionBytes(oldMap, newMap);
        FuzzCheck(again.MapLoaded() && TableOf(again) == TableOf(fresh), "the same bytes load another table", input);
    } else {
        CheckFailure(fresh, sink, input);
        FuzzCheck(fresh.BooksCount() == 0 && fresh.OldTestamentCount() == 0 && fresh.NewTestamentCount() == 0,
                  "a failed load on a fresh engine left books", input);
        FuzzCheck(fresh.Book(1).isEmpty() && fresh.Chapters(1) == 0, "a bookless engine names a book", input);
    }

    // A reload over a table in force: the new table, or the previous one whole.
    Sink reloadSink;
    clsBible reload(&reloadSink);
    reload.SetVersionBytes("Genesis,50\r\nExodus,40\r\n", "Matthew,28\r\n");
    const Table previous = TableOf(reload);
    reloadSink.Messages.clear();
    reload.SetVersionBytes(oldMap, newMap);
    if (reload.MapLoaded()) {
        FuzzCheck(TableOf(reload) == TableOf(fresh), "a reload gives another table than a fresh load", input);
    } else {
        CheckFailure(reload, reloadSink, input);
        FuzzCheck(TableOf(reload) == previous, "a failed reload changed the table", input);
    }
    return 0;
}
