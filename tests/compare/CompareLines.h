#pragma once

// The compare tests read a table's rows as lines: "# HEADING", or the cells
// joined by " | ".
#include "compare/CompareRows.h"

#include <QStringList>

inline QStringList Lines(const CompareTable& table)
{
    QStringList lines;
    for (const CompareRow& row : table.Rows)
        lines.append(row.Heading ? QStringLiteral("# ") + row.HeadingText : row.Cells.join(QStringLiteral(" | ")));
    return lines;
}
