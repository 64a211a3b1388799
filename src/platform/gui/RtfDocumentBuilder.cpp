/*
 * Turns a stream of parsed characters and table events into edits made through one QTextCursor.
 * Ordinary characters gather in a pending run, inserted when the format changes or the paragraph
 * ends; characters inside a table go into a tree of rows, cells, paragraphs and runs instead. The
 * first ordinary character or paragraph end after the rows, or Finish, makes FinishTable write
 * that tree out. While rows are collected the pending run is empty and the cursor stands still, so
 * the table lands where it began. Finish must come last, since text or rows may still be waiting.
 */
#include "platform/gui/RtfDocumentBuilder.h"

#include "platform/gui/RtfShared.h"

#include <QTextBlockFormat>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <algorithm>

namespace Rtf {

namespace {

// Cell geometry is kept within what a word processor page can hold, so that
// absurd \cellx values cannot make absurd layouts.
constexpr int MaxCellWidthTwips = 31680;   // 22 inches
constexpr int MaxCellPaddingTwips = 1440;  // 1 inch
constexpr double DefaultCellPadding = 2.0; // document units, when \trgaph is absent

double Units(int twips)
{
    return twips / TwipsPerUnit;
}

} // namespace

// Cursor and tables are held by reference, so both must outlive the builder. A block that is not
// ours is remembered because FinishTable can step back into it later and must then recognise it.
DocumentBuilder::DocumentBuilder(QTextCursor& cursor, const DocumentTables& tables, bool ownsFirstBlock)
    : m_cursor(cursor), m_tables(tables), m_blockIsOurs(ownsFirstBlock),
      m_blockHasPlainFormat(cursor.blockFormat() == QTextBlockFormat())
{
    if (!ownsFirstBlock)
        m_foreignBlock = cursor.block();
}

// Sets only the properties the state gives explicitly; the others stay unset, so such text follows
// the document's base font and text colour. Fonts and colours are looked up here, when a run is
// inserted, not when its characters arrive.
QTextCharFormat DocumentBuilder::CharFormat(const CharacterState& state) const
{
    QTextCharFormat format;
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.underline != 0)
        format.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(state.underline));
    if (state.strikeOut)
        format.setFontStrikeOut(true);
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    if (state.vertical == VerticalPosition::Superscript)
        vertical = QTextCharFormat::AlignSuperScript;
    else if (state.vertical == VerticalPosition::Subscript)
        vertical = QTextCharFormat::AlignSubScript;
    if (vertical != QTextCharFormat::AlignNormal) {
        // At size 0 the vertical position goes into a property of its own instead of the real
        // alignment, so the format still records it.
        if (state.halfPoints == 0)
            format.setProperty(InvisibleVerticalAlignmentProperty, static_cast<int>(vertical));
        else
            format.setVerticalAlignment(vertical);
    }
    if (const FontEntry* font = m_tables.Font(state.font); font && !font->name.isEmpty()) {
        format.setFontFamilies({font->name});
        if (font->hint != QFont::AnyStyle)
            format.setFontStyleHint(font->hint);
    }
    if (state.halfPoints == 0) {
        // Size 0: kept as a character, but with no width and no ink.
        format.setFontPointSize(InvisiblePointSize);
        // The run's own foreground colour is passed over here, as it would make the text visible
        // again.
        format.setForeground(QColor(Qt::transparent));
    } else {
        // A negative size means none was given, and the base font's size applies. Half points keep
        // odd values exact: 25 becomes 12.5 points.
        if (state.halfPoints > 0)
            format.setFontPointSize(state.halfPoints / 2.0);
        if (const auto colour = m_tables.Colour(state.foreground))
            format.setForeground(*colour);
    }
    if (const auto colour = m_tables.Colour(state.background))
        format.setBackground(*colour);
    return format;
}

