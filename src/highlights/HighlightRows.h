#pragma once

#include "highlights/VerseHighlights.h"

#include <QList>
#include <QString>

#include <optional>

class clsBible;

// One line of the Highlights window and of `quorvane-cli highlights`: a
// highlighted verse and its text in a translation.
struct HighlightRow {
    Highlight Verse;
    QString Text; // the verse line without its number; "" where the translation lacks it
};

// The highlights of `highlights` (those of colour `only`, when given) in
// Bible order, by the book table of `bible` (matched by their places in the
// canon; books it does not have last, in
// the order of the file), each with its text in that translation. Each book
// file is read once.
QList<HighlightRow> HighlightRows(clsBible& bible, const QList<Highlight>& highlights,
                                  std::optional<HighlightColour> only = std::nullopt);

// The rows as text: a line per row, the reference, the colour's name and the
// text, separated by tabs. Lines end with "\n".
QByteArray HighlightRowsText(const QList<HighlightRow>& rows);
