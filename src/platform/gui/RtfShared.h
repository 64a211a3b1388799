#pragma once

// Conventions shared by the RTF reader and writer (private to the codec).

#include <QString>
#include <QTextFormat>

namespace Rtf {

// RTF lengths are twips (1/1440 inch); QTextDocument lengths are pixels at
// 96 dpi, so one document unit is 15 twips.
constexpr double TwipsPerUnit = 15.0;

// \fs0 text (the apostrophe that opens every superscript of a passage) must
// take no room and show nothing. QTextCharFormat cannot hold a font size of
// 0, so the reader keeps the character (positions in the text stay those of
// the RTF) and gives it this tiny point size, which lays out with zero
// advance, and a transparent colour. The writer writes every point size below
// MinimumVisiblePointSize back as \fs0.
constexpr double InvisiblePointSize = 0.1;
constexpr double MinimumVisiblePointSize = 0.5;

// Invisible text is not raised or lowered in the document (Qt would shrink
// its tiny font to a whole point size of 0, which it refuses with a
// warning); a superscript or subscript that RTF gave it is kept in this
// format property (a QTextCharFormat::VerticalAlignment) for the writer.
constexpr int InvisibleVerticalAlignmentProperty = QTextFormat::UserProperty + 0x5254;

// A font name as the codec keeps it, read or written: no control characters
// (no font is named with them, and the writer could not write them all), no
// ';' (it ends an entry of the font table), no lone surrogate, and no white
// space at either end. The reader keeps what this leaves, the writer writes
// it, so a name read back is the name written.
inline QString CleanFontName(const QString& name)
{
    QString clean;
    clean.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar character = name.at(i);
        if (character.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            clean.append(character);
            clean.append(name.at(++i));
            continue;
        }
        if (character.isSurrogate() || character.category() == QChar::Other_Control || character == QLatin1Char(';'))
            continue;
        clean.append(character);
    }
    return clean.trimmed();
}

} // namespace Rtf
