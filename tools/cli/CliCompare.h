#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// quorvane-cli compare [--translations KJV,WEB] REFERENCE: the reference (or
// reference list) in several translations of the program folder `home`,
// verse by verse as the compare window lines them up: a line of the
// translations' names, then one line per row, the cells separated by tabs (a
// heading row: the heading, then empty cells). `translations` is the value
// of --translations (folder names joined by ","); without it, every
// installed translation. `words` are the words after "compare" (its options
// taken out). Exit code 0 when a verse was found, 1 when none was or the
// reference names no book (one line on `err` says so), 2 on a usage error or
// when a translation cannot be read.
int RunCompare(const QString& home, const QStringList& words, const std::optional<QString>& translations,
               QByteArray& out, QByteArray& err);
