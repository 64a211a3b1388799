#pragma once

// The small translation the reference targets look references up in, held in
// memory: books with spaces in their names, a numbered book, and books of
// one chapter, each chapter c of a book with c more verses than its first.

#include "FuzzCheck.h"

#include "bible/clsBible.h"

#include <QHash>

inline QByteArray FuzzChapters(int count, int verses)
{
    QByteArray file = "heading\r\n";
    for (int c = 1; c <= count; ++c) {
        file += "CHAPTER " + QByteArray::number(c) + "\r\n";
        for (int v = 1; v <= verses + c; ++v)
            file += QByteArray::number(v) + " verse " + QByteArray::number(c) + ":" + QByteArray::number(v) + "\r\n";
    }
    return file;
}

inline clsBible& FuzzTranslation()
{
    static clsBible* bible = [] {
        auto* engine = new clsBible();
        const QHash<QString, QByteArray> files = {
            {"Genesis", FuzzChapters(3, 3)}, {"Judges", FuzzChapters(2, 2)}, {"Song of Solomon", FuzzChapters(3, 2)},
            {"John", FuzzChapters(5, 12)},   {"1John", FuzzChapters(2, 3)},  {"Jude", FuzzChapters(1, 4)},
        };
        engine->SetVersionBytes("Genesis,3\r\nJudges,2\r\n\"Song of Solomon\",3\r\n", "John,5\r\n1John,2\r\nJude,1\r\n",
                                files);
        FuzzCheck(engine->MapLoaded() && engine->BooksCount() == 6, "the fuzz translation does not load");
        return engine;
    }();
    return *bible;
}
