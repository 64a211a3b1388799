// libFuzzer target for the bookmark store: any bytes read as bookmarks.dat
// must read without crashing or hanging; every line that is not blank is
// either a bookmark or a damaged line kept byte for byte; what was read,
// written and read again gives the same bookmarks; and a rewrite of that
// gives the same bytes. An editor's changes merged over the same file give
// exactly those changes.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"

#include "bible/TextFile.h"
#include "bookmarks/BookmarkStore.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace {

QByteArray Describe(const QList<Bookmark>& bookmarks)
{
    QByteArray text;
    for (const Bookmark& bookmark : bookmarks)
        text += bookmark.Name.toUtf8().toHex() + ' ' + bookmark.Reference.toUtf8().toHex() + '\n';
    return text;
}

// Every non-blank line is a bookmark or a damaged line, and the damaged
// lines are the file's own bytes at the numbers given.
void CheckAccounted(const QByteArray& input, const BookmarkList& list)
{
    FuzzCheck(!list.Missing && !list.Failed, "bytes cannot be missing or unreadable");
    FuzzCheck(list.SkippedLines.size() == list.DamagedLines.size(), "damaged lines and their numbers differ in count");
    TextLineReader reader;
    reader.OpenBytes(input);
    QByteArray raw;
    qsizetype bookmarks = 0;
    qsizetype damaged = 0;
    while (reader.ReadRawLine(raw)) {
        const QString line = DecodeTextLine(raw);
        if (line.count(QLatin1Char(' ')) == line.size())
            continue; // blank: nothing but spaces
        if (ReadBookmarkLine(line)) {
            ++bookmarks;
            continue;
        }
        FuzzCheck(damaged < list.SkippedLines.size(), "a damaged line is not accounted for", raw);
        FuzzCheck(list.SkippedLines.at(damaged) == reader.LinesRead(), "a damaged line has the wrong number", raw);
        FuzzCheck(list.DamagedLines.at(damaged) == raw, "a damaged line was not kept byte for byte", raw);
        ++damaged;
    }
    FuzzCheck(!reader.Failed(), "reading bytes failed");
    FuzzCheck(damaged == list.DamagedLines.size(), "more damaged lines than the file has");
    FuzzCheck(bookmarks == list.Bookmarks.size(), "bookmarks lost or made up");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzBytes(data, size);
    const BookmarkList list = ReadBookmarkBytes(input);
    CheckAccounted(input, list);

    const QByteArray written = BookmarkBytes(list.Bookmarks);
    const BookmarkList again = ReadBookmarkBytes(written);
    FuzzCheck(again.DamagedLines.isEmpty(), "a written line reads as damaged", written);
    if (again.Bookmarks != list.Bookmarks)
        FuzzFail("the bookmarks changed on the way through the writer",
                 Describe(list.Bookmarks) + "--\n" + Describe(again.Bookmarks));
    FuzzCheck(BookmarkBytes(again.Bookmarks) == written, "a rewrite of what was read gave other bytes", written);

    // An editor that renamed every third bookmark and removed every fifth,
    // over a file nobody else changed and over one with a bookmark added.
    QList<EditedBookmark> edited;
    QList<Bookmark> expected;
    for (qsizetype i = 0; i < list.Bookmarks.size(); ++i) {
        if (i % 5 == 4)
            continue;
        Bookmark value = list.Bookmarks.at(i);
        if (i % 3 == 2)
            value.Name += QStringLiteral(" (renamed)");
        edited.append({value, i});
        expected.append(value);
    }
    if (MergeBookmarkEdits(list.Bookmarks, edited, list.Bookmarks) != expected)
        FuzzFail("merging over the unchanged file did not give the editor's list", Describe(expected));
    const Bookmark added{QStringLiteral("added meanwhile"), QStringLiteral("John 3:16")};
    const QList<Bookmark> grown = list.Bookmarks + QList<Bookmark>{added};
    if (MergeBookmarkEdits(list.Bookmarks, edited, grown) != expected + QList<Bookmark>{added})
        FuzzFail("merging over a grown file lost the editor's list or the added bookmark", Describe(expected));
    return 0;
}
