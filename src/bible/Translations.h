#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A translation installed in the program folder: a sub-folder holding a
// bible.dat, whose first three lines are the translation's display name and
// the names of its two testaments.
struct TranslationInfo {
    QString Folder;           // folder name, e.g. "KJV"
    QString Name;             // line 1 of bible.dat
    QString OldTestamentName; // line 2
    QString NewTestamentName; // line 3
};

// Every entry of the program folder, in name order (letter case ignored, as
// the listing of the desktop this format comes from returns it), that holds a
// bible.dat (found without regard to case). "." counts when the program
// folder itself holds one; ".." never does.
QList<TranslationInfo> ListTranslations(const QString& programFolder);

// Reads the description of one translation folder; false when it has no
// readable bible.dat.
bool ReadTranslationInfo(const QString& programFolder, const QString& folder, TranslationInfo& info);
