/*
 * Checks the command line, reads the stored highlights of the program folder and prints them as
 * rows built with the verses of `bible`. The colour is settled before the file is read, so an
 * unknown name is reported without touching highlights.dat.
 */
#include "CliHighlights.h"

#include "CliSay.h"

#include "highlights/HighlightRows.h"

#include <QCoreApplication>

int RunHighlights(const QString& home, clsBible& bible, const QStringList& words, const std::optional<QString>& colour,
                  QByteArray& out, QByteArray& err)
{
    if (!words.isEmpty()) {
        Say(err, QCoreApplication::translate("Cli", "highlights takes no words: %1").arg(words.join(QLatin1Char(' '))));
        return CliExit::Failure;
    }
    // Stays empty without --colour, which means no filter: HighlightRows then gets no colour to
    // narrow the list by.
    std::optional<HighlightColour> only;
    if (colour) {
        only = HighlightColourNamed(colour->trimmed());
        if (!only) {
            QStringList names;
            for (const HighlightColour known : HighlightColours())
                names.append(HighlightColourName(known));
            Say(err, QCoreApplication::translate("Cli", "no colour %1; the colours: %2")
                         .arg(*colour, names.join(QStringLiteral(", "))));
            return CliExit::Failure;
        }
    }
    const HighlightList list = HighlightStore::InProgramFolder(home).Read();
    // A failed read must be told apart from a list without highlights: the first is exit code 2,
    // the second 1.
    if (list.Failed) {
        Say(err, list.Message);
        return CliExit::Failure;
    }
    const QList<HighlightRow> rows = HighlightRows(bible, list.Highlights, only);
    // Tested on the rows, not on the stored list, because the colour filter can leave none of the
    // highlights.
    if (rows.isEmpty())
        return NothingFound(err, only ? QCoreApplication::translate("Cli", "no verse is highlighted in %1")
                                            .arg(HighlightColourName(*only))
                                      : QCoreApplication::translate("Cli", "no verse is highlighted"));
    out += HighlightRowsText(rows);
    return CliExit::Ok;
}
