#include "bible/NotesFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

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
    result.Message = QStringLiteral("Your notes for ") + what + QStringLiteral(" could not be saved: ") + reason;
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

NotesSaveResult SaveChapterNotes(const clsBible& notesBible, int testament, const QString& book, int chapter,
                                 const QByteArray& rtf)
{
    const QString shownBook = TrimSpaces(book).toUpper();
    const QString what = shownBook + QLatin1Char(' ') + QString::number(chapter);
    const QString maps = DisplayPathOnDisk(notesBible.TestamentPath(0) + QStringLiteral("map.dat"))
                         + QStringLiteral(" and ")
                         + DisplayPathOnDisk(notesBible.TestamentPath(1) + QStringLiteral("map.dat"));

    if (!notesBible.MapLoaded()) {
        const QString detail = notesBible.MapErrorMessage().isEmpty()
                                   ? QStringLiteral("the notes folder has not been opened.")
                                   : QStringLiteral("the notes book lists could not be read (")
                                         + notesBible.MapErrorMessage() + QStringLiteral(").");
        return Failure(what, detail);
    }
    if (shownBook.isEmpty() || (testament != 0 && testament != 1))
        return Failure(what,
                       QStringLiteral("the notes book lists (") + maps + QStringLiteral(") hold no book for them."));
    const int number = FindNotesBook(notesBible, shownBook);
    if (number == 0) {
        return Failure(what, QStringLiteral("the book ") + shownBook
                                 + QStringLiteral(" is not in the notes book lists (") + maps + QStringLiteral(")."));
    }
    const int placed = number > notesBible.OldTestamentCount() ? 1 : 0;
    const QString mapName = notesBible.Book(number);
    if (testament != placed) {
        return Failure(what, QStringLiteral("the notes book lists place ") + mapName + QStringLiteral(" in ")
                                 + DisplayPathOnDisk(notesBible.TestamentPath(placed)) + QStringLiteral(", not in ")
                                 + DisplayPathOnDisk(notesBible.TestamentPath(testament)) + QLatin1Char('.'));
    }
    const int chapters = notesBible.Chapters(number);
    if (chapter < 1 || chapter > chapters) {
        return Failure(what, QStringLiteral("the notes book lists give ") + mapName + QLatin1Char(' ')
                                 + QString::number(chapters)
                                 + (chapters == 1 ? QStringLiteral(" chapter.") : QStringLiteral(" chapters.")));
    }

    // The file the engine reads this book's notes from.
    const QString wanted = notesBible.TestamentPath(placed) + mapName.toUpper() + QStringLiteral(".dat");
    QString target = CaseInsensitivePath(wanted);
    const QFileInfo info(target);
    QList<RawTextLine> lines; // as the file holds them: every line not replaced is written back as it was
    NotesSaveResult::Change change = NotesSaveResult::Change::Replaced;
    if (info.isDir()) {
        return Failure(what, DisplayPath(target) + QStringLiteral(" is a folder, not a notes file."),
                       DisplayPath(target));
    }
    if (info.exists()) {
        TextLineReader reader;
        if (!reader.OpenResolved(target)) {
            return Failure(what,
                           QStringLiteral("the notes file ") + DisplayPath(target)
                               + QStringLiteral(" could not be read. It was left as it was."),
                           DisplayPath(target));
        }
        RawTextLine line;
        while (reader.ReadLineAsIs(line))
            lines.append(line);
        if (reader.Failed()) {
            // Part of the file is not the file: writing it back would drop
            // every chapter after the read error.
            return Failure(what,
                           QStringLiteral("the notes file ") + DisplayPath(target)
                               + QStringLiteral(" could not be read (") + reader.ErrorString()
                               + QStringLiteral("). It was left as it was."),
                           DisplayPath(target));
        }
        reader.Close();
        if (lines.isEmpty()) {
            // An empty file is filled as a new one would be.
            lines = NewBookLines(mapName, chapters);
            change = NotesSaveResult::Change::MarkersAdded;
        }
    } else {
        // A new file, named as the map writes the book, in the testament
        // folder as it is on disk.
        target =
            CaseInsensitivePath(notesBible.TestamentPath(placed)) + QLatin1Char('/') + mapName + QStringLiteral(".dat");
        lines = NewBookLines(mapName, chapters);
        change = NotesSaveResult::Change::FileCreated;
    }

    bool added = EnsureMarker(lines, chapter);
    if (chapter < chapters)
        added = EnsureMarker(lines, chapter + 1) || added;
    if (added && change == NotesSaveResult::Change::Replaced)
        change = NotesSaveResult::Change::MarkersAdded;

    const QByteArray output = ReplaceChapterLines(lines, chapter, NotesFileText(rtf));
    const QString shown = DisplayPath(target);
    QString reason;
    if (!SaveFileWhole(target, output, &reason)) {
        const bool creating = change == NotesSaveResult::Change::FileCreated;
        return Failure(what,
                       QStringLiteral("the notes file ") + shown
                           + (creating ? QStringLiteral(" could not be created (")
                                       : QStringLiteral(" could not be written ("))
                           + reason + (creating ? QStringLiteral(").") : QStringLiteral("). It was left as it was.")),
                       shown);
    }

    NotesSaveResult result;
    result.Saved = true;
    result.What = change;
    result.File = shown;
    return result;
}

NotesSaveResult SaveChapterNotes(const clsBible& notesBible, const QByteArray& rtf)
{
    return SaveChapterNotes(notesBible, notesBible.Testament(), notesBible.CurrentBook(), notesBible.CurrentChapter(),
                            rtf);
}
