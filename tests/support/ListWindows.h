/*
 * Puts seven list windows behind one table, so that a single test or benchmark body can run over
 * them. A caller takes a row from ListWindows, puts the result of Bytes at File under the program
 * folder, hands that path to Open, and reaches the entries by giving the widget that Open returned
 * to List. The callbacks of a row belong together: List casts without a check, so it must only get
 * a window made by the Open of its own row.
 */
#pragma once

// The list windows, for the tests and benchmarks that open each of them over
// a file of many entries: the file each reads (under the program folder), a
// line of it for an entry's name, how it is opened, and its list.
#include "app/PassageHost.h"
#include "app/Program.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/frmTopics.h"

#include <QByteArray>
#include <QListWidget>
#include <QString>

#include <ostream>
#include <vector>

// The three callbacks are plain function pointers, so the lambdas in the table can capture
// nothing; what they need has to come in as arguments.
struct ListWindow {
    const char* File; // under the program folder
    bool Title;       // the file's first line is its title
    // Returns the entry's line without its line ending, which Bytes adds.
    QByteArray (*Line)(const QByteArray& name);
    // The window is made with new and returned as a raw pointer; no code here deletes it.
    QWidget* (*Open)(Program& program, PassageHost& host, const QString& path);
    QListWidget* (*List)(QWidget* window);

    // The file's bytes for `entries` entries, entry i named name(i).
    template <typename Name>
    QByteArray Bytes(int entries, Name name) const
    {
        // For names.dat with two entries named "a" and "b" this gives the title line, "a|a meaning
        // of the name" and "b|a meaning of the name", each ended by CR LF. With no entries only
        // the title line is left, or nothing at all where Title is false.
        QByteArray bytes = Title ? "A Generated List\r\n" : "";
        for (int i = 0; i < entries; ++i)
            bytes += Line(name(i)) + "\r\n";
        return bytes;
    }
};

// GoogleTest prints a parameter through this operator, so a failing case shows its file name
// rather than the raw bytes of the struct.
inline std::ostream& operator<<(std::ostream& out, const ListWindow& window)
{
    return out << window.File;
}

inline const std::vector<ListWindow>& ListWindows()
{
    // Built at the first call and kept until the process ends, so references to its rows stay
    // valid between tests.
    static const std::vector<ListWindow> windows = {
        {"stories.dat", true, [](const QByteArray& name) { return name + "|Gen 1:1;John 3:16"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmStories(p.Context(), h, p.Bible(), path);
         },
         [](QWidget* w) { return static_cast<frmStories*>(w)->lstStories; }},
        {"topics.dat", true, [](const QByteArray& name) { return name + "|Gen 1:27;Matt 19:4"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmTopics(p.Context(), h, p.Bible(), path);
         },
         [](QWidget* w) { return static_cast<frmTopics*>(w)->lstTopics; }},
        {"parables.dat", true, [](const QByteArray& name) { return name + "|13:1-23|4:1-20|8:4-15|"; },
         [](Program& p, PassageHost& h, const QString&) -> QWidget* {
             // The path argument is ignored here: the constructor gets a folder and display gets
             // the bare file name, which therefore has to match File of this row.
             auto* window = new frmParables(p.Context(), h, p.Bible(), p.Path(QString()));
             window->display(QStringLiteral("parables.dat"));
             return window;
         },
         [](QWidget* w) { return static_cast<frmParables*>(w)->lstParables; }},
        {"prophecy.dat", true, [](const QByteArray& name) { return name + "|Isa 7:14|Matt 1:22-23"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmProphecies(p.Context(), h, p.Bible(), path);
         },
         [](QWidget* w) { return static_cast<frmProphecies*>(w)->lstProphecies; }},
        {"names.dat", true, [](const QByteArray& name) { return name + "|a meaning of the name"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmBibleNames(p.Context(), h, path);
         },
         [](QWidget* w) { return static_cast<frmBibleNames*>(w)->lstNames; }},
        {"Dictionary.dat", true, [](const QByteArray& name) { return name + "|a definition|Gen 1:1;John 1:1"; },
         [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
             return new frmDictionary(p.Context(), h, path);
         },
         [](QWidget* w) { return static_cast<frmDictionary*>(w)->lstWords; }},
        {"strong/hebrew.idx", false, [](const QByteArray& name) { return name; },
         [](Program& p, PassageHost& h, const QString&) -> QWidget* {
             // The lexicon also gets a folder instead of the file's path, so the caller's path has
             // no effect on what is opened.
             return new frmStrongLexicon(p.Context(), h, p.Path(QString()));
         },
         [](QWidget* w) { return static_cast<frmStrongLexicon*>(w)->lstHebrewWords; }},
    };
    return windows;
}
