#pragma once

#include "bible/clsBible.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// One line of the side-by-side view: a heading between chapters ("JOHN 3"),
// or one verse with one cell per translation. A translation that lacks the
// verse (or numbers it differently) has an empty cell on the row of that
// number, so the other cells never move to another row.
struct CompareRow {
    bool Heading = false;
    QString HeadingText; // heading rows only
    int Book = 0;        // the book's number in the first translation that has it
    int Chapter = 0;
    int Verse = 0;     // 0: lines before a chapter's first numbered verse
    QStringList Cells; // verse rows: one per translation, as the passage shows the line

    friend bool operator==(const CompareRow&, const CompareRow&) = default;
};

struct CompareTable {
    QStringList Folders; // the translations, in column order
    QStringList Titles;  // their names (bible.dat), the folder when it has none
    QList<CompareRow> Rows;
    // What could not be read (a translation whose book table or book file
    // cannot be read), one text each; its cells are empty.
    QStringList Errors;
    bool HasVerses() const;
};

// Reads a reference, or a reference list as the reference box takes it
// ("John 3:16, Rom 8:28-30"), from several translations of a program folder
// and lines the verses up: each piece of the list in order, within it one
// row per chapter and verse in order, a heading row before each chapter.
//
// The book of a piece is found in the first translation (in column order)
// that knows its name, and so are the chapters the piece covers; the other
// translations are read for the same book (by its name, or by its number
// when their names differ and they hold as many books) and chapters.
//
// One text engine per translation folder, made on first use and kept for
// the reader's life; a translation folder whose files changed is read
// afresh by the next call (the engines keep no text between calls).
class CompareReader {
public:
    explicit CompareReader(QString programFolder);
    ~CompareReader();
    CompareReader(const CompareReader&) = delete;
    CompareReader& operator=(const CompareReader&) = delete;

    CompareTable Rows(const QStringList& folders, const QString& references);
    // Several reference lists (a topic's references, each shown on its
    // own), one after the other in one table.
    CompareTable Rows(const QStringList& folders, const QStringList& referenceLists);

    // The engine of a translation folder (made on first use).
    clsBible& Engine(const QString& folder);
    // How many engines have been made.
    int EngineCount() const { return static_cast<int>(m_engines.size()); }

private:
    struct Translation {
        std::unique_ptr<clsBible> Bible;
        QString Title;
    };
    Translation& TranslationOf(const QString& folder);
    // The engines of the columns, in order; their titles and the errors of
    // their book tables go into `table`.
    std::vector<clsBible*> OpenColumns(const QStringList& folders, CompareTable& table);

    QString m_programFolder;
    std::map<QString, Translation> m_engines;
};

// The rows as tab-separated text: the titles, then one line per row (a
// heading row: the heading and empty cells). Tabs and line ends inside a
// cell become spaces. Lines end with "\n".
QByteArray CompareTableText(const CompareTable& table);
