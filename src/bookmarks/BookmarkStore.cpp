/*
 * Turns lines of text into name and reference pairs and back, and rewrites their file without
 * losing what another window put there. Reading goes from the raw line through decoding and field
 * splitting into a list that also collects unusable lines. Loading creates an absent file before
 * reading it. A rewrite reads the file afresh, merges the edits into that state, puts unusable
 * lines aside and only then replaces the file. The store object holds nothing but the path, so
 * each operation works on the file as it is at that moment.
 */
#include "bookmarks/BookmarkStore.h"

#include "bookmarks/StoreFile.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <utility>

namespace {

constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Comma = QLatin1Char(',');
constexpr QChar Space = QLatin1Char(' ');

// An empty line is blank too, as the loop then has nothing to refuse. Only the space character
// counts: a line holding just a tab is not blank and ends up among the damaged lines in ReadLines.
bool IsBlank(const QString& line)
{
    for (const QChar c : line) {
        if (c != Space)
            return false;
    }
    return true;
}

QString ReadFailure(const QString& shown, const QString& reason)
{
    return QCoreApplication::translate("BookmarkStore", "Could not read the bookmarks from '%1': %2.")
        .arg(shown, reason);
}

QString NotSaved()
{
    return QCoreApplication::translate("BookmarkStore", "The bookmarks were not saved; the file was left as it was.");
}

} // namespace

QString MissingBookmarkFileMessage()
{
    return QCoreApplication::translate("BookmarkStore", "'bookmarks.dat' is missing from the program's directory!")
           + CrLf + QCoreApplication::translate("BookmarkStore", "Problem was repaired, click ok to proceed");
}

