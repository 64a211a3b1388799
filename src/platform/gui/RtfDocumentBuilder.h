#pragma once

// Private to the RTF reader: puts the text and formatting that the parser
// finds into a QTextDocument at a cursor.
//
// Text outside tables goes straight into the document, one insertText per
// run of equally formatted characters. Table rows are collected first and
// the whole table is inserted with one insertTable when it ends, because
// growing a QTextTable row by row costs time proportional to its size for
// every row (quadratic in all). Limits keep hostile input from making huge
// tables: at most MaxColumns columns (further cells are folded into the last
// one) and MaxTableCells cells in all (later rows become plain paragraphs
// with their cells separated by tabs).

#include "platform/gui/RtfReaderState.h"

#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

namespace Rtf {

class DocumentBuilder {
public:
    static constexpr int MaxColumns = 63;
    static constexpr qsizetype MaxTableCells = 200000;

    // `ownsFirstBlock`: whether the block the cursor is in may be given the
    // RTF's paragraph format outright (true for a whole new document; false
    // when inserting into existing text, where only explicit RTF paragraph
    // formatting is merged into that block).
    DocumentBuilder(QTextCursor& cursor, const DocumentTables& tables, bool ownsFirstBlock);
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    // One character of text (already checked to be safe for QTextDocument).
    void AddCharacter(QChar character, const CharacterState& format, const ParagraphState& paragraph);
    // \par: ends the paragraph with the given formatting.
    void EndParagraph(const ParagraphState& paragraph);
    // \cell: ends the current table cell (and its last paragraph).
    void EndCell(const ParagraphState& paragraph);
    // \row: ends the current table row.
    void EndRow();

    // Row definition: \trowd starts one, \cellx adds a cell's right edge (in
    // twips), \clcbpat gives the next cell's background, \trgaph the space
    // between cell border and text, a border style makes the row bordered.
    void StartRowDefinition();
    void AddCellBoundary(int twips);
    void SetNextCellBackground(int colourIndex);
    void SetRowPadding(int twips);
    void SetRowBordered();
    void SetRowAlignment(Qt::Alignment alignment);

    // End of input: flushes everything, gives the last paragraph its format.
    void Finish(const ParagraphState& paragraph);

private:
    struct Run {
        QString text;
        CharacterState format;
    };
    struct Paragraph {
        ParagraphState format;
        std::vector<Run> runs;
    };
    struct Cell {
        std::vector<Paragraph> paragraphs;
        int background = -1;
    };
    struct Row {
        std::vector<Cell> cells;
        bool closed = false;
    };
    struct RowDefinition {
        std::vector<int> boundaries;
        std::vector<int> backgrounds;
        int nextBackground = -1;
        int padding = -1;
        bool bordered = false;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    struct Table {
        std::vector<Row> rows;
        RowDefinition layout; // the definition of the first row
        bool haveLayout = false;
        bool cellOpen = false;
    };

    QTextCharFormat CharFormat(const CharacterState& state) const;
    QTextBlockFormat BlockFormat(const ParagraphState& state) const;
    void FlushRun();
    void ApplyBlockFormat(const ParagraphState& paragraph);
    void StartNewBlock();

    Paragraph& TableParagraph();
    void CloseRow(Row& row);
    void FinishTable();
    void InsertRunsAsText(const std::vector<Run>& runs);

    QTextCursor& m_cursor;
    const DocumentTables& m_tables;

    QString m_runText;
    CharacterState m_runFormat;

    QTextBlock m_foreignBlock;  // the block inserted into, when not ours
    bool m_blockIsOurs;         // the current block was made by this builder
    bool m_blockHasPlainFormat; // ... and has the default block format
    bool m_blockStartedByPar = false;
    bool m_blockHasText = false;

    bool m_tableActive = false;
    Table m_table;
    RowDefinition m_rowDefinition;
    qsizetype m_tableCellsUsed = 0;
};

} // namespace Rtf
