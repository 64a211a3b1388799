#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// quorvane-cli dictionary WORD: what the dictionary window shows after Find,
// from Dictionary.dat of the translation folder `translationFolder`: the
// definition line ("WORD: definition", the headword in capitals), then the
// references one per line, as the window lists them. `words` are the
// arguments after "dictionary", joined by single spaces into the word. Exit
// code 0 when the word was found, 1 when it was not (one line on `err` says
// so), 2 on a usage error or when the file is missing or cannot be read (one
// line on `err` naming it).
int RunDictionary(const QString& translationFolder, const QStringList& words, QByteArray& out, QByteArray& err);
