#pragma once

// Private to the RTF reader: the formatting state that RTF groups save and
// restore, and the font and colour tables that the state refers to.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace Rtf {

enum class VerticalPosition : quint8 { Normal, Superscript, Subscript };

// Character formatting as RTF sets it. "Unset" values (-1) leave the property
// to the document's default (the box's font and colour), so a passage without
// \f, \fs or \cf shows in the font the user chose for it.
struct CharacterState {
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool hidden = false;  // \v: hidden text is not shown at all
    quint8 underline = 0; // a QTextCharFormat::UnderlineStyle; 0 = none
    VerticalPosition vertical = VerticalPosition::Normal;
    int font = -1;       // font table number; -1 = document default
    int halfPoints = -1; // \fs; -1 = document default, 0 = invisible
    int foreground = -1; // colour table index; -1 = automatic
    int background = -1; // colour table index; -1 = none

    bool operator==(const CharacterState&) const = default;
};

// Paragraph formatting as RTF sets it; lengths in twips.
struct ParagraphState {
    int alignment = 0; // 0 = unset, else a Qt::Alignment value
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int direction = -1;   // -1 = unset, 0 = left to right, 1 = right to left
    bool inTable = false; // \intbl: the paragraph belongs to a table cell

    bool operator==(const ParagraphState&) const = default;
    // True when nothing but (perhaps) the table flag is set.
    bool HasNoFormatting() const
    {
        ParagraphState plain;
        plain.inTable = inTable;
        return *this == plain;
    }
};

struct FontEntry {
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
};

// The document's \fonttbl and \colortbl. A colour entry without components
// (the usual first entry) is "automatic" and holds no colour.
struct DocumentTables {
    QHash<int, FontEntry> fonts;
    std::vector<std::optional<QColor>> colours;

    const FontEntry* Font(int number) const
    {
        const auto found = fonts.constFind(number);
        return found == fonts.constEnd() ? nullptr : &found.value();
    }
    std::optional<QColor> Colour(int index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= colours.size())
            return std::nullopt;
        return colours[static_cast<size_t>(index)];
    }
};

} // namespace Rtf
