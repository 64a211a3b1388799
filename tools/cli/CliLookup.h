#pragma once

#include "bible/FileProblem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What one lookup in a study file gave: the file's problem, if any, and the
// lines to print (none when nothing was found).
struct CliLookup {
    std::optional<FileProblem> Problem;
    QStringList Lines;
};

// A command that looks the words after its name up in one study file (the
// dictionary, the Bible names): the words joined by single spaces are the
// typed text, handed to `lookup`. Prints the lines found, one per line. Exit
// code 0 when something was found; 1 when nothing was (`notFound` is said,
// its %1 the trimmed text); 2 when the text is blank (`usage` is said) or the
// file cannot be used (one line on `err` naming it).
int RunLookupCommand(const QString& usage, const QString& notFound, const QStringList& words, QByteArray& out,
                     QByteArray& err, const std::function<CliLookup(const QString& typed)>& lookup);