QTextBlockFormat DocumentBuilder::BlockFormat(const ParagraphState& state) const
{
    QTextBlockFormat format;
    if (state.alignment != 0)
        format.setAlignment(Qt::Alignment(state.alignment));
    if (state.leftIndent != 0)
        format.setLeftMargin(Units(state.leftIndent));
    if (state.rightIndent != 0)
        format.setRightMargin(Units(state.rightIndent));
    if (state.firstLineIndent != 0)
        format.setTextIndent(Units(state.firstLineIndent));
    if (state.spaceBefore != 0)
        format.setTopMargin(Units(state.spaceBefore));
    if (state.spaceAfter != 0)
        format.setBottomMargin(Units(state.spaceAfter));
    // A negative direction means unset, so the block keeps following the document's default
    // direction.
    if (state.direction >= 0)
        format.setLayoutDirection(state.direction == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    return format;
}

// Inserts the pending run, if there is one. m_blockHasText then keeps FinishTable from treating
// the current paragraph as empty and removing it.
void DocumentBuilder::FlushRun()
{
    if (m_runText.isEmpty())
        return;
    m_cursor.insertText(m_runText, CharFormat(m_runFormat));
    m_runText.clear();
    m_blockHasText = true;
}

// A block of ours gets exactly the paragraph's format. A block that was there before only has the
// explicitly given properties merged in, and is left untouched when there are none.
void DocumentBuilder::ApplyBlockFormat(const ParagraphState& paragraph)
{
    if (paragraph.HasNoFormatting()) {
        // Nothing to set on a block of ours that has the plain format
        // already (the common case, and setting it is not free).
        if (m_blockIsOurs && !m_blockHasPlainFormat)
            m_cursor.setBlockFormat(QTextBlockFormat());
    } else if (m_blockIsOurs) {
        m_cursor.setBlockFormat(BlockFormat(paragraph));
    } else {
        m_cursor.mergeBlockFormat(BlockFormat(paragraph));
    }
}

void DocumentBuilder::StartNewBlock()
{
    // A clean block: neither the block format nor the last character format
    // carries over (each block gets its own format when it ends).
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_blockIsOurs = true;
    m_blockHasPlainFormat = true;
    m_blockStartedByPar = true;
    m_blockHasText = false;
}

void DocumentBuilder::AddCharacter(QChar character, const CharacterState& format, const ParagraphState& paragraph)
{
    if (paragraph.inTable) {
        Paragraph& target = TableParagraph();
        if (target.runs.empty() || !(target.runs.back().format == format))
            target.runs.push_back({QString(), format});
        target.runs.back().text.append(character);
        return;
    }
    if (m_tableActive)
        FinishTable();
    // The old run must go out before m_runFormat is overwritten. With bold "ab" followed by plain
    // "c", the "c" causes "ab" to be inserted as bold and then waits as the new run.
    if (!m_runText.isEmpty() && !(m_runFormat == format))
        FlushRun();
    m_runFormat = format;
    m_runText.append(character);
}

void DocumentBuilder::EndParagraph(const ParagraphState& paragraph)
{
    if (paragraph.inTable) {
        Paragraph& target = TableParagraph();
        // The format is stored before the next paragraph is appended, because growing the vector
        // can invalidate the reference.
        target.format = paragraph;
        m_table.rows.back().cells.back().paragraphs.emplace_back();
        return;
    }
    if (m_tableActive)
        FinishTable();
    FlushRun();
    // The format belongs to the paragraph that ends, so it is applied while the cursor is still in
    // that block.
    ApplyBlockFormat(paragraph);
    StartNewBlock();
}

// With no cell open, TableParagraph first creates one, so two \cell in a row give an empty second
// cell. The next table text then opens a new cell.
void DocumentBuilder::EndCell(const ParagraphState& paragraph)
{
    // A \cell always belongs to a table, even where \intbl was forgotten.
    Paragraph& target = TableParagraph();
    target.format = paragraph;
    target.format.inTable = true;
    m_table.cellOpen = false;
}

void DocumentBuilder::EndRow()
{
    // A \row without cells since the last one is ignored, so it adds no empty row.
    if (!m_tableActive || m_table.rows.empty() || m_table.rows.back().closed)
        return;
    CloseRow(m_table.rows.back());
}

void DocumentBuilder::StartRowDefinition()
{
    m_rowDefinition = RowDefinition();
}

void DocumentBuilder::AddCellBoundary(int twips)
{
    if (m_rowDefinition.boundaries.size() >= static_cast<size_t>(MaxColumns))
        return;
    // Kept where sums and differences of edges cannot overflow.
    m_rowDefinition.boundaries.push_back(
        std::clamp(twips, -MaxColumns * MaxCellWidthTwips, MaxColumns * MaxCellWidthTwips));
    // Boundaries and backgrounds grow in step, so one index serves both. The pending background is
    // used up by this cell and does not carry over to the next.
    m_rowDefinition.backgrounds.push_back(m_rowDefinition.nextBackground);
    m_rowDefinition.nextBackground = -1;
}

void DocumentBuilder::SetNextCellBackground(int colourIndex)
{
    m_rowDefinition.nextBackground = colourIndex;
}

void DocumentBuilder::SetRowPadding(int twips)
{
    // An explicit 0 means no padding, while the initial -1 stands for absent and selects
    // DefaultCellPadding in FinishTable.
    m_rowDefinition.padding = std::clamp(twips, 0, MaxCellPaddingTwips);
}

void DocumentBuilder::SetRowBordered()
{
    m_rowDefinition.bordered = true;
}

void DocumentBuilder::SetRowAlignment(Qt::Alignment alignment)
{
    m_rowDefinition.alignment = alignment;
}

// Returns the paragraph that table text goes to, opening the table, row, cell and paragraph as
// needed. The reference holds only until the tree grows again.
DocumentBuilder::Paragraph& DocumentBuilder::TableParagraph()
{
    if (!m_tableActive) {
        // The text before the table is complete; the table is inserted
        // where the cursor stands now (see FinishTable).
        FlushRun();
        m_tableActive = true;
        m_table = Table();
    }
    if (m_table.rows.empty() || m_table.rows.back().closed) {
        m_table.rows.emplace_back();
        m_table.cellOpen = false;
    }
    Row& row = m_table.rows.back();
    if (!m_table.cellOpen) {
        if (row.cells.size() < static_cast<size_t>(MaxColumns))
            row.cells.emplace_back();
        // Past the last column the cell's text joins the last cell.
        row.cells.back().paragraphs.emplace_back();
        m_table.cellOpen = true;
    }
    return row.cells.back().paragraphs.back();
}

// Takes the cell backgrounds from the row definition in force now, so each row can have its own;
// cells beyond the definition get -1. Edges, padding, borders and alignment come from the first
// closed row alone.
void DocumentBuilder::CloseRow(Row& row)
{
    row.closed = true;
    m_table.cellOpen = false;
    for (size_t i = 0; i < row.cells.size(); ++i)
        row.cells[i].background = i < m_rowDefinition.backgrounds.size() ? m_rowDefinition.backgrounds[i] : -1;
    if (!m_table.haveLayout) {
        m_table.layout = m_rowDefinition;
        m_table.haveLayout = true;
    }
}

void DocumentBuilder::InsertRunsAsText(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
        m_cursor.insertText(run.text, CharFormat(run.format));
}

void DocumentBuilder::FinishTable()
{
    m_tableActive = false;
    Table table = std::move(m_table);
    m_table = Table();
    if (table.rows.empty())
        return;
    if (!table.rows.back().closed)
        CloseRow(table.rows.back());
    // CloseRow records the layout in m_table, which has just been emptied. A table whose only row
    // was still open therefore has no layout of its own here, and the current definition, the one
    // that row was closed with, stands in.
    const RowDefinition& layout = table.haveLayout ? table.layout : m_rowDefinition;

    size_t columns = layout.boundaries.size();
    for (const Row& row : table.rows)
        columns = std::max(columns, row.cells.size());
    columns = std::clamp<size_t>(columns, 1, MaxColumns);
    const qsizetype budget = std::max<qsizetype>(0, MaxTableCells - m_tableCellsUsed);
    // The budget is shared by all tables of this builder, and only whole rows are taken. With 10
    // cells left and 3 columns, 10 / 3 gives 3 rows in the table and the rest become text.
    const size_t tableRows = std::min(table.rows.size(), static_cast<size_t>(budget) / columns);

    // A table that follows a \par starts right after that paragraph, not in
    // the empty paragraph the \par opened (Qt keeps a block before every
    // table anyway, and the writer relies on this to read back what it wrote).
    if (m_blockStartedByPar && !m_blockHasText) {
        m_cursor.deletePreviousChar();
        // Back in the block before; it may be the one we were inserted into.
        m_blockIsOurs = !(m_foreignBlock.isValid() && m_cursor.block() == m_foreignBlock);
        m_blockHasPlainFormat = m_cursor.blockFormat() == QTextBlockFormat();
    }

    if (tableRows > 0) {
        QTextTableFormat format;
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        format.setCellPadding(layout.padding >= 0 ? Units(layout.padding) : DefaultCellPadding);
        if (layout.bordered) {
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QColor(96, 96, 96));
        } else {
            format.setBorder(0);
        }
        format.setAlignment(layout.alignment);
        QList<QTextLength> widths;
        int previous = 0;
        for (size_t column = 0; column < columns; ++column) {
            // Boundaries are right edges measured from a common origin, so a width is the
            // difference from the furthest edge so far. Edges 1440, 4320, 2880 give 1440, 2880 and
            // a negative width, which becomes a variable column. A column without a boundary gets
            // width 0 and is variable too.
            const int edge = column < layout.boundaries.size() ? layout.boundaries[column] : previous;
            const int width = std::min(edge - previous, MaxCellWidthTwips);
            widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, Units(width))
                                    : QTextLength(QTextLength::VariableLength, 0));
            previous = std::max(previous, edge);
        }
        format.setColumnWidthConstraints(widths);

        QTextTable* qtable = m_cursor.insertTable(static_cast<int>(tableRows), static_cast<int>(columns), format);
        for (size_t r = 0; r < tableRows; ++r) {
            const Row& row = table.rows[r];
            for (size_t c = 0; c < row.cells.size(); ++c) {
                if (const auto colour = m_tables.Colour(row.cells[c].background)) {
                    QTextTableCell cell = qtable->cellAt(static_cast<int>(r), static_cast<int>(c));
                    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    cellFormat.setBackground(*colour);
                    cell.setFormat(cellFormat);
                }
            }
        }
        // The cells follow one another in the document: each one starts
        // with a block, so moving to the next block leaves the last block of
        // one cell for the first block of the next.
        QTextCursor cellCursor = qtable->cellAt(0, 0).firstCursorPosition();
        for (size_t r = 0; r < tableRows; ++r) {
            const Row& row = table.rows[r];
            for (size_t c = 0; c < columns; ++c) {
                if (r > 0 || c > 0)
                    cellCursor.movePosition(QTextCursor::NextBlock);
                // The cursor has already moved into this cell, so a short row still steps over its
                // missing cells. Testing before the move would put the text of later rows into the
                // wrong cells.
                if (c >= row.cells.size())
                    continue;
                const std::vector<Paragraph>& paragraphs = row.cells[c].paragraphs;
                for (size_t p = 0; p < paragraphs.size(); ++p) {
                    // A cell starts with one block, which takes the first paragraph; only further
                    // paragraphs need a new one.
                    if (p > 0)
                        cellCursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
                    for (const Run& run : paragraphs[p].runs)
                        cellCursor.insertText(run.text, CharFormat(run.format));
                    cellCursor.setBlockFormat(BlockFormat(paragraphs[p].format));
                }
            }
        }
        // Continues in the block that follows the table. Its ownership flag is unchanged, so
        // existing text behind an inserted table still only has formatting merged in.
        m_cursor.setPosition(qtable->lastPosition() + 1);
        m_blockHasPlainFormat = m_cursor.blockFormat() == QTextBlockFormat();
        // Counts the full grid, including cells that short rows leave empty.
        m_tableCellsUsed += static_cast<qsizetype>(tableRows * columns);
    }

    // Rows past the cell budget: one paragraph each, cells separated by tabs.
    for (size_t r = tableRows; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (c > 0)
                m_cursor.insertText(QStringLiteral("\t"), QTextCharFormat());
            for (size_t p = 0; p < row.cells[c].paragraphs.size(); ++p) {
                if (p > 0)
                    m_cursor.insertText(QStringLiteral(" "), QTextCharFormat());
                InsertRunsAsText(row.cells[c].paragraphs[p].runs);
            }
        }
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_blockIsOurs = true;
        m_blockHasPlainFormat = true;
    }
    // After rows written as text the cursor is in a fresh empty paragraph, just as after a \par.
    // After a complete table the flag must be false, or the next table would delete backwards from
    // the block behind this one.
    m_blockStartedByPar = tableRows < table.rows.size();
    m_blockHasText = false;
}

void DocumentBuilder::Finish(const ParagraphState& paragraph)
{
    if (m_tableActive)
        FinishTable();
    FlushRun();
    // A last paragraph inside a table already gave its format to its cell, so the block after the
    // table does not receive it.
    if (!paragraph.inTable)
        ApplyBlockFormat(paragraph);
}

} // namespace Rtf