// One pass with a single index, one turn of the outer loop per field. For the line "a""b" x, c the
// quoted branch collects a, then one quote, then b, the x is passed over, and the unquoted branch
// gives c.
QStringList ReadBookmarkFields(const QString& line, bool* complete)
{
    if (complete != nullptr)
        *complete = true;
    QStringList fields;
    const qsizetype size = line.size();
    // Without this return the loop would append one empty field for an empty line. A line of
    // spaces does take that path and has one empty field.
    if (size == 0)
        return fields;
    qsizetype i = 0;
    for (;;) {
        while (i < size && line.at(i) == Space)
            ++i;
        QString field;
        if (i < size && line.at(i) == Quote) {
            ++i;
            // Stays false also when the opening quote is the last character of the line, since the
            // loop below then does not run.
            bool closed = false;
            while (i < size) {
                // The text up to the next quote in one piece.
                const qsizetype quote = line.indexOf(Quote, i);
                if (quote < 0) {
                    field += QStringView(line).mid(i);
                    i = size;
                    break;
                }
                field += QStringView(line).mid(i, quote - i);
                i = quote + 1;
                if (i < size && line.at(i) == Quote) {
                    field += Quote; // a doubled quote
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            fields.append(field);
            if (!closed) {
                if (complete != nullptr)
                    *complete = false;
                return fields;
            }
            // Anything between the closing quote and the next comma is not
            // part of the field.
            while (i < size && line.at(i) != Comma)
                ++i;
        } else {
            // Leading spaces are already skipped, trailing ones stay in the field. A quote further
            // inside an unquoted field is an ordinary character.
            const qsizetype start = i;
            while (i < size && line.at(i) != Comma)
                ++i;
            fields.append(line.mid(start, i - start));
        }
        // Here the index is either at the end of the line or on a comma. For "a," the comma is
        // stepped over, the next turn appends an empty field and the function returns here.
        if (i >= size)
            return fields;
        ++i; // the comma: another field follows, even at the end of the line
    }
}

std::optional<Bookmark> ReadBookmarkLine(const QString& line)
{
    // The field count alone is not enough: a line whose second quoted field is never closed still
    // yields two fields.
    bool complete = false;
    const QStringList fields = ReadBookmarkFields(line, &complete);
    // Our own leniency: a line that does not hold exactly two fields costs
    // that line only, instead of shifting every later field by one.
    if (!complete || fields.size() != 2)
        return std::nullopt;
    // Empty fields are accepted, so a line holding a single comma gives a bookmark with an empty
    // name and an empty reference.
    return Bookmark{fields.at(0), fields.at(1)};
}

QString BookmarkLine(const Bookmark& bookmark)
{
    return QuotedStoreField(bookmark.Name) + Comma + QuotedStoreField(bookmark.Reference);
}

// The last line gets its line end as well, so a later append can start directly after it. An empty
// list gives no bytes at all.
QByteArray BookmarkBytes(const QList<Bookmark>& bookmarks)
{
    QByteArray bytes;
    for (const Bookmark& bookmark : bookmarks)
        bytes += BookmarkLine(bookmark).toUtf8() + "\r\n";
    return bytes;
}

namespace {

// Every line of an open reader into `list`.
void ReadLines(TextLineReader& reader, BookmarkList& list)
{
    QByteArray raw;
    while (reader.ReadRawLine(raw)) {
        const QString line = DecodeTextLine(raw);
        if (IsBlank(line))
            continue;
        if (std::optional<Bookmark> bookmark = ReadBookmarkLine(line)) {
            list.Bookmarks.append(std::move(*bookmark));
        } else {
            list.SkippedLines.append(reader.LinesRead());
            // The bytes are kept as read, not the decoded text, so Rewrite can put them in the
            // side file without a change of encoding.
            list.DamagedLines.append(raw);
        }
    }
}

} // namespace

// Found by QHash through the argument's namespace (the global one).
static size_t qHash(const Bookmark& bookmark, size_t seed = 0)
{
    // Must cover the same fields as the equality of Bookmark. Equal bookmarks with different
    // hashes would not be paired in MergeBookmarkEdits.
    return qHashMulti(seed, bookmark.Name, bookmark.Reference);
}

BookmarkList ReadBookmarkBytes(const QByteArray& bytes)
{
    BookmarkList list;
    TextLineReader reader;
    reader.OpenBytes(bytes);
    ReadLines(reader, list);
    return list;
}

// Pairs the file's entries with base entries, then walks the file's order and puts in the editor's
// versions. With base A, B, C, an editor that renamed A to D and removed B, and a file now holding
// X, A, B, C, the result is X, D, C: X has no pair and stays, A takes its new version, B has none
// and is dropped.
QList<Bookmark> MergeBookmarkEdits(const QList<Bookmark>& base, const QList<EditedBookmark>& edited,
                                   const QList<Bookmark>& current)
{
    // The editor's version of each base entry; nullptr when it removed it.
    QList<const Bookmark*> version(base.size(), nullptr);
    for (const EditedBookmark& entry : edited) {
        // An entry whose Origin lies outside base is ignored. If two entries share an Origin, the
        // later one wins. The pointers refer into `edited`, which must stay unchanged until the
        // merge is done.
        if (entry.Origin >= 0 && entry.Origin < base.size())
            version[entry.Origin] = &entry.Value;
    }

    // Each bookmark of the file now is paired with the first base entry
    // still unpaired that is equal to it: one pass over each list.
    QHash<Bookmark, QList<qsizetype>> unpaired;
    // Indices are appended in ascending order, which is what makes equal bookmarks pair first with
    // first.
    for (qsizetype b = 0; b < base.size(); ++b)
        unpaired[base.at(b)].append(b);
    QHash<Bookmark, qsizetype> taken; // how many of each list have been paired
    QList<qsizetype> pairedWith(current.size(), -1);
    QList<bool> inFile(base.size(), false);
    for (qsizetype c = 0; c < current.size(); ++c) {
        const auto found = unpaired.constFind(current.at(c));
        if (found == unpaired.cend())
            continue;
        // Starts at 0 for a bookmark not met before. If base holds A at 0 and 1 and the file holds
        // A three times, the first two pair with 0 and 1; the third stays at -1 and is kept as one
        // the editor never saw.
        qsizetype& next = taken[current.at(c)];
        if (next < found->size()) {
            pairedWith[c] = found->at(next);
            inFile[found->at(next)] = true;
            ++next;
        }
    }

    // Where an entry changed by the editor but gone from the file goes:
    // after what the last paired base entry before it became.
    QList<qsizetype> placeAfter(base.size(), -1); // a position in `current`, -1 for the start
    // The inverse of pairedWith: for each base entry its position in the file, or -1 when it is
    // gone.
    QList<qsizetype> positionOf(base.size(), -1);
    for (qsizetype c = 0; c < current.size(); ++c) {
        if (pairedWith[c] >= 0)
            positionOf[pairedWith[c]] = c;
    }
    qsizetype last = -1;
    for (qsizetype b = 0; b < base.size(); ++b) {
        // Stored before `last` moves on, so an entry gets the place of its predecessor, not its
        // own. With base A, B, C and a file of A, C, the place of B is 0, so a changed B lands
        // between A and C.
        placeAfter[b] = last;
        if (positionOf[b] >= 0)
            last = positionOf[b];
    }
    // The orphans in base order, grouped by the place they go after.
    QHash<qsizetype, QList<qsizetype>> orphansAfter;
    for (qsizetype b = 0; b < base.size(); ++b) {
        // All three conditions are needed: the entry is gone from the file, the editor did not
        // remove it, and the editor really changed it. Dropping the last one would bring back
        // bookmarks that another window deleted.
        if (!inFile[b] && version[b] != nullptr && !(*version[b] == base.at(b)))
            orphansAfter[placeAfter[b]].append(b);
    }

    QList<Bookmark> merged;
    // An upper limit: each file entry adds at most one bookmark, and each orphan comes from a
    // different edited entry.
    merged.reserve(current.size() + edited.size());
    const auto placeOrphans = [&](qsizetype after) {
        const auto group = orphansAfter.constFind(after);
        if (group == orphansAfter.cend())
            return;
        for (const qsizetype b : *group)
            merged.append(*version[b]);
    };
    // Orphans with no paired entry before them come first. When the file is empty, this call
    // places all of them, as the loop below does not run.
    placeOrphans(-1);
    for (qsizetype c = 0; c < current.size(); ++c) {
        const qsizetype b = pairedWith[c];
        if (b < 0)
            merged.append(current.at(c));
        else if (version[b] != nullptr)
            merged.append(*version[b]);
        // Called even when the entry at this position was dropped, because orphans may be anchored
        // to an entry the editor removed.
        placeOrphans(c);
    }
    return merged;
}

BookmarkStore::BookmarkStore(QString path) : m_path(std::move(path)) {}

BookmarkStore BookmarkStore::InProgramFolder(const QString& programFolder)
{
    return BookmarkStore(JoinPath(programFolder, QString::fromLatin1(BookmarkFileName), QStringLiteral("/")));
}

QString BookmarkStore::ResolvedPath() const
{
    return CaseInsensitivePath(m_path);
}

BookmarkList BookmarkStore::Read() const
{
    return ReadStoreFile<BookmarkList>(
        m_path, [](TextLineReader& reader, BookmarkList& list) { ReadLines(reader, list); },
        [this](const QString& reason) { return ReadFailure(ShownPath(), reason); });
}

BookmarkLoadResult BookmarkStore::Load() const
{
    BookmarkLoadResult result;
    const QString resolved = ResolvedPath();
    // An empty resolved path means a name that leaves its folder, not an absent file, so nothing
    // is created for it.
    if (!resolved.isEmpty() && !QFileInfo::exists(resolved)) {
        result.Repaired = true;
        result.Repair = Save(resolved, QByteArray());
    }
    // Read even when the creation failed; List and Repair report their outcomes separately.
    result.List = Read();
    return result;
}

BookmarkWriteResult BookmarkStore::Write(const QList<Bookmark>& bookmarks) const
{
    return Save(ResolvedPath(), BookmarkBytes(bookmarks));
}

QString BookmarkStore::DamagedPath() const
{
    return StoreDamagedPath(m_path);
}

BookmarkRewriteResult BookmarkStore::Rewrite(const QList<Bookmark>& base, const QList<EditedBookmark>& edited) const
{
    BookmarkRewriteResult result;
    const BookmarkList now = Read();
    // An absent file is not a failure here: its list is empty, so the merge keeps only the entries
    // the editor changed.
    if (now.Failed) {
        result.Ok = false;
        result.Message = now.Message + CrLf + NotSaved();
        return result;
    }
    result.Bookmarks = MergeBookmarkEdits(base, edited, now.Bookmarks);

    // The side file is written before the main file. Should the main write then fail, the damaged
    // lines are in both files; the other order could leave them in neither.
    if (!now.DamagedLines.isEmpty()) {
        const QString side = DamagedPath();
        QString reason;
        // Appended: what an earlier rewrite kept there stays.
        AppendStoreLines(side, now.DamagedLines, &reason);
        if (!reason.isEmpty()) {
            result.Ok = false;
            result.Message =
                QCoreApplication::translate("BookmarkStore", "Could not keep the damaged lines of '%1' in '%2': %3.")
                    .arg(ShownPath(), DisplayPath(side.isEmpty() ? m_path + QStringLiteral(".damaged") : side), reason)
                + CrLf + NotSaved();
            result.Bookmarks.clear();
            return result;
        }
        const qsizetype count = now.DamagedLines.size();
        result.Notice =
            count == 1
                ? QCoreApplication::translate("BookmarkStore", "1 line of '%1' held no bookmark and would have been "
                                                               "lost; it was kept in '%2'.")
                      .arg(ShownPath(), DisplayPath(side))
                : QCoreApplication::translate("BookmarkStore", "%1 lines of '%2' held no bookmark and would have "
                                                               "been lost; they were kept in '%3'.")
                      .arg(QString::number(count), ShownPath(), DisplayPath(side));
    }

    const BookmarkWriteResult written = Write(result.Bookmarks);
    if (!written) {
        result.Ok = false;
        result.Message = written.Message;
        result.Bookmarks.clear();
        // The notice speaks of lines moved out of the file, which has not been rewritten in this
        // case.
        result.Notice.clear();
    }
    return result;
}

BookmarkWriteResult BookmarkStore::Append(const Bookmark& bookmark) const
{
    QString reason;
    // The old content is not parsed, so no merge is needed and damaged lines stay in place. The
    // line end is added by AppendStoreLines, which also refuses an empty path.
    if (!AppendStoreLines(ResolvedPath(), {BookmarkLine(bookmark).toUtf8()}, &reason))
        return Failure(reason);
    return BookmarkWriteResult{};
}

// Takes the path already resolved, so that Load creates exactly the file whose absence it checked.
BookmarkWriteResult BookmarkStore::Save(const QString& resolved, const QByteArray& bytes) const
{
    if (resolved.isEmpty())
        return Failure(NameLeavesFolderReason());
    QString reason;
    if (!SaveFileWhole(resolved, bytes, &reason))
        return Failure(reason);
    return BookmarkWriteResult{};
}

BookmarkWriteResult BookmarkStore::Failure(const QString& reason) const
{
    BookmarkWriteResult result;
    result.Ok = false;
    result.Message = QCoreApplication::translate("BookmarkStore", "Could not save the bookmarks to '%1': %2.")
                         .arg(ShownPath(), reason)
                     + CrLf + QCoreApplication::translate("BookmarkStore", "The file was left as it was.");
    return result;
}

QString BookmarkStore::ShownPath() const
{
    return StoreShownPath(m_path);
}
