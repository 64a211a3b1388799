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
QByteArray NewLine(const QString& text)
{
    return text.toUtf8() + "\r\n";
}

// The bytes of a new book file: the heading and a marker line for every
// chapter.
QByteArray NewBookBytes(const QString& mapName, int chapters)
{
    QByteArray bytes = NewLine(Heading(mapName));
    for (int c = 1; c <= chapters; ++c)
        bytes += NewLine(MarkerLine(c));
    return bytes;
}

QByteArrayView TextOf(const QByteArray& bytes, const ByteLine& line)
{
    return QByteArrayView(bytes).sliced(line.Start, line.TextEnd - line.Start);
}

// Adds the marker line of `chapter` when the book file's bytes (heading
// first; `markers` its MarkerLines, kept up to date) lack it: before the first
// marker line with a higher number, else at the end (a last line without a
// line end gets CR LF first).
bool EnsureMarker(QByteArray& bytes, QList<ByteLine>& markers, int chapter)
{
    qsizetype at = markers.size();
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const QByteArrayView text = TextOf(bytes, markers.at(i));
        if (IsChapterMarkerOf(text, chapter))
            return false;
        if (at == markers.size() && ChapterMarkerNumber(text) > chapter)
            at = i;
    }
    qsizetype position = 0;
    if (at < markers.size()) {
        position = markers.at(at).Start;
    } else {
        if (!bytes.endsWith('\n'))
            bytes += "\r\n";
        position = bytes.size();
    }
    const QByteArray added = NewLine(MarkerLine(chapter));
    bytes.insert(position, added);
    for (qsizetype i = at; i < markers.size(); ++i) {
        ByteLine& moved = markers[i];
        moved.Start += added.size();
        moved.TextEnd += added.size();
        moved.Next += added.size();
    }
    ByteLine line;
    LineAt(bytes, position, line);
    markers.insert(at, line);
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
    QByteArray Bytes;        // as the file holds them: every line not replaced is written back as it was
    QList<ByteLine> Markers; // the MarkerLines of Bytes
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
        QString reason;
        const WholeFileRead read = ReadWholeFile(file.Target, file.Bytes, &reason);
        if (read == WholeFileRead::Failed) {
            // Part of the file is not the file: writing it back would drop
            // every chapter after the read error.
            return fail(Tr("the notes file %1 could not be read (%2). It was left as it was.")
                            .arg(DisplayPath(file.Target), reason),
                        DisplayPath(file.Target));
        }
        if (read != WholeFileRead::Read) {
            return fail(Tr("the notes file %1 could not be read. It was left as it was.").arg(DisplayPath(file.Target)),
                        DisplayPath(file.Target));
        }
        if (file.Bytes.isEmpty()) {
            // An empty file is filled as a new one would be.
            file.Bytes = NewBookBytes(mapName, chapters);
            file.What = NotesSaveResult::Change::MarkersAdded;
        }
    } else {
        // A new file, named as the map writes the book, in the testament
        // folder as it is on disk.
        file.Target =
            CaseInsensitivePath(notesBible.TestamentPath(placed)) + QLatin1Char('/') + mapName + QStringLiteral(".dat");
        file.Bytes = NewBookBytes(mapName, chapters);
        file.What = NotesSaveResult::Change::FileCreated;
    }

    file.Markers = MarkerLines(file.Bytes);
    bool added = EnsureMarker(file.Bytes, file.Markers, chapter);
    if (chapter < chapters)
        added = EnsureMarker(file.Bytes, file.Markers, chapter + 1) || added;
    if (added && file.What == NotesSaveResult::Change::Replaced)
        file.What = NotesSaveResult::Change::MarkersAdded;
    return file;
}

// The lines a save of `chapter` replaces (after its marker line, up to the
// marker line of the next chapter), decoded and joined with CR LF, without
// the empty lines at the end: looked for from the line that starts at `from`
// on (the line after the heading, for the whole file). Only those lines are
// decoded. `Found` is false when the marker line of the next chapter or the
// end comes before the chapter's.
struct ChapterText {
    QString Text;
    bool Found = false;
};

ChapterText StoredChapterText(const QByteArray& bytes, qsizetype from, int chapter)
{
    ChapterText stored;
    QStringList text;
    ByteLine line;
    line.Next = from;
    while (LineAt(bytes, line.Next, line)) {
        const QByteArrayView raw = TextOf(bytes, line);
        if (IsChapterMarkerOf(raw, chapter + 1))
            break;
        if (stored.Found)
            text.append(DecodeTextLine(raw.data(), raw.size()));
        else if (IsChapterMarkerOf(raw, chapter))
            stored.Found = true;
    }
    while (!text.isEmpty() && text.last().isEmpty())
        text.removeLast();
    stored.Text = text.join(CrLf);
    return stored;
}

// The same for the whole book file: from the first line after the heading,
// which is where the first marker line of the chapter or of the next one is,
// if any (no line before it can end the search or start the chapter).
ChapterText StoredChapterText(const NotesBookFile& file, int chapter)
{
    for (const ByteLine& line : file.Markers) {
        const QByteArrayView text = TextOf(file.Bytes, line);
        if (IsChapterMarkerOf(text, chapter + 1))
            return {};
        if (IsChapterMarkerOf(text, chapter))
            return StoredChapterText(file.Bytes, line.Start, chapter);
    }
    return {};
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
    stored.Text = StoredChapterText(file, chapter).Text;
    return stored;
}

NotesSaveResult SaveChapterNotes(const clsBible& notesBible, int testament, const QString& book, int chapter,
                                 const QByteArray& rtf, const std::optional<QString>& loaded)
{
    const NotesBookFile file = ReadNotesBook(notesBible, testament, book, chapter);
    if (file.Failed)
        return *file.Failed;
    const QString shown = DisplayPath(file.Target);
    const ChapterText now = StoredChapterText(file, chapter);
    if (loaded && *loaded != now.Text) {
        NotesSaveResult result;
        result.What = NotesSaveResult::Change::ChangedElsewhere;
        result.File = shown;
        result.Stored = now.Text;
        return result;
    }

    const QByteArray added = NotesFileText(rtf).toUtf8() + "\r\n";
    const ChapterPieces output = ReplaceChapterPieces(file.Bytes, file.Markers, chapter, added);
    QString reason;
    if (!SaveFileWhole(file.Target, output.Pieces, &reason)) {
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
    // The notes as the new file stores them. Up to the chapter's marker line
    // the new file holds the lines of the old one; after it come the new
    // notes and then the next chapter's marker line (or the end). So the
    // chapter's lines are those after its marker line in the new pieces,
    // unless the next chapter's marker came first in the old file (the
    // chapter then stores nothing there, as before the save).
    if (now.Found && output.Marker >= 0) {
        QByteArray chapterBytes;
        for (qsizetype i = output.Marker; i <= output.Added; ++i)
            chapterBytes += output.Pieces.at(i);
        result.Stored = StoredChapterText(chapterBytes, 0, chapter).Text;
    }
    return result;
}

NotesSaveResult SaveChapterNotes(const clsBible& notesBible, const QByteArray& rtf)
{
    return SaveChapterNotes(notesBible, notesBible.Testament(), notesBible.CurrentBook(), notesBible.CurrentChapter(),
                            rtf);
}
