#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class clsBible;

// quorvane-cli highlights [--colour NAME]: the highlighted verses of the
// program folder `home` (highlights.dat) in Bible order, a line each: the
// reference, the colour and the verse's text in `bible`'s translation,
// separated by tabs. `colour` is the value of --colour. Exit code 0 when a
// verse was printed, 1 when there is none (of that colour), 2 on a usage
// error (words after the command, an unknown colour) or when the file cannot
// be read.
int RunHighlights(const QString& home, clsBible& bible, const QStringList& words, const std::optional<QString>& colour,
                  QByteArray& out, QByteArray& err);
