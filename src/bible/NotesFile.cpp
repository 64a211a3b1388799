#include "bible/NotesFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <optional>

namespace {

const QString MarkerWord = QStringLiteral("CHAPTER");

QString MarkerLine(int chapter)
{
    return MarkerWord + QLatin1Char(' ') + QString::number(chapter);
}

// True when the line is the marker line of `chapter` as the engine and
// ReplaceChapterText recognise it: trimmed and in capitals, "CHAPTER n".
bool IsMarkerOf(const QString& line, int chapter)
{
    return TrimSpaces(line).toUpper() == MarkerLine(chapter);
}

// The chapter number of a line that reads as a marker line (its first seven
// characters, trimmed and in capitals, are "CHAPTER"), or -1.
int MarkerNumber(const QString& line)
{
    const QString trimmed = TrimSpaces(line);
    if (trimmed.left(MarkerWord.size()).toUpper() != MarkerWord)
        return -1;
    return LeadingNumber(trimmed.mid(MarkerWord.size()));
}

// The number of the book that the engine finds for `book` (the first book in
// map order whose name begins with it, without regard to case), or 0.
int FindNotesBook(const clsBible& bible, const QString& book)
{
    const QString name = TrimSpaces(book).toUpper();
    if (name.isEmpty())
        return 0;
    for (int i = 1; i <= bible.BooksCount(); ++i) {
        if (bible.Book(i).toUpper().startsWith(name))
            return i;
    }
    return 0;
}

QString Heading(const QString& mapName)
{
    return mapName + QStringLiteral(" - Notes");
}

// A line the save adds (a heading or a marker line): UTF-8 with CR LF.
RawTextLine NewLine(const QString& text)
{
    return RawTextLine{text.toUtf8(), QByteArrayLiteral("\r\n")};
}

// The lines of a new book file: the heading and a marker line for every
// chapter.
QList<RawTextLine> NewBookLines(const QString& mapName, int chapters)
{
    QList<RawTextLine> lines{NewLine(Heading(mapName))};
    for (int c = 1; c <= chapters; ++c)
        lines.append(NewLine(MarkerLine(c)));
    return lines;
}

// Adds the marker line of `chapter` when `lines` (heading first, as the file
// holds them) lacks it: before the first marker line with a higher number,
// else at the end (a last line without a line end gets CR LF first).
bool EnsureMarker(QList<RawTextLine>& lines, int chapter)
{
    qsizetype at = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = DecodeTextLine(lines.at(i).Text);
        if (IsMarkerOf(line, chapter))
            return false;
        if (at < 0 && MarkerNumber(line) > chapter)
            at = i;
    }
    if (at < 0) {
        at = lines.size();
        if (!lines.isEmpty() && lines.last().End.isEmpty())
            lines.last().End = QByteArrayLiteral("\r\n");
    }
    lines.insert(at, NewLine(MarkerLine(chapter)));
    return true;
}

NotesSaveResult Failure(const QString& what, const QString& reason, const QString& file = QString())
{
    NotesSaveResult result;
    result.File = file;
    result.Message =
        QCoreApplication::translate("NotesFile", "Your notes for %1 could not be saved: %2").arg(what, reason);
    return result;
}

} // namespace

QString NotesFileText(const QByteArray& rtf)
{
    // Split at CR LF, LF and lone CR, decoding each line on its own.
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = rtf.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && rtf.at(i) != '\r' && rtf.at(i) != '\n')
            continue;
        lines.append(DecodeTextLine(rtf.constData() + start, i - start));
        if (i + 1 < size && rtf.at(i) == '\r' && rtf.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();

    for (QString& line : lines) {
        qsizetype i = 0;
        while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
            ++i;
        if (line.mid(i, MarkerWord.size()).toUpper() != MarkerWord)
            continue;
        const QString escape = line.at(i) == QLatin1Char('c') ? QStringLiteral("\\'63") : QStringLiteral("\\'43");
        line.replace(i, 1, escape);
    }
    return lines.join(CrLf);
}

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("NotesFile", text);
}

// The book file of a chapter's notes, read as it is now (or, when it is
// missing or empty, the lines a new one starts with), with the marker lines
// of the chapter and of the next one in place. `Failed` holds the failure
// when the chapter has no place in the notes folder or its file cannot be read.
struct NotesBookFile {
    std::optional<NotesSaveResult> Failed;
    QString Target;
    QList<RawTextLine> Lines; // as the file holds them: every line not replaced is written back as it was
    NotesSaveResult::Change What = NotesSaveResult::Change::Replaced;
};

