#pragma once

#include <QList>
#include <QString>

class clsBible;

// The commentaries installed in the program folder. Each is a folder laid
// out as a translation (bible.dat, whose first line names it, the two maps
// and a book file per book it has entries on): ORV, Matthew Henry's Concise
// Commentary of the library, and every folder under `commentaries` that the
// importer made from a SWORD commentary module (commentaries/Scofield, ...).

// The folder that holds the imported commentaries.
inline const QString CommentariesFolder = QStringLiteral("commentaries");

struct CommentaryInfo {
    QString Name;   // the name the chooser keeps and `--name` takes: "ORV", "Scofield"
    QString Folder; // under the program folder, as the formats write it: "ORV", "commentaries\Scofield"
    QString Title;  // line 1 of its bible.dat ("" when it has none)
};

// ORV first, when it is there (its Genesis book file or its bible.dat), then
// the folders under `commentaries` that hold a bible.dat, in name order
// (letter case ignored).
QList<CommentaryInfo> ListCommentaries(const QString& programFolder);

// The position of the commentary named `name` (letter case ignored); -1.
qsizetype FindCommentary(const QList<CommentaryInfo>& commentaries, const QString& name);

// The commentary to show: the one named `saved` when it is installed, else
// the first; -1 when none is installed.
qsizetype ChosenCommentary(const QList<CommentaryInfo>& commentaries, const QString& saved);

// What the commentary tab shows for one chapter.
struct CommentaryChapter {
    QString Reference;  // the chapter's standard form ("GENESIS 1")
    QString Text;       // the commentary's name line, then its text or the line that says it has none
    bool Found = false; // the commentary has an entry on the chapter
};

// The chapter `chapter` of `book` (a book name of the open translation) in
// `commentary`, read through `engine` (pointed at the commentary's folder).
// A commentary without the book, or without an entry on the chapter, says so
// in the text. Throws what clsBible::passage throws for a file that is there
// but cannot be read.
CommentaryChapter ReadCommentaryChapter(clsBible& engine, const QString& programFolder,
                                        const CommentaryInfo& commentary, const QString& book, int chapter);
