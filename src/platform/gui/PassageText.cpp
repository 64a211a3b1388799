/*
 * Cuts the text at its square brackets in one pass, inserting each stretch upright or italic.
 */
#include "platform/gui/PassageText.h"

#include <QTextCharFormat>
#include <QTextCursor>

void InsertPassageText(QTextCursor& cursor, const QString& text)
{
    // Read before the first insertion, since italic text put in would change what the cursor
    // reports.
    QTextCharFormat plain = cursor.charFormat();
    plain.setFontItalic(false);
    QTextCharFormat added = plain;
    added.setFontItalic(true);
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bool inAdded = false;
    qsizetype start = 0;
    // One step past the end flushes the last stretch: "a[b]c" inserts a, italic b, then c.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        const bool mark = i < lines.size() && (lines.at(i) == QLatin1Char('[') || lines.at(i) == QLatin1Char(']'));
        if (!mark && i < lines.size())
            continue;
        if (i > start)
            cursor.insertText(lines.mid(start, i - start), inAdded ? added : plain);
        // Brackets do not nest: in "[a[b]c]" the c is already upright.
        if (mark)
            inAdded = lines.at(i) == QLatin1Char('[');
        start = i + 1;
    }
}