NotesBookFile ReadNotesBook(const clsBible& notesBible, int testament, const QString& book, int chapter)
{
    NotesBookFile file;
    const QString shownBook = TrimSpaces(book).toUpper();
    const QString what = shownBook + QLatin1Char(' ') + QString::number(chapter);
    const QString maps = Tr("%1 and %2")
                             .arg(DisplayPathOnDisk(notesBible.TestamentPath(0) + QStringLiteral("map.dat")),
                                  DisplayPathOnDisk(notesBible.TestamentPath(1) + QStringLiteral("map.dat")));
    const auto fail = [&](const QString& reason, const QString& path = QString()) {
        file.Failed = Failure(what, reason, path);
        return file;
    };

    if (!notesBible.MapLoaded()) {
        return fail(notesBible.MapErrorMessage().isEmpty()
                        ? Tr("the notes folder has not been opened.")
                        : Tr("the notes book lists could not be read (%1).").arg(notesBible.MapErrorMessage()));
    }
    if (shownBook.isEmpty() || (testament != 0 && testament != 1))
        return fail(Tr("the notes book lists (%1) hold no book for them.").arg(maps));
    const int number = FindNotesBook(notesBible, shownBook);
    if (number == 0)
        return fail(Tr("the book %1 is not in the notes book lists (%2).").arg(shownBook, maps));
    const int placed = number > notesBible.OldTestamentCount() ? 1 : 0;
    const QString mapName = notesBible.Book(number);
    if (testament != placed) {
        return fail(Tr("the notes book lists place %1 in %2, not in %3.")
                        .arg(mapName, DisplayPathOnDisk(notesBible.TestamentPath(placed)),
                             DisplayPathOnDisk(notesBible.TestamentPath(testament))));
    }
    const int chapters = notesBible.Chapters(number);
    if (chapter < 1 || chapter > chapters) {
        return fail(chapters == 1
                        ? Tr("the notes book lists give %1 1 chapter.").arg(mapName)
                        : Tr("the notes book lists give %1 %2 chapters.").arg(mapName, QString::number(chapters)));
    }

    // The file the engine reads this book's notes from.
    const QString wanted = notesBible.TestamentPath(placed) + mapName.toUpper() + QStringLiteral(".dat");
    file.Target = CaseInsensitivePath(wanted);
    const QFileInfo info(file.Target);
    if (info.isDir())
        return fail(Tr("%1 is a folder, not a notes file.").arg(DisplayPath(file.Target)), DisplayPath(file.Target));
    if (info.exists()) {
        TextLineReader reader;
        if (!reader.OpenResolved(file.Target)) {
            return fail(Tr("the notes file %1 could not be read. It was left as it was.").arg(DisplayPath(file.Target)),
                        DisplayPath(file.Target));
        }
        RawTextLine line;
        while (reader.ReadLineAsIs(line))
            file.Lines.append(line);
        if (reader.Failed()) {
            // Part of the file is not the file: writing it back would drop
            // every chapter after the read error.
            return fail(Tr("the notes file %1 could not be read (%2). It was left as it was.")
                            .arg(DisplayPath(file.Target), reader.ErrorString()),
                        DisplayPath(file.Target));
        }
        reader.Close();
        if (file.Lines.isEmpty()) {
            // An empty file is filled as a new one would be.
            file.Lines = NewBookLines(mapName, chapters);
            file.What = NotesSaveResult::Change::MarkersAdded;
        }
    } else {
        // A new file, named as the map writes the book, in the testament
        // folder as it is on disk.
        file.Target =
            CaseInsensitivePath(notesBible.TestamentPath(placed)) + QLatin1Char('/') + mapName + QStringLiteral(".dat");
        file.Lines = NewBookLines(mapName, chapters);
        file.What = NotesSaveResult::Change::FileCreated;
    }

    bool added = EnsureMarker(file.Lines, chapter);
    if (chapter < chapters)
        added = EnsureMarker(file.Lines, chapter + 1) || added;
    if (added && file.What == NotesSaveResult::Change::Replaced)
        file.What = NotesSaveResult::Change::MarkersAdded;
    return file;
}

// The lines a save of `chapter` replaces (after its marker line, up to the
// marker line of the next chapter), decoded and joined with CR LF, without
// the empty lines at the end.
QString StoredChapterText(const QList<RawTextLine>& lines, int chapter)
{
    QStringList text;
    bool inside = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = DecodeTextLine(lines.at(i).Text);
        if (IsMarkerOf(line, chapter + 1))
            break;
        if (inside)
            text.append(line);
        else if (IsMarkerOf(line, chapter))
            inside = true;
    }
    while (!text.isEmpty() && text.last().isEmpty())
        text.removeLast();
    return text.join(CrLf);
}

} // namespace

StoredNotes ReadStoredNotes(const clsBible& notesBible, int testament, const QString& book, int chapter)
{
    const NotesBookFile file = ReadNotesBook(notesBible, testament, book, chapter);
    StoredNotes stored;
    if (file.Failed) {
        stored.Message = file.Failed->Message;
        return stored;
    }
    stored.Read = true;
    stored.Text = StoredChapterText(file.Lines, chapter);
    return stored;
}

NotesSaveResult SaveChapterNotes(const clsBible& notesBible, int testament, const QString& book, int chapter,
                                 const QByteArray& rtf, const std::optional<QString>& loaded)
{
    const NotesBookFile file = ReadNotesBook(notesBible, testament, book, chapter);
    if (file.Failed)
        return *file.Failed;
    const QString shown = DisplayPath(file.Target);
    const QString now = StoredChapterText(file.Lines, chapter);
    if (loaded && *loaded != now) {
        NotesSaveResult result;
        result.What = NotesSaveResult::Change::ChangedElsewhere;
        result.File = shown;
        result.Stored = now;
        return result;
    }

    const QString text = NotesFileText(rtf);
    const QByteArray output = ReplaceChapterLines(file.Lines, chapter, text);
    QString reason;
    if (!SaveFileWhole(file.Target, output, &reason)) {
        const QString what = TrimSpaces(book).toUpper() + QLatin1Char(' ') + QString::number(chapter);
        return Failure(
            what,
            file.What == NotesSaveResult::Change::FileCreated
                ? Tr("the notes file %1 could not be created (%2).").arg(shown, reason)
                : Tr("the notes file %1 could not be written (%2). It was left as it was.").arg(shown, reason),
            shown);
    }

    NotesSaveResult result;
    result.Saved = true;
    result.What = file.What;
    result.File = shown;
    result.Stored = StoredChapterText(SplitRawTextLines(output), chapter);
    return result;
}

NotesSaveResult SaveChapterNotes(const clsBible& notesBible, const QByteArray& rtf)
{
    return SaveChapterNotes(notesBible, notesBible.Testament(), notesBible.CurrentBook(), notesBible.CurrentChapter(),
                            rtf);
}
