/*
 * Checks how bookmarks travel between memory and a text file of quoted, comma-separated lines:
 * single lines first, then whole files, then the merging of edits. The file tests set up a
 * temporary folder, put bytes in it or let the store write them, and compare the list the store
 * returns as well as the raw bytes left on disk. Failures are provoked with a file size limit,
 * misplaced files and folders, and unreadable files, and the old content must outlive them. The S
 * overloads turn values into std::string so that a failed comparison prints readable text.
 */
#include "bookmarks/BookmarkStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

// Puts the list on one line, so {"a", "b"} becomes [a|b], and a failed check shows where one field
// ends and the next begins.
std::string S(const QStringList& list)
{
    return S(QLatin1Char('[') + list.join(QStringLiteral("|")) + QLatin1Char(']'));
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot would show up.
// Sorting by name keeps the result independent of the order in which the disk returns entries.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(BookmarkFields, LinesAsTheReaderReadsThem)
{
    struct Case {
        const char* line;
        QStringList fields;
        bool complete;
        bool bookmark; // the line holds a bookmark
    };
    // A line holds a bookmark only when it is complete and has exactly two fields: "a","b with no
    // closing quote still gives two fields but no bookmark. In the raw strings the outer R"( and
    // )" do not belong to the line. Doubled quotes are traced like this: in """","""," the first
    // quote opens the field, the next two stand for one quote and the fourth closes it, so the
    // first field is a single quote character.
    const Case cases[] = {
        {R"("Love chapter","1 Corinthians 13")", {"Love chapter", "1 Corinthians 13"}, true, true},
        {R"("Peace, be still","Mark 4:39")", {"Peace, be still", "Mark 4:39"}, true, true},
        {R"(   "a",   "b")", {"a", "b"}, true, true},                // spaces before a field skipped
        {R"(" a "," b ")", {" a ", " b "}, true, true},              // spaces inside quotes kept
        {"Morning,John 3:16", {"Morning", "John 3:16"}, true, true}, // unquoted fields
        {" a , b ", {"a ", "b "}, true, true},                       // unquoted: spaces after kept
        {R"("a" x,"b")", {"a", "b"}, true, true},                    // text after a closing quote passed over
        {R"("a"b"c","d")", {"a", "d"}, true, true},                  // a lone inner quote ends the field
        {R"(ab"c,d)", {"ab\"c", "d"}, true, true},                   // a quote inside an unquoted field
        {R"("",""))", {"", ""}, true, true},                         // a stray ")" after the last quote
        {",", {"", ""}, true, true},
        {R"("say ""hi""","x")", {"say \"hi\"", "x"}, true, true}, // doubled quotes read as one
        {R"("""",""",""")", {"\"", "\",\""}, true, true},
        {R"("a","b",)", {"a", "b", ""}, true, false}, // a trailing comma starts a third field
        {R"("a","b","c")", {"a", "b", "c"}, true, false},
        {R"("only a name")", {"only a name"}, true, false},
        {R"("a","b)", {"a", "b"}, false, false}, // no closing quote
        {R"("unclosed, John 3:16)", {"unclosed, John 3:16"}, false, false},
        {"", {}, true, false},
        {"   ", {""}, true, false},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        SCOPED_TRACE(c.line);
        // Starts as the opposite of the expected value, so a reader that forgets to set the flag
        // fails the check below.
        bool complete = !c.complete;
        EXPECT_EQ(S(ReadBookmarkFields(line, &complete)), S(c.fields));
        EXPECT_EQ(complete, c.complete);
        const std::optional<Bookmark> bookmark = ReadBookmarkLine(line);
        ASSERT_EQ(bookmark.has_value(), c.bookmark);
        // Lines without a bookmark may have fewer than two fields, so fields.at(1) is reached only
        // when a bookmark came back.
        if (bookmark) {
            EXPECT_EQ(S(bookmark->Name), S(c.fields.at(0)));
            EXPECT_EQ(S(bookmark->Reference), S(c.fields.at(1)));
        }
    }
}

TEST(BookmarkFields, WrittenLinesQuoteEveryFieldAndReadBack)
{
    struct Case {
        Bookmark bookmark;
        const char* line;
        Bookmark read; // what the line reads back as
    };
    // In the last case CRLF and LF each turn into one space, so "two\r\nlines\nhere\r" is stored
    // as "two lines here\r". That is the one case where the bookmark read back differs from the
    // one written.
    const Case cases[] = {
        {{"Love chapter", "1 Corinthians 13"},
         R"("Love chapter","1 Corinthians 13")",
         {"Love chapter", "1 Corinthians 13"}},
        {{"Peace, be still", "Mark 4:39"}, R"("Peace, be still","Mark 4:39")", {"Peace, be still", "Mark 4:39"}},
        {{"The \"I am\" sayings", "John 8:58"},
         R"("The ""I am"" sayings","John 8:58")",
         {"The \"I am\" sayings", "John 8:58"}},
        {{"\"", "\",\""}, R"("""",""",""")", {"\"", "\",\""}},
        {{"  padded  ", " John 1:1 "}, R"("  padded  "," John 1:1 ")", {"  padded  ", " John 1:1 "}},
        {{"", ""}, R"("","")", {"", ""}},
        // a line break cannot be stored inside a line; a lone CR is no line
        // break to the reader and is kept
        {{"two\r\nlines\nhere\r", "x\ry"}, "\"two lines here\r\",\"x\ry\"", {"two lines here\r", "x\ry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = BookmarkLine(c.bookmark);
        EXPECT_EQ(S(line), c.line);
        // Parses the line that was just produced, so writer and reader are checked against each
        // other as well as against the table.
        const std::optional<Bookmark> back = ReadBookmarkLine(line);
        // Must stop the test on failure, because the optional is dereferenced right after.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(S(back->Name), S(c.read.Name));
        EXPECT_EQ(S(back->Reference), S(c.read.Reference));
    }
}

TEST(BookmarkStore, WritesUtf8WithCrLfInOrderAndReadsItBack)
{
    TempFolder dir;
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    const QList<Bookmark> bookmarks = {
        {"Love chapter", "1 Corinthians 13"},
        {QString::fromUtf8("Señor, “mi” pastor"), "Psalm 23"},
        {"Morning", "John 3:16"},
    };
    ASSERT_TRUE(store.Write(bookmarks));
    // Compared as bytes: ñ is C3 B1, the curly quotes are E2 80 9C and E2 80 9D, no byte order
    // mark comes first, and the last line ends in CRLF as well.
    EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(),
              "\"Love chapter\",\"1 Corinthians 13\"\r\n"
              "\"Se\xC3\xB1or, \xE2\x80\x9Cmi\xE2\x80\x9D pastor\",\"Psalm 23\"\r\n"
              "\"Morning\",\"John 3:16\"\r\n");
    const BookmarkList list = store.Read();
    EXPECT_FALSE(list.Missing);
    EXPECT_FALSE(list.Failed);
    EXPECT_EQ(list.Bookmarks, bookmarks);
    EXPECT_TRUE(list.SkippedLines.isEmpty());

    // a rewrite with fewer bookmarks leaves only those
    ASSERT_TRUE(store.Write({bookmarks.at(2), bookmarks.at(0)}));
    // The two are also swapped, which shows that the file follows the order of the list given and
    // does not sort it.
    EXPECT_EQ(store.Read().Bookmarks, (QList<Bookmark>{bookmarks.at(2), bookmarks.at(0)}));
    // an empty list leaves an empty file
    ASSERT_TRUE(store.Write({}));
    EXPECT_TRUE(QFileInfo::exists(dir.Path("bookmarks.dat")));
    // Not even a line end is written for an empty list.
    EXPECT_EQ(dir.Read("bookmarks.dat").size(), 0);
    const BookmarkList empty = store.Read();
    EXPECT_TRUE(empty.Bookmarks.isEmpty());
    // An empty file counts as present. Were it reported missing, a user who had deleted the last
    // bookmark would be told of a repair at the next load.
    EXPECT_FALSE(empty.Missing);
    EXPECT_TRUE(empty.SkippedLines.isEmpty());
    EXPECT_EQ(Entries(dir.Path()), QStringList{"bookmarks.dat"}); // no temporary file left
}

TEST(BookmarkStore, EveryCharacterAUserCanTypeSurvivesSaveAndLoad)
{
    // Every code point but the line breaks (a text box holds one line) and
    // the lone surrogate halves (no text), in chunks, as names and as
    // references; plus the awkward ones at the edges of a field.
    QList<Bookmark> bookmarks = {
        {" ", " "},
        {"\"", "\"\""},
        {",", ", ,"},
        {" \" , \" ", "\",\""},
        {"\"start", "end\""},
        {"\t tab \t", "John 3:16 "},
        {QString::fromUtf8("\xEF\xBB\xBF"
                           "bom"),
         "x"},
    };
    QString chunk;
    // The counter is a char32_t, wide enough to pass 0x10FFFF, so the loop can end. It starts at
    // 0, so the NUL character is tested too.
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code == '\r' || code == '\n' || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        chunk += QString::fromUcs4(&code, 1);
        // The size counts UTF-16 units, and a code point above U+FFFF takes two. The second
        // condition flushes the final chunk, which would otherwise be dropped: after 3601 chunks
        // of 600 units, 38 units are left over.
        if (chunk.size() >= 600 || code == 0x10FFFF) {
            // The reference wraps the tail of the chunk in quotes, commas and spaces. The 40 must
            // stay even: where a chunk ends in surrogate pairs, an odd number would cut one in
            // half and leave a lone surrogate, which UTF-8 cannot hold.
            bookmarks.append({chunk, QStringLiteral(" ,\"") + chunk.right(40) + QStringLiteral("\", ")});
            chunk.clear();
        }
    }
    // Guards the generator itself: 3602 chunks and the seven fixed entries make 3609, so a loop
    // that ended early would be noticed here.
    ASSERT_GT(bookmarks.size(), 1800);

    TempFolder dir;
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    ASSERT_TRUE(store.Write(bookmarks));
    const BookmarkList list = store.Read();
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(list.Bookmarks.size(), bookmarks.size());
    EXPECT_TRUE(list.SkippedLines.isEmpty());
    // Compared one at a time so that a failure names the bookmark by number instead of printing
    // two lists of thousands.
    for (qsizetype i = 0; i < bookmarks.size(); ++i) {
        ASSERT_EQ(list.Bookmarks.at(i), bookmarks.at(i)) << "bookmark " << i;
    }

    // appended one by one, the same
    TempFolder other;
    const BookmarkStore appended = BookmarkStore::InProgramFolder(other.Path());
    // Twelve covers the seven awkward entries and the first five chunks, enough to show that
    // Append quotes fields the way Write does.
    for (qsizetype i = 0; i < 12; ++i)
        ASSERT_TRUE(appended.Append(bookmarks.at(i)));
    EXPECT_EQ(appended.Read().Bookmarks, bookmarks.mid(0, 12));
}

TEST(BookmarkStore, MissingFileIsCreatedEmptyOnceByTheLoad)
{
    EXPECT_EQ(S(MissingBookmarkFileMessage()), "'bookmarks.dat' is missing from the program's directory!\r\n"
                                               "Problem was repaired, click ok to proceed");
    TempFolder dir;
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());

    // Read has no side effect on the folder. It reports the absence in Missing, which is separate
    // from Failed, and leaves the creation to Load.
    const BookmarkList read = store.Read(); // reading alone creates nothing
    EXPECT_TRUE(read.Missing);
    EXPECT_FALSE(read.Failed);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("bookmarks.dat")));

    // Load creates the empty file and returns the list as it stands after the repair. Missing is
    // therefore false here, and Repaired is what tells the caller that something was done.
    const BookmarkLoadResult first = store.Load();
    EXPECT_TRUE(first.Repaired);
    EXPECT_TRUE(first.Repair.Ok) << S(first.Repair.Message);
    EXPECT_FALSE(first.List.Missing);
    EXPECT_TRUE(first.List.Bookmarks.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.Path("bookmarks.dat")).isFile());
    EXPECT_EQ(dir.Read("bookmarks.dat").size(), 0);

    // The file made by the first call is found now, so a second load has nothing to repair or to
    // report.
    const BookmarkLoadResult second = store.Load();
    EXPECT_FALSE(second.Repaired);
    EXPECT_FALSE(second.List.Missing);
    EXPECT_EQ(Entries(dir.Path()), QStringList{"bookmarks.dat"});
}

TEST(BookmarkStore, FileIsFoundWithoutRegardToCase)
{
    TempFolder dir;
    // The name on disk differs in case from the bookmarks.dat the store is built for. On a
    // case-sensitive file system a plain open would miss it, and Load would create a second, empty
    // file beside it.
    dir.Write("Bookmarks.DAT", "\"Morning\",\"John 3:16\"\r\n");
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    const BookmarkLoadResult load = store.Load();
    EXPECT_FALSE(load.Repaired);
    EXPECT_EQ(load.List.Bookmarks, (QList<Bookmark>{{"Morning", "John 3:16"}}));
    ASSERT_TRUE(store.Append({"Evening", "Psalm 4"}));
    // Here the caller gives the full path in a third spelling, which must lead to the same file.
    // The listing below would show a second name if either append had made its own file.
    ASSERT_TRUE(BookmarkStore(dir.Path("BOOKMARKS.dat")).Append({"Night", "Psalm 91"}));
    EXPECT_EQ(Entries(dir.Path()), QStringList{"Bookmarks.DAT"});
    EXPECT_EQ(dir.Read("Bookmarks.DAT").toStdString(),
              "\"Morning\",\"John 3:16\"\r\n\"Evening\",\"Psalm 4\"\r\n\"Night\",\"Psalm 91\"\r\n");
}

TEST(BookmarkStore, DamagedLinesCostThemselvesOnlyAndAppendKeepsEveryByte)
{
    const QByteArray old = "\"Love chapter\",\"1 Corinthians 13\"\r\n" // 1
                           "\"only a name\"\r\n"                       // 2: skipped
                           "\r\n"                                      // 3: blank
                           "\"unclosed, John 3:16\r\n"                 // 4: skipped
                           "\"Se\xF1or\",\"Psalm 23\"\n"               // 5: Windows-1252, lone LF
                           "\"a\",\"b\",\"c\"\r\n"                     // 6: skipped
                           "Morning, John 3:16";                       // 7: no line end
    TempFolder dir;
    dir.Write("bookmarks.dat", old);
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    const QList<Bookmark> expected = {
        {"Love chapter", "1 Corinthians 13"},
        {QString::fromUtf8("Señor"), "Psalm 23"},
        {"Morning", "John 3:16"},
    };
    const BookmarkList list = store.Read();
    EXPECT_EQ(list.Bookmarks, expected);
    // Numbers start at 1 and count the blank line, which is why the unclosed line is 4. The blank
    // line itself is not reported as skipped.
    EXPECT_EQ(list.SkippedLines, (QList<qint64>{2, 4, 6}));
    // Damaged lines come back as raw bytes without their line ends, in the same order as the
    // numbers above.
    EXPECT_EQ(list.DamagedLines, (QList<QByteArray>{"\"only a name\"", "\"unclosed, John 3:16", "\"a\",\"b\",\"c\""}));
    // the same bytes read from memory give the same
    const BookmarkList fromBytes = ReadBookmarkBytes(old);
    EXPECT_EQ(fromBytes.Bookmarks, expected);
    EXPECT_EQ(fromBytes.SkippedLines, list.SkippedLines);
    EXPECT_EQ(fromBytes.DamagedLines, list.DamagedLines);

    ASSERT_TRUE(store.Append({QString::fromUtf8("Añadido"), "Acts 2"}));
    EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(), (old
                                                        + "\r\n\"A\xC3\xB1"
                                                          "adido\",\"Acts 2\"\r\n")
                                                           .toStdString());
    const BookmarkList after = store.Read();
    const QList<Bookmark> withAdded = expected + QList<Bookmark>{{QString::fromUtf8("Añadido"), "Acts 2"}};
    // Both ñ come back right from the mixed file, so one line in the old encoding does not change
    // how the others are decoded.
    EXPECT_EQ(after.Bookmarks, withAdded);
    EXPECT_EQ(after.SkippedLines, (QList<qint64>{2, 4, 6}));

    // appending to an absent file creates it
    TempFolder fresh;
    ASSERT_TRUE(BookmarkStore::InProgramFolder(fresh.Path()).Append({"First", "Genesis 1"}));
    EXPECT_EQ(fresh.Read("bookmarks.dat").toStdString(), "\"First\",\"Genesis 1\"\r\n");
}

TEST(BookmarkStore, FailedWriteLeavesTheOldFileByteForByte)
{
    TempFolder dir;
    const QByteArray old = "\"Love chapter\",\"1 Corinthians 13\"\r\n\"Se\xF1or\",\"Psalm 23\"";
    dir.Write("bookmarks.dat", old);
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    // Each of these takes 47 bytes as a line, so writing forty needs 1880, far above the limit set
    // below.
    const QList<Bookmark> many(40, Bookmark{"A long bookmark name", "1 Corinthians 13:4-8"});
    BookmarkWriteResult write;
    BookmarkWriteResult append;
    {
        // The old file has 53 bytes, so the limit is 61. An append needs 102: the old bytes, a
        // CRLF to close the last line and 47 for the new one. The 8 bytes of room mean that adding
        // to the file in place could get partly through before failing, and the byte comparison
        // below would show such a torn line.
        const FileSizeLimit limit(static_cast<rlim_t>(old.size() + 8));
        ASSERT_TRUE(limit.Set());
        write = store.Write(many);
        append = store.Append(many.at(0));
    }
    // Checked outside the block above, when the limit no longer holds for the process. Both calls
    // must report failure in the same way.
    for (const BookmarkWriteResult& result : {write, append}) {
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(static_cast<bool>(result));
        // The path and the closing sentence are fixed, while the reason between them is left
        // unchecked.
        EXPECT_TRUE(result.Message.startsWith(QStringLiteral("Could not save the bookmarks to '")
                                              + dir.Path("bookmarks.dat") + QStringLiteral("': ")))
            << S(result.Message);
        EXPECT_TRUE(result.Message.endsWith(QStringLiteral("\r\nThe file was left as it was."))) << S(result.Message);
    }
    EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(), old.toStdString());
    EXPECT_EQ(Entries(dir.Path()), QStringList{"bookmarks.dat"}); // no temporary file left
    // with the limit gone the same write works
    EXPECT_TRUE(store.Write(many));
    EXPECT_EQ(store.Read().Bookmarks, many);
}

TEST(BookmarkStore, FolderInTheWayFailsWritesAndIsNeverRepaired)
{
    TempFolder dir;
    const QByteArray bytes = "not a folder\r\n";
    // A plain file stands where the program folder should be, so no bookmarks.dat can be opened or
    // created below it.
    dir.Write("home", bytes);
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path("home"));
    const QString prefix = QStringLiteral("Could not save the bookmarks to '") + dir.Path("home/bookmarks.dat");

    const BookmarkWriteResult write = store.Write({{"Morning", "John 3:16"}});
    const BookmarkWriteResult append = store.Append({"Morning", "John 3:16"});
    const BookmarkLoadResult load = store.Load();
    // Repaired means that a repair was attempted, not that it worked. The outcome is in Repair,
    // which fails here just as the two direct writes do.
    EXPECT_TRUE(load.Repaired);
    for (const BookmarkWriteResult& result : {write, append, load.Repair}) {
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Message.startsWith(prefix)) << S(result.Message);
    }
    EXPECT_TRUE(load.List.Bookmarks.isEmpty());
    EXPECT_EQ(dir.Read("home").toStdString(), bytes.toStdString());
    EXPECT_EQ(Entries(dir.Path()), QStringList{"home"});

    // a folder in the place of the file is not missing: nothing is repaired
    TempFolder other;
    // The folder is found by the same search without regard to case, so it stands in for the
    // bookmark file.
    ASSERT_TRUE(QDir().mkpath(other.Path("BOOKMARKS.DAT")));
    const BookmarkStore shadowed = BookmarkStore::InProgramFolder(other.Path());
    const BookmarkLoadResult folderLoad = shadowed.Load();
    EXPECT_FALSE(folderLoad.Repaired);
    EXPECT_FALSE(folderLoad.List.Missing);
    // A path that exists but cannot be read as a file is Failed, not Missing. The difference
    // matters because Load creates a file only for Missing.
    EXPECT_TRUE(folderLoad.List.Failed);
    EXPECT_EQ(S(folderLoad.List.Message), S(QStringLiteral("Could not read the bookmarks from '")
                                            + other.Path("BOOKMARKS.DAT") + QStringLiteral("': it is a folder.")));
    EXPECT_FALSE(shadowed.Write({{"Morning", "John 3:16"}}).Ok);
    EXPECT_TRUE(QFileInfo(other.Path("BOOKMARKS.DAT")).isDir());
    EXPECT_EQ(Entries(other.Path()), QStringList{"BOOKMARKS.DAT"});
}

// Bookmarks named by one letter, each with its own reference; "B'" is B
// renamed.
Bookmark Mark(const QString& name)
{
    // The number is the letter's place in the alphabet: A gives John 1, D gives John 4 and X gives
    // John 24. Only the first character counts, so B' shares John 2 with B. The name must not be
    // empty.
    return {name, QStringLiteral("John ") + QString::number(name.at(0).unicode() - 'A' + 1)};
}

QList<Bookmark> Marks(const QStringList& names)
{
    QList<Bookmark> list;
    for (const QString& name : names)
        list.append(Mark(name));
    return list;
}

// Shows name and reference together, as in [A=John 1|B=John 2], so a merge that mixes up
// references or order is visible in the message.
std::string S(const QList<Bookmark>& list)
{
    QStringList texts;
    for (const Bookmark& bookmark : list)
        texts.append(bookmark.Name + QLatin1Char('=') + bookmark.Reference);
    return S(texts);
}

TEST(BookmarkMerge, AnEditorsChangesMeetWhatAnotherWindowDidMeanwhile)
{
    // The three lists of a three-way merge: what the editor read, what it made of that, and what
    // the file holds by now.
    struct Case {
        const char* what;
        QStringList base;
        // the editor's result: a name from `base` (or renamed, with a "'") and
        // the base position it came from
        QList<QPair<QString, qsizetype>> edited;
        QStringList current; // the file when the editor saves
        QStringList merged;
    };
    // A base position with no entry in edited was removed here; an entry equal to its base was
    // left alone, so the file decides about it. In "one added meanwhile" position 0 is absent, so
    // A goes, B' replaces B, and D, unknown to the base, stays. A change made here outweighs a
    // removal elsewhere: with the file emptied, A' returns but the untouched B does not. Positions
    // also tell twins apart, where the names could not.
    const Case cases[] = {
        {"nothing else changed", {"A", "B", "C"}, {{"A", 0}, {"B'", 1}, {"C", 2}}, {"A", "B", "C"}, {"A", "B'", "C"}},
        {"one added meanwhile", {"A", "B", "C"}, {{"B'", 1}, {"C", 2}}, {"A", "B", "C", "D"}, {"B'", "C", "D"}},
        {"several added, all removed here", {"A", "B"}, {}, {"A", "B", "C", "D"}, {"C", "D"}},
        {"removed elsewhere, untouched here", {"A", "B", "C"}, {{"A", 0}, {"B", 1}, {"C", 2}}, {"A", "B"}, {"A", "B"}},
        {"renamed elsewhere, untouched here",
         {"A", "B", "C"},
         {{"A", 0}, {"B", 1}, {"C", 2}},
         {"A", "X", "C"},
         {"A", "X", "C"}},
        {"removed elsewhere, renamed here",
         {"A", "B", "C"},
         {{"A", 0}, {"B'", 1}, {"C", 2}},
         {"A", "C"},
         {"A", "B'", "C"}},
        {"the first gone elsewhere, renamed here", {"A", "B"}, {{"A'", 0}, {"B", 1}}, {"B"}, {"A'", "B"}},
        {"file emptied elsewhere", {"A", "B"}, {{"A'", 0}, {"B", 1}}, {}, {"A'"}},
        {"twins: the second removed here", {"A", "A", "B"}, {{"A", 0}, {"B", 2}}, {"A", "A", "B", "D"}, {"A", "B", "D"}},
        {"nothing read when opened", {}, {}, {"A", "B"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<Bookmark> base = Marks(c.base);
        QList<EditedBookmark> edited;
        // A rename keeps the reference of the bookmark at its base position, so the name is all
        // that differs from the base.
        for (const auto& [name, origin] : c.edited)
            edited.append({Bookmark{name, base.at(origin).Reference}, origin});
        QList<Bookmark> merged;
        for (const QString& name : c.merged) {
            merged.append(name.endsWith(QLatin1Char('\'')) ? Bookmark{name, Mark(name).Reference} : Mark(name));
        }
        EXPECT_EQ(S(MergeBookmarkEdits(base, edited, Marks(c.current))), S(merged));
    }
}

TEST(BookmarkStore, RewriteAppliesChangesToTheFileAsItIsNow)
{
    TempFolder dir;
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    ASSERT_TRUE(store.Write(Marks({"A", "B", "C"})));
    const QList<Bookmark> base = store.Read().Bookmarks;
    // Saved after base was read, as another window would do it, so base does not know of D.
    ASSERT_TRUE(store.Append(Mark("D")));
    // Position 2 is not mentioned, which removes C. Position 1 changes both name and reference. D
    // is kept because Rewrite reads the file again and merges, instead of writing out the editor's
    // list.
    const BookmarkRewriteResult result = store.Rewrite(base, {{Mark("A"), 0}, {Bookmark{"B'", "Acts 2"}, 1}});
    ASSERT_TRUE(result.Ok) << S(result.Message);
    EXPECT_TRUE(result.Notice.isEmpty());
    const QList<Bookmark> expected = {Mark("A"), {"B'", "Acts 2"}, Mark("D")};
    // The result carries the merged list as it was saved, so the caller can go on with it as its
    // next base.
    EXPECT_EQ(S(result.Bookmarks), S(expected));
    EXPECT_EQ(S(store.Read().Bookmarks), S(expected));
    EXPECT_EQ(Entries(dir.Path()), QStringList{"bookmarks.dat"});
}

TEST(BookmarkStore, RewriteKeepsDamagedLinesInTheSideFileAndSaysSoOnce)
{
    TempFolder dir;
    const QByteArray old = "\"A\",\"John 1\"\r\n"
                           "\"only a name\"\r\n"
                           "\"B\",\"John 2\"\r\n"
                           "\"Se\xF1or\",\"Psalm 23\",\"third\"\n";
    dir.Write("bookmarks.dat", old);
    const QByteArray earlier = "kept by an earlier save"; // no line end
    dir.Write("bookmarks.dat.damaged", earlier);
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    EXPECT_EQ(store.DamagedPath(), dir.Path("bookmarks.dat.damaged"));
    const QList<Bookmark> base = store.Read().Bookmarks;
    // Must stop the test on failure, since base.at(1) is used next.
    ASSERT_EQ(base.size(), 2);

    // Keeps B and drops A. The whole file is written anew from bookmarks, so the two damaged lines
    // would vanish if they were not put aside first.
    const BookmarkRewriteResult first = store.Rewrite(base, {{base.at(1), 1}});
    ASSERT_TRUE(first.Ok) << S(first.Message);
    EXPECT_EQ(S(first.Notice), S(QStringLiteral("2 lines of '") + dir.Path("bookmarks.dat")
                                 + QStringLiteral("' held no bookmark and would have been lost; they were kept in '")
                                 + dir.Path("bookmarks.dat.damaged") + QStringLiteral("'.")));
    EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(), "\"B\",\"John 2\"\r\n");
    // The side file is added to, not replaced, and its unfinished last line gets a CRLF first. The
    // damaged lines keep their bytes, F1 included, but each now ends in CRLF, even the one that
    // had only LF.
    EXPECT_EQ(dir.Read("bookmarks.dat.damaged").toStdString(),
              (earlier + "\r\n\"only a name\"\r\n\"Se\xF1or\",\"Psalm 23\",\"third\"\r\n").toStdString());

    // nothing damaged is left: the next rewrite says nothing and adds nothing
    const QByteArray side = dir.Read("bookmarks.dat.damaged");
    // Uses the list returned by the first rewrite as the base. The empty edit list then removes B,
    // the one bookmark left.
    const BookmarkRewriteResult second = store.Rewrite(first.Bookmarks, {});
    ASSERT_TRUE(second.Ok) << S(second.Message);
    EXPECT_TRUE(second.Notice.isEmpty()) << S(second.Notice);
    EXPECT_EQ(dir.Read("bookmarks.dat").size(), 0);
    EXPECT_EQ(dir.Read("bookmarks.dat.damaged"), side);

    // one damaged line, no side file yet: it is created
    TempFolder fresh;
    fresh.Write("Bookmarks.dat", "\"x\"\r\n");
    // An empty base and no edits still rewrite the file, so the damaged line has to be put aside
    // even when no bookmark changes.
    const BookmarkRewriteResult single = BookmarkStore::InProgramFolder(fresh.Path()).Rewrite({}, {});
    ASSERT_TRUE(single.Ok) << S(single.Message);
    EXPECT_TRUE(single.Notice.startsWith(QStringLiteral("1 line of '") + fresh.Path("Bookmarks.dat")))
        << S(single.Notice);
    // The side file takes its name from the spelling found on disk, capital B included, not from
    // the default name.
    EXPECT_EQ(fresh.Read("Bookmarks.dat.damaged").toStdString(), "\"x\"\r\n");
}

TEST(BookmarkStore, NoRewriteWhenTheDamagedLinesCannotBeKept)
{
    // A folder in the place of the side file: neither file changes.
    TempFolder dir;
    const QByteArray old = "\"A\",\"John 1\"\r\n\"only a name\"\r\n";
    dir.Write("bookmarks.dat", old);
    ASSERT_TRUE(QDir().mkpath(dir.Path("bookmarks.dat.damaged")));
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    // Asks for A to be removed as well. The damaged lines must be kept before the bookmark file is
    // touched, so when that step fails the removal is dropped too and A is still in the file.
    const BookmarkRewriteResult result = store.Rewrite(store.Read().Bookmarks, {});
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.startsWith(QStringLiteral("Could not keep the damaged lines of '")
                                          + dir.Path("bookmarks.dat") + QStringLiteral("' in '")
                                          + dir.Path("bookmarks.dat.damaged")))
        << S(result.Message);
    EXPECT_TRUE(
        result.Message.endsWith(QStringLiteral("\r\nThe bookmarks were not saved; the file was left as it was.")))
        << S(result.Message);
    EXPECT_EQ(dir.Read("bookmarks.dat").toStdString(), old.toStdString());
    EXPECT_TRUE(QFileInfo(dir.Path("bookmarks.dat.damaged")).isDir());
}

TEST(BookmarkStore, AFileThatCannotBeReadIsNeverRewritten)
{
    const QString notSaved = QStringLiteral("\r\nThe bookmarks were not saved; the file was left as it was.");
    TempFolder dir;
    const QString path = dir.Path("bookmarks.dat");
    // The path becomes a link to /proc/self/mem, as checked further down. Reading it from the
    // start fails because nothing is mapped at address 0, and this holds even for a user whom file
    // permissions do not stop.
    ASSERT_TRUE(MakeUnreadable(path));
    const BookmarkStore store = BookmarkStore::InProgramFolder(dir.Path());
    const BookmarkLoadResult load = store.Load();
    EXPECT_FALSE(load.Repaired);
    EXPECT_TRUE(load.List.Failed);
    EXPECT_TRUE(load.List.Message.startsWith(QStringLiteral("Could not read the bookmarks from '") + path))
        << S(load.List.Message);
    // With an empty base and no edits, a read error mistaken for an empty file would end in an
    // empty file being saved.
    const BookmarkRewriteResult rewrite = store.Rewrite({}, {});
    EXPECT_FALSE(rewrite.Ok);
    // The same reason as from Load, with the sentence about the save added, so the user learns
    // both what failed and what became of the file.
    EXPECT_EQ(S(rewrite.Message), S(load.List.Message + notSaved));
    EXPECT_FALSE(store.Append({"Morning", "John 3:16"}).Ok);
    // A save that swapped in a new file would have replaced the link, so its target shows that the
    // path was left alone.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), "/proc/self/mem");
    EXPECT_EQ(Entries(dir.Path()), QStringList{"bookmarks.dat"});

    // Three good lines, then a read error: a failure, not three bookmarks.
    TempFolder other;
    const QByteArray head = "\"A\",\"John 1\"\r\n\"B\",\"John 2\"\r\n\"C\",\"John 3\"\r\n";
    const UnreadableAfter broken(other.Path("bookmarks.dat"), head);
    // Skips only what follows; the checks above have already run.
    if (!broken.Made())
        GTEST_SKIP() << "no FUSE mount here";
    const BookmarkStore cut = BookmarkStore::InProgramFolder(other.Path());
    const BookmarkList list = cut.Read();
    EXPECT_TRUE(list.Failed);
    // The lines read before the error are thrown away. If they were returned, a caller could take
    // them for the whole file, and the next save would drop whatever lies beyond the break.
    EXPECT_TRUE(list.Bookmarks.isEmpty());
    EXPECT_TRUE(list.Message.startsWith(QStringLiteral("Could not read the bookmarks from '"))) << S(list.Message);
    const BookmarkRewriteResult cutRewrite = cut.Rewrite({}, {});
    EXPECT_FALSE(cutRewrite.Ok);
    EXPECT_TRUE(cutRewrite.Message.endsWith(notSaved)) << S(cutRewrite.Message);
    EXPECT_FALSE(cut.Append({"Morning", "John 3:16"}).Ok);
    EXPECT_TRUE(QFileInfo(other.Path("bookmarks.dat")).isSymLink());
}

} // namespace
